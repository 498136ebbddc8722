// The input grids of the alignment pages and the offset panel of 구간별 단면 /
// 이격량 as the user meets them once a project is open: each offers an empty
// row below its last filled one to type the next entry into, and a row typed
// only in part is named by its apply, never dropped unseen.
#include "AlignmentInput.h"
#include "OffsetRows.h"
#include "alignment_page_support.h"

#include "FilePaths.h"
#include "ProjectCommands.h"

#include <cstdio>
#include <functional>

namespace {

class InputGrids : public AlignmentPage {
protected:
    // The page (and tab) that shows a grid.
    void Show(TPage* page, TPager* tabs = nullptr, int tab = 0)
    {
        ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(page->PageIndex()));
        if (tabs) {
            ASSERT_TRUE(tabs->UserSelectPage(tab));
        }
    }
    static bool RowEmpty(const TStringGrid* g, int r)
    {
        for (int c = 0; c < g->ColCount(); ++c)
            if (!g->Cell(c, r).empty()) return false;
        return true;
    }
    // A project opened: a straight 0-200 with a grade line, offsets and superelevation.
    void OpenProject()
    {
        Road = CreateTRoad();
        ASSERT_TRUE(Road->AddLine(0, 0, 0, 200, 0, 200, -1));
        ASSERT_TRUE(Road->AddLineV(0, 100, 200, 102, 1));
        Road->CalcLength();
        OffTable.Add(100, 0, 0, 0);
        SuperElevTable.Add(50, 3.5, 3.5, 2, -2);
        RefreshProject(f, -1);
    }
    std::string TempProject() const { return JoinPath(f.ProgramFolder, "__Temp.tpf"); }
};

TEST_F(InputGrids, EveryGridOffersAnEmptyRowToTypeIntoAfterAProjectIsOpened)
{
    OpenProject();
    // The offset grid keeps the rows it starts with, however few the table has.
    EXPECT_GE(f.GridOffSec->RowCount(), OffGridStartRows);
    const struct Case {
        const char* name;
        std::function<void()> show;
        TStringGrid* grid;
        int col;
    } cases[] = {
        {"offsets", [&] { Show(f.pSectSta); }, f.GridOffSec, 0},
        {"element table", [&] { Show(f.pHAlign, f.pHAlignEd, 1); }, f.GridHA, 1},
        {"superelevation", [&] { Show(f.pHAlign, f.pHAlignEd, 2); }, f.GridSE, 2},
        {"VIP list", [&] { Show(f.pVAlign, f.pVAlignEd, 0); }, f.VGrid, 1},
        {"vertical elements", [&] { Show(f.pVAlign, f.pVAlignEd, 1); }, f.LGrid, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.show();
        TStringGrid* g = k.grid;
        const int last = g->RowCount() - 1;
        ASSERT_GE(last, 2);
        EXPECT_TRUE(RowEmpty(g, last));
        // Typing into the last row opens the next, again and again.
        ASSERT_TRUE(g->UserEditCell(k.col, last, "150"));
        ASSERT_EQ(g->RowCount(), last + 2);
        EXPECT_TRUE(RowEmpty(g, last + 1));
        ASSERT_TRUE(g->UserEditCell(k.col, last + 1, "160"));
        EXPECT_EQ(g->RowCount(), last + 3);
    }
    // Insert puts an empty row in between the offsets typed.
    Show(f.pSectSta);
    const int rows = f.GridOffSec->RowCount();
    ASSERT_TRUE(f.GridOffSec->UserInsertRow(1));
    EXPECT_EQ(f.GridOffSec->RowCount(), rows + 1);
    EXPECT_TRUE(RowEmpty(f.GridOffSec, 1));
    EXPECT_EQ(f.GridOffSec->Cell(0, 2), "100.000");
}

// VGrid comes back from the project file as saved: a list that filled every
// row still gets an empty one below it.
TEST_F(InputGrids, AVIPListThatFilledTheGridComesBackWithAnEmptyRow)
{
    Show(f.pVAlign, f.pVAlignEd, 0);
    const int rows = f.VGrid->RowCount();
    for (int r = 1; r < rows; ++r) TypeRow(f.VGrid, r, {"V" + std::to_string(r), std::to_string(r * 10), "100"});
    ASSERT_EQ(f.VGrid->RowCount(), rows + 1);
    const std::string file = JoinPath(f.ProgramFolder, "full.tpf");
    ASSERT_EQ(SaveProjectFile(f, file), 1);
    ResetProject(f);
    f.VGrid->SetRowCount(rows);  // as a program just started has it
    ASSERT_EQ(LoadProjectFile(f, file), 1);
    const int last = f.VGrid->RowCount() - 1;
    EXPECT_EQ(f.VGrid->Cell(1, last - 1), std::to_string((rows - 1) * 10));
    EXPECT_TRUE(RowEmpty(f.VGrid, last));
}

// VGrid, GridSE and GridOffSec keep what was typed, so the rows above the
// named one are taken (and saved); LGrid and GridHA are written anew from the
// alignment after their apply, so nothing is taken there and the row stays.
TEST_F(InputGrids, APartlyFilledRowIsNamedAndNeverDroppedUnseen)
{
    OpenProject();
    const auto elevAt50 = [] { return Road->CalcElev(50); };
    const struct Case {
        const char* name;
        std::function<void()> show;
        TStringGrid* grid;
        TButton* apply;
        std::vector<std::vector<std::string>> rows;
        int named;
        const char* caption;
        bool takesRowsAbove;
        std::function<double()> measure;
        double taken;  // the measure once the rows above are taken
    } cases[] = {
        {"offset without 평면 이격 in the first row", [&] { Show(f.pSectSta); }, f.GridOffSec, f.AdvGlowButton16,
         {{"1000", "0.5", ""}}, 1, "주의", true, [] { return double(OffTable.Count); }, 0},
        {"offset below a whole row", [&] { Show(f.pSectSta); }, f.GridOffSec, f.AdvGlowButton16,
         {{"1000", "0.5", "2.0"}, {"1100", "0.5", ""}}, 2, "주의", true, [] { return double(OffTable.Count); }, 2},
        {"superelevation without a whole side", [&] { Show(f.pHAlign, f.pHAlignEd, 2); }, f.GridSE,
         f.AdvGlowButton7, {{"3.5", "2", "100"}, {"", "", "150", "3.5"}}, 2, "주의", true,
         [] { return double(SuperElevTable.Count); }, 1},
        {"VIP without an elevation", [&] { Show(f.pVAlign, f.pVAlignEd, 0); }, f.VGrid, f.AdvGlowButton8,
         {{"V1", "0", "100"}, {"V2", "100", "102"}, {"V3", "200"}}, 3, "주의", true, elevAt50, 101.0},
        {"vertical element without a kind", [&] { Show(f.pVAlign, f.pVAlignEd, 1); }, f.LGrid, f.AdvGlowButton9,
         {{"직선", "0", "90", "80", "98"}, {"", "", "", "120", "101.8"}}, 2, "주의", false, elevAt50, 95.0},
        {"element without its end point", [&] { Show(f.pHAlign, f.pHAlignEd, 1); }, f.GridHA, f.AdvGlowButton6,
         {{"직선", "0", "0", "0", "100", "100", "0"}, {"직선", "100", "100", "0"}}, 2, "확인", false,
         [] { return Road->Segs.at(0)->Sta2; }, 100.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.show();
        k.grid->ClearRows(1, k.grid->RowCount() - 1);
        for (std::size_t r = 0; r < k.rows.size(); ++r) TypeRow(k.grid, static_cast<int>(r) + 1, k.rows[r]);
        const std::vector<std::string> typed = k.rows.back();
        const double before = k.measure();
        std::remove(TempProject().c_str());

        const auto calls = Press(k.apply, 1);
        ASSERT_EQ(calls.size(), 1u) << "the row named, and no confirmation";
        EXPECT_EQ(calls[0].text, RowToCheckText(k.named));
        EXPECT_EQ(calls[0].caption, k.caption);
        EXPECT_NEAR(k.measure(), k.takesRowsAbove ? k.taken : before, 1e-9);
        EXPECT_EQ(FileExists(TempProject()), k.takesRowsAbove);
        for (std::size_t c = 0; c < typed.size(); ++c) EXPECT_EQ(k.grid->Cell(static_cast<int>(c), k.named), typed[c]);
    }
}

}  // namespace
