// Shared fixture of the survey tests with a main window: a fresh settings file, a project folder,
// the simulator's bench and the program-wide state reset around every test.
#ifndef TESTS_SURVEY_FIXTURE_H
#define TESTS_SURVEY_FIXTURE_H

#include "FilePaths.h"
#include "Fm1.h"
#include "InstSetup.h"
#include "InstState.h"
#include "Instrument.h"
#include "InstrexSim.h"
#include "Measure.h"
#include "ModelGlobals.h"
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
        Instrex::Bench().Reset();
        Instrex::UseSystemClock();
        ResetModelGlobals();
        settings = JoinPath(ProgramFolder(), "GX7.cfg");
        std::remove(settings.c_str());
        std::remove(JoinPath(ProgramFolder(), "GX7.ipp").c_str());
        f = std::make_unique<TF1>();
        LoadInstSettings(*f);  // as the first show does: maker, model and serial lists chosen
        SimSettings = TSimSettings();
    }
    void TearDown() override
    {
        if (CurInstrument) ReleaseInstrument(*f);
        if (MeasLogOpen) CloseMeasLog();
        f.reset();
        InstModelText.clear();
        AutoRunning = 0;
        ResetModelGlobals();
        ResetShellGlobals();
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

    // Any dialog a test did not script fails it instead of waiting for a user.
    ScriptedDialogs unscripted;
    std::string settings;
    std::unique_ptr<TF1> f;
};

#endif
