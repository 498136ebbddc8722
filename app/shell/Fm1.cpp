#include "Fm1.h"

#include "WindowBorder.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Background of the window: 0x3C4045 as the program stores colours.
constexpr TColor WindowColor = 3948613;
// Width of the resize border around the window, in pixels (x <= 2 is a border).
constexpr int BorderWidth = 3;

TPage* AddPage(TPager* pager, const std::string& name, const std::string& caption)
{
    auto* page = new TPage(name, caption);
    pager->AddPage(page);
    return page;
}

TPager* NestedPager(TPage* page, const std::string& name)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* pager = new TPager(page);
    pager->SetName(name);
    layout->addWidget(pager);
    return pager;
}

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

TF1::TF1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("F1");
    setWindowTitle("Gallerix V8");
    // No border or caption of the system: the caption bar and the 2-pixel
    // resize borders are the window's own.
    setWindowFlag(Qt::FramelessWindowHint, true);
    setMouseTracking(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(WindowColor));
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

    resize(1280, 821);
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

TF1::~TF1() = default;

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

    pBaseDataEd = NestedPager(pBaseData, "pBaseDataEd");
    pProject = AddPage(pBaseDataEd, "pProject", "프로젝트");
    pHAlign = AddPage(pBaseDataEd, "pHAlign", "평면 선형");
    pVAlign = AddPage(pBaseDataEd, "pVAlign", "종단 선형");
    pCoord = AddPage(pBaseDataEd, "pCoord", "좌표계산");
    pSection = AddPage(pBaseDataEd, "pSection", "단면");
    pSectSta = AddPage(pBaseDataEd, "pSectSta", "구간별 단면 / 이격량");

    pSurv = NestedPager(pSurvey, "pSurv");
    pSurvMan = AddPage(pSurv, "pSurvMan", "측정");
    pSurvData = AddPage(pSurv, "pSurvData", "측정 데이터");
    pSurvAuto = AddPage(pSurv, "pSurvAuto", "자동 측정");
    pSurvBalpa = AddPage(pSurv, "pSurvBalpa", "발파점 마킹");
    pSurvStd = AddPage(pSurv, "pSurvStd", "표준단면");

    pReport = NestedPager(pPrint, "pReport");

    auto* projectLayout = new QVBoxLayout(pProject);
    Image1 = new TImage(pProject);
    Image1->SetName("Image1");
    Image1->SetStretch(true);
    projectLayout->addWidget(Image1, 1);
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

void TF1::WMFrameMouseMove(TMessage&) {}
void TF1::WMFrameMouseDown(TMessage&) {}
void TF1::WMFrameDblClick(TMessage&) {}
void TF1::WMFrameMouseDrag(TMessage&) {}
void TF1::OnHookKey(TMessage&) {}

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
