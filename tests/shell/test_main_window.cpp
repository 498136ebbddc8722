// The main window: caption, pages in their order, the message map.
#include "Fm1.h"
#include "ScriptedDialogs.h"
#include "ShellTestSupport.h"

#include <QCoreApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

std::vector<std::pair<std::string, std::string>> PagesOf(const TPager* pager)
{
    std::vector<std::pair<std::string, std::string>> pages;
    for (int i = 0; i < pager->PageCount(); ++i) pages.emplace_back(pager->Pages(i)->Name(), pager->Pages(i)->Caption());
    return pages;
}

TEST(MainWindow, CaptionAndSize)
{
    OwnProgramFolder home;
    TF1 f;
    EXPECT_EQ(f.windowTitle().toStdString(), "Gallerix V8");
    EXPECT_EQ(f.AdvToolBarPager1->Caption(), "Gallerix V8");
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    // 1280 x 821 where the screen has room for it, else the screen's size.
    EXPECT_EQ(f.size(), QSize(1280, 821).boundedTo(f.screen()->availableGeometry().size()));
    EXPECT_FALSE(f.Panel1->Visible());
    EXPECT_EQ(f.AdvOfficeStatusBar1->Panels(2).Text(), "그리드 블럭 복사 모드 [OFF]");
}

TEST(MainWindow, PagesInTheirOrder)
{
    OwnProgramFolder home;
    TF1 f;
    using Pages = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(PagesOf(f.Pager1),
              (Pages{{"pBaseData", "기초 자료"}, {"pSurvey", "측량"}, {"pPrint", "출력"}, {"pScan", "스캔"}}));
    EXPECT_EQ(PagesOf(f.pBaseDataEd), (Pages{{"pProject", "프로젝트"},
                                             {"pHAlign", "평면 선형"},
                                             {"pVAlign", "종단 선형"},
                                             {"pCoord", "좌표계산"},
                                             {"pSection", "단면"},
                                             {"pSectSta", "구간별 단면 / 이격량"}}));
    EXPECT_EQ(PagesOf(f.pSurv), (Pages{{"pSurvMan", "측정"},
                                       {"pSurvData", "측정 데이터"},
                                       {"pSurvAuto", "자동 측정"},
                                       {"pSurvBalpa", "발파점 마킹"},
                                       {"pSurvStd", "표준단면"}}));
    // The members are the pages at those indices.
    EXPECT_EQ(f.Pager1->Pages(3), f.pScan);
    EXPECT_EQ(f.pBaseDataEd->Pages(5), f.pSectSta);
    EXPECT_EQ(f.pSurv->Pages(1), f.pSurvData);
    EXPECT_EQ(f.pSurvData->PageIndex(), 1);
}

// The four boxes of the instrument station say what goes into them.
TEST(MainWindow, InstrumentStationBoxesCarryTheirCaptions)
{
    OwnProgramFolder home;
    TF1 f;
    const std::pair<TEdit*, const char*> boxes[] = {
        {f.edipN, "N"}, {f.edipE, "E"}, {f.edipZ, "Z"}, {f.edipH, "기계고"}};
    for (const auto& [edit, caption] : boxes) {
        std::vector<std::string> captions;
        for (auto* label : f.AdvPanelInst->findChildren<TLabel*>())
            if (label->buddy() == edit) captions.push_back(label->Caption());
        EXPECT_EQ(captions, std::vector<std::string>{caption}) << edit->Name();
    }
}

// The user's page change reaches the guard the window installed itself: once
// shown, without a project, the refusal is told and the page stays.
TEST(MainWindow, PageChangeGoesThroughTheMainPagerGuard)
{
    OwnProgramFolder home;
    FreshSettingsFile();
    TF1 f;
    ScriptedDialogs dialogs;
    ChooseMode(dialogs, 0);
    f.FormShow();
    dialogs.AnswerMessage(IDOK);
    EXPECT_FALSE(f.Pager1->UserSelectPage(1));
    EXPECT_EQ(f.Pager1->ActivePage(), f.pBaseData);
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_EQ(dialogs.Calls()[1].text, "프로젝트를 먼저 설정해 주십시요!.");
    EXPECT_EQ(dialogs.Calls()[1].caption, "주의");
    ResetProgramState();
}

// Records which handler each message reached.
class RecordingF1 : public TF1 {
public:
    std::vector<std::string> reached;
    void WMFrameMouseMove(TMessage& m) override { Note("move", m); }
    void WMFrameMouseDown(TMessage& m) override { Note("down", m); }
    void WMFrameDblClick(TMessage& m) override { Note("dblclick", m); }
    void WMFrameMouseDrag(TMessage& m) override { Note("drag", m); }
    void OnHookKey(TMessage& m) override { Note("hook", m); }

private:
    void Note(const char* name, TMessage& m)
    {
        reached.push_back(std::string(name) + ":" + std::to_string(m.WParam));
        m.Result = 1;
    }
};

TEST(MessageMap, EachMessageReachesItsHandler)
{
    OwnProgramFolder home;
    RecordingF1 f;
    const char* text = "10.000,20.000,3";
    const auto lp = reinterpret_cast<intptr_t>(text);
    EXPECT_EQ(SendMessage(&f, WM_FRAME_MOUSEMOVE, 0, lp), 1);
    EXPECT_EQ(SendMessage(&f, WM_FRAME_MOUSEDOWN, 0, lp), 1);
    EXPECT_EQ(SendMessage(&f, WM_FRAME_DBLCLICK, 0, lp), 1);
    EXPECT_EQ(SendMessage(&f, WM_FRAME_MOUSEDRAG, 0, lp), 1);
    // Right button down is not handled: it goes to the default handling.
    EXPECT_EQ(SendMessage(&f, WM_FRAME_RBUTTONDOWN, 0, lp), 0);
    EXPECT_EQ(f.reached, (std::vector<std::string>{"move:0", "down:0", "dblclick:0", "drag:0"}));
}

TEST(MessageMap, PostedKeyHookArrivesThroughTheEventQueue)
{
    OwnProgramFolder home;
    RecordingF1 f;
    constexpr intptr_t Esc = 27;
    ASSERT_TRUE(PostMessage(&f, WM_KEYHOOK, Esc, 0));
    EXPECT_TRUE(f.reached.empty());  // posted, not called
    // A long job lets pending events through between two steps.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.reached, std::vector<std::string>{"hook:27"});
}

TEST(MessageMap, HitTestReadsTheScreenPoint)
{
    OwnProgramFolder home;
    TF1 f;
    f.move(200, 100);
    const auto at = [&](int x, int y, intptr_t before) {
        const QPoint global = f.mapToGlobal(QPoint(x, y));
        TMessage m{WM_NCHITTEST, 0, MakePointLParam(global.x(), global.y()), before};
        f.Dispatch(m);
        return m.Result;
    };
    EXPECT_EQ(at(1, 1, 0), HTTOPLEFT);
    EXPECT_EQ(at(f.width() - 1, f.height() - 2, 0), HTBOTTOMRIGHT);
    EXPECT_EQ(at(640, 0, 0), HTTOP);
    EXPECT_EQ(at(640, 400, 1), 1);  // inside: left as it was
}

} // namespace
