// The 3D drawing page of the print pager and the scan page.
#include "Fm1.h"

#include "PageBuild.h"
#include "ScanPage.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

using namespace PageBuild;

namespace {
// The station edits keep the label record of the station ring in their hints, which are not
// for showing.
class NoToolTip : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::ToolTip; }
};
} // namespace

void TF1::Build3DPage()
{
    // The 3D frame fills the page; the side panel on the right holds the file list, its
    // commands, the view group and the station range.
    auto* row = new QHBoxLayout(p3D);
    row->setContentsMargins(2, 2, 2, 2);
    pnl3D = Host(p3D, "pnl3D");
    row->addWidget(pnl3D, 1);
    auto* side = Group(p3D, "AdvPanel3D", "3D 도면");
    // At least as wide as the view group's four buttons in a row need, so nothing is squeezed.
    side->setMinimumWidth(300);
    side->setMaximumWidth(420);
    row->addWidget(side);

    GridSta3D = Grid(side, "GridSta3D", 5, {"", "스테이션", "단면종류", "단면이름", "파일명"});
    GridSta3D->SetRowCount(20);
    GridSta3D->SetOptions(goRowSelect | goRangeSelect);
    GridSta3D->SetAllowInsertRow(true);
    GridSta3D->SetAllowDeleteRow(true);
    GridSta3D->SetColWidths(0, 13);
    GridSta3D->SetColWidths(1, 80);
    GridSta3D->SetColWidths(2, 70);
    GridSta3D->SetColWidths(3, 100);
    AddTo(side, GridSta3D);
    btnDrawPT3D = Button(side, "btnDrawPT3D", "데이터 적용");
    btnClear3D = Button(side, "btnClear3D", "리스트 초기화");
    btnTMFOpen3D = Button(side, "btnTMFOpen3D", "터널 파일 열기");
    for (TButton* b : {btnDrawPT3D, btnClear3D, btnTMFOpen3D}) AddTo(side, b);
    btnDrawPT3D->OnClick = [this](TObject* s) { btnDrawPT3DClick(s); };
    btnClear3D->OnClick = [this](TObject* s) { btnClear3DClick(s); };
    btnTMFOpen3D->OnClick = [this](TObject* s) { btnTMFOpen3DClick(s); };

    // The view group: usable once a station range has been applied. The tag decides.
    gbView = Group(side, "gbView", " 도면 보기 ");
    auto* views = new QWidget(gbView);
    auto* grid = new QGridLayout(views);
    grid->setContentsMargins(0, 0, 0, 0);
    struct ViewButton {
        TButton** member;
        const char *name, *caption, *hint;
        int tag, row, col, span;
    };
    const ViewButton buttons[] = {
        {&btnRotView, "btnRotView", "기본", "", 0, 0, 0, 2},
        {&btnRotViewT, "btnRotViewT", "T", "평면도", 1, 1, 0, 1},
        {&btnRotViewB, "btnRotViewB", "B", "밑면도", 2, 1, 1, 1},
        {&btnRotViewL, "btnRotViewL", "L", "좌측면도", 3, 1, 2, 1},
        {&btnRotViewR, "btnRotViewR", "R", "우측면도", 4, 1, 3, 1},
        {&btnRotViewF, "btnRotViewF", "F", "정면도", 5, 2, 0, 1},
        {&btnRotViewK, "btnRotViewK", "K", "배면도", 6, 2, 1, 1},
        {&btnRotViewSW, "btnRotViewSW", "SW", "남서 등각투영", 7, 3, 0, 1},
        {&btnRotViewSE, "btnRotViewSE", "SE", "남동 등각투영", 8, 3, 1, 1},
        {&btnRotViewNE, "btnRotViewNE", "NE", "북동 등각투영", 9, 3, 2, 1},
        {&btnRotViewNW, "btnRotViewNW", "NW", "북서 등각투영", 10, 3, 3, 1},
        {&AdvGlassButton36, "AdvGlassButton36", "3D 회전", "", 100, 0, 2, 1},
        {&AdvGlassButton38, "AdvGlassButton38", "AX", "회전축", 200, 0, 3, 1},
    };
    for (const ViewButton& v : buttons) {
        TButton* b = Button(views, v.name, v.caption);
        // Short captions: four to a row fit the side panel.
        b->setMinimumWidth(40);
        b->SetTag(v.tag);
        b->SetHint(v.hint);
        b->OnClick = [this](TObject* s) { btnRotViewClick(s); };
        grid->addWidget(b, v.row, v.col, 1, v.span);
        *v.member = b;
    }
    AddTo(gbView, views);
    gbView->SetEnabled(false);
    AddTo(side, gbView);

    // The station range (heights in a vertical shaft; the shell renames the group and labels).
    AdvGroupBox61 = Group(side, "AdvGroupBox61", " 스테이션 구간 ");
    auto* range = new QWidget(AdvGroupBox61);
    auto* form = new QGridLayout(range);
    form->setContentsMargins(0, 0, 0, 0);
    Label175 = Label(range, "Label175", "시작 STA");
    Label176 = Label(range, "Label176", "종료 STA");
    Label87 = Label(range, "Label87", "간격");
    edSSta3D = Edit(range, "edSSta3D", "0.0");
    edESta3D = Edit(range, "edESta3D", "0.0");
    edInc3D = Edit(range, "edInc3D", "1.0");
    auto* quiet = new NoToolTip(range);
    for (TEdit* e : {edSSta3D, edESta3D}) e->installEventFilter(quiet);
    const std::pair<TLabel*, TEdit*> rows[] = {{Label175, edSSta3D}, {Label176, edESta3D}, {Label87, edInc3D}};
    for (int r = 0; r < 3; ++r) {
        form->addWidget(rows[r].first, r, 0);
        form->addWidget(rows[r].second, r, 1, 1, 2);
    }
    cbE3D = Named(new TRadioButton(range, "굴착"), "cbE3D");
    cbS3D = Named(new TRadioButton(range, "쇼크리트"), "cbS3D");
    cbL3D = Named(new TRadioButton(range, "라이닝"), "cbL3D");
    cbS3D->SetChecked(true);
    form->addWidget(cbE3D, 3, 0);
    form->addWidget(cbS3D, 3, 1);
    form->addWidget(cbL3D, 3, 2);
    AdvGlowButton69 = Button(range, "AdvGlowButton69", "적용");
    AdvGlowButton69->OnClick = [this](TObject* s) { AdvGlowButton69Click(s); };
    form->addWidget(AdvGlowButton69, 4, 0, 1, 3);
    AddTo(AdvGroupBox61, range);
    AddTo(side, AdvGroupBox61);
}

void TF1::BuildScanPage()
{
    // The commands above the view; the view and the section frame side by side below them.
    auto* page = new QVBoxLayout(pScan);
    page->setContentsMargins(2, 2, 2, 2);
    auto* tools = new QHBoxLayout;
    TButton* convert = Button(pScan, "btnPTS2PN2", "PTS 변환");
    convert->OnClick = [this](TObject*) { btnPTS2PN2Click(*this); };
    tools->addWidget(convert);
    tools->addStretch(1);
    page->addLayout(tools);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    page->addLayout(row, 1);
    pnlGL = Named(new TPanel(pScan), "pnlGL");
    pnlGL->SetColor(clWhite);
    pnlSD = Host(pScan, "pnlSD");
    row->addWidget(pnlGL, 3);
    row->addWidget(pnlSD, 2);
}
