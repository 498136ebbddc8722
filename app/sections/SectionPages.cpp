// The section page and the sections-per-station page of the base-data pager,
// with their layer check boxes and host panels.
#include "Fm1.h"

#include "PageBuild.h"
#include "TextCodec.h"

#include "OffsetRows.h"
#include "SectGrid.h"
#include "SectionStations.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSplitter>
#include <QToolTip>
#include <QVBoxLayout>

#include <utility>

using namespace PageBuild;

namespace {

// A handler of the main window as a control's event.
template <class... A>
auto Bind(TF1* f, void (TF1::*handler)(A...))
{
    // The lambda takes exactly the handler's parameter types. A reference such as bool& or
    // std::string& therefore stays a reference through the forward, and what the handler writes
    // reaches the grid that raised the event. The handler must not be null, because the call
    // through it is not checked.
    return [f, handler](A... a) { (f->*handler)(std::forward<A>(a)...); };
}

// The command panel's mouse presses, double clicks told apart.
class PanelMouse : public QObject {
public:
    // The parent owns the filter, so it goes when the panel does.
    PanelMouse(TF1* f, QObject* parent) : QObject(parent), f_(f) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Qt sends a double click event in place of the second press. A double click thus reaches
        // the handler twice, first as a plain press and then with dbl true.
        const bool dbl = e->type() == QEvent::MouseButtonDblClick;
        if (dbl || e->type() == QEvent::MouseButtonPress) {
            const auto* m = static_cast<QMouseEvent*>(e);
            const QPoint p = m->position().toPoint();
            // The position is relative to the watched panel, the same coordinates in which
            // AdvPanel9MouseDown tests its x from 725 to 780 and in which the buttons are placed.
            f_->AdvPanel9MouseDown(watched, m->button(), dbl, p.x(), p.y());
        }
        // The event is only observed; false lets the panel handle it as usual.
        return false;
    }

private:
    TF1* f_;
};

// The hint of a grid's cell asked from a handler when the mouse rests on it.
class CellHint : public QObject {
public:
    using Handler = std::function<void(int row, int col, std::string& hint)>;
    CellHint(TStringGrid* grid, Handler handler) : QObject(grid), grid_(grid), handler_(std::move(handler))
    {
        // The filter sits on the viewport because a scrolling view gets its mouse and tooltip
        // events there. The position in the event is then already in the coordinates indexAt
        // expects.
        grid->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::ToolTip) return false;
        const auto* help = static_cast<QHelpEvent*>(e);
        const QModelIndex at = grid_->indexAt(help->pos());
        std::string hint;
        // Outside the cells the handler is not asked and the hint stays empty, which takes the
        // hiding branch below.
        if (at.isValid()) handler_(at.row(), at.column(), hint);
        // Hiding is needed as well as not showing: the hint of the cell the mouse was on before
        // could otherwise stay on the screen.
        if (hint.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), ToQ(hint), grid_->viewport());
        // The tooltip is dealt with here, shown or hidden, so the grid's own tooltip handling must
        // not run after it.
        return true;
    }

private:
    TStringGrid* grid_;
    Handler handler_;
};

// A read-only list grid: whole rows selected.
TStringGrid* ListGrid(QWidget* parent, const char* name, int cols, std::initializer_list<const char*> headers)
{
    TStringGrid* g = Grid(parent, name, cols, headers);
    // No fixed column: the first one holds data like the others and is selected with its row.
    g->SetFixedCols(0);
    // The heading and one empty row, until the list is filled.
    g->SetRowCount(2);
    // goEditing is left out, which is what makes the grid read-only.
    g->SetOptions(goRowSelect | goColSizing);
    return g;
}

// One of the six outline grids: 10 columns, 12 rows, rows movable.
TStringGrid* OutlineGrid(QWidget* parent, const char* name, bool left)
{
    // The side changes only the heading of the radius column. The order of X1, Y1, X2, Y2 must
    // stay: SwapLineEnds exchanges each start column with the one two places to its right.
    auto* g = Grid(parent, name, 10,
                   {"", "종류", left ? "좌측 반경" : "우측 반경", "내각", "X1", "Y1", "X2", "Y2", "시점각", "종점각"});
    g->SetRowCount(SectGridStartRows);
    // A moved row raises OnRowMoved, whose handler writes the table back into the grid and selects
    // the row at its new place.
    g->SetOptions(goEditing | goRowMoving);
    // Rows inserted with Insert and deleted with Ctrl+Delete, and an empty row always
    // below the last one typed into, as in every input grid.
    g->SetAllowInsertRow(true);
    g->SetAllowDeleteRow(true);
    g->SetKeepsEmptyRow(true);
    // A whole row beside the section view: "-12.3456" and "123.456789" fit.
    g->SetColWidths(0, 24);
    g->SetColWidths(1, 40);
    // The interior angle and the two end azimuths, columns 3, 8 and 9, get 82 pixels and the other
    // five 56. With 24 and 40 for the first two columns a row takes 590 pixels, which fits the 620
    // the editor starts with in AdvSplitter19.
    for (int c = 2; c < 10; ++c) g->SetColWidths(c, c == 3 || c >= 8 ? 82 : 56);
    g->SetRowNumbers(true);
    return g;
}

// A page holding the left grid above the right one.
void GridPair(TPage* page, const char* leftCaption, TStringGrid* left, const char* rightCaption, TStringGrid* right)
{
    // The layout is installed on the page itself, so the page must not have one yet. The equal
    // stretch of 1 splits the height left by the two captions evenly between the grids.
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(new TLabel(page, leftCaption));
    l->addWidget(left, 1);
    l->addWidget(new TLabel(page, rightCaption));
    l->addWidget(right, 1);
}

// The layer check boxes of a group in rows of `perRow`: one above the other
// they take the height the grids beside them need.
void CheckRows(TGroupBox* group, std::initializer_list<TCheckBox*> checks, int perRow)
{
    auto* rows = new QGridLayout;
    // The cast is not checked at run time: the group must already have a box layout, such as a
    // QVBoxLayout.
    static_cast<QBoxLayout*>(group->layout())->addLayout(rows);
    int k = 0;
    for (TCheckBox* c : checks) {
        // Filled row by row: with two per row the fifth box, k = 4, goes to row 2, column 0.
        // perRow must not be 0.
        rows->addWidget(c, k / perRow, k % perRow);
        ++k;
    }
}

// A button of the command panel at a fixed place: the panel keeps the stretch
// between x 725 and 780 of its top row free for the right double click.
TButton* PanelButton(TPanel* panel, const char* name, const char* caption, int x, int y, int w)
{
    TButton* b = Button(panel, name, caption);
    // Buttons are placed by pixels, with no layout to keep them apart, so a new or wider one has
    // to be checked by hand against its neighbours. Each is 26 high: one at y 4 ends at 30, just
    // above the second row at 34.
    b->setGeometry(x, y, w, 26);
    return b;
}

} // namespace

// Builds both pages from the inside out, storing each control in its member of the window, and
// wires them last. pSection and pSectSta must exist before the call. It installs layouts on them
// and creates each control anew, so it is meant to run once per window.
void TF1::BuildSectionPages()
{
    {
        // The grids on the left, a row each as wide as it needs; on the right the
        // section view over the registry, drawing and catalogue pages, so that
        // the view gets the width the grids leave; the command panel below both.
        auto* page = new QVBoxLayout(pSection);
        page->setContentsMargins(2, 2, 2, 2);

        // ---- the side pager: registry page ----
        auto* side = new QWidget(pSection);
        auto* sideColumn = new QVBoxLayout(side);
        sideColumn->setContentsMargins(0, 0, 0, 0);
        // The pager keeps three pages, added in the order registration, drawings and catalogue.
        // Registration comes first and the catalogue's button starts hidden to match.
        pSectionInfo = NestedPager(side, sideColumn, "pSectionInfo");
        pSectInfo = AddPage(pSectionInfo, "pSectInfo", "단면 등록");
        auto* infoRow = new QHBoxLayout(pSectInfo);
        infoRow->setContentsMargins(4, 4, 4, 4);
        auto* info = new QVBoxLayout;
        infoRow->addLayout(info, 1);
        info->addWidget(Label(pSectInfo, "Label201", "단면 이름"));
        edtSectName = Edit(pSectInfo, "edtSectName");
        info->addWidget(edtSectName);
        auto* register_ = new QHBoxLayout;
        AdvGlowButton34 = Button(pSectInfo, "AdvGlowButton34", "굴착 등록");
        AdvGlowButton33 = Button(pSectInfo, "AdvGlowButton33", "쇼크리트 등록");
        AdvGlowButton36 = Button(pSectInfo, "AdvGlowButton36", "라이닝 등록");
        // The button names do not follow the layers: 34 registers layer 0 (excavation), 33 layer 1
        // (shotcrete) and 36 layer 2 (lining). The order here is that of the layers.
        for (TButton* b : {AdvGlowButton34, AdvGlowButton33, AdvGlowButton36}) register_->addWidget(b);
        info->addLayout(register_);
        auto* thick = new QHBoxLayout;
        // RegisterLayer looks at this box for the shotcrete layer alone, and the thickness beside
        // it is used when the excavation outline is derived.
        cbESectThick = Check(pSectInfo, "cbESectThick", "굴착 두께");
        cbESectThick->SetHint("굴착 두께로 쇼크리트에 더해 쇼크리트 등록시 굴착면도 입력됨.");
        edESectThick = Edit(pSectInfo, "edESectThick", "0.0000");
        thick->addWidget(cbESectThick);
        thick->addWidget(edESectThick, 1);
        thick->addWidget(new TLabel(pSectInfo, "m"));
        info->addLayout(thick);
        // Column 0 holds the name and column 1 the layer's label. btnViewSelSectClick reads both
        // by number and turns the label back into a layer, so the columns must keep their places.
        SectGrid = Grid(pSectInfo, "SectGrid", 2, {"등록 단면 이름", "종류"});
        SectGrid->SetFixedCols(0);
        SectGrid->SetOptions(goRowSelect);
        SectGrid->SetColWidths(0, 200);
        SectGrid->SetColWidths(1, 110);
        // The list is sorted by name with CompareSectNames rather than by the grid's own
        // comparison.
        SectGrid->SortSettings.Column = 0;
        SectGrid->SortSettings.Compare = CompareSectNames;
        info->addWidget(SectGrid, 1);
        auto* view = new QHBoxLayout;
        btnViewSelSect = Button(pSectInfo, "btnViewSelSect", "보 기");
        AdvGlowButton28 = Button(pSectInfo, "AdvGlowButton28", "삭 제");
        view->addWidget(btnViewSelSect);
        view->addWidget(AdvGlowButton28);
        info->addLayout(view);
        auto* options = new QVBoxLayout;
        infoRow->addLayout(options);
        rgDMS = Named(new TRadioGroup(pSectInfo, "입력 각도"), "rgDMS");
        rgDMS->SetItems({"도 [DEG]", "도분초 [DMS]"});
        // Items count from 0, so degrees, minutes and seconds is the choice at the start.
        rgDMS->SetItemIndex(1);
        options->addWidget(rgDMS);
        auto* layers = Group(pSectInfo, "gbLayers1", " 단면 보기 지정 ");
        cbE1 = Check(layers, "cbE1", "굴착");
        cbS1 = Check(layers, "cbS1", "쇼크리트", true);
        cbL1 = Check(layers, "cbL1", "라이닝 ");
        cbAD1 = Check(layers, "cbAD1", "표시선 ");
        cbBT1 = Check(layers, "cbBT1", "바닥선");
        // Five boxes at two per row make three rows.
        CheckRows(layers, {cbE1, cbS1, cbL1, cbAD1, cbBT1}, 2);
        options->addWidget(layers);
        // The stretch takes the spare height, which keeps the angle choice and the layer boxes at
        // the top.
        options->addStretch(1);

        // ---- the side pager: one drawing per section, and sections taken from them ----
        pSectCAD = AddPage(pSectionInfo, "pSectCAD", "단면 DXF");
        auto* cadRow = new QHBoxLayout(pSectCAD);
        cadRow->setContentsMargins(4, 4, 4, 4);
        auto* cad = new QVBoxLayout;
        cadRow->addLayout(cad, 1);
        GridSectDXF = Grid(pSectCAD, "GridSectDXF", 2, {"단면", "단면 DXF"});
        GridSectDXF->SetFixedCols(0);
        GridSectDXF->SetRowCount(20);
        // Cells can be typed into here, unlike in GridSectDXF2 of the station page, which is a
        // read-only list.
        GridSectDXF->SetOptions(goEditing | goColSizing);
        GridSectDXF->SetColWidths(0, 110);
        GridSectDXF->SetColWidths(1, 260);
        cad->addWidget(GridSectDXF, 1);
        cad->addWidget(new TLabel(pSectCAD, "단면 DXF 칸을 두 번 누르면 도면을 고르거나 폴더를 바꿉니다."));
        auto* cadTools = new QVBoxLayout;
        cadRow->addLayout(cadTools);
        auto* kinds = Group(pSectCAD, "gbDxfKind", " 입력 단면 ");
        // A button group is exclusive by default, so choosing one layer releases the other two. It
        // belongs to the box that holds the buttons.
        auto* kindGroup = new QButtonGroup(kinds);
        rbdxf0 = new QRadioButton("굴착", kinds);
        rbdxf1 = new QRadioButton("쇼크리트", kinds);
        rbdxf2 = new QRadioButton("라이닝", kinds);
        // The first element names its type so that the list can be deduced as pairs; the other two
        // are converted to it.
        for (auto [b, n] : {std::pair{rbdxf0, "rbdxf0"}, {rbdxf1, "rbdxf1"}, {rbdxf2, "rbdxf2"}}) {
            b->setObjectName(n);
            kindGroup->addButton(b);
            AddTo(kinds, b);
        }
        // Shotcrete is chosen from the start, so the group does not begin without a layer.
        rbdxf1->setChecked(true);
        cadTools->addWidget(kinds);
        btnSectDxfView = Button(pSectCAD, "btnSectDxfView", "보 기");
        AdvGlowButton31 = Button(pSectCAD, "AdvGlowButton31", "단면 입력");
        AdvGlowButton30 = Button(pSectCAD, "AdvGlowButton30", "적 용");
        btnSectDxfOpen = Button(pSectCAD, "btnSectDxfOpen", "DXF 열기");
        // Hidden but still created and wired, so it works as soon as something shows it.
        btnSectDxfOpen->SetVisible(false);
        for (TButton* b : {btnSectDxfView, AdvGlowButton31, AdvGlowButton30, btnSectDxfOpen}) cadTools->addWidget(b);
        cadTools->addStretch(1);

        // WireSectionFilePages compares the active page with this pointer to show or hide the
        // button that reads an item.
        pSectDB = AddPage(pSectionInfo, "pSectDB", "표준 단면");
        auto* db = new QVBoxLayout(pSectDB);
        db->setContentsMargins(4, 4, 4, 4);
        // The list starts empty. pSectDBShow fills it when the page is first shown, so the item
        // files are not read while the window is built.
        AdvSmoothImageListBox1 = new QListWidget(pSectDB);
        AdvSmoothImageListBox1->setObjectName("AdvSmoothImageListBox1");
        AdvSmoothImageListBox1->setViewMode(QListView::IconMode);
        // The icon size equals the 100 pixels FillCatalogue asks of SectionPicture, so the
        // pictures are not scaled down. The cell of 145 leaves 45 pixels for the name and the
        // gaps; a change of one size should follow in the others.
        AdvSmoothImageListBox1->setIconSize(QSize(100, 100));
        AdvSmoothImageListBox1->setGridSize(QSize(145, 145));
        // Static keeps the user from dragging items about, while Adjust lays them out again when
        // the page changes its width.
        AdvSmoothImageListBox1->setMovement(QListView::Static);
        AdvSmoothImageListBox1->setResizeMode(QListView::Adjust);
        AdvSmoothImageListBox1->setWrapping(true);
        // Lets the view lay out the list without measuring each item, which holds because every
        // picture is drawn at the same size.
        AdvSmoothImageListBox1->setUniformItemSizes(true);
        // ChosenItem looks at the current item alone, so more than one selected item would have no
        // meaning.
        AdvSmoothImageListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
        db->addWidget(AdvSmoothImageListBox1, 1);

        // ---- the editing pager ----
        auto* editor = new QWidget(pSection);
        auto* edit = new QVBoxLayout(editor);
        edit->setContentsMargins(0, 0, 0, 0);
        pSectionEd = NestedPager(editor, edit, "pSectionEd");
        // The order of these pages is part of the logic: ShownLineKind takes the page index 0, 1
        // or 2 as the line kind outline, display line or bottom line. The fourth page, index 3,
        // gives -1, for which the buttons that work on the shown grids do nothing. A page inserted
        // before them would shift the kinds.
        pSectLR = AddPage(pSectionEd, "pSectLR", "단면");
        pSectAD = AddPage(pSectionEd, "pSectAD", "표시선");
        pSectBT = AddPage(pSectionEd, "pSectBT", "바닥선");
        pSectOld = AddPage(pSectionEd, "pSectOld", "참고");
        GridL = OutlineGrid(pSectLR, "GridL", true);
        GridR = OutlineGrid(pSectLR, "GridR", false);
        GridPair(pSectLR, "좌측 단면", GridL, "우측 단면", GridR);
        GridL_AD = OutlineGrid(pSectAD, "GridL_AD", true);
        GridR_AD = OutlineGrid(pSectAD, "GridR_AD", false);
        GridPair(pSectAD, "좌측 표시선", GridL_AD, "우측 표시선", GridR_AD);
        GridL_BT = OutlineGrid(pSectBT, "GridL_BT", true);
        GridR_BT = OutlineGrid(pSectBT, "GridR_BT", false);
        GridPair(pSectBT, "좌측 바닥선", GridL_BT, "우측 바닥선", GridR_BT);
        // Its columns differ from those of the six outline grids: there is no interior angle, and
        // the angles stand before the coordinates. It has no options set and takes no part in
        // WireSectionPage, so the outline handlers must not be bound to it as they are.
        GridC = Grid(pSectOld, "GridC", 9, {"", "종류", "반경", "시작각", "끝각", "X1", "Y1", "X2", "Y2"});
        GridC->SetRowCount(12);
        GridC->SetOptions(0);
        (new QVBoxLayout(pSectOld))->addWidget(GridC);

        // ---- the section view over the side pager, beside the grids ----
        pnlD1 = Host(pSection, "pnlD1");
        auto* right = new QSplitter(Qt::Vertical, pSection);
        // Neither the view nor the pager can be dragged down to nothing.
        right->setChildrenCollapsible(false);
        right->addWidget(pnlD1);
        right->addWidget(side);
        // When the window grows, the added height goes to the view and the pager keeps its own.
        right->setStretchFactor(0, 1);
        right->setStretchFactor(1, 0);
        // Qt shares the real height out in the proportion of these numbers, so they set the
        // starting ratio rather than exact pixels.
        right->setSizes({330, 320});
        AdvSplitter19 = Named(new TSplitter(Qt::Horizontal, pSection), "AdvSplitter19");
        AdvSplitter19->addWidget(editor);
        AdvSplitter19->addWidget(right);
        // The grids keep the width a whole row needs; the view takes the rest.
        AdvSplitter19->setStretchFactor(0, 0);
        AdvSplitter19->setStretchFactor(1, 1);
        AdvSplitter19->setSizes({620, 620});
        // The stretch gives the splitter the height left over by the command panel, which is
        // fixed.
        page->addWidget(AdvSplitter19, 1);

        // ---- the command panel ----
        AdvPanel9 = Named(new TPanel(pSection), "AdvPanel9");
        // Room for two rows of buttons: the second starts at 34 and ends at 60.
        AdvPanel9->setFixedHeight(64);
        AdvGlowButton11 = PanelButton(AdvPanel9, "AdvGlowButton11", "적 용", 4, 4, 110);
        btnDefBT = PanelButton(AdvPanel9, "btnDefBT", "좌/우 기본 하단선 추가", 120, 4, 190);
        AdvGlowButton29 = PanelButton(AdvPanel9, "AdvGlowButton29", "초기화", 316, 4, 90);
        AdvGlowButton22 = PanelButton(AdvPanel9, "AdvGlowButton22", "좌측 직선 시종점  바꾸기", 4, 34, 190);
        AdvGlowButton23 = PanelButton(AdvPanel9, "AdvGlowButton23", "우측 직선 시종점  바꾸기", 200, 34, 190);
        // Starts at 790, beyond the strip that ends at 780, so it does not cover the place of the
        // double click that shows it.
        btnOpenSec = PanelButton(AdvPanel9, "btnOpenSec", "*.SEC 열기", 790, 4, 100);
        btnSaveSectDB = PanelButton(AdvPanel9, "btnSaveSectDB", "DB 제원 저장", 790, 34, 100);
        // The x given here is provisional, since pSectDBShow moves the button to the panel's right
        // edge. It lies under the strip from 725 to 780 but in the second row, below the y limit
        // of 26, so the two do not meet.
        btnReadSectDB = PanelButton(AdvPanel9, "btnReadSectDB", "제원 보기", 684, 34, 100);
        // The first two appear on the right double click in the panel's top row, the third while
        // the catalogue page is open.
        for (TButton* b : {btnOpenSec, btnSaveSectDB, btnReadSectDB}) b->SetVisible(false);
        // Installed on the panel alone, so the filter reports presses that reach the panel itself,
        // such as those on its free stretch.
        AdvPanel9->installEventFilter(new PanelMouse(this, AdvPanel9));
        page->addWidget(AdvPanel9);
    }
    {
        auto [tools, views] = Columns(pSectSta, 420);
        GridSel = Grid(pSectSta, "GridSel", 3, {StartStaHead, EndStaHead, SectHead});
        GridSel->SetFixedCols(0);
        // The heading and one empty row to type into; the settings below let rows be inserted and
        // deleted and keep an empty one at the end.
        GridSel->SetRowCount(2);
        GridSel->SetOptions(goEditing | goColSizing);
        GridSel->SetAllowInsertRow(true);
        GridSel->SetAllowDeleteRow(true);
        GridSel->SetKeepsEmptyRow(true);
        GridSel->SetColWidths(0, 110);
        GridSel->SetColWidths(1, 110);
        GridSel->SetColWidths(2, 150);
        auto* modes = new QHBoxLayout;
        cbDistanceInput = Check(pSectSta, "cbDistanceInput", "거리 입력 방식");
        cbE2SInput = Check(pSectSta, "cbE2SInput", "상단-->하단 입력 방식");
        // Hidden at the start, though its click is wired like that of the other box.
        cbE2SInput->SetVisible(false);
        modes->addWidget(cbDistanceInput);
        modes->addWidget(cbE2SInput);
        auto* selButtons = new QHBoxLayout;
        btnSelSectApply = Button(pSectSta, "btnSelSectApply", "적 용");
        AdvGlowButton38 = Button(pSectSta, "AdvGlowButton38", "초기화");
        selButtons->addWidget(btnSelSectApply);
        selButtons->addWidget(AdvGlowButton38);
        // The offsets of the section origin (their apply belongs to the offset input).
        AdvPanel4PC = Named(new TPanel(pSectSta), "AdvPanel4PC");
        auto* offsets = new QVBoxLayout(AdvPanel4PC);
        offsets->setContentsMargins(0, 4, 0, 0);
        offsets->addWidget(new TLabel(AdvPanel4PC, "이격량"));
        GridOffSec = Grid(AdvPanel4PC, "GridOffSec", 3, {"스테이션", "종단 이격 [m]", "평면 이격 [m]"});
        GridOffSec->SetFixedCols(0);
        GridOffSec->SetRowCount(OffGridStartRows);
        GridOffSec->SetOptions(goEditing | goColSizing);
        GridOffSec->SetColWidths(0, 100);
        GridOffSec->SetColWidths(1, 110);
        GridOffSec->SetColWidths(2, 110);
        // The column shares its height between two tables; this minimum keeps some rows of the
        // offsets visible in a low window.
        GridOffSec->setMinimumHeight(120);
        offsets->addWidget(GridOffSec, 1);
        auto* offsetRow = new QHBoxLayout;
        cbOffSlope = Check(AdvPanel4PC, "cbOffSlope", "지반고 이격량을 중심선 이격량의 상대값(%)");
        AdvGlowButton32 = Button(AdvPanel4PC, "AdvGlowButton32", "초기화");
        offsetRow->addWidget(cbOffSlope);
        offsetRow->addWidget(AdvGlowButton32);
        offsets->addLayout(offsetRow);
        Panel11 = Named(new TPanel(pSectSta), "Panel11");
        // An empty strip that sets the offsets apart from the table and buttons above.
        Panel11->setFixedHeight(8);
        auto* layers = Group(pSectSta, "gbLayers3", " 표시 ");
        cbE3 = Check(layers, "cbE3", "굴착");
        cbS3 = Check(layers, "cbS3", "쇼크리트", true);
        cbL3 = Check(layers, "cbL3", "라이닝 ");
        cbAD3 = Check(layers, "cbAD3", "표시선 ");
        cbBT3 = Check(layers, "cbBT3", "바닥선");
        // Three per row here, so the five boxes take two rows instead of the three of the section
        // page, and more height is left for the tables.
        CheckRows(layers, {cbE3, cbS3, cbL3, cbAD3, cbBT3}, 3);
        // The table of the page takes the height the offsets leave.
        tools->addWidget(GridSel, 2);
        tools->addLayout(modes);
        tools->addLayout(selButtons);
        tools->addWidget(Panel11);
        // One share of the spare height against two for GridSel.
        tools->addWidget(AdvPanel4PC, 1);
        tools->addWidget(layers);
        // Beside the plan: the registered sections and their drawings.
        auto* lists = new QWidget(pSectSta);
        auto* listColumn = new QVBoxLayout(lists);
        listColumn->setContentsMargins(0, 0, 0, 0);
        // One column for the name and one for each of the three layers. The widths below add up to
        // 176 + 3 * 56 = 344, within the 400 this side starts with.
        GridSelSect = ListGrid(lists, "GridSelSect", 4, {"등록 단면               [보기-->더블클릭]", "굴착", "쇼크리트", "라이닝"});
        GridSelSect->SetColWidths(0, 176);
        for (int c = 1; c < 4; ++c) GridSelSect->SetColWidths(c, 56);
        GridSectDXF2 = ListGrid(lists, "GridSectDXF2", 2, {"단면", "단면 DXF"});
        GridSectDXF2->SetColWidths(0, 120);
        GridSectDXF2->SetColWidths(1, 200);
        // The registered sections get twice the height of their drawings.
        listColumn->addWidget(GridSelSect, 2);
        listColumn->addWidget(GridSectDXF2, 1);
        pnlD2 = Host(pSectSta, "pnlD2");
        pnlRoad4 = Host(pSectSta, "pnlRoad4");
        AdvSplitter8 = Named(new TSplitter(Qt::Vertical, pSectSta), "AdvSplitter8");
        // The inner splitter puts pnlD2 beside the lists; the outer one, AdvSplitter8, sets that
        // pair above pnlRoad4, so both boundaries can be dragged.
        AdvSplitter15 = Named(new TSplitter(Qt::Horizontal, pSectSta), "AdvSplitter15");
        AdvSplitter15->addWidget(pnlD2);
        AdvSplitter15->addWidget(lists);
        AdvSplitter15->setSizes({500, 400});
        AdvSplitter8->addWidget(AdvSplitter15);
        AdvSplitter8->addWidget(pnlRoad4);
        AdvSplitter8->setSizes({420, 300});
        views->addWidget(AdvSplitter8, 1);
    }
    // Wiring has to wait until both blocks above have run, because it goes through the pointers to
    // controls of both pages without checking them for null.
    WireSectionPage();
    BuildOffsetPanel();

}

// Binds the controls of the section page to the window's handlers: the six outline grids from a
// table, the buttons one by one, and the rest through WireSectionFilePages. Each event holds a
// single handler, assigned here, so a later assignment replaces it instead of adding to it.
void TF1::WireSectionPage()
{
    // One row of handlers per grid. canEdit and select have the same type, so the compiler accepts
    // them exchanged, yet their numbers differ in order: the CanEditCell handlers take the row
    // first and the SelectCell handlers take it second. The same care is needed for the other
    // members, where the column comes first in GetEditorType and CellValidate and the row first in
    // DblClickCell.
    struct Events {
        TStringGrid* grid;
        void (TF1::*editor)(TObject*, int, int, TEditorType&);
        void (TF1::*canEdit)(TObject*, int, int, bool&);
        void (TF1::*select)(TObject*, int, int, bool&);
        void (TF1::*validate)(TObject*, int, int, std::string&, bool&);
        void (TF1::*moved)(TObject*, int, int);
        void (TF1::*dblClick)(TObject*, int, int);
    };
    // The entries follow the order of the members above. The two display-line grids end in nullptr
    // because they have no double-click handler.
    const Events grids[] = {
        {GridL, &TF1::GridLGetEditorType, &TF1::GridLCanEditCell, &TF1::GridLSelectCell, &TF1::GridLCellValidate,
         &TF1::GridLRowMoved, &TF1::GridLDblClickCell},
        {GridR, &TF1::GridRGetEditorType, &TF1::GridRCanEditCell, &TF1::GridRSelectCell, &TF1::GridRCellValidate,
         &TF1::GridRRowMoved, &TF1::GridRDblClickCell},
        {GridL_AD, &TF1::GridL_ADGetEditorType, &TF1::GridL_ADCanEditCell, &TF1::GridL_ADSelectCell,
         &TF1::GridL_ADCellValidate, &TF1::GridL_ADRowMoved, nullptr},
        {GridR_AD, &TF1::GridR_ADGetEditorType, &TF1::GridR_ADCanEditCell, &TF1::GridR_ADSelectCell,
         &TF1::GridR_ADCellValidate, &TF1::GridR_ADRowMoved, nullptr},
        {GridL_BT, &TF1::GridL_BTGetEditorType, &TF1::GridL_BTCanEditCell, &TF1::GridL_BTSelectCell,
         &TF1::GridL_BTCellValidate, &TF1::GridL_BTRowMoved, &TF1::GridL_BTDblClickCell},
        {GridR_BT, &TF1::GridR_BTGetEditorType, &TF1::GridR_BTCanEditCell, &TF1::GridR_BTSelectCell,
         &TF1::GridR_BTCellValidate, &TF1::GridR_BTRowMoved, &TF1::GridR_BTDblClickCell},
    };
    for (const Events& e : grids) {
        // The member pointer is copied into the lambda, so the table may go out of scope when this
        // method returns.
        e.grid->OnGetEditorType = Bind(this, e.editor);
        e.grid->OnCanEditCell = Bind(this, e.canEdit);
        e.grid->OnSelectCell = Bind(this, e.select);
        e.grid->OnCellValidate = Bind(this, e.validate);
        e.grid->OnRowMoved = Bind(this, e.moved);
        // A null handler is left unbound; binding it would give the grid a callable that fails on
        // the first double click.
        if (e.dblClick) e.grid->OnDblClickCell = Bind(this, e.dblClick);
    }
    AdvGlowButton11->OnClick = Bind(this, &TF1::AdvGlowButton11Click);
    btnDefBT->OnClick = Bind(this, &TF1::btnDefBTClick);
    AdvGlowButton22->OnClick = Bind(this, &TF1::AdvGlowButton22Click);
    AdvGlowButton23->OnClick = Bind(this, &TF1::AdvGlowButton23Click);
    AdvGlowButton29->OnClick = Bind(this, &TF1::AdvGlowButton29Click);
    AdvGlowButton34->OnClick = Bind(this, &TF1::AdvGlowButton34Click);
    AdvGlowButton33->OnClick = Bind(this, &TF1::AdvGlowButton33Click);
    AdvGlowButton36->OnClick = Bind(this, &TF1::AdvGlowButton36Click);
    btnViewSelSect->OnClick = Bind(this, &TF1::btnViewSelSectClick);
    AdvGlowButton28->OnClick = Bind(this, &TF1::AdvGlowButton28Click);
    // The event also brings the cell, which SectGridDblClick does not take, so Bind does not fit.
    // The row is read from the grid's current one in btnViewSelSectClick.
    SectGrid->OnDblClickCell = [this](TObject* sender, int, int) { SectGridDblClick(sender); };
    WireSectionFilePages();
}

// Binds the catalogue and drawing pages of the side pager and then the controls of the station
// page. Called at the end of WireSectionPage, it needs the controls of both pages to exist.
void TF1::WireSectionFilePages()
{
    btnOpenSec->OnClick = Bind(this, &TF1::btnOpenSecClick);
    btnSaveSectDB->OnClick = Bind(this, &TF1::btnSaveSectDBClick);
    btnReadSectDB->OnClick = Bind(this, &TF1::btnReadSectDBClick);
    // This event comes from Qt's own list and not from a TStringGrid, so it goes through connect.
    // The window as context ends the connection when either object is destroyed. The item is not
    // passed on: the handler finds it again through ChosenItem.
    QObject::connect(AdvSmoothImageListBox1, &QListWidget::itemDoubleClicked, this,
                     [this](QListWidgetItem*) { AdvSmoothImageListBox1DblClick(AdvSmoothImageListBox1); });
    // The catalogue's button is there exactly while the catalogue is.
    pSectionInfo->OnChange = [this](TObject*) {
        // Each change to a page other than the catalogue hides the button, even if it is hidden
        // already, which does no harm. The pages were added before this handler was set, so adding
        // them does not bring a call here.
        if (pSectionInfo->ActivePage() == pSectDB)
            pSectDBShow(pSectDB);
        else
            pSectDBHide(pSectDB);
    };

    btnSectDxfView->OnClick = Bind(this, &TF1::btnSectDxfViewClick);
    AdvGlowButton31->OnClick = Bind(this, &TF1::AdvGlowButton31Click);
    AdvGlowButton30->OnClick = Bind(this, &TF1::AdvGlowButton30Click);
    btnSectDxfOpen->OnClick = Bind(this, &TF1::btnSectDxfOpenClick);
    GridSectDXF->OnDblClickCell = Bind(this, &TF1::GridSectDXFDblClickCell);
    // The pointer is not kept because the constructor makes the grid the parent, which deletes the
    // filter along with itself. The lambda passes the grid as the sender, which CellHint itself
    // does not supply.
    new CellHint(GridSectDXF2, [this](int row, int col, std::string& hint) {
        GridSectDXF2GridHint(GridSectDXF2, row, col, hint);
    });
    GridSectDXF2->OnDblClickCell = Bind(this, &TF1::GridSectDXF2DblClickCell);

    // This handler takes the window instead of a sender, so it is called through a lambda and not
    // through Bind; cbDistanceInputClick below is the same.
    btnSelSectApply->OnClick = [this](TObject*) { btnSelSectApplyClick(*this); };
    AdvGlowButton38->OnClick = Bind(this, &TF1::AdvGlowButton38Click);
    AdvGlowButton32->OnClick = Bind(this, &TF1::AdvGlowButton32Click);
    cbDistanceInput->OnClick = [this](TObject*) { cbDistanceInputClick(*this); };
    cbE2SInput->OnClick = Bind(this, &TF1::cbE2SInputClick);
    // GridSel has handlers of its own, apart from the outline table in WireSectionPage, because
    // its columns hold stations and a section name instead of pieces.
    GridSel->OnGetEditorType = Bind(this, &TF1::GridSelGetEditorType);
    GridSel->OnCanEditCell = Bind(this, &TF1::GridSelCanEditCell);
    GridSel->OnCellValidate = Bind(this, &TF1::GridSelCellValidate);
    GridSel->OnClickCell = Bind(this, &TF1::GridSelClickCell);
    GridSel->OnDblClickCell = Bind(this, &TF1::GridSelDblClickCell);
    // Cells of this list cannot be edited, so a double click is free to act on the section, as its
    // heading tells the user.
    GridSelSect->OnDblClickCell = Bind(this, &TF1::GridSelSectDblClickCell);
}
