// The project page: project commands, the instrument panel "장비 설정", the
// vertical shaft's centre and the program and work-mode pictures.
#include "Fm1.h"

#include "InstSetup.h"
#include "PageBuild.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

using namespace PageBuild;

// Builds the page once, storing each control in its TF1 member and giving it an object name. Those
// names matter outside this function: ResetProject looks controls up by name and passes over any
// it can't find, so renaming "edipN" here without changing its reset table would leave the old
// station standing after a reset, with no message. The combo and lock handlers are attached near
// the end, after their controls hold their starting values.
void TF1::BuildProjectPage()
{
    auto [tools, views] = Columns(pProject, 420);
    LabelPrjName = Label(pProject, "LabelPrjName", "");
    QFont big = LabelPrjName->font();
    big.setPixelSize(18);
    big.setBold(true);
    LabelPrjName->setFont(big);
    auto* nameRow = new QHBoxLayout;
    SpeedButton1 = Button(pProject, "SpeedButton1", "…");
    SpeedButton1->SetHint("프로젝트 리스트에서 선택");
    SpeedButton1->setFixedWidth(28);
    // Stretch 1 gives the name all the spare width; the list button keeps its fixed 28 pixels
    // beside it.
    nameRow->addWidget(LabelPrjName, 1);
    nameRow->addWidget(SpeedButton1);
    tools->addLayout(nameRow);
    auto* commands = new QHBoxLayout;
    btnPrjNew = Button(pProject, "btnPrjNew", "신 규");
    btnPrjOpen = Button(pProject, "btnPrjOpen", "열 기");
    btnPrjSave = Button(pProject, "btnPrjSave", "저 장");
    for (TButton* b : {btnPrjNew, btnPrjOpen, btnPrjSave}) commands->addWidget(b);
    tools->addLayout(commands);
    // The handlers capture the form by pointer, so they rely on it outliving its buttons.
    btnPrjNew->OnClick = [this](TObject* s) { btnPrjNewClick(s); };
    btnPrjOpen->OnClick = [this](TObject* s) { btnPrjOpenClick(s); };
    btnPrjSave->OnClick = [this](TObject* s) { btnPrjSaveClick(s); };
    SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
    auto* projectButtons = new QHBoxLayout;
    btnImport = Button(pProject, "btnImport", "가져오기");
    btnExport = Button(pProject, "btnExport", "내보내기");
    projectButtons->addWidget(btnImport);
    projectButtons->addWidget(btnExport);
    btnImport->OnClick = [this](TObject* s) { btnImportClick(s); };
    btnExport->OnClick = [this](TObject* s) { btnExportClick(s); };
    tools->addLayout(projectButtons);

    // Instrument panel "장비 설정".
    AdvPanelInst = Named(new TPanel(pProject), "AdvPanelInst");
    auto* inst = new QVBoxLayout(AdvPanelInst);
    AdvGroupBox1 = Group(AdvPanelInst, "AdvGroupBox1", " 기종선택 ");
    cbMaker = Combo(AdvGroupBox1, "cbMaker", InstMakers());
    // Starts with no items: the models depend on the maker, and the maker's change handler below
    // fills the list.
    cbModel = Combo(AdvGroupBox1, "cbModel");
    AddTo(AdvGroupBox1, cbMaker);
    AddTo(AdvGroupBox1, cbModel);
    AdvGroupBox2 = Group(AdvPanelInst, "AdvGroupBox2", " 양차 보정 ");
    rCR = Named(new TRadioGroup(AdvGroupBox2), "rCR");
    rCR->SetItems({"보정안함", "보정함"});
    // Index 0 is "보정안함", so no correction is selected until the user or the stored settings choose
    // one.
    rCR->SetItemIndex(0);
    edK = Edit(AdvGroupBox2, "edK", "0.0000");
    edK->SetHint("굴절계수");
    AddTo(AdvGroupBox2, rCR);
    AddTo(AdvGroupBox2, new TLabel(AdvGroupBox2, "굴절계수"));
    AddTo(AdvGroupBox2, edK);
    AdvGroupBox3 = Group(AdvPanelInst, "AdvGroupBox3", " 통신 설정 ");
    // Created without items; the ports are listed by FillComPorts, which btnCOM runs again on
    // demand.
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
    // The instrument station: each box under its caption.
    auto* station = new QGridLayout;
    edipN = Edit(AdvPanelInst, "edipN", "0.0");
    edipE = Edit(AdvPanelInst, "edipE", "0.0");
    edipZ = Edit(AdvPanelInst, "edipZ", "0.0");
    edipH = Edit(AdvPanelInst, "edipH", "0.0");
    int column = 0;
    // Only the first entry spells out std::pair. It fixes the element type as a const char* and an
    // edit pointer, so the bare braces after it can hold captions of any length.
    for (auto [caption, edit] : {std::pair{"N", edipN}, {"E", edipE}, {"Z", edipZ}, {"기계고", edipH}}) {
        auto* label = new TLabel(AdvPanelInst, caption);
        label->setBuddy(edit);
        station->addWidget(label, 0, column);
        // The column advances only after both cells are placed, which keeps caption and box
        // aligned: N in column 0, E in 1, Z in 2, 기계고 in 3.
        station->addWidget(edit, 1, column++);
    }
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
        // The angle is typed as D.MMSS, hence four decimals: 45.3015 stands for 45° 30' 15", not
        // for 45.3015 degrees.
        ed_cpt_a = Edit(gbOrtho, "ed_cpt_a", "0.0000");
        int r = 0;
        for (auto [caption, edit] : {std::pair{"N", ed_cpt_n}, {"E", ed_cpt_e}, {"기준각 [DMS]", ed_cpt_a}}) {
            grid->addWidget(new TLabel(gbOrtho, caption), r, 0);
            grid->addWidget(edit, r++, 1);
        }
        // The cast is unchecked: it holds only while Group gives its box a QVBoxLayout.
        static_cast<QVBoxLayout*>(gbOrtho->layout())->addLayout(grid);
    }
    // Hidden to match the general tunnel mode the page starts in; a hidden group takes no room in
    // the column.
    gbOrtho->SetVisible(false);
    tools->addWidget(gbOrtho);
    // The stretch takes the leftover height, keeping the groups together at the top.
    tools->addStretch(1);
    cbMaker->OnChange = [this](TObject*) {
        try {
            // The models are refilled before the communication defaults are set. If refilling
            // throws, the defaults step is skipped; the catch keeps the exception from passing
            // into Qt's event handling.
            FillModelList(*this);
            SetDefaultComm(*this);
        } catch (...) {
            MessageBox("Error - 11", "주의", WarnFlags);
        }
    };
    cbLockInst->OnClick = [this](TObject*) { cbLockInstClick(*this); };
    btnCOM->OnClick = [this](TObject*) {
        // Any result other than 0 counts as failure and is reported.
        if (FillComPorts(*this) != 0) MessageBox("Error - 156", "주의", WarnFlags);
    };

    // The program picture and the work-mode pictures.
    Image1 = Named(new TImage(pProject), "Image1");
    Image1->SetStretch(true);
    // Stretch 1 lets the picture take the height that the 28-pixel mode row leaves.
    views->addWidget(Image1, 1);
    auto* modes = new QHBoxLayout;
    // White on the window's own dark colour: the page around them is light.
    const auto modePicture = [&](const char* name, const char* text, bool shown) {
        auto* image = Named(new TImage(pProject), name);
        image->setText(text);
        image->setAlignment(Qt::AlignCenter);
        image->setFixedHeight(28);
        QFont bold = image->font();
        bold.setBold(true);
        image->setFont(bold);
        // Without this a plain child widget leaves its background unpainted, and the white text
        // would stand on the light page.
        image->setAutoFillBackground(true);
        QPalette pal = image->palette();
        pal.setColor(QPalette::WindowText, ToQColor(clWhite));
        pal.setColor(QPalette::Window, ToQColor(MainWindowColour));
        // palette() gave a copy, so the colours take effect only once it is set back.
        image->setPalette(pal);
        image->SetVisible(shown);
        modes->addWidget(image);
        return image;
    };
    // Each work mode has two pictures, a Korean and an English one, to be shown or hidden
    // together. Only the general tunnel pair starts visible.
    aImgT = modePicture("aImgT", "일반 터널", true);
    aImgT2 = modePicture("aImgT2", "TUNNEL", true);
    aImgS = modePicture("aImgS", "슬로프 터널", false);
    aImgS2 = modePicture("aImgS2", "SLOPE", false);
    aImgV = modePicture("aImgV", "수직구", false);
    aImgV2 = modePicture("aImgV2", "SHAFT", false);
    views->addLayout(modes);
}
