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

    // Made before the main window, which takes its paths from it.
    OwnProgramFolder home;
    // Any dialog a test did not script fails it instead of waiting for a user.
    ScriptedDialogs unscripted;
    std::string settings;
    std::unique_ptr<TF1> f;
};

#endif
