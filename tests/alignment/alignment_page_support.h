// A main window after its first show with a project set, and the user's
// actions on the horizontal alignment page: typing rows, pressing buttons,
// reading what the dialog responder was shown.
#ifndef TESTS_ALIGNMENT_PAGE_SUPPORT_H
#define TESTS_ALIGNMENT_PAGE_SUPPORT_H

#include "CadDocument.h"
#include "Fm1.h"
#include "IPRecords.h"
#include "ModelGlobals.h"
#include "OwnProgramFolder.h"
#include "ShellTestSupport.h"
#include "TRoad.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class AlignmentPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        FreshSettingsFile();
        ChooseMode(dialogs, 0);
        f.FormShow();
        ASSERT_EQ(FormShown, 1);
        f.ProjectFile = "/data/a.tpf";
        ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(1));
    }
    void TearDown() override
    {
        EXPECT_EQ(dialogs.Pending(), 0u) << "scripted answers left over";
        ResetProgramState();
        ResetAlignmentGlobals();
    }

    // Types a row's cells as the user does, from column 0.
    void TypeRow(TStringGrid* grid, int row, const std::vector<std::string>& cells)
    {
        for (std::size_t c = 0; c < cells.size(); ++c)
            if (!cells[c].empty()) {
                ASSERT_TRUE(grid->UserEditCell(static_cast<int>(c), row, cells[c])) << row << "," << c;
            }
    }
    void TypeIPs(const std::vector<std::vector<std::string>>& rows)
    {
        for (std::size_t r = 0; r < rows.size(); ++r) TypeRow(f.HIPGrid, static_cast<int>(r) + 1, rows[r]);
    }
    // Presses a button expecting `messages` message boxes, each answered OK.
    std::vector<DialogCall> Press(TButton* button, int messages = 0)
    {
        const std::size_t before = dialogs.Calls().size();
        for (int i = 0; i < messages; ++i) dialogs.AnswerMessage(IDOK);
        EXPECT_TRUE(button->UserClick());
        EXPECT_EQ(dialogs.Pending(), 0u) << "fewer messages than expected";
        return {dialogs.Calls().begin() + static_cast<std::ptrdiff_t>(before), dialogs.Calls().end()};
    }
    static int LayerCount(const std::string& layer)
    {
        int n = 0;
        for (const CadEntity& e : PlanFrame->GetCADImage()->Entities) n += e.layer == layer;
        return n;
    }
    static std::vector<std::string> Kinds()
    {
        std::vector<std::string> k;
        if (Road)
            for (const THSegment* s : Road->Segs) k.push_back(s->Name);
        return k;
    }

    static constexpr unsigned kTopmost = MB_TOPMOST;
    static constexpr unsigned kTaskModal = MB_TASKMODAL;

    // Before the window, which takes its paths from it: the files a test writes
    // beside the program (reports, offset files, the temporary project) are its own.
    OwnProgramFolder programFolder;
    TF1 f;
    ScriptedDialogs dialogs;
};

#endif
