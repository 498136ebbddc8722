// The survey pages: measuring, automatic measuring, blast-point marking and
// the standard section.
#include "Fm1.h"

#include "PageBuild.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace PageBuild;

void TF1::BuildSurveyPages()
{
    {
        // The inner block keeps the layout locals of this page apart from the calls that build the
        // other pages. Widgets are stored in members because code outside this function reaches
        // them, while the layouts stay local.
        auto* l = new QVBoxLayout(pSurvMan);
        l->setSpacing(3);
        lblMeasStaSelect = Label(pSurvMan, "lblMeasStaSelect", "측정 측점 선택");
        cbStaList = Combo(pSurvMan, "cbStaList");
        btnStaList = Button(pSurvMan, "btnStaList", "설 정");
        edMeasSta = Edit(pSurvMan, "edMeasSta", "0.000");
        edMeasSta->setAlignment(Qt::AlignRight);
        auto* staRow = new QHBoxLayout;
        // The edit and the combo both have stretch 1 and so share the spare width equally; the
        // caption and the button have none.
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
        // The exclusive group makes the three check boxes act like radio buttons: checking one
        // clears the other two, and a click on the checked one does not clear it. Parenting it to
        // the target box ties its lifetime to that box.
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
        // This l is a label and hides the page layout of the same name for the length of the loop.
        for (TLabel* l : {lblMeasSectName, lblMeasSectName2}) NameWidth(l);
        // Each name spans two of the four grid columns, so the second starts at column 2, under
        // the lining check box.
        tg->addWidget(lblMeasSectName, 1, 0, 1, 2);
        tg->addWidget(lblMeasSectName2, 1, 2, 1, 2);
        lblCenterOff = Label(target, "lblCenterOff", "0.000");
        lblEleOff = Label(target, "lblEleOff", "0.000");
        lblAEle = Label(target, "lblAEle", "0.000");
        lblTEle = Label(target, "lblTEle", "0.000");
        // Counting starts at 2 because grid rows 0 and 1 are taken by the check boxes and the
        // section names. The row is r / 2 + 1 and the caption column (r % 2) * 2: r = 2 gives row
        // 2, column 0; r = 3 gives row 2, column 2; r = 5 gives row 3, column 2.
        int r = 2;
        // The first element is spelled out as std::pair because the loop deduces its element type
        // from it; the bare braces after it are converted to that type.
        for (auto [caption, value] : {std::pair{"중심선 이격", lblCenterOff}, {"지반고 이격", lblEleOff},
                                      {"선형중심 계획고", lblAEle}, {"터널중심 계획고", lblTEle}}) {
            tg->addWidget(new TLabel(target, caption), r / 2 + 1, (r % 2) * 2);
            tg->addWidget(value, r / 2 + 1, (r % 2) * 2 + 1);
            ++r;
        }
        // The cast is unchecked, so it holds only while Group gives its box a QVBoxLayout; another
        // layout type there would make this call undefined. The same goes for the result box
        // below.
        static_cast<QVBoxLayout*>(target->layout())->addLayout(tg);
        l->addWidget(target);

        auto* options = new QHBoxLayout;
        cbDblSectM = Check(pSurvMan, "cbDblSectM", "이중단면 측정");
        cbDblSectMView = Check(pSurvMan, "cbDblSectMView", "보기");
        cbDXF = Check(pSurvMan, "cbDXF", "DXF");
        cbDXF->OnClick = [this](TObject* sender) { cbDXFClick(sender); };  // app/sections
        for (QWidget* w : std::initializer_list<QWidget*>{cbDblSectM, cbDblSectMView, cbDXF}) options->addWidget(w);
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
        // The keys in brackets are caption text; nothing in this block binds them to the buttons.
        btnMeas = Button(pSurvMan, "btnMeas", "측정 [F5]");
        btnReg = Button(pSurvMan, "btnReg", "등록 [F9]");
        btnSave = Button(pSurvMan, "btnSave", "파일 저장  [F7]");
        for (TButton* b : {btnMeas, btnReg, btnSave}) {
            b->setMinimumHeight(30);
            commands->addWidget(b);
        }
        l->addLayout(commands);
        auto* keys = new QHBoxLayout;
        // Three switches for single-key operation, one for each command button above and in the
        // same order.
        cbSpaceBarMeas = Check(pSurvMan, "cbSpaceBarMeas", "[SpaceBar] 측정");
        cbCtrlReg = Check(pSurvMan, "cbCtrlReg", "[Ctrl] 등록");
        cbShiftSave = Check(pSurvMan, "cbShiftSave", "[Shift] 파일 저장");
        for (TCheckBox* c : {cbSpaceBarMeas, cbCtrlReg, cbShiftSave}) keys->addWidget(c);
        l->addLayout(keys);

        // What the last reading gave. lblMinX, lblMinY, lblMaxX and lblMaxY caption the measured
        // station, its difference and the two real offsets (a vertical shaft renames the first two
        // to the measured height and the height difference and hides the offsets with their
        // captions); Label158 captions the height above the bottom line, hidden with it there.
        auto* result = Group(pSurvMan, "gbMeasResult", " 측정 결과 ");
        auto* rg = new QGridLayout;
        lblMinX = Label(result, "lblMinX", "실스테이션");
        lblMinY = Label(result, "lblMinY", "스테이션차");
        lblMaxX = Label(result, "lblMaxX", "실지반고 이격");
        lblMaxY = Label(result, "lblMaxY", "실중심 이격");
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
        Label158 = Label(result, "Label158", "바닥선높이");
        lblRdOff = Label(result, "lblRdOff", "-");
        lblRdOff2 = Label(result, "lblRdOff2", "-");
        // The font is copied from the label before it is changed, so family and style stay as they
        // were and just size and weight differ. Both over-break labels then get the same copy.
        QFont big = lblRdOff->font();
        big.setPixelSize(20);
        big.setBold(true);
        lblRdOff->setFont(big);
        lblRdOff2->setFont(big);
        lblMsg = Label(result, "lblMsg", " ");
        lblMsg2nd = Label(result, "lblMsg2nd", " ");
        // Two captioned values a row; the rows a vertical shaft hides come last.
        const std::pair<QWidget*, QWidget*> rows[] = {
            {new TLabel(result, "N"), lblN},    {new TLabel(result, "E"), lblE},
            {new TLabel(result, "Z"), lblZ},    {lblMinX, lblRealSta},
            {new TLabel(result, "좌우거리"), lblX}, {lblMinY, lblStaOff},
            {new TLabel(result, "높이"), lblY}, {Label158, lblBTH},
            {lblMaxX, lblRealEOff},             {lblMaxY, lblRealCOff},
        };
        // The position follows from the index: entry 7 (Label158) goes to row 3, columns 2 and 3,
        // and entries 8 and 9 fill row 4. Inserting or moving an entry shifts those behind it, so
        // a caption that is hidden later may then leave a gap in the middle of the grid.
        int row = 0;
        for (auto [caption, value] : rows) {
            rg->addWidget(caption, row / 2, (row % 2) * 2);
            rg->addWidget(value, row / 2, (row % 2) * 2 + 1);
            ++row;
        }
        // First free grid row, rounded up so that a half-filled row is not overwritten: ten
        // entries give 11 / 2 = 5, and nine would give 5 as well.
        const int next = (row + 1) / 2;
        rg->addWidget(new TLabel(result, " 여굴량 "), next, 0);
        rg->addWidget(lblRdOff, next, 1);
        rg->addWidget(lblRdOff2, next, 2);
        rg->addWidget(lblBTH2, next, 3);
        rg->addWidget(lblMsg, next + 1, 0, 1, 2);
        rg->addWidget(lblMsg2nd, next + 1, 2, 1, 2);
        static_cast<QVBoxLayout*>(result->layout())->addLayout(rg);
        // The labels for a second section start hidden. They already have their cells in the grid,
        // so showing them later needs no change to the layout, and a hidden widget takes no room
        // in it.
        for (QWidget* w : std::initializer_list<QWidget*>{lblRdOff2, lblMeasSectName2, lblBTH2, lblMsg2nd})
            w->setVisible(false);
        l->addWidget(result);

        AdvGroupBox26 = Group(pSurvMan, "AdvGroupBox26", " 측점 보정 ");
        // Added to the layout although hidden, so it appears between the results and the stretch
        // once it is made visible.
        AdvGroupBox26->SetVisible(false);
        l->addWidget(AdvGroupBox26);
        // The stretch takes up the spare height, which keeps the groups together at the top of the
        // page.
        l->addStretch(1);
        // Called at the end of the block, when the member pointers assigned above are valid; a
        // handler connected earlier could meet a widget not yet created.
        WireManualMeasuring();
    }
    BuildAutoPage();
    BuildBlastPage();
    BuildStdPage();
    // The panel and the hot keys are wired after the four pages have been built. Keep that order,
    // since a control created by a page builder does not exist before its call.
    WireInstrumentPanel();
    WireHotKeys();
}
