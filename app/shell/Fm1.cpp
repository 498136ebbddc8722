#include "Fm1.h"

#include "FilePaths.h"
#include "InstSetup.h"
#include "ModelGlobals.h"
#include "ScanView.h"
#include "Settings.h"
#include "ShellSeams.h"
#include "WindowBorder.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <tuple>
#include <utility>

int ExitAtStart = 0;
int FramesCreated = 0;
int FormShown = 0;
int ProjectUnsaved = 0;
int ScanPageActive = 0;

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

TPager* NestedPager(QWidget* host, QBoxLayout* layout, const std::string& name)
{
    auto* pager = new TPager(host);
    pager->SetName(name);
    layout->addWidget(pager, 1);
    return pager;
}

template <class T>
T* Named(T* control, const char* name)
{
    control->SetName(name);
    return control;
}

TLabel* Label(QWidget* parent, const char* name, const char* caption)
{
    return Named(new TLabel(parent, caption), name);
}

TCheckBox* Check(QWidget* parent, const char* name, const char* caption, bool checked = false)
{
    auto* box = Named(new TCheckBox(parent, caption), name);
    box->SetChecked(checked);
    return box;
}

TButton* Button(QWidget* parent, const char* name, const char* caption)
{
    return Named(new TButton(parent, caption), name);
}

TGroupBox* Group(QWidget* parent, const char* name, const char* caption)
{
    auto* group = Named(new TGroupBox(parent, caption), name);
    new QVBoxLayout(group);
    return group;
}

TEdit* Edit(QWidget* parent, const char* name, const char* text = "")
{
    return Named(new TEdit(parent, text), name);
}

TComboBox* Combo(QWidget* parent, const char* name, const TStringList& items = {})
{
    auto* combo = Named(new TComboBox(parent), name);
    combo->SetItems(items);
    return combo;
}

// A grid with one fixed header row holding `headers`; `cols` columns in all.
TStringGrid* Grid(QWidget* parent, const char* name, int cols, std::initializer_list<const char*> headers)
{
    auto* grid = Named(new TStringGrid(parent, cols, 2), name);
    grid->SetFixedRows(1);
    int c = 0;
    for (const char* h : headers) grid->SetCell(c++, 0, h);
    return grid;
}

// A panel a drawing frame docks into.
TPanel* Host(QWidget* parent, const char* name)
{
    auto* panel = Named(new TPanel(parent), name);
    panel->SetColor(RGBColor(24, 26, 30));
    panel->setMinimumSize(50, 50);
    return panel;
}

// A page split into a column of tools on the left and the views on the right.
struct PageColumns {
    QVBoxLayout* tools;
    QVBoxLayout* views;
};

PageColumns Columns(QWidget* page, int toolWidth = 330)
{
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);
    auto* left = new QWidget(page);
    left->setFixedWidth(toolWidth);
    auto* tools = new QVBoxLayout(left);
    tools->setContentsMargins(0, 0, 0, 0);
    row->addWidget(left);
    auto* views = new QVBoxLayout;
    row->addLayout(views, 1);
    return {tools, views};
}

void AddTo(QWidget* group, QWidget* control) { group->layout()->addWidget(control); }

// Two host panels one above the other behind a splitter.
TSplitter* SplitViews(QWidget* page, QVBoxLayout* views, const char* name, TPanel* top, TPanel* bottom)
{
    auto* splitter = Named(new TSplitter(Qt::Vertical, page), name);
    splitter->addWidget(top);
    splitter->addWidget(bottom);
    splitter->setSizes({420, 300});
    views->addWidget(splitter, 1);
    return splitter;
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
    // One main window per run: the run's shell state starts here.
    ExitAtStart = FramesCreated = FormShown = ProjectUnsaved = ScanPageActive = 0;
    IsSlope = IsShaft = 0;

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

    resize(1280, 821);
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

    BuildProjectPage();
    BuildBaseDataPages();
    BuildSurveyPages();
    BuildPrintPages();
    BuildScanPage();
}

void TF1::BuildProjectPage()
{
    auto [tools, views] = Columns(pProject, 420);
    LabelPrjName = Label(pProject, "LabelPrjName", "");
    QFont big = LabelPrjName->font();
    big.setPixelSize(18);
    big.setBold(true);
    LabelPrjName->setFont(big);
    tools->addWidget(LabelPrjName);
    auto* projectButtons = new QHBoxLayout;
    btnImport = Button(pProject, "btnImport", "가져오기");
    btnExport = Button(pProject, "btnExport", "내보내기");
    projectButtons->addWidget(btnImport);
    projectButtons->addWidget(btnExport);
    tools->addLayout(projectButtons);

    // Instrument panel "장비 설정".
    AdvPanelInst = Named(new TPanel(pProject), "AdvPanelInst");
    auto* inst = new QVBoxLayout(AdvPanelInst);
    AdvGroupBox1 = Group(AdvPanelInst, "AdvGroupBox1", " 기종선택 ");
    cbMaker = Combo(AdvGroupBox1, "cbMaker", InstMakers());
    cbModel = Combo(AdvGroupBox1, "cbModel");
    AddTo(AdvGroupBox1, cbMaker);
    AddTo(AdvGroupBox1, cbModel);
    AdvGroupBox2 = Group(AdvPanelInst, "AdvGroupBox2", " 양차 보정 ");
    rCR = Named(new TRadioGroup(AdvGroupBox2), "rCR");
    rCR->SetItems({"보정안함", "보정함"});
    rCR->SetItemIndex(0);
    edK = Edit(AdvGroupBox2, "edK", "0.0000");
    edK->SetHint("굴절계수");
    AddTo(AdvGroupBox2, rCR);
    AddTo(AdvGroupBox2, new TLabel(AdvGroupBox2, "굴절계수"));
    AddTo(AdvGroupBox2, edK);
    AdvGroupBox3 = Group(AdvPanelInst, "AdvGroupBox3", " 통신 설정 ");
    cbComPort = Combo(AdvGroupBox3, "cbComPort");
    cbBaud = Combo(AdvGroupBox3, "cbBaud",
                   {"1200", "2400", "4800", "9600", "14400", "19200", "38400", "56000", "57600", "115200", "128000", "256000"});
    cbParity = Combo(AdvGroupBox3, "cbParity", {"None", "Odd", "Even"});
    cbDataBit = Combo(AdvGroupBox3, "cbDataBit", {"7", "8"});
    cbStopBit = Combo(AdvGroupBox3, "cbStopBit", {"1", "2"});
    cbFlowCtrl = Combo(AdvGroupBox3, "cbFlowCtrl", {"Software", "Hardware", "None"});
    edMeasWaitTime = Edit(AdvGroupBox3, "edMeasWaitTime", "0");
    btnCOM = Button(AdvGroupBox3, "btnCOM", "ComPort재설정");
    for (QWidget* w : std::initializer_list<QWidget*>{cbComPort, cbBaud, cbParity, cbDataBit, cbStopBit, cbFlowCtrl})
        AddTo(AdvGroupBox3, w);
    AddTo(AdvGroupBox3, new TLabel(AdvGroupBox3, "측정대기[초]"));
    AddTo(AdvGroupBox3, edMeasWaitTime);
    AddTo(AdvGroupBox3, btnCOM);
    inst->addWidget(AdvGroupBox1);
    inst->addWidget(AdvGroupBox2);
    inst->addWidget(AdvGroupBox3);
    auto* station = new QHBoxLayout;
    edipN = Edit(AdvPanelInst, "edipN", "0.0");
    edipE = Edit(AdvPanelInst, "edipE", "0.0");
    edipZ = Edit(AdvPanelInst, "edipZ", "0.0");
    edipH = Edit(AdvPanelInst, "edipH", "0.0");
    for (TEdit* e : {edipN, edipE, edipZ, edipH}) station->addWidget(e);
    inst->addLayout(station);
    auto* instButtons = new QHBoxLayout;
    cbLockInst = Check(AdvPanelInst, "cbLockInst", "장비 설정 잠금 ");
    btnIP = Button(AdvPanelInst, "btnIP", "기계점");
    btnLink = Button(AdvPanelInst, "btnLink", "연  결");
    instButtons->addWidget(cbLockInst);
    instButtons->addWidget(btnIP);
    instButtons->addWidget(btnLink);
    inst->addLayout(instButtons);
    auto* last = new QHBoxLayout;
    lblLastDate = Label(AdvPanelInst, "lblLastDate", "");
    lblLastTime = Label(AdvPanelInst, "lblLastTime", "");
    lblLastIPN = Label(AdvPanelInst, "lblLastIPN", "");
    lblLastIPE = Label(AdvPanelInst, "lblLastIPE", "");
    lblLastIPZ = Label(AdvPanelInst, "lblLastIPZ", "");
    for (TLabel* l : {lblLastDate, lblLastTime, lblLastIPN, lblLastIPE, lblLastIPZ}) last->addWidget(l);
    inst->addLayout(last);
    tools->addWidget(AdvPanelInst);
    gbOrtho = Group(pProject, "gbOrtho", " 수직구 중심 설정 ");
    {
        auto* grid = new QGridLayout;
        ed_cpt_n = Edit(gbOrtho, "ed_cpt_n", "0.000");
        ed_cpt_e = Edit(gbOrtho, "ed_cpt_e", "0.000");
        ed_cpt_a = Edit(gbOrtho, "ed_cpt_a", "0.0000");
        int r = 0;
        for (auto [caption, edit] : {std::pair{"N", ed_cpt_n}, {"E", ed_cpt_e}, {"기준각 [DMS]", ed_cpt_a}}) {
            grid->addWidget(new TLabel(gbOrtho, caption), r, 0);
            grid->addWidget(edit, r++, 1);
        }
        static_cast<QVBoxLayout*>(gbOrtho->layout())->addLayout(grid);
    }
    gbOrtho->SetVisible(false);
    tools->addWidget(gbOrtho);
    tools->addStretch(1);
    cbMaker->OnChange = [this](TObject*) {
        try {
            FillModelList(*this);
            SetDefaultComm(*this);
        } catch (...) {
            MessageBox("Error - 11", "주의", WarnFlags);
        }
    };
    cbLockInst->OnClick = [this](TObject*) { cbLockInstClick(*this); };
    btnCOM->OnClick = [this](TObject*) {
        if (FillComPorts(*this) != 0) MessageBox("Error - 156", "주의", WarnFlags);
    };

    // The program picture and the work-mode pictures.
    Image1 = Named(new TImage(pProject), "Image1");
    Image1->SetStretch(true);
    views->addWidget(Image1, 1);
    auto* modes = new QHBoxLayout;
    const auto modePicture = [&](const char* name, const char* text, bool shown) {
        auto* image = Named(new TImage(pProject), name);
        image->setText(text);
        image->setAlignment(Qt::AlignCenter);
        image->setFixedHeight(28);
        QPalette pal = image->palette();
        pal.setColor(QPalette::WindowText, ToQColor(clWhite));
        image->setPalette(pal);
        image->SetVisible(shown);
        modes->addWidget(image);
        return image;
    };
    aImgT = modePicture("aImgT", "일반 터널", true);
    aImgT2 = modePicture("aImgT2", "TUNNEL", true);
    aImgS = modePicture("aImgS", "슬로프 터널", false);
    aImgS2 = modePicture("aImgS2", "SLOPE", false);
    aImgV = modePicture("aImgV", "수직구", false);
    aImgV2 = modePicture("aImgV2", "SHAFT", false);
    views->addLayout(modes);
}

void TF1::BuildBaseDataPages()
{
    {
        auto [tools, views] = Columns(pHAlign, 520);
        pHAlignEd = NestedPager(pHAlign, tools, "pHAlignEd");
        pHAlignIP = AddPage(pHAlignEd, "pHAlignIP", "평면 IP 입력");
        pHAlignSeg = AddPage(pHAlignEd, "pHAlignSeg", "평면 구분 입력");
        auto* ip = new QVBoxLayout(pHAlignIP);
        HIPGrid = Grid(pHAlignIP, "HIPGrid", 7, {"IP 명", "N", "E", "R", "A1", "A2", "R2"});
        HIPGrid->SetRowCount(20);
        ArcGrid = Grid(pHAlignIP, "ArcGrid", 4, {"단곡선 IP", "N", "E", "R"});
        ArcGrid->SetRowCount(20);
        ip->addWidget(HIPGrid, 2);
        ip->addWidget(Label(pHAlignIP, "lblArcGrid", "단곡선 IP"));
        ip->addWidget(ArcGrid, 1);
        auto* seg = new QVBoxLayout(pHAlignSeg);
        GridHA = Grid(pHAlignSeg, "GridHA", 13,
                      {"종류", "시작 측점", "N", "E", "방위각", "길이", "반경", "파라메타", "방향", "끝 반경", "", "전이방향"});
        seg->addWidget(GridHA, 1);
        pnlRoad1 = Host(pHAlign, "pnlRoad1");
        pnlRoad11 = Host(pHAlign, "pnlRoad11");
        AdvSplitter3 = SplitViews(pHAlign, views, "AdvSplitter3", pnlRoad1, pnlRoad11);
    }
    {
        auto [tools, views] = Columns(pVAlign);
        pVAlignEd = NestedPager(pVAlign, tools, "pVAlignEd");
        pVAlignVIP = AddPage(pVAlignEd, "pVAlignVIP", "VIP");
        pVAlignSeg = AddPage(pVAlignEd, "pVAlignSeg", "구분 입력");
        auto* vip = new QVBoxLayout(pVAlignVIP);
        VGrid = Grid(pVAlignVIP, "VGrid", 4, {"VIP 명", "스테이션", "ELEV", "곡선길이"});
        VGrid->SetRowCount(20);
        vip->addWidget(VGrid, 1);
        pnlRoad2 = Host(pVAlign, "pnlRoad2");
        pnlRoad22 = Host(pVAlign, "pnlRoad22");
        AdvSplitter5 = SplitViews(pVAlign, views, "AdvSplitter5", pnlRoad2, pnlRoad22);
    }
    {
        auto [tools, views] = Columns(pCoord);
        pCoordEd = NestedPager(pCoord, tools, "pCoordEd");
        pCoordFind = AddPage(pCoordEd, "pCoordFind", "좌표 찾기");
        pCoordList = AddPage(pCoordEd, "pCoordList", "좌표 리스트");
        auto* find = new QVBoxLayout(pCoordFind);
        gbOffNEZ = Group(pCoordFind, "gbOffNEZ", " 측점/이격 -> 좌표 ");
        gbStaNEZ = Group(pCoordFind, "gbStaNEZ", " 좌표 -> 측점/이격 ");
        auto* shared = Group(pCoordFind, "gbMouseNEZ", " 마우스 입력 / 계산 결과");
        {
            auto* grid = new QGridLayout;
            int r = 0;
            for (auto [caption, name, slot] :
                 {std::tuple{"측점", "edS", &edS}, {"이격", "edO", &edO}, {"N", "edN", &edN}, {"E", "edE", &edE},
                  {"Z", "edZ", &edZ}, {"요소", "edT", &edT}}) {
                *slot = Edit(shared, name);
                grid->addWidget(new TLabel(shared, caption), r, 0);
                grid->addWidget(*slot, r++, 1);
            }
            static_cast<QVBoxLayout*>(shared->layout())->addLayout(grid);
        }
        find->addWidget(shared);
        find->addWidget(gbOffNEZ);
        find->addWidget(gbStaNEZ);
        find->addStretch(1);
        auto* list = new QVBoxLayout(pCoordList);
        auto* range = Group(pCoordList, "AdvPanel2", "계산 설정 [ 단위 M ]");
        AddTo(range, Label(range, "lblSsta", "시점 Sta"));
        edtSsta = Edit(range, "edtSsta", "0");
        AddTo(range, edtSsta);
        AddTo(range, Label(range, "lblEsta", "종점 Sta"));
        edtEsta = Edit(range, "edtEsta", "0");
        AddTo(range, edtEsta);
        list->addWidget(range);
        list->addStretch(1);
        pnlRoad3 = Host(pCoord, "pnlRoad3");
        pnlRoad33 = Host(pCoord, "pnlRoad33");
        AdvSplitter12 = SplitViews(pCoord, views, "AdvSplitter12", pnlRoad3, pnlRoad33);
    }
    {
        auto [tools, views] = Columns(pSection);
        auto* layers = Group(pSection, "gbLayers1", " 표시 ");
        cbE1 = Check(layers, "cbE1", "굴착");
        cbS1 = Check(layers, "cbS1", "쇼크리트", true);
        cbL1 = Check(layers, "cbL1", "라이닝 ");
        cbAD1 = Check(layers, "cbAD1", "표시선 ");
        cbBT1 = Check(layers, "cbBT1", "바닥선");
        for (TCheckBox* c : {cbE1, cbS1, cbL1, cbAD1, cbBT1}) AddTo(layers, c);
        tools->addWidget(layers);
        tools->addStretch(1);
        pnlD1 = Host(pSection, "pnlD1");
        AdvSplitter19 = Named(new TSplitter(Qt::Horizontal, pSection), "AdvSplitter19");
        AdvSplitter19->addWidget(new QWidget(pSection));
        AdvSplitter19->addWidget(pnlD1);
        AdvSplitter19->setSizes({200, 700});
        views->addWidget(AdvSplitter19, 1);
    }
    {
        auto [tools, views] = Columns(pSectSta, 420);
        GridSel = Grid(pSectSta, "GridSel", 6, {"시작 측점", "끝 측점", "단면"});
        cbDistanceInput = Check(pSectSta, "cbDistanceInput", "거리 입력");
        cbE2SInput = Check(pSectSta, "cbE2SInput", "상단 -> 하단 입력");
        cbE2SInput->SetVisible(false);
        AdvPanel4PC = Named(new TPanel(pSectSta, "이격량"), "AdvPanel4PC");
        AdvPanel4PC->setMinimumHeight(40);
        Panel11 = Named(new TPanel(pSectSta), "Panel11");
        Panel11->setFixedHeight(8);
        auto* layers = Group(pSectSta, "gbLayers3", " 표시 ");
        cbE3 = Check(layers, "cbE3", "굴착");
        cbS3 = Check(layers, "cbS3", "쇼크리트", true);
        cbL3 = Check(layers, "cbL3", "라이닝 ");
        cbAD3 = Check(layers, "cbAD3", "표시선 ");
        cbBT3 = Check(layers, "cbBT3", "바닥선");
        for (TCheckBox* c : {cbE3, cbS3, cbL3, cbAD3, cbBT3}) AddTo(layers, c);
        tools->addWidget(GridSel, 1);
        tools->addWidget(cbDistanceInput);
        tools->addWidget(cbE2SInput);
        tools->addWidget(Panel11);
        tools->addWidget(AdvPanel4PC);
        tools->addWidget(layers);
        pnlD2 = Host(pSectSta, "pnlD2");
        pnlRoad4 = Host(pSectSta, "pnlRoad4");
        AdvSplitter8 = Named(new TSplitter(Qt::Vertical, pSectSta), "AdvSplitter8");
        AdvSplitter15 = Named(new TSplitter(Qt::Horizontal, pSectSta), "AdvSplitter15");
        AdvSplitter15->addWidget(pnlD2);
        AdvSplitter15->addWidget(new QWidget(pSectSta));
        AdvSplitter15->setSizes({600, 100});
        AdvSplitter8->addWidget(AdvSplitter15);
        AdvSplitter8->addWidget(pnlRoad4);
        AdvSplitter8->setSizes({420, 300});
        views->addWidget(AdvSplitter8, 1);
    }
}

void TF1::BuildSurveyPages()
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

    {
        auto* l = new QVBoxLayout(pSurvMan);
        lblMeasStaSelect = Label(pSurvMan, "lblMeasStaSelect", "측정 측점 선택");
        cbStaList = Combo(pSurvMan, "cbStaList");
        btnStaList = Button(pSurvMan, "btnStaList", "측점 목록");
        edMeasSta = Edit(pSurvMan, "edMeasSta", "0.000");
        edMeasSta->setAlignment(Qt::AlignRight);
        pDT1 = new QDateEdit(pSurvMan);
        pDT1->setObjectName("pDT1");
        pDT1->setDisplayFormat("yyyy-MM-dd");
        cbDblSectM = Check(pSurvMan, "cbDblSectM", "2중 단면 측정");
        cbDblSectMView = Check(pSurvMan, "cbDblSectMView", "2중 단면 표시");
        cbDXF = Check(pSurvMan, "cbDXF", "DXF");
        AdvGroupBox26 = Group(pSurvMan, "AdvGroupBox26", " 측점 보정 ");
        auto* result = Group(pSurvMan, "gbMeasResult", " 측정 결과 ");
        lblMinX = Label(result, "lblMinX", "실측 측점");
        lblMinY = Label(result, "lblMinY", "측점 차이");
        lblMaxX = Label(result, "lblMaxX", "이격 거리");
        lblMaxY = Label(result, "lblMaxY", "계획고 차이");
        Label158 = Label(result, "Label158", "여굴량");
        lblRealEOff = Label(result, "lblRealEOff", "수직 이격");
        lblRealCOff = Label(result, "lblRealCOff", "수평 이격");
        lblBTH = Label(result, "lblBTH", "바닥 높이");
        lblBTH2 = Label(result, "lblBTH2", "");
        for (TLabel* x : {lblMinX, lblMinY, lblMaxX, lblMaxY, Label158, lblRealEOff, lblRealCOff, lblBTH, lblBTH2})
            AddTo(result, x);
        gbOrthoNEZ = Group(pSurvMan, "gbOrthoNEZ", " 수직구 좌표 ");
        GridOrthoNez = Grid(gbOrthoNEZ, "GridOrthoNez", 6, {"번호", "N", "E", "Z", "X", "Y"});
        AddTo(gbOrthoNEZ, GridOrthoNez);
        gbOrthoNEZ->SetVisible(false);
        for (QWidget* w : std::initializer_list<QWidget*>{lblMeasStaSelect, edMeasSta, cbStaList, btnStaList, pDT1, cbDblSectM,
                                                          cbDblSectMView, cbDXF, AdvGroupBox26, result, gbOrthoNEZ})
            l->addWidget(w);
        l->addStretch(1);
    }
    {
        auto* l = new QVBoxLayout(pSurvData);
        // Both measured-point grids share one column layout; the hidden columns hold the record.
        auto measuredGrid = [this](const char* name) {
            return Grid(pSurvData, name, 30,
                        {"No", "  여굴량", " 스테이션 차", " 좌우거리", "  지반고", "5_TargetSta;", "6_err_no;", "7_sd;",
                         "8_hzrad;", "9_vrad;", "X [N]", "Y [E]", "12_z;", "13_sta;", "14_diff_sta;", "15_rtoff;",
                         "16_elev;", "17_eoff;", "18_coff;", "19_pie;", "20_pie_dist;", "21_onx;", "22_ony;",
                         "23_rdoff;", "24_sect_x;", "25_sect_y;", "26_bt_elev;", "27_PH;", "28_PR;", "29_Which;"});
        };
        DataGrid = measuredGrid("DataGrid");
        Label144 = Label(pSurvData, "Label144", "측점선택");
        GridRegSta = Grid(pSurvData, "GridRegSta", 2, {"등록 측점", "파일"});
        cbMouseRD = Check(pSurvData, "cbMouseRD", "여굴량 마우스 수정");
        l->addWidget(Label144);
        l->addWidget(GridRegSta);
        l->addWidget(DataGrid, 1);
        l->addWidget(cbMouseRD);
        // Same columns as DataGrid; never shown.
        DataGrid2nd = measuredGrid("DataGrid2nd");
        DataGrid2nd->SetVisible(false);
    }
    {
        auto* l = new QVBoxLayout(pSurvAuto);
        AdvGroupBox22 = Group(pSurvAuto, "AdvGroupBox22", " 측점 목록 ");
        cbStaList4 = Combo(AdvGroupBox22, "cbStaList4");
        AddTo(AdvGroupBox22, cbStaList4);
        AdvGroupBox23 = Group(pSurvAuto, "AdvGroupBox23", " 측점 선택 ");
        AdvGlassButton32 = Button(AdvGroupBox23, "AdvGlassButton32", "측점 추가");
        AddTo(AdvGroupBox23, AdvGlassButton32);
        auto* range = Group(pSurvAuto, "gbAutoRange", " 자동 측정 ");
        Label18 = Label(range, "Label18", "시작 측점");
        Label60 = Label(range, "Label60", "끝 측점");
        Label67 = Label(range, "Label67", "측점 간격");
        lblASta1 = Label(range, "lblASta1", "측점");
        Label45 = Label(range, "Label45", "측점차");
        Label95 = Label(range, "Label95", "측점 허용공차 [m]");
        for (TLabel* x : {Label18, Label60, Label67, lblASta1, Label45, Label95}) AddTo(range, x);
        cbDblSectA = Check(pSurvAuto, "cbDblSectA", "2중 단면 측정");
        cbDblSectAView = Check(pSurvAuto, "cbDblSectAView", "2중 단면 표시");
        for (QWidget* w : std::initializer_list<QWidget*>{AdvGroupBox22, AdvGroupBox23, range, cbDblSectA, cbDblSectAView})
            l->addWidget(w);
        l->addStretch(1);
    }
    {
        auto* l = new QVBoxLayout(pSurvBalpa);
        auto* station = Group(pSurvBalpa, "gbBLSta", "스테이션");
        edBLSta = Edit(station, "edBLSta", "0.000");
        edBLSta->setAlignment(Qt::AlignRight);
        AddTo(station, edBLSta);
        GridBL = Grid(pSurvBalpa, "GridBL", 6, {"No", "X", "Y", "dX", "dY", "실스테이션"});
        GridBL->SetRowCount(100);
        l->addWidget(station);
        l->addWidget(GridBL, 1);
    }
    {
        auto* l = new QVBoxLayout(pSurvStd);
        cbStaBase = Check(pSurvStd, "cbStaBase", "측점선택");
        AdvGroupBox63 = Group(pSurvStd, "AdvGroupBox63", "측점선택");
        l->addWidget(cbStaBase);
        l->addWidget(AdvGroupBox63);
        l->addStretch(1);
    }
}

void TF1::BuildPrintPages()
{
    auto* layout = new QVBoxLayout(pPrint);
    layout->setContentsMargins(0, 0, 0, 0);
    pReport = NestedPager(pPrint, layout, "pReport");
    pPrt = AddPage(pReport, "pPrt", "단면 출력");
    pArea = AddPage(pReport, "pArea", "면적");
    p3D = AddPage(pReport, "p3D", "3D 도면");
    {
        auto [tools, views] = Columns(pPrt, 420);
        GridStaP = Grid(pPrt, "GridStaP", 10, {"측점", "파일"});
        btnPrtM = Button(pPrt, "btnPrtM", "선택 측점 보기");
        btnPrintAll = Button(pPrt, "btnPrintAll", "선택 측점 전체");
        cbTBM = Check(pPrt, "cbTBM", "TBM");
        AdvGroupBox81 = Group(pPrt, "AdvGroupBox81", " 측점 차 ");
        AdvGroupBox83 = Group(pPrt, "AdvGroupBox83", " 쉴드 ");
        lblTbmR = Label(AdvGroupBox83, "lblTbmR", "0");
        lblTbmCX = Label(AdvGroupBox83, "lblTbmCX", "0");
        lblTbmCY = Label(AdvGroupBox83, "lblTbmCY", "0");
        for (TLabel* x : {lblTbmR, lblTbmCX, lblTbmCY}) AddTo(AdvGroupBox83, x);
        gbSectColours = Group(pPrt, "gbSectColours", " 단면 색 조정 ");
        {
            auto* grid = new QGridLayout;
            int r = 0;
            for (auto [caption, name, colour, slot] :
                 {std::tuple{"여굴 데이터", "btnYeogul", clRed, &btnYeogul}, {"미굴 데이터", "btnMigul", clBlue, &btnMigul},
                  {"굴착", "btnTE", clBlack, &btnTE}, {"숏크리트", "btnTS", clBlue, &btnTS},
                  {"라이닝", "btnTL", clRed, &btnTL}}) {
                auto* swatch = Named(new TPanel(gbSectColours), name);
                swatch->SetColor(colour);
                swatch->setMinimumSize(40, 16);
                *slot = swatch;
                grid->addWidget(new TLabel(gbSectColours, caption), r, 0);
                grid->addWidget(swatch, r++, 1);
            }
            static_cast<QVBoxLayout*>(gbSectColours->layout())->addLayout(grid);
        }
        for (QWidget* w : std::initializer_list<QWidget*>{btnPrtM, btnPrintAll, cbTBM, AdvGroupBox81, AdvGroupBox83,
                                                          gbSectColours})
            tools->addWidget(w);
        tools->addWidget(GridStaP, 1);
        pnlP1 = Host(pPrt, "pnlP1");
        views->addWidget(pnlP1, 1);
    }
    {
        auto* l = new QHBoxLayout(pArea);
        GridArea = Grid(pArea, "GridArea", 6, {"측점", "여굴 면적", "미굴 면적"});
        GridStaA = Grid(pArea, "GridStaA", 6, {"측점", "파일"});
        l->addWidget(GridStaA);
        l->addWidget(GridArea, 1);
    }
    {
        auto [tools, views] = Columns(p3D);
        GridSta3D = Grid(p3D, "GridSta3D", 5, {"", "측점", "파일"});
        AdvGroupBox61 = Group(p3D, "AdvGroupBox61", " 측점 구간 ");
        Label175 = Label(AdvGroupBox61, "Label175", "시작 측점");
        Label176 = Label(AdvGroupBox61, "Label176", "끝 측점");
        Label87 = Label(AdvGroupBox61, "Label87", "측점거리");
        for (TLabel* x : {Label175, Label176, Label87}) AddTo(AdvGroupBox61, x);
        tools->addWidget(AdvGroupBox61);
        tools->addWidget(GridSta3D, 1);
        pnl3D = Host(p3D, "pnl3D");
        views->addWidget(pnl3D, 1);
    }
}

void TF1::BuildScanPage()
{
    auto* row = new QHBoxLayout(pScan);
    row->setContentsMargins(2, 2, 2, 2);
    pnlGL = Named(new TPanel(pScan), "pnlGL");
    pnlGL->SetColor(clWhite);
    pnlSD = Host(pScan, "pnlSD");
    row->addWidget(pnlGL, 3);
    row->addWidget(pnlSD, 2);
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

// The survey code gives this its work.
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
