// The input grids of the alignment pages and the offset panel of 구간별 단면 /
// 이격량 as the user meets them once a project is open: each offers an empty
// row below its last filled one to type the next entry into, and a row typed
// only in part is named by its apply, never dropped unseen.
#include "AlignmentInput.h"
#include "OffsetRows.h"
#include "alignment_page_support.h"

#include "FilePaths.h"
#include "ModelCommon.h"
#include "ProjectCommands.h"

#include <cstdio>
#include <functional>
#include <map>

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

// An empty row inside a table (an Insert between applied rows, or a row left
// out while typing) passed as the table's end: every row below it was dropped
// without a word while the grid still showed it. Every grid whose apply reads
// its rows top-down now names that row as it names a row typed in part, and
// treats it the same way: the offsets, the superelevation and the VIP list
// take the rows above it, the others take nothing; the rows below stay as
// typed, and once the gap is closed every row is taken.
TEST_F(InputGrids, AnEmptyRowWithRowsBelowIsNamedNeverTheTablesSilentEnd)
{
    OpenProject();
    using Rows = std::vector<std::vector<std::string>>;
    const auto vn = [] { return double(Road->VN); };
    const auto hn = [] { return double(Road->N); };
    const auto section = [&](TPage* page) {
        return [this, page] {
            Show(f.pSection);
            ASSERT_TRUE(f.pSectionEd->UserSelectPage(page->PageIndex()));
        };
    };
    const Rows lines = {{"직선", "", "", "0", "5", "-1", "5"},
                        {"직선", "", "", "-1", "5", "-2", "4"},
                        {"직선", "", "", "-2", "4", "-3", "3"},
                        {"직선", "", "", "-3", "3", "-3", "0"}};
    const struct Case {
        const char* name;
        std::function<void()> show;
        TStringGrid* grid;
        int firstCol;  // the outline grids' column 0 holds the row numbers
        TButton* apply;
        Rows rows;     // rows 1, 2, 4, 5 around the empty row 3 (Insert: rows 1 to 4, then Insert on 3)
        bool insert;
        std::string named;
        bool takesRowsAbove;
        std::function<double()> measure;
        double above, full;  // the measure with the two rows above taken, and with every row
        int confirmations;   // messages of an apply that takes every row
    } cases[] = {
        {"이격량", [&] { Show(f.pSectSta); }, f.GridOffSec, 0, f.AdvGlowButton16,
         {{"0", "0", "0"}, {"10", "0.1", "0.5"}, {"20", "0.1", "0.5"}, {"30", "0.1", "0.5"}}, true,
         RowToCheckText(3), true, [] { return double(OffTable.Count); }, 2, 4, 0},
        {"편구배", [&] { Show(f.pHAlign, f.pHAlignEd, 2); }, f.GridSE, 0, f.AdvGlowButton7,
         {{"3.5", "2", "0"}, {"3.5", "2", "50"}, {"3.5", "2", "150"}, {"3.5", "2", "200"}}, false, RowToCheckText(3),
         true, [] { return double(SuperElevTable.Count); }, 2, 5, 1},
        {"VIP", [&] { Show(f.pVAlign, f.pVAlignEd, 0); }, f.VGrid, 0, f.AdvGlowButton8,
         {{"V1", "0", "100"}, {"V2", "50", "101"}, {"V4", "150", "101"}, {"V5", "200", "102"}}, false,
         RowToCheckText(3), true, vn, 1, 4, 0},
        {"종단 구분 입력", [&] { Show(f.pVAlign, f.pVAlignEd, 1); }, f.LGrid, 0, f.AdvGlowButton9,
         {{"직선", "0", "100", "50", "101"}, {"직선", "50", "101", "100", "102"}, {"직선", "150", "101", "200", "102"},
          {"직선", "200", "102", "250", "101"}},
         false, RowToCheckText(3), false, vn, 0, 5, 0},
        {"평면 구분 입력", [&] { Show(f.pHAlign, f.pHAlignEd, 1); }, f.GridHA, 0, f.AdvGlowButton6,
         {{"직선", "0", "0", "0", "50", "50", "0"}, {"직선", "50", "50", "0", "100", "100", "0"},
          {"직선", "100", "100", "0", "150", "150", "0"}, {"직선", "150", "150", "0", "200", "200", "0"}},
         true, RowToCheckText(3), false, hn, 0, 4, 0},
        {"평면 IP 입력", [&] { Show(f.pHAlign, f.pHAlignEd, 0); }, f.HIPGrid, 0, f.AdvGlowButton5,
         {{"BP", "0", "0"}, {"IP1", "100", "10"}, {"IP3", "300", "10"}, {"EP", "400", "0"}}, false,
         "3 번째 N,E 값이 완전하지 않습니다", false, hn, 0, 4, 0},
        {"구간별 단면", [&] { Show(f.pSectSta); }, f.GridSel, 0, f.btnSelSectApply,
         {{"0", "50", ZoneSectName}, {"50", "100", ZoneSectName}, {"100", "150", ZoneSectName},
          {"150", "200", ZoneSectName}},
         true, RowToCheckText(3), false, [] { return double(SelTable.Count); }, 0, 4, 0},
        {"단면 좌측", section(f.pSectLR), f.GridL, 1, f.AdvGlowButton11, lines, true,
         "좌측 단면 " + RowToCheckText(3), false, [] { return double(SegL.size()); }, 0, 4, 0},
        {"바닥선 우측", section(f.pSectBT), f.GridR_BT, 1, f.AdvGlowButton11, lines, true,
         "우측 바닥선 " + RowToCheckText(3), false, [] { return double(SegR_BT.size()); }, 0, 4, 0},
    };
    // Row 3 typed when the gap is closed on the grids without Insert.
    const std::map<TStringGrid*, std::vector<std::string>> row3 = {
        {f.GridSE, {"3.5", "2", "100"}},
        {f.VGrid, {"V3", "100", "102"}},
        {f.LGrid, {"직선", "100", "102", "150", "101"}},
        {f.HIPGrid, {"IP2", "200", "0"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.show();
        TStringGrid* g = k.grid;
        if (g->RowCount() < 8) g->SetRowCount(8);  // room to leave a row out, as on a page just made
        for (int r = 1; r < g->RowCount(); ++r)
            for (int c = k.firstCol; c < g->ColCount(); ++c) g->SetCell(c, r, "");
        const auto type = [&](int row, const std::vector<std::string>& cells) {
            for (std::size_t c = 0; c < cells.size(); ++c)
                if (!cells[c].empty()) {
                    ASSERT_TRUE(g->UserEditCell(k.firstCol + static_cast<int>(c), row, cells[c])) << row << "," << c;
                }
        };
        for (std::size_t i = 0; i < k.rows.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            type(k.insert || row < 3 ? row : row + 1, k.rows[i]);
        }
        if (k.insert) {
            ASSERT_TRUE(g->UserInsertRow(3));
        }
        const double before = k.measure();

        const auto named = Press(k.apply, 1);
        EXPECT_EQ(named.size(), 1u) << "the row named, and nothing else";
        EXPECT_EQ(named.empty() ? std::string() : named[0].text, k.named);
        EXPECT_NEAR(k.measure(), k.takesRowsAbove ? k.above : before, 1e-9);
        EXPECT_EQ(g->Cell(k.firstCol, 5), k.rows[3][0]) << "the rows below stay as typed";

        // The gap closed, every row is taken.
        if (k.insert) {
            ASSERT_TRUE(g->UserDeleteRow(3));
        } else {
            type(3, row3.at(g));
        }
        EXPECT_EQ(Press(k.apply, k.confirmations).size(), static_cast<std::size_t>(k.confirmations));
        EXPECT_NEAR(k.measure(), k.full, 1e-9);
    }
}

}  // namespace
