// The 3D drawing page of the print pager and the scan page.
#include "Fm1.h"

#include "PageBuild.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace PageBuild;

void TF1::Build3DPage()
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

    // Fields the project reset sets, kept out of sight until the page's own
    // commands are built around them.
    {
        auto* group = Group(p3D, "gb3DRange", " 측점 구간 ");
        edSSta3D = Edit(group, "edSSta3D", "");
        AddTo(group, edSSta3D);
        edESta3D = Edit(group, "edESta3D", "");
        AddTo(group, edESta3D);
        edInc3D = Edit(group, "edInc3D", "");
        AddTo(group, edInc3D);
        ToolColumn(p3D)->addWidget(group);
        group->setVisible(false);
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
