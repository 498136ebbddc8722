/*
 * Wraps Qt widgets so that handlers held as std::function members hear of user actions while
 * changes made by code stay silent. The silence comes from a programmatic_ flag that signal
 * handlers check, from blocked signals in the combo box, and from connecting to Qt signals that
 * setters do not emit. The User* methods test whether the control can be reached, then drive the
 * widget so that its signal fires the event, or call the handler directly. In the pager a user's
 * tab change passes LeavePage and OnChanging before it stands, and shown_ holds the page to return
 * to.
 */
#include "Controls.h"

#include "StringGrid.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QWheelEvent>

QString ToQ(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string FromQ(const QString& s) { return s.toStdString(); }
QColor ToQColor(TColor c) { return QColor(ColorRed(c), ColorGreen(c), ColorBlue(c)); }
TColor FromQColor(const QColor& c) { return RGBColor(c.red(), c.green(), c.blue()); }

namespace {
// Calling an empty std::function throws std::bad_function_call, so an event nobody has set is
// passed over here.
void Fire(const TNotifyEvent& event, TObject* sender)
{
    if (event) event(sender);
}
} // namespace

// ---- TLabel ---------------------------------------------------------------

namespace {
TMouseButton ButtonOf(const QMouseEvent* e)
{
    return e->button() == Qt::RightButton ? mbRight : e->button() == Qt::MiddleButton ? mbMiddle : mbLeft;
}
// The bits add up: Shift and Ctrl held together give 1 | 4 = 5.
TShiftState ShiftOf(const QMouseEvent* e)
{
    TShiftState shift = 0;
    if (e->modifiers() & Qt::ShiftModifier) shift |= ssShift;
    if (e->modifiers() & Qt::AltModifier) shift |= ssAlt;
    if (e->modifiers() & Qt::ControlModifier) shift |= ssCtrl;
    return shift;
}
} // namespace

TLabel::TLabel(QWidget* parent, const std::string& caption) : TControlOf<QLabel>(ToQ(caption), parent) {}

bool TLabel::UserMouseDown(TMouseButton button, TShiftState shift)
{
    if (!UserCanReach()) return false;
    if (OnMouseDown) OnMouseDown(this, button, shift, 0, 0);
    return true;
}

bool TLabel::UserDblClick()
{
    if (!UserCanReach()) return false;
    if (OnDblClick) OnDblClick(this);
    return true;
}

void TLabel::mousePressEvent(QMouseEvent* e)
{
    QLabel::mousePressEvent(e);
    if (!OnMouseDown) return;
    const QPoint at = e->position().toPoint();
    OnMouseDown(this, ButtonOf(e), ShiftOf(e), at.x(), at.y());
}

// Qt's default double-click handler calls the virtual mousePressEvent, so the second press fires
// OnMouseDown too, before OnDblClick. UserDblClick fires OnDblClick alone.
void TLabel::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLabel::mouseDoubleClickEvent(e);
    if (OnDblClick) OnDblClick(this);
}

void TLabel::SetFontColor(TColor color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, ToQColor(color));
    setPalette(p);
}

// ---- TEdit ----------------------------------------------------------------

TEdit::TEdit(QWidget* parent, const std::string& text) : TControlOf<QLineEdit>(ToQ(text), parent)
{
    // textChanged comes for typing and for setText alike; the flag is what tells the two apart.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!programmatic_) Fire(OnChange, this);
    });
}

void TEdit::SetText(const std::string& text)
{
    // A flag is used rather than blocked signals, so other listeners of textChanged still hear of
    // the new text.
    programmatic_ = true;
    setText(ToQ(text));
    programmatic_ = false;
}

bool TEdit::UserType(const std::string& text)
{
    if (!UserCanReach() || isReadOnly()) return false;
    const QString q = ToQ(text);
    if (q == this->text()) return true;  // nothing changes, nothing fires
    setText(q);                          // textChanged fires OnChange
    return true;
}

// ---- TButton --------------------------------------------------------------

TButton::TButton(QWidget* parent, const std::string& caption) : TControlOf<QPushButton>(ToQ(caption), parent)
{
    connect(this, &QPushButton::clicked, this, [this] { Fire(OnClick, this); });
}

void TButton::SetDown(bool down)
{
    down_ = down;
    setDown(down);
}

bool TButton::UserClick()
{
    if (!UserCanReach()) return false;
    click();
    return true;
}


// OnMouseDown runs before the click, in the order a real press gives. A right or middle press
// stops there, without OnClick.
bool TButton::UserMouseDown(TMouseButton button, TShiftState shift)
{
    if (!UserCanReach()) return false;
    if (OnMouseDown) OnMouseDown(this, button, shift, 0, 0);
    if (button == mbLeft) click();
    return true;
}

void TButton::mousePressEvent(QMouseEvent* e)
{
    if (OnMouseDown) {
        const QPoint at = e->position().toPoint();
        OnMouseDown(this, ButtonOf(e), ShiftOf(e), at.x(), at.y());
    }
    QPushButton::mousePressEvent(e);
}

// ---- TCheckBox ------------------------------------------------------------

TCheckBox::TCheckBox(QWidget* parent, const std::string& caption) : TCheckableOf<QCheckBox>(caption, parent)
{
    // toggled also comes when code changes the state; SetChecked raises programmatic_ around the
    // change, and Clicked() then stays silent.
    connect(this, &QCheckBox::toggled, this, [this] { Clicked(); });
}

// ---- TRadioButton ---------------------------------------------------------

// Only its own click fires: a sibling's click turning it off does not.
TRadioButton::TRadioButton(QWidget* parent, const std::string& caption) : TCheckableOf<QRadioButton>(caption, parent)
{
    // clicked is not emitted by setChecked, nor when a sibling switches this button off. It does
    // come again when a button already on is clicked.
    connect(this, &QRadioButton::clicked, this, [this] { Clicked(); });
}

// ---- TDateTimePicker ------------------------------------------------------

TDateTimePicker::TDateTimePicker(QWidget* parent) : QDateTimeEdit(parent) { setFocusPolicy(Qt::StrongFocus); }

// StrongFocus, set in the constructor, leaves out focus by wheel. With Qt's wheel focus the turn
// itself would give the picker the focus first, and hasFocus() would be true below.
void TDateTimePicker::wheelEvent(QWheelEvent* e)
{
    // As the drop-down list: a wheel over the page scrolls the page.
    if (!hasFocus()) {
        e->ignore();
        return;
    }
    QDateTimeEdit::wheelEvent(e);
}

// ---- TComboBox ------------------------------------------------------------

TComboBox::TComboBox(QWidget* parent, TComboStyle style) : TControlOf<QComboBox>(parent)
{
    SetStyle(style);
    // A wheel must not pick an item on its way over the box (see wheelEvent).
    setFocusPolicy(Qt::StrongFocus);
    // Only the user's choice fires; the item index set by code does not.
    connect(this, &QComboBox::activated, this, [this] { Fire(OnChange, this); });
}

void TComboBox::wheelEvent(QWheelEvent* e)
{
    // A wheel turned over a page scrolls the page; only the box the user is
    // working in takes it as a choice.
    if (!hasFocus()) {
        e->ignore();
        return;
    }
    QComboBox::wheelEvent(e);
}

void TComboBox::SetStyle(TComboStyle style)
{
    setEditable(style == csDropDown);
    // setEditable creates the line edit, so it is connected here. The comparison keeps a second
    // call with csDropDown from connecting the same line twice, which would fire OnChange twice
    // per keystroke.
    if (isEditable() && lineEdit() != watchedLine_) {
        watchedLine_ = lineEdit();
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
            if (!programmatic_) Fire(OnChange, this);
        });
    }
}

TStringList TComboBox::Items() const
{
    TStringList items;
    for (int i = 0; i < count(); ++i) items.Add(FromQ(itemText(i)));
    return items;
}

void TComboBox::SetItems(const TStringList& items)
{
    QSignalBlocker block(this);
    // Clearing the list empties the edit line too, so a typed text is saved and put back. With
    // "abc" typed, new items leave "abc" in the box and ItemIndex() at -1.
    const QString text = currentText();
    QComboBox::clear();
    for (const auto& s : items) addItem(ToQ(s));
    // Qt chooses the first item added to an empty list by itself; this undoes it. It also empties
    // the edit line, so the text must be restored afterwards.
    setCurrentIndex(-1);
    if (isEditable()) setEditText(text);
}

int TComboBox::AddItem(const std::string& item)
{
    QSignalBlocker block(this);
    // Adding the first item makes Qt choose it. keep is then -1, and going back to -1 empties the
    // edit line, which is why the text is saved as well.
    const int keep = currentIndex();
    const QString text = currentText();
    addItem(ToQ(item));
    // A list that was empty keeps showing nothing until something is chosen.
    setCurrentIndex(keep);
    if (isEditable() && keep < 0) setEditText(text);
    return count() - 1;
}

void TComboBox::ClearItems()
{
    QSignalBlocker block(this);
    const QString text = currentText();
    QComboBox::clear();
    if (isEditable()) setEditText(text);
}

void TComboBox::Clear()
{
    QSignalBlocker block(this);
    QComboBox::clear();
    if (isEditable()) setEditText(QString());
}

void TComboBox::SetItemIndex(int index)
{
    QSignalBlocker block(this);
    // An index outside the list means no choice: with three items, both 3 and -7 give -1.
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void TComboBox::SetText(const std::string& text)
{
    QSignalBlocker block(this);
    programmatic_ = true;
    // The match is exact. In an editable box the text stands even if no item has it, with the
    // index at -1; in a pure list an unknown text leaves the present choice alone.
    const int i = findText(ToQ(text), Qt::MatchExactly);
    if (isEditable()) {
        // The index comes first: setCurrentIndex writes the item's text, or nothing for -1, into
        // the line and would overwrite the new text.
        setCurrentIndex(i);
        setEditText(ToQ(text));
    } else if (i >= 0) {
        setCurrentIndex(i);
    }
    programmatic_ = false;
}

bool TComboBox::UserChoose(int index)
{
    if (!UserCanReach() || index < 0 || index >= count()) return false;
    // setCurrentIndex does not emit activated, so it is emitted by hand. Choosing the item already
    // chosen fires OnChange again, as a pick from the open list does.
    setCurrentIndex(index);
    emit activated(index);
    return true;
}

bool TComboBox::UserChoose(const std::string& item)
{
    return UserChoose(findText(ToQ(item), Qt::MatchExactly));
}

bool TComboBox::UserType(const std::string& text)
{
    if (!UserCanReach() || !isEditable()) return false;
    setCurrentIndex(findText(ToQ(text), Qt::MatchExactly));
    // setText emits textChanged but not textEdited, so the connection made in SetStyle stays
    // silent and the one OnChange comes from the call below.
    lineEdit()->setText(ToQ(text));
    Fire(OnChange, this);
    return true;
}

// ---- TRadioGroup ----------------------------------------------------------

TRadioGroup::TRadioGroup(QWidget* parent, const std::string& caption)
    : TControlOf<QGroupBox>(ToQ(caption), parent), group_(new QButtonGroup(this)), layout_(new QVBoxLayout(this))
{
    group_->setExclusive(true);
    // idClicked comes for clicks, including click() from UserChoose, but not for setChecked.
    // index_ is set first, so a handler that asks ItemIndex() gets the new choice.
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        index_ = id;
        Fire(OnClick, this);
    });
}

TRadioGroup::~TRadioGroup() = default;

void TRadioGroup::SetItems(const TStringList& items)
{
    for (auto* b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    items_ = items;
    for (int i = 0; i < items.Count(); ++i) {
        auto* b = new QRadioButton(ToQ(items[i]), this);
        // The item's position serves as the button's id; Select and UserChoose rely on the two
        // being equal.
        group_->addButton(b, i);
        layout_->addWidget(b);
    }
    // The chosen index is kept where it still fits, whatever text now stands there: index 2
    // survives a new list of three items but turns into -1 with two.
    Select(index_ < items.Count() ? index_ : -1);
}

void TRadioGroup::Select(int index)
{
    index_ = index;
    // Exclusive groups cannot show "none" unless exclusivity is lifted for a moment.
    group_->setExclusive(false);
    // With exclusivity off, each button is set on its own, so -1 matches no id and leaves them all
    // off.
    for (auto* b : group_->buttons()) b->setChecked(group_->id(b) == index);
    group_->setExclusive(true);
}

void TRadioGroup::SetItemIndex(int index) { Select(index >= 0 && index < items_.Count() ? index : -1); }

bool TRadioGroup::UserChoose(int index)
{
    if (!UserCanReach() || index < 0 || index >= items_.Count()) return false;
    group_->button(index)->click();
    return true;
}

// ---- TPanel ---------------------------------------------------------------

TPanel::TPanel(QWidget* parent, const std::string& caption) : TControlOf<QFrame>(parent), caption_(caption)
{
    setAutoFillBackground(true);
    SetColor(clBtnFace);
}

void TPanel::SetCaption(const std::string& caption)
{
    caption_ = caption;
    update();
}

void TPanel::SetColor(TColor color)
{
    color_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(color));
    setPalette(p);
    // Without this a panel inside another widget shows its parent's background, not its colour.
    setAutoFillBackground(true);
}

void TPanel::SetFontColor(TColor color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, ToQColor(color));
    setPalette(p);
}

void TPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (caption_.empty()) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignCenter, ToQ(caption_));
}

void TPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the panel does not count, so a press can be called off by dragging away.
    // The handler must leave the panel alive, as the base call still follows.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Fire(OnClick, this);
    QFrame::mouseReleaseEvent(event);
}

bool TPanel::UserClick()
{
    if (!UserCanReach()) return false;
    Fire(OnClick, this);
    return true;
}

// ---- TListBox -------------------------------------------------------------

TListBox::TListBox(QWidget* parent) : TControlOf<QListWidget>(parent)
{
    // itemClicked comes for mouse clicks and not for setCurrentRow, so SetItemIndex stays silent
    // and UserChoose has to fire OnClick itself.
    connect(this, &QListWidget::itemClicked, this, [this] { Fire(OnClick, this); });
}

std::string TListBox::Items(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? FromQ(it->text()) : std::string();
}

void TListBox::AddItem(const std::string& item) { addItem(ToQ(item)); }

void TListBox::Clear() { clear(); }

void TListBox::SetItemIndex(int index) { setCurrentRow(index); }

bool TListBox::UserChoose(int index)
{
    if (!UserCanReach() || index < 0 || index >= count()) return false;
    setCurrentRow(index);
    Fire(OnClick, this);
    return true;
}

// ---- TMemo ----------------------------------------------------------------

TMemo::TMemo(QWidget* parent) : TControlOf<QPlainTextEdit>(parent) {}

int TMemo::TLines::Count() const
{
    // An empty memo has no lines; text ending in a line feed has no extra one.
    const QString text = memo_.toPlainText();
    if (text.isEmpty()) return 0;
    return memo_.document()->blockCount();
}

std::string TMemo::TLines::operator[](int index) const
{
    // The document holds one block even when empty, but Count() is then 0, so index 0 throws as
    // well.
    if (index < 0 || index >= Count()) throw std::out_of_range("memo line index out of bounds");
    return FromQ(memo_.document()->findBlockByNumber(index).text());
}

void TMemo::TLines::Add(const std::string& line)
{
    if (memo_.toPlainText().isEmpty() && memo_.document()->blockCount() <= 1) {
        memo_.setPlainText(ToQ(line));
    } else {
        memo_.appendPlainText(ToQ(line));
    }
}

void TMemo::TLines::Clear() { memo_.clear(); }

TStringList TMemo::TLines::ToList() const
{
    TStringList list;
    for (int i = 0; i < Count(); ++i) list.Add((*this)[i]);
    return list;
}

void TMemo::TLines::Assign(const TStringList& lines)
{
    Clear();
    for (const auto& l : lines) Add(l);
}

// ---- TProgressBar ---------------------------------------------------------

TProgressBar::TProgressBar(QWidget* parent) : TControlOf<QProgressBar>(parent)
{
    setRange(0, 100);
    // A fresh Qt bar stands at -1, below its minimum, until a value is set; this makes Position()
    // start at 0.
    setValue(0);
}

// ---- TStatusBar -----------------------------------------------------------

// A panel's text: cut short with "…" where the panel is narrower than the text, so that no text
// asks the status bar, and with it the window, for more width. The whole text is the hint.
class TPanelLabel : public QLabel {
public:
    // Plain text keeps tags in the text from being read as markup, so that what is measured and
    // cut in Shown() is what gets drawn.
    TPanelLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { setTextFormat(Qt::PlainText); }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    Qt::TextElideMode elide = Qt::ElideRight;
    // Used for painting and for ShownText(), so both agree. ElideRight turns "Reading file" into
    // something like "Readi…", ElideLeft into "…ng file".
    QString Shown() const { return fontMetrics().elidedText(text(), elide, contentsRect().width()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(), isEnabled(),
                              Shown(), foregroundRole());
    }
};

std::string TStatusPanel::Text() const { return FromQ(label_->text()); }
void TStatusPanel::SetText(const std::string& text)
{
    label_->setText(ToQ(text));
    label_->setToolTip(ToQ(text));
}
std::string TStatusPanel::Hint() const { return FromQ(label_->toolTip()); }
bool TStatusPanel::KeepsEnd() const { return label_->elide == Qt::ElideLeft; }
void TStatusPanel::SetKeepsEnd(bool on)
{
    label_->elide = on ? Qt::ElideLeft : Qt::ElideRight;
    label_->update();
}
std::string TStatusPanel::ShownText() const { return FromQ(label_->Shown()); }
// This is the least width asked for, not the present one; a stretched panel may be wider. SetWidth
// does not alter the stretch chosen in AddPanel.
int TStatusPanel::Width() const { return box_->minimumWidth(); }
void TStatusPanel::SetWidth(int width) { box_->setMinimumWidth(width); }
int TStatusPanel::Progress() const { return progress_ ? progress_->value() : 0; }

void TStatusPanel::SetProgress(int position)
{
    // The bar is made once and put before the label at position 0. box_ owns it as its parent
    // widget.
    if (!progress_) {
        progress_ = new QProgressBar(box_);
        progress_->setRange(0, 100);
        progress_->setTextVisible(false);
        progress_->setMaximumWidth(120);
        static_cast<QHBoxLayout*>(box_->layout())->insertWidget(0, progress_);
    }
    progress_->setValue(position);
}

TStatusBar::TStatusBar(QWidget* parent) : TControlOf<QStatusBar>(parent) { setSizeGripEnabled(false); }

TStatusBar::~TStatusBar() = default;

int TStatusBar::AddPanel(int width, const std::string& text)
{
    auto panel = std::make_unique<TStatusPanel>();
    panel->box_ = new QWidget(this);
    auto* layout = new QHBoxLayout(panel->box_);
    layout->setContentsMargins(2, 0, 2, 0);
    panel->label_ = new TPanelLabel(ToQ(text), panel->box_);
    panel->label_->setToolTip(ToQ(text));
    layout->addWidget(panel->label_, 1);
    panel->box_->setMinimumWidth(width);
    // Clicks on the label pass on to the box, so watching the box sees them all.
    panel->box_->installEventFilter(this);
    // A width of 0 or less gives stretch 1, so the panel takes a share of the free room; one with
    // a width of, say, 80 gets stretch 0.
    addPermanentWidget(panel->box_, width <= 0 ? 1 : 0);
    panels_.push_back(std::move(panel));
    return PanelCount() - 1;
}

TStatusPanel& TStatusBar::Panels(int index)
{
    if (index < 0 || index >= PanelCount()) throw std::out_of_range("status panel index out of bounds");
    return *panels_[static_cast<std::size_t>(index)];
}

bool TStatusBar::UserClickPanel(int index)
{
    if (!UserCanReach() || index < 0 || index >= PanelCount()) return false;
    if (OnPanelClick) OnPanelClick(this, index);
    return true;
}

bool TStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < PanelCount(); ++i) {
            if (watched == panels_[static_cast<std::size_t>(i)]->box_) {
                if (OnPanelClick) OnPanelClick(this, i);
                break;
            }
        }
    }
    return QStatusBar::eventFilter(watched, event);
}

// ---- TImage ---------------------------------------------------------------

TImage::TImage(QWidget* parent) : TControlOf<QLabel>(parent) { setAlignment(Qt::AlignCenter); }

bool TImage::LoadFromFile(const std::string& path)
{
    // The reader tells the format by content, so a picture under another
    // extension still loads; anything unreadable leaves the old picture.
    QImageReader reader(ToQ(path));
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) return false;
    // The picture is kept at full size; ShowPicture scales from it, so shrinking and enlarging
    // again loses no detail.
    picture_ = QPixmap::fromImage(image);
    ShowPicture();
    return true;
}

void TImage::SetStretch(bool on)
{
    stretch_ = on;
    // A stretched picture takes the room it is given: its scaled pixmap must
    // not become the least room the layout grants it.
    setSizePolicy(on ? QSizePolicy::Ignored : QSizePolicy::Preferred, on ? QSizePolicy::Ignored : QSizePolicy::Preferred);
    ShowPicture();
}

void TImage::ShowPicture()
{
    if (picture_.isNull()) return;
    // A picture of 400 by 300 in a label of 200 by 200 is shown at 200 by 150, as its proportions
    // are kept. A label without area gets the picture unscaled until resizeEvent comes.
    if (stretch_ && !size().isEmpty())
        setPixmap(picture_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        setPixmap(picture_);
}

void TImage::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (stretch_) ShowPicture();
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Fire(OnClick, this);
    QLabel::mouseReleaseEvent(event);
}

bool TImage::UserClick()
{
    if (!UserCanReach()) return false;
    Fire(OnClick, this);
    return true;
}

// ---- TPage / TPager -------------------------------------------------------

TPage::TPage(const std::string& name, const std::string& caption) : TControlOf<QWidget>(nullptr), caption_(caption)
{
    setObjectName(ToQ(name));
}

int TPage::PageIndex() const { return pager_ ? pager_->IndexOfPage(this) : -1; }

void TPage::SetCaption(const std::string& caption)
{
    caption_ = caption;
    if (pager_) pager_->setTabText(PageIndex(), ToQ(caption));
}

void TPage::SetTabVisible(bool visible)
{
    tabVisible_ = visible;
    if (pager_) pager_->setTabVisible(PageIndex(), visible);
}

TPager::TPager(QWidget* parent) : TControlOf<QTabWidget>(parent)
{
    connect(this, &QTabWidget::currentChanged, this, [this](int index) { TabChanged(index); });
    tabBar()->installEventFilter(this);
}

bool TPager::LeavePage() { return FinishGridEdits(ActivePage()); }

// A press on another page's tab, or the wheel turning the tabs, leaves the page: its edit is
// finished while the page is still shown, and one held back keeps the tab bar where it is.
bool TPager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tabBar() && UserCanReach()) {
        // The second press of a quick pair arrives as a double click, so both types are watched.
        // tabAt gives -1 beside the tabs. Returning true swallows the event before the tab bar
        // acts on it.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            const auto* e = static_cast<QMouseEvent*>(event);
            const int index = tabBar()->tabAt(e->position().toPoint());
            if (index >= 0 && index != currentIndex() && !LeavePage()) return true;
        } else if (event->type() == QEvent::Wheel && !LeavePage()) {
            return true;
        }
    }
    return TControlOf<QTabWidget>::eventFilter(watched, event);
}

// Ctrl+Tab and Ctrl+Page Up/Down turn the pages from the keyboard.
void TPager::keyPressEvent(QKeyEvent* event)
{
    const bool turns = (event->modifiers() & Qt::ControlModifier) &&
                       (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab ||
                        event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown);
    if (turns && !LeavePage()) {
        event->accept();
        return;
    }
    TControlOf<QTabWidget>::keyPressEvent(event);
}

int TPager::AddPage(TPage* page)
{
    // The first tab added becomes the current one and emits currentChanged; the flag keeps
    // TabChanged from treating that as the user's doing.
    programmatic_ = true;
    page->pager_ = this;
    // Each page sits in a scroll area of its own: a page that needs more room
    // than the window gives it scrolls instead of squeezing its controls
    // together. Both stay see-through, so the page looks as it would alone.
    auto* holder = new QScrollArea;
    holder->setFrameShape(QFrame::NoFrame);
    holder->setWidgetResizable(true);
    holder->setWidget(page);
    holder->viewport()->setAutoFillBackground(false);
    // This has to follow setWidget, which turns the page's background filling on.
    page->setAutoFillBackground(false);
    const int index = addTab(holder, ToQ(page->caption_));
    setTabVisible(index, page->tabVisible_);
    shown_ = currentIndex();
    programmatic_ = false;
    return index;
}

TPage* TPager::Pages(int index) const
{
    // The tab widget holds the scroll area and not the page, so the page is taken from inside it;
    // an index out of range gives null.
    const auto* holder = qobject_cast<QScrollArea*>(widget(index));
    return holder ? dynamic_cast<TPage*>(holder->widget()) : nullptr;
}

int TPager::IndexOfPage(const TPage* page) const
{
    for (int i = 0; i < count(); ++i)
        if (Pages(i) == page) return i;
    return -1;
}

void TPager::SetActivePageIndex(int index)
{
    // An invalid index is ignored, which covers SetActivePage with a page of another pager:
    // IndexOfPage gives -1 for it.
    if (index < 0 || index >= count()) return;
    programmatic_ = true;
    setCurrentIndex(index);
    shown_ = currentIndex();
    programmatic_ = false;
}

void TPager::SetActivePage(TPage* page) { SetActivePageIndex(IndexOfPage(page)); }

bool TPager::UserSelectPage(int index)
{
    if (!UserCanReach() || index < 0 || index >= count() || !isTabVisible(index) || !isTabEnabled(index))
        return false;
    if (index == currentIndex()) return true;
    // The open edit comes before OnChanging, so the handler is not asked about a change that a
    // held-back edit already stops.
    if (!LeavePage()) return false;
    bool allow = true;
    if (OnChanging) OnChanging(this, currentIndex(), allow, index);
    if (!allow) return false;
    SetActivePageIndex(index);
    Fire(OnChange, this);
    return true;
}

// With page 0 shown and tab 2 picked, Qt is at 2 already: the pager returns to 0 in silence, then
// UserSelectPage(2) asks OnChanging with FromPage 0 and ToPage 2. Consent moves it to 2 and fires
// OnChange, refusal leaves it at 0.
void TPager::TabChanged(int index)
{
    if (programmatic_) return;
    // The tab bar has already switched: put the old page back, then let the
    // change go through the same path as every other user change.
    const int target = index;
    SetActivePageIndex(shown_);
    UserSelectPage(target);
}
