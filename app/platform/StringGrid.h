// The string grid: the editing surface of every table in the program.
//
// Every cell is text, addressed as Cells(column, row) whether the column is
// hidden or not; the first FixedRows rows and FixedCols columns are the grey
// header cells (Cells(c, 0) is the heading of column c). The events carry the
// argument order the handlers were written with: row before column in
// OnCanEditCell, OnClickCell and OnDblClickCell; column before row in the others.
//
// Editing a cell, by the user or by UserEditCell:
//   1. the cell must not be fixed, goEditing must be on, OnCanEditCell may refuse;
//   2. OnGetEditorType picks the editor (plain text, a list to choose from, a
//      text with a list, a text with an ellipsis button);
//   3. on Enter, or when the user moves away, the typed text is put into the
//      cell and OnCellValidate is asked: it may replace the text, or refuse,
//      in which case the cell gets its old text back and the editor stays open
//      with the typed text (Esc then drops the edit). A refused editor keeps
//      the keyboard: the focus comes back to it, keys typed on the grid go into
//      it (Esc and Enter too, as if typed in it), and a text once refused is not
//      asked about again until it changes, so the handler's message is shown
//      once. Rows or columns taken away from under an open editor close it (its
//      text is dropped). The grid being hidden, as when code shows another
//      page, finishes the edit and drops a refused text: no page is left with
//      an editor open behind it. A user leaving the page finishes the edit
//      first, and a refused text keeps the page (FinishGridEdits).
#ifndef PLATFORM_STRINGGRID_H
#define PLATFORM_STRINGGRID_H

#include "Controls.h"

#include <QPersistentModelIndex>
#include <QTableWidget>
#include <QTimer>

#include <optional>
#include <string_view>
#include <vector>

enum TEditorType { edNormal, edComboList, edComboEdit, edEditBtn };

enum TGridOption : unsigned {
    goEditing = 1u << 0,
    goRowSelect = 1u << 1,
    goRangeSelect = 1u << 2,
    goColSizing = 1u << 3,
    goRowSizing = 1u << 4,
    goRowMoving = 1u << 5,  // rows dragged by their fixed cell
};
using TGridOptions = unsigned;

class TStringGrid;

// A block of cells: columns Left..Right, rows Top..Bottom.
struct TGridRect {
    int Left = -1, Top = -1, Right = -1, Bottom = -1;
};

// One cell as an lvalue: grid.Cells(1, 2) = "BP"; std::string s = grid.Cells(1, 2);
class TGridCell {
public:
    TGridCell(TStringGrid& grid, int col, int row) : grid_(grid), col_(col), row_(row) {}
    operator std::string() const { return str(); }
    std::string str() const;
    bool empty() const { return str().empty(); }
    TGridCell& operator=(const std::string& text);
    TGridCell& operator=(const char* text) { return *this = std::string(text); }
    TGridCell& operator=(const TGridCell& other) { return *this = other.str(); }
    friend bool operator==(const TGridCell& a, std::string_view b) { return a.str() == b; }
    friend std::string operator+(const TGridCell& a, const std::string& b) { return a.str() + b; }
    friend std::string operator+(const std::string& a, const TGridCell& b) { return a + b.str(); }

private:
    TStringGrid& grid_;
    int col_;
    int row_;
};

class TStringGrid : public TControlOf<QTableWidget> {
public:
    explicit TStringGrid(QWidget* parent = nullptr, int colCount = 5, int rowCount = 5);
    ~TStringGrid() override;

    // ---- cells ----
    TGridCell Cells(int col, int row) { return TGridCell(*this, col, row); }
    std::string Cells(int col, int row) const { return Cell(col, row); }
    // Outside the grid: reads give "", writes throw std::out_of_range.
    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, const std::string& text);
    int RowCount() const { return rowCount(); }
    void SetRowCount(int rows);
    int ColCount() const { return columnCount(); }
    void SetColCount(int cols);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int rows);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int cols);
    // Every cell of the rows from `row` on, `count` of them, made empty.
    void ClearRows(int row, int count);
    // Every non-fixed cell made empty; the size stays.
    void ClearNormalCells();
    void AddRow() { SetRowCount(RowCount() + 1); }
    void InsertRows(int row, int count);
    void RemoveRows(int row, int count);

    // ---- layout and look ----
    void HideColumn(int col) { setColumnHidden(col, true); }
    void UnHideColumn(int col) { setColumnHidden(col, false); }
    bool IsHiddenColumn(int col) const { return isColumnHidden(col); }
    int ColWidths(int col) const { return columnWidth(col); }
    void SetColWidths(int col, int width) { setColumnWidth(col, width); }
    void SetCellColor(int col, int row, TColor brush);
    void SetCellFontColor(int col, int row, TColor font);
    // The colours the cell is painted with: the stored ones, then OnGetCellColor.
    void CellColors(int col, int row, TColor& brush, TColor& font) const;

    // ---- state ----
    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions options);
    // The Insert key inserts a row at the current one; Ctrl+Delete deletes it, an open
    // editor's text dropped, whether the keyboard is on the grid or in the editor.
    bool AllowInsertRow() const { return allowInsertRow_; }
    void SetAllowInsertRow(bool on) { allowInsertRow_ = on; }
    bool AllowDeleteRow() const { return allowDeleteRow_; }
    void SetAllowDeleteRow(bool on) { allowDeleteRow_ = on; }
    // Enter in an editor, once the typed text is taken, moves on to the next
    // shown column, from the last one to the first of the next row.
    bool EnterAdvances() const { return enterAdvances_; }
    void SetEnterAdvances(bool on) { enterAdvances_ = on; }
    // With EnterAdvances, Enter on the last shown cell of the last row adds a
    // row and moves to its first shown column.
    bool EnterAppendsRow() const { return enterAppendsRow_; }
    void SetEnterAppendsRow(bool on) { enterAppendsRow_ = on; }
    // Text typed into the last row adds an empty row below it, so that the
    // grid always offers a row to type the next entry into.
    bool KeepsEmptyRow() const { return keepsEmptyRow_; }
    void SetKeepsEmptyRow(bool on) { keepsEmptyRow_ = on; }
    // Set when the user has changed a cell or a row; cleared only by code.
    bool Modified() const { return modified_; }
    void SetModified(bool on) { modified_ = on; }
    int Row() const { return currentRow(); }
    int Col() const { return currentColumn(); }
    // The selected block (with goRangeSelect it may span several rows); without a selection of
    // its own, the current cell; all -1 when there is neither.
    TGridRect Selection() const;
    // Moves the current cell without asking OnSelectCell.
    void SetRow(int row);
    void SetCol(int col);
    // Items of the list editors (edComboList, edComboEdit); OnGetEditorType fills them.
    TStringList& ComboItems() { return comboItems_; }
    void ClearComboString() { comboItems_.Clear(); }
    void AddComboString(const std::string& s) { comboItems_.Add(s); }
    bool IsEditing() const { return editor_ != nullptr; }
    // Text in the open editor ("" when none is open).
    std::string EditorText() const;
    // While OnCellValidate runs: the text the cell held before the edit (the cell itself then
    // holds the typed text); "" at any other time.
    std::string TextBeforeEdit() const { return validating_ ? textBeforeEdit_ : std::string(); }

    // ---- what the user does ----
    bool UserSelectCell(int col, int row);
    // Selects the rows first..last as a drag over them does (the current cell goes to the first
    // column of `first`); more than one row only with goRangeSelect.
    bool UserSelectRows(int first, int last);
    bool UserClickCell(int col, int row);
    bool UserDblClickCell(int col, int row);
    // Starts editing the cell (as a key press would); true when an editor opened.
    bool UserStartEdit(int col, int row);
    // Types `text` into the cell and presses Enter; for a list editor, `text`
    // must be one of its items. True when the text was taken into the cell;
    // false when editing was not allowed or the validation refused it (the
    // editor then stays open).
    bool UserEditCell(int col, int row, const std::string& text);
    // Presses the ellipsis button of the cell's editor, then Enter.
    bool UserEllipsisClick(int col, int row);
    // Enter / Esc in the open editor.
    bool UserCommitEdit();
    void UserCancelEdit();
    // What leaving the grid does to an open editor: its text is taken when it
    // passes OnCellValidate; a text refused already is not asked about again.
    // True when no editor is left open; a refused one keeps the keyboard.
    bool FinishEdit();
    bool UserInsertRow(int row);
    bool UserDeleteRow(int row);
    // Enter on the current cell with no editor open: moves on as after an edit
    // (with EnterAdvances). True when the cursor moved.
    bool UserPressEnter();
    // The hint shown while the mouse rests on the cell ("" for none).
    std::string UserHintAt(int col, int row);

    // ---- row numbers ----
    // With row numbers on, column 0 of each data row shows the row's own number as the rows
    // stand: kept when rows are inserted, deleted, added, moved or sorted and when the grid is
    // refilled, by the user or by code. `numbered`, when given, picks the rows that carry one
    // (the others show none); it may read the row's cells, whose changes are followed.
    using TRowNumbered = std::function<bool(const TStringGrid& grid, int row)>;
    void SetRowNumbers(bool on, TRowNumbered numbered = {});

    // ---- saving ----
    // The grid as comma-separated text, CP949: every row (the header and empty
    // rows included), the shown columns in display order; a cell holding a
    // comma, a quote or a line break is quoted, its quotes doubled. Lines end
    // in CR LF. False when the file could not be written whole; an older file
    // of the name is then kept and no partial one is left.
    bool SaveToCSV(const std::string& path) const;

    // ---- events ----
    std::function<void(TObject* Sender, int ARow, int ACol, bool& CanEdit)> OnCanEditCell;
    std::function<void(TObject* Sender, int ACol, int ARow, TEditorType& AEditor)> OnGetEditorType;
    std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value, bool& Valid)> OnCellValidate;
    std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)> OnEllipsClick;
    std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)> OnSelectCell;
    std::function<void(TObject* Sender, int ARow, int ACol)> OnClickCell;
    std::function<void(TObject* Sender, int ARow, int ACol)> OnDblClickCell;
    std::function<void(TObject* Sender, int ARow, bool& CanInsert)> OnCanInsertRow;
    std::function<void(TObject* Sender, int ARow)> OnAutoInsertRow;
    std::function<void(TObject* Sender, int ARow, bool& CanDelete)> OnCanDeleteRow;
    std::function<void(TObject* Sender, int ARow)> OnAutoDeleteRow;
    std::function<void(TObject* Sender, int ARow, int ACol, TColor& Brush, TColor& FontColor)> OnGetCellColor;
    // The cursor was moved on by Enter (after an edit or on its own); the new cell.
    std::function<void(TObject* Sender, int ACol, int ARow)> OnAutoAdvance;
    // The hint of the cell under the mouse; HintStr starts as the grid's own hint.
    std::function<void(TObject* Sender, int ARow, int ACol, std::string& HintStr)> OnGridHint;

    // ---- rows moved and sorted ----
    // Row `from` taken out and put in at `to` (the rows between shift by one);
    // fixed rows never move. Cells keep their texts and colours.
    void MoveRow(int from, int to);
    // The user drags row `from` by its fixed cell and drops it on row `to`
    // (goRowMoving must be on); fires OnRowMoved after the move.
    bool UserMoveRow(int from, int to);
    std::function<void(TObject* Sender, int FromIndex, int ToIndex)> OnRowMoved;
    // The grid's own sort: the non-fixed rows ordered on the text of one
    // column by Compare (byte order when unset; answers <0, 0, >0), equal texts
    // keeping their order; rows whose cell is empty go last (or first).
    struct TSortSettings {
        int Column = 0;
        bool Ascending = true;
        bool BlanksLast = true;
        std::function<int(std::string_view, std::string_view)> Compare;
    };
    TSortSettings SortSettings;
    void SortByColumn(int col);
    // No type-to-find: a key typed on a cell that takes no edit would move the cursor to another
    // row starting with that text, and the keys after it would edit that row.
    void keyboardSearch(const QString&) override {}

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TGridDelegate;
    bool IsFixed(int col, int row) const { return row < fixedRows_ || col < fixedCols_; }
    bool InGrid(int col, int row) const { return col >= 0 && row >= 0 && col < ColCount() && row < RowCount(); }
    bool AskSelect(int col, int row);
    // OnSelectCell told of the current cell as it now stands, when there is one.
    void TellCurrent();
    // After rows were inserted or removed: the current cell told when they moved it.
    void RowsChanged();
    void MoveCurrent(int col, int row);
    void EditorCreated(QWidget* editor, int col, int row);
    void EllipsisPressed();
    bool Validate();
    // The open editor holds the very text its last validation refused.
    bool EditRefused() const;
    // Closes the open editor once its text is taken; the cursor stays.
    void CloseTakenEditor();
    // The keyboard back to the open editor, once the event at hand is done.
    void RefocusEditor();
    QWidget* OwnEditor(QWidget* w) const;
    QTableWidgetItem* EnsureItem(int col, int row);
    void UpdateEditTriggers();
    // The Enter move from (col, row); fires OnAutoAdvance when the cursor moved.
    bool MoveToNextCell(int col, int row);
    void StartClickEdit(const QModelIndex& index);
    void DropClickEdit();
    void ClickEditDue();
    void NumberRows(int from);
    void NumberRow(int row);

    int fixedRows_ = 1;
    int fixedCols_ = 1;
    TGridOptions options_ = 0;
    bool allowInsertRow_ = false;
    bool allowDeleteRow_ = false;
    bool enterAdvances_ = false;
    bool enterAppendsRow_ = false;
    bool keepsEmptyRow_ = false;
    bool rowNumbers_ = false;
    TRowNumbered rowNumbered_;
    bool numbering_ = false;  // a row number is being written
    bool modified_ = false;
    TStringList comboItems_;
    TEditorType editorType_ = edNormal;

    QWidget* editor_ = nullptr;
    int editCol_ = -1;
    int editRow_ = -1;
    bool refused_ = false;      // the last validation refused the typed text
    std::optional<std::string> refusedText_;  // the open editor's text its last validation refused
    bool validating_ = false;   // OnCellValidate is running
    std::string textBeforeEdit_;  // the cell's text when OnCellValidate was called
    bool internalMove_ = false; // current cell moved by code, not by the user
    // Rows inserted or removed: the current row taken away or renumbered (told once they stand),
    // rows being removed, a user's insertion or deletion under way (it tells at its own end).
    bool currentShifted_ = false;
    bool rowsRemoving_ = false;
    bool userRowChange_ = false;
    bool telling_ = false;      // OnSelectCell is being told of a cell rows moved the cursor to
    int dragRow_ = -1;          // row whose fixed cell the user pressed (goRowMoving)
    // A click on the selected cell opens its editor once no second click has come; a key
    // typed, a double click or a move ends the wait (see edit), and so does anything that
    // makes the click stale: a click elsewhere, the focus gone, the grid hidden or disabled,
    // the cell's row or the grid's rows changed.
    QTimer clickEdit_;
    QPersistentModelIndex clickEditAt_;
    std::vector<QMetaObject::Connection> modelWatch_;
    EditTrigger lastTrigger_ = NoEditTriggers;
};

// Every open cell editor shown inside `root` finished as leaving its cell finishes it: a text
// that passes is taken; a refused one stays open with the keyboard, its message shown once.
// False when one stays open: whatever was leaving the page (or closing the window) waits.
bool FinishGridEdits(QWidget* root);

#endif
