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
    // Returning true makes Qt drop the tooltip event before the edit sees it; other events go on
    // as usual.
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::ToolTip; }
};
} // namespace

// Runs once per form, with p3D already made: Qt refuses a second layout on a widget, and another
// run would overwrite the member pointers that the click handlers use.
void TF1::Build3DPage()
{
    // The 3D frame fills the page; the side panel on the right holds the file list, its
    // commands, the view group and the station range.
    auto* row = new QHBoxLayout(p3D);
    row->setContentsMargins(2, 2, 2, 2);
    pnl3D = Host(p3D, "pnl3D");
    // The stretch goes to the frame alone, so it takes the width the side panel leaves beyond its
    // 300 to 420 pixels.
    row->addWidget(pnl3D, 1);
    auto* side = Group(p3D, "AdvPanel3D", "3D 도면");
    // At least as wide as the view group's four buttons in a row need, so nothing is squeezed.
    side->setMinimumWidth(300);
    side->setMaximumWidth(420);
    row->addWidget(side);

    // The column order is shared with the handlers: btnTMFOpen3DClick fills station, layer word,
    // section name and path into columns 1 to 4, and btnDrawPT3DClick reads the path back from
    // column 4.
    GridSta3D = Grid(side, "GridSta3D", 5, {"", "스테이션", "단면종류", "단면이름", "파일명"});
    GridSta3D->SetRowCount(20);
    // Drawing takes the rows from the selection's top to its bottom, so a range of rows can be
    // drawn in one go.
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
        // Address of the form's pointer, filled in by the loop below, so that a table row is
        // enough to add a button.
        TButton** member;
        const char *name, *caption, *hint;
        int tag, row, col, span;
    };
    // SetView3D reads the tag: 100 toggles the orbit, 200 toggles the axes, and other values, here
    // 0 to 10, go to RotateView. Row 0 holds the default view across columns 0 and 1, then the two
    // toggles in columns 2 and 3.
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
        // The buttons share one handler, which picks the view by the sender's tag alone.
        b->OnClick = [this](TObject* s) { btnRotViewClick(s); };
        grid->addWidget(b, v.row, v.col, 1, v.span);
        *v.member = b;
    }
    AddTo(gbView, views);
    // RangeApplied reads this enabled state as the sign that a range has been applied. Enabling
    // the group elsewhere would let the list and data commands run with no drawing made.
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
    // The range command refuses an interval below 0.01, so the default must stay at or above it.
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
    // Matches ChosenLayer, which returns 1 for this button and also when none is checked.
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

// Builds the page from the top down: a tool row, then a row that takes the remaining height. Needs
// pScan and Pager1 to exist. Like Build3DPage it fills the form's pointers, so code that uses them
// must not run earlier.
void TF1::BuildScanPage()
{
    // The scan file and its range above; the view, the section frame and the station list below.
    auto* page = new QVBoxLayout(pScan);
    page->setContentsMargins(2, 2, 2, 2);
    auto* tools = new QHBoxLayout;
    TButton* convert = Button(pScan, "btnPTS2PN2", "PTS 변환");
    convert->OnClick = [this](TObject*) { btnPTS2PN2Click(*this); };
    tools->addWidget(convert);
    btnDBOpen = Button(pScan, "btnDBOpen", "DB 설정");
    btnDBOpen->OnClick = [this](TObject* s) { btnDBOpenClick(s); };
    tools->addWidget(btnDBOpen);
    lblDBFN = Label(pScan, "lblDBFN", "------");
    lblDBFN->setMinimumWidth(120);
    tools->addWidget(lblDBFN);
    // Each entry nests as field, widget name, caption, default text. The first one makes edSSta
    // with the caption 시작 and the text 0.000.
    const std::pair<TEdit**, std::pair<const char*, std::pair<const char*, const char*>>> edits[] = {
        {&edSSta, {"edSSta", {"시작", "0.000"}}},
        {&edESta, {"edESta", {"종료", "0.000"}}},
        {&edStaInc, {"edStaInc", {"Sta.간격", "1.000"}}},
        {&edTol, {"edTol", {"허용(±)", "0.050"}}},
    };
    for (const auto& [member, e] : edits) {
        tools->addWidget(Label(pScan, "", e.second.first));
        *member = Edit(pScan, e.first, e.second.second);
        (*member)->setMaximumWidth(90);
        tools->addWidget(*member);
    }
    btnDBApply = Button(pScan, "btnDBApply", "가져오기");
    btnDBApply->OnClick = [this](TObject* s) { btnDBApplyClick(s); };
    tools->addWidget(btnDBApply);
    auto* layers = new QWidget(pScan);
    auto* layerRow = new QHBoxLayout(layers);
    layerRow->setContentsMargins(8, 0, 0, 0);
    cbGL_E = Named(new TRadioButton(layers, "굴착"), "cbGL_E");
    cbGL_S = Named(new TRadioButton(layers, "쇼크리트"), "cbGL_S");
    cbGL_L = Named(new TRadioButton(layers, "라이닝"), "cbGL_L");
    cbGL_S->SetChecked(true);
    for (TRadioButton* r : {cbGL_E, cbGL_S, cbGL_L}) layerRow->addWidget(r);
    tools->addWidget(layers);
    tools->addStretch(1);
    page->addLayout(tools);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    page->addLayout(row, 1);
    pnlGL = Named(new TPanel(pScan), "pnlGL");
    pnlGL->SetColor(clWhite);
    pnlSD = Host(pScan, "pnlSD");
    // After the list's fixed 250 pixels the two panels share the width 3 to 2: of 1250 pixels,
    // about 600 and 400, leaving spacing aside.
    row->addWidget(pnlGL, 3);
    row->addWidget(pnlSD, 2);

    // The station list and the filter.
    agStaList = Group(pScan, "agStaList", " 스테이션 ");
    agStaList->setFixedWidth(250);
    cbStation = Combo(agStaList, "cbStation");
    cbStation->OnChange = [this](TObject* s) { cbStationChange(s); };
    AddTo(agStaList, cbStation);
    cbNoSD = Check(agStaList, "cbNoSD", "데이터 없는 Sta 제외", true);
    AddTo(agStaList, cbNoSD);
    // Makes one filter row, a ticked box beside its value. It takes the fields' addresses because
    // the widgets are created in here, and the row's layout reads them back through the same
    // addresses.
    const auto limitRow = [this](TCheckBox** box, const char* boxName, const char* caption, TEdit** edit,
                                 const char* editName, const char* value) {
        auto* w = new QWidget(agStaList);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        *box = Check(w, boxName, caption, true);
        *edit = Edit(w, editName, value);
        (*edit)->setMaximumWidth(70);
        l->addWidget(*box, 1);
        l->addWidget(*edit);
        AddTo(agStaList, w);
    };
    limitRow(&cbMinPtDist, "cbMinPtDist", "측점 최소간격[m]", &edMinDist, "edMinDist", "0.050");
    limitRow(&cbMaxRd, "cbMaxRd", "여굴 최대값 [m]", &edMaxRd, "edMaxRd", "0.500");
    // Despite Min in the names, the caption asks for the largest 미굴 value, and the default is
    // positive like the row above.
    limitRow(&cbMinRd, "cbMinRd", "미굴 최대값 [m]", &edMinRd, "edMinRd", "0.500");
    lblMeasSectNameSD = Label(agStaList, "lblMeasSectNameSD", "단면이름");
    AddTo(agStaList, lblMeasSectNameSD);
    lblPtCnt = Label(agStaList, "lblPtCnt", "0");
    AddTo(agStaList, lblPtCnt);
    btnPtsFiler = Button(agStaList, "btnPtsFiler", "적용");
    btnPtsFiler->OnClick = [this](TObject* s) { btnPtsFilerClick(s); };
    AddTo(agStaList, btnPtsFiler);
    auto* near = new QWidget(agStaList);
    auto* nearRow = new QHBoxLayout(near);
    nearRow->setContentsMargins(0, 0, 0, 0);
    cbStaViewNum = Combo(near, "cbStaViewNum", TStringList{"1", "2", "3", "4", "5"});
    // The index counts from 0, so 2 selects "3". The caption of the box beside it continues the
    // number, reading 3개씩 앞뒤 보기.
    cbStaViewNum->SetItemIndex(2);
    cbView10SD = Check(near, "cbView10SD", "개씩 앞뒤 보기", true);
    nearRow->addWidget(cbStaViewNum);
    nearRow->addWidget(cbView10SD, 1);
    AddTo(agStaList, near);
    auto* nameRow = new QWidget(agStaList);
    auto* nameLayout = new QHBoxLayout(nameRow);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    nameLayout->addWidget(Label(nameRow, "", "파일명 시작"));
    edScanFN = Edit(nameRow, "edScanFN");
    nameLayout->addWidget(edScanFN, 1);
    AddTo(agStaList, nameRow);
    btnScanDataSave = Button(agStaList, "btnScanDataSave", "저장");
    btnScanDataSave->OnClick = [this](TObject* s) { btnScanDataSaveClick(s); };
    btnScanDataSaveAll = Button(agStaList, "btnScanDataSaveAll", "전체 저장");
    btnScanDataSaveAll->OnClick = [this](TObject* s) { btnScanDataSaveAllClick(s); };
    AddTo(agStaList, btnScanDataSave);
    AddTo(agStaList, btnScanDataSaveAll);
    // The controls stay together at the top of the group.
    if (auto* column = qobject_cast<QBoxLayout*>(agStaList->layout())) column->addStretch(1);
    // Added last to stand at the right, after the two panels; without a stretch factor it keeps to
    // its fixed width.
    row->addWidget(agStaList);

    // The page's OnShow: only the page the pager ends on counts.
    connect(Pager1, &QTabWidget::currentChanged, this, [this](int index) {
        // A slot that ran earlier may have changed the page again, which leaves index stale and
        // different from currentIndex. The first test drops that outdated signal, so pScanShow
        // runs for the page really shown.
        if (index == Pager1->currentIndex() && index == pScan->PageIndex()) pScanShow(pScan);
    });
}
