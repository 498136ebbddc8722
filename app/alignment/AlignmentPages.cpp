// The alignment pages of the base-data pager: horizontal alignment input
// (intersection points and elements), vertical alignment input and the
// coordinate page, each with its plan and profile host panels.
#include "Fm1.h"

#include "AlignmentInput.h"
#include "IPGridRows.h"
#include "PageBuild.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <tuple>

using namespace PageBuild;

namespace {

// Height that shows an input grid's twenty rows with its scroll bar: the
// commands below stay on a small screen.
constexpr int kGridRowsHeight = 20 * 20 + 20;

// A row of controls side by side, taking their natural widths.
QHBoxLayout* Row(QBoxLayout* into, std::initializer_list<QWidget*> controls)
{
    auto* row = new QHBoxLayout;
    for (QWidget* w : controls) row->addWidget(w);
    row->addStretch(1);
    into->addLayout(row);
    return row;
}

// A frame around a row of controls (the bevel the input's controls share).
TPanel* Frame(QWidget* parent, const char* name, std::initializer_list<QWidget*> controls)
{
    auto* frame = Named(new TPanel(parent), name);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(4, 2, 4, 2);
    for (QWidget* w : controls) {
        w->setParent(frame);
        row->addWidget(w);
    }
    row->addStretch(1);
    return frame;
}

// An input grid: no fixed column, headers in row 0, `rows` rows in all.
TStringGrid* InputGrid(QWidget* parent, const char* name, int cols, int rows,
                       std::initializer_list<const char*> headers)
{
    TStringGrid* grid = Grid(parent, name, cols, headers);
    grid->SetFixedCols(0);
    grid->SetRowCount(rows);
    return grid;
}

// 평면 IP 입력: IP type, start station, the IP grid and its commands; the
// simple-curve IP input below stays hidden behind every layout of the grid.
void BuildHAlignIPTab(TF1& f)
{
    QWidget* page = f.pHAlignIP;
    auto* ip = new QVBoxLayout(page);
    f.lblIPType = Label(page, "lblIPType", "IP 유형");
    TStringList types;
    for (const std::string& item : IPTypeItems()) types.Add(item);
    f.cbIPType = Combo(page, "cbIPType", types);
    f.cbIPType->SetItemIndex(0);
    f.edIPSSta = Edit(page, "edIPSSta", "0.0");
    f.edIPSSta->setAlignment(Qt::AlignRight);
    f.edIPSSta->setFixedWidth(110);
    Row(ip, {f.lblIPType, f.cbIPType, Label(page, "lblIPSSta", "시작 Sta"), f.edIPSSta});
    f.HIPGrid = InputGrid(page, "HIPGrid", 1, IPGridRows, {});
    SetIPGridColumns(*f.HIPGrid, ipClothoid);
    f.HIPGrid->SetOptions(goEditing | goColSizing);
    f.HIPGrid->setMinimumHeight(kGridRowsHeight);
    ip->addWidget(f.HIPGrid);
    f.AdvGlowButton5 = Button(page, "AdvGlowButton5", "적 용");
    f.AdvGlowButton2 = Button(page, "AdvGlowButton2", "초기화");
    Row(ip, {f.AdvGlowButton5, f.AdvGlowButton2});

    f.lblArcGrid = Label(page, "lblArcGrid", "단곡선 IP 시작 Sta ");
    f.edIPArcSSta = Edit(page, "edIPArcSSta", "0.0");
    f.AdvGlowButton3 = Button(page, "AdvGlowButton3", "초기화");
    f.bbArcGrid = Frame(page, "bbArcGrid", {f.lblArcGrid, f.edIPArcSSta, f.AdvGlowButton3});
    ip->addWidget(f.bbArcGrid);
    f.ArcGrid = InputGrid(page, "ArcGrid", 4, IPGridRows, {"단곡선 IP", "N", "E", "R"});
    ip->addWidget(f.ArcGrid, 1);
    ip->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{f.ArcGrid, f.lblArcGrid, f.edIPArcSSta, f.bbArcGrid})
        w->setVisible(false);

    f.cbIPType->OnChange = [&f](TObject* s) { f.cbIPTypeChange(s); };
    f.HIPGrid->OnCellValidate = [&f](TObject* s, int c, int r, std::string& v, bool& ok) {
        f.HIPGridCellValidate(s, c, r, v, ok);
    };
    f.AdvGlowButton5->OnClick = [&f](TObject* s) { f.AdvGlowButton5Click(s); };
    f.AdvGlowButton2->OnClick = [&f](TObject* s) { f.AdvGlowButton2Click(s); };
    f.AdvGlowButton3->OnClick = [&f](TObject* s) { f.AdvGlowButton3Click(s); };
}

// 평면 구분 입력: the element table, the concentric reference path behind
// "동심원 입력", and their commands.
void BuildHAlignSegTab(TF1& f)
{
    QWidget* page = f.pHAlignSeg;
    auto* seg = new QVBoxLayout(page);
    f.GridHA = InputGrid(page, "GridHA", 13, 20,
                         {"종류", "시점 Sta", "시점 N", "시점 E", "종점 Sta", "종점 N", "종점 E", "반경", "방향", "파라미터",
                          "접선방위각", "접선->곡선"});
    const int widths[13] = {90, 90, 90, 90, 90, 90, 90, 50, 49, 90, 90, 68, 90};
    for (int c = 0; c < 13; ++c) f.GridHA->SetColWidths(c, widths[c]);
    f.GridHA->SetOptions(goEditing | goColSizing);
    f.GridHA->SetAllowInsertRow(true);
    f.GridHA->SetAllowDeleteRow(true);
    f.GridHA->SetEnterAdvances(true);
    f.GridHA->setMinimumHeight(kGridRowsHeight);
    seg->addWidget(f.GridHA);
    f.AdvGlowButton6 = Button(page, "AdvGlowButton6", "적 용");
    f.AdvGlowButton4 = Button(page, "AdvGlowButton4", "초기화");
    f.cbArcGrid2 = Check(page, "cbArcGrid2", "동심원 입력");
    Row(seg, {f.AdvGlowButton6, f.AdvGlowButton4, f.cbArcGrid2});

    f.lblArcGrid2 = Label(page, "lblArcGrid2", "단곡선 IP 시작 Sta ");
    f.edIPArcSSta2 = Edit(page, "edIPArcSSta2", "0.0");
    f.AdvGlowButton17 = Button(page, "AdvGlowButton17", "초기화");
    f.bbArcGrid2 = Frame(page, "bbArcGrid2", {f.lblArcGrid2, f.edIPArcSSta2, f.AdvGlowButton17});
    seg->addWidget(f.bbArcGrid2);
    f.ArcGrid2 = InputGrid(page, "ArcGrid2", 4, 20, {"단곡선 IP", "N", "E", "R"});
    const int arcWidths[4] = {80, 80, 80, 79};
    for (int c = 0; c < 4; ++c) f.ArcGrid2->SetColWidths(c, arcWidths[c]);
    seg->addWidget(f.ArcGrid2, 1);
    seg->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{f.ArcGrid2, f.lblArcGrid2, f.edIPArcSSta2, f.bbArcGrid2})
        w->setVisible(false);

    f.GridHA->OnGetEditorType = [&f](TObject* s, int c, int r, TEditorType& e) { f.GridHAGetEditorType(s, c, r, e); };
    f.GridHA->OnCanEditCell = [&f](TObject* s, int r, int c, bool& ok) { f.GridHACanEditCell(s, r, c, ok); };
    f.GridHA->OnDblClickCell = [&f](TObject* s, int r, int c) { f.GridHADblClickCell(s, r, c); };
    f.AdvGlowButton6->OnClick = [&f](TObject* s) { f.AdvGlowButton6Click(s); };
    f.AdvGlowButton4->OnClick = [&f](TObject* s) { f.AdvGlowButton4Click(s); };
    f.AdvGlowButton17->OnClick = [&f](TObject* s) { f.AdvGlowButton17Click(s); };
    f.cbArcGrid2->OnClick = [&f](TObject* s) { f.cbArcGrid2Click(s); };
}

} // namespace

void TF1::BuildAlignmentPages()
{
    {
        auto [tools, views] = Columns(pHAlign, 520);
        pHAlignEd = NestedPager(pHAlign, tools, "pHAlignEd");
        pHAlignIP = AddPage(pHAlignEd, "pHAlignIP", "평면 IP 입력");
        pHAlignSeg = AddPage(pHAlignEd, "pHAlignSeg", "평면 구분 입력");
        BuildHAlignIPTab(*this);
        BuildHAlignSegTab(*this);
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

    // Fields the project reset sets, kept out of sight until the page's own
    // commands are built around them.
    pHAlignBrkSe = AddPage(pHAlignEd, "pHAlignBrkSe", "편구배");
    new QVBoxLayout(pHAlignBrkSe);
    pHAlignBrkSe->SetTabVisible(false);
    {
        auto* group = Group(pHAlignBrkSe, "gbSuperElev", " 편구배 ");
        GridSE = Grid(group, "GridSE", 5, {"좌측 폭 [m]", "좌측 구배 [%]", "스테이션", "우측 폭 [m]", "우측 구배 [%]"});
        GridSE->SetRowCount(20);
        AddTo(group, GridSE);
        ToolColumn(pHAlignBrkSe)->addWidget(group);
        group->setVisible(false);
    }
    {
        auto* group = Group(pVAlignSeg, "gbVertElems", " 종단 요소 ");
        LGrid = Grid(group, "LGrid", 7, {"종류", "시점 Sta", "시점 Elev", "종점 Sta", "종점 Elev", "시점 구배", "종점 구배"});
        LGrid->SetRowCount(20);
        AddTo(group, LGrid);
        ToolColumn(pVAlignSeg)->addWidget(group);
        group->setVisible(false);
    }
    {
        auto* group = Group(pCoordList, "gbStaList", " 좌표 리스트 ");
        edtLOffset = Edit(group, "edtLOffset", "0");
        AddTo(group, edtLOffset);
        edtROffset = Edit(group, "edtROffset", "0");
        AddTo(group, edtROffset);
        cbStaType = Combo(group, "cbStaType", {"3K+123.123", "No.156+03.123", "No. 03.123"});
        cbStaType->SetItemIndex(0);
        AddTo(group, cbStaType);
        edtInterval = Edit(group, "edtInterval", "20");
        AddTo(group, edtInterval);
        cbUseOff = Check(group, "cbUseOff", "이격 적용", false);
        AddTo(group, cbUseOff);
        GridSta = Grid(group, "GridSta", 14, {"스테이션", "중심 [N]", "중심 [E]", "중심 [Z]", "선형", "좌 [N]", "좌 [E]", "우 [N]", "우 [E]", "", "", "", "평면이격", "종단이격"});
        GridSta->SetRowCount(20);
        AddTo(group, GridSta);
        ToolColumn(pCoordList)->addWidget(group);
        group->setVisible(false);
    }
    {
        auto* group = Group(gbOffNEZ, "gbOffNEZFields", " 측점/이격 ");
        edtSta = Edit(group, "edtSta", "");
        AddTo(group, edtSta);
        edtOffset = Edit(group, "edtOffset", "");
        AddTo(group, edtOffset);
        lblType = Label(group, "lblType", "");
        AddTo(group, lblType);
        lblNN1 = Label(group, "lblNN1", "");
        AddTo(group, lblNN1);
        lblEE1 = Label(group, "lblEE1", "");
        AddTo(group, lblEE1);
        lblZZ1 = Label(group, "lblZZ1", "");
        AddTo(group, lblZZ1);
        ToolColumn(gbOffNEZ)->addWidget(group);
        group->setVisible(false);
    }
    {
        auto* group = Group(gbStaNEZ, "gbStaNEZFields", " 좌표 ");
        edtN = Edit(group, "edtN", "");
        AddTo(group, edtN);
        edtE = Edit(group, "edtE", "");
        AddTo(group, edtE);
        lblType2 = Label(group, "lblType2", "");
        AddTo(group, lblType2);
        lblSta2 = Label(group, "lblSta2", "");
        AddTo(group, lblSta2);
        lblOff2 = Label(group, "lblOff2", "");
        AddTo(group, lblOff2);
        lblZZ2 = Label(group, "lblZZ2", "");
        AddTo(group, lblZZ2);
        ToolColumn(gbStaNEZ)->addWidget(group);
        group->setVisible(false);
    }
    {
        auto* group = Group(pCoordFind, "gbCoordResult", " 계산결과 ");
        Memo1 = Named(new TMemo(group), "Memo1");
        Memo1->setReadOnly(true);
        Memo1->Lines().Add("계산결과");
        AddTo(group, Memo1);
        ToolColumn(pCoordFind)->addWidget(group);
        group->setVisible(false);
    }
    pCoordRect = AddPage(pCoordEd, "pCoordRect", "4 각 구조물");
    new QVBoxLayout(pCoordRect);
    pCoordRect->SetTabVisible(false);
    {
        auto* group = Group(pCoordRect, "gbRect", " 4 각 구조물 ");
        edtSta4Pt = Edit(group, "edtSta4Pt", "");
        AddTo(group, edtSta4Pt);
        edtOff4Pt = Edit(group, "edtOff4Pt", "");
        AddTo(group, edtOff4Pt);
        edtW4Pt = Edit(group, "edtW4Pt", "");
        AddTo(group, edtW4Pt);
        edtH4Pt = Edit(group, "edtH4Pt", "");
        AddTo(group, edtH4Pt);
        edtA4Pt = Edit(group, "edtA4Pt", "0.0000");
        AddTo(group, edtA4Pt);
        rgA4Pt = Named(new TRadioGroup(group, " 각도 "), "rgA4Pt");
        rgA4Pt->SetItems({"도 [DEG]", "도분초 [DMS]"});
        rgA4Pt->SetItemIndex(1);
        AddTo(group, rgA4Pt);
        lblSN = Label(group, "lblSN", "");
        AddTo(group, lblSN);
        lblSE = Label(group, "lblSE", "");
        AddTo(group, lblSE);
        lblSZ = Label(group, "lblSZ", "");
        AddTo(group, lblSZ);
        lblMN = Label(group, "lblMN", "");
        AddTo(group, lblMN);
        lblME = Label(group, "lblME", "");
        AddTo(group, lblME);
        lblMZ = Label(group, "lblMZ", "");
        AddTo(group, lblMZ);
        lblNA = Label(group, "lblNA", "");
        AddTo(group, lblNA);
        lblEA = Label(group, "lblEA", "");
        AddTo(group, lblEA);
        lblZA = Label(group, "lblZA", "");
        AddTo(group, lblZA);
        lblNB = Label(group, "lblNB", "");
        AddTo(group, lblNB);
        lblEB = Label(group, "lblEB", "");
        AddTo(group, lblEB);
        lblZB = Label(group, "lblZB", "");
        AddTo(group, lblZB);
        lblNC = Label(group, "lblNC", "");
        AddTo(group, lblNC);
        lblEC = Label(group, "lblEC", "");
        AddTo(group, lblEC);
        lblZC = Label(group, "lblZC", "");
        AddTo(group, lblZC);
        lblND = Label(group, "lblND", "");
        AddTo(group, lblND);
        lblED = Label(group, "lblED", "");
        AddTo(group, lblED);
        lblZD = Label(group, "lblZD", "");
        AddTo(group, lblZD);
        Memo2 = Named(new TMemo(group), "Memo2");
        Memo2->setReadOnly(true);
        Memo2->Lines().Add("계산결과");
        AddTo(group, Memo2);
        ToolColumn(pCoordRect)->addWidget(group);
        group->setVisible(false);
    }
}
