// The input grids of the alignment pages and the offset panel of 구간별 단면 /
// 이격량 as the user meets them once a project is open: each offers an empty
// row below its last filled one to type the next entry into, and a row typed
// only in part is named by its apply, never dropped unseen.
#include "AlignmentInput.h"
#include "OffsetRows.h"
#include "alignment_page_support.h"

#include "FilePaths.h"
#include "ModelCommon.h"
#include "PlanProfileDraw.h"
#include "ProjectCommands.h"
#include "SectionEditing.h"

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

// Nothing is taken from a grid with a row typed in part: taking the rows above
// it put in effect a table other than the one the grid shows, and the next
// refill from it (the percent box, a reopen) lost the rows below. The row
// stays as typed and nothing is saved.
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
        std::function<double()> measure;
    } cases[] = {
        {"offset without 평면 이격 in the first row", [&] { Show(f.pSectSta); }, f.GridOffSec, f.AdvGlowButton16,
         {{"1000", "0.5", ""}}, 1, "주의", [] { return double(OffTable.Count); }},
        {"offset below a whole row", [&] { Show(f.pSectSta); }, f.GridOffSec, f.AdvGlowButton16,
         {{"1000", "0.5", "2.0"}, {"1100", "0.5", ""}}, 2, "주의", [] { return double(OffTable.Count); }},
        {"superelevation without a whole side", [&] { Show(f.pHAlign, f.pHAlignEd, 2); }, f.GridSE,
         f.AdvGlowButton7, {{"3.5", "2", "100"}, {"", "", "150", "3.5"}}, 2, "주의",
         [] { return double(SuperElevTable.Count); }},
        {"VIP without an elevation", [&] { Show(f.pVAlign, f.pVAlignEd, 0); }, f.VGrid, f.AdvGlowButton8,
         {{"V1", "0", "100"}, {"V2", "100", "102"}, {"V3", "200"}}, 3, "주의", elevAt50},
        {"vertical element without a kind", [&] { Show(f.pVAlign, f.pVAlignEd, 1); }, f.LGrid, f.AdvGlowButton9,
         {{"직선", "0", "90", "80", "98"}, {"", "", "", "120", "101.8"}}, 2, "주의", elevAt50},
        {"element without its end point", [&] { Show(f.pHAlign, f.pHAlignEd, 1); }, f.GridHA, f.AdvGlowButton6,
         {{"직선", "0", "0", "0", "100", "100", "0"}, {"직선", "100", "100", "0"}}, 2, "확인",
         [] { return Road->Segs.at(0)->Sta2; }},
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
        EXPECT_NEAR(k.measure(), before, 1e-9);
        EXPECT_FALSE(FileExists(TempProject()));
        for (std::size_t c = 0; c < typed.size(); ++c) EXPECT_EQ(k.grid->Cell(static_cast<int>(c), k.named), typed[c]);
    }
}

// An empty row inside a table (an Insert between applied rows, or a row left
// out while typing) passed as the table's end: every row below it was dropped
// without a word while the grid still showed it. The offsets, the
// superelevation and the VIP list keep what was typed: their apply passes over
// the empty row and takes every row. The other grids whose apply reads its rows
// top-down name the row as they name a row typed in part and take nothing; the
// rows below stay as typed, and once the gap is closed every row is taken.
TEST_F(InputGrids, AnEmptyRowWithRowsBelowIsPassedOverOrNamedNeverTheTablesSilentEnd)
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
        std::string named;   // "": the empty row is passed over
        std::function<double()> measure;
        double full;         // the measure with every row taken
        int confirmations;   // messages of an apply that takes every row
    } cases[] = {
        {"이격량", [&] { Show(f.pSectSta); }, f.GridOffSec, 0, f.AdvGlowButton16,
         {{"0", "0", "0"}, {"10", "0.1", "0.5"}, {"20", "0.1", "0.5"}, {"30", "0.1", "0.5"}}, true,
         "", [] { return double(OffTable.Count); }, 4, 0},
        {"편구배", [&] { Show(f.pHAlign, f.pHAlignEd, 2); }, f.GridSE, 0, f.AdvGlowButton7,
         {{"3.5", "2", "0"}, {"3.5", "2", "50"}, {"3.5", "2", "150"}, {"3.5", "2", "200"}}, false, "",
         [] { return double(SuperElevTable.Count); }, 4, 1},
        {"VIP", [&] { Show(f.pVAlign, f.pVAlignEd, 0); }, f.VGrid, 0, f.AdvGlowButton8,
         {{"V1", "0", "100"}, {"V2", "50", "101"}, {"V4", "150", "101"}, {"V5", "200", "102"}}, false, "", vn, 3,
         0},
        {"종단 구분 입력", [&] { Show(f.pVAlign, f.pVAlignEd, 1); }, f.LGrid, 0, f.AdvGlowButton9,
         {{"직선", "0", "100", "50", "101"}, {"직선", "50", "101", "100", "102"}, {"직선", "150", "101", "200", "102"},
          {"직선", "200", "102", "250", "101"}},
         false, RowToCheckText(3), vn, 5, 0},
        {"평면 구분 입력", [&] { Show(f.pHAlign, f.pHAlignEd, 1); }, f.GridHA, 0, f.AdvGlowButton6,
         {{"직선", "0", "0", "0", "50", "50", "0"}, {"직선", "50", "50", "0", "100", "100", "0"},
          {"직선", "100", "100", "0", "150", "150", "0"}, {"직선", "150", "150", "0", "200", "200", "0"}},
         true, RowToCheckText(3), hn, 4, 0},
        {"평면 IP 입력", [&] { Show(f.pHAlign, f.pHAlignEd, 0); }, f.HIPGrid, 0, f.AdvGlowButton5,
         {{"BP", "0", "0"}, {"IP1", "100", "10"}, {"IP3", "300", "10"}, {"EP", "400", "0"}}, false,
         "3 번째 N,E 값이 완전하지 않습니다", hn, 4, 0},
        {"구간별 단면", [&] { Show(f.pSectSta); }, f.GridSel, 0, f.btnSelSectApply,
         {{"0", "50", ZoneSectName}, {"50", "100", ZoneSectName}, {"100", "150", ZoneSectName},
          {"150", "200", ZoneSectName}},
         true, RowToCheckText(3), [] { return double(SelTable.Count); }, 4, 0},
        {"단면 좌측", section(f.pSectLR), f.GridL, 1, f.AdvGlowButton11, lines, true,
         "좌측 단면 " + RowToCheckText(3), [this] { return double(EditorSectList(f, 0, -1).size()); }, 4, 0},
        {"바닥선 우측", section(f.pSectBT), f.GridR_BT, 1, f.AdvGlowButton11, lines, true,
         "우측 바닥선 " + RowToCheckText(3), [this] { return double(EditorSectList(f, 2, 1).size()); }, 4, 0},
    };
    // Row 3 typed when the gap is closed on the grids without Insert.
    const std::map<TStringGrid*, std::vector<std::string>> row3 = {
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

        if (k.named.empty()) {
            EXPECT_EQ(Press(k.apply, k.confirmations).size(), static_cast<std::size_t>(k.confirmations));
            EXPECT_NEAR(k.measure(), k.full, 1e-9);
            EXPECT_EQ(g->Cell(k.firstCol, 5), k.rows[3][0]) << "the rows below stay as typed";
            continue;
        }
        const auto named = Press(k.apply, 1);
        EXPECT_EQ(named.size(), 1u) << "the row named, and nothing else";
        EXPECT_EQ(named.empty() ? std::string() : named[0].text, k.named);
        EXPECT_NEAR(k.measure(), before, 1e-9);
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

// Offsets at 0, 50, 100 and 200 applied, an Insert on row 2, then 적 용: the
// table kept only the row at 0 while the grid still showed every row, and the
// percent box, a save and a reopen then removed them for good. Every row stays
// in effect now, through each of those and the offset file.
TEST_F(InputGrids, AnInsertedOffsetRowLosesNoRowThroughThePercentBoxASaveAReopenOrTheFile)
{
    OpenProject();
    Show(f.pSectSta);
    TStringGrid* g = f.GridOffSec;
    g->ClearRows(1, g->RowCount() - 1);
    const std::vector<std::vector<std::string>> typed = {
        {"0", "0", "0"}, {"50", "0.1", "0.5"}, {"100", "0.2", "1"}, {"200", "0.3", "1.5"}};
    for (std::size_t r = 0; r < typed.size(); ++r) TypeRow(g, static_cast<int>(r) + 1, typed[r]);
    EXPECT_TRUE(Press(f.AdvGlowButton16).empty());
    ASSERT_TRUE(g->UserInsertRow(2));
    EXPECT_TRUE(Press(f.AdvGlowButton16).empty()) << "nothing to name: the empty row holds nothing";

    // The table in effect, and the grid's rows below its header, against the typed rows.
    const auto expectEveryRow = [&](const char* after, bool gridToo) {
        SCOPED_TRACE(after);
        ASSERT_EQ(OffTable.Rows.size(), typed.size());
        for (std::size_t i = 0; i < typed.size(); ++i) {
            EXPECT_NEAR(OffTable.Rows[i]->Sta, std::stod(typed[i][0]), 1e-9);
            EXPECT_NEAR(OffTable.Rows[i]->VOff, std::stod(typed[i][1]), 1e-9);
            EXPECT_NEAR(OffTable.Rows[i]->HOff, std::stod(typed[i][2]), 1e-9);
        }
        if (!gridToo) return;
        for (std::size_t i = 0; i < typed.size(); ++i)
            EXPECT_NEAR(std::stod(g->Cell(0, static_cast<int>(i) + 1)), std::stod(typed[i][0]), 1e-9);
    };
    expectEveryRow("the apply", false);

    ASSERT_TRUE(f.cbOffSlope->UserClick());
    EXPECT_EQ(g->Cell(1, 2), "20.000");  // 0.1 m of 0.5 m
    expectEveryRow("the percent box ticked", true);
    EXPECT_TRUE(Press(f.AdvGlowButton16).empty());
    expectEveryRow("an apply in percent", true);
    ASSERT_TRUE(f.cbOffSlope->UserClick());
    EXPECT_TRUE(Press(f.AdvGlowButton16).empty());
    expectEveryRow("an apply in metres again", true);

    const std::string off = JoinPath(f.ProgramFolder, "a.off");
    ASSERT_EQ(WriteOffFile(f, off), 1);
    OffTable.Clear();
    ASSERT_EQ(ReadOffFile(f, off), 1);
    expectEveryRow("the offset file written and read", false);

    // The Insert again, then 저 장 and 열 기.
    ASSERT_TRUE(g->UserInsertRow(3));
    EXPECT_TRUE(Press(f.AdvGlowButton16).empty());
    const std::string file = JoinPath(f.ProgramFolder, "offsets.tpf");
    dialogs.AnswerFile(file).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnPrjSave->UserClick());
    ResetProject(f);
    ASSERT_TRUE(OffTable.Rows.empty());
    dialogs.AnswerFile(file);
    ASSERT_TRUE(f.btnPrjOpen->UserClick());
    expectEveryRow("저 장 and 열 기", true);
}

// The percent box shows the grid again from the table in effect, which an apply
// that named a row left as it was: the named row and the rows typed with it
// vanished from the grid unseen. The box names the row and goes back instead.
TEST_F(InputGrids, ThePercentBoxAfterARefusedApplyNamesTheRowAndKeepsTheTypedRows)
{
    OpenProject();
    Show(f.pSectSta);
    TStringGrid* g = f.GridOffSec;
    g->ClearRows(1, g->RowCount() - 1);
    TypeRow(g, 1, {"0", "0", "0"});
    TypeRow(g, 2, {"50", "0.1", "0.5"});
    EXPECT_TRUE(Press(f.AdvGlowButton16).empty());
    TypeRow(g, 3, {"100", "0.2", "1"});
    TypeRow(g, 4, {"200", "0.3"});
    ASSERT_EQ(Press(f.AdvGlowButton16, 1).at(0).text, RowToCheckText(4));
    ASSERT_EQ(OffTable.Count, 2);

    const auto calls = [&] {
        const std::size_t before = dialogs.Calls().size();
        dialogs.AnswerMessage(IDOK);
        EXPECT_TRUE(f.cbOffSlope->UserClick());
        return std::vector<DialogCall>(dialogs.Calls().begin() + static_cast<std::ptrdiff_t>(before),
                                       dialogs.Calls().end());
    }();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, RowToCheckText(4));
    EXPECT_FALSE(f.cbOffSlope->Checked());
    EXPECT_EQ(g->Cell(1, 0), "종단 이격 [m]");
    const std::vector<std::vector<std::string>> typed = {
        {"0", "0", "0"}, {"50", "0.1", "0.5"}, {"100", "0.2", "1"}, {"200", "0.3", ""}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(g->Cell(c, r + 1), typed[r][c]) << r + 1 << "," << c;
    EXPECT_EQ(OffTable.Count, 2);

    // Mended, the box converts as before.
    TypeRow(g, 4, {"", "", "1.5"});
    EXPECT_TRUE(Press(f.AdvGlowButton16).empty());
    const std::size_t said = dialogs.Calls().size();
    ASSERT_TRUE(f.cbOffSlope->UserClick());
    EXPECT_EQ(dialogs.Calls().size(), said) << "no message";
    EXPECT_TRUE(f.cbOffSlope->Checked());
    EXPECT_EQ(g->Cell(1, 4), "20.000");  // 0.3 m of 1.5 m
}

// The IP and VIP grids go into the project file as typed. The saved rows ended
// at the first row without a name or coordinates, so an empty row (cells
// cleared, a row left out) between typed ones dropped every row below it at
// the next open. They are kept now, the empty row with them; the VIP list read back
// passes over it as typed.
TEST_F(InputGrids, AnEmptyRowInTheIPAndVIPGridsKeepsTheRowsBelowItThroughASaveAndAnOpen)
{
    Show(f.pVAlign, f.pVAlignEd, 0);
    TypeRow(f.VGrid, 1, {"V1", "0", "100"});
    TypeRow(f.VGrid, 2, {"Vx", "20", "100", "10"});
    TypeRow(f.VGrid, 3, {"V2", "50", "101"});
    TypeRow(f.VGrid, 4, {"V3", "150", "101"});
    for (int c = 0; c < 4; ++c) ASSERT_TRUE(f.VGrid->UserEditCell(c, 2, ""));
    EXPECT_TRUE(Press(f.AdvGlowButton8).empty());
    const int elements = Road->VN;
    ASSERT_EQ(elements, 2);
    // The profile marks every VIP taken, the ones below the empty row too.
    std::size_t marked = 0;
    for (const CadEntity& e : ProfileFrame->GetCADImage()->Entities)
        if (const auto* line = e.As<CadPolyline>(); line && e.layer == PlanLayer::VIP) marked = line->vertices.size();
    EXPECT_EQ(marked, 3u);
    Show(f.pHAlign, f.pHAlignEd, 0);
    TypeIPs({{"BP", "0", "0"}, {}, {"IP1", "100", "10"}, {"EP", "200", "0"}});

    const std::string file = JoinPath(f.ProgramFolder, "gaps.tpf");
    ASSERT_EQ(SaveProjectFile(f, file), 1);
    ResetProject(f);
    ASSERT_EQ(f.VGrid->Cell(1, 4), "");
    ASSERT_EQ(LoadProjectFile(f, file), 1);
    const std::vector<std::vector<std::string>> vips = {
        {"V1", "0", "100"}, {"", "", ""}, {"V2", "50", "101"}, {"V3", "150", "101"}};
    const std::vector<std::vector<std::string>> ips = {
        {"BP", "0", "0"}, {"", "", ""}, {"IP1", "100", "10"}, {"EP", "200", "0"}};
    for (int r = 1; r <= 4; ++r)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(f.VGrid->Cell(c, r), vips[r - 1][c]) << r << "," << c;
            EXPECT_EQ(f.HIPGrid->Cell(c, r), ips[r - 1][c]) << r << "," << c;
        }
    Show(f.pVAlign, f.pVAlignEd, 0);
    EXPECT_TRUE(Press(f.AdvGlowButton8).empty());
    EXPECT_EQ(Road->VN, elements);
}

}  // namespace
