// Print information dialog.
#include "FmPrtData.h"

#include "Format.h"
#include "PageBuild.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace PageBuild;

// Builds and runs a frameless dialog of two panels. The constructor creates both, after which
// ShowPanel picks the one to be seen. The apply buttons pass through Apply, which closes with mrOk
// only when the checked fields parse as numbers; the close buttons end with mrCancel and check
// nothing. The colour panels, their defaults and the reset button are tied together by position
// alone, so this table and ColourPanels must keep one order. The mouse handlers share a drag flag
// and offset to stand in for the absent caption bar.
const TColor TFPrtData::DefaultColours[7] = {clRed, clBlue, clRed, clBlack, clBlue, clRed, clBlack};

namespace {

// The minimum height of 30 is the same figure as the depth of the strip that mousePressEvent takes
// for dragging.
TLabel *BarTitle(QWidget *parent, const char *text)
{
    auto *l = new TLabel(parent, text);
    l->setStyleSheet("font-weight: bold; padding: 6px;");
    l->setMinimumHeight(30);
    return l;
}

} // namespace

TFPrtData::TFPrtData(QWidget *owner) : TForm(owner)
{
    setObjectName("FPrtData");
    SetCaption("인쇄 정보");
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(this);
    // Keeps the window at its layout's size hint, which leaves hidden widgets out, so the window
    // shrinks to whichever panel ShowPanel leaves visible.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // ---- instrument station ----
    AdvPanel1 = Named(new TPanel(this), "AdvPanel1");
    {
        auto *l = new QVBoxLayout(AdvPanel1);
        l->addWidget(BarTitle(AdvPanel1, "기계점 정보"));
        auto *station = Group(AdvPanel1, "gbIp", " 기계점 ");
        auto *g = new QGridLayout;
        int r = 0;
        // Each slot is the address of a member pointer, so the loop both creates the edit and
        // stores it in the member; the members hold nothing usable before that.
        for (auto [caption, name, slot] : {std::tuple{"N", "edtN", &edtN}, {"E", "edtE", &edtE}, {"Z", "edtZ", &edtZ},
                                           {"기계고", "edtIH", &edtIH}}) {
            *slot = Edit(station, name, "0.0000");
            (*slot)->setAlignment(Qt::AlignRight);
            // The label takes row r and the edit's call raises it afterwards, so both land in one
            // row.
            g->addWidget(new TLabel(station, caption), r, 0);
            g->addWidget(*slot, r++, 1);
        }
        // layout() returns a plain QLayout, which offers addItem but no addLayout. The grid has no
        // parent widget while it is filled, hence the labels and edits are given the group as
        // parent when created.
        station->layout()->addItem(g);
        auto *model = Group(AdvPanel1, "gbInstModel", " 관측장비 모델 ");
        edtInstInfo = Edit(model, "edtInstInfo", "");
        AddTo(model, edtInstInfo);
        auto *buttons = new QHBoxLayout;
        btnIpOk = Button(AdvPanel1, "btnIpOk", "적 용");
        btnIpCancel = Button(AdvPanel1, "btnIpCancel", "닫 기");
        buttons->addStretch(1);
        buttons->addWidget(btnIpOk);
        buttons->addWidget(btnIpCancel);
        l->addWidget(station);
        l->addWidget(model);
        l->addLayout(buttons);
    }

    // ---- drawing adjustment ----
    AdvPanel2 = Named(new TPanel(this), "AdvPanel2");
    {
        auto *l = new QVBoxLayout(AdvPanel2);
        auto *bar = new QHBoxLayout;
        bar->addWidget(BarTitle(AdvPanel2, "도면 조정"), 1);
        btnPrtClose = Button(AdvPanel2, "btnPrtClose", "X");
        btnPrtClose->setMaximumWidth(30);
        bar->addWidget(btnPrtClose);
        l->addLayout(bar);

        auto *colours = Group(AdvPanel2, "gbPrtColours", "도면 색상");
        auto *cg = new QGridLayout;
        int r = 0;
        for (auto [caption, name, slot] :
             {std::tuple{"스테이션 차", "btnSTADIFF", &btnSTADIFF}, {"여굴 데이터", "btnYeogul", &btnYeogul},
              {"미굴 데이터", "btnMigul", &btnMigul}, {"굴착", "btnTE", &btnTE}, {"쇼크리트", "btnTS", &btnTS},
              {"라이닝", "btnTL", &btnTL}, {"중심선", "btnCL", &btnCL}}) {
            *slot = Named(new TPanel(colours), name);
            (*slot)->setFixedSize(80, 20);
            (*slot)->SetHint("눌러서 색 바꾸기");
            cg->addWidget(new TLabel(colours, caption), r, 0);
            cg->addWidget(*slot, r++, 1);
        }
        btnPrtColorDefault = Button(colours, "btnPrtColorDefault", "기본 색");
        // After seven colour rows (0 to 6) r is 7, so the button sits below them across both
        // columns.
        cg->addWidget(btnPrtColorDefault, r, 0, 1, 2);
        colours->layout()->addItem(cg);

        auto *views = Group(AdvPanel2, "gbPrtViews", "도면 보이기");
        cbStaDiff = Check(views, "cbStaDiff", "스테이션 차");
        cbDXFP = Check(views, "cbDXFP", "DXF");
        cbEp = Check(views, "cbEp", "굴착");
        cbSp = Check(views, "cbSp", "쇼크리트");
        cbLp = Check(views, "cbLp", "라이닝 ");
        cbBTp = Check(views, "cbBTp", "바닥선");
        cbADp = Check(views, "cbADp", "표시선 ");
        // ViewBoxes reads the member pointers, so this must follow the creation of all seven
        // boxes; its order is also their order on screen.
        for (TCheckBox *b : ViewBoxes())
            AddTo(views, b);

        auto *scale = Group(AdvPanel2, "gbPrtScale", "단면 스케일");
        auto *sg = new QGridLayout;
        edScale = Edit(scale, "edScale", "0");
        edCX = Edit(scale, "edCX", "0");
        edCY = Edit(scale, "edCY", "0");
        sg->addWidget(new TLabel(scale, "1 : "), 0, 0);
        sg->addWidget(edScale, 0, 1, 1, 2);
        sg->addWidget(new TLabel(scale, "단면 중심 위치"), 1, 0);
        sg->addWidget(edCX, 1, 1);
        sg->addWidget(edCY, 1, 2);
        scale->layout()->addItem(sg);

        auto *size = Group(AdvPanel2, "gbPrtPtSize", "측점 글자 크기 ");
        auto *zr = new QHBoxLayout;
        edPTSizeRate = Edit(size, "edPTSizeRate", "100");
        zr->addWidget(edPTSizeRate, 1);
        zr->addWidget(new TLabel(size, "%"));
        size->layout()->addItem(zr);

        auto *columns = new QHBoxLayout;
        auto *left = new QVBoxLayout, *right = new QVBoxLayout;
        left->addWidget(colours);
        right->addWidget(views);
        right->addWidget(scale);
        right->addWidget(size);
        columns->addLayout(left);
        columns->addLayout(right);
        l->addLayout(columns);

        auto *buttons = new QHBoxLayout;
        btnPrtOk = Button(AdvPanel2, "btnPrtOk", "적 용");
        btnPrtCancel = Button(AdvPanel2, "btnPrtCancel", "닫 기");
        buttons->addStretch(1);
        buttons->addWidget(btnPrtOk);
        buttons->addWidget(btnPrtCancel);
        l->addLayout(buttons);
    }
    layout->addWidget(AdvPanel1);
    layout->addWidget(AdvPanel2);

    // p is captured by value, so each handler keeps its own panel after the loop ends. A cancelled
    // colour dialog leaves the panel's colour alone.
    for (TPanel *p : ColourPanels())
        p->OnClick = [p](TObject *) {
            TColorDialog dlg;
            dlg.Color = p->Color();
            if (dlg.Execute())
                p->SetColor(dlg.Color);
        };
    btnPrtColorDefault->OnClick = [this](TObject *) {
        const std::vector<TPanel *> panels = ColourPanels();
        for (std::size_t i = 0; i < panels.size(); ++i)
            panels[i]->SetColor(DefaultColours[i]);
    };
    // The instrument model is free text and is therefore not among the fields checked.
    btnIpOk->OnClick = [this](TObject *) {
        Apply({{edtN, "N"}, {edtE, "E"}, {edtZ, "Z"}, {edtIH, "기계고"}});
    };
    btnPrtOk->OnClick = [this](TObject *) {
        Apply({{edScale, "단면 스케일"}, {edCX, "단면 중심 위치 X"}, {edCY, "단면 중심 위치 Y"},
               {edPTSizeRate, "측점 글자 크기"}});
    };
    for (TButton *b : {btnIpCancel, btnPrtCancel, btnPrtClose})
        b->OnClick = [this](TObject *) { SetModalResult(mrCancel); };
    // In a QDialog, push buttons are auto-default, and Enter in an edit would click one of them.
    for (TButton *b : {btnIpOk, btnIpCancel, btnPrtOk, btnPrtCancel, btnPrtClose, btnPrtColorDefault})
        b->setAutoDefault(false);
}

// Position i here receives DefaultColours[i] on a reset: index 3 is btnTE and gets clBlack. Move
// an entry in one list and the other must follow.
std::vector<TPanel *> TFPrtData::ColourPanels() const
{
    return {btnSTADIFF, btnYeogul, btnMigul, btnTE, btnTS, btnTL, btnCL};
}

std::vector<TCheckBox *> TFPrtData::ViewBoxes() const { return {cbStaDiff, cbDXFP, cbEp, cbSp, cbLp, cbBTp, cbADp}; }

// A number other than 1 or 2 hides both panels.
void TFPrtData::ShowPanel(int panel)
{
    AdvPanel1->SetVisible(panel == 1);
    AdvPanel2->SetVisible(panel == 2);
}

// Stops at the first field that fails: with N "12.5" and E "abc", the message names E, the focus
// goes to edtE, and Z is not looked at. The parsed value is dropped; only the edits' text remains
// for the caller.
void TFPrtData::Apply(const std::vector<std::pair<TEdit *, const char *>> &fields)
{
    // A value that is no number would reach the sheet as 0 (an automatic scale, a centre at the
    // origin, labels of no size) without a word; the field is named and the dialog stays open.
    for (auto [edit, name] : fields) {
        double v = 0.0;
        if (!TryStrToFloat(edit->Text(), v)) {
            MessageBox(std::string(name) + " 값이 숫자가 아닙니다.", "주의", WarnFlags);
            edit->setFocus();
            return;
        }
    }
    SetModalResult(mrOk);
}

// The top 30 pixels of either panel move the window, as a caption bar does.
void TFPrtData::mousePressEvent(QMouseEvent *e)
{
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton && p.x() > 0 && p.x() < width() && p.y() > 0 && p.y() < 30) {
        dragging_ = true;
        // The offset from the window's corner to the cursor, in screen coordinates: a frame at
        // (100, 200) pressed at (150, 210) gives (50, 10).
        dragFrom_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
        return;
    }
    TForm::mousePressEvent(e);
}

void TFPrtData::mouseMoveEvent(QMouseEvent *e)
{
    // Screen coordinates are needed because positions relative to the window shift as it moves.
    // With an offset of (50, 10), a cursor at (160, 230) puts the corner at (110, 220).
    if (dragging_)
        move(e->globalPosition().toPoint() - dragFrom_);
    else
        TForm::mouseMoveEvent(e);
}

void TFPrtData::mouseReleaseEvent(QMouseEvent *e)
{
    // Releasing any button ends the drag, and the base class still receives the event.
    dragging_ = false;
    TForm::mouseReleaseEvent(e);
}
