// The section page 단면 driven as a user drives it: typing into the outline
// grids (kind drop-down, locks, pre-fill, double clicks), the highlight of the
// selected piece in the section view, the command panel, and registering,
// viewing and deleting sections through the registry page, with every message
// and question answered through the dialog responder.
#include "DesignSection.h"
#include "DrawingTestSupport.h"
#include "Fm1.h"
#include "ModelGlobals.h"
#include "SectionEditing.h"
#include "ShellTestSupport.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTolM = 1e-9;  // metres: pieces read from typed four-decimal values

using Row = std::vector<std::string>;  // columns 1 to 9: kind, R, interior, X1, Y1, X2, Y2, start, end

// Rows of a half of the test section: a crown arc of radius 5 about (0, 0)
// from the top to the spring line, then a wall down to y = -2 (angles in degrees).
const Row kCrown = {"호", "5", "", "0", "0", "", "", "0", "90"};
const Row kWallRight = {"직선", "", "", "5", "0", "5", "-2"};
const Row kWallLeft = {"직선", "", "", "-5", "0", "-5", "-2"};

class SectionPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        FreshSettingsFile();
        ChooseMode(dialogs, wmTunnel);
        f.FormShow();
        f.ProjectFile = "/data/a.tpf";  // the base-data pages open only with a project
        f.resize(1366, 768);
        f.show();
        QApplication::processEvents();
        ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pSection->PageIndex()));
        ASSERT_TRUE(f.rgDMS->UserChoose(0));  // degrees
        QApplication::processEvents();
        shownBefore = dialogs.Calls().size();
    }
    void TearDown() override { ResetProgramState(); }

    // Types the non-empty cells of a row, the kind first, as the user does.
    void Type(TStringGrid *g, int row, const Row &cells)
    {
        for (std::size_t c = 0; c < cells.size(); ++c)
            if (!cells[c].empty()) {
                ASSERT_TRUE(g->UserEditCell(static_cast<int>(c) + 1, row, cells[c])) << c + 1;
            }
    }
    void TypeOutline(TStringGrid *left, TStringGrid *right)
    {
        Type(left, 1, kCrown);
        Type(left, 2, kWallLeft);
        Type(right, 1, kCrown);
        Type(right, 2, kWallRight);
    }
    // Texts of the messages shown since the set-up.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> texts;
        for (std::size_t i = shownBefore; i < dialogs.Calls().size(); ++i)
            if (dialogs.Calls()[i].kind == DialogKind::Message) texts.push_back(dialogs.Calls()[i].text);
        return texts;
    }
    std::vector<std::pair<std::string, std::string>> SectRows() const
    {
        std::vector<std::pair<std::string, std::string>> rows;
        for (int r = 1; r < f.SectGrid->RowCount(); ++r) rows.emplace_back(f.SectGrid->Cell(0, r), f.SectGrid->Cell(1, r));
        return rows;
    }
    static Row Cells(const TStringGrid *g, int row)
    {
        Row cells;
        for (int c = 1; c < 10; ++c) cells.push_back(g->Cell(c, row));
        return cells;
    }
    void Name(const std::string &name) { ASSERT_TRUE(f.edtSectName->UserType(name)); }
    // Pieces of a registered section.
    static int Count(const std::string &name, int layer, int lineKind)
    {
        return GetSectSegCount(FindSectIndex(name, false), layer, lineKind);
    }
    static TSeg Piece(const std::string &name, int layer, int side, int index)
    {
        TSeg p;
        EXPECT_EQ(SectList.at(FindSectIndex(name, false))->GetSeg(layer, p, side, index), 1);
        return p;
    }
    bool SelectSectRow(const std::string &name, const std::string &label)
    {
        for (int r = 1; r < f.SectGrid->RowCount(); ++r)
            if (f.SectGrid->Cell(0, r) == name && f.SectGrid->Cell(1, r) == label) {
                f.SectGrid->SetRow(r);
                return true;
            }
        return false;
    }

    TF1 f;
    // The section page's own lists: outline (0), display line (1), bottom line (2).
    TSegList &PageL(int kind = 0) { return EditorSectList(f, kind, -1); }
    TSegList &PageR(int kind = 0) { return EditorSectList(f, kind, 1); }
    ScriptedDialogs dialogs;
    std::size_t shownBefore = 0;
};

// ---- typing --------------------------------------------------------------------------------

TEST_F(SectionPage, KindDropDownLocksAndPreFill)
{
    TStringGrid *g = f.GridL;
    // The kind column offers the two kinds and nothing else.
    EXPECT_FALSE(g->UserEditCell(1, 1, "곡선"));
    EXPECT_EQ(g->ComboItems(), (TStringList{"호", "직선"}));
    ASSERT_TRUE(g->UserEditCell(1, 1, "호"));
    // An arc locks X2 and Y2, and with an interior angle its two angles.
    EXPECT_FALSE(g->UserStartEdit(6, 1));
    EXPECT_FALSE(g->UserStartEdit(7, 1));
    ASSERT_TRUE(g->UserEditCell(3, 1, "90"));
    EXPECT_FALSE(g->UserStartEdit(8, 1));
    ASSERT_TRUE(g->UserEditCell(3, 1, ""));
    EXPECT_TRUE(g->UserStartEdit(8, 1));
    g->UserCancelEdit();
    // A line locks radius, interior angle and the two angles.
    Type(g, 2, {"직선", "", "", "-5", "0", "-5", "-2"});
    for (int c : {2, 3, 8, 9}) EXPECT_FALSE(g->UserStartEdit(c, 2)) << c;
    // The next line starts where this one ends.
    ASSERT_TRUE(g->UserEditCell(1, 3, "직선"));
    ASSERT_TRUE(g->UserStartEdit(4, 3));
    EXPECT_EQ(g->EditorText(), "-5");
    g->UserCancelEdit();
    EXPECT_EQ(g->Cell(5, 3), "-2");
    // Not under an arc, and not on the display-line grids.
    ASSERT_TRUE(f.GridR->UserEditCell(1, 1, "호"));
    ASSERT_TRUE(f.GridR->UserEditCell(1, 2, "직선"));
    ASSERT_TRUE(f.GridR->UserStartEdit(4, 2));
    EXPECT_EQ(f.GridR->EditorText(), "");
    f.GridR->UserCancelEdit();
    Type(f.GridL_AD, 1, {"직선", "", "", "0", "0", "1", "1"});
    ASSERT_TRUE(f.GridL_AD->UserEditCell(1, 2, "직선"));
    ASSERT_TRUE(f.GridL_AD->UserStartEdit(4, 2));
    EXPECT_EQ(f.GridL_AD->EditorText(), "");
    f.GridL_AD->UserCancelEdit();
    // In block-copy mode the rules decide nothing.
    GridBlockCopyMode = 1;
    EXPECT_TRUE(g->UserStartEdit(6, 1));
    g->UserCancelEdit();
    GridBlockCopyMode = 0;
    EXPECT_TRUE(Shown().empty());
}

TEST_F(SectionPage, ADraggedRowBecomesTheCurrentRow)
{
    Type(f.GridR, 1, kCrown);
    Type(f.GridR, 2, kWallRight);
    ASSERT_TRUE(f.GridR->UserSelectCell(2, 1));
    ASSERT_TRUE(f.GridR->UserMoveRow(1, 4));
    EXPECT_EQ(f.GridR->Row(), 4);
    EXPECT_EQ(Cells(f.GridR, 4), kCrown);
    EXPECT_EQ(Cells(f.GridR, 1), (Row{"직선", "", "", "5", "0", "5", "-2", "", ""}));
    // The row numbers stay in order.
    for (int r = 1; r < 6; ++r) EXPECT_EQ(f.GridR->Cell(0, r), std::to_string(r));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(SectionPage, TypedInteriorAngleClearsTheAnglesBelowTheFirstRow)
{
    Type(f.GridR, 1, kCrown);
    ASSERT_TRUE(f.GridR->UserEditCell(3, 1, "45"));
    EXPECT_EQ(f.GridR->Cell(9, 1), "90");  // row 1 keeps them, and they win
    Type(f.GridR, 2, {"호", "5", "", "0", "0", "", "", "90", "120"});
    ASSERT_TRUE(f.GridR->UserEditCell(3, 2, "30"));
    EXPECT_EQ(f.GridR->Cell(8, 2), "");
    EXPECT_EQ(f.GridR->Cell(9, 2), "");
}

TEST_F(SectionPage, DoubleClicksJoinALineToTheAxisAndMakeTheInteriorAngle)
{
    Type(f.GridR, 1, kCrown);
    Type(f.GridR, 2, kWallRight);
    ASSERT_TRUE(f.GridR->UserEditCell(1, 3, "직선"));
    // Selecting the cell reads the grid, so the piece above is known.
    ASSERT_TRUE(f.GridR->UserDblClickCell(4, 3));
    EXPECT_EQ(Cells(f.GridR, 3), (Row{"직선", "", "", "5.0000", "-2.0000", "0.0000", "-2.0000", "", ""}));
    // Row 2 is the wall, which has its coordinates: nothing.
    ASSERT_TRUE(f.GridR->UserDblClickCell(4, 2));
    EXPECT_EQ(f.GridR->Cell(4, 2), "5");
    // Start and end angles into the interior angle, in each unit.
    Type(f.GridL_BT, 1, {"호", "2", "", "0", "0", "", "", "10", "40"});
    ASSERT_TRUE(f.GridL_BT->UserDblClickCell(3, 1));
    EXPECT_EQ(Cells(f.GridL_BT, 1), (Row{"호", "2", "30", "0", "0", "", "", "", ""}));
    ASSERT_TRUE(f.rgDMS->UserChoose(1));
    Type(f.GridR_BT, 1, {"호", "2", "", "0", "0", "", "", "10.3", "40.15"});
    ASSERT_TRUE(f.GridR_BT->UserDblClickCell(3, 1));
    EXPECT_EQ(f.GridR_BT->Cell(3, 1), "29.45");
    // The display-line grids have no double-click actions.
    Type(f.GridL_AD, 1, {"호", "2", "", "0", "0", "", "", "10", "40"});
    ASSERT_TRUE(f.GridL_AD->UserDblClickCell(3, 1));
    EXPECT_EQ(f.GridL_AD->Cell(3, 1), "");
    EXPECT_TRUE(Shown().empty());
}

// ---- the selected piece in the section view -------------------------------------------------

TEST_F(SectionPage, SelectedPieceIsHighlightedInTheSectionView)
{
    TypeOutline(f.GridL, f.GridR);
    // A wide view, drawn and fitted by applying twice (the cross then fits the section).
    ASSERT_TRUE(f.AdvSplitter19->UserMoveTo(300));
    QApplication::processEvents();
    ASSERT_TRUE(f.AdvGlowButton11->UserClick());
    ASSERT_TRUE(f.AdvGlowButton11->UserClick());
    QApplication::processEvents();
    const QColor red(255, 0, 0);
    const auto px = [](double x, double y) {
        double u = 0, v = 0;
        EXPECT_TRUE(SectionFrame->DrawingToScreen(u, v, x, y));
        return QPoint(static_cast<int>(u), static_cast<int>(v));
    };
    const auto image = [] { return SectionFrame->sgPaintBox->RenderImage(); };
    const double m = 5 * std::sqrt(0.5);
    ASSERT_FALSE(Near(image(), px(m, m), red, 2));
    // The crown arc of the right half.
    ASSERT_TRUE(f.GridR->UserSelectCell(2, 1));
    EXPECT_TRUE(Near(image(), px(m, m), red, 1));
    EXPECT_FALSE(Near(image(), px(-m, m), red, 2));
    EXPECT_FALSE(Near(image(), px(5, -1.5), red, 2));
    // A row with no piece: the highlight is gone.
    ASSERT_TRUE(f.GridR->UserSelectCell(2, 5));
    EXPECT_FALSE(Near(image(), px(m, m), red, 2));
    // The wall of the left half.
    ASSERT_TRUE(f.GridL->UserSelectCell(4, 2));
    EXPECT_TRUE(Near(image(), px(-5, -1), red, 1));
    EXPECT_FALSE(Near(image(), px(-m, m), red, 2));
    EXPECT_TRUE(Shown().empty());
}

// The section view was a strip of 300 pixels beside the grids at 1366 x 768,
// the section drawn in it about 60 pixels wide.
TEST_F(SectionPage, TheSectionViewHasTheRoomThePageHas)
{
    QApplication::processEvents();
    ASSERT_NE(SectionFrame, nullptr);
    const QWidget &view = *f.pnlD1;
    EXPECT_GE(view.width(), 500);
    EXPECT_GE(view.height(), 250);
    // The grids keep whole rows and every row they are made with.
    for (const TStringGrid *g : {f.GridL, f.GridR}) {
        EXPECT_GE(g->viewport()->width(), g->horizontalHeader()->length());
        EXPECT_GE(g->viewport()->height(), 11 * g->rowHeight(1));
    }
    // Applied once, from the view as the program starts, the section fills
    // most of the view's width or height.
    TypeOutline(f.GridL, f.GridR);
    ASSERT_TRUE(f.AdvGlowButton11->UserClick());
    QApplication::processEvents();
    double left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_TRUE(SectionFrame->DrawingToScreen(left, top, -5, 5));
    ASSERT_TRUE(SectionFrame->DrawingToScreen(right, bottom, 5, -2));
    const double across = right - left, down = bottom - top;
    EXPECT_TRUE(across >= 0.5 * view.width() || down >= 0.5 * view.height()) << across << " x " << down;
}

// ---- the command panel ---------------------------------------------------------------------

TEST_F(SectionPage, ApplyReadsAndDrawsEveryLineKindOnItsEditingLayer)
{
    TypeOutline(f.GridL, f.GridR);
    Type(f.GridR_AD, 1, {"직선", "", "", "0", "3", "4", "3"});
    ASSERT_TRUE(f.pSectionEd->UserSelectPage(f.pSectBT->PageIndex()));
    Type(f.GridL_BT, 1, {"직선", "", "", "-5", "-2", "0", "-2.5"});
    Type(f.GridR_BT, 1, {"직선", "", "", "5", "-2", "0", "-2.5"});
    PageL(1).push_back(TSeg{});  // left over from an earlier section: the empty grid empties it
    ASSERT_TRUE(f.AdvGlowButton11->UserClick());
    EXPECT_EQ(PageL().size(), 2u);
    ASSERT_EQ(PageR().size(), 2u);
    EXPECT_NEAR(PageR()[0].EX, 5, kTolM);
    EXPECT_TRUE(PageL(1).empty());
    EXPECT_EQ(PageR(1).size(), 1u);
    EXPECT_EQ(PageL(2).size(), 1u);
    const auto arcs = LayerEntities<CadArc>(*SectionFrame, "_DEDIT");
    const auto walls = LayerEntities<CadLine>(*SectionFrame, "_DEDIT");
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(walls.size(), 2u);
    EXPECT_NEAR(arcs[0]->radius, 5, kTolM);
    EXPECT_EQ(LayerEntities<CadLine>(*SectionFrame, "_AEDIT").size(), 1u);
    EXPECT_EQ(LayerEntities<CadLine>(*SectionFrame, "_BEDIT").size(), 2u);
    EXPECT_FALSE(LayerEntities<CadLine>(*SectionFrame, "_CL").empty());
    EXPECT_TRUE(Shown().empty());
    // Applied again: each layer replaced, not added to.
    ASSERT_TRUE(f.AdvGlowButton11->UserClick());
    EXPECT_EQ(LayerEntities<CadArc>(*SectionFrame, "_DEDIT").size(), 2u);
}

TEST_F(SectionPage, ApplyLeavesALineKindWithAnArcOverHalfATurnAndSaysWhichHalf)
{
    TypeOutline(f.GridL, f.GridR);
    ASSERT_TRUE(f.AdvGlowButton11->UserClick());
    ASSERT_EQ(PageR().size(), 2u);
    // Only the right half is wrong: neither half is read, the layer stays.
    ASSERT_TRUE(f.GridR->UserEditCell(9, 1, "270"));
    Type(f.GridL, 3, {"직선", "", "", "-5", "-2", "0", "-2"});
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlowButton11->UserClick());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find("우측 단면"), std::string::npos) << Shown()[0];
    EXPECT_EQ(Shown()[0].find("좌측"), std::string::npos);
    EXPECT_EQ(PageL().size(), 2u);
    EXPECT_EQ(PageR().size(), 2u);
    EXPECT_EQ(LayerEntities<CadLine>(*SectionFrame, "_DEDIT").size(), 2u);
    // Both halves wrong on the bottom line.
    Type(f.GridL_BT, 1, {"호", "1", "200", "0", "-3"});
    Type(f.GridR_BT, 1, {"호", "1", "200", "0", "-3"});
    dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlowButton11->UserClick());
    ASSERT_EQ(Shown().size(), 3u);
    EXPECT_NE(Shown()[1].find("좌/우측 바닥선"), std::string::npos) << Shown()[1];
    EXPECT_NE(Shown()[2].find("우측 단면"), std::string::npos) << Shown()[2];
}

TEST_F(SectionPage, ACellThatHoldsNoNumberEndsApplyWithItsErrorKeepingTheRowsAbove)
{
    Type(f.GridR, 1, kCrown);
    Type(f.GridR, 2, {"직선", "", "", "5", "0", "", "-2"});
    ASSERT_TRUE(f.GridR->UserEditCell(6, 2, "5,1"));
    dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlowButton11->UserClick());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Error - 5"}));
    EXPECT_EQ(PageR().size(), 1u);
    EXPECT_EQ(f.GridR->Cell(6, 2), "5,1");  // what was typed stays
    // Selecting a cell of that grid reads it again, with the grid's own error.
    ASSERT_TRUE(f.GridR->UserSelectCell(2, 1));
    EXPECT_EQ(Shown().back(), "Error - 82");
}

TEST_F(SectionPage, DefaultBottomLinesNeedTheOutlineFirst)
{
    TypeOutline(f.GridL, f.GridR);
    PageL().clear();
    PageR().clear();
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnDefBT->UserClick());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"기준이 되는 단면이 없습니다."}));
    EXPECT_EQ(PageR().size(), 2u);
    EXPECT_EQ(f.GridR->Cell(1, 3), "");
    // Now the lines come, on the page shown: the outline grids.
    ASSERT_TRUE(f.btnDefBT->UserClick());
    EXPECT_EQ(Cells(f.GridL, 3), (Row{"직선", "", "", "-5.0000", "-2.0000", "0.0000", "-2.0000", "", ""}));
    EXPECT_EQ(Cells(f.GridR, 3), (Row{"직선", "", "", "5.0000", "-2.0000", "0.0000", "-2.0000", "", ""}));
    dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnDefBT->UserClick());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"기준이 되는 단면이 없습니다.", "좌측 단면입력에 이미 있습니다.",
                                                 "우측 단면입력에 이미 있습니다."}));
    EXPECT_EQ(f.GridL->Cell(1, 4), "");
    // The bottom-line page gets them in its own grids.
    ASSERT_TRUE(f.pSectionEd->UserSelectPage(f.pSectBT->PageIndex()));
    ASSERT_TRUE(f.btnDefBT->UserClick());
    EXPECT_EQ(f.GridR_BT->Cell(4, 1), "5.0000");
    // The fourth page has no grids to add to.
    ASSERT_TRUE(f.pSectionEd->UserSelectPage(f.pSectOld->PageIndex()));
    ASSERT_TRUE(f.btnDefBT->UserClick());
    EXPECT_EQ(Shown().size(), 3u);
}

// Pressed after an outline was typed and before "적 용", the button closed a
// horseshoe from where the lists last read had it end (the start of the wall
// arc) instead of the lower end the grids show.
TEST_F(SectionPage, DefaultBottomLinesCloseTheOutlineTheGridsShow)
{
    const Row crown = {"호", "5.5", "", "0", "1.5", "", "", "0", "90"};
    Type(f.GridL, 1, crown);
    Type(f.GridR, 1, crown);
    ASSERT_TRUE(f.AdvGlowButton11->UserClick());
    ASSERT_EQ(PageL().size(), 1u);
    // The wall arcs, by their interior angle, typed but not applied.
    Type(f.GridL, 2, {"호", "8", "25", "2.5", "1.5"});
    Type(f.GridR, 2, {"호", "8", "25", "-2.5", "1.5"});
    ASSERT_TRUE(f.btnDefBT->UserClick());
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Cells(f.GridL, 3), (Row{"직선", "", "", "-4.7505", "-1.8809", "0.0000", "-1.8809", "", ""}));
    EXPECT_EQ(Cells(f.GridR, 3), (Row{"직선", "", "", "4.7505", "-1.8809", "0.0000", "-1.8809", "", ""}));
    ASSERT_EQ(PageL().size(), 2u);
    // Pressed again: the lines it added are no outline typed, and are there already.
    dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnDefBT->UserClick());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"좌측 단면입력에 이미 있습니다.", "우측 단면입력에 이미 있습니다."}));
    // An outline that cannot be applied is said so, and nothing is added.
    ASSERT_TRUE(f.GridR->UserEditCell(3, 2, "200"));
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnDefBT->UserClick());
    EXPECT_EQ(Shown().back(), "우측 단면에 180도가 넘는 호가 있어 적용하지 않았습니다.");
    EXPECT_EQ(f.GridR->Cell(1, 4), "");
}

TEST_F(SectionPage, SwapResetAndTheHiddenFileCommands)
{
    Type(f.GridR, 1, {"직선", "", "", "0", "5", "3", "5"});
    Type(f.GridR, 2, kCrown);
    ASSERT_TRUE(f.GridR->UserSelectCell(4, 1));
    ASSERT_TRUE(f.AdvGlowButton23->UserClick());
    EXPECT_EQ(Cells(f.GridR, 1), (Row{"직선", "", "", "3", "5", "0", "5", "", ""}));
    ASSERT_FALSE(PageR().empty());
    EXPECT_EQ(PageR()[0].SX, 3.0);
    ASSERT_TRUE(f.GridR->UserSelectCell(4, 2));
    ASSERT_TRUE(f.AdvGlowButton23->UserClick());
    EXPECT_EQ(Cells(f.GridR, 2), kCrown);
    // Reset empties only the two grids of the page shown.
    Type(f.GridL_AD, 1, {"직선", "", "", "0", "3", "-4", "3"});
    ASSERT_TRUE(f.pSectionEd->UserSelectPage(f.pSectAD->PageIndex()));
    ASSERT_TRUE(f.AdvGlowButton29->UserClick());
    EXPECT_EQ(Cells(f.GridL_AD, 1), Row(9));
    EXPECT_EQ(f.GridL_AD->Cell(0, 1), "1");
    EXPECT_EQ(f.GridR->Cell(1, 1), "직선");
    // The file commands come out with a right double click on the panel's spot.
    ASSERT_FALSE(f.btnOpenSec->Visible());
    const auto press = [&](QEvent::Type type, Qt::MouseButton button, int x, int y) {
        const QPointF p(x, y);
        QMouseEvent e(type, p, f.AdvPanel9->mapToGlobal(p), button, button, Qt::NoModifier);
        QApplication::sendEvent(f.AdvPanel9, &e);
    };
    press(QEvent::MouseButtonDblClick, Qt::RightButton, 725, 5);
    press(QEvent::MouseButtonDblClick, Qt::LeftButton, 726, 5);
    press(QEvent::MouseButtonPress, Qt::RightButton, 726, 5);
    press(QEvent::MouseButtonDblClick, Qt::RightButton, 726, 26);
    EXPECT_FALSE(f.btnOpenSec->Visible());
    press(QEvent::MouseButtonDblClick, Qt::RightButton, 726, 5);
    EXPECT_TRUE(f.btnOpenSec->Visible());
    EXPECT_TRUE(f.btnSaveSectDB->Visible());
    EXPECT_FALSE(f.btnReadSectDB->Visible());
    EXPECT_TRUE(Shown().empty());
}

// ---- registration --------------------------------------------------------------------------

TEST_F(SectionPage, RegisteringNeedsANameAndRefusesReservedAndUnwritableNames)
{
    TypeOutline(f.GridL, f.GridR);
    dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK).AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlowButton34->UserClick());
    Name("변화구간");
    ASSERT_TRUE(f.AdvGlowButton34->UserClick());
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[0], "단면 이름이 없습니다.");
    EXPECT_NE(Shown()[1].find("변화구간"), std::string::npos);
    EXPECT_EQ(SectCount, 0);
    EXPECT_TRUE(SectList.empty());
    EXPECT_EQ(SectRows(), (std::vector<std::pair<std::string, std::string>>{{"", ""}}));
    // Called by another page, registration refuses it too.
    EXPECT_EQ(RegisterSect(f, "변화구간", 1, 0), 0);
    EXPECT_TRUE(SectList.empty());
    EXPECT_EQ(Shown().size(), 3u);
    EXPECT_EQ(dialogs.Pending(), 0u);
    // A name the files cannot hold is refused once, naming the character.
    Name("A\u20131");
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlowButton33->UserClick());
    ASSERT_EQ(Shown().size(), 4u);
    EXPECT_NE(Shown()[3].find("U+2013"), std::string::npos) << Shown()[3];
    EXPECT_TRUE(SectList.empty());
    // So is a name longer than the measured-section files keep, saying the limit:
    // 99 bytes is 49 Korean characters, 50 are one byte too many.
    Name(std::string(SectNameMaxBytes, 'N'));
    ASSERT_TRUE(f.AdvGlowButton34->UserClick());
    EXPECT_EQ(Count(std::string(SectNameMaxBytes, 'N'), 0, 0), 4);
    std::string korean;
    for (int k = 0; k < 50; ++k) korean += "단";
    Name(korean);
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlowButton33->UserClick());
    ASSERT_EQ(Shown().size(), 5u);
    EXPECT_NE(Shown()[4].find("100 바이트"), std::string::npos) << Shown()[4];
    EXPECT_NE(Shown()[4].find("99 바이트(한글 49자)"), std::string::npos) << Shown()[4];
    EXPECT_EQ(SectCount, 1);
}

TEST_F(SectionPage, RegisteredSectionsAreListedInNameOrder)
{
    TypeOutline(f.GridL, f.GridR);
    Type(f.GridR_BT, 1, {"직선", "", "", "5", "-2", "0", "-2"});
    // 갂 sorts before 가 in the files' code page, after it in Unicode.
    Name("가");
    ASSERT_TRUE(f.AdvGlowButton34->UserClick());
    Name("갂");
    ASSERT_TRUE(f.AdvGlowButton36->UserClick());
    Name("B-1");
    ASSERT_TRUE(f.AdvGlowButton33->UserClick());
    using R = std::pair<std::string, std::string>;
    EXPECT_EQ(SectRows(), (std::vector<R>{{"B-1", "쇼크리트"}, {"B-1", "쇼크리트_바닥"}, {"갂", "라이닝"},
                                          {"갂", "라이닝_바닥"}, {"가", "굴착"}, {"가", "굴착_바닥"}}));
    EXPECT_EQ(SectCount, 3);
    EXPECT_EQ(SectList[0]->Name, "B-1");
    EXPECT_EQ(SectList[1]->Name, "갂");
    EXPECT_EQ(Count("가", 0, 0), 4);
    EXPECT_EQ(Count("가", 0, 2), 1);
    EXPECT_EQ(Count("가", 0, 1), 0);
    // The rebuilt list is the same, without the trailing empty row.
    ShowSectList(f);
    auto rows = SectRows();
    EXPECT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.front(), (R{"B-1", "쇼크리트"}));
    EXPECT_EQ(rows.back(), (R{"가", "굴착_바닥"}));
    // The current lists hold what was registered.
    EXPECT_EQ(PageR(2).size(), 1u);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(SectionPage, ReplacingARegisteredOutlineIsAskedFirst)
{
    TypeOutline(f.GridL, f.GridR);
    Name("S1");
    ASSERT_TRUE(f.AdvGlowButton34->UserClick());
    ASSERT_EQ(Count("S1", 0, 0), 4);
    // Longer walls: No keeps the section as it was, Yes replaces it.
    ASSERT_TRUE(f.GridR->UserEditCell(7, 2, "-3"));
    dialogs.AnswerMessage(IDNO);
    ASSERT_TRUE(f.AdvGlowButton34->UserClick());
    EXPECT_NEAR(Piece("S1", 0, 1, 1).EY, -2, kTolM);
    dialogs.AnswerMessage(IDYES);
    ASSERT_TRUE(f.AdvGlowButton34->UserClick());
    EXPECT_EQ(Count("S1", 0, 0), 4);
    EXPECT_NEAR(Piece("S1", 0, 1, 1).EY, -3, kTolM);
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[0], "단면이 있습니다. 바꾸시겠습니까 ?");
    EXPECT_EQ(dialogs.Calls().back().flags & MB_TYPEMASK, static_cast<unsigned>(MB_YESNO));
    // One row for the pair however often it is registered.
    EXPECT_EQ(SectRows().size(), 1u);
    // A gap of more than 10 cm in the outline is refused.
    ASSERT_TRUE(f.GridL->UserEditCell(4, 2, "-5.2"));
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlowButton34->UserClick());
    EXPECT_EQ(Shown().back().rfind("좌측 단면에 10cm 이상의 단면간 끊어진 곳이 있습니다.", 0), 0u);
    EXPECT_NEAR(Piece("S1", 0, -1, 1).SX, -5, kTolM);
}

// Registering read the grids down to an empty row inserted between pieces and
// stored the pieces above it: the section kept a half without its wall and
// nothing was said. It names the row as 적 용 does and stores nothing; the gap
// closed, the whole outline is registered.
TEST_F(SectionPage, RegisteringNamesAnEmptyRowBetweenPiecesAndStoresNothing)
{
    TypeOutline(f.GridL, f.GridR);
    Name("S1");
    ASSERT_TRUE(f.GridR->UserInsertRow(2));
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlowButton34->UserClick());
    EXPECT_EQ(Shown(), std::vector<std::string>{"우측 단면 2 번째 줄의 데이터를 확인하시오"});
    EXPECT_TRUE(FindSectIndex("S1", false) < 0 || Count("S1", 0, 0) == 0) << "no outline stored";
    EXPECT_TRUE(SectRows().empty() || SectRows().front().first.empty());
    EXPECT_EQ(Cells(f.GridR, 3)[0], "직선") << "the rows stay as typed";
    EXPECT_EQ(Cells(f.GridR, 2)[0], "");
    ASSERT_TRUE(f.GridR->UserDeleteRow(2));
    ASSERT_TRUE(f.AdvGlowButton34->UserClick());
    EXPECT_EQ(Count("S1", 0, 0), 4);
}

TEST_F(SectionPage, ShotcreteRegistersTheExcavationByTheThicknessOnYes)
{
    TypeOutline(f.GridL, f.GridR);
    Name("S1");
    ASSERT_TRUE(f.cbESectThick->UserClick());
    ASSERT_TRUE(f.edESectThick->UserType("0.3"));
    dialogs.AnswerMessage(IDYES);
    ASSERT_TRUE(f.AdvGlowButton33->UserClick());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find("두께로 굴착단면 계산을 계속 할까요 ?"), std::string::npos);
    EXPECT_EQ(Count("S1", 1, 0), 4);
    ASSERT_EQ(Count("S1", 0, 0), 4);
    const TSeg crown = Piece("S1", 0, 1, 0), wall = Piece("S1", 0, 1, 1);
    EXPECT_NEAR(crown.Radius, 5.3, kTolM);
    EXPECT_NEAR(wall.SX, 5.3, kTolM);
    EXPECT_NEAR(Piece("S1", 0, -1, 1).EX, -5.3, kTolM);
    // The grids and the current outline show the shotcrete again.
    EXPECT_EQ(f.GridR->Cell(2, 1), "5.0000");
    ASSERT_EQ(PageR().size(), 2u);
    EXPECT_NEAR(PageR()[0].Radius, 5, kTolM);
    using R = std::pair<std::string, std::string>;
    EXPECT_EQ(SectRows(), (std::vector<R>{{"S1", "쇼크리트"}, {"S1", "굴착"}}));
}

TEST_F(SectionPage, ShotcreteWithoutTheExcavationOnNo)
{
    TypeOutline(f.GridL, f.GridR);
    Type(f.GridR_BT, 1, {"직선", "", "", "5", "-2", "0", "-2"});
    Type(f.GridR_AD, 1, {"직선", "", "", "0", "3", "4", "3"});
    Name("S1");
    ASSERT_TRUE(f.cbESectThick->UserClick());
    ASSERT_TRUE(f.edESectThick->UserType("0.3"));
    dialogs.AnswerMessage(IDNO);
    ASSERT_TRUE(f.AdvGlowButton33->UserClick());
    EXPECT_EQ(Count("S1", 1, -1), 4 + 1 + 1);
    EXPECT_EQ(Count("S1", 0, -1), 0);
}

// Declining to replace a registered shotcrete outline also skipped the
// excavation by the thickness: the question follows a declined replacement as
// it follows a registration, and the offset is of the outline the grids show.
TEST_F(SectionPage, DecliningTheShotcreteReplacementStillAsksForTheExcavation)
{
    TypeOutline(f.GridL, f.GridR);
    Name("S1");
    ASSERT_TRUE(f.AdvGlowButton33->UserClick());
    ASSERT_TRUE(f.cbESectThick->UserClick());
    ASSERT_TRUE(f.edESectThick->UserType("0.3"));
    ASSERT_TRUE(f.GridR->UserEditCell(7, 2, "-3"));
    dialogs.AnswerMessage(IDNO).AnswerMessage(IDYES);
    ASSERT_TRUE(f.AdvGlowButton33->UserClick());
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[0], "단면이 있습니다. 바꾸시겠습니까 ?");
    EXPECT_NE(Shown()[1].find("두께로 굴착단면 계산을 계속 할까요 ?"), std::string::npos);
    // The shotcrete stays as it was; the excavation is that of the grids' outline.
    EXPECT_NEAR(Piece("S1", 1, 1, 1).EY, -2, kTolM);
    ASSERT_EQ(Count("S1", 0, 0), 4);
    EXPECT_NEAR(Piece("S1", 0, 1, 0).Radius, 5.3, kTolM);
    EXPECT_NEAR(Piece("S1", 0, 1, 1).EY, -3, kTolM);
    ASSERT_EQ(PageR().size(), 2u);
    EXPECT_NEAR(PageR()[1].EY, -3, kTolM);
    EXPECT_TRUE(dialogs.Failures().empty());
}

// With the thickness ticked, a shotcrete outline refused for a gap in its
// right wall went on to the thickness question, and 예 registered a 5-piece
// excavation outline whose offset bridged the gap, without a word. A refused
// outline derives nothing and the surveyor is told why; mended, it derives as
// before.
TEST_F(SectionPage, AShotcreteOutlineRefusedForAGapDerivesNoExcavation)
{
    TypeOutline(f.GridL, f.GridR);
    ASSERT_TRUE(f.GridR->UserEditCell(5, 2, "-0.5"));  // the wall starts 0.5 m below the crown's end
    Type(f.GridR_BT, 1, {"직선", "", "", "5", "-2", "0", "-2"});
    Name("S1");
    ASSERT_TRUE(f.cbESectThick->UserClick());
    ASSERT_TRUE(f.edESectThick->UserType("0.3"));
    dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlowButton33->UserClick());
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[0].rfind("우측 단면에 10cm 이상의 단면간 끊어진 곳이 있습니다.", 0), 0u);
    EXPECT_EQ(Shown()[1], "쇼크리트 단면이 등록되지 않아 [굴착두께]로 굴착 단면을 계산하지 않았습니다.");
    EXPECT_EQ(Count("S1", 1, 0), 0);
    EXPECT_EQ(Count("S1", 0, 0), 0);
    EXPECT_EQ(Count("S1", 1, 2), 1);  // the bottom line is registered all the same
    // The wall mended, the question comes and 예 derives the excavation.
    ASSERT_TRUE(f.GridR->UserEditCell(5, 2, "0"));
    dialogs.AnswerMessage(IDYES);
    ASSERT_TRUE(f.AdvGlowButton33->UserClick());
    ASSERT_EQ(Shown().size(), 3u);
    EXPECT_NE(Shown()[2].find("두께로 굴착단면 계산을 계속 할까요 ?"), std::string::npos);
    EXPECT_EQ(Count("S1", 1, 0), 4);
    ASSERT_EQ(Count("S1", 0, 0), 4);
    EXPECT_NEAR(Piece("S1", 0, 1, 1).SX, 5.3, kTolM);
    EXPECT_TRUE(dialogs.Failures().empty());
}

TEST_F(SectionPage, AnEmptyHalfGetsTheCrownMessageAndNoExcavation)
{
    Type(f.GridR, 1, kCrown);
    Type(f.GridR, 2, kWallRight);
    Name("S1");
    ASSERT_TRUE(f.cbESectThick->UserClick());
    ASSERT_TRUE(f.edESectThick->UserType("0.3"));
    dialogs.AnswerMessage(IDYES).AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlowButton33->UserClick());
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[1], "첨단부가 호가 아니라 굴착두께 적용이 되지 않습니다.");
    EXPECT_EQ(Count("S1", 1, 0), 2);
    EXPECT_EQ(Count("S1", 0, -1), 0);
    // A thickness that is no number ends the command with its error; the outline stays registered.
    ASSERT_TRUE(f.edESectThick->UserType("0,3"));
    Name("S2");
    dialogs.AnswerMessage(IDYES).AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlowButton33->UserClick());
    EXPECT_EQ(Shown().back(), "Error - 30");
    EXPECT_EQ(Count("S2", 1, 0), 2);
}

// ---- view and delete -----------------------------------------------------------------------

TEST_F(SectionPage, ViewLoadsEveryLineKindOfTheRowsLayer)
{
    TypeOutline(f.GridL, f.GridR);
    Type(f.GridR_BT, 1, {"직선", "", "", "5", "-2", "0", "-2"});
    Name("S1");
    ASSERT_TRUE(f.AdvGlowButton33->UserClick());
    ASSERT_TRUE(f.AdvGlowButton29->UserClick());  // the outline grids emptied
    Name("S0");
    ASSERT_TRUE(f.AdvGlowButton36->UserClick());  // only the bottom line
    ASSERT_EQ(Count("S0", 2, -1), 1);
    ASSERT_TRUE(SelectSectRow("S1", "쇼크리트_바닥"));
    ASSERT_TRUE(f.btnViewSelSect->UserClick());
    EXPECT_EQ(f.edtSectName->Text(), "S1");
    EXPECT_EQ(f.GridR->Cell(2, 1), "5.0000");
    EXPECT_EQ(f.GridR->Cell(1, 2), "직선");
    EXPECT_EQ(f.GridL->Cell(4, 2), "-5.0000");
    EXPECT_EQ(f.GridR_BT->Cell(4, 1), "5.0000");
    EXPECT_EQ(PageR().size(), 2u);
    EXPECT_EQ(PageR(2).size(), 1u);
    EXPECT_EQ(LayerEntities<CadArc>(*SectionFrame, DesignSectionLayer(1, 0)).size(), 2u);
    // A double click on a row views it too; an empty row changes nothing.
    int s0 = 0;
    for (int r = 1; r < f.SectGrid->RowCount(); ++r)
        if (f.SectGrid->Cell(0, r) == "S0") s0 = r;
    ASSERT_TRUE(f.SectGrid->UserDblClickCell(0, s0));
    EXPECT_EQ(f.edtSectName->Text(), "S0");
    EXPECT_EQ(f.GridR->Cell(1, 1), "");
    EXPECT_EQ(f.GridR_BT->Cell(4, 1), "5.0000");
    f.SectGrid->AddRow();
    f.SectGrid->SetRow(f.SectGrid->RowCount() - 1);
    ASSERT_TRUE(f.btnViewSelSect->UserClick());
    EXPECT_EQ(f.edtSectName->Text(), "S0");
    EXPECT_TRUE(Shown().empty());
}

// The outline grids numbered their rows once, when they were made: after Insert the new row had
// no number and the rows below kept theirs, after Ctrl+Delete they read 1, 3, 4, 5, and the
// message named a row by its place ("4 번째") while the surveyor saw the number 5 on it. The rows
// are numbered as they stand, and the row a message names carries that number.
TEST_F(SectionPage, OutlineRowNumbersFollowInsertAndDeleteAndAMessageNamesTheRowSeen)
{
    const auto labels = [](const TStringGrid *g) {
        std::vector<std::string> v;
        for (int r = 1; r < g->RowCount(); ++r) v.push_back(g->Cell(0, r));
        return v;
    };
    const auto numbers = [](int n) {
        std::vector<std::string> v;
        for (int r = 1; r <= n; ++r) v.push_back(std::to_string(r));
        return v;
    };
    for (TStringGrid *g : {f.GridL, f.GridR, f.GridL_AD, f.GridR_AD, f.GridL_BT, f.GridR_BT}) {
        SCOPED_TRACE(g->Name());
        ASSERT_TRUE(g->UserInsertRow(2));
        EXPECT_EQ(labels(g), numbers(12));
        ASSERT_TRUE(g->UserDeleteRow(2));
        ASSERT_TRUE(g->UserDeleteRow(5));
        EXPECT_EQ(labels(g), numbers(10));
    }

    Type(f.GridL, 1, kCrown);
    Type(f.GridL, 2, {"직선", "", "", "-5", "0", "-5", "-1"});
    Type(f.GridL, 3, {"직선", "", "", "-5", "-1", "-5", "-2"});
    Type(f.GridL, 4, {"직선", "", "", "-5", "-2", "-4", "-2"});
    ASSERT_TRUE(f.GridL->UserDeleteRow(2));
    // An X1 typed without its kind in the row the surveyor sees numbered 4.
    Type(f.GridL, 4, {"", "", "", "-4"});
    EXPECT_EQ(f.GridL->Cell(0, 4), "4");
    EXPECT_EQ(f.GridL->Cell(0, 3), "3");
    EXPECT_EQ(f.GridL->Cell(1, 3), "직선") << "the row numbered 3 is a whole line";
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlowButton11->UserClick());
    EXPECT_EQ(Shown(), std::vector<std::string>{"좌측 단면 4 번째 줄의 데이터를 확인하시오"});
}

// After 보 기 (and a reopen, which shows the grids the same way) the outline
// grids had 2 rows where a fresh page has 11 to type into, and 적 용 with a row
// lacking its 종류 drew nothing and said nothing. They keep the rows of a
// fresh page and always offer an empty row below the last one typed into, and
// 적 용 names such a row, leaving that line kind as it was.
TEST_F(SectionPage, OutlineGridsOfferRowsAfterAViewAndApplyNamesARowLackingItsKind)
{
    TypeOutline(f.GridL, f.GridR);
    Name("S1");
    ASSERT_TRUE(f.AdvGlowButton33->UserClick());
    ASSERT_TRUE(SelectSectRow("S1", "쇼크리트"));
    ASSERT_TRUE(f.btnViewSelSect->UserClick());
    for (TStringGrid *g : {f.GridL, f.GridR, f.GridL_AD, f.GridR_AD, f.GridL_BT, f.GridR_BT}) {
        SCOPED_TRACE(g->Name());
        ASSERT_EQ(g->RowCount(), 12);
        EXPECT_EQ(g->Cell(0, 11), "11");
        EXPECT_EQ(Cells(g, 11), Row(9));
    }
    EXPECT_EQ(f.GridR->Cell(1, 2), "직선");
    // Typing into the last row offers the next.
    ASSERT_TRUE(f.GridL_AD->UserEditCell(1, 11, "직선"));
    EXPECT_EQ(f.GridL_AD->RowCount(), 13);

    // A wall typed without its kind below the outline: named, and nothing of the outline changes.
    ASSERT_TRUE(f.AdvGlowButton11->UserClick());
    ASSERT_EQ(LayerEntities<CadLine>(*SectionFrame, "_DEDIT").size(), 2u);
    Type(f.GridL, 3, {"", "", "", "-5", "-2", "0", "-2"});
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlowButton11->UserClick());
    EXPECT_EQ(Shown(), std::vector<std::string>{"좌측 단면 3 번째 줄의 데이터를 확인하시오"});
    EXPECT_EQ(PageL().size(), 2u);
    EXPECT_EQ(LayerEntities<CadLine>(*SectionFrame, "_DEDIT").size(), 2u);
    // Its kind chosen, the row is read and drawn.
    ASSERT_TRUE(f.GridL->UserEditCell(1, 3, "직선"));
    ASSERT_TRUE(f.AdvGlowButton11->UserClick());
    EXPECT_EQ(PageL().size(), 3u);
    EXPECT_EQ(LayerEntities<CadLine>(*SectionFrame, "_DEDIT").size(), 3u);
    EXPECT_EQ(Shown().size(), 1u);
}

// A left arc whose points overflow stops the reading at its row: apply named
// no row and the line typed below it was dropped. Each line kind names it now.
TEST_F(SectionPage, ApplyNamesALeftArcWhosePointsOverflow)
{
    for (TStringGrid *g : {f.GridL, f.GridL_AD, f.GridL_BT}) {
        Type(g, 1, {"호", "1e170", "", "0", "0", "", "", "0", "90"});
        Type(g, 2, kWallLeft);
    }
    dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK).AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlowButton11->UserClick());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"좌측 표시선 1 번째 줄의 데이터를 확인하시오",
                                                 "좌측 바닥선 1 번째 줄의 데이터를 확인하시오",
                                                 "좌측 단면 1 번째 줄의 데이터를 확인하시오"}));
    EXPECT_TRUE(PageL().empty() && PageL(1).empty() && PageL(2).empty());
    EXPECT_EQ(Cells(f.GridL, 2)[0], "직선") << "the rows stay as typed";
}

TEST_F(SectionPage, DeletingTheLastLayerOfASectionRemovesIt)
{
    TypeOutline(f.GridL, f.GridR);
    Type(f.GridR_BT, 1, {"직선", "", "", "5", "-2", "0", "-2"});
    Name("A");
    ASSERT_TRUE(f.AdvGlowButton34->UserClick());
    Name("B");
    ASSERT_TRUE(f.AdvGlowButton36->UserClick());
    using R = std::pair<std::string, std::string>;
    ASSERT_EQ(SectRows(), (std::vector<R>{{"A", "굴착"}, {"A", "굴착_바닥"}, {"B", "라이닝"}, {"B", "라이닝_바닥"}}));
    // The last row: the row before it becomes current.
    ASSERT_TRUE(SelectSectRow("B", "라이닝_바닥"));
    ASSERT_TRUE(f.AdvGlowButton28->UserClick());
    EXPECT_EQ(SectRows(), (std::vector<R>{{"A", "굴착"}, {"A", "굴착_바닥"}, {"B", "라이닝"}}));
    EXPECT_EQ(f.SectGrid->Row(), 3);
    ASSERT_TRUE(f.AdvGlowButton28->UserClick());
    EXPECT_EQ(FindSectIndex("B", false), -1);
    EXPECT_EQ(SectCount, 1);
    EXPECT_EQ(SectRows(), (std::vector<R>{{"A", "굴착"}, {"A", "굴착_바닥"}, {"", ""}}));
    EXPECT_EQ(f.SectGrid->Row(), 2);
    // The first row of the first section: it stays current after the delete.
    f.SectGrid->SetRow(1);
    ASSERT_TRUE(f.AdvGlowButton28->UserClick());
    EXPECT_EQ(SectRows(), (std::vector<R>{{"A", "굴착_바닥"}, {"", ""}}));
    EXPECT_EQ(f.SectGrid->Row(), 1);
    ASSERT_TRUE(f.AdvGlowButton28->UserClick());
    EXPECT_TRUE(SectList.empty());
    EXPECT_EQ(SectCount, 0);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(SectionPage, ClearingTheEditorEmptiesListsGridsAndView)
{
    TypeOutline(f.GridL, f.GridR);
    Type(f.GridR_AD, 1, {"직선", "", "", "0", "3", "4", "3"});
    ASSERT_TRUE(f.AdvGlowButton11->UserClick());
    f.GridC->SetCell(2, 1, "5");
    ClearSectEditor(f);
    for (TSegList *l : {&PageL(), &PageR(), &PageL(1), &PageR(1), &PageL(2), &PageR(2)}) EXPECT_TRUE(l->empty());
    for (TStringGrid *g : {f.GridL, f.GridR, f.GridR_AD, f.GridC}) {
        EXPECT_EQ(g->Cell(1, 1), "") << g->Name();
        EXPECT_EQ(g->RowCount(), 12) << g->Name();
    }
    EXPECT_EQ(f.GridL->Cell(0, 1), "1");
    EXPECT_TRUE(LayerEntities<CadArc>(*SectionFrame, "_DEDIT").empty());
}

} // namespace

// Fault: a 직선 row with its Y1 left empty (the first row: no row above to start from) stopped 적 용
// with "Error - 5"; the row is named, in each grid, and nothing of that line kind changes.
TEST_F(SectionPage, ALineRowWithAnEmptyCoordinateIsNamed)
{
    const struct {
        TStringGrid *TF1::*grid;
        const char *named;
    } cases[] = {{&TF1::GridL, "좌측 단면 1 번째 줄의 데이터를 확인하시오"},
                 {&TF1::GridL_BT, "좌측 바닥선 1 번째 줄의 데이터를 확인하시오"},
                 {&TF1::GridR_AD, "우측 표시선 1 번째 줄의 데이터를 확인하시오"}};
    for (const auto &c : cases) {
        TStringGrid *g = f.*c.grid;
        SCOPED_TRACE(g->Name());
        Type(g, 1, {"직선", "", "", "0", "", "-5", "-1.5"});
        const std::size_t before = Shown().size();
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f.AdvGlowButton11->UserClick());
        ASSERT_EQ(Shown().size(), before + 1);
        EXPECT_EQ(Shown().back(), c.named);
        ASSERT_TRUE(g->UserDeleteRow(1));
    }
}
