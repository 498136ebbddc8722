/*
 * Builds the calculator windows and the about box in code and wires their buttons to handlers.
 * Each calculation takes the same path: the texts of the edits are parsed, the numbers go through
 * the geometry and angle conversion functions, and the results are written to read-only edits. The
 * calculators share a borderless base that handles dragging and deletes the window on closing. The
 * openers at the end size, place and show the windows, and set the mode or picture path before the
 * window's show handler reads it.
 */
#include "Calcs.h"

#include "Fm1.h"
#include "Format.h"
#include "Geomex.h"
#include "Splash.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>
#include <numbers>

namespace {


TEdit* Edit(QWidget* parent, const char* name, bool readOnly = false)
{
    auto* e = new TEdit(parent);
    e->SetName(name);
    e->SetReadOnly(readOnly);
    return e;
}

TButton* Button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new TButton(parent, caption);
    b->SetName(name);
    return b;
}

// The top strip the window is dragged by.
QWidget* TitleStrip(QWidget* parent, const std::string& caption)
{
    // The strip lets mouse presses through to the form beneath, because it is the form's
    // mousePressEvent that starts the drag.
    auto* strip = new TPanel(parent, caption);
    strip->setFixedHeight(26);
    strip->SetColor(RGBColor(45, 50, 60));
    strip->SetFontColor(clWhite);
    strip->setAttribute(Qt::WA_TransparentForMouseEvents);
    return strip;
}

} // namespace

// setWindowFlags replaces the whole set of flags, so a derived constructor that wants a topmost
// window must add that hint afterwards with setWindowFlag. With WA_DeleteOnClose the window frees
// itself when closed, so a pointer to it must not be used after that.
TCalcForm::TCalcForm(QWidget* owner) : TForm(owner)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
}

void TCalcForm::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    // The position is relative to the form, and a press exactly on its left or top edge does not
    // count. windowHandle() is null until the native window exists, so it is tested before use.
    if (e->button() == Qt::LeftButton && p.x() > 0 && p.x() < width() && p.y() > 0 && p.y() < 30 && windowHandle()) {
        // From here the window system carries out the move, which is why there are no handlers for
        // mouse movement or release.
        windowHandle()->startSystemMove();
        return;
    }
    TForm::mousePressEvent(e);
}

// ---- azimuth ----

TFAzim::TFAzim(QWidget* owner) : TCalcForm(owner)
{
    setObjectName("FAzim");
    SetCaption("방위각");
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitleStrip(this, "방위각"));
    auto* form = new QFormLayout;
    edtSN = Edit(this, "edtSN");
    edtSE = Edit(this, "edtSE");
    edtEN = Edit(this, "edtEN");
    edtEE = Edit(this, "edtEE");
    edtAzimDeg = Edit(this, "edtAzimDeg", true);
    edtAzimDms = Edit(this, "edtAzimDms", true);
    form->addRow("시작점 N", edtSN);
    form->addRow("시작점 E", edtSE);
    form->addRow("끝점 N", edtEN);
    form->addRow("끝점 E", edtEE);
    form->addRow("방위각 [도]", edtAzimDeg);
    form->addRow("방위각 [도분초]", edtAzimDms);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    btnCalc = Button(this, "btnCalc", "계 산");
    btnClose = Button(this, "btnClose", "닫 기");
    buttons->addWidget(btnCalc);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    btnCalc->OnClick = [this](TObject*) { btnCalcClick(); };
    btnClose->OnClick = [this](TObject*) { close(); };
}

void TFAzim::btnCalcClick()
{
    // All four numbers must parse before anything is computed; otherwise a warning is shown and
    // the earlier results stay in place.
    double sn, se, en, ee;
    if (!TryStrToFloat(edtSN->Text(), sn) || !TryStrToFloat(edtSE->Text(), se) || !TryStrToFloat(edtEN->Text(), en) ||
        !TryStrToFloat(edtEE->Text(), ee)) {
        MessageBox("숫자가 정확하지 않습니다", "입력 오류", WarnFlags);
        return;
    }
    // getAZM takes east before north, the reverse of the order in which the fields stand on the
    // form. Its result is in radians and is scaled to degrees: 0.785398 becomes about 45.
    const double deg = getAZM(se, sn, ee, en) * 180.0 * (1.0 / std::numbers::pi);
    const double dms = DEGToDMSFixed(deg, 6);
    edtAzimDeg->SetText(FormatFloat("0.000000", deg));
    edtAzimDms->SetText(FormatFloat("0.000000", dms));
}

// ---- angles ----

TfCalcAng::TfCalcAng(QWidget* owner) : TCalcForm(owner)
{
    setObjectName("fCalcAng");
    SetCaption("각도 계산");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitleStrip(this, "각도 계산"));
    Pager = new TPager(this);
    layout->addWidget(Pager);
    // Adds a page to the pager and returns the form layout the caller fills. The edits are created
    // with the window as parent; adding them to the layout hands them over to the page.
    const auto page = [&](const char* name, const char* caption) {
        auto* p = new TPage(name, caption);
        Pager->AddPage(p);
        auto* form = new QFormLayout(p);
        return form;
    };
    // The pointers are passed by reference so that the members themselves are set. The suffix
    // keeps the object names of the three result groups apart: "2" gives eDMS2, eDEG2 and eRAD2.
    const auto results = [&](QFormLayout* form, TEdit*& dms, TEdit*& deg, TEdit*& rad, const char* suffix) {
        dms = Edit(this, (std::string("eDMS") + suffix).c_str(), true);
        deg = Edit(this, (std::string("eDEG") + suffix).c_str(), true);
        rad = Edit(this, (std::string("eRAD") + suffix).c_str(), true);
        form->addRow("DMS", dms);
        form->addRow("DEG", deg);
        form->addRow("RAD", rad);
    };

    QFormLayout* f1 = page("pConv", "각도 변환");
    ed11 = Edit(this, "ed11");
    rg11 = new TRadioGroup(this);
    rg11->SetName("rg11");
    // The order of these items is what btnCalc1Click switches on: 0 for DMS, 1 for DEG, 2 for RAD.
    // Reordering them means changing its cases too.
    rg11->SetItems({"DMS", "DEG", "RAD"});
    rg11->SetItemIndex(0);
    f1->addRow("입력", ed11);
    f1->addRow(rg11);
    results(f1, eDMS, eDEG, eRAD, "");
    btnCalc1 = Button(this, "btnCalc1", "계 산");
    f1->addRow(btnCalc1);

    QFormLayout* f2 = page("pAzim", "방위각");
    e2N1 = Edit(this, "e2N1");
    e2E1 = Edit(this, "e2E1");
    e2N2 = Edit(this, "e2N2");
    e2E2 = Edit(this, "e2E2");
    f2->addRow("시작점 N", e2N1);
    f2->addRow("시작점 E", e2E1);
    f2->addRow("끝점 N", e2N2);
    f2->addRow("끝점 E", e2E2);
    results(f2, eDMS2, eDEG2, eRAD2, "2");
    btnCalc2 = Button(this, "btnCalc2", "계 산");
    f2->addRow(btnCalc2);

    QFormLayout* f3 = page("p3Pt", "3점 각도");
    e3N1 = Edit(this, "e3N1");
    e3E1 = Edit(this, "e3E1");
    e3N2 = Edit(this, "e3N2");
    e3E2 = Edit(this, "e3E2");
    e3N3 = Edit(this, "e3N3");
    e3E3 = Edit(this, "e3E3");
    f3->addRow("시작점 N", e3N1);
    f3->addRow("시작점 E", e3E1);
    f3->addRow("중간점 N", e3N2);
    f3->addRow("중간점 E", e3E2);
    f3->addRow("끝점 N", e3N3);
    f3->addRow("끝점 E", e3E3);
    results(f3, eDMS3, eDEG3, eRAD3, "3");
    btnCalc3 = Button(this, "btnCalc3", "계 산");
    f3->addRow(btnCalc3);

    btnClose = Button(this, "btnClose", "닫 기");
    layout->addWidget(btnClose);
    btnCalc1->OnClick = [this](TObject*) { btnCalc1Click(); };
    btnCalc2->OnClick = [this](TObject*) { btnCalc2Click(); };
    btnCalc3->OnClick = [this](TObject*) { btnCalc3Click(); };
    btnClose->OnClick = [this](TObject*) { close(); };
}

// Treats the typed number as the unit chosen in rg11, echoes it in that unit's field and fills the
// other two by conversion. Text that is not a number ends the call without a message, leaving the
// earlier results.
void TfCalcAng::btnCalc1Click()
{
    double v;
    if (!TryStrToFloat(ed11->Text(), v)) return;
    // Cleared first so that an item index outside the three cases leaves empty fields instead of
    // results from an earlier input.
    eDMS->SetText("");
    eDEG->SetText("");
    eRAD->SetText("");
    switch (rg11->ItemIndex()) {
    case 0:
        eDMS->SetText(FloatToStr(v));
        eDEG->SetText(FloatToStr(DMSToDEG(v)));
        eRAD->SetText(FloatToStr(DMSToRAD(v)));
        break;
    case 1:
        eDEG->SetText(FloatToStr(v));
        eDMS->SetText(FloatToStr(DEGToDMS(v, 0)));
        eRAD->SetText(FloatToStr(DEGToRAD(v)));
        break;
    case 2:
        eRAD->SetText(FloatToStr(v));
        eDMS->SetText(FloatToStr(RADToDMS(v)));
        eDEG->SetText(FloatToStr(RADToDEG(v)));
        break;
    default:
        break;
    }
}

void TfCalcAng::btnCalc2Click()
{
    double n1, e1, n2, e2;
    if (!TryStrToFloat(e2N1->Text(), n1) || !TryStrToFloat(e2E1->Text(), e1) || !TryStrToFloat(e2N2->Text(), n2) ||
        !TryStrToFloat(e2E2->Text(), e2)) {
        MessageBox("숫자가 정확하지 않습니다", "입력 오류", WarnFlags);
        return;
    }
    // East comes before north here as well. The radians are kept for their own field, and both the
    // degrees and the DMS value are derived from them.
    const double rad = getAZM(e1, n1, e2, n2);
    const double deg = rad * 180.0 * (1.0 / std::numbers::pi);
    eRAD2->SetText(FloatToStr(rad));
    eDEG2->SetText(FloatToStr(deg));
    eDMS2->SetText(FloatToStr(DEGToDMS(deg, 0)));
}

void TfCalcAng::btnCalc3Click()
{
    double n1, e1, n2, e2, n3, e3;
    if (!TryStrToFloat(e3N1->Text(), n1) || !TryStrToFloat(e3E1->Text(), e1) || !TryStrToFloat(e3N2->Text(), n2) ||
        !TryStrToFloat(e3E2->Text(), e2) || !TryStrToFloat(e3N3->Text(), n3) || !TryStrToFloat(e3E3->Text(), e3)) {
        // This page's message is a plain one, neither topmost nor task-modal.
        MessageBox("숫자가 정확하지 않습니다", "오류", MB_OK);
        return;
    }
    // The points go in as start, middle, end, each as east, north, height. With all heights zero
    // they lie in one plane, so the result is the angle in plan.
    const double rad = Angle3D(e1, n1, 0, e2, n2, 0, e3, n3, 0);
    const double deg = rad * 180.0 * (1.0 / std::numbers::pi);
    eRAD3->SetText(FloatToStr(rad));
    eDEG3->SetText(FloatToStr(deg));
    eDMS3->SetText(FloatToStr(DEGToDMS(deg, 0)));
}

// ---- transition parameter ----

TFParam::TFParam(QWidget* owner) : TCalcForm(owner)
{
    setObjectName("FParam");
    SetCaption("파라미터");
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitleStrip(this, "파라미터"));
    auto* form = new QFormLayout;
    Label1 = new TLabel(this, "크로소이드길이");
    Label1->SetName("Label1");
    edtCL = Edit(this, "edtCL");
    edtR = Edit(this, "edtR");
    edtParam = Edit(this, "edtParam", true);
    form->addRow(Label1, edtCL);
    form->addRow("곡선 반경", edtR);
    form->addRow("파라메타", edtParam);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    btnCalc = Button(this, "btnCalc", "계 산");
    btnClose = Button(this, "btnClose", "닫 기");
    buttons->addWidget(btnCalc);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    btnCalc->OnClick = [this](TObject*) { btnCalcClick(); };
    btnClose->OnClick = [this](TObject*) { close(); };
}

// Captions are set on showing rather than in the constructor, since the opener assigns Mode only
// after construction.
void TFParam::showEvent(QShowEvent* e)
{
    FormShow();
    TCalcForm::showEvent(e);
}

// Any Mode other than 0 or 1 leaves the captions as they are.
void TFParam::FormShow()
{
    if (Mode == 0) {
        SetCaption("크로소이드 파라메타");
        Label1->SetCaption("크로소이드길이");
    } else if (Mode == 1) {
        SetCaption("3차포물선 파라메타");
        Label1->SetCaption("3차포물선길이");
    }
}

void TFParam::btnCalcClick()
{
    // An empty field ends the call silently; only text that fails to parse brings up the warning.
    if (edtCL->Text().empty() || edtR->Text().empty()) return;
    double len, radius;
    if (!TryStrToFloat(edtCL->Text(), len) || !TryStrToFloat(edtR->Text(), radius)) {
        MessageBox("숫자가 틀립니다", "입력 오류", WarnFlags);
        return;
    }
    // The clothoid parameter is the square root of length times radius: 100 and 400 give 200.0000.
    // The absolute value keeps the root real when a radius is typed with a negative sign.
    if (Mode == 0)
        edtParam->SetText(FormatFloat("0.0000", std::sqrt(std::fabs(len * radius))));
    else if (Mode == 1)
        edtParam->SetText(FormatFloat("0.0000", GetXFromRL(len, radius, len)));
}

// ---- about ----

TFAbout::TFAbout(QWidget* owner) : TForm(owner)
{
    setObjectName("FAbout");
    SetCaption("About");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(420, 300);
    auto* layout = new QVBoxLayout(this);
    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetStretch(true);
    // Built-in picture: kept when the picture file cannot be read.
    Image1->setText("Gallerix V8");
    Image1->setAlignment(Qt::AlignCenter);
    QFont big = Image1->font();
    big.setPixelSize(32);
    big.setBold(true);
    Image1->setFont(big);
    layout->addWidget(Image1, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(new TLabel(this, "Build"));
    lblBuild = new TLabel(this, ProgramVersion);
    lblBuild->SetName("lblBuild");
    row->addWidget(lblBuild, 1);
    btnClose = Button(this, "btnClose", "닫 기");
    row->addWidget(btnClose);
    layout->addLayout(row);
    // The modal result is set before closing, so that it is in place when ShowModal returns.
    btnClose->OnClick = [this](TObject*) {
        SetModalResult(mrOk);
        close();
    };
}

void TFAbout::showEvent(QShowEvent* e)
{
    FormShow();
    TForm::showEvent(e);
}

// PicturePath must be set before this runs; with an empty path no load is attempted.
void TFAbout::FormShow()
{
    // A missing or unreadable picture keeps the built-in one.
    if (!PicturePath.empty()) Image1->LoadFromFile(PicturePath);
}

TFAzim* OpenAzimCalculator(TF1& f1)
{
    auto* w = new TFAzim(&f1);
    w->adjustSize();
    // The size must be settled before this line, as the window's own centre is subtracted from the
    // main window's. With that centre at (800, 500), a 300 by 200 window has its centre at (149,
    // 99) and is moved to (651, 401).
    w->move(f1.geometry().center() - w->rect().center());
    w->show();
    return w;
}

TfCalcAng* OpenAngleCalculator(TF1& f1)
{
    auto* w = new TfCalcAng(&f1);
    w->adjustSize();
    w->move(f1.geometry().center() - w->rect().center());
    w->show();
    return w;
}

TFParam* OpenParamCalculator(TF1& f1, int mode)
{
    auto* w = new TFParam(&f1);
    // Must precede show(), whose show event picks the captions by Mode.
    w->Mode = mode;
    w->adjustSize();
    w->move(f1.geometry().center() - w->rect().center());
    w->show();
    return w;
}

void ShowAboutBox(TF1& f1)
{
    auto* about = new TFAbout(&f1);
    // The constructor asks for deletion on close. That is turned off here because the box is
    // deleted explicitly after ShowModal; with both, it would be freed twice.
    about->setAttribute(Qt::WA_DeleteOnClose, false);
    about->PicturePath = f1.PicturePath;
    about->FormShow();
    about->ShowModal();
    delete about;
}
