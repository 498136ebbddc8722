// The section page and the sections-per-station page of the base-data pager,
// with their layer check boxes and host panels.
#include "Fm1.h"

#include "PageBuild.h"

#include <QVBoxLayout>

using namespace PageBuild;

void TF1::BuildSectionPages()
{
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
