// Shared fixture of the survey tests with a main window: a program folder of the test's own (its
// settings, history, projects and logs), the simulator's bench and the program-wide state reset
// around every test.
#ifndef TESTS_SURVEY_FIXTURE_H
#define TESTS_SURVEY_FIXTURE_H

#include "AutoRun.h"
#include "FilePaths.h"
#include "Fm1.h"
#include "InstSetup.h"
#include "InstInfo.h"
#include "InstState.h"
#include "Instrument.h"
#include "InstrexSim.h"
#include "MeasFiles.h"
#include "Measure.h"
#include "ModelGlobals.h"
#include "OwnProgramFolder.h"
#include "ScriptedDialogs.h"
#include "ProjectCommands.h"
#include "SimDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

inline std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The connected instrument's reading of the world point (E, N, Z), aimed at the prism without a
// target height, scripted to be its next answer.
inline void ScriptReadingAt(double e, double n, double z)
{
    const SurveyInstrument& d = *CurInstrument;
    const double de = e - d.StaE, dn = n - d.StaN, dz = z - d.StaZ - d.InstHeight;
    const double sd = std::sqrt(de * de + dn * dn + dz * dz);
    const double toDeg = 180 / 3.14159265358979323846;
    double hz = std::atan2(de, dn) * toDeg;
    if (hz < 0) hz += 360;
    Instrex::Bench().Script(sd, hz, std::acos(dz / sd) * toDeg);
}

// Enter pressed in a box, as the user ends typing a station.
inline void PressEnter(QWidget* w)
{
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
}

class SurveyWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSurveyState();
        settings = JoinPath(ProgramFolder(), "GX7.cfg");
        f = std::make_unique<TF1>();
        LoadInstSettings(*f);  // as the first show does: maker, model and serial lists chosen
    }
    void TearDown() override
    {
        if (CurInstrument) ReleaseInstrument(*f);
        if (MeasLogOpen) CloseMeasLog();
        f.reset();
        ResetSurveyState();
    }
    // What a test may leave in the program-wide state, back as at start.
    static void ResetSurveyState()
    {
        InstModelText.clear();
        InstInfo = TInstInfo();
        ResetAutoRun();
        AutoStageProbe = nullptr;
        ResetMeasFileState();
        ResetModelGlobals();
        ResetShellGlobals();
        SimSettings = TSimSettings();
        Instrex::Bench().Reset();
        Instrex::UseSystemClock();
    }
    // A project in a folder of its own, so that its logs are the test's alone.
    std::string SetProject(const std::string& name = "prj")
    {
        const std::string folder = JoinPath(ProgramFolder(), name);
        ForceDirectories(folder);
        const std::string file = JoinPath(folder, "A.tpf");
        SetProjectFile(*f, file);
        return folder;
    }
    // Chooses the simulated port and types the station.
    void TypeStation(const std::string& n, const std::string& e, const std::string& z, const std::string& h)
    {
        ASSERT_TRUE(f->cbComPort->UserChoose(SimulatedPortName));
        f->edipN->UserType(n);
        f->edipE->UserType(e);
        f->edipZ->UserType(z);
        f->edipH->UserType(h);
    }
    bool Connected() const { return f->btnLink2->Tag() == 1 && CurInstrument != nullptr; }
    // The automatic page: stations, standard points by angle from 30 to 150 degrees every 2 m,
    // tolerance 0.3, 4 attempts, excavation, base name "S".
    void AutoPage(const char* s, const char* e, const char* step)
    {
        f->edAutoSSta->UserType(s);
        f->edAutoESta->UserType(e);
        f->edAutoISta->UserType(step);
        f->cbIsAng->SetChecked(true);
        f->edAutoStart->UserType("30");
        f->edAutoEnd->UserType("150");
        f->edAutoInc->UserType("2");
        f->edAutoOffset->UserType("0");
        f->edAutoTol->UserType("0.3");
        f->edAutoCnt->UserType("4");
        f->rbAutoE->SetChecked(true);
        f->edAutoFN->UserType("S");
    }
    // A station (a height in a shaft) typed on the manual measuring page and Enter pressed.
    void EnterMeasStation(const char* sta)
    {
        f->edMeasSta->UserType(sta);
        PressEnter(f->edMeasSta);
    }
    // 예 to the question a new station asks while the grid holds points, and `file` to the save
    // dialog that follows.
    void SaveAtTheQuestion(ScriptedDialogs& dialogs, const char* sta, const std::string& file)
    {
        const std::size_t before = dialogs.Calls().size();
        dialogs.AnswerMessage(IDYES).AnswerFile(file);
        EnterMeasStation(sta);
        ASSERT_EQ(dialogs.Calls().size(), before + 2);
        EXPECT_EQ(dialogs.Calls()[before].text, "측점이 있습니다. 저장할까요 ?");
        EXPECT_EQ(dialogs.Calls()[before + 1].kind, DialogKind::File);
    }
    // The blasting page sets the program's target at a station (a height in a shaft) of the
    // excavation, as a surveyor marking there does.
    void MarkAt(const char* sta)
    {
        f->rb_bl_esl->SetItemIndex(0);
        f->edBLSta->UserType(sta);
        PressEnter(f->edBLSta);
        ASSERT_EQ(CurSel2Meas.Sta, LeadingFloat(sta));
    }

    // Made before the main window, which takes its paths from it.
    OwnProgramFolder home;
    // Any dialog a test did not script fails it instead of waiting for a user.
    ScriptedDialogs unscripted;
    std::string settings;
    std::unique_ptr<TF1> f;
};

#endif
