// The measuring-station lists: the station generator and the fill of the two
// drop-down lists with their settings.
#include "FilePaths.h"
#include "Fm1.h"
#include "FStaLst.h"
#include "MeasStaList.h"
#include "ModelGlobals.h"
#include "ScriptedDialogs.h"
#include "Settings.h"
#include "StationList.h"
#include "TRoad.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Two straight elements along north: 0-35 and 35-100 (or as given).
struct Road2 {
    TRoad* road = CreateTRoad();
    explicit Road2(double a = 0, double b = 35, double c = 100)
    {
        road->AddLine(a, 0, a, b, 0, b, -1);
        road->AddLine(b, 0, b, c, 0, c, -1);
        road->CalcLength();
    }
    ~Road2() { DeleteTRoad(road); }
    std::vector<double> List(int chain, double from, double to, double interval)
    {
        std::vector<double> list;
        const int n = MakeStaList(road, chain, list, from, to, interval);
        EXPECT_EQ(n, static_cast<int>(list.size()));
        return list;
    }
};

void ExpectStations(const std::vector<double>& got, const std::vector<double>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << i;
}

TEST(StationList, BoundariesChainMultiplesEndsAndIntervals)
{
    Road2 r;
    // The interval's 60 loses to the chain multiple; 0, 35 and 100 are element ends.
    ExpectStations(r.List(20, 0, 100, 30), {0, 20, 30, 35, 40, 60, 80, 90, 100});
    ExpectStations(r.List(0, 0, 100, 0), {0, 35, 100});
    ExpectStations(r.List(20, 10, 50, 0), {10, 20, 35, 40, 50});  // ends on the alignment
    ExpectStations(r.List(20, -30, 150, 0), {0, 20, 35, 40, 60, 80, 100});  // off the alignment: not listed
}

TEST(StationList, NearTiesAndTheEndTolerance)
{
    Road2 near(0, 40.0005, 100);  // an element end 0.0005 from a chain multiple
    ExpectStations(near.List(20, 0, 100, 0), {0, 20, 40.0005, 60, 80, 100});
    Road2 r(0, 35, 200);
    // Interval stations run to the end station plus 0.001: 50.0012 is past it.
    ExpectStations(r.List(0, 0, 50, 25.0006), {0, 25.0006, 35, 50});
    ExpectStations(r.List(0, 0, 60, 25.0006), {0, 25.0006, 35, 50.0012, 60});
}

TEST(StationList, NoAlignmentOrAnInvalidOneGivesNothingAndAHugeRangeIsBounded)
{
    std::vector<double> list;
    EXPECT_EQ(MakeStaList(nullptr, 20, list, 0, 100, 1), 0);
    Road2 r(0, 5000, 10000);
    list.clear();
    EXPECT_EQ(MakeStaList(r.road, 20, list, 0, 10000, 0.001), static_cast<int>(MaxStaListCount));
    r.road->IsValid = false;
    list.clear();
    EXPECT_EQ(MakeStaList(r.road, 20, list, 0, 100, 1), 0);
}

class MeasStaLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetModelGlobals();
        std::remove(f.SettingsPath.c_str());
    }
    void TearDown() override
    {
        ResetModelGlobals();
        ResetShellGlobals();
    }
    std::vector<std::string> Items(TComboBox* c)
    {
        std::vector<std::string> items;
        for (int i = 0; i < c->count(); ++i) items.push_back(FromQ(c->itemText(i)));
        return items;
    }
    ScriptedDialogs dialogs;
    TF1 f;
};

TEST_F(MeasStaLists, BothListsFilledAndTheSettingsKept)
{
    Road = CreateTRoad();
    Road->AddLine(0, 0, 0, 35, 0, 35, -1);
    Road->AddLine(35, 0, 35, 100, 0, 100, -1);
    SelTable.Add(0, 30, "A", "");
    FillMeasStaList(f, 20, true, 0, 100, 30);
    const std::vector<std::string> sectioned = {"0.000", "20.000", "30.000"};
    EXPECT_EQ(Items(f.cbStaList), sectioned);
    EXPECT_EQ(Items(f.cbStaList4), sectioned);
    EXPECT_EQ(ReadSetting(f.SettingsPath, Setting::INC), "30");
    EXPECT_EQ(ReadSetting(f.SettingsPath, Setting::INCCHAIN), "20");
    EXPECT_EQ(ReadSetting(f.SettingsPath, Setting::ISSELSECT), "1");
    // With an empty table every station is listed.
    SelTable.Clear();
    FillMeasStaList(f, 20, true, 0, 100, 0);
    EXPECT_EQ(Items(f.cbStaList).size(), 7u);
    EXPECT_TRUE(dialogs.Calls().empty());
}

TEST_F(MeasStaLists, NoAlignmentAndATooSmallIntervalAreTold)
{
    f.cbStaList->AddItem("1.000");
    dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK);
    FillMeasStaList(f, 20, false, 0, 100, 1);
    EXPECT_EQ(f.cbStaList->count(), 1) << "no alignment: nothing changes";
    Road = CreateTRoad();
    Road->AddLine(0, 0, 0, 100, 0, 100, -1);
    FillMeasStaList(f, 20, false, 0, 100, 0.0005);
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_EQ(dialogs.Calls()[0].text, "선형이 없습니다.");
    EXPECT_EQ(dialogs.Calls()[1].text, "계산 간격이 너무 작습니다.\n 다시 입력해 주세요");
    EXPECT_EQ(dialogs.Calls()[1].caption, "주의");
    EXPECT_EQ(f.cbStaList->count(), 0);
    EXPECT_FALSE(FileExists(f.SettingsPath)) << "a stopped fill writes nothing";
}

TEST_F(MeasStaLists, TheListDialogFillsBothListsAndANonNumberIsNamed)
{
    Road = CreateTRoad();
    Road->AddLine(0, 0, 0, 35, 0, 35, -1);
    Road->AddLine(35, 0, 35, 100, 0, 100, -1);
    // The dialog opens on the alignment's range; OK with an interval of 50 lists both lists.
    std::string start, end;
    dialogs.AnswerModal(mrOk, [&](TForm& form) {
        auto& d = static_cast<TFStaLst&>(form);
        start = d.edtSsta->Text();
        end = d.edtEsta->Text();
        d.edtInterval->SetText("50");
    });
    ASSERT_TRUE(f.btnStaList->UserClick());
    EXPECT_EQ(start, "0.000");
    EXPECT_EQ(end, "100.000");
    const std::vector<std::string> filled = {"0.000", "20.000", "35.000", "40.000", "50.000", "60.000", "80.000",
                                             "100.000"};
    EXPECT_EQ(Items(f.cbStaList), filled);
    EXPECT_EQ(Items(f.cbStaList4), filled);
    // A field that is no number is named and both lists are kept; Cancel changes nothing.
    dialogs.AnswerModal(mrOk, [](TForm& form) { static_cast<TFStaLst&>(form).edtInterval->SetText("5m"); })
        .AnswerMessage(IDOK)
        .AnswerModal(mrCancel);
    ASSERT_TRUE(f.btnStaList->UserClick());
    ASSERT_TRUE(f.btnStaList->UserClick());
    EXPECT_EQ(dialogs.Calls().at(2).text, "Sta 간격 값이 숫자가 아닙니다.");
    EXPECT_EQ(Items(f.cbStaList), filled);
    // Without an alignment the button does nothing.
    DeleteTRoad(Road);
    Road = nullptr;
    ASSERT_TRUE(f.btnStaList->UserClick());
    EXPECT_EQ(dialogs.Calls().size(), 4u);
}

} // namespace
