// The section page and the sections-per-station page of the base-data pager,
// with their layer check boxes and host panels.
#include "Fm1.h"

#include "PageBuild.h"
#include "TextCodec.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <utility>

using namespace PageBuild;

namespace {

// A handler of the main window as a control's event.
template <class... A>
auto Bind(TF1* f, void (TF1::*handler)(A...))
{
    return [f, handler](A... a) { (f->*handler)(std::forward<A>(a)...); };
}

// The command panel's mouse presses, double clicks told apart.
class PanelMouse : public QObject {
public:
    PanelMouse(TF1* f, QObject* parent) : QObject(parent), f_(f) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const bool dbl = e->type() == QEvent::MouseButtonDblClick;
        if (dbl || e->type() == QEvent::MouseButtonPress) {
            const auto* m = static_cast<QMouseEvent*>(e);
            const QPoint p = m->position().toPoint();
            f_->AdvPanel9MouseDown(watched, m->button(), dbl, p.x(), p.y());
        }
        return false;
    }

private:
    TF1* f_;
};

// One of the six outline grids: 10 columns, 12 rows, rows movable.
TStringGrid* OutlineGrid(QWidget* parent, const char* name, bool left)
{
    auto* g = Grid(parent, name, 10,
                   {"", "종류", left ? "좌측 반경" : "우측 반경", "내각", "X1", "Y1", "X2", "Y2", "시점각", "종점각"});
    g->SetRowCount(12);
    g->SetOptions(goEditing | goRowMoving);
    // Rows inserted with Insert and deleted with Ctrl+Delete, as in every input grid.
    g->SetAllowInsertRow(true);
    g->SetAllowDeleteRow(true);
    // A whole row beside the section view: "-12.3456" and "123.456789" fit.
    g->SetColWidths(0, 24);
    g->SetColWidths(1, 40);
    for (int c = 2; c < 10; ++c) g->SetColWidths(c, c == 3 || c >= 8 ? 76 : 56);
    for (int r = 1; r < g->RowCount(); ++r) g->SetCell(0, r, std::to_string(r));
    return g;
}

// A page holding the left grid above the right one.
void GridPair(TPage* page, const char* leftCaption, TStringGrid* left, const char* rightCaption, TStringGrid* right)
{
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(new TLabel(page, leftCaption));
    l->addWidget(left, 1);
    l->addWidget(new TLabel(page, rightCaption));
    l->addWidget(right, 1);
}

// A button of the command panel at a fixed place: the panel keeps the stretch
// between x 725 and 780 of its top row free for the right double click.
TButton* PanelButton(TPanel* panel, const char* name, const char* caption, int x, int y, int w)
{
    TButton* b = Button(panel, name, caption);
    b->setGeometry(x, y, w, 26);
    return b;
}

} // namespace

void TF1::BuildSectionPages()
{
    {
        auto [tools, views] = Columns(pSection);

        // ---- the side pager: registry page ----
        pSectionInfo = NestedPager(pSection, tools, "pSectionInfo");
        pSectInfo = AddPage(pSectionInfo, "pSectInfo", "단면 등록");
        auto* info = new QVBoxLayout(pSectInfo);
        info->setContentsMargins(4, 4, 4, 4);
        info->addWidget(Label(pSectInfo, "Label201", "단면 이름"));
        edtSectName = Edit(pSectInfo, "edtSectName");
        info->addWidget(edtSectName);
        auto* register_ = new QHBoxLayout;
        AdvGlowButton34 = Button(pSectInfo, "AdvGlowButton34", "굴착 등록");
        AdvGlowButton33 = Button(pSectInfo, "AdvGlowButton33", "쇼크리트 등록");
        AdvGlowButton36 = Button(pSectInfo, "AdvGlowButton36", "라이닝 등록");
        for (TButton* b : {AdvGlowButton34, AdvGlowButton33, AdvGlowButton36}) register_->addWidget(b);
        info->addLayout(register_);
        auto* thick = new QHBoxLayout;
        cbESectThick = Check(pSectInfo, "cbESectThick", "굴착 두께");
        cbESectThick->SetHint("굴착 두께로 쇼크리트에 더해 쇼크리트 등록시 굴착면도 입력됨.");
        edESectThick = Edit(pSectInfo, "edESectThick", "0.0000");
        thick->addWidget(cbESectThick);
        thick->addWidget(edESectThick, 1);
        thick->addWidget(new TLabel(pSectInfo, "m"));
        info->addLayout(thick);
        SectGrid = Grid(pSectInfo, "SectGrid", 2, {"등록 단면 이름", "종류"});
        SectGrid->SetFixedCols(0);
        SectGrid->SetOptions(goRowSelect);
        SectGrid->SetColWidths(0, 170);
        SectGrid->SetColWidths(1, 110);
        SectGrid->SortSettings.Column = 0;
        SectGrid->SortSettings.Compare = CompareSectNames;
        info->addWidget(SectGrid, 1);
        auto* view = new QHBoxLayout;
        btnViewSelSect = Button(pSectInfo, "btnViewSelSect", "보 기");
        AdvGlowButton28 = Button(pSectInfo, "AdvGlowButton28", "삭 제");
        view->addWidget(btnViewSelSect);
        view->addWidget(AdvGlowButton28);
        info->addLayout(view);
        rgDMS = Named(new TRadioGroup(pSectInfo, "입력 각도"), "rgDMS");
        rgDMS->SetItems({"도 [DEG]", "도분초 [DMS]"});
        rgDMS->SetItemIndex(1);
        info->addWidget(rgDMS);
        auto* layers = Group(pSectInfo, "gbLayers1", " 단면 보기 지정 ");
        cbE1 = Check(layers, "cbE1", "굴착");
        cbS1 = Check(layers, "cbS1", "쇼크리트", true);
        cbL1 = Check(layers, "cbL1", "라이닝 ");
        cbAD1 = Check(layers, "cbAD1", "표시선 ");
        cbBT1 = Check(layers, "cbBT1", "바닥선");
        for (TCheckBox* c : {cbE1, cbS1, cbL1, cbAD1, cbBT1}) AddTo(layers, c);
        info->addWidget(layers);

        // ---- the editing pager beside the section view ----
        auto* editor = new QWidget(pSection);
        auto* edit = new QVBoxLayout(editor);
        edit->setContentsMargins(0, 0, 0, 0);
        pSectionEd = NestedPager(editor, edit, "pSectionEd");
        pSectLR = AddPage(pSectionEd, "pSectLR", "단면");
        pSectAD = AddPage(pSectionEd, "pSectAD", "표시선");
        pSectBT = AddPage(pSectionEd, "pSectBT", "바닥선");
        pSectOld = AddPage(pSectionEd, "pSectOld", "참고");
        GridL = OutlineGrid(pSectLR, "GridL", true);
        GridR = OutlineGrid(pSectLR, "GridR", false);
        GridPair(pSectLR, "좌측 단면", GridL, "우측 단면", GridR);
        GridL_AD = OutlineGrid(pSectAD, "GridL_AD", true);
        GridR_AD = OutlineGrid(pSectAD, "GridR_AD", false);
        GridPair(pSectAD, "좌측 표시선", GridL_AD, "우측 표시선", GridR_AD);
        GridL_BT = OutlineGrid(pSectBT, "GridL_BT", true);
        GridR_BT = OutlineGrid(pSectBT, "GridR_BT", false);
        GridPair(pSectBT, "좌측 바닥선", GridL_BT, "우측 바닥선", GridR_BT);
        GridC = Grid(pSectOld, "GridC", 9, {"", "종류", "반경", "시작각", "끝각", "X1", "Y1", "X2", "Y2"});
        GridC->SetRowCount(12);
        GridC->SetOptions(0);
        (new QVBoxLayout(pSectOld))->addWidget(GridC);

        pnlD1 = Host(pSection, "pnlD1");
        AdvSplitter19 = Named(new TSplitter(Qt::Horizontal, pSection), "AdvSplitter19");
        AdvSplitter19->addWidget(editor);
        AdvSplitter19->addWidget(pnlD1);
        AdvSplitter19->setSizes({600, 300});
        views->addWidget(AdvSplitter19, 1);

        // ---- the command panel ----
        AdvPanel9 = Named(new TPanel(pSection), "AdvPanel9");
        AdvPanel9->setFixedHeight(64);
        AdvGlowButton11 = PanelButton(AdvPanel9, "AdvGlowButton11", "적 용", 4, 4, 110);
        btnDefBT = PanelButton(AdvPanel9, "btnDefBT", "좌/우 기본 하단선 추가", 120, 4, 190);
        AdvGlowButton29 = PanelButton(AdvPanel9, "AdvGlowButton29", "초기화", 316, 4, 90);
        AdvGlowButton22 = PanelButton(AdvPanel9, "AdvGlowButton22", "좌측 직선 시종점  바꾸기", 4, 34, 190);
        AdvGlowButton23 = PanelButton(AdvPanel9, "AdvGlowButton23", "우측 직선 시종점  바꾸기", 200, 34, 190);
        btnOpenSec = PanelButton(AdvPanel9, "btnOpenSec", "*.SEC 열기", 790, 4, 100);
        btnSaveSectDB = PanelButton(AdvPanel9, "btnSaveSectDB", "DB 제원 저장", 790, 34, 100);
        btnReadSectDB = PanelButton(AdvPanel9, "btnReadSectDB", "제원 보기", 684, 34, 100);
        for (TButton* b : {btnOpenSec, btnSaveSectDB, btnReadSectDB}) b->SetVisible(false);
        AdvPanel9->installEventFilter(new PanelMouse(this, AdvPanel9));
        views->addWidget(AdvPanel9);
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
    WireSectionPage();

    // Fields the project reset sets, kept out of sight until the page's own
    // commands are built around them.
    {
        auto* group = Group(pSection, "gbSectInfo", " 단면 등록 ");
        GridSectDXF = Grid(group, "GridSectDXF", 2, {"단면", "DXF 파일"});
        GridSectDXF->SetRowCount(20);
        AddTo(group, GridSectDXF);
        ToolColumn(pSection)->addWidget(group);
        group->setVisible(false);
    }
    {
        auto* group = Group(pSectSta, "gbSectStaGrids", " 단면 / 이격 ");
        GridSelSect = Grid(group, "GridSelSect", 4, {"단면", "굴착", "쇼크리트", "라이닝"});
        GridSelSect->SetRowCount(20);
        AddTo(group, GridSelSect);
        GridSectDXF2 = Grid(group, "GridSectDXF2", 2, {"단면", "DXF 파일"});
        GridSectDXF2->SetRowCount(20);
        AddTo(group, GridSectDXF2);
        GridOffSec = Grid(group, "GridOffSec", 3, {"스테이션", "종단 이격(m)", "평면 이격 [m]"});
        GridOffSec->SetRowCount(100);
        AddTo(group, GridOffSec);
        cbOffSlope = Check(group, "cbOffSlope", "종단 이격 [%]", false);
        AddTo(group, cbOffSlope);
        ToolColumn(pSectSta)->addWidget(group);
        group->setVisible(false);
    }
}

void TF1::WireSectionPage()
{
    struct Events {
        TStringGrid* grid;
        void (TF1::*editor)(TObject*, int, int, TEditorType&);
        void (TF1::*canEdit)(TObject*, int, int, bool&);
        void (TF1::*select)(TObject*, int, int, bool&);
        void (TF1::*validate)(TObject*, int, int, std::string&, bool&);
        void (TF1::*moved)(TObject*, int, int);
        void (TF1::*dblClick)(TObject*, int, int);
    };
    const Events grids[] = {
        {GridL, &TF1::GridLGetEditorType, &TF1::GridLCanEditCell, &TF1::GridLSelectCell, &TF1::GridLCellValidate,
         &TF1::GridLRowMoved, &TF1::GridLDblClickCell},
        {GridR, &TF1::GridRGetEditorType, &TF1::GridRCanEditCell, &TF1::GridRSelectCell, &TF1::GridRCellValidate,
         &TF1::GridRRowMoved, &TF1::GridRDblClickCell},
        {GridL_AD, &TF1::GridL_ADGetEditorType, &TF1::GridL_ADCanEditCell, &TF1::GridL_ADSelectCell,
         &TF1::GridL_ADCellValidate, &TF1::GridL_ADRowMoved, nullptr},
        {GridR_AD, &TF1::GridR_ADGetEditorType, &TF1::GridR_ADCanEditCell, &TF1::GridR_ADSelectCell,
         &TF1::GridR_ADCellValidate, &TF1::GridR_ADRowMoved, nullptr},
        {GridL_BT, &TF1::GridL_BTGetEditorType, &TF1::GridL_BTCanEditCell, &TF1::GridL_BTSelectCell,
         &TF1::GridL_BTCellValidate, &TF1::GridL_BTRowMoved, &TF1::GridL_BTDblClickCell},
        {GridR_BT, &TF1::GridR_BTGetEditorType, &TF1::GridR_BTCanEditCell, &TF1::GridR_BTSelectCell,
         &TF1::GridR_BTCellValidate, &TF1::GridR_BTRowMoved, &TF1::GridR_BTDblClickCell},
    };
    for (const Events& e : grids) {
        e.grid->OnGetEditorType = Bind(this, e.editor);
        e.grid->OnCanEditCell = Bind(this, e.canEdit);
        e.grid->OnSelectCell = Bind(this, e.select);
        e.grid->OnCellValidate = Bind(this, e.validate);
        e.grid->OnRowMoved = Bind(this, e.moved);
        if (e.dblClick) e.grid->OnDblClickCell = Bind(this, e.dblClick);
    }
    AdvGlowButton11->OnClick = Bind(this, &TF1::AdvGlowButton11Click);
    btnDefBT->OnClick = Bind(this, &TF1::btnDefBTClick);
    AdvGlowButton22->OnClick = Bind(this, &TF1::AdvGlowButton22Click);
    AdvGlowButton23->OnClick = Bind(this, &TF1::AdvGlowButton23Click);
    AdvGlowButton29->OnClick = Bind(this, &TF1::AdvGlowButton29Click);
    AdvGlowButton34->OnClick = Bind(this, &TF1::AdvGlowButton34Click);
    AdvGlowButton33->OnClick = Bind(this, &TF1::AdvGlowButton33Click);
    AdvGlowButton36->OnClick = Bind(this, &TF1::AdvGlowButton36Click);
    btnViewSelSect->OnClick = Bind(this, &TF1::btnViewSelSectClick);
    AdvGlowButton28->OnClick = Bind(this, &TF1::AdvGlowButton28Click);
    SectGrid->OnDblClickCell = [this](TObject* sender, int, int) { SectGridDblClick(sender); };
}
