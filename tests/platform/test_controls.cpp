// Controls: properties set by code fire nothing, the user's actions fire their events.
#include "Controls.h"
#include "Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test starts with a fresh pager of three pages, and page 0 is the active one until a test
// changes it.
class PagerTest : public ::testing::Test {
protected:
    TPager pager;
    void SetUp() override
    {
        // The order of these calls gives the indices the tests rely on: pSurvMan is 0, pSurvData 1
        // and pSurvAuto 2.
        pager.AddPage(new TPage("pSurvMan", "측정"));
        pager.AddPage(new TPage("pSurvData", "측정 데이터"));
        pager.AddPage(new TPage("pSurvAuto", "자동 측정"));
    }
};

TEST_F(PagerTest, ChangingMayBeRefused)
{
    // Holds each request put to OnChanging, refused ones included, so its size can run ahead of
    // the count of real changes.
    std::vector<std::pair<int, int>> asked;  // (from, to)
    bool locked = true;
    pager.OnChanging = [&](TObject* sender, int from, bool& allow, int to) {
        EXPECT_EQ(sender, &pager);
        asked.emplace_back(from, to);
        // The handler writes allow only to refuse; otherwise it leaves the value as it arrived, so
        // the pager has to pass it in as true.
        if (locked && from == 1) allow = false;
    };
    int changed = 0;
    pager.OnChange = [&](TObject*) { ++changed; };

    EXPECT_TRUE(pager.UserSelectPage(1));
    EXPECT_EQ(pager.ActivePageIndex(), 1);
    EXPECT_FALSE(pager.UserSelectPage(2));
    EXPECT_EQ(pager.ActivePageIndex(), 1);
    locked = false;
    EXPECT_TRUE(pager.UserSelectPage(2));
    EXPECT_EQ(pager.ActivePage()->Name(), "pSurvAuto");
    // The first pair is the move from 0 to 1. The move from 1 to 2 appears twice, once refused
    // while locked and once let through. OnChange ran only for the two that went through, hence 2
    // below.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {1, 2}}));
    EXPECT_EQ(changed, 2);

    // Code changes the page without asking.
    pager.SetActivePageIndex(0);
    EXPECT_EQ(pager.ActivePageIndex(), 0);
    EXPECT_EQ(asked.size(), 3u);
}

TEST_F(PagerTest, TabBarChangeGoesThroughTheVeto)
{
    // What a click on a tab does to the widget: the veto still decides.
    pager.OnChanging = [](TObject*, int, bool& allow, int to) { allow = to != 2; };
    // setCurrentIndex goes to the widget directly and not through UserSelectPage, so there is no
    // result to look at; a refusal shows only in the active index still being 0.
    pager.setCurrentIndex(2);
    EXPECT_EQ(pager.ActivePageIndex(), 0);
    pager.setCurrentIndex(1);
    EXPECT_EQ(pager.ActivePageIndex(), 1);
}

TEST_F(PagerTest, HiddenTabCannotBeChosen)
{
    // Hiding the tab does not remove the page: it can still be reached by its index, but the
    // user's choice of it is refused.
    pager.Pages(2)->SetTabVisible(false);
    EXPECT_FALSE(pager.UserSelectPage(2));
    pager.Pages(1)->SetCaption("구간별 단면");
    EXPECT_EQ(FromQ(pager.tabText(1)), "구간별 단면");
    EXPECT_EQ(pager.Pages(1)->PageIndex(), 1);
}

TEST(Controls, CommonProperties)
{
    TButton button(nullptr, "저 장");
    button.SetTag(33);
    button.SetHint("엑셀 저장");
    EXPECT_EQ(button.Tag(), 33);
    EXPECT_EQ(button.Hint(), "엑셀 저장");
    EXPECT_EQ(button.Caption(), "저 장");
    EXPECT_TRUE(button.Visible());  // its own flag, though no window shows it
    EXPECT_TRUE(button.Enabled());

    int clicks = 0;
    button.OnClick = [&](TObject*) { ++clicks; };
    EXPECT_TRUE(button.UserClick());
    button.SetEnabled(false);
    EXPECT_FALSE(button.UserClick());
    // Enabled again first, so that only the hidden state can be the reason for the next refusal.
    button.SetEnabled(true);
    button.SetVisible(false);
    EXPECT_FALSE(button.UserClick());
    // Of three attempts only the first counted; the disabled and the hidden button returned false
    // and did not run OnClick.
    EXPECT_EQ(clicks, 1);

    // A control inside a disabled panel keeps its own flag but cannot be used.
    TPanel panel;
    auto* inner = new TButton(&panel, "x");
    inner->OnClick = [&](TObject*) { ++clicks; };
    panel.SetEnabled(false);
    // This differs from QWidget::isEnabled, which turns false for the children of a disabled
    // parent. UserClick must therefore look further than the button's own flag.
    EXPECT_TRUE(inner->Enabled());
    EXPECT_FALSE(inner->UserClick());
    EXPECT_EQ(clicks, 1);
}

TEST(Controls, LatchedButton)
{
    TButton stop(nullptr, "중지");
    stop.SetDown(true);
    EXPECT_TRUE(stop.Down());
    // The latched state has to outlast a pass of the event loop, not just the call that set it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(stop.Down());
    stop.SetDown(false);
    EXPECT_FALSE(stop.Down());
}

TEST(Controls, ComboBoxFiresOnlyForTheUser)
{
    TComboBox combo;
    combo.SetItems(TStringList{"클로소이드", "3차포물선", "지하철"});
    // Filling the list chooses nothing, and -1 stands for no choice. A plain QComboBox would take
    // its first item when filled.
    EXPECT_EQ(combo.ItemIndex(), -1);
    int changes = 0;
    combo.OnChange = [&](TObject*) { ++changes; };
    combo.SetItemIndex(1);
    EXPECT_EQ(combo.Text(), "3차포물선");
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(combo.UserChoose("지하철"));
    EXPECT_EQ(combo.ItemIndex(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(combo.UserChoose("직선"));
    EXPECT_FALSE(combo.UserType("직선"));  // a list-only box takes no typing
    // An index past the three items clears the choice and does not throw.
    combo.SetItemIndex(9);
    EXPECT_EQ(combo.ItemIndex(), -1);
    combo.Clear();
    EXPECT_EQ(combo.Items().Count(), 0);
    // Still the one change from UserChoose: the refused attempts, the index set by code and Clear
    // added none.
    EXPECT_EQ(changes, 1);
}

// Turning the wheel over a scrolling page scrolls it, even where a box passes
// under the pointer: the box leaves the wheel to the page (Qt hands an
// ignored wheel to the parents) unless the user is working in it.
TEST(Controls, WheelOverABoxScrollsThePageUnlessTheBoxIsInUse)
{
    struct Case {
        const char* name;
        // The box is made as a child of the given widget, which then owns it.
        std::function<QWidget*(QWidget*)> make;
        // Reads the box's value as text so that one loop can compare both kinds. It casts without
        // a check, so it must stay paired with the make of the same entry.
        std::function<std::string(QWidget*)> shown;
    };
    const std::vector<Case> cases = {
        {"combo box",
         [](QWidget* parent) {
             auto* combo = new TComboBox(parent);
             combo->SetItems(TStringList{"1", "2"});
             // Starts on the first of two items, so that a turn downwards has somewhere to go.
             combo->SetItemIndex(0);
             return combo;
         },
         [](QWidget* w) { return static_cast<TComboBox*>(w)->Text(); }},
        {"date and time picker",
         [](QWidget* parent) {
             auto* picker = new TDateTimePicker(parent);
             picker->setDisplayFormat("yyyy-MM-dd HH:mm:ss");
             picker->setDateTime(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
             return picker;
         },
         [](QWidget* w) { return static_cast<TDateTimePicker*>(w)->dateTime().toString(Qt::ISODate).toStdString(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QScrollArea page;
        auto* content = new QWidget;
        content->setMinimumHeight(2000);
        QWidget* box = c.make(content);
        box->move(10, 100);
        auto* inUse = new TEdit(content);  // where the user is typing
        // The scroll area takes ownership of the content here. This comes before show(), because a
        // widget set on an area already visible would have to be shown separately.
        page.setWidget(content);
        page.resize(300, 200);
        page.show();
        QCoreApplication::processEvents();
        // Focus is put in the edit explicitly, so the box is certainly not the one in use for the
        // first turn.
        inUse->setFocus();
        // Sends one wheel notch towards the user (120 units of angle) to the box and tells whether
        // it was accepted. False means the box left the wheel to its parents.
        const auto turn = [&] {
            const QPointF at(5, 5);
            QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(box, &wheel);
            return wheel.isAccepted();
        };
        const std::string before = c.shown(box);
        EXPECT_FALSE(turn());
        EXPECT_EQ(c.shown(box), before);
        // The wheel must not pull the focus out of the field being typed in either.
        EXPECT_TRUE(inUse->hasFocus());
        box->setFocus();
        // The same turn, with focus as the only difference, is now taken and changes the value;
        // the combo box goes from "1" to "2".
        EXPECT_TRUE(turn());
        EXPECT_NE(c.shown(box), before);
    }
}

TEST(Controls, EditableComboKeepsTypedText)
{
    TComboBox combo(nullptr, TComboBox::csDropDown);
    combo.SetItems(TStringList{"100.000", "120.000"});
    int changes = 0;
    combo.OnChange = [&](TObject*) { ++changes; };
    EXPECT_TRUE(combo.UserType("110.500"));
    EXPECT_EQ(combo.Text(), "110.500");
    // Typed text that matches no item is kept, with -1 as the index.
    EXPECT_EQ(combo.ItemIndex(), -1);
    combo.SetText("120.000");
    // Text set by code that equals an item also selects that item.
    EXPECT_EQ(combo.ItemIndex(), 1);
    combo.Clear();
    EXPECT_EQ(combo.Text(), "");
    EXPECT_EQ(changes, 1);
}

TEST(Controls, EditAndCheckBox)
{
    TEdit edit;
    int edits = 0;
    edit.OnChange = [&](TObject*) { ++edits; };
    edit.SetText("0.000");
    EXPECT_EQ(edits, 0);
    EXPECT_TRUE(edit.UserType("12.345"));
    EXPECT_EQ(edit.Text(), "12.345");
    EXPECT_EQ(edits, 1);

    TCheckBox box(nullptr, "여굴량 마우스 수정");
    int clicks = 0;
    box.OnClick = [&](TObject*) { ++clicks; };
    box.SetChecked(true);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(box.UserClick());
    // The code had checked the box, so the user's click toggles it off.
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(clicks, 1);
}

TEST(Controls, RadioGroup)
{
    TRadioGroup group(nullptr, "각도");
    group.SetItems(TStringList{"도 [DEG]", "도분초 [DMS]"});
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(0);
    int clicks = 0;
    group.OnClick = [&](TObject*) { ++clicks; };
    EXPECT_TRUE(group.UserChoose(1));
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    // With two items only 0 and 1 can be chosen; the user's choice of 2 is refused, while code may
    // pass -1 below to clear the choice.
    EXPECT_FALSE(group.UserChoose(2));
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
}

TEST(Controls, RadioButtonsOfOneParentExcludeOneAnother)
{
    QWidget group;
    // The shared parent is what ties the two together. They are declared after it so that they are
    // destroyed first; otherwise the parent would try to delete objects living on the stack.
    TRadioButton e(&group, "굴착"), s(&group, "쇼크리트");
    int clicks = 0;
    e.OnClick = [&](TObject*) { ++clicks; };
    s.SetChecked(true);
    e.SetChecked(false);
    EXPECT_EQ(clicks, 0);  // code fires nothing
    EXPECT_TRUE(e.UserClick());
    EXPECT_TRUE(e.Checked());
    // Clicking one button unchecked the other without a call to it.
    EXPECT_FALSE(s.Checked());
    EXPECT_EQ(clicks, 1);
    e.SetEnabled(false);
    EXPECT_FALSE(e.UserClick());
    EXPECT_EQ(clicks, 1);
}

TEST(Controls, StatusBarPanels)
{
    TStatusBar bar;
    for (int i = 0; i < 4; ++i) bar.AddPanel(100);
    bar.Panels(2).SetText("그리드 블럭 복사 모드 [OFF]");
    EXPECT_EQ(bar.Panels(2).Text(), "그리드 블럭 복사 모드 [OFF]");
    bar.Panels(3).SetProgress(40);
    EXPECT_EQ(bar.Panels(3).Progress(), 40);
    // Four panels have the indices 0 to 3, so 4 is the first one out of range.
    EXPECT_THROW(bar.Panels(4), std::out_of_range);
    int clicked = -1;
    bar.OnPanelClick = [&](TObject*, int index) { clicked = index; };
    EXPECT_TRUE(bar.UserClickPanel(2));
    EXPECT_EQ(clicked, 2);

    // A real click on the panel's text reports the panel once.
    int clicks = 0;
    bar.OnPanelClick = [&](TObject*, int index) {
        clicked = index;
        ++clicks;
    };
    // Counts on the bar's labels being found in panel order, so that at(1) belongs to panel 1. The
    // check for empty text catches a mix-up with panel 2, which has a text.
    auto* label = bar.findChildren<QLabel*>().at(1);
    ASSERT_EQ(FromQ(label->text()), "");
    // Only a release is sent, without a press, so the release alone has to report the click.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &release);
    EXPECT_EQ(clicks, 1);
    // The value was 2 from the earlier click, so 1 can only come from this event.
    EXPECT_EQ(clicked, 1);
}

// However long a panel's text grows (times appended run after run), the bar asks its window for
// no more width: the text is cut short in the panel and whole in the panel's hint.
// A window 900 wide with the program's status bar at its foot: three panels of 200, the fourth
// taking the rest.
struct WindowWithStatusBar {
    // Must stay declared before bar, whose initialiser uses it as the parent. The window also
    // deletes the bar.
    QWidget window;
    TStatusBar* bar = new TStatusBar(&window);
    WindowWithStatusBar()
    {
        auto* column = new QVBoxLayout(&window);
        column->addStretch(1);
        column->addWidget(bar);
        for (int width : {200, 200, 200, 0}) bar->AddPanel(width);
        window.resize(900, 300);
        window.show();
        // Lets the layout settle, so that tests read final widths.
        QCoreApplication::processEvents();
    }
};

TEST(Controls, AStatusBarTextNeverWidensItsWindow)
{
    WindowWithStatusBar w;
    QWidget& window = w.window;
    TStatusBar* bar = w.bar;
    const int width = window.width();
    std::string text = "자료 열기 완료";
    // Adds 40 times 25 characters, 1000 in all, far more than any panel can show.
    for (int i = 0; i < 40; ++i) text += "-12.469-3.500-1.203-0.390";
    // Covers both kinds of panel: 3 takes the remaining width, 0 has a fixed one.
    for (int panel : {3, 0}) {
        SCOPED_TRACE(panel);
        bar->Panels(panel).SetText(text);
        // Layout requests are handled in the event loop; without this the width could look
        // unchanged only because nothing had been laid out yet.
        QCoreApplication::processEvents();
        EXPECT_EQ(window.width(), width);
        // The minimum hint is what the layout demands of the window, so a text that pushed at it
        // would show here even if the window had not grown.
        EXPECT_LE(window.minimumSizeHint().width(), width);
        EXPECT_EQ(bar->Panels(panel).Text(), text);
        EXPECT_EQ(bar->Panels(panel).Hint(), text);
    }
}

// A panel that grows by appending (the conversion times, run after run) keeps its end in sight:
// the newest times, cut at the start. A panel whose text is replaced whole keeps its start.
TEST(Controls, APanelThatKeepsItsEndShowsTheNewestOfAGrowingText)
{
    WindowWithStatusBar w;
    TStatusBar* bar = w.bar;
    bar->Panels(3).SetKeepsEnd(true);
    const std::string first = "파일 열기 완료-0.011-0.002-0.001-0.003";
    for (int panel : {0, 3}) {
        std::string text = first;
        // The run number makes each piece different, so the visible end can be told from earlier
        // runs. Both panels get the same text.
        for (int run = 1; run <= 40; ++run) text += "-" + std::to_string(run) + ".469-3.5-1.203-0.39";
        bar->Panels(panel).SetText(text);
    }
    QCoreApplication::processEvents();
    const struct {
        int panel;
        bool keepsEnd;
    } cases[] = {{0, false}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        TStatusPanel& panel = bar->Panels(c.panel);
        EXPECT_EQ(panel.KeepsEnd(), c.keepsEnd);
        // Compared as QString so that sizes and cuts count characters; in UTF-8 a Korean letter
        // takes several bytes.
        const QString shown = ToQ(panel.ShownText());
        const QString whole = ToQ(panel.Text());
        ASSERT_LT(shown.size(), whole.size()) << "the text is cut short";
        // Takes off the one ellipsis character, at the front or the back depending on which end
        // was cut. What is left must be an unbroken piece of the whole text.
        const QString kept = c.keepsEnd ? shown.mid(1) : shown.chopped(1);
        EXPECT_EQ(c.keepsEnd ? shown.front() : shown.back(), QChar(0x2026));
        EXPECT_TRUE(c.keepsEnd ? whole.endsWith(kept) : whole.startsWith(kept)) << panel.ShownText();
        EXPECT_EQ(panel.Hint(), panel.Text());
    }
    // The last run has to be visible in full, not just some tail of it.
    EXPECT_TRUE(bar->Panels(3).ShownText().ends_with("-40.469-3.5-1.203-0.39"));
    // A text that fits is shown whole either way.
    bar->Panels(3).SetText("작업 진행중....");
    EXPECT_EQ(bar->Panels(3).ShownText(), "작업 진행중....");
}

TEST(Controls, MemoLines)
{
    TMemo memo;
    // An empty memo has no lines, rather than one empty line.
    EXPECT_EQ(memo.Lines().Count(), 0);
    memo.Lines().Add("스테이션 : 100");
    memo.Lines().Add("옵셋 : 2.5");
    EXPECT_EQ(memo.Lines().Count(), 2);
    EXPECT_EQ(memo.Lines()[1], "옵셋 : 2.5");
    memo.Lines().Clear();
    EXPECT_EQ(memo.Lines().Count(), 0);
}

TEST(Controls, ImageKeepsItsPictureWhenAFileCannotBeRead)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("GX7.jpg");
    // Width and height differ, so a swapped size would be noticed.
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(good, "PNG"));  // told by content, not by name
    const QString bad = dir.filePath("bad.jpg");
    {
        // The inner block closes the file, so its bytes are written out before the image tries to
        // read it.
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }

    TImage image;
    EXPECT_FALSE(image.LoadFromFile(FromQ(dir.filePath("missing.jpg"))));
    EXPECT_FALSE(image.HasPicture());
    EXPECT_TRUE(image.LoadFromFile(FromQ(good)));
    EXPECT_EQ(image.PictureSize(), QSize(8, 6));
    EXPECT_FALSE(image.LoadFromFile(FromQ(bad)));
    // The failed load left the earlier picture in place, not an empty one.
    EXPECT_EQ(image.PictureSize(), QSize(8, 6));
}

TEST(StringList, BasicOperations)
{
    TStringList list{"직선", "곡선"};
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.IndexOf("곡선"), 1);
    EXPECT_EQ(list.IndexOf("호"), -1);
    list.Insert(0, "호");
    list.Delete(2);
    // Inserting at 0 gives 호, 직선, 곡선, and deleting index 2 removes 곡선. Text ends every line with a
    // newline, the last one too.
    EXPECT_EQ(list.Text(), "호\n직선\n");
    EXPECT_THROW(list[5], std::out_of_range);
    EXPECT_THROW(list.Insert(4, "x"), std::out_of_range);
}

// ---- messages -------------------------------------------------------------

class Receiver : public QObject, public TMessageReceiver {
public:
    std::vector<unsigned> got;
    void Dispatch(TMessage& m) override
    {
        got.push_back(m.Msg);
        // A result worked out from both parameters lets the sender prove that they arrived and
        // that the answer came back.
        m.Result = m.WParam + m.LParam;
    }
    // Posted messages are tried first; everything else must go on to QObject, or Qt's own events
    // for this object would be lost.
    bool event(QEvent* e) override { return DeliverPostedMessage(e, *this) || QObject::event(e); }
};

TEST(Messages, SentIsADirectCallPostedWaitsForTheQueue)
{
    Receiver r;
    // The answer 2 + 40 = 42 is there on return, without the event loop running.
    EXPECT_EQ(SendMessage(&r, WM_FRAME_MOUSEMOVE, 2, 40), 42);
    EXPECT_EQ(r.got, std::vector<unsigned>{WM_FRAME_MOUSEMOVE});
    // A null target gives 0 and reaches no receiver; posting to null returns false below.
    EXPECT_EQ(SendMessage(nullptr, WM_FRAME_MOUSEMOVE, 2, 40), 0);

    EXPECT_TRUE(PostMessage(&r, WM_KEYHOOK, 27, 1));
    EXPECT_TRUE(PostMessage(&r, WM_KEYHOOK, 32, 0));
    // Both posts were accepted, but only the sent message has arrived so far.
    EXPECT_EQ(r.got.size(), 1u);
    // What a long job does between two steps.
    QCoreApplication::processEvents();
    EXPECT_EQ(r.got, (std::vector<unsigned>{WM_FRAME_MOUSEMOVE, WM_KEYHOOK, WM_KEYHOOK}));
    EXPECT_FALSE(PostMessage(nullptr, WM_KEYHOOK, 0, 0));
}

TEST(Messages, PointInLParamIsSigned16Bit)
{
    // Takes in both ends of the 16-bit range and points with one negative half, so a sign spilling
    // from one coordinate into the other would show. Read back unsigned, -1 would come out as
    // 65535.
    const std::pair<int, int> points[] = {{0, 0}, {1279, 820}, {-5, 7}, {100, -1}, {-32768, 32767}};
    for (const auto& [x, y] : points) {
        const intptr_t l = MakePointLParam(x, y);
        EXPECT_EQ(PointLParamX(l), x);
        EXPECT_EQ(PointLParamY(l), y);
    }
}

} // namespace

// A colour swatch inside a white dialog showed the dialog's white, not its colour.
TEST(Controls, PanelPaintsItsColourInsideAnotherWidget)
{
    QWidget outer;
    QPalette white = outer.palette();
    white.setColor(QPalette::Window, Qt::white);
    outer.setPalette(white);
    outer.setAutoFillBackground(true);
    outer.resize(100, 60);
    auto* swatch = new TPanel(&outer);
    swatch->setGeometry(10, 10, 40, 20);
    swatch->SetColor(RGBColor(255, 0, 0));
    // grab() renders the widget with its children into a pixmap, so no window has to be shown.
    const QImage shot = outer.grab().toImage();
    // The swatch covers x 10 to 49 and y 10 to 29, so (30, 20) lies well inside it and (80, 50) on
    // the white around it.
    EXPECT_EQ(shot.pixelColor(30, 20), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(80, 50), QColor(255, 255, 255));
}
