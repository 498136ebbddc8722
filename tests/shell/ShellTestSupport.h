// Helpers of the shell tests: program-wide state, files in the program folder
// and byte reads.
#ifndef TESTS_SHELL_SUPPORT_H
#define TESTS_SHELL_SUPPORT_H

#include "FVer.h"
#include "FilePaths.h"
#include "Fm1.h"
#include "ModelGlobals.h"
#include "OwnProgramFolder.h"
#include "ScriptedDialogs.h"
#include "Tastrel.h"

#include <QApplication>
#include <QCloseEvent>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The program-wide state of the model and the shell back as at start, the key
// filter included (the survey page sets it for its window, which the next test's
// window is not); the fixtures with a main window call it when their test is done.
inline void ResetProgramState()
{
    ResetModelGlobals();
    ResetShellGlobals();
    FreeHook();
}

// The settings file of the program folder, removed so that a test starts without one.
inline std::string FreshSettingsFile()
{
    const std::string path = JoinPath(ProgramFolder(), "GX7.cfg");
    std::remove(path.c_str());
    return path;
}

// A path no file can be written at, even by root: its folder is a regular file.
inline std::string UnwritablePath()
{
    const std::string blocker = JoinPath(ProgramFolder(), "not-a-folder");
    WriteBytes(blocker, "x");
    return JoinPath(blocker, "GX7.cfg");
}

// Closing the main window as the user does: the close event runs the shut-down; true when it closed.
inline bool TryClose(TF1& f)
{
    QCloseEvent e;
    QCoreApplication::sendEvent(&f, &e);
    return e.isAccepted();
}

// What the dialogs were asked, in order: a message box by its text, any other dialog by its kind.
inline std::vector<std::string> Texts(const ScriptedDialogs& d)
{
    std::vector<std::string> t;
    for (const DialogCall& c : d.Calls()) t.push_back(c.kind == DialogKind::Message ? c.text : DialogKindName(c.kind));
    return t;
}

// Answers the start dialog by pressing one of its buttons (0 general, 1 slope, 2 shaft, 3 exit).
inline void ChooseMode(ScriptedDialogs& dialogs, int button)
{
    dialogs.AnswerModal(mrNone, [button](TForm& form) {
        auto& dlg = dynamic_cast<TFmVer&>(form);
        TButton* b[] = {dlg.AdvGlowButton1, dlg.AdvGlowButton2, dlg.AdvGlowButton3, dlg.AdvGlowButton4};
        ASSERT_TRUE(b[button]->UserClick());
    });
}

// The main window after its first show in `mode` (as ChooseMode), with a
// project so that the page guards let the user change pages, on screen; a
// folder and name given are the project's too.
inline void ShowWithProject(TF1& f, ScriptedDialogs& dialogs, int mode, const std::string& file = "/data/a.tpf",
                            const std::string& folder = "", const std::string& name = "")
{
    FreshSettingsFile();
    ChooseMode(dialogs, mode);
    f.FormShow();
    f.ProjectFile = file;
    if (!folder.empty())
        f.ProjectFolder = folder;
    if (!name.empty())
        f.ProjectName = name;
    f.show();
    QApplication::processEvents();
}

#endif
