// The section print page and the area page of the print pager.
#include "Fm1.h"

#include "PageBuild.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <tuple>

using namespace PageBuild;

void TF1::BuildReportPages()
{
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
                 {std::tuple{"여굴 데이터", "btnYeogul", clBlue, &btnYeogul}, {"미굴 데이터", "btnMigul", clRed, &btnMigul},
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

    // Fields the project reset sets, kept out of sight until the page's own
    // commands are built around them.
    {
        auto* group = Group(pPrt, "gbPrintTitles", " 도면 제목 ");
        edT1 = Edit(group, "edT1", "");
        AddTo(group, edT1);
        edT2 = Edit(group, "edT2", "");
        AddTo(group, edT2);
        edT3 = Edit(group, "edT3", "");
        AddTo(group, edT3);
        edT4 = Edit(group, "edT4", "");
        AddTo(group, edT4);
        edT5 = Edit(group, "edT5", "");
        AddTo(group, edT5);
        ToolColumn(pPrt)->addWidget(group);
        group->setVisible(false);
    }
    {
        auto* group = Group(pArea, "gbAreaSums", " 면적 합계 ");
        lbl_AY = Label(group, "lbl_AY", "0.000");
        AddTo(group, lbl_AY);
        lbl_AM = Label(group, "lbl_AM", "0.000");
        AddTo(group, lbl_AM);
        lbl_AA = Label(group, "lbl_AA", "0.000");
        AddTo(group, lbl_AA);
        lbl_AY2 = Label(group, "lbl_AY2", "0.000");
        AddTo(group, lbl_AY2);
        lbl_AM2 = Label(group, "lbl_AM2", "0.000");
        AddTo(group, lbl_AM2);
        cbYeogul = Check(group, "cbYeogul", "여굴", true);
        AddTo(group, cbYeogul);
        cbCad = Check(group, "cbCad", "CAD", true);
        AddTo(group, cbCad);
        ToolColumn(pArea)->addWidget(group);
        group->setVisible(false);
    }
}
