// The survey pages: measuring, automatic measuring, blast-point marking and
// the standard section.
#include "Fm1.h"

#include "PageBuild.h"

#include <QDateEdit>
#include <QVBoxLayout>

using namespace PageBuild;

void TF1::BuildSurveyPages()
{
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
