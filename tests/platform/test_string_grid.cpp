// The string grid driven as the user drives it: select, type, Enter, Esc, Insert.
#include "ScriptedDialogs.h"
#include "StringGrid.h"
#include "TextCodec.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

namespace {

class StringGridTest : public ::testing::Test {
protected:
    // 4 columns, 5 rows; row 0 and column 0 are the fixed header cells.
    TStringGrid grid{nullptr, 4, 5};
    void SetUp() override
    {
        grid.Cells(1, 0) = "Name";
        grid.Cells(2, 0) = "N";
        grid.Cells(3, 0) = "E";
    }
};

TEST_F(StringGridTest, CellsAreTextAddressedByColumnThenRow)
{
    grid.Cells(2, 3) = "12.5";
    EXPECT_EQ(grid.Cell(2, 3), "12.5");
    EXPECT_EQ(grid.Cell(3, 2), "");
    std::string copied = grid.Cells(2, 3);
    EXPECT_EQ(copied, "12.5");
    EXPECT_TRUE(grid.Cells(2, 3) == "12.5");
    // A hidden column keeps its cells.
    grid.HideColumn(2);
    EXPECT_TRUE(grid.IsHiddenColumn(2));
    EXPECT_EQ(grid.Cell(2, 3), "12.5");
    // Outside the grid: nothing to read, and writing is a fault.
    EXPECT_EQ(grid.Cell(9, 9), "");
    EXPECT_THROW(grid.Cells(4, 0) = "x", std::out_of_range);
    EXPECT_THROW(grid.SetCell(0, 5, "x"), std::out_of_range);
    // Code writing cells is not the user changing them.
    EXPECT_FALSE(grid.Modified());
}

TEST_F(StringGridTest, ValidationThatReplacesTheTypedText)
{
    // Names become upper case, and the first row is always "BP".
    std::string seenInCell;
    grid.OnCellValidate = [&](TObject* sender, int col, int row, std::string& value, bool& valid) {
        EXPECT_EQ(sender, &grid);
        seenInCell = grid.Cell(col, row);
        if (col != 1) return;
        std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::toupper(c); });
        if (row == 1) value = "BP";
        valid = true;
    };

    EXPECT_TRUE(grid.UserEditCell(1, 1, "ip9"));
    EXPECT_EQ(grid.Cell(1, 1), "BP");
    EXPECT_TRUE(grid.UserEditCell(1, 2, "ip1"));
    EXPECT_EQ(grid.Cell(1, 2), "IP1");
    // While the handler ran, the cell already held what was typed.
    EXPECT_EQ(seenInCell, "ip1");
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_TRUE(grid.Modified());
}

TEST_F(StringGridTest, RefusedTextKeepsTheEditorOpenAndTheOldCell)
{
    grid.Cells(2, 1) = "100.0";
    grid.OnCellValidate = [](TObject*, int, int, std::string& value, bool& valid) {
        valid = !value.empty() && value.find_first_not_of("0123456789.-") == std::string::npos;
    };

    EXPECT_FALSE(grid.UserEditCell(2, 1, "abc"));
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(grid.EditorText(), "abc");
    EXPECT_EQ(grid.Cell(2, 1), "100.0");
    EXPECT_FALSE(grid.Modified());
    // The user cannot leave the cell while its text is refused ...
    EXPECT_FALSE(grid.UserSelectCell(3, 2));
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 2);
    // ... a second Enter is refused the same way ...
    EXPECT_FALSE(grid.UserCommitEdit());
    EXPECT_TRUE(grid.IsEditing());
    // ... and Esc drops the edit.
    grid.UserCancelEdit();
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.Cell(2, 1), "100.0");

    // A corrected text goes in.
    EXPECT_FALSE(grid.UserEditCell(2, 1, "1x"));
    EXPECT_TRUE(grid.UserEditCell(2, 1, "101.5"));
    EXPECT_EQ(grid.Cell(2, 1), "101.5");
    EXPECT_TRUE(grid.Modified());
}

TEST_F(StringGridTest, ValidationMayAskTheUserWithoutClosingTheEditorTwice)
{
    // A handler that asks a question while the editor is open: the question is
    // asked once, and a No keeps the editor open.
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDNO);
    grid.OnCellValidate = [](TObject*, int, int, std::string&, bool& valid) {
        valid = MessageBox("적용하시겠습니까 ?", "주의", MB_YESNO | MB_ICONQUESTION) == IDYES;
    };
    EXPECT_FALSE(grid.UserEditCell(1, 1, "x"));
    EXPECT_TRUE(grid.IsEditing());
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    dialogs.AnswerMessage(IDYES);
    EXPECT_TRUE(grid.UserCommitEdit());
    EXPECT_EQ(grid.Cell(1, 1), "x");
    EXPECT_EQ(dialogs.Pending(), 0u);
}

TEST_F(StringGridTest, RealEditorKeepsARefusedTextAgainstEnterAndClicks)
{
    grid.OnCellValidate = [](TObject*, int, int, std::string& value, bool& valid) { valid = value != "bad"; };
    ASSERT_TRUE(grid.UserStartEdit(1, 1));
    auto* line = grid.findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->setText("bad");

    // Enter in the editor: the item delegate commits from the event loop.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(line, &enter);
    QCoreApplication::processEvents();
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(grid.Cell(1, 1), "");

    // A click on another cell moves the current cell before anything else.
    grid.setCurrentCell(2, 2);
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.EditorText(), "bad");

    line->setText("good");
    QCoreApplication::sendEvent(line, &enter);
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.Cell(1, 1), "good");
}

TEST_F(StringGridTest, CanEditDecidesBeforeAnyEditorOpens)
{
    std::vector<std::pair<int, int>> asked;  // (row, col) as the handler gets them
    grid.OnCanEditCell = [&](TObject*, int row, int col, bool& canEdit) {
        asked.emplace_back(row, col);
        canEdit = col != 3;
    };
    bool validated = false;
    grid.OnCellValidate = [&](TObject*, int, int, std::string&, bool&) { validated = true; };

    EXPECT_FALSE(grid.UserEditCell(3, 2, "x"));
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_FALSE(validated);
    EXPECT_EQ(grid.Cell(3, 2), "");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_pair(2, 3));

    // Fixed cells and a grid without the editing option never ask.
    EXPECT_FALSE(grid.UserEditCell(1, 0, "x"));
    EXPECT_FALSE(grid.UserEditCell(0, 1, "x"));
    grid.SetOptions(grid.Options() & ~goEditing);
    EXPECT_FALSE(grid.UserEditCell(1, 1, "x"));
    EXPECT_EQ(asked.size(), 1u);
    grid.SetOptions(grid.Options() | goEditing);
    EXPECT_TRUE(grid.UserEditCell(1, 1, "x"));
    EXPECT_EQ(grid.Cell(1, 0), "Name");
}

TEST_F(StringGridTest, CanEditMayFillCellsBeforeTheEditorOpens)
{
    // A new element starts where the one above ends.
    grid.Cells(2, 1) = "5.0";
    grid.OnCanEditCell = [&](TObject*, int row, int col, bool&) {
        if (col == 3 && row > 1 && grid.Cell(2, row).empty()) grid.Cells(2, row) = grid.Cells(2, row - 1);
    };
    EXPECT_TRUE(grid.UserStartEdit(3, 2));
    EXPECT_EQ(grid.Cell(2, 2), "5.0");
    grid.UserCancelEdit();
}

TEST_F(StringGridTest, ListEditorTakesOnlyItsItems)
{
    grid.OnGetEditorType = [&](TObject*, int col, int row, TEditorType& editor) {
        if (row > 0 && col == 1) {
            editor = edComboList;
            grid.ComboItems() = TStringList{"직선", "곡선"};
        }
    };
    EXPECT_TRUE(grid.UserEditCell(1, 1, "곡선"));
    EXPECT_EQ(grid.Cell(1, 1), "곡선");
    EXPECT_FALSE(grid.UserEditCell(1, 2, "단곡선"));
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.Cell(1, 2), "");
    // Other columns keep the plain editor.
    EXPECT_TRUE(grid.UserEditCell(2, 2, "단곡선"));
}

TEST_F(StringGridTest, EllipsisButtonLetsTheHandlerWriteTheCell)
{
    grid.OnGetEditorType = [](TObject*, int col, int, TEditorType& editor) {
        if (col == 3) editor = edEditBtn;
    };
    std::string before;
    grid.OnEllipsClick = [&](TObject*, int col, int row, std::string& value) {
        before = value;
        value = "/data/" + std::to_string(col) + "_" + std::to_string(row) + ".sec";
    };
    grid.Cells(3, 2) = "old.sec";
    EXPECT_TRUE(grid.UserEllipsisClick(3, 2));
    EXPECT_EQ(before, "old.sec");
    EXPECT_EQ(grid.Cell(3, 2), "/data/3_2.sec");
    // No ellipsis on a plain cell.
    EXPECT_FALSE(grid.UserEllipsisClick(2, 2));
    EXPECT_FALSE(grid.IsEditing());
}

TEST_F(StringGridTest, SelectAndDoubleClickReportTheirCell)
{
    std::vector<std::string> events;
    grid.OnSelectCell = [&](TObject*, int col, int row, bool& canSelect) {
        events.push_back("select c" + std::to_string(col) + " r" + std::to_string(row));
        canSelect = row != 4;
    };
    grid.OnDblClickCell = [&](TObject*, int row, int col) {
        events.push_back("dbl r" + std::to_string(row) + " c" + std::to_string(col));
    };
    EXPECT_TRUE(grid.UserSelectCell(2, 3));
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_FALSE(grid.UserSelectCell(1, 4));
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_TRUE(grid.UserDblClickCell(1, 2));
    // Code moving the current cell asks nothing.
    grid.SetRow(1);
    EXPECT_EQ(grid.Row(), 1);
    const std::vector<std::string> expected{"select c2 r3", "select c1 r4", "select c1 r2", "dbl r2 c1"};
    EXPECT_EQ(events, expected);
}

TEST_F(StringGridTest, SelectionIsTheSelectedRowsElseTheCurrentCell)
{
    auto rows = [this] { return std::make_pair(grid.Selection().Top, grid.Selection().Bottom); };
    EXPECT_EQ(rows(), std::make_pair(-1, -1));  // nothing current yet
    grid.SetOptions(goRowSelect);
    EXPECT_FALSE(grid.UserSelectRows(1, 3));    // one row at a time without range selection
    EXPECT_TRUE(grid.UserSelectRows(2, 2));
    EXPECT_EQ(rows(), std::make_pair(2, 2));
    grid.SetOptions(goRowSelect | goRangeSelect);
    EXPECT_TRUE(grid.UserSelectRows(3, 1));
    EXPECT_EQ(rows(), std::make_pair(1, 3));
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_FALSE(grid.UserSelectRows(2, 5));    // beyond the last row
    grid.clearSelection();
    EXPECT_EQ(rows(), std::make_pair(1, 1));    // the current cell
}

TEST_F(StringGridTest, KeyboardRowInsertionAndDeletion)
{
    for (int r = 1; r < 5; ++r) grid.Cells(1, r) = "P" + std::to_string(r);
    EXPECT_FALSE(grid.UserInsertRow(2));  // not allowed by this grid yet
    grid.SetAllowInsertRow(true);
    grid.SetAllowDeleteRow(true);

    std::vector<int> inserted;
    grid.OnCanInsertRow = [](TObject*, int row, bool& canInsert) { canInsert = row != 1; };
    grid.OnAutoInsertRow = [&](TObject*, int row) {
        inserted.push_back(row);
        grid.Cells(1, row) = grid.Cells(1, row - 1);  // the new row copies the one above
    };
    EXPECT_FALSE(grid.UserInsertRow(1));
    grid.SetRow(3);
    EXPECT_TRUE(grid.UserInsertRow(3));
    EXPECT_EQ(inserted, std::vector<int>{3});
    EXPECT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(grid.Row(), 3);  // the cursor on the new row, not on the one pushed down
    EXPECT_EQ(grid.Cell(1, 3), "P2");
    EXPECT_EQ(grid.Cell(1, 4), "P3");
    EXPECT_TRUE(grid.Modified());

    // The Insert key of the real widget takes the same path.
    grid.SetRow(5);
    QKeyEvent insertKey(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &insertKey);
    EXPECT_EQ(inserted, (std::vector<int>{3, 5}));
    EXPECT_EQ(grid.RowCount(), 7);
    EXPECT_EQ(grid.Row(), 5);
    // Ctrl+Delete right after takes the new row away, never the row the Insert pushed down.
    grid.SetAllowDeleteRow(true);
    QKeyEvent deleteKey(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
    QCoreApplication::sendEvent(&grid, &deleteKey);
    EXPECT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(grid.Cell(1, 5), "P4");

    std::vector<int> deleted;
    grid.OnAutoDeleteRow = [&](TObject*, int row) { deleted.push_back(row); };
    EXPECT_TRUE(grid.UserDeleteRow(1));
    EXPECT_EQ(grid.Cell(1, 1), "P2");
    EXPECT_FALSE(grid.UserDeleteRow(0));  // the header row stays
    EXPECT_EQ(deleted, std::vector<int>{1});
}

// Fault: after Ctrl+Delete the page was told the row below by its number from before the deletion,
// and Insert (or rows inserted or removed above the cursor) moved the cursor without telling it, so
// that a page keeping the row acted on another row than the one highlighted. Whatever changes the
// rows or moves the cursor, the page is told once, of the row highlighted, as it then stands.
TEST(StringGridRows, ThePageIsToldOfTheRowHighlightedAsItStands)
{
    using Told = std::pair<int, std::string>;  // the row, and its cell as the page saw it when told
    const auto key = [](TStringGrid& g, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, k, m);
        QCoreApplication::sendEvent(&g, &press);
    };
    const struct {
        const char* name;
        TGridOptions options;
        int from;  // the row clicked first
        std::function<void(TStringGrid&)> act;
        int row;   // the row highlighted after
        const char* text;
    } cases[] = {
        {"Ctrl+Delete on a middle row", 0, 2, [&](TStringGrid& g) { key(g, Qt::Key_Delete, Qt::ControlModifier); },
         2, "P3"},
        {"Ctrl+Delete with whole rows and range selection", goRowSelect | goRangeSelect, 2,
         [&](TStringGrid& g) { key(g, Qt::Key_Delete, Qt::ControlModifier); }, 2, "P3"},
        {"Ctrl+Delete on the last row", 0, 4, [&](TStringGrid& g) { key(g, Qt::Key_Delete, Qt::ControlModifier); },
         3, "P3"},
        {"Ctrl+Delete of a row above the cursor", 0, 3, [](TStringGrid& g) { g.UserDeleteRow(1); }, 2, "P3"},
        {"Insert, the new row filled by the page", 0, 2, [&](TStringGrid& g) { key(g, Qt::Key_Insert); }, 2, "new"},
        {"a row inserted above by code", 0, 3, [](TStringGrid& g) { g.InsertRows(1, 1); }, 4, "P3"},
        {"a row removed above by code", 0, 3, [](TStringGrid& g) { g.RemoveRows(1, 1); }, 2, "P3"},
        {"the grid cut short under the cursor", 0, 4, [](TStringGrid& g) { g.SetRowCount(3); }, 2, "P2"},
        {"the arrow key", 0, 2, [&](TStringGrid& g) { key(g, Qt::Key_Down); }, 3, "P3"},
        {"a click", 0, 2,
         [](TStringGrid& g) {
             QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(4, 1)).center());
         },
         4, "P4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TStringGrid grid(nullptr, 3, 5);
        grid.SetOptions(c.options);
        grid.SetAllowInsertRow(true);
        grid.SetAllowDeleteRow(true);
        grid.resize(300, 200);
        grid.show();
        for (int r = 1; r < 5; ++r) grid.Cells(1, r) = "P" + std::to_string(r);
        grid.OnAutoInsertRow = [&](TObject*, int row) { grid.Cells(1, row) = "new"; };
        std::vector<Told> told;
        grid.OnSelectCell = [&](TObject*, int, int row, bool&) { told.emplace_back(row, grid.Cell(1, row)); };
        ASSERT_TRUE(grid.UserSelectCell(1, c.from));
        told.clear();
        c.act(grid);
        EXPECT_EQ(grid.Row(), c.row);
        EXPECT_EQ(grid.Cell(1, grid.Row()), c.text);
        EXPECT_EQ(told, std::vector<Told>{Told(c.row, c.text)});
    }
}

TEST(StringGridRows, LastDataRowIsEmptiedNotRemoved)
{
    TStringGrid grid(nullptr, 3, 2);
    grid.SetAllowDeleteRow(true);
    grid.Cells(1, 1) = "x";
    EXPECT_TRUE(grid.UserDeleteRow(1));
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cell(1, 1), "");
}

// Fault: a click on the highlighted cell opens its editor, and Ctrl+Delete typed there was the
// editor's own: it erased the cell's text (all of it selected), and leaving the cell took the
// empty text into it; the row stayed. Wherever the keyboard is (in an editor of any kind, or on the
// grid beside a refused one) Ctrl+Delete deletes the row: the edit is dropped, put into no cell and
// not asked about, and the page is told once of the row highlighted as it then stands. A row the
// page keeps leaves the editor and its text as they were.
TEST(StringGridRows, CtrlDeleteWithAnEditorOpenDeletesTheRowAndDropsTheEdit)
{
    using Told = std::pair<int, std::string>;
    const struct {
        const char* name;
        TEditorType editor;
        bool refused;    // the typed text refused first: the keyboard then on the grid
        Qt::KeyboardModifiers keypad;
        bool canDelete;
    } cases[] = {
        {"a text editor", edNormal, false, Qt::NoModifier, true},
        {"a text editor, the keypad's Delete", edNormal, false, Qt::KeypadModifier, true},
        {"a text with a list", edComboEdit, false, Qt::NoModifier, true},
        {"a list", edComboList, false, Qt::NoModifier, true},
        {"a text with an ellipsis button", edEditBtn, false, Qt::NoModifier, true},
        {"a refused text, the keyboard on the grid", edNormal, true, Qt::NoModifier, true},
        {"a row the page keeps", edNormal, false, Qt::NoModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* grid = new TStringGrid(&window, 3, 5);
        (new QVBoxLayout(&window))->addWidget(grid);
        grid->SetAllowDeleteRow(true);
        for (int r = 1; r < 5; ++r) grid->Cells(1, r) = "P" + std::to_string(r);
        grid->OnGetEditorType = [&](TObject*, int, int, TEditorType& e) {
            e = c.editor;
            grid->ClearComboString();
            for (const char* item : {"P2", "Q"}) grid->AddComboString(item);
        };
        int asked = 0;
        grid->OnCellValidate = [&](TObject*, int, int, std::string& value, bool& valid) {
            ++asked;
            valid = value != "bad";
        };
        grid->OnCanDeleteRow = [&](TObject*, int, bool& can) { can = c.canDelete; };
        std::vector<int> deleted;
        grid->OnAutoDeleteRow = [&](TObject*, int row) { deleted.push_back(row); };
        std::vector<Told> told;
        grid->OnSelectCell = [&](TObject*, int, int row, bool&) { told.emplace_back(row, grid->Cell(1, row)); };
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
        ASSERT_TRUE(grid->UserSelectCell(1, 2));
        // A click on the highlighted cell opens its editor once no second click has come.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 1)).center());
        for (int i = 0; i < 100 && !grid->IsEditing(); ++i) QTest::qWait(10);
        ASSERT_TRUE(grid->IsEditing());
        if (c.editor != edComboList) QTest::keyClicks(QApplication::focusWidget(), c.refused ? "bad" : "9");
        const std::string typed = grid->EditorText();
        if (c.refused) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ASSERT_TRUE(grid->IsEditing());
            QCoreApplication::processEvents();  // the refused editor takes the keyboard back first
            grid->setFocus();
            ASSERT_TRUE(grid->hasFocus());
        }
        const int askedBefore = asked;
        told.clear();

        // The key as the keyboard sends it, through the window to whatever has the focus.
        QTest::keyClick(window.windowHandle(), Qt::Key_Delete, Qt::ControlModifier | c.keypad);
        QCoreApplication::processEvents();
        EXPECT_EQ(asked, askedBefore) << "the edit is not asked about";
        if (!c.canDelete) {
            EXPECT_TRUE(grid->IsEditing());
            EXPECT_EQ(grid->EditorText(), typed);
            EXPECT_EQ(grid->RowCount(), 5);
            EXPECT_EQ(grid->Cell(1, 2), "P2");
            EXPECT_TRUE(told.empty());
            grid->UserCancelEdit();
            continue;
        }
        EXPECT_FALSE(grid->IsEditing());
        EXPECT_EQ(grid->RowCount(), 4);
        EXPECT_EQ(deleted, std::vector<int>{2});
        std::vector<std::string> column;
        for (int r = 1; r < grid->RowCount(); ++r) column.push_back(grid->Cell(1, r));
        EXPECT_EQ(column, (std::vector<std::string>{"P1", "P3", "P4"}));
        EXPECT_EQ(grid->Row(), 2);
        EXPECT_EQ(told, std::vector<Told>{Told(2, "P3")});
        // The grid edits on, from the keyboard.
        if (c.editor == edComboList || c.editor == edComboEdit) continue;
        QTest::keyClicks(grid, "7");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->Cell(1, 2), "7");
    }
}

TEST_F(StringGridTest, TypingAKeyOpensTheEditorThroughCanEdit)
{
    int asked = 0;
    grid.OnCanEditCell = [&](TObject*, int, int, bool&) { ++asked; };
    ASSERT_TRUE(grid.UserSelectCell(1, 2));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&grid, &key);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(grid.IsEditing());
    grid.UserCancelEdit();
    // Arrow keys move; they do not start editing.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &down);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(grid.IsEditing());
}

TEST_F(StringGridTest, CellColoursComeFromTheCellThenTheHandler)
{
    TColor brush = 0, font = 0;
    grid.CellColors(1, 0, brush, font);
    EXPECT_EQ(brush, clBtnFace);  // fixed cell
    grid.SetCellColor(2, 2, clYellow);
    grid.SetCellFontColor(2, 2, clRed);
    grid.CellColors(2, 2, brush, font);
    EXPECT_EQ(brush, clYellow);
    EXPECT_EQ(font, clRed);
    grid.OnGetCellColor = [](TObject*, int row, int, TColor& b, TColor&) {
        if (row == 3) b = clSilver;
    };
    grid.CellColors(1, 3, brush, font);
    EXPECT_EQ(brush, clSilver);
    EXPECT_EQ(font, clBlack);
}

TEST_F(StringGridTest, ClearingKeepsHeadersAndSize)
{
    grid.Cells(0, 1) = "1";
    grid.Cells(2, 2) = "x";
    grid.ClearNormalCells();
    EXPECT_EQ(grid.Cell(2, 2), "");
    EXPECT_EQ(grid.Cell(0, 1), "1");
    EXPECT_EQ(grid.Cell(1, 0), "Name");
    grid.ClearRows(0, 1);
    EXPECT_EQ(grid.Cell(1, 0), "");
    EXPECT_EQ(grid.RowCount(), 5);
}

// ---- rows moved and sorted ----

// The texts of column `col` from row 1 down.
std::vector<std::string> Column(const TStringGrid& g, int col)
{
    std::vector<std::string> texts;
    for (int r = 1; r < g.RowCount(); ++r) texts.push_back(g.Cell(col, r));
    return texts;
}

TEST_F(StringGridTest, UserMovesARowWithItsCellsAndIsTold)
{
    for (int r = 1; r < 5; ++r) grid.Cells(1, r) = std::string(1, char('a' + r - 1));
    grid.SetCellColor(1, 1, clYellow);
    std::vector<std::pair<int, int>> moved;
    int selects = 0;
    grid.OnRowMoved = [&](TObject* sender, int from, int to) {
        EXPECT_EQ(sender, &grid);
        moved.emplace_back(from, to);
    };
    grid.OnSelectCell = [&](TObject*, int, int, bool&) { ++selects; };
    // Not without the option.
    EXPECT_FALSE(grid.UserMoveRow(1, 3));
    EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"a", "b", "c", "d"}));
    grid.SetOptions(grid.Options() | goRowMoving);
    EXPECT_TRUE(grid.UserMoveRow(1, 3));
    EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"b", "c", "a", "d"}));
    TColor brush = 0, font = 0;
    grid.CellColors(1, 3, brush, font);
    EXPECT_EQ(brush, clYellow);
    EXPECT_TRUE(grid.UserMoveRow(4, 1));
    EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"d", "b", "c", "a"}));
    // The header row neither moves nor takes a row; a row onto itself is no move.
    EXPECT_FALSE(grid.UserMoveRow(0, 2));
    EXPECT_FALSE(grid.UserMoveRow(2, 0));
    EXPECT_FALSE(grid.UserMoveRow(2, 2));
    EXPECT_FALSE(grid.UserMoveRow(2, 5));
    EXPECT_EQ(grid.Cell(1, 0), "Name");
    EXPECT_EQ(moved, (std::vector<std::pair<int, int>>{{1, 3}, {4, 1}}));
    EXPECT_EQ(selects, 0);
    EXPECT_TRUE(grid.Modified());
}

TEST_F(StringGridTest, RowIsDraggedByItsFixedCell)
{
    for (int r = 1; r < 5; ++r) grid.Cells(1, r) = std::string(1, char('a' + r - 1));
    grid.SetOptions(grid.Options() | goRowMoving);
    grid.resize(300, 200);
    grid.show();
    QApplication::processEvents();
    int moves = 0;
    grid.OnRowMoved = [&](TObject*, int, int) { ++moves; };
    const auto drag = [&](int fromCol, int fromRow, int toRow) {
        const QPoint a = grid.visualRect(grid.model()->index(fromRow, fromCol)).center();
        const QPoint b = grid.visualRect(grid.model()->index(toRow, 1)).center();
        QMouseEvent press(QEvent::MouseButtonPress, a, grid.viewport()->mapToGlobal(a), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, b, grid.viewport()->mapToGlobal(b), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &release);
    };
    drag(0, 4, 1);
    EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"d", "a", "b", "c"}));
    // A press on an ordinary cell selects; it drags nothing.
    drag(1, 1, 3);
    EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"d", "a", "b", "c"}));
    EXPECT_EQ(moves, 1);
}

TEST_F(StringGridTest, ADoubleClickActsBeforeAnyEditorIsAskedFor)
{
    QApplication::setDoubleClickInterval(150);
    grid.resize(300, 200);
    grid.show();
    QApplication::processEvents();
    std::vector<std::string> seen;
    grid.OnCanEditCell = [&](TObject*, int, int, bool&) { seen.push_back("can-edit"); };
    grid.OnDblClickCell = [&](TObject*, int, int) { seen.push_back("double click"); };
    const QPoint p = grid.visualRect(grid.model()->index(2, 1)).center();
    const auto mouse = [&](QEvent::Type type) {
        const bool press = type != QEvent::MouseButtonRelease;
        QMouseEvent e(type, p, grid.viewport()->mapToGlobal(p), Qt::LeftButton,
                      press ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &e);
    };
    const auto wait = [] {
        for (int i = 0; i < 30; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
    };
    // Select the cell, then double click it: the double click's action, no editor.
    mouse(QEvent::MouseButtonPress);
    mouse(QEvent::MouseButtonRelease);
    wait();
    mouse(QEvent::MouseButtonPress);
    mouse(QEvent::MouseButtonRelease);
    mouse(QEvent::MouseButtonDblClick);
    mouse(QEvent::MouseButtonRelease);
    wait();
    EXPECT_EQ(seen, std::vector<std::string>{"double click"});
    EXPECT_FALSE(grid.IsEditing());
    // A single click on the selected cell opens the editor, asking first.
    mouse(QEvent::MouseButtonPress);
    mouse(QEvent::MouseButtonRelease);
    wait();
    EXPECT_EQ(seen, (std::vector<std::string>{"double click", "can-edit"}));
    EXPECT_TRUE(grid.IsEditing());
    grid.UserCancelEdit();
}

// A surveyor clicks the selected cell and types at once: every key reaches the
// cell, none is lost while the grid waits to tell a click from a double click.
TEST_F(StringGridTest, KeysTypedRightAfterAClickOnTheSelectedCellAllReachIt)
{
    QApplication::setDoubleClickInterval(400);
    grid.resize(300, 200);
    grid.show();
    QApplication::processEvents();
    grid.Cells(1, 2) = "7";
    ASSERT_TRUE(grid.UserSelectCell(1, 2));
    const QPoint p = grid.visualRect(grid.model()->index(2, 1)).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, p, grid.viewport()->mapToGlobal(p), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &e);
    }
    // Each key goes where the keyboard sends it: the open editor, else the grid.
    const auto key = [this](int code, const QString& text) {
        QWidget* to = grid.IsEditing() ? static_cast<QWidget*>(grid.findChild<QLineEdit*>()) : &grid;
        QKeyEvent e(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(to, &e);
    };
    for (char ch : std::string("100")) key(Qt::Key_0 + (ch - '0'), QString(ch));
    key(Qt::Key_Return, "\r");
    QApplication::processEvents();
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.Cell(1, 2), "100");
}

// The user clicks the selected cell and, before the double-click wait is over, goes on: a button
// (적 용), a panel used as a button, another page, a dialog taking the keyboard, or the grid
// changed under the cell. The waiting click is stale: no editor opens later to take the keyboard
// from what came next. Left alone, the click still opens the editor.
TEST(StringGridClick, AClickOnTheSelectedCellOpensNoEditorOnceTheUserHasMovedOn)
{
    QApplication::setDoubleClickInterval(150);
    struct Page {
        QWidget window;
        TPager pager{&window};
        TPage* gridPage = new TPage("grid");
        TPage* otherPage = new TPage("other");
        TStringGrid* grid = new TStringGrid(gridPage, 4, 5);
        TButton* button = new TButton(&window, "적 용");
        TPanel* panel = new TPanel(&window, "패널");
        TEdit* edit = new TEdit(&window);
        int clicks = 0;
        Page()
        {
            auto* column = new QVBoxLayout(&window);
            for (QWidget* w : std::initializer_list<QWidget*>{&pager, button, panel, edit}) column->addWidget(w);
            new QVBoxLayout(gridPage);
            gridPage->layout()->addWidget(grid);
            pager.AddPage(gridPage);
            pager.AddPage(otherPage);
            button->OnClick = [this](TObject*) { ++clicks; };
            panel->OnClick = [this](TObject*) { ++clicks; };
            panel->setMinimumHeight(30);
            window.resize(400, 400);
            window.show();
            window.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
            grid->Cells(1, 2) = "7";
            EXPECT_TRUE(grid->UserSelectCell(1, 2));
            grid->setFocus();
        }
        void ClickCell()
        {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(2, 1)).center());
        }
    };
    const struct {
        const char* name;
        std::function<void(Page&)> then;
        bool editor;
    } cases[] = {
        {"nothing more", [](Page&) {}, true},
        {"a button clicked", [](Page& p) { QTest::mouseClick(p.button, Qt::LeftButton); }, false},
        {"a panel clicked, which takes no focus", [](Page& p) { QTest::mouseClick(p.panel, Qt::LeftButton); }, false},
        {"the keyboard taken by another control", [](Page& p) { p.edit->setFocus(); }, false},
        {"another page chosen", [](Page& p) { ASSERT_TRUE(p.pager.UserSelectPage(1)); }, false},
        {"a row above deleted, the cell moving up", [](Page& p) { p.grid->RemoveRows(1, 1); }, false},
        {"the grid refilled with fewer rows",
         [](Page& p) {
             p.grid->SetRowCount(3);
             p.grid->ClearNormalCells();
         },
         false},
        {"the cell rewritten", [](Page& p) { p.grid->Cells(1, 2) = "8"; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Page p;
        p.ClickCell();
        ASSERT_FALSE(p.grid->IsEditing()) << "the click waits for a possible second one";
        c.then(p);
        for (int i = 0; i < 25; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        EXPECT_EQ(p.grid->IsEditing(), c.editor);
        if (std::string(c.name).find("clicked") != std::string::npos) {
            EXPECT_EQ(p.clicks, 1) << "the button ran";
        }
        // Once the grid is shown and in use again, a click on the selected cell edits as before.
        if (!c.editor) {
            p.pager.SetActivePageIndex(0);
            p.grid->setFocus();
            ASSERT_TRUE(p.grid->UserSelectCell(1, 2));
            p.ClickCell();
            for (int i = 0; i < 40 && !p.grid->IsEditing(); ++i) {
                QCoreApplication::processEvents();
                QThread::msleep(10);
            }
            EXPECT_TRUE(p.grid->IsEditing());
        }
    }
}

// The deaf grid: a start typed, Tab to the next cell, a click elsewhere. The
// empty editor the Tab opened was refused, lost the keyboard and stayed open
// unseen, and from then on every cell ignored typing and F2. A refused editor
// keeps the keyboard however the user leaves it: its text is asked about once,
// the cursor and the selection stay on it, the focus comes back to it, and
// keys typed on the grid reach it.
TEST(StringGridRefused, ARefusedEditorKeepsTheKeyboardHoweverTheUserLeavesIt)
{
    struct Page {
        QWidget window;
        TStringGrid* grid = new TStringGrid(&window, 3, 4);
        TButton* button = new TButton(&window, "적 용");
        int asked = 0;
        Page()
        {
            auto* column = new QVBoxLayout(&window);
            column->addWidget(grid);
            column->addWidget(button);
            grid->SetFixedCols(0);
            grid->OnCellValidate = [this](TObject*, int, int, std::string& value, bool& valid) {
                ++asked;
                valid = !value.empty();
            };
            window.resize(400, 300);
            window.show();
            window.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
            grid->setFocus();
            EXPECT_TRUE(grid->UserSelectCell(0, 1));
            QTest::keyClicks(grid, "0");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        void Settle()
        {
            for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        }
        bool EditorHasTheKeyboard() const
        {
            QWidget* w = QApplication::focusWidget();
            return qobject_cast<QLineEdit*>(w) && grid->isAncestorOf(w);
        }
    };
    const struct {
        const char* name;
        std::function<void(Page&)> leave;
    } ways[] = {
        {"a click on another cell",
         [](Page& p) {
             QTest::mouseClick(p.grid->viewport(), Qt::LeftButton, {},
                               p.grid->visualRect(p.grid->model()->index(2, 0)).center());
         }},
        {"a click on a button", [](Page& p) { QTest::mouseClick(p.button, Qt::LeftButton); }},
        {"the arrow key down", [](Page&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); }},
        {"a command finishing the edit", [](Page& p) { EXPECT_FALSE(p.grid->FinishEdit()); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        Page p;
        ASSERT_EQ(p.grid->Cell(0, 1), "0");
        ASSERT_TRUE(p.grid->IsEditing()) << "Tab opens the next cell";
        ASSERT_EQ(p.grid->Col(), 1);
        const int askedBefore = p.asked;

        way.leave(p);
        p.Settle();
        EXPECT_EQ(p.asked, askedBefore + 1) << "the refused text is asked about once";
        EXPECT_TRUE(p.grid->IsEditing());
        EXPECT_EQ(p.grid->Row(), 1);
        EXPECT_EQ(p.grid->Col(), 1);
        EXPECT_EQ(p.grid->selectionModel()->selectedIndexes(), QModelIndexList{p.grid->model()->index(1, 1)});
        EXPECT_TRUE(p.EditorHasTheKeyboard());

        // The keyboard given to the grid itself: a key typed and F2 go to the editor.
        p.grid->setFocus();
        QTest::keyClicks(p.grid, "5");
        EXPECT_EQ(p.grid->EditorText(), "5");
        p.grid->setFocus();
        QTest::keyClick(p.grid, Qt::Key_F2);
        EXPECT_TRUE(p.EditorHasTheKeyboard());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        p.Settle();
        EXPECT_FALSE(p.grid->IsEditing());
        EXPECT_EQ(p.grid->Cell(1, 1), "5");
        // And the grid edits on.
        EXPECT_TRUE(p.grid->UserEditCell(2, 2, "7"));
    }
}

// The line of the grid's open editor (editors closed before wait for the event loop to go).
QLineEdit* OpenEditor(TStringGrid& grid)
{
    for (QLineEdit* line : grid.findChildren<QLineEdit*>())
        if (line->isVisible()) return line;
    return nullptr;
}

// Esc on an emptied cell whose text was refused did not drop the edit: the click that was held
// back had put the keyboard on the grid itself, where Esc meant nothing, while typed digits went
// on into the editor. Esc and Enter that reach the grid belong to its open editor as any key does:
// Esc closes it and gives the cell its old text back, Enter asks about the typed text again.
TEST(StringGridRefused, EscOnTheGridDropsTheEditorItsClickHeldBack)
{
    QWidget window;
    auto* grid = new TStringGrid(&window, 3, 4);
    (new QVBoxLayout(&window))->addWidget(grid);
    ScriptedDialogs dialogs;
    grid->OnCellValidate = [](TObject*, int, int, std::string& value, bool& valid) {
        valid = !value.empty() && value.find_first_not_of("0123456789.") == std::string::npos;
        if (!valid) MessageBox("값이 숫자가 아닙니다.", "주의", MB_OK);
    };
    window.resize(400, 300);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const char* typed : {"", "5x"}) {
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            SCOPED_TRACE(std::string(typed) + (key == Qt::Key_Escape ? " Esc" : " Enter"));
            grid->Cells(1, 1) = "0.15984";
            ASSERT_TRUE(grid->UserStartEdit(1, 1));
            OpenEditor(*grid)->setText(typed);
            // A click on another cell: the keyboard goes to the grid before the text is refused.
            dialogs.AnswerMessage(IDOK);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(2, 2)).center());
            ASSERT_TRUE(grid->IsEditing());
            // The key, sent as the keyboard sends it, through the window to whatever has the focus.
            QTest::keyClick(window.windowHandle(), key);
            if (key == Qt::Key_Escape) {
                EXPECT_FALSE(grid->IsEditing());
                EXPECT_EQ(grid->Cell(1, 1), "0.15984");
            } else {
                EXPECT_TRUE(grid->IsEditing()) << "still refused, and not said twice";
                EXPECT_EQ(grid->EditorText(), typed);
                grid->UserCancelEdit();
            }
            EXPECT_EQ(dialogs.Pending(), 0u);
            QCoreApplication::processEvents();
        }
    }
    EXPECT_EQ(dialogs.Calls().size(), 4u);
}

// A grid hidden with a refused editor open (its page changed by code) kept the editor, unseen:
// back on the page the keys went nowhere until a click, and then into the old text. A hidden grid
// has no editor open: a refused text is dropped (the cell keeps its text), one that passes is taken.
TEST(StringGridRefused, AHiddenGridKeepsNoEditorOpen)
{
    QWidget window;
    auto* page = new QWidget(&window);
    auto* grid = new TStringGrid(page, 3, 4);
    (new QVBoxLayout(page))->addWidget(grid);
    (new QVBoxLayout(&window))->addWidget(page);
    grid->OnCellValidate = [](TObject*, int, int, std::string& value, bool& valid) { valid = value != "5x"; };
    window.show();
    grid->Cells(1, 1) = "5";
    ASSERT_TRUE(grid->UserStartEdit(1, 1));
    OpenEditor(*grid)->setText("5x");
    ASSERT_FALSE(grid->FinishEdit());
    page->hide();
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->Cell(1, 1), "5");
    page->show();
    EXPECT_TRUE(grid->UserEditCell(1, 1, "7"));
    EXPECT_EQ(grid->Cell(1, 1), "7") << "not 5x7";
    // A text that passes goes in.
    ASSERT_TRUE(grid->UserStartEdit(1, 2));
    OpenEditor(*grid)->setText("8");
    page->hide();
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->Cell(1, 2), "8");
}

// A page whose grid holds a refused text is not left by a click on another page's tab: the
// refusal holds the user there, as it does against a click on another cell, and the page guard
// is not asked. Esc drops the text and the page can be left; a text that passes is taken before
// the guard is asked, so the guard sees it.
TEST(StringGridRefused, APageHoldingARefusedTextIsNotLeft)
{
    QWidget window;
    TPager pager(&window);
    TPage* first = new TPage("first", "구간별 단면");
    TPage* second = new TPage("second", "단면");
    pager.AddPage(first);
    pager.AddPage(second);
    auto* grid = new TStringGrid(first, 3, 4);
    (new QVBoxLayout(first))->addWidget(grid);
    (new QVBoxLayout(&window))->addWidget(&pager);
    ScriptedDialogs dialogs;
    grid->OnCellValidate = [](TObject*, int, int, std::string& value, bool& valid) {
        valid = value.find('x') == std::string::npos;
        if (!valid) MessageBox("시작 스테이션 값이 숫자가 아닙니다.", "주의", MB_OK);
    };
    std::vector<bool> modifiedWhenAsked;
    pager.OnChanging = [&](TObject*, int, bool&, int) { modifiedWhenAsked.push_back(grid->Modified()); };
    window.resize(500, 400);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto clickTab = [&](int index) {
        QTest::mouseClick(pager.tabBar(), Qt::LeftButton, {}, pager.tabBar()->tabRect(index).center());
        QCoreApplication::processEvents();
    };

    grid->Cells(1, 1) = "100";
    ASSERT_TRUE(grid->UserStartEdit(1, 1));
    OpenEditor(*grid)->setText("5x");
    dialogs.AnswerMessage(IDOK);
    clickTab(1);
    EXPECT_EQ(pager.ActivePage(), first);
    EXPECT_TRUE(grid->IsEditing());
    EXPECT_EQ(grid->EditorText(), "5x");
    EXPECT_TRUE(modifiedWhenAsked.empty());
    // Asked once: a second click is held back without a second message.
    clickTab(1);
    EXPECT_EQ(pager.ActivePage(), first);
    EXPECT_FALSE(pager.UserSelectPage(1));
    EXPECT_EQ(dialogs.Calls().size(), 1u);

    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->Cell(1, 1), "100");
    clickTab(1);
    EXPECT_EQ(pager.ActivePage(), second);
    EXPECT_EQ(modifiedWhenAsked, std::vector<bool>{false});

    // Back, a number typed and the tab clicked with its editor still open: taken, then asked.
    clickTab(0);
    ASSERT_TRUE(grid->UserStartEdit(1, 1));
    OpenEditor(*grid)->setText("150");
    clickTab(1);
    EXPECT_EQ(pager.ActivePage(), second);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->Cell(1, 1), "150");
    EXPECT_EQ(modifiedWhenAsked, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(dialogs.Pending(), 0u);
}

// Rows or columns taken away from under an open editor (a grid refilled by a
// command) closed its editor behind the grid's back, which went on waiting for
// it: every cell ignored the keyboard from then on. A row inserted above moves
// the editor with its cell.
TEST(StringGridRefused, RowsAndColumnsTakenFromUnderAnEditorCloseIt)
{
    const struct {
        const char* name;
        std::function<void(TStringGrid&)> change;
        bool closed;
    } changes[] = {
        {"the rows cut", [](TStringGrid& g) { g.SetRowCount(3); }, true},
        {"its row removed", [](TStringGrid& g) { g.RemoveRows(3, 1); }, true},
        {"the columns cut", [](TStringGrid& g) { g.SetColCount(2); }, true},
        {"a row inserted above", [](TStringGrid& g) { g.InsertRows(1, 1); }, false},
        {"a row removed above", [](TStringGrid& g) { g.RemoveRows(1, 1); }, false},
    };
    for (const auto& k : changes) {
        SCOPED_TRACE(k.name);
        TStringGrid grid(nullptr, 4, 5);
        grid.Cells(3, 1) = "above";
        ASSERT_TRUE(grid.UserStartEdit(3, 3));
        auto* line = grid.findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        line->setText("typed");
        k.change(grid);
        QCoreApplication::processEvents();
        EXPECT_EQ(grid.IsEditing(), !k.closed);
        if (!k.closed) {
            ASSERT_TRUE(grid.UserCommitEdit());
            const int row = grid.Cell(3, 2) == "above" ? 4 : 2;  // where the edited row went
            EXPECT_EQ(grid.Cell(3, row), "typed");
        }
        EXPECT_TRUE(grid.UserEditCell(1, 1, "x")) << "the grid edits on";
        EXPECT_EQ(grid.Cell(1, 1), "x");
    }
}

TEST(StringGridSort, RowsOrderedOnAColumnWithBlanksLast)
{
    TStringGrid grid(nullptr, 3, 7);
    const char* rows[][2] = {{"B", "1"}, {"", "2"}, {"A", "3"}, {"B", "4"}, {"", "5"}, {"C", "6"}};
    for (int r = 1; r < 7; ++r) {
        grid.Cells(1, r) = rows[r - 1][0];
        grid.Cells(2, r) = rows[r - 1][1];
    }
    grid.Cells(1, 0) = "name";
    grid.SortByColumn(1);
    // Ascending, equal names in their old order, the blank rows last.
    EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"A", "B", "B", "C", "", ""}));
    EXPECT_EQ(Column(grid, 2), (std::vector<std::string>{"3", "1", "4", "6", "2", "5"}));
    EXPECT_EQ(grid.Cell(1, 0), "name");
    grid.SortSettings.Ascending = false;
    grid.SortByColumn(1);
    EXPECT_EQ(Column(grid, 2), (std::vector<std::string>{"6", "1", "4", "3", "2", "5"}));
    grid.SortSettings.BlanksLast = false;
    grid.SortByColumn(1);
    EXPECT_EQ(Column(grid, 2), (std::vector<std::string>{"2", "5", "6", "1", "4", "3"}));
    // The caller's order: here the longer text first.
    grid.SortSettings = {};
    grid.Cells(1, 1) = "xyz";
    grid.Cells(1, 2) = "q";
    grid.SortSettings.Compare = [](std::string_view a, std::string_view b) {
        return static_cast<int>(b.size()) - static_cast<int>(a.size());
    };
    grid.SortByColumn(1);
    EXPECT_EQ(grid.Cell(1, 1), "xyz");
    EXPECT_EQ(grid.SortSettings.Column, 1);
}

// The row numbers of a grid written once, when it was made: after Insert the new row had none
// and the rows below kept theirs, after Ctrl+Delete they read 1, 3, 4. Column 0 numbers the rows
// as they stand, whatever changed them; rows a grid leaves unnumbered (holding no point) show none.
TEST(StringGridRowNumbers, RowsAreNumberedAsTheyStand)
{
    const auto labels = [](const TStringGrid& g) { return Column(g, 0); };
    const auto numbers = [](int n) {
        std::vector<std::string> v;
        for (int r = 1; r <= n; ++r) v.push_back(std::to_string(r));
        return v;
    };
    const struct {
        const char* name;
        std::function<void(TStringGrid&)> change;
        int rows;
    } changes[] = {
        {"Insert", [](TStringGrid& g) { EXPECT_TRUE(g.UserInsertRow(2)); }, 6},
        {"Ctrl+Delete", [](TStringGrid& g) { EXPECT_TRUE(g.UserDeleteRow(2)); }, 4},
        {"a row added by typing into the last one", [](TStringGrid& g) { EXPECT_TRUE(g.UserEditCell(1, 5, "e")); }, 6},
        {"a row dragged", [](TStringGrid& g) { EXPECT_TRUE(g.UserMoveRow(1, 4)); }, 5},
        {"sorted", [](TStringGrid& g) { g.SortByColumn(2); }, 5},
        {"refilled with more rows", [](TStringGrid& g) {
             g.ClearRows(0, g.RowCount());
             g.SetRowCount(9);
         }, 8},
        {"cut", [](TStringGrid& g) { g.SetRowCount(3); }, 2},
    };
    for (const auto& k : changes) {
        SCOPED_TRACE(k.name);
        TStringGrid grid(nullptr, 3, 6);
        grid.SetOptions(goEditing | goRowMoving);
        grid.SetAllowInsertRow(true);
        grid.SetAllowDeleteRow(true);
        grid.SetKeepsEmptyRow(true);
        grid.SetRowNumbers(true);
        for (int r = 1; r < 5; ++r) grid.Cells(2, r) = std::string(1, static_cast<char>('e' - r));
        EXPECT_EQ(labels(grid), numbers(5));
        k.change(grid);
        EXPECT_EQ(labels(grid), numbers(k.rows));
        EXPECT_EQ(grid.Cell(0, 0), "") << "the header stays";
    }

    // Only the rows holding a point are numbered, each with its own number.
    TStringGrid grid(nullptr, 3, 6);
    grid.SetAllowInsertRow(true);
    grid.SetAllowDeleteRow(true);
    for (int r = 1; r < 3; ++r) grid.Cells(1, r) = "1.5";
    grid.Cells(0, 4) = "4";  // a number written before the grid numbered its rows
    grid.SetRowNumbers(true, [](const TStringGrid& g, int row) { return !g.Cell(1, row).empty(); });
    grid.Cells(1, 3) = "1.5";
    EXPECT_EQ(labels(grid), (std::vector<std::string>{"1", "2", "3", "", ""}));
    ASSERT_TRUE(grid.UserInsertRow(2));
    EXPECT_EQ(labels(grid), (std::vector<std::string>{"1", "", "3", "4", "", ""}));
    grid.Cells(1, 6) = "2";
    grid.Cells(1, 3) = "";
    EXPECT_EQ(labels(grid), (std::vector<std::string>{"1", "", "", "4", "", "6"}));
    grid.Cells(0, 4) = "9";  // a number written by hand is put right
    EXPECT_EQ(grid.Cell(0, 4), "4");
    ASSERT_TRUE(grid.UserDeleteRow(2));
    EXPECT_EQ(labels(grid), (std::vector<std::string>{"1", "", "3", "", "5"}));
}

} // namespace

// Enter moves on only where the grid asks for it, skips hidden columns, wraps to
// the next row's first column, and stays on a refused text.
TEST_F(StringGridTest, EnterAdvancesToTheNextShownCell)
{
    EXPECT_TRUE(grid.UserEditCell(1, 1, "a"));
    EXPECT_EQ(grid.Col(), 1) << "without the option Enter stays";

    grid.SetEnterAdvances(true);
    grid.HideColumn(2);
    EXPECT_TRUE(grid.UserEditCell(1, 2, "b"));
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_TRUE(grid.UserEditCell(3, 2, "c"));
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 1);

    grid.OnCellValidate = [](TObject*, int, int, std::string& value, bool& valid) { valid = value != "bad"; };
    EXPECT_FALSE(grid.UserEditCell(1, 3, "bad"));
    EXPECT_EQ(grid.Col(), 1);
    grid.UserCancelEdit();

    // The real key through the item delegate, and Esc that drops the edit without a move.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed editors
    ASSERT_TRUE(grid.UserStartEdit(3, 4));
    auto* line = grid.findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->setText("d");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(line, &enter);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.Cell(3, 4), "d");
    EXPECT_EQ(grid.Row(), 4) << "the last cell of the grid has no next one";
    EXPECT_EQ(grid.Col(), 3);
    ASSERT_TRUE(grid.UserStartEdit(1, 4));
    grid.UserCancelEdit();
    EXPECT_EQ(grid.Col(), 1);
}

// Enter with no editor open moves on too; with EnterAppendsRow the last cell of
// the grid adds a row; every move by Enter is told to OnAutoAdvance, a refused
// one is not.
TEST_F(StringGridTest, EnterAtTheEndAddsARowAndTellsEveryAdvance)
{
    std::vector<std::pair<int, int>> told;
    grid.OnAutoAdvance = [&](TObject*, int col, int row) { told.emplace_back(col, row); };
    grid.SetEnterAdvances(true);
    grid.HideColumn(3);
    ASSERT_TRUE(grid.UserSelectCell(1, 4));
    EXPECT_TRUE(grid.UserPressEnter());
    EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(2, 4));
    EXPECT_FALSE(grid.UserPressEnter()) << "without EnterAppendsRow the last cell stays";
    EXPECT_EQ(grid.RowCount(), 5);

    grid.SetEnterAppendsRow(true);
    EXPECT_TRUE(grid.UserEditCell(2, 4, "x"));
    EXPECT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(1, 5));
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{2, 4}, {1, 5}}));

    grid.OnSelectCell = [](TObject*, int, int, bool& can) { can = false; };
    EXPECT_FALSE(grid.UserPressEnter());
    EXPECT_EQ(told.size(), 2u);

    // The real key.
    grid.OnSelectCell = nullptr;
    grid.setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &enter);
    EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(2, 5));
}

TEST_F(StringGridTest, HintOfTheCellComesFromTheHandler)
{
    grid.SetHint("grid");
    EXPECT_EQ(grid.UserHintAt(1, 1), "grid");
    grid.OnGridHint = [&](TObject*, int row, int col, std::string& hint) {
        if (row > 0) hint = grid.Cell(col, row);
    };
    grid.Cells(2, 3) = "본선A";
    EXPECT_EQ(grid.UserHintAt(2, 3), "본선A");
    EXPECT_EQ(grid.UserHintAt(2, 0), "grid");
    EXPECT_EQ(grid.UserHintAt(9, 9), "");
}

// The comma-separated save: header and every row, shown columns only, quoting.
TEST_F(StringGridTest, SaveToCsvWritesTheShownColumnsQuoted)
{
    const std::string dir = ::testing::TempDir() + "csv_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    grid.SetRowCount(3);
    grid.Cells(0, 0) = "No";
    grid.Cells(1, 1) = "a,b";
    grid.Cells(2, 1) = "say \"hi\"";
    grid.Cells(3, 1) = "굴착";
    grid.Cells(1, 2) = "plain";
    grid.HideColumn(2);
    const std::string path = dir + "/g.csv";
    ASSERT_TRUE(grid.SaveToCSV(path));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes, "No,Name,E\r\n,\"a,b\"," + Utf8ToCp949("굴착") + "\r\n,plain,\r\n");
    grid.UnHideColumn(2);
    ASSERT_TRUE(grid.SaveToCSV(path));
    std::ifstream again(path, std::ios::binary);
    const std::string second((std::istreambuf_iterator<char>(again)), {});
    EXPECT_NE(second.find(",\"say \"\"hi\"\"\","), std::string::npos);
    // A folder of the name cannot be written: false, and nothing left beside it.
    const std::string folder = dir + "/d.csv";
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(grid.SaveToCSV(folder));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);
    std::filesystem::remove_all(dir);
}

// Fault: a number typed on a cell that takes no edit moved the cursor to the next row whose cell
// starts with its first character, and the rest of the number edited that row ("0.5" on a locked
// cell wrote ".5" two rows down). The cursor stays; no cell changes.
TEST_F(StringGridTest, KeysTypedOnACellThatTakesNoEditChangeNoOtherCell)
{
    grid.OnCanEditCell = [&](TObject*, int row, int, bool& canEdit) { canEdit = row != 1; };
    for (int r = 1; r < grid.RowCount(); ++r) grid.Cells(1, r) = r == 3 ? "0.1494" : "1.0";
    grid.show();
    ASSERT_TRUE(grid.UserSelectCell(1, 1));
    grid.setFocus();
    QTest::keyClicks(&grid, "0.5");
    QCoreApplication::processEvents();
    if (QWidget* editor = QApplication::focusWidget(); editor && editor != &grid)
        QTest::keyClick(editor, Qt::Key_Return);
    else
        QTest::keyClick(&grid, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.Row(), 1);
    for (int r = 1; r < grid.RowCount(); ++r) EXPECT_EQ(grid.Cell(1, r), r == 3 ? "0.1494" : "1.0") << "row " << r;
}
