#include "Fm1.h"

#include "FilePaths.h"
#include "ModelGlobals.h"
#include "PageBuild.h"
#include "ScanView.h"
#include "Settings.h"
#include "ShellSeams.h"
#include "WindowBorder.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

int ExitAtStart = 0;
int FramesCreated = 0;
int FormShown = 0;
int ProjectUnsaved = 0;
int ScanPageActive = 0;
int GridBlockCopyMode = 0;
int HookJobState = 0;

void ResetShellGlobals()
{
    ExitAtStart = FramesCreated = FormShown = ProjectUnsaved = ScanPageActive = 0;
    GridBlockCopyMode = HookJobState = 0;
}

namespace {

// Width of the resize border around the window, in pixels (x <= 2 is a border).
constexpr int BorderWidth = 3;

Qt::Edges EdgesOf(intptr_t code)
{
    switch (code) {
    case HTLEFT:
        return Qt::LeftEdge;
    case HTRIGHT:
        return Qt::RightEdge;
    case HTTOP:
        return Qt::TopEdge;
    case HTBOTTOM:
        return Qt::BottomEdge;
    case HTTOPLEFT:
        return Qt::TopEdge | Qt::LeftEdge;
    case HTTOPRIGHT:
        return Qt::TopEdge | Qt::RightEdge;
    case HTBOTTOMLEFT:
        return Qt::BottomEdge | Qt::LeftEdge;
    case HTBOTTOMRIGHT:
        return Qt::BottomEdge | Qt::RightEdge;
    default:
        return {};
    }
}

Qt::CursorShape CursorOf(intptr_t code)
{
    switch (code) {
    case HTLEFT:
    case HTRIGHT:
        return Qt::SizeHorCursor;
    case HTTOP:
    case HTBOTTOM:
        return Qt::SizeVerCursor;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return Qt::SizeFDiagCursor;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

using namespace PageBuild;

TF1::TF1(QWidget* parent) : QMainWindow(parent)
{
    // One main window per run: the run's shell state starts here.
    ResetShellGlobals();
    IsSlope = IsShaft = 0;

    setObjectName("F1");
    setWindowTitle("Gallerix V8");
    // No border or caption of the system: the caption bar and the 2-pixel
    // resize borders are the window's own.
    setWindowFlag(Qt::FramelessWindowHint, true);
    setMouseTracking(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(MainWindowColour));
    setPalette(p);
    setAutoFillBackground(true);

    auto* central = new QWidget(this);
    central->setMouseTracking(true);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(BorderWidth, BorderWidth, BorderWidth, BorderWidth);
    layout->setSpacing(0);
    setCentralWidget(central);

    BuildCaptionBar();
    layout->addWidget(AdvToolBarPager1);
    BuildPages();
    layout->addWidget(Pager1, 1);
    BuildStatusBar();
    layout->addWidget(AdvOfficeStatusBar1);
    BuildWaitPanel();
    aImg1 = Named(new TImage(central), "aImg1");
    aImg1->setGeometry(0, 76, 4, 90);
    aImg1->setAutoFillBackground(true);
    QPalette marker = aImg1->palette();
    marker.setColor(QPalette::Window, ToQColor(clYellow));
    aImg1->setPalette(marker);
    BuildSideBar();
    BuildProgramMenu();
    ConnectGuards();
    ConnectViewDocking();

    // The window's own size where the screen has room for it; on a smaller
    // screen (a laptop's 1366 x 768) it fits the screen, and its pages scroll.
    QSize size(1280, 821);
    if (const QScreen* s = screen()) size = size.boundedTo(s->availableGeometry().size());
    resize(size);
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());

    // A settings value that cannot be stored is told, never lost silently.
    SetSettingsFailureHandler([](const std::string& file, const SettingKey&) {
        MessageBox("설정 파일에 저장하지 못했습니다.\n" + file, "주의", WarnFlags);
    });
    FormCreate();
}

TF1::~TF1()
{
    // Frames still here (no shut-down ran) go before the panels that hold them.
    ReleaseFrames(*this);
    FramesCreated = 0;
    SetSettingsFailureHandler({});
}

void TF1::BuildCaptionBar()
{
    AdvToolBarPager1 = new TPanel(nullptr, "Gallerix V8");
    AdvToolBarPager1->SetName("AdvToolBarPager1");
    AdvToolBarPager1->setFixedHeight(28);
    AdvToolBarPager1->SetColor(RGBColor(45, 50, 60));
    AdvToolBarPager1->SetFontColor(clWhite);
    AdvToolBarPager1->installEventFilter(this);
    auto* bar = new QHBoxLayout(AdvToolBarPager1);
    bar->setContentsMargins(4, 0, 4, 0);
    AdvOfficeImage2 = Named(new TImage(AdvToolBarPager1), "AdvOfficeImage2");
    AdvOfficeImage2->setText("☰");
    AdvOfficeImage2->setToolTip("메뉴");
    AdvOfficeImage2->setFixedSize(24, 24);
    AdvOfficeImage2->setAlignment(Qt::AlignCenter);
    // A press on the picture opens the menu; it must not start a window move.
    AdvOfficeImage2->setAttribute(Qt::WA_NoMousePropagation);
    {
        QPalette white = AdvOfficeImage2->palette();
        white.setColor(QPalette::WindowText, ToQColor(clWhite));
        AdvOfficeImage2->setPalette(white);
    }
    bar->addWidget(AdvOfficeImage2);
    btnLink2 = new TPanel(AdvToolBarPager1, "OFF");
    btnLink2->SetName("btnLink2");
    btnLink2->setFixedSize(40, 20);
    btnLink2->SetColor(RGBColor(69, 64, 60));
    btnLink2->SetFontColor(clWhite);
    bar->addWidget(btnLink2);
    bar->addStretch(1);
    const auto addButton = [&](const char* text, auto action) {
        auto* b = new QToolButton(AdvToolBarPager1);
        b->setText(text);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, action);
        bar->addWidget(b);
    };
    addButton("_", [this] { showMinimized(); });
    addButton("□", [this] { isMaximized() ? showNormal() : showMaximized(); });
    addButton("X", [this] { close(); });
}

void TF1::BuildPages()
{
    // Page order is fixed: the page guards and the tab marker go by index.
    Pager1 = new TPager(nullptr);
    Pager1->SetName("Pager1");
    Pager1->setTabPosition(QTabWidget::West);
    pBaseData = AddPage(Pager1, "pBaseData", "기초 자료");
    pSurvey = AddPage(Pager1, "pSurvey", "측량");
    pPrint = AddPage(Pager1, "pPrint", "출력");
    pScan = AddPage(Pager1, "pScan", "스캔");

    auto* baseLayout = new QVBoxLayout(pBaseData);
    baseLayout->setContentsMargins(0, 0, 0, 0);
    pBaseDataEd = NestedPager(pBaseData, baseLayout, "pBaseDataEd");
    pProject = AddPage(pBaseDataEd, "pProject", "프로젝트");
    pHAlign = AddPage(pBaseDataEd, "pHAlign", "평면 선형");
    pVAlign = AddPage(pBaseDataEd, "pVAlign", "종단 선형");
    pCoord = AddPage(pBaseDataEd, "pCoord", "좌표계산");
    pSection = AddPage(pBaseDataEd, "pSection", "단면");
    pSectSta = AddPage(pBaseDataEd, "pSectSta", "구간별 단면 / 이격량");

    // Each folder builds the pages it owns into the pagers made here.
    BuildProjectPage();
    BuildAlignmentPages();
    BuildSectionPages();
    BuildSurveyFrame();
    ConnectSectionViewPages(*this);
    BuildSurveyPages();
    BuildMeasuredPages();

    auto* layout = new QVBoxLayout(pPrint);
    layout->setContentsMargins(0, 0, 0, 0);
    pReport = NestedPager(pPrint, layout, "pReport");
    pPrt = AddPage(pReport, "pPrt", "단면 출력");
    pArea = AddPage(pReport, "pArea", "면적");
    p3D = AddPage(pReport, "p3D", "3D 도면");
    BuildReportPages();
    Build3DPage();
    BuildScanPage();
}

void TF1::BuildSurveyFrame()
{
    // The survey pager on the left, the three view panels on the right:
    // pnlR3 large on top, pnlR1 and pnlR2 in the strip below.
    auto* row = new QHBoxLayout(pSurvey);
    row->setContentsMargins(0, 0, 0, 0);
    auto* left = new QWidget(pSurvey);
    left->setFixedWidth(440);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    pSurv = NestedPager(left, leftLayout, "pSurv");
    auto* display = Group(left, "gbLayers2", " 표시 ");
    auto* displayRow = new QHBoxLayout;
    display->layout()->addItem(displayRow);
    cbE2 = Check(display, "cbE2", "굴착");
    cbS2 = Check(display, "cbS2", "쇼크리트", true);
    cbL2 = Check(display, "cbL2", "라이닝 ");
    cbAD2 = Check(display, "cbAD2", "표시선 ");
    cbBT2 = Check(display, "cbBT2", "바닥선");
    for (TCheckBox* c : {cbE2, cbS2, cbL2, cbAD2, cbBT2}) displayRow->addWidget(c);
    leftLayout->addWidget(display);
    row->addWidget(left);
    pnlR1 = Host(pSurvey, "pnlR1");
    pnlR2 = Host(pSurvey, "pnlR2");
    pnlR3 = Host(pSurvey, "pnlR3");
    pnlR33 = Host(pSurvey, "pnlR33");
    pnlR33->SetVisible(false);
    auto* strip = new QWidget(pSurvey);
    strip->setFixedHeight(249);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->addWidget(pnlR1, 1);
    pnlR2->setFixedWidth(380);
    stripLayout->addWidget(pnlR2);
    auto* right = new QVBoxLayout;
    right->addWidget(pnlR3, 1);
    right->addWidget(strip);
    row->addLayout(right, 1);

    pSurvMan = AddPage(pSurv, "pSurvMan", "측정");
    pSurvData = AddPage(pSurv, "pSurvData", "측정 데이터");
    pSurvAuto = AddPage(pSurv, "pSurvAuto", "자동 측정");
    pSurvBalpa = AddPage(pSurv, "pSurvBalpa", "발파점 마킹");
    pSurvStd = AddPage(pSurv, "pSurvStd", "표준단면");
}

void TF1::PlaceTabMarker(int index)
{
    const QTabBar* tabs = Pager1->tabBar();
    const QRect tab = tabs->tabRect(index);
    if (tab.isEmpty()) return;
    const QPoint top = tabs->mapTo(centralWidget(), tab.topLeft());
    aImg1->setGeometry(aImg1->x(), top.y(), aImg1->width(), tab.height());
}

void TF1::PlaceSideBar()
{
    const QTabBar* tabs = Pager1->tabBar();
    const QRect last = tabs->tabRect(tabs->count() - 1);
    if (last.isEmpty()) return;
    const QPoint below = tabs->mapTo(centralWidget(), last.bottomLeft());
    AdvOfficeImage1->move(AdvOfficeImage1->x(), below.y() + 20);
}

void TF1::BuildWaitPanel()
{
    // Lies over the pages, hidden until a long job shows it.
    Panel1 = new TPanel(centralWidget());
    Panel1->SetName("Panel1");
    Panel1->SetColor(clBlack);
    Panel1->setGeometry(2, 360, 1276, 100);
    Panel2 = new TPanel(Panel1);
    Panel2->SetName("Panel2");
    Panel2->SetColor(clBlack);
    Panel2->SetFontColor(clYellow);
    QFont big = Panel2->font();
    big.setPixelSize(32);
    Panel2->setFont(big);
    Panel2->setGeometry(2, 4, 1272, 60);
    AdvProgress1 = new TProgressBar(Panel1);
    AdvProgress1->SetName("AdvProgress1");
    AdvProgress1->setGeometry(2, 70, 1272, 20);
    Panel1->SetVisible(false);
}

void TF1::BuildStatusBar()
{
    AdvOfficeStatusBar1 = new TStatusBar(nullptr);
    AdvOfficeStatusBar1->SetName("AdvOfficeStatusBar1");
    AdvOfficeStatusBar1->setAutoFillBackground(true);
    QPalette light = AdvOfficeStatusBar1->palette();
    light.setColor(QPalette::Window, ToQColor(clBtnFace));
    light.setColor(QPalette::WindowText, ToQColor(clBlack));
    AdvOfficeStatusBar1->setPalette(light);
    AdvOfficeStatusBar1->AddPanel(200);
    AdvOfficeStatusBar1->AddPanel(200);
    AdvOfficeStatusBar1->AddPanel(200, "그리드 블럭 복사 모드 [OFF]");
    AdvOfficeStatusBar1->AddPanel(0);
    // The point-cloud conversion appends its phase times run after run: the newest are what the
    // user looks for, so this panel cuts its text at the start. The others are replaced whole
    // and start with what matters (the cursor's view and position, the copy mode).
    AdvOfficeStatusBar1->Panels(3).SetKeepsEnd(true);
    AdvOfficeStatusBar1->OnPanelClick = [this](TObject* s, int index) { AdvOfficeStatusBar1PanelClick(s, index); };
}

void TF1::ConnectGuards()
{
    Pager1->OnChanging = [this](TObject* s, int from, bool& allow, int to) { Pager1Changing(s, from, allow, to); };
    pBaseDataEd->OnChanging = [this](TObject* s, int from, bool& allow, int to) {
        pBaseDataEdChanging(s, from, allow, to);
    };
    pSurv->OnChanging = [this](TObject* s, int from, bool& allow, int to) { pSurvChanging(s, from, allow, to); };
    for (TSplitter* splitter : {AdvSplitter3, AdvSplitter5, AdvSplitter12, AdvSplitter19, AdvSplitter8, AdvSplitter15})
        splitter->OnCanResize = [this](TObject* s, int& size, bool& accept) { AdvSplitter8CanResize(s, size, accept); };
}

// ---- message map ----------------------------------------------------------

void TF1::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_NCHITTEST:
        WMNCHitTest(Message);
        break;
    case WM_FRAME_MOUSEMOVE:
        WMFrameMouseMove(Message);
        break;
    case WM_FRAME_MOUSEDOWN:
        WMFrameMouseDown(Message);
        break;
    case WM_FRAME_DBLCLICK:
        WMFrameDblClick(Message);
        break;
    case WM_FRAME_MOUSEDRAG:
        WMFrameMouseDrag(Message);
        break;
    case WM_KEYHOOK:
        OnHookKey(Message);
        break;
    default:
        DefaultHandler(Message);
        break;
    }
}

// The framework's own handling: none of the program's private messages
// (2153 among them) means anything to it, so they are dropped as they are.
void TF1::DefaultHandler(TMessage&) {}

void TF1::WMNCHitTest(TMessage& Message)
{
    const QPoint local = mapFromGlobal(QPoint(PointLParamX(Message.LParam), PointLParamY(Message.LParam)));
    Message.Result = BorderHitTest(local.x(), local.y(), width(), height(), Message.Result);
}

bool TF1::event(QEvent* e)
{
    if (DeliverPostedMessage(e, *this)) return true;
    return QMainWindow::event(e);
}

intptr_t TF1::HitTestAt(const QPoint& windowPoint)
{
    const QPoint global = mapToGlobal(windowPoint);
    TMessage m{WM_NCHITTEST, 0, MakePointLParam(global.x(), global.y()), 0};
    Dispatch(m);
    return m.Result;
}

void TF1::mousePressEvent(QMouseEvent* e)
{
    // Only the border strip around the central area reaches the window itself.
    const Qt::Edges edges = EdgesOf(HitTestAt(e->position().toPoint()));
    if (e->button() == Qt::LeftButton && edges && windowHandle()) {
        windowHandle()->startSystemResize(edges);
        return;
    }
    QMainWindow::mousePressEvent(e);
}

void TF1::mouseMoveEvent(QMouseEvent* e)
{
    setCursor(CursorOf(HitTestAt(e->position().toPoint())));
    QMainWindow::mouseMoveEvent(e);
}

bool TF1::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == AdvToolBarPager1 && windowHandle()) {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            windowHandle()->startSystemMove();
            return true;
        }
        if (e->type() == QEvent::MouseButtonDblClick) {
            isMaximized() ? showNormal() : showMaximized();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

void TF1::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // The show is finished by the running event loop: the start dialog opens
    // over a window that is already on screen.
    if (!e->spontaneous()) QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TF1::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    FormResize();
}

void TF1::closeEvent(QCloseEvent* e)
{
    if (shutDown_) {
        e->accept();
        return;
    }
    bool canClose = true;
    FormCloseQuery(canClose);
    if (canClose) {
        shutDown_ = true;
        e->accept();
    } else {
        e->ignore();
    }
}
