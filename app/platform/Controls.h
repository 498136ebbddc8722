// The window controls the program is built from: real Qt widgets that carry the
// properties and events the handlers work with (Tag, Hint, Visible, Enabled,
// Caption/Text, Items/ItemIndex, Checked, ...), with texts as UTF-8 std::string.
//
// Events are std::function members named as the handlers know them (OnClick,
// OnChange, OnChanging); the first argument is the sending control. Setting a
// property from code never fires an event; the User* calls act as the user
// would (click, choose, type) and fire what the user's action fires. A User*
// call on a disabled or hidden control does nothing and answers false.
#ifndef PLATFORM_CONTROLS_H
#define PLATFORM_CONTROLS_H

#include "Colors.h"
#include "StringList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QButtonGroup;
class QVBoxLayout;

using TObject = QObject;
using TNotifyEvent = std::function<void(TObject* Sender)>;

QString ToQ(const std::string& s);
std::string FromQ(const QString& s);
QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);

// Properties every control shares. Visible and Enabled are the control's own
// flags, as set by code; whether the user can reach it also depends on its parents.
template <class W>
class TControlOf : public W {
public:
    using W::W;

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    std::string Hint() const { return FromQ(this->toolTip()); }
    void SetHint(const std::string& hint) { this->setToolTip(ToQ(hint)); }
    // Hidden only when code hid it; a control not yet on screen still counts as visible.
    bool Visible() const
    {
        return !(this->testAttribute(Qt::WA_WState_ExplicitShowHide) && this->testAttribute(Qt::WA_WState_Hidden));
    }
    void SetVisible(bool visible) { this->setVisible(visible); }
    bool Enabled() const { return !this->testAttribute(Qt::WA_ForceDisabled); }
    void SetEnabled(bool enabled) { this->setEnabled(enabled); }
    std::string Name() const { return FromQ(this->objectName()); }
    void SetName(const std::string& name) { this->setObjectName(ToQ(name)); }

protected:
    // A user can act on a control that is shown (by its own flag) and enabled
    // together with all its parents.
    bool UserCanReach() const { return Visible() && this->isEnabled(); }

private:
    int tag_ = 0;
};

// Mouse buttons and held keys of a mouse event.
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = unsigned;

class TLabel : public TControlOf<QLabel> {
public:
    explicit TLabel(QWidget* parent = nullptr, const std::string& caption = {});
    std::string Caption() const { return FromQ(text()); }
    void SetCaption(const std::string& caption) { setText(ToQ(caption)); }
    void SetFontColor(TColor color);

    // A press of `button` with `shift` held; fires OnMouseDown.
    bool UserMouseDown(TMouseButton button, TShiftState shift);
    // A double click; fires OnDblClick.
    bool UserDblClick();

    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)> OnMouseDown;
    TNotifyEvent OnDblClick;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

class TEdit : public TControlOf<QLineEdit> {
public:
    explicit TEdit(QWidget* parent = nullptr, const std::string& text = {});
    std::string Text() const { return FromQ(text()); }
    void SetText(const std::string& text);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }

    // Replaces the whole text as typed by the user; fires OnChange.
    bool UserType(const std::string& text);

    TNotifyEvent OnChange;

private:
    bool programmatic_ = false;
};

class TButton : public TControlOf<QPushButton> {
public:
    explicit TButton(QWidget* parent = nullptr, const std::string& caption = {});
    std::string Caption() const { return FromQ(text()); }
    void SetCaption(const std::string& caption) { setText(ToQ(caption)); }
    // Stop buttons latch: once put down they stay down until code puts them up.
    bool Down() const { return down_; }
    void SetDown(bool down);

    bool UserClick();
    // A press of `button` with `shift` held; fires OnMouseDown (a left press then clicks).
    bool UserMouseDown(TMouseButton button, TShiftState shift = 0);

    TNotifyEvent OnClick;
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)> OnMouseDown;

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    bool down_ = false;
};

// A button with a check mark (check box, radio button): its caption and state;
// the user's click fires OnClick, a state set by code fires nothing.
template <class W>
class TCheckableOf : public TControlOf<W> {
public:
    std::string Caption() const { return FromQ(this->text()); }
    void SetCaption(const std::string& caption) { this->setText(ToQ(caption)); }
    bool Checked() const { return this->isChecked(); }
    void SetChecked(bool checked)
    {
        programmatic_ = true;
        this->setChecked(checked);
        programmatic_ = false;
    }
    bool UserClick()
    {
        if (!this->UserCanReach()) return false;
        this->click();
        return true;
    }

    TNotifyEvent OnClick;

protected:
    TCheckableOf(const std::string& caption, QWidget* parent) : TControlOf<W>(ToQ(caption), parent) {}
    void Clicked()
    {
        if (!programmatic_ && OnClick) OnClick(this);
    }

private:
    bool programmatic_ = false;
};

// UserClick toggles the box.
class TCheckBox : public TCheckableOf<QCheckBox> {
public:
    explicit TCheckBox(QWidget* parent = nullptr, const std::string& caption = {});
};

// One radio button; the radio buttons of one parent exclude one another.
// UserClick checks it (its siblings go off).
class TRadioButton : public TCheckableOf<QRadioButton> {
public:
    explicit TRadioButton(QWidget* parent = nullptr, const std::string& caption = {});
};

// Drop-down list. With Style csDropDownList only items can be chosen; with
// csDropDown the text may also be typed.
class TComboBox : public TControlOf<QComboBox> {
public:
    enum TComboStyle { csDropDown, csDropDownList };
    explicit TComboBox(QWidget* parent = nullptr, TComboStyle style = csDropDownList);

    TComboStyle Style() const { return isEditable() ? csDropDown : csDropDownList; }
    void SetStyle(TComboStyle style);
    TStringList Items() const;
    void SetItems(const TStringList& items);
    int AddItem(const std::string& item);
    void ClearItems();
    // Items and text emptied.
    void Clear();
    // -1 when nothing is chosen.
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);
    std::string Text() const { return FromQ(currentText()); }
    void SetText(const std::string& text);

    bool UserChoose(int index);
    bool UserChoose(const std::string& item);
    // Free text in a csDropDown box.
    bool UserType(const std::string& text);

    TNotifyEvent OnChange;

protected:
    void wheelEvent(QWheelEvent* e) override;

private:
    bool programmatic_ = false;
    QLineEdit* watchedLine_ = nullptr;  // the line whose typing fires OnChange
};

// Date and time picker; like the drop-down list it leaves a wheel turned over
// the page to the page unless the user is working in it.
class TDateTimePicker : public QDateTimeEdit {
public:
    explicit TDateTimePicker(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* e) override;
};

// A framed group of radio buttons, one per item.
class TRadioGroup : public TControlOf<QGroupBox> {
public:
    explicit TRadioGroup(QWidget* parent = nullptr, const std::string& caption = {});
    ~TRadioGroup() override;
    std::string Caption() const { return FromQ(title()); }
    void SetCaption(const std::string& caption) { setTitle(ToQ(caption)); }
    TStringList Items() const { return items_; }
    void SetItems(const TStringList& items);
    int ItemIndex() const { return index_; }
    void SetItemIndex(int index);

    bool UserChoose(int index);

    TNotifyEvent OnClick;

private:
    void Select(int index);
    TStringList items_;
    int index_ = -1;
    QButtonGroup* group_;
    QVBoxLayout* layout_;
};

// A list of texts of which one may be chosen.
class TListBox : public TControlOf<QListWidget> {
public:
    explicit TListBox(QWidget* parent = nullptr);
    int Count() const { return count(); }
    std::string Items(int index) const;
    void AddItem(const std::string& item);
    void Clear();
    // -1 when nothing is chosen.
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int index);

    // The user clicks an item: it is chosen and OnClick fires.
    bool UserChoose(int index);

    TNotifyEvent OnClick;
};

// Plain panel; its caption is painted in the middle, over its own colour.
class TPanel : public TControlOf<QFrame> {
public:
    explicit TPanel(QWidget* parent = nullptr, const std::string& caption = {});
    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    void SetFontColor(TColor color);

    bool UserClick();
    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::string caption_;
    TColor color_ = clBtnFace;
};

class TMemo : public TControlOf<QPlainTextEdit> {
public:
    explicit TMemo(QWidget* parent = nullptr);

    // The memo's lines, read and written through to the widget.
    class TLines {
    public:
        explicit TLines(TMemo& memo) : memo_(memo) {}
        int Count() const;
        std::string operator[](int index) const;
        void Add(const std::string& line);
        void Clear();
        TStringList ToList() const;
        void Assign(const TStringList& lines);

    private:
        TMemo& memo_;
    };
    TLines& Lines() { return lines_; }
    std::string Text() const { return FromQ(toPlainText()); }
    void SetText(const std::string& text) { setPlainText(ToQ(text)); }

private:
    TLines lines_{*this};
};

class TProgressBar : public TControlOf<QProgressBar> {
public:
    explicit TProgressBar(QWidget* parent = nullptr);
    int Position() const { return value(); }
    void SetPosition(int position) { setValue(position); }
    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    void SetMin(int v) { setMinimum(v); }
    void SetMax(int v) { setMaximum(v); }
};

class TStatusBar;
class TPanelLabel;

// One section of the status bar: a text and, when asked for, a progress bar. A text wider than
// the panel is shown cut short (it never widens the bar or the window); the hint holds it whole.
// The end is cut, unless the panel keeps its end: one that grows by appending shows the newest.
class TStatusPanel {
public:
    std::string Text() const;
    void SetText(const std::string& text);
    std::string Hint() const;
    bool KeepsEnd() const;
    void SetKeepsEnd(bool on);
    // The text as the panel shows it at its present width.
    std::string ShownText() const;
    int Width() const;
    void SetWidth(int width);
    // Position 0..100 of the panel's progress indicator; the indicator appears
    // with the first call.
    int Progress() const;
    void SetProgress(int position);

private:
    friend class TStatusBar;
    TPanelLabel* label_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QWidget* box_ = nullptr;
};

class TStatusBar : public TControlOf<QStatusBar> {
public:
    explicit TStatusBar(QWidget* parent = nullptr);
    ~TStatusBar() override;
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    int AddPanel(int width, const std::string& text = {});
    TStatusPanel& Panels(int index);

    bool UserClickPanel(int index);
    std::function<void(TObject* Sender, int PanelIndex)> OnPanelClick;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<std::unique_ptr<TStatusPanel>> panels_;
};

// Picture box. A picture that cannot be read leaves the old one in place.
class TImage : public TControlOf<QLabel> {
public:
    explicit TImage(QWidget* parent = nullptr);
    // true when the file was read as a picture.
    bool LoadFromFile(const std::string& path);
    bool HasPicture() const { return !picture_.isNull(); }
    QSize PictureSize() const { return picture_.size(); }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool on);

    bool UserClick();
    TNotifyEvent OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowPicture();
    QPixmap picture_;
    bool stretch_ = false;
};

class TPager;

// One page of a pager; its caption is the tab's text.
class TPage : public TControlOf<QWidget> {
public:
    explicit TPage(const std::string& name, const std::string& caption = {});
    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    // Whether the page's tab is offered at all.
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool visible);
    TPager* Pager() const { return pager_; }
    int PageIndex() const;

private:
    friend class TPager;
    std::string caption_;
    bool tabVisible_ = true;
    TPager* pager_ = nullptr;
};

// Tabbed pages. A page change by the user first finishes a cell edit open on
// the page being left (a refused text keeps the page, see FinishGridEdits), then
// asks OnChanging, which may refuse it; a change made by code asks nothing. A
// page taller or wider than the pager scrolls.
class TPager : public TControlOf<QTabWidget> {
public:
    explicit TPager(QWidget* parent = nullptr);

    // Takes ownership; the page's index is its position of insertion.
    int AddPage(TPage* page);
    int PageCount() const { return count(); }
    TPage* Pages(int index) const;
    int ActivePageIndex() const { return currentIndex(); }
    void SetActivePageIndex(int index);
    TPage* ActivePage() const { return Pages(currentIndex()); }
    void SetActivePage(TPage* page);
    // The index of `page`, -1 when it is none of this pager's.
    int IndexOfPage(const TPage* page) const;

    // The user picks a page tab: true when the page is now shown.
    bool UserSelectPage(int index);

    std::function<void(TObject* Sender, int FromPage, bool& AllowChange, int ToPage)> OnChanging;
    TNotifyEvent OnChange;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TPage;
    void TabChanged(int index);
    // The edits of the page shown finished before the user leaves it.
    bool LeavePage();
    bool programmatic_ = false;
    int shown_ = -1;
};

#endif
