#include "StringGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>

#include "BinaryIO.h"
#include "TextCodec.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The line of the ellipsis editor: the item delegate only watches the editor's
// outer box, so Enter and Esc are passed to the grid from here.
class EllipsisLine : public QLineEdit {
public:
    EllipsisLine(QWidget* parent, TStringGrid* grid) : QLineEdit(parent), grid_(grid) {}

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // The editor is destroyed by the commit; let this handler finish first.
            QTimer::singleShot(0, grid_, [g = grid_] { g->UserCommitEdit(); });
            return;
        }
        if (e->key() == Qt::Key_Escape) {
            QTimer::singleShot(0, grid_, [g = grid_] { g->UserCancelEdit(); });
            return;
        }
        QLineEdit::keyPressEvent(e);
    }

private:
    TStringGrid* grid_;
};

// Ctrl+Delete, from the main keys or the keypad's.
bool IsDeleteRowKey(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Delete && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

QLineEdit* LineOf(QWidget* editor)
{
    if (auto* le = qobject_cast<QLineEdit*>(editor)) return le;
    return editor ? editor->findChild<QLineEdit*>() : nullptr;
}

std::string TextOf(QWidget* editor)
{
    if (auto* cb = qobject_cast<QComboBox*>(editor)) return FromQ(cb->currentText());
    if (auto* le = LineOf(editor)) return FromQ(le->text());
    return {};
}

// false when a list editor does not offer the text.
bool PutText(QWidget* editor, const std::string& text)
{
    if (auto* cb = qobject_cast<QComboBox*>(editor)) {
        const int i = cb->findText(ToQ(text), Qt::MatchExactly);
        if (cb->isEditable()) {
            cb->setCurrentIndex(i);
            cb->setEditText(ToQ(text));
            return true;
        }
        if (i < 0) return false;
        cb->setCurrentIndex(i);
        return true;
    }
    if (auto* le = LineOf(editor)) {
        le->setText(ToQ(text));
        return true;
    }
    return false;
}

} // namespace

// Makes the cell editors and paints cells in the grid's colours. Cell texts are
// written by the grid itself once the validation has passed.
class TGridDelegate : public QStyledItemDelegate {
public:
    explicit TGridDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        QWidget* editor = nullptr;
        switch (grid_->editorType_) {
        case edComboList:
        case edComboEdit: {
            auto* cb = new QComboBox(parent);
            cb->setEditable(grid_->editorType_ == edComboEdit);
            for (const auto& s : grid_->comboItems_) cb->addItem(ToQ(s));
            editor = cb;
            break;
        }
        case edEditBtn: {
            auto* box = new QWidget(parent);
            box->setAutoFillBackground(true);
            auto* layout = new QHBoxLayout(box);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
            auto* line = new EllipsisLine(box, grid_);
            line->setFrame(false);
            auto* button = new QToolButton(box);
            button->setText("...");
            layout->addWidget(line, 1);
            layout->addWidget(button);
            box->setFocusProxy(line);
            QObject::connect(button, &QToolButton::clicked, grid_, [g = grid_] { g->EllipsisPressed(); });
            editor = box;
            break;
        }
        case edNormal:
        default: {
            auto* le = new QLineEdit(parent);
            le->setFrame(false);
            editor = le;
            break;
        }
        }
        grid_->EditorCreated(editor, index.column(), index.row());
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // Only when the editor opens: later changes of the cell (the validation
        // writes it) must not overwrite what the user typed.
        if (editor->property("gridEditorReady").toBool()) return;
        editor->setProperty("gridEditorReady", true);
        PutText(editor, grid_->Cell(index.column(), index.row()));
    }

    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        TColor brush = clWhite;
        TColor font = clBlack;
        grid_->CellColors(index.column(), index.row(), brush, font);
        option->backgroundBrush = QBrush(ToQColor(brush));
        option->palette.setColor(QPalette::Text, ToQColor(font));
    }

private:
    TStringGrid* grid_;
};

// ---- TGridCell ------------------------------------------------------------

std::string TGridCell::str() const { return grid_.Cell(col_, row_); }

TGridCell& TGridCell::operator=(const std::string& text)
{
    grid_.SetCell(col_, row_, text);
    return *this;
}

// ---- TStringGrid ----------------------------------------------------------

TStringGrid::TStringGrid(QWidget* parent, int colCount, int rowCount)
    : TControlOf<QTableWidget>(rowCount, colCount, parent)
{
    setItemDelegate(new TGridDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setDefaultSectionSize(64);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    SetOptions(goEditing);
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (OnClickCell) OnClickCell(this, row, col);
    });
    clickEdit_.setSingleShot(true);
    connect(&clickEdit_, &QTimer::timeout, this, [this] { ClickEditDue(); });
    // Rows added, removed or refilled under a waiting click: the cell clicked is not the one
    // the user would now get an editor in.
    QAbstractItemModel* m = model();
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                        &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        modelWatch_.push_back(connect(m, signal, this, [this] { DropClickEdit(); }));
    modelWatch_.push_back(connect(m, &QAbstractItemModel::modelReset, this, [this] { DropClickEdit(); }));
    modelWatch_.push_back(connect(m, &QAbstractItemModel::layoutChanged, this, [this] { DropClickEdit(); }));
    // Row numbers follow every change of the rows, and of a row's cells when they decide.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        modelWatch_.push_back(
            connect(m, signal, this, [this](const QModelIndex&, int first, int) { NumberRows(first); }));
    modelWatch_.push_back(connect(m, &QAbstractItemModel::modelReset, this, [this] { NumberRows(fixedRows_); }));
    modelWatch_.push_back(connect(m, &QAbstractItemModel::layoutChanged, this, [this] { NumberRows(fixedRows_); }));
    modelWatch_.push_back(connect(m, &QAbstractItemModel::dataChanged, this,
                                  [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                                      for (int r = topLeft.row(); r <= bottomRight.row(); ++r) NumberRow(r);
                                  }));
    modelWatch_.push_back(connect(
        m, &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
            const QModelIndex at = clickEditAt_;
            if (!at.isValid() || at.row() < topLeft.row() || at.row() > bottomRight.row() ||
                at.column() < topLeft.column() || at.column() > bottomRight.column())
                return;
            if (roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole)) DropClickEdit();
        }));
    // Last, so that the page told of the cursor's row finds the rows numbered.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        modelWatch_.push_back(connect(m, signal, this, [this] { RowsChanged(); }));
}

TStringGrid::~TStringGrid()
{
    // The view's own destruction empties the model, after this grid's members are gone.
    for (const QMetaObject::Connection& c : modelWatch_) disconnect(c);
    DropClickEdit();
}

std::string TStringGrid::Cell(int col, int row) const
{
    if (!InGrid(col, row)) return {};
    const QTableWidgetItem* it = item(row, col);
    return it ? FromQ(it->text()) : std::string();
}

void TStringGrid::SetCell(int col, int row, const std::string& text)
{
    if (!InGrid(col, row)) throw std::out_of_range("grid cell out of bounds");
    if (text.empty() && !item(row, col)) return;
    EnsureItem(col, row)->setText(ToQ(text));
}

void TStringGrid::SetRowCount(int rows) { setRowCount(rows < 0 ? 0 : rows); }

void TStringGrid::SetColCount(int cols)
{
    if (cols < 0) cols = 0;
    // The view would drop the editor of a column taken away without a word to the grid.
    if (editor_ && editCol_ >= cols) UserCancelEdit();
    setColumnCount(cols);
}

void TStringGrid::SetFixedRows(int rows)
{
    fixedRows_ = rows < 0 ? 0 : rows;
    NumberRows(fixedRows_);
    viewport()->update();
}

void TStringGrid::SetFixedCols(int cols)
{
    fixedCols_ = cols < 0 ? 0 : cols;
    viewport()->update();
}

void TStringGrid::ClearRows(int row, int count)
{
    for (int r = row; r < row + count && r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c)
            if (r >= 0 && item(r, c)) item(r, c)->setText(QString());
}

void TStringGrid::ClearNormalCells()
{
    for (int r = fixedRows_; r < RowCount(); ++r)
        for (int c = fixedCols_; c < ColCount(); ++c)
            if (item(r, c)) item(r, c)->setText(QString());
}

void TStringGrid::InsertRows(int row, int count)
{
    if (row < 0 || row > RowCount()) throw std::out_of_range("grid row out of bounds");
    for (int i = 0; i < count; ++i) insertRow(row);
}

void TStringGrid::RemoveRows(int row, int count)
{
    if (row < 0 || row >= RowCount()) throw std::out_of_range("grid row out of bounds");
    for (int i = 0; i < count && row < RowCount(); ++i) removeRow(row);
}

QTableWidgetItem* TStringGrid::EnsureItem(int col, int row)
{
    if (!InGrid(col, row)) throw std::out_of_range("grid cell out of bounds");
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, col, it);
    }
    return it;
}

void TStringGrid::SetCellColor(int col, int row, TColor brush) { EnsureItem(col, row)->setData(Qt::UserRole + 1, brush); }

void TStringGrid::SetCellFontColor(int col, int row, TColor font) { EnsureItem(col, row)->setData(Qt::UserRole + 2, font); }

void TStringGrid::CellColors(int col, int row, TColor& brush, TColor& font) const
{
    brush = IsFixed(col, row) ? clBtnFace : clWhite;
    font = clBlack;
    if (const QTableWidgetItem* it = InGrid(col, row) ? item(row, col) : nullptr) {
        const QVariant b = it->data(Qt::UserRole + 1);
        const QVariant f = it->data(Qt::UserRole + 2);
        if (b.isValid()) brush = b.toInt();
        if (f.isValid()) font = f.toInt();
    }
    if (OnGetCellColor) OnGetCellColor(const_cast<TStringGrid*>(this), row, col, brush, font);
}

void TStringGrid::SetOptions(TGridOptions options)
{
    options_ = options;
    setSelectionBehavior(options & goRowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setSelectionMode(options & goRangeSelect ? QAbstractItemView::ContiguousSelection
                                             : QAbstractItemView::SingleSelection);
    UpdateEditTriggers();
}

void TStringGrid::UpdateEditTriggers()
{
    setEditTriggers(options_ & goEditing ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                                               QAbstractItemView::AnyKeyPressed
                                         : QAbstractItemView::NoEditTriggers);
}

void TStringGrid::MoveCurrent(int col, int row)
{
    internalMove_ = true;
    setCurrentCell(row, col);
    internalMove_ = false;
}

void TStringGrid::SetRow(int row)
{
    if (editor_) UserCancelEdit();
    if (row < 0 || row >= RowCount()) return;
    MoveCurrent(Col() >= 0 ? Col() : fixedCols_, row);
}

void TStringGrid::SetCol(int col)
{
    if (editor_) UserCancelEdit();
    if (col < 0 || col >= ColCount()) return;
    MoveCurrent(col, Row() >= 0 ? Row() : fixedRows_);
}

std::string TStringGrid::EditorText() const { return TextOf(editor_); }

QWidget* TStringGrid::OwnEditor(QWidget* w) const
{
    for (QWidget* p = w; p && editor_; p = p->parentWidget())
        if (p == editor_) return editor_;
    return nullptr;
}

void TStringGrid::EditorCreated(QWidget* editor, int col, int row)
{
    editor_ = editor;
    editCol_ = col;
    editRow_ = row;
    refused_ = false;
    refusedText_.reset();
    // The editor would take Ctrl+Delete as its own (it erases to the word's end, the whole text
    // when all of it is selected): the grid sees it first, to delete the row.
    editor->installEventFilter(this);
    if (QLineEdit* line = LineOf(editor); line && line != editor) line->installEventFilter(this);
}

bool TStringGrid::EditRefused() const { return editor_ && refusedText_ && *refusedText_ == TextOf(editor_); }

void TStringGrid::CloseTakenEditor()
{
    QWidget* e = editor_;
    editor_ = nullptr;
    editCol_ = editRow_ = -1;
    refusedText_.reset();
    QTableWidget::closeEditor(e, QAbstractItemDelegate::NoHint);
}

void TStringGrid::RefocusEditor()
{
    if (!editor_) return;
    QPointer<QWidget> e = editor_;
    QTimer::singleShot(0, this, [this, e] {
        if (!e || e != editor_ || !e->isVisible() || !isVisible()) return;
        // The message that refused the text may have left no window active to give the keys to.
        if (!window()->isActiveWindow() && !QApplication::activeModalWidget()) window()->activateWindow();
        if (QWidget* line = LineOf(e))
            line->setFocus();
        else
            e->setFocus();
    });
}

void TStringGrid::EllipsisPressed()
{
    if (!editor_) return;
    std::string value = TextOf(editor_);
    if (OnEllipsClick) OnEllipsClick(this, editCol_, editRow_, value);
    if (editor_) PutText(editor_, value);
}

bool TStringGrid::Validate()
{
    const int col = editCol_;
    const int row = editRow_;
    const std::string typed = TextOf(editor_);
    const std::string old = Cell(col, row);
    // While the handler runs, the cell holds what was typed, so that code
    // reading the grid sees the new value.
    SetCell(col, row, typed);
    std::string value = typed;
    bool valid = true;
    if (OnCellValidate) {
        textBeforeEdit_ = old;
        validating_ = true;
        try {
            OnCellValidate(this, col, row, value, valid);
        } catch (...) {
            validating_ = false;
            SetCell(col, row, old);
            throw;
        }
        validating_ = false;
    }
    if (!valid) {
        SetCell(col, row, old);
        refused_ = true;
        if (editor_) refusedText_ = TextOf(editor_);
        return false;
    }
    refusedText_.reset();
    SetCell(col, row, value);
    if (editor_) PutText(editor_, value);
    if (keepsEmptyRow_ && row == RowCount() - 1 && value.find_first_not_of(' ') != std::string::npos) AddRow();
    modified_ = true;
    refused_ = false;
    return true;
}

bool TStringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const EditTrigger last = lastTrigger_;
    lastTrigger_ = trigger;
    // A click on the selected cell opens its editor only when no second click
    // follows, so that a double click's own action comes first. The view would
    // wait with a timer of its own and drop every key typed meanwhile: a fast
    // "100" after the click became "00". The grid waits itself, and anything
    // else that comes (a key, a double click, a move, another click) ends the wait.
    if (trigger == SelectedClicked) {
        if (editor_ || !index.isValid() || !(editTriggers() & SelectedClicked) || last == DoubleClicked) return false;
        StartClickEdit(index);
        return true;
    }
    DropClickEdit();
    if (!index.isValid()) return QTableWidget::edit(index, trigger, event);
    if (editor_) {
        // One editor at a time; a refused one stays until it is fixed or dropped, and it
        // takes what the user types on the grid meanwhile.
        if (trigger != AnyKeyPressed && trigger != EditKeyPressed && trigger != AllEditTriggers) return false;
        QWidget* line = LineOf(editor_);
        QWidget* to = line ? line : editor_;
        to->setFocus();
        if (trigger == AnyKeyPressed && event) {
            auto* key = dynamic_cast<QKeyEvent*>(event);
            if (key && !key->text().isEmpty() && key->text().at(0).isPrint()) {
                QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
                QCoreApplication::sendEvent(to, &copy);
            }
        }
        return true;
    }
    // Only ask the handlers when an editor would really open.
    if (trigger != AllEditTriggers && !(editTriggers() & trigger)) return QTableWidget::edit(index, trigger, event);
    if (trigger == AnyKeyPressed) {
        auto* key = dynamic_cast<QKeyEvent*>(event);
        if (!key || key->text().isEmpty() || !key->text().at(0).isPrint()) return false;
    }
    const int col = index.column();
    const int row = index.row();
    if (IsFixed(col, row) || !(options_ & goEditing)) return false;
    bool canEdit = true;
    if (OnCanEditCell) OnCanEditCell(this, row, col, canEdit);
    if (!canEdit) return false;
    editorType_ = edNormal;
    if (OnGetEditorType) OnGetEditorType(this, col, row, editorType_);
    return QTableWidget::edit(index, trigger, event);
}

void TStringGrid::StartClickEdit(const QModelIndex& index)
{
    clickEditAt_ = index;
    // Clicks elsewhere are seen only while the wait lasts.
    if (!clickEdit_.isActive()) qApp->installEventFilter(this);
    clickEdit_.start(QApplication::doubleClickInterval());
}

void TStringGrid::DropClickEdit()
{
    if (clickEdit_.isActive()) qApp->removeEventFilter(this);
    clickEdit_.stop();
    clickEditAt_ = QPersistentModelIndex();
}

void TStringGrid::ClickEditDue()
{
    const QModelIndex at = clickEditAt_;
    DropClickEdit();
    if (editor_ || !at.isValid() || at != currentIndex() || !isVisible() || !isEnabled()) return;
    edit(at, AllEditTriggers, nullptr);
}

bool TStringGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Ctrl+Delete typed in the open editor deletes the row as it does on the grid: the edit is
    // dropped, neither put into the cell nor asked about.
    if (event->type() == QEvent::KeyPress && allowDeleteRow_ && IsDeleteRowKey(static_cast<QKeyEvent*>(event)) &&
        OwnEditor(qobject_cast<QWidget*>(watched))) {
        UserDeleteRow(Row());
        return true;
    }
    // A button pressed, a page chosen, the focus taken by a dialog: the user has moved on, and an
    // editor opening in the cell afterwards would take the keyboard from what came next.
    if (clickEdit_.isActive() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w != viewport() && !viewport()->isAncestorOf(w)) DropClickEdit();
    }
    return TControlOf<QTableWidget>::eventFilter(watched, event);
}

void TStringGrid::focusOutEvent(QFocusEvent* event)
{
    DropClickEdit();
    TControlOf<QTableWidget>::focusOutEvent(event);
}

// The view drops the editor of a row taken away on its own, and would stay in its
// editing state with nothing to edit: every cell would then ignore the keyboard.
void TStringGrid::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    if (editor_ && editRow_ >= start && editRow_ <= end) UserCancelEdit();
    // The view moves the cursor off a removed row to the one below, named by its number from
    // before the removal: a page keeping that number would act on the row after the one shown.
    // The cursor's row is told once the rows stand.
    if (Row() >= start) currentShifted_ = true;
    rowsRemoving_ = true;
    TControlOf<QTableWidget>::rowsAboutToBeRemoved(parent, start, end);
    if (editor_ && editRow_ > end) editRow_ -= end - start + 1;
}

void TStringGrid::rowsInserted(const QModelIndex& parent, int start, int end)
{
    TControlOf<QTableWidget>::rowsInserted(parent, start, end);
    if (editor_ && editRow_ >= start) editRow_ += end - start + 1;
    if (Row() > end) currentShifted_ = true;  // pushed down: its number changed under the page
}

void TStringGrid::RowsChanged()
{
    rowsRemoving_ = false;
    if (!currentShifted_ || userRowChange_) return;
    currentShifted_ = false;
    // Rows moved or sorted are not the user choosing a cell.
    if (!internalMove_) TellCurrent();
}

void TStringGrid::TellCurrent()
{
    if (telling_ || !InGrid(Col(), Row())) return;
    const QScopedValueRollback<bool> telling(telling_, true);
    // No refusal: the cell the cursor left is gone or stands under another number.
    AskSelect(Col(), Row());
}

void TStringGrid::hideEvent(QHideEvent* event)
{
    DropClickEdit();
    // Hidden by code (its page changed or closed), not by the window being minimised: a text that
    // passes goes in, one refused is dropped, so that no editor waits behind a page the user
    // cannot see. (The user's own ways off a page finish the edit while it is still shown.)
    if (editor_ && !event->spontaneous() && !FinishEdit()) UserCancelEdit();
    TControlOf<QTableWidget>::hideEvent(event);
}

void TStringGrid::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled()) DropClickEdit();
    TControlOf<QTableWidget>::changeEvent(event);
}

void TStringGrid::commitData(QWidget* editor)
{
    if (!OwnEditor(editor)) {
        QTableWidget::commitData(editor);
        return;
    }
    // A dialog shown by the validation takes the focus away from the editor;
    // that must not start a second validation.
    if (validating_) return;
    // The focus gone elsewhere with a text refused already: it stays refused, unasked.
    if (EditRefused()) {
        refused_ = true;
        return;
    }
    Validate();
}

void TStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QWidget* own = OwnEditor(editor);
    if (!own) {
        QTableWidget::closeEditor(editor, hint);
        return;
    }
    if (validating_) return;
    if (hint != QAbstractItemDelegate::RevertModelCache && refused_) {
        refused_ = false;  // the refused text stays in the open editor, which keeps the keyboard
        RefocusEditor();
        return;
    }
    refused_ = false;
    refusedText_.reset();
    const int col = editCol_;
    const int row = editRow_;
    editor_ = nullptr;
    editCol_ = editRow_ = -1;
    QTableWidget::closeEditor(own, hint);
    // Enter commits with SubmitModelCache; Esc reverts, Tab asks for its own move.
    if (enterAdvances_ && hint == QAbstractItemDelegate::SubmitModelCache) MoveToNextCell(col, row);
}

bool TStringGrid::MoveToNextCell(int col, int row)
{
    const auto firstShown = [this] {
        for (int c = fixedCols_; c < ColCount(); ++c)
            if (!IsHiddenColumn(c)) return c;
        return -1;
    };
    int toCol = -1, toRow = -1;
    for (int r = row, c = col + 1; r < RowCount() && toCol < 0; ++r, c = fixedCols_) {
        for (; c < ColCount(); ++c)
            if (!IsHiddenColumn(c)) {
                toCol = c;
                toRow = r;
                break;
            }
    }
    if (toCol < 0 && enterAppendsRow_ && firstShown() >= 0) {
        AddRow();
        toCol = firstShown();
        toRow = RowCount() - 1;
    }
    if (toCol < 0) return false;
    setCurrentCell(toRow, toCol);  // as the user's own move: OnSelectCell may refuse it
    if (Col() != toCol || Row() != toRow) return false;
    if (OnAutoAdvance) OnAutoAdvance(this, toCol, toRow);
    return true;
}

void TStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (internalMove_ || rowsRemoving_) {
        QTableWidget::currentChanged(current, previous);
        return;
    }
    if (editor_ && (current.row() != editRow_ || current.column() != editCol_)) {
        // Leaving the edited cell: the typed text must pass first.
        if (!FinishEdit()) {
            MoveCurrent(editCol_, editRow_);
            return;
        }
    }
    QTableWidget::currentChanged(current, previous);
    if (current.isValid() && !AskSelect(current.column(), current.row()) && previous.isValid())
        MoveCurrent(previous.column(), previous.row());
}

bool TStringGrid::AskSelect(int col, int row)
{
    bool canSelect = true;
    if (OnSelectCell) OnSelectCell(this, col, row, canSelect);
    return canSelect;
}

void TStringGrid::keyPressEvent(QKeyEvent* event)
{
    // A key that would move the cursor off the edited cell (the editor passes on the ones it
    // has no use for): a text refused there keeps the cursor and the selection where they are.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (editor_ && !FinishEdit()) {
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    // Esc and Enter that reach the grid while its editor is open (the keyboard on the grid, as
    // after a click that the editor's text held back) are the editor's, as if typed in it: Esc
    // drops the edit and gives the cell its old text back, Enter offers the typed text.
    // (Keys typed in the editor that it passes on reach the grid too: the grid has no focus then.)
    if (editor_ && hasFocus() && !(event->modifiers() & ~Qt::KeypadModifier)) {
        if (event->key() == Qt::Key_Escape) {
            UserCancelEdit();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // What the item delegate does on Enter in the editor.
            QWidget* e = editor_;
            commitData(e);
            if (editor_ == e) closeEditor(e, QAbstractItemDelegate::SubmitModelCache);
            event->accept();
            return;
        }
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && enterAdvances_ && !editor_) {
        UserPressEnter();
        return;
    }
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier && allowInsertRow_) {
        UserInsertRow(Row() < fixedRows_ ? fixedRows_ : Row());
        return;
    }
    if (IsDeleteRowKey(event) && allowDeleteRow_) {
        UserDeleteRow(Row());
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && OnDblClickCell) OnDblClickCell(this, index.row(), index.column());
}

// ---- what the user does ---------------------------------------------------

TGridRect TStringGrid::Selection() const
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty()) return Row() < 0 ? TGridRect{} : TGridRect{Col(), Row(), Col(), Row()};
    TGridRect r{ranges[0].leftColumn(), ranges[0].topRow(), ranges[0].rightColumn(), ranges[0].bottomRow()};
    for (const QTableWidgetSelectionRange& g : ranges) {
        r.Left = std::min(r.Left, g.leftColumn());
        r.Top = std::min(r.Top, g.topRow());
        r.Right = std::max(r.Right, g.rightColumn());
        r.Bottom = std::max(r.Bottom, g.bottomRow());
    }
    return r;
}

bool TStringGrid::UserSelectRows(int first, int last)
{
    if (first > last) std::swap(first, last);
    if (first != last && !(options_ & goRangeSelect)) return false;
    if (!InGrid(fixedCols_, last) || !UserSelectCell(fixedCols_, first)) return false;
    clearSelection();
    setRangeSelected(QTableWidgetSelectionRange(first, (options_ & goRowSelect) ? 0 : fixedCols_, last,
                                                (options_ & goRowSelect) ? ColCount() - 1 : fixedCols_),
                     true);
    return true;
}

bool TStringGrid::UserSelectCell(int col, int row)
{
    if (!UserCanReach() || !InGrid(col, row) || IsFixed(col, row)) return false;
    if (editor_ && (col != editCol_ || row != editRow_) && !FinishEdit()) return false;
    if (col == Col() && row == Row()) return true;
    if (!AskSelect(col, row)) return false;
    MoveCurrent(col, row);
    return true;
}

bool TStringGrid::UserClickCell(int col, int row)
{
    if (!UserCanReach() || !InGrid(col, row)) return false;
    if (!IsFixed(col, row) && !UserSelectCell(col, row)) return false;
    if (OnClickCell) OnClickCell(this, row, col);
    return true;
}

bool TStringGrid::UserDblClickCell(int col, int row)
{
    if (!UserCanReach() || !InGrid(col, row)) return false;
    if (!IsFixed(col, row) && !UserSelectCell(col, row)) return false;
    if (OnDblClickCell) OnDblClickCell(this, row, col);
    return true;
}

bool TStringGrid::UserStartEdit(int col, int row)
{
    if (!UserCanReach() || !InGrid(col, row)) return false;
    if (editor_) return col == editCol_ && row == editRow_;
    if ((col != Col() || row != Row()) && !UserSelectCell(col, row)) return false;
    return edit(model()->index(row, col), AllEditTriggers, nullptr) && editor_;
}

bool TStringGrid::UserEditCell(int col, int row, const std::string& text)
{
    if (!UserStartEdit(col, row)) return false;
    if (!PutText(editor_, text)) {
        UserCancelEdit();
        return false;
    }
    return UserCommitEdit();
}

bool TStringGrid::UserEllipsisClick(int col, int row)
{
    if (!UserStartEdit(col, row)) return false;
    auto* button = editor_->findChild<QToolButton*>();
    if (!button) {
        UserCancelEdit();
        return false;
    }
    button->click();
    return UserCommitEdit();
}

bool TStringGrid::UserCommitEdit()
{
    if (!editor_) return false;
    // What the item delegate does on Enter, without waiting for the event loop; Enter
    // asks again about a text refused before.
    QWidget* e = editor_;
    if (!validating_) Validate();
    closeEditor(e, QAbstractItemDelegate::SubmitModelCache);
    return !editor_;
}

bool TStringGrid::FinishEdit()
{
    if (!editor_) return true;
    if (validating_ || EditRefused() || !Validate()) {
        refused_ = false;
        RefocusEditor();
        return false;
    }
    CloseTakenEditor();
    return true;
}

bool FinishGridEdits(QWidget* root)
{
    if (!root) return true;
    for (TStringGrid* g : root->findChildren<TStringGrid*>())
        if (g->IsEditing() && g->isVisible() && !g->FinishEdit()) return false;
    return true;
}

void TStringGrid::UserCancelEdit()
{
    if (editor_) closeEditor(editor_, QAbstractItemDelegate::RevertModelCache);
}

bool TStringGrid::UserInsertRow(int row)
{
    if (!UserCanReach() || !allowInsertRow_ || row < fixedRows_ || row > RowCount()) return false;
    bool canInsert = true;
    if (OnCanInsertRow) OnCanInsertRow(this, row, canInsert);
    if (!canInsert) return false;
    if (editor_) UserCancelEdit();
    {
        const QScopedValueRollback<bool> changing(userRowChange_, true);
        insertRow(row);
        // The cursor goes to the new row, the one to type into: left on the row pushed down, what is
        // typed next (or a Ctrl+Delete) would go to the data the user meant to keep.
        MoveCurrent(Col() >= fixedCols_ ? Col() : fixedCols_, row);
        modified_ = true;
        if (OnAutoInsertRow) OnAutoInsertRow(this, row);
    }
    // The page is told of the new row, filled as it now stands: a row it kept would be the one
    // pushed down.
    currentShifted_ = false;
    TellCurrent();
    return true;
}

bool TStringGrid::UserDeleteRow(int row)
{
    if (!UserCanReach() || !allowDeleteRow_ || row < fixedRows_ || row >= RowCount()) return false;
    bool canDelete = true;
    if (OnCanDeleteRow) OnCanDeleteRow(this, row, canDelete);
    if (!canDelete) return false;
    if (editor_) UserCancelEdit();
    {
        const QScopedValueRollback<bool> changing(userRowChange_, true);
        // The last data row is emptied rather than removed: a grid keeps one row to type into.
        if (RowCount() <= fixedRows_ + 1) {
            ClearRows(row, 1);
        } else {
            const bool atCursor = row == Row();
            removeRow(row);
            // The cursor keeps its place, now on the row that moved up (on the last one when the
            // last was deleted), whatever the selection mode.
            if (atCursor) MoveCurrent(Col() >= fixedCols_ ? Col() : fixedCols_, std::min(row, RowCount() - 1));
        }
        modified_ = true;
        if (OnAutoDeleteRow) OnAutoDeleteRow(this, row);
    }
    // The page is told of the row under the cursor by its number as it now stands.
    currentShifted_ = false;
    TellCurrent();
    return true;
}

bool TStringGrid::UserPressEnter()
{
    if (!UserCanReach() || editor_ || !enterAdvances_ || !InGrid(Col(), Row())) return false;
    return MoveToNextCell(Col(), Row());
}

std::string TStringGrid::UserHintAt(int col, int row)
{
    if (!InGrid(col, row)) return {};
    std::string hint = Hint();
    if (OnGridHint) OnGridHint(this, row, col, hint);
    return hint;
}

bool TStringGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && OnGridHint) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const std::string hint = index.isValid() ? UserHintAt(index.column(), index.row()) : std::string();
        if (hint.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), ToQ(hint), viewport());
        return true;
    }
    return QTableWidget::viewportEvent(event);
}

// ---- row numbers -----------------------------------------------------------

void TStringGrid::SetRowNumbers(bool on, TRowNumbered numbered)
{
    rowNumbers_ = on;
    rowNumbered_ = std::move(numbered);
    NumberRows(fixedRows_);
}

void TStringGrid::NumberRows(int from)
{
    if (!rowNumbers_) return;
    for (int r = std::max(from, fixedRows_); r < RowCount(); ++r) NumberRow(r);
}

void TStringGrid::NumberRow(int row)
{
    if (!rowNumbers_ || numbering_ || row < fixedRows_ || row >= RowCount() || ColCount() == 0) return;
    const std::string number = !rowNumbered_ || rowNumbered_(*this, row) ? std::to_string(row) : std::string();
    if (Cell(0, row) == number) return;
    numbering_ = true;
    SetCell(0, row, number);
    numbering_ = false;
}

// ---- saving ----------------------------------------------------------------

bool TStringGrid::SaveToCSV(const std::string& path) const
{
    std::vector<int> cols;
    for (int v = 0; v < ColCount(); ++v) {
        const int c = horizontalHeader()->logicalIndex(v);
        if (c >= 0 && !IsHiddenColumn(c)) cols.push_back(c);
    }
    std::string text;
    for (int r = 0; r < RowCount(); ++r) {
        for (std::size_t i = 0; i < cols.size(); ++i) {
            if (i > 0) text += ',';
            const std::string cell = Utf8ToCp949(Cell(cols[i], r));
            if (cell.find_first_of(",\"\r\n") == std::string::npos) {
                text += cell;
                continue;
            }
            text += '"';
            for (char ch : cell) {
                if (ch == '"') text += '"';
                text += ch;
            }
            text += '"';
        }
        text += "\r\n";
    }
    return SaveTextFile(path, text);
}

// ---- rows moved and sorted ------------------------------------------------

void TStringGrid::MoveRow(int from, int to)
{
    if (from == to || from < fixedRows_ || to < fixedRows_ || from >= RowCount() || to >= RowCount()) return;
    if (editor_) UserCancelEdit();
    std::vector<QTableWidgetItem*> cells(ColCount());
    for (int c = 0; c < ColCount(); ++c) cells[c] = takeItem(from, c);
    // Moving rows must not look like the user choosing a cell.
    internalMove_ = true;
    removeRow(from);
    insertRow(to);
    for (int c = 0; c < ColCount(); ++c)
        if (cells[c]) setItem(to, c, cells[c]);
    internalMove_ = false;
}

bool TStringGrid::UserMoveRow(int from, int to)
{
    if (!UserCanReach() || !(options_ & goRowMoving)) return false;
    if (from == to || from < fixedRows_ || to < fixedRows_ || from >= RowCount() || to >= RowCount()) return false;
    MoveRow(from, to);
    modified_ = true;
    if (OnRowMoved) OnRowMoved(this, from, to);
    return true;
}

void TStringGrid::SortByColumn(int col)
{
    if (col < 0 || col >= ColCount() || RowCount() <= fixedRows_ + 1) return;
    SortSettings.Column = col;
    if (editor_) UserCancelEdit();
    std::function<int(std::string_view, std::string_view)> compare = SortSettings.Compare;
    if (!compare) compare = CompareBytes;
    struct Row {
        std::string key;
        std::vector<QTableWidgetItem*> cells;
    };
    std::vector<Row> rows;
    for (int r = fixedRows_; r < RowCount(); ++r) {
        Row row{Cell(col, r), std::vector<QTableWidgetItem*>(ColCount())};
        for (int c = 0; c < ColCount(); ++c) row.cells[c] = takeItem(r, c);
        rows.push_back(std::move(row));
    }
    const bool ascending = SortSettings.Ascending, blanksLast = SortSettings.BlanksLast;
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        if (a.key.empty() != b.key.empty()) return a.key.empty() != blanksLast;
        const int d = compare(a.key, b.key);
        return ascending ? d < 0 : d > 0;
    });
    internalMove_ = true;
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < ColCount(); ++c)
            if (rows[i].cells[c]) setItem(fixedRows_ + static_cast<int>(i), c, rows[i].cells[c]);
    internalMove_ = false;
    viewport()->update();
}

void TStringGrid::mousePressEvent(QMouseEvent* event)
{
    dragRow_ = -1;
    const QModelIndex index = indexAt(event->position().toPoint());
    // A press on another cell leaves the edited one: a text refused there keeps the cursor
    // (and the selection) where it is.
    if (editor_ && index.isValid() && (index.row() != editRow_ || index.column() != editCol_) && !FinishEdit()) {
        event->accept();
        return;
    }
    if ((options_ & goRowMoving) && index.isValid() && index.column() < fixedCols_ && index.row() >= fixedRows_ &&
        event->button() == Qt::LeftButton)
        dragRow_ = index.row();
    QTableWidget::mousePressEvent(event);
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const int from = dragRow_;
    dragRow_ = -1;
    QTableWidget::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (from >= 0 && index.isValid() && index.row() != from) UserMoveRow(from, index.row());
}
