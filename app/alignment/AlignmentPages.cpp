// The alignment pages of the base-data pager: horizontal alignment input
// (intersection points and elements), vertical alignment input and the
// coordinate page, each with its plan and profile host panels.
#include "Fm1.h"

#include "PageBuild.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <tuple>

using namespace PageBuild;

void TF1::BuildAlignmentPages()
{
    {
        auto [tools, views] = Columns(pHAlign, 520);
        pHAlignEd = NestedPager(pHAlign, tools, "pHAlignEd");
        pHAlignIP = AddPage(pHAlignEd, "pHAlignIP", "평면 IP 입력");
        pHAlignSeg = AddPage(pHAlignEd, "pHAlignSeg", "평면 구분 입력");
        auto* ip = new QVBoxLayout(pHAlignIP);
        cbIPType = Combo(pHAlignIP, "cbIPType", {"클로소이드(난형)", "3차 포물선", "지하철"});
        cbIPType->SetItemIndex(0);
        lblIPType = Label(pHAlignIP, "lblIPType", "IP 유형");
        edIPSSta = Edit(pHAlignIP, "edIPSSta", "0.0");
        edIPSSta->setAlignment(Qt::AlignRight);
        ip->addWidget(lblIPType);
        ip->addWidget(cbIPType);
        ip->addWidget(edIPSSta);
        HIPGrid = Grid(pHAlignIP, "HIPGrid", 7, {"IP 명", "N", "E", "R", "A1", "A2", "R2"});
        HIPGrid->SetRowCount(20);
        ArcGrid = Grid(pHAlignIP, "ArcGrid", 4, {"단곡선 IP", "N", "E", "R"});
        ArcGrid->SetRowCount(20);
        ip->addWidget(HIPGrid, 2);
        ip->addWidget(Label(pHAlignIP, "lblArcGrid", "단곡선 IP"));
        ip->addWidget(ArcGrid, 1);
        edIPArcSSta = Edit(pHAlignIP, "edIPArcSSta", "0");
        ip->addWidget(edIPArcSSta);
        auto* seg = new QVBoxLayout(pHAlignSeg);
        GridHA = Grid(pHAlignSeg, "GridHA", 13,
                      {"종류", "시작 측점", "N", "E", "방위각", "길이", "반경", "파라메타", "방향", "끝 반경", "", "전이방향"});
        seg->addWidget(GridHA, 1);
        cbArcGrid2 = Check(pHAlignSeg, "cbArcGrid2", "동심원 입력");
        seg->addWidget(cbArcGrid2);
        bbArcGrid2 = Named(new TPanel(pHAlignSeg), "bbArcGrid2");
        auto* arcs = new QVBoxLayout(bbArcGrid2);
        lblArcGrid2 = Label(bbArcGrid2, "lblArcGrid2", "단곡선 IP 시작 Sta ");
        edIPArcSSta2 = Edit(bbArcGrid2, "edIPArcSSta2", "0.0");
        ArcGrid2 = Grid(bbArcGrid2, "ArcGrid2", 4, {"단곡선 IP", "N", "E", "R"});
        ArcGrid2->SetRowCount(20);
        arcs->addWidget(lblArcGrid2);
        arcs->addWidget(edIPArcSSta2);
        arcs->addWidget(ArcGrid2, 1);
        seg->addWidget(bbArcGrid2, 1);
        // Shown only while "동심원 입력" is checked.
        for (QWidget* w : std::initializer_list<QWidget*>{ArcGrid2, lblArcGrid2, edIPArcSSta2, bbArcGrid2})
            w->setVisible(false);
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
}
