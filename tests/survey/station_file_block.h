// The ways a station file of an automatic run cannot be written, put in place around one station's
// files: a folder of the file's name in the way, a folder without write access, a full disk.
#ifndef TESTS_SURVEY_STATION_FILE_BLOCK_H
#define TESTS_SURVEY_STATION_FILE_BLOCK_H

#include "AutoPlan.h"
#include "AutoRun.h"
#include "FilePaths.h"
#include "FileSizeLimit.h"
#include "Fm1.h"
#include "Format.h"
#include "MeasFiles.h"
#include "MeasuredGrid.h"
#include "Measure.h"
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

enum class TFileBlock { FolderInTheWay, NoWriteAccess, FullDisk };

inline const char* FileBlockName(TFileBlock how)
{
    switch (how) {
    case TFileBlock::FolderInTheWay: return "a folder of its name in the way";
    case TFileBlock::NoWriteAccess: return "a folder without write access";
    case TFileBlock::FullDisk: return "a full disk";
    }
    return "";
}

// While one lives, the files `file` (and, where a folder of its name stands in the way, that one
// alone) cannot be written while the run writes the files of the station `sta`: the run's stage
// probe puts the block in place as each stage "AS-8" of that station begins and takes it away at
// every other stage, so that readings, logs and the other stations are written as ever. Permission
// bits do not stop root: a run as root writes through the file-system identity of "nobody" then.
class StationFileBlock {
public:
    StationFileBlock(TF1& f, TFileBlock how, const std::string& file, double sta) : how_(how), file_(file)
    {
        if (how == TFileBlock::FolderInTheWay) ForceDirectories(file);
        if (how == TFileBlock::NoWriteAccess) ::chmod(ExtractFileDir(file).c_str(), 0555);
        const std::string hint = FormatFloat("0.0000", sta);
        AutoStageProbe = [this, &f, hint](const char* tag) {
            if (std::string(tag) == "AS-8" && f.edCurSta->Hint() == hint)
                Engage();
            else
                Release();
        };
    }
    ~StationFileBlock() { Lift(); }
    StationFileBlock(const StationFileBlock&) = delete;
    StationFileBlock& operator=(const StationFileBlock&) = delete;

    // Everything back as it was: the file can be written again.
    void Lift()
    {
        AutoStageProbe = nullptr;
        Release();
        std::error_code ec;
        if (how_ == TFileBlock::FolderInTheWay) std::filesystem::remove(file_, ec);
        if (how_ == TFileBlock::NoWriteAccess) ::chmod(ExtractFileDir(file_).c_str(), 0755);
    }

private:
    void Engage()
    {
        if (how_ == TFileBlock::FullDisk && !limit_) limit_.emplace(16);
        if (how_ == TFileBlock::NoWriteAccess && ::geteuid() == 0) ::setfsuid(65534);
    }
    void Release()
    {
        limit_.reset();
        if (how_ == TFileBlock::NoWriteAccess && ::geteuid() == 0) ::setfsuid(0);
    }

    TFileBlock how_;
    std::string file_;
    std::optional<FileSizeLimit> limit_;
};

inline constexpr TFileBlock AllFileBlocks[] = {TFileBlock::FolderInTheWay, TFileBlock::NoWriteAccess,
                                               TFileBlock::FullDisk};

// The grid (the second section's with `second`) holds `measured`, the points a run of the station
// alone wrote into its file, as points in no file that are saved with `target`'s station, section
// and layer.
inline void ExpectPointsKeptInGrid(TF1& f, bool second, const std::vector<TTunPnt>& measured, const TSel2Meas& target)
{
    const std::vector<TTunPnt> kept = GridPoints(f, second);
    ASSERT_EQ(kept.size(), measured.size());
    ASSERT_FALSE(kept.empty());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(i);
        // Both went through the grid's cells: the same texts give the same values.
        EXPECT_EQ(kept[i].n, measured[i].n);
        EXPECT_EQ(kept[i].e, measured[i].e);
        EXPECT_EQ(kept[i].z, measured[i].z);
        EXPECT_EQ(kept[i].rdoff, measured[i].rdoff);
        EXPECT_EQ(kept[i].TargetSta, target.Sta);
        EXPECT_EQ(kept[i].Which, target.Layer);
    }
    EXPECT_TRUE(GridHoldsPointsInNoFile(f, second));
    TSel2Meas saveWith;
    ASSERT_TRUE(GridPointsTarget(f, second, "", saveWith));
    EXPECT_EQ(saveWith.Sta, target.Sta);
    EXPECT_EQ(saveWith.SectName, target.SectName);
    EXPECT_EQ(saveWith.Layer, target.Layer);
}

inline bool Registered(const TF1& f, const std::string& file)
{
    for (int r = 1; r < f.GridRegSta->RowCount(); ++r)
        if (f.GridRegSta->Cell(3, r) == file) return true;
    return false;
}

// A run of the page's station (height) `sta` alone, its file under the base name "R" in `folder`:
// the points written into `file` and the target they were written with. The page's range and base
// name are left so.
inline void MeasureStationAlone(TF1& f, const std::string& folder, double sta, std::string& file,
                                std::vector<TTunPnt>& measured, TSel2Meas& target)
{
    const std::string at = FormatFloat("0.####", sta);
    f.edAutoSSta->UserType(at);
    f.edAutoESta->UserType(at);
    f.edAutoFN->UserType("R");
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnAuto->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), 1u) << dialogs.Calls().back().text;
    file = AutoStationFileName(folder, "R", sta);
    TMeasSection written;
    ASSERT_GT(LoadTMF(file, f.WorkMode, written), 0);
    measured = written.Points;
    target = written.Target;
}

// A run set up on the page from `sta` on, `next` the station (height) after it, with the files of
// `sta` blocked `how`; `measured` and `target` what a run of `sta` alone wrote into `alone`, `unit`
// what the page calls a station. The run ends at `sta` with its points in 측정 데이터 as points in
// no file, says so and lists `sta`; a file open asks about them first (취소 keeps them), and once
// the way is free 측정 파일 저장 writes them under the station's own name.
inline void ExpectBlockedStationKeepsItsPoints(TF1& f, TFileBlock how, const std::string& file, double sta, double next,
                                               const std::vector<TTunPnt>& measured, const TSel2Meas& target,
                                               const std::string& alone, const std::string& unit)
{
    const auto f3 = [](double v) { return FormatFloat("0.000", v); };
    StationFileBlock block(f, how, file, sta);
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnAuto->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), 2u) << dialogs.Calls().back().text;
    const DialogCall& told = dialogs.Calls()[1];
    EXPECT_EQ(told.flags & 0xF, unsigned(MB_OK));
    EXPECT_EQ(told.text.substr(0, told.text.find('\n')), file + " 파일을 저장하지 못했습니다.");
    const std::string kept = unit + " " + f3(sta) + "의 측점 " + std::to_string(measured.size()) +
                             "개는 저장되지 않은 채 측정 데이터에 남아 있습니다.";
    EXPECT_NE(told.text.find(kept), std::string::npos) << told.text;
    EXPECT_NE(told.text.find(unit + " " + f3(next) + "부터는 측정하지 않았습니다."), std::string::npos) << told.text;
    EXPECT_NE(told.text.find("측정 데이터 페이지의 [측정 파일 저장]"), std::string::npos) << told.text;

    // The run ended at the station, idle, and listed it.
    EXPECT_EQ(f.edCurSta->Hint(), FormatFloat("0.0000", sta));
    EXPECT_EQ(f.lblASta->Caption(), f3(sta));
    EXPECT_EQ(AutoRunning, 0);
    EXPECT_TRUE(f.btnAuto->Enabled());
    ASSERT_EQ(f.lbAutoNoFile->Count(), 1);
    EXPECT_EQ(f.lbAutoNoFile->Items(0), f3(sta) + "   파일 저장 실패");
    EXPECT_FALSE(FileExists(file));
    EXPECT_FALSE(Registered(f, file));
    ExpectPointsKeptInGrid(f, false, measured, target);

    block.Lift();
    f.pSurv->SetActivePage(f.pSurvData);
    dialogs.AnswerFile(alone, 1).AnswerMessage(IDCANCEL);
    ASSERT_TRUE(f.btnOpenTMF->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), 4u);
    EXPECT_EQ(dialogs.Calls()[3].text, "측점이 있습니다. 저장할까요 ?");
    EXPECT_EQ(GridPoints(f, false).size(), measured.size());

    dialogs.AnswerFile(file, 1).AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlassButton16->UserClick());
    EXPECT_EQ(dialogs.Calls().back().text, "터널측점을 저장했습니다.");
    TMeasSection saved;
    ASSERT_EQ(LoadTMF(file, f.WorkMode, saved), static_cast<int>(measured.size()));
    EXPECT_EQ(saved.Target.Sta, target.Sta);
    EXPECT_EQ(saved.Target.SectName, target.SectName);
    EXPECT_EQ(saved.Target.Layer, target.Layer);
    for (std::size_t i = 0; i < measured.size(); ++i) {
        EXPECT_EQ(saved.Points[i].n, measured[i].n);
        EXPECT_EQ(saved.Points[i].e, measured[i].e);
        EXPECT_EQ(saved.Points[i].z, measured[i].z);
    }
    EXPECT_FALSE(GridHoldsPointsInNoFile(f, false));
    f.pSurv->SetActivePage(f.pSurvAuto);
}

#endif
