// The survey pages: measuring, automatic measuring, blast-point marking and
// the standard section.
#include "Fm1.h"

#include "PageBuild.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace PageBuild;

void TF1::BuildSurveyPages()
{
    {
        auto* l = new QVBoxLayout(pSurvMan);
        l->setSpacing(3);
        lblMeasStaSelect = Label(pSurvMan, "lblMeasStaSelect", "측정 측점 선택");
        cbStaList = Combo(pSurvMan, "cbStaList");
        btnStaList = Button(pSurvMan, "btnStaList", "설 정");
        edMeasSta = Edit(pSurvMan, "edMeasSta", "0.000");
        edMeasSta->setAlignment(Qt::AlignRight);
        pDT1 = new QDateEdit(pSurvMan);
        pDT1->setObjectName("pDT1");
        pDT1->setDisplayFormat("yyyy-MM-dd");
        auto* staRow = new QHBoxLayout;
        staRow->addWidget(lblMeasStaSelect);
        staRow->addWidget(edMeasSta, 1);
        staRow->addWidget(cbStaList, 1);
        staRow->addWidget(btnStaList);
        l->addLayout(staRow);

        // Layer of the measurement and the target's design values.
        auto* target = Group(pSurvMan, "gbMeasTarget", " 측정 단면 ");
        auto* tg = new QGridLayout;
        cbMES_E = Check(target, "cbMES_E", "굴착", true);
        cbMES_S = Check(target, "cbMES_S", "쇼크리트");
        cbMES_L = Check(target, "cbMES_L", "라이닝");
        auto* layers = new QButtonGroup(target);
        layers->setExclusive(true);
        for (TCheckBox* c : {cbMES_E, cbMES_S, cbMES_L}) layers->addButton(c);
        AdvGlowButton15 = Button(target, "AdvGlowButton15", "적 용");
        tg->addWidget(cbMES_E, 0, 0);
        tg->addWidget(cbMES_S, 0, 1);
        tg->addWidget(cbMES_L, 0, 2);
        tg->addWidget(AdvGlowButton15, 0, 3);
        lblMeasSectName = Label(target, "lblMeasSectName", "");
        lblMeasSectName2 = Label(target, "lblMeasSectName2", "");
        tg->addWidget(lblMeasSectName, 1, 0, 1, 2);
        tg->addWidget(lblMeasSectName2, 1, 2, 1, 2);
        lblCenterOff = Label(target, "lblCenterOff", "0.000");
        lblEleOff = Label(target, "lblEleOff", "0.000");
        lblAEle = Label(target, "lblAEle", "0.000");
        lblTEle = Label(target, "lblTEle", "0.000");
        int r = 2;
        for (auto [caption, value] : {std::pair{"중심선 이격", lblCenterOff}, {"지반고 이격", lblEleOff},
                                      {"선형중심 계획고", lblAEle}, {"터널중심 계획고", lblTEle}}) {
            tg->addWidget(new TLabel(target, caption), r / 2 + 1, (r % 2) * 2);
            tg->addWidget(value, r / 2 + 1, (r % 2) * 2 + 1);
            ++r;
        }
        static_cast<QVBoxLayout*>(target->layout())->addLayout(tg);
        l->addWidget(target);

        auto* options = new QHBoxLayout;
        cbDblSectM = Check(pSurvMan, "cbDblSectM", "이중단면 측정");
        cbDblSectMView = Check(pSurvMan, "cbDblSectMView", "보기");
        cbDXF = Check(pSurvMan, "cbDXF", "DXF");
        cbDXF->OnClick = [this](TObject* sender) { cbDXFClick(sender); };  // app/sections
        for (QWidget* w : std::initializer_list<QWidget*>{cbDblSectM, cbDblSectMView, cbDXF, pDT1}) options->addWidget(w);
        l->addLayout(options);

        // Prism and the three commands.
        auto* prism = new QHBoxLayout;
        edPrismH = Edit(pSurvMan, "edPrismH", "0.000");
        edPrismR = Edit(pSurvMan, "edPrismR", "0.000");
        prism->addWidget(new TLabel(pSurvMan, "프리즘 고 [m]"));
        prism->addWidget(edPrismH);
        prism->addWidget(new TLabel(pSurvMan, "프리즘 반경 [m]"));
        prism->addWidget(edPrismR);
        l->addLayout(prism);
        auto* commands = new QHBoxLayout;
        btnMeas = Button(pSurvMan, "btnMeas", "측정 [F5]");
        btnReg = Button(pSurvMan, "btnReg", "등록 [F9]");
        btnSave = Button(pSurvMan, "btnSave", "파일 저장  [F7]");
        for (TButton* b : {btnMeas, btnReg, btnSave}) {
            b->setMinimumHeight(30);
            commands->addWidget(b);
        }
        l->addLayout(commands);
        auto* keys = new QHBoxLayout;
        cbSpaceBarMeas = Check(pSurvMan, "cbSpaceBarMeas", "[SpaceBar] 측정");
        cbCtrlReg = Check(pSurvMan, "cbCtrlReg", "[Ctrl] 등록");
        cbShiftSave = Check(pSurvMan, "cbShiftSave", "[Shift] 파일 저장");
        for (TCheckBox* c : {cbSpaceBarMeas, cbCtrlReg, cbShiftSave}) keys->addWidget(c);
        l->addLayout(keys);

        // What the last reading gave.
        auto* result = Group(pSurvMan, "gbMeasResult", " 측정 결과 ");
        auto* rg = new QGridLayout;
        lblMinX = Label(result, "lblMinX", "N");
        lblMinY = Label(result, "lblMinY", "E");
        lblMaxX = Label(result, "lblMaxX", "Z");
        lblMaxY = Label(result, "lblMaxY", "실스테이션");
        lblN = Label(result, "lblN", "0.0000");
        lblE = Label(result, "lblE", "0.0000");
        lblZ = Label(result, "lblZ", "0.0000");
        lblRealSta = Label(result, "lblRealSta", "0.0000");
        lblStaOff = Label(result, "lblStaOff", "0.0000");
        lblRealEOff = Label(result, "lblRealEOff", "0.0000");
        lblRealCOff = Label(result, "lblRealCOff", "0.0000");
        lblX = Label(result, "lblX", "0.0000");
        lblY = Label(result, "lblY", "0.0000");
        lblBTH = Label(result, "lblBTH", "-");
        lblBTH2 = Label(result, "lblBTH2", "-");
        Label158 = Label(result, "Label158", " 여굴량 ");
        lblRdOff = Label(result, "lblRdOff", "-");
        lblRdOff2 = Label(result, "lblRdOff2", "-");
        QFont big = lblRdOff->font();
        big.setPixelSize(20);
        big.setBold(true);
        lblRdOff->setFont(big);
        lblRdOff2->setFont(big);
        lblMsg = Label(result, "lblMsg", " ");
        lblMsg2nd = Label(result, "lblMsg2nd", " ");
        const std::pair<QWidget*, QWidget*> rows[] = {
            {lblMinX, lblN}, {lblMinY, lblE}, {lblMaxX, lblZ}, {lblMaxY, lblRealSta},
            {new TLabel(result, "스테이션차"), lblStaOff}, {new TLabel(result, "실지반고 이격"), lblRealEOff},
            {new TLabel(result, "실중심 이격"), lblRealCOff}, {new TLabel(result, "좌우거리"), lblX},
            {new TLabel(result, "높이"), lblY}, {new TLabel(result, "바닥선높이"), lblBTH},
        };
        int row = 0;
        for (auto [caption, value] : rows) {
            rg->addWidget(caption, row / 2, (row % 2) * 2);
            rg->addWidget(value, row / 2, (row % 2) * 2 + 1);
            ++row;
        }
        const int next = (row + 1) / 2;
        rg->addWidget(Label158, next, 0);
        rg->addWidget(lblRdOff, next, 1);
        rg->addWidget(lblRdOff2, next, 2);
        rg->addWidget(lblBTH2, next, 3);
        rg->addWidget(lblMsg, next + 1, 0, 1, 2);
        rg->addWidget(lblMsg2nd, next + 1, 2, 1, 2);
        static_cast<QVBoxLayout*>(result->layout())->addLayout(rg);
        for (QWidget* w : std::initializer_list<QWidget*>{lblRdOff2, lblMeasSectName2, lblBTH2, lblMsg2nd})
            w->setVisible(false);
        l->addWidget(result);

        AdvGroupBox26 = Group(pSurvMan, "AdvGroupBox26", " 측점 보정 ");
        AdvGroupBox26->SetVisible(false);
        l->addWidget(AdvGroupBox26);
        l->addStretch(1);
        WireManualMeasuring();
    }
    BuildAutoPage();
    {
        auto* l = new QVBoxLayout(pSurvBalpa);
        auto* station = Group(pSurvBalpa, "gbBLSta", "스테이션");
        edBLSta = Edit(station, "edBLSta", "0.000");
        edBLSta->setAlignment(Qt::AlignRight);
        AddTo(station, edBLSta);
        btnStopBL = Button(station, "btnStopBL", "정  지");
        AddTo(station, btnStopBL);
        GridBL = Grid(pSurvBalpa, "GridBL", 6, {"No", "X", "Y", "dX", "dY", "실스테이션"});
        GridBL->SetRowCount(100);
        // The station lists of the blasting page.
        AdvGroupBox22 = Group(pSurvBalpa, "AdvGroupBox22", " 측점 목록 ");
        cbStaList4 = Combo(AdvGroupBox22, "cbStaList4");
        AddTo(AdvGroupBox22, cbStaList4);
        AdvGroupBox23 = Group(pSurvBalpa, "AdvGroupBox23", " 측점 선택 ");
        AdvGlassButton32 = Button(AdvGroupBox23, "AdvGlassButton32", "...");
        AdvGlassButton32->OnClick = [this](TObject* s) { btnStaListClick(s); };
        AddTo(AdvGroupBox23, AdvGlassButton32);
        l->addWidget(station);
        l->addWidget(AdvGroupBox22);
        l->addWidget(AdvGroupBox23);
        l->addWidget(GridBL, 1);
    }
    {
        auto* l = new QVBoxLayout(pSurvStd);
        cbStaBase = Check(pSurvStd, "cbStaBase", "측점선택");
        AdvGroupBox63 = Group(pSurvStd, "AdvGroupBox63", "측점선택");
        l->addWidget(cbStaBase);
        l->addWidget(AdvGroupBox63);
        // Standard points of a shaft section with their world coordinates (vertical shaft only).
        gbOrthoNEZ = Group(pSurvStd, "gbOrthoNEZ", " 수직구 좌표 계산 ");
        GridOrthoNez = Grid(gbOrthoNEZ, "GridOrthoNez", 6, {"   #", "   N", "   E", "   Z", "   X", "   Y"});
        GridOrthoNez->SetRowCount(101);
        AdvGlassButton1 = Button(gbOrthoNEZ, "AdvGlassButton1", "엑셀 저장");
        AdvGlassButton1->SetHint("엑셀 저장");
        AddTo(gbOrthoNEZ, AdvGlassButton1);
        AddTo(gbOrthoNEZ, GridOrthoNez);
        gbOrthoNEZ->SetVisible(false);
        l->addWidget(gbOrthoNEZ, 1);
        l->addStretch(1);
        AdvGlassButton1->OnClick = [this](TObject* s) { AdvGlassButton1Click(s); };
        GridOrthoNez->OnSelectCell = [this](TObject* s, int c, int r, bool& can) { GridOrthoNezSelectCell(s, c, r, can); };
    }
    WireInstrumentPanel();

    // Fields the project reset sets, kept out of sight until the page's own
    // commands are built around them.
    {
        auto* group = Group(pSurvBalpa, "gbBlastFields", " 발파점 ");
        lblCenterOffBL = Label(group, "lblCenterOffBL", "0.000");
        AddTo(group, lblCenterOffBL);
        lblEleOffBL = Label(group, "lblEleOffBL", "0.000");
        AddTo(group, lblEleOffBL);
        lblAEleBL = Label(group, "lblAEleBL", "0.000");
        AddTo(group, lblAEleBL);
        lblTEleBL = Label(group, "lblTEleBL", "0.000");
        AddTo(group, lblTEleBL);
        ed_bl_start = Edit(group, "ed_bl_start", "0.0");
        AddTo(group, ed_bl_start);
        ed_bl_end = Edit(group, "ed_bl_end", "0.0");
        AddTo(group, ed_bl_end);
        ed_bl_offset = Edit(group, "ed_bl_offset", "0.0");
        AddTo(group, ed_bl_offset);
        ed_bl_inc = Edit(group, "ed_bl_inc", "1.0");
        AddTo(group, ed_bl_inc);
        lblN0 = Label(group, "lblN0", "0.000");
        AddTo(group, lblN0);
        lblE0 = Label(group, "lblE0", "0.000");
        AddTo(group, lblE0);
        lblZ0 = Label(group, "lblZ0", "0.000");
        AddTo(group, lblZ0);
        lblN1 = Label(group, "lblN1", "0.000");
        AddTo(group, lblN1);
        lblE1 = Label(group, "lblE1", "0.000");
        AddTo(group, lblE1);
        lblZ1 = Label(group, "lblZ1", "0.000");
        AddTo(group, lblZ1);
        cbMeasureBL = Check(group, "cbMeasureBL", "측정", true);
        AddTo(group, cbMeasureBL);
        edtStartNoBL = Edit(group, "edtStartNoBL", "1");
        AddTo(group, edtStartNoBL);
        edtEndNoBL = Edit(group, "edtEndNoBL", "1");
        AddTo(group, edtEndNoBL);
        edtIncBL = Edit(group, "edtIncBL", "0");
        AddTo(group, edtIncBL);
        ToolColumn(pSurvBalpa)->addWidget(group);
        group->setVisible(false);
    }
    {
        auto* group = Group(pSurvStd, "gbStdFields", " 표준단면 ");
        ed_pd_sta = Edit(group, "ed_pd_sta", "0.000");
        AddTo(group, ed_pd_sta);
        cbSelSect = Check(group, "cbSelSect", "단면 선택", false);
        AddTo(group, cbSelSect);
        ed_pd_start = Edit(group, "ed_pd_start", "0.0");
        AddTo(group, ed_pd_start);
        ed_pd_end = Edit(group, "ed_pd_end", "0.0");
        AddTo(group, ed_pd_end);
        ed_pd_offset = Edit(group, "ed_pd_offset", "0.0");
        AddTo(group, ed_pd_offset);
        ed_pd_inc = Edit(group, "ed_pd_inc", "1.0");
        AddTo(group, ed_pd_inc);
        lblCenterOffPD = Label(group, "lblCenterOffPD", "0.000");
        AddTo(group, lblCenterOffPD);
        lblEleOffPD = Label(group, "lblEleOffPD", "0.000");
        AddTo(group, lblEleOffPD);
        lblAElePD = Label(group, "lblAElePD", "0.000");
        AddTo(group, lblAElePD);
        lblTElePD = Label(group, "lblTElePD", "0.000");
        AddTo(group, lblTElePD);
        ToolColumn(pSurvStd)->addWidget(group);
        group->setVisible(false);
    }
    WireHotKeys();
}
