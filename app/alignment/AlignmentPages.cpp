// The alignment pages of the base-data pager: horizontal alignment input
// (intersection points and elements), vertical alignment input and the
// coordinate page, each with its plan and profile host panels.
#include "Fm1.h"

#include "AlignmentInput.h"
#include "IPGridRows.h"
#include "CoordRows.h"
#include "PageBuild.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <tuple>

using namespace PageBuild;

namespace {

// The least height of an input grid: its twenty rows with the scroll bar. It
// takes all the height its tab leaves beyond that, its commands below it.
constexpr int kGridRowsHeight = 20 * 20 + 20;

// A row of controls side by side, taking their natural widths.
QHBoxLayout* Row(QBoxLayout* into, std::initializer_list<QWidget*> controls)
{
    // The row layout is created without a parent. The addLayout call below hands it to `into`,
    // which owns it from then on, so callers need not keep the returned pointer.
    auto* row = new QHBoxLayout;
    for (QWidget* w : controls) row->addWidget(w);
    // The trailing stretch takes up the spare width, which keeps the controls packed to the left
    // at their own sizes.
    row->addStretch(1);
    into->addLayout(row);
    return row;
}

// A frame around a row of controls (the bevel the input's controls share).
TPanel* Frame(QWidget* parent, const char* name, std::initializer_list<QWidget*> controls)
{
    // The frame is only created and filled here. The caller still has to put it into the page's
    // layout, as the two input tabs do right after the call.
    auto* frame = Named(new TPanel(parent), name);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(4, 2, 4, 2);
    for (QWidget* w : controls) {
        // The controls were created as children of the page. Moving them under the frame makes
        // them follow it: hiding the frame hides them too, and their positions are relative to it.
        w->setParent(frame);
        row->addWidget(w);
    }
    row->addStretch(1);
    return frame;
}

// An input grid: no fixed column, headers in row 0, `rows` rows in all.
TStringGrid* InputGrid(QWidget* parent, const char* name, int cols, int rows,
                       std::initializer_list<const char*> headers)
{
    // The row count includes the header, so a grid made with 20 rows has 19 rows for input,
    // numbered 1 to 19.
    TStringGrid* grid = Grid(parent, name, cols, headers);
    grid->SetFixedCols(0);
    grid->SetRowCount(rows);
    return grid;
}

// 평면 IP 입력: IP type, start station, the IP grid and its commands; the
// simple-curve IP input below stays hidden behind every layout of the grid.
void BuildHAlignIPTab(TF1& f)
{
    // BuildAlignmentPages assigns pHAlignIP before it calls this function. With the order
    // reversed, the layout and all controls would be built on a page that does not exist yet.
    QWidget* page = f.pHAlignIP;
    auto* ip = new QVBoxLayout(page);
    f.lblIPType = Label(page, "lblIPType", "IP 유형");
    TStringList types;
    // The position of an item in this list is the IP type: WriteIPT2 passes cbIPType's ItemIndex
    // on as the type. Reordering the items returned by IPTypeItems therefore changes what a
    // selection means.
    for (const std::string& item : IPTypeItems()) types.Add(item);
    f.cbIPType = Combo(page, "cbIPType", types);
    // OnChange is still unassigned here, so this selection cannot run cbIPTypeChange while the
    // grid below does not exist. The first column layout is set directly through SetIPGridColumns
    // instead.
    f.cbIPType->SetItemIndex(0);
    f.edIPSSta = Edit(page, "edIPSSta", "0.0");
    f.edIPSSta->setAlignment(Qt::AlignRight);
    f.edIPSSta->setFixedWidth(110);
    Row(ip, {f.lblIPType, f.cbIPType, Label(page, "lblIPSSta", "시작 Sta"), f.edIPSSta});
    // One column and no headers are enough at this point, because SetIPGridColumns on the next
    // line sets the column count, headers and widths that belong to the type.
    f.HIPGrid = InputGrid(page, "HIPGrid", 1, IPGridRows, {});
    SetIPGridColumns(*f.HIPGrid, ipClothoid);
    f.HIPGrid->SetOptions(goEditing | goColSizing);
    f.HIPGrid->setMinimumHeight(kGridRowsHeight);
    // Stretch factor 1 gives the grid the height left over on the page, while the rows of controls
    // above and below keep their natural height.
    ip->addWidget(f.HIPGrid, 1);
    f.AdvGlowButton5 = Button(page, "AdvGlowButton5", "적 용");
    f.AdvGlowButton2 = Button(page, "AdvGlowButton2", "초기화");
    Row(ip, {f.AdvGlowButton5, f.AdvGlowButton2});

    f.lblArcGrid = Label(page, "lblArcGrid", "단곡선 IP 시작 Sta ");
    f.edIPArcSSta = Edit(page, "edIPArcSSta", "0.0");
    f.AdvGlowButton3 = Button(page, "AdvGlowButton3", "초기화");
    f.bbArcGrid = Frame(page, "bbArcGrid", {f.lblArcGrid, f.edIPArcSSta, f.AdvGlowButton3});
    ip->addWidget(f.bbArcGrid);
    f.ArcGrid = InputGrid(page, "ArcGrid", 4, IPGridRows, {"단곡선 IP", "N", "E", "R"});
    ip->addWidget(f.ArcGrid, 1);
    // A hidden widget takes no room in a Qt layout, so HIPGrid gets the whole height although
    // ArcGrid has the same stretch. The label and edit are hidden by name as well as through their
    // frame, so showing bbArcGrid alone would not bring them back; AdvGlowButton3 only follows the
    // frame.
    for (QWidget* w : std::initializer_list<QWidget*>{f.ArcGrid, f.lblArcGrid, f.edIPArcSSta, f.bbArcGrid})
        w->setVisible(false);

    // The handlers are attached last, once every control they may touch exists. Each lambda holds
    // the form by reference, so the form must outlive the controls.
    f.cbIPType->OnChange = [&f](TObject* s) { f.cbIPTypeChange(s); };
    // This event passes the column before the row. The text and the ok flag come by reference, so
    // the form's handler can change both.
    f.HIPGrid->OnCellValidate = [&f](TObject* s, int c, int r, std::string& v, bool& ok) {
        f.HIPGridCellValidate(s, c, r, v, ok);
    };
    f.AdvGlowButton5->OnClick = [&f](TObject* s) { f.AdvGlowButton5Click(s); };
    f.AdvGlowButton2->OnClick = [&f](TObject* s) { f.AdvGlowButton2Click(s); };
    f.AdvGlowButton3->OnClick = [&f](TObject* s) { f.AdvGlowButton3Click(s); };
}

// 평면 구분 입력: the element table, the concentric reference path behind
// "동심원 입력", and their commands.
void BuildHAlignSegTab(TF1& f)
{
    QWidget* page = f.pHAlignSeg;
    auto* seg = new QVBoxLayout(page);
    f.GridHA = InputGrid(page, "GridHA", 13, 20,
                         {"종류", "시점 Sta", "시점 N", "시점 E", "종점 Sta", "종점 N", "종점 E", "반경", "방향", "파라미터",
                          "접선방위각", "접선->곡선"});
    // One width for each of the columns 0 to 12. The array size, the loop limit and the column
    // count given to InputGrid must change together. The last column has a width but no caption in
    // the header list.
    const int widths[13] = {90, 90, 90, 90, 90, 90, 90, 50, 49, 90, 90, 68, 90};
    for (int c = 0; c < 13; ++c) f.GridHA->SetColWidths(c, widths[c]);
    f.GridHA->SetOptions(goEditing | goColSizing);
    // GridHA is the one grid built here that turns on inserting and deleting rows, so code reading
    // it should go by its current row count and not by the 20 it starts with.
    f.GridHA->SetAllowInsertRow(true);
    f.GridHA->SetAllowDeleteRow(true);
    f.GridHA->SetEnterAdvances(true);
    f.GridHA->SetKeepsEmptyRow(true);
    f.GridHA->setMinimumHeight(kGridRowsHeight);
    seg->addWidget(f.GridHA, 1);
    f.AdvGlowButton6 = Button(page, "AdvGlowButton6", "적 용");
    f.AdvGlowButton4 = Button(page, "AdvGlowButton4", "초기화");
    f.cbArcGrid2 = Check(page, "cbArcGrid2", "동심원 입력");
    Row(seg, {f.AdvGlowButton6, f.AdvGlowButton4, f.cbArcGrid2});

    f.lblArcGrid2 = Label(page, "lblArcGrid2", "단곡선 IP 시작 Sta ");
    f.edIPArcSSta2 = Edit(page, "edIPArcSSta2", "0.0");
    f.AdvGlowButton17 = Button(page, "AdvGlowButton17", "초기화");
    f.bbArcGrid2 = Frame(page, "bbArcGrid2", {f.lblArcGrid2, f.edIPArcSSta2, f.AdvGlowButton17});
    seg->addWidget(f.bbArcGrid2);
    f.ArcGrid2 = InputGrid(page, "ArcGrid2", 4, 20, {"단곡선 IP", "N", "E", "R"});
    const int arcWidths[4] = {80, 80, 80, 79};
    for (int c = 0; c < 4; ++c) f.ArcGrid2->SetColWidths(c, arcWidths[c]);
    f.ArcGrid2->SetKeepsEmptyRow(true);
    seg->addWidget(f.ArcGrid2, 1);
    // The reference path starts hidden and the click on cbArcGrid2 is passed to cbArcGrid2Click.
    // While ArcGrid2 is visible, it and GridHA share the spare height, since both were added with
    // stretch 1.
    for (QWidget* w : std::initializer_list<QWidget*>{f.ArcGrid2, f.lblArcGrid2, f.edIPArcSSta2, f.bbArcGrid2})
        w->setVisible(false);

    // The argument order differs between these events: OnGetEditorType passes column then row,
    // while OnCanEditCell and OnDblClickCell pass row then column. All are plain ints, so a
    // swapped pair compiles without complaint and addresses the wrong cell.
    f.GridHA->OnGetEditorType = [&f](TObject* s, int c, int r, TEditorType& e) { f.GridHAGetEditorType(s, c, r, e); };
    f.GridHA->OnCanEditCell = [&f](TObject* s, int r, int c, bool& ok) { f.GridHACanEditCell(s, r, c, ok); };
    f.GridHA->OnDblClickCell = [&f](TObject* s, int r, int c) { f.GridHADblClickCell(s, r, c); };
    f.AdvGlowButton6->OnClick = [&f](TObject* s) { f.AdvGlowButton6Click(s); };
    f.AdvGlowButton4->OnClick = [&f](TObject* s) { f.AdvGlowButton4Click(s); };
    f.AdvGlowButton17->OnClick = [&f](TObject* s) { f.AdvGlowButton17Click(s); };
    f.cbArcGrid2->OnClick = [&f](TObject* s) { f.cbArcGrid2Click(s); };
}


// Labelled fields one under another: caption left, control right.
QGridLayout* Fields(QWidget* group, std::initializer_list<std::pair<const char*, QWidget*>> rows)
{
    auto* grid = new QGridLayout;
    int r = 0;
    // Each pair takes one grid row, counted by r. An empty caption still creates a label, which is
    // how a button listed with "" ends up in the control column under the fields.
    for (auto [caption, control] : rows) {
        control->setParent(group);
        grid->addWidget(new TLabel(group, caption), r, 0);
        // The increment sits in the second placement, after the caption has used the same r.
        // Moving it to the caption's line would put each control one row below its caption.
        grid->addWidget(control, r++, 1);
    }
    // The cast is unchecked: the group must already have a QVBoxLayout as its layout. Passing a
    // widget without a layout, or with another kind, breaks here.
    static_cast<QVBoxLayout*>(group->layout())->addLayout(grid);
    return grid;
}

// 종단 선형: the VIP list and the element table, each with its commands.
void BuildVAlignTabs(TF1& f)
{
    // Both pages must have been added before this call. Each gets its own layout, grid and command
    // row, and the two tabs share nothing but the form.
    auto* vip = new QVBoxLayout(f.pVAlignVIP);
    f.VGrid = InputGrid(f.pVAlignVIP, "VGrid", 4, 20, {"VIP 명", "스테이션", "ELEV", "곡선길이"});
    f.VGrid->SetOptions(goEditing | goColSizing);
    f.VGrid->SetKeepsEmptyRow(true);
    f.VGrid->setMinimumHeight(kGridRowsHeight);
    vip->addWidget(f.VGrid, 1);
    f.AdvGlowButton8 = Button(f.pVAlignVIP, "AdvGlowButton8", "적 용");
    f.AdvGlowButton26 = Button(f.pVAlignVIP, "AdvGlowButton26", "초기화");
    Row(vip, {f.AdvGlowButton8, f.AdvGlowButton26});

    auto* seg = new QVBoxLayout(f.pVAlignSeg);
    f.LGrid = InputGrid(f.pVAlignSeg, "LGrid", 7, 20,
                        {"종류", "시점 Sta", "시점 Elev", "종점 Sta", "종점 Elev", "시점 구배", "종점 구배"});
    // All seven columns get the same width, so a loop replaces the width table used for GridHA.
    // The limit must follow the column count passed above.
    for (int c = 0; c < 7; ++c) f.LGrid->SetColWidths(c, 70);
    f.LGrid->SetOptions(goEditing | goColSizing);
    f.LGrid->SetKeepsEmptyRow(true);
    f.LGrid->setMinimumHeight(kGridRowsHeight);
    seg->addWidget(f.LGrid, 1);
    f.AdvGlowButton9 = Button(f.pVAlignSeg, "AdvGlowButton9", "적 용");
    f.AdvGlowButton27 = Button(f.pVAlignSeg, "AdvGlowButton27", "초기화");
    Row(seg, {f.AdvGlowButton9, f.AdvGlowButton27});

    f.AdvGlowButton8->OnClick = [&f](TObject* s) { f.AdvGlowButton8Click(s); };
    f.AdvGlowButton9->OnClick = [&f](TObject* s) { f.AdvGlowButton9Click(s); };
    f.AdvGlowButton26->OnClick = [&f](TObject* s) { f.AdvGlowButton26Click(s); };
    f.AdvGlowButton27->OnClick = [&f](TObject* s) { f.AdvGlowButton27Click(s); };
    // As in GridHA, the editor type event gives the column first and the two events after it give
    // the row first.
    f.LGrid->OnGetEditorType = [&f](TObject* s, int c, int r, TEditorType& e) { f.LGridGetEditorType(s, c, r, e); };
    f.LGrid->OnCanEditCell = [&f](TObject* s, int r, int c, bool& ok) { f.LGridCanEditCell(s, r, c, ok); };
    f.LGrid->OnDblClickCell = [&f](TObject* s, int r, int c) { f.LGridDblClickCell(s, r, c); };
}

// 편구배: the superelevation table and its register command.
void BuildSuperElevTab(TF1& f)
{
    auto* box = new QVBoxLayout(f.pHAlignBrkSe);
    // The station is in the middle, at column 2: width and slope of the left side are columns 0
    // and 1, those of the right side columns 3 and 4. Code that reads or fills GridSE depends on
    // this order.
    f.GridSE = InputGrid(f.pHAlignBrkSe, "GridSE", 5, 20,
                         {"좌측 폭 [m]", "좌측 구배 [%]", "스테이션", "우측 폭 [m]", "우측 구배 [%]"});
    const int widths[5] = {100, 100, 100, 100, 99};
    for (int c = 0; c < 5; ++c) f.GridSE->SetColWidths(c, widths[c]);
    f.GridSE->SetOptions(goEditing | goColSizing);
    f.GridSE->SetKeepsEmptyRow(true);
    f.GridSE->setMinimumHeight(kGridRowsHeight);
    box->addWidget(f.GridSE, 1);
    f.AdvGlowButton7 = Button(f.pHAlignBrkSe, "AdvGlowButton7", "편구배 등록");
    f.AdvGlowButton24 = Button(f.pHAlignBrkSe, "AdvGlowButton24", "초기화");
    Row(box, {f.AdvGlowButton7, f.AdvGlowButton24});
    f.AdvGlowButton7->OnClick = [&f](TObject* s) { f.AdvGlowButton7Click(s); };
    f.AdvGlowButton24->OnClick = [&f](TObject* s) { f.AdvGlowButton24Click(s); };
}

// 좌표 찾기: station and offset to a point, a point to its station, the
// shared result fields and the result log.
void BuildCoordFindTab(TF1& f)
{
    QWidget* page = f.pCoordFind;
    auto* find = new QVBoxLayout(page);
    // The controls of this group are created first and placed afterwards by Fields, whose list
    // alone decides their order on screen.
    f.gbOffNEZ = Group(page, "gbOffNEZ", " 좌표 찾기 ");
    f.edtSta = Edit(f.gbOffNEZ, "edtSta");
    f.edtOffset = Edit(f.gbOffNEZ, "edtOffset");
    // The result fields are labels and start empty, so nothing is shown as a result until a
    // handler fills them.
    f.lblNN1 = Label(f.gbOffNEZ, "lblNN1", "");
    f.lblEE1 = Label(f.gbOffNEZ, "lblEE1", "");
    f.lblZZ1 = Label(f.gbOffNEZ, "lblZZ1", "");
    f.lblType = Label(f.gbOffNEZ, "lblType", "");
    f.AdvGlowButton12 = Button(f.gbOffNEZ, "AdvGlowButton12", "적 용");
    Fields(f.gbOffNEZ, {{"스테이션", f.edtSta}, {"옵셋", f.edtOffset}, {"N", f.lblNN1}, {"E", f.lblEE1},
                        {"Z", f.lblZZ1}, {"선형종류", f.lblType}, {"", f.AdvGlowButton12}});

    f.gbStaNEZ = Group(page, "gbStaNEZ", " 스테이션 찾기 ");
    f.edtN = Edit(f.gbStaNEZ, "edtN");
    f.edtE = Edit(f.gbStaNEZ, "edtE");
    f.lblSta2 = Label(f.gbStaNEZ, "lblSta2", "");
    f.lblOff2 = Label(f.gbStaNEZ, "lblOff2", "");
    f.lblZZ2 = Label(f.gbStaNEZ, "lblZZ2", "");
    f.lblType2 = Label(f.gbStaNEZ, "lblType2", "");
    f.AdvGlowButton13 = Button(f.gbStaNEZ, "AdvGlowButton13", "적 용");
    Fields(f.gbStaNEZ, {{"N", f.edtN}, {"E", f.edtE}, {"스테이션", f.lblSta2}, {"옵셋", f.lblOff2}, {"Z", f.lblZZ2},
                        {"선형종류", f.lblType2}, {"", f.AdvGlowButton13}});

    // Unlike the two groups above, this one is not kept in a form member; only its edits and
    // button can be reached later. They are edits and not labels, so their contents can also be
    // typed.
    auto* shared = Group(page, "gbMouseNEZ", " 마우스 입력 / 계산 결과");
    f.edS = Edit(shared, "edS");
    f.edO = Edit(shared, "edO");
    f.edN = Edit(shared, "edN");
    f.edE = Edit(shared, "edE");
    f.edZ = Edit(shared, "edZ");
    f.edT = Edit(shared, "edT");
    f.AdvGlowButton14 = Button(shared, "AdvGlowButton14", "결과 저장");
    Fields(shared, {{"측점", f.edS}, {"이격", f.edO}, {"N", f.edN}, {"E", f.edE}, {"Z", f.edZ}, {"요소", f.edT},
                    {"", f.AdvGlowButton14}});
    f.Memo1 = Named(new TMemo(page), "Memo1");
    // The heading becomes the first line of the log, so results appended later stand below it.
    f.Memo1->Lines().Add("계산결과");
    f.Memo1->setMinimumHeight(160);
    find->addWidget(f.gbOffNEZ);
    find->addWidget(f.gbStaNEZ);
    find->addWidget(shared);
    find->addWidget(f.Memo1, 1);

    f.AdvGlowButton12->OnClick = [&f](TObject* s) { f.AdvGlowButton12Click(s); };
    f.AdvGlowButton13->OnClick = [&f](TObject* s) { f.AdvGlowButton13Click(s); };
    f.AdvGlowButton14->OnClick = [&f](TObject* s) { f.AdvGlowButton14Click(s); };
}

// Double clicks on the range edits, and entering the range panel.
class TRangeEvents : public QObject {
public:
    // The form is the QObject parent and so deletes the filter, which is why the caller keeps no
    // pointer to it. It also makes the stored reference valid for as long as events arrive.
    explicit TRangeEvents(TF1& f) : QObject(&f), f_(f) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the start and end station edits react to a double click. The filter is installed on
        // four more edits, and for those the two comparisons fail and nothing is called.
        if (event->type() == QEvent::MouseButtonDblClick) {
            if (watched == f_.edtSsta) f_.edtSstaDblClick(f_.edtSsta);
            if (watched == f_.edtEsta) f_.edtEstaDblClick(f_.edtEsta);
        } else if (event->type() == QEvent::FocusIn) {
            // This runs whenever one of the watched edits gets the focus, so moving from one edit
            // to the next calls AdvPanel2Enter again, not just the first step into the panel.
            f_.AdvPanel2Enter(watched);
        }
        // Returning false passes the event on, so the edit still takes the focus, places its
        // cursor and handles the double click itself. Returning true would swallow these events.
        return false;
    }

private:
    TF1& f_;
};

// 좌표 리스트: the range and what each row holds, the commands, the table.
void BuildCoordListTab(TF1& f)
{
    QWidget* page = f.pCoordList;
    auto* list = new QVBoxLayout(page);
    // The group is named AdvPanel2 but held only in a local variable, and the enter event of that
    // name comes from the filter on its edits, not from the group.
    auto* range = Group(page, "AdvPanel2", "계산 설정 [ 단위 M ]");
    f.cbStaType = Combo(range, "cbStaType", {"3K+123.123", "No.156+03.123", "No. 03.123"});
    f.cbStaType->SetItemIndex(0);
    f.edtSsta = Edit(range, "edtSsta", "0");
    f.edtEsta = Edit(range, "edtEsta", "0");
    f.edtInterval = Edit(range, "edtInterval", "0");
    f.edtInterval2 = Edit(range, "edtInterval2", "20");
    f.edtLOffset = Edit(range, "edtLOffset", "0");
    f.edtROffset = Edit(range, "edtROffset", "0");
    f.cbUseOff = Check(range, "cbUseOff", "터널 중심 [중심선 이격] 사용 ", false);
    Fields(range, {{"Sta 표시", f.cbStaType}, {"시점 Sta", f.edtSsta}, {"종점 Sta", f.edtEsta},
                   {"Sta간격", f.edtInterval}, {"정체인 간격", f.edtInterval2}, {"좌측폭", f.edtLOffset},
                   {"우측폭", f.edtROffset}, {"", f.cbUseOff}});
    list->addWidget(range);
    f.AdvGlowButton10 = Button(page, "AdvGlowButton10", "적 용");
    f.AdvGlowButton21 = Button(page, "AdvGlowButton21", "Sta 리스트 만들기");
    // The button is hidden but still placed in the row and wired below. While hidden it leaves no
    // gap between its neighbours.
    f.AdvGlowButton21->SetVisible(false);
    f.AdvGlowButton20 = Button(page, "AdvGlowButton20", "CSV 저장");
    Row(list, {f.AdvGlowButton10, f.AdvGlowButton21, f.AdvGlowButton20});
    // This grid is filled by the program, so it is built with Grid directly. The captions must
    // stay in step with the column positions: centre 1 to 3, element 4, left 5 and 6, right 7 and
    // 8, the two offsets 12 and 13.
    f.GridSta = Grid(page, "GridSta", StaGridCols,
                     {"스테이션", "중심 [N]", "중심 [E]", "중심 [Z]", "선형", "좌 [N]", "좌 [E]", "우 [N]", "우 [E]", "", "",
                      "", "평면이격", "종단이격"});
    f.GridSta->SetFixedCols(0);
    f.GridSta->SetRowCount(20);
    // goEditing is left out on purpose of the table's role: its cells show computed values, and
    // the user can only resize columns.
    f.GridSta->SetOptions(goColSizing);
    // Columns 9 to 11 have blank captions and are hidden, not removed, so the offset columns keep
    // their indexes 12 and 13.
    for (int c : {9, 10, 11}) f.GridSta->HideColumn(c);
    list->addWidget(f.GridSta, 1);

    auto* events = new TRangeEvents(f);
    // The display type box and the check box are not in this list, so giving them the focus does
    // not call AdvPanel2Enter.
    for (QWidget* w : std::initializer_list<QWidget*>{f.edtSsta, f.edtEsta, f.edtInterval, f.edtInterval2,
                                                       f.edtLOffset, f.edtROffset})
        w->installEventFilter(events);
    f.AdvGlowButton10->OnClick = [&f](TObject* s) { f.AdvGlowButton10Click(s); };
    f.AdvGlowButton21->OnClick = [&f](TObject* s) { f.AdvGlowButton21Click(s); };
    f.AdvGlowButton20->OnClick = [&f](TObject* s) { f.AdvGlowButton20Click(s); };
    f.GridSta->OnSelectCell = [&f](TObject* s, int c, int r, bool& ok) { f.GridStaSelectCell(s, c, r, ok); };
    // The list tab's show and hide: its defaults, and the marks of its rows go with it.
    f.pCoordEd->OnChange = [&f, shown = false](TObject* s) mutable {
        // The captured `shown` lives on between calls and remembers whether the list page was
        // active last time. Going from find to list gives now true and shown false, so only the
        // show handler runs; list to rectangle runs only the hide handler; find to rectangle runs
        // neither.
        const bool now = f.pCoordEd->ActivePage() == f.pCoordList;
        if (now && !shown) f.pCoordListShow(s);
        if (!now && shown) f.pCoordListHide(s);
        // The state is stored only after both comparisons. Storing it earlier would make now and
        // shown equal, and neither handler would ever run.
        shown = now;
    };
}

// 4 각 구조물: station, centre distance, size and angle of the structure, its
// placement, the points found and the report.
void BuildCoordRectTab(TF1& f)
{
    QWidget* page = f.pCoordRect;
    auto* box = new QVBoxLayout(page);
    auto* input = Group(page, "gbRect", " 4 각 구조물 ");
    f.edtSta4Pt = Edit(input, "edtSta4Pt");
    f.edtOff4Pt = Edit(input, "edtOff4Pt");
    f.edtW4Pt = Edit(input, "edtW4Pt");
    f.edtH4Pt = Edit(input, "edtH4Pt");
    f.edtA4Pt = Edit(input, "edtA4Pt", "0.0000");
    Fields(input, {{"스테이션", f.edtSta4Pt}, {"구조물 중심 거리", f.edtOff4Pt}, {"구조물 폭", f.edtW4Pt},
                   {"구조물 길이", f.edtH4Pt}, {"회전 각도", f.edtA4Pt}});
    f.rgA4Pt = Named(new TRadioGroup(input, " 각도 "), "rgA4Pt");
    f.rgA4Pt->SetItems({"도 [DEG]", "도분초 [DMS]"});
    // Index 1 preselects degrees, minutes and seconds, so the initial angle text is read under
    // that choice unless the user switches to decimal degrees.
    f.rgA4Pt->SetItemIndex(1);
    f.rb4Pt = Named(new TRadioGroup(input, "구조물 회전 방법"), "rb4Pt");
    f.rb4Pt->SetItems({"편각 회전", "중심 회전"});
    f.rb4Pt->SetItemIndex(1);
    f.AdvGlowButton19 = Button(input, "AdvGlowButton19", "계 산");
    f.AdvGlowButton18 = Button(input, "AdvGlowButton18", "결과 저장");
    auto* choices = new QHBoxLayout;
    choices->addWidget(f.rgA4Pt);
    choices->addWidget(f.rb4Pt);
    // This relies on the group having a QVBoxLayout, as Fields does. The radio groups go side by
    // side below the fields, and the command row is added after them.
    static_cast<QVBoxLayout*>(input->layout())->addLayout(choices);
    Row(static_cast<QVBoxLayout*>(input->layout()), {f.AdvGlowButton19, f.AdvGlowButton18});
    box->addWidget(input);

    auto* out = Group(page, "gbRectPoints", " 꼭지점 [ A B C D ] 좌표");
    auto* grid = new QGridLayout;
    const char* heads[] = {"", "N", "E", "Z"};
    for (int c = 0; c < 4; ++c) grid->addWidget(new TLabel(out, heads[c]), 0, c);
    struct PointRow {
        const char* caption;
        // These point at the form's own label members, not at labels. The loop below creates each
        // label and stores it through the pointer, so one table row both names and fills three
        // members.
        TLabel **n, **e, **z;
        const char *nn, *en, *zn;
    };
    const PointRow rows[] = {{"스테이션", &f.lblSN, &f.lblSE, &f.lblSZ, "lblSN", "lblSE", "lblSZ"},
                             {"중심점", &f.lblMN, &f.lblME, &f.lblMZ, "lblMN", "lblME", "lblMZ"},
                             {"A", &f.lblNA, &f.lblEA, &f.lblZA, "lblNA", "lblEA", "lblZA"},
                             {"B", &f.lblNB, &f.lblEB, &f.lblZB, "lblNB", "lblEB", "lblZB"},
                             {"C", &f.lblNC, &f.lblEC, &f.lblZC, "lblNC", "lblEC", "lblZC"},
                             {"D", &f.lblND, &f.lblED, &f.lblZD, "lblND", "lblED", "lblZD"}};
    // Row 0 holds the column heads, so the points start at 1: the station is row 1, the centre row
    // 2 and corners A to D rows 3 to 6.
    int r = 1;
    for (const PointRow& p : rows) {
        grid->addWidget(new TLabel(out, p.caption), r, 0);
        *p.n = Label(out, p.nn, "");
        *p.e = Label(out, p.en, "");
        *p.z = Label(out, p.zn, "");
        (*p.z)->SetVisible(false);
        grid->addWidget(*p.n, r, 1);
        grid->addWidget(*p.e, r, 2);
        // The elevation label keeps its cell in column 3 even while hidden, so making it visible
        // needs no change to the layout. The increment belongs to this last placement, because the
        // whole line shares one r.
        grid->addWidget(*p.z, r++, 3);
    }
    static_cast<QVBoxLayout*>(out->layout())->addLayout(grid);
    box->addWidget(out);
    f.Memo2 = Named(new TMemo(page), "Memo2");
    f.Memo2->setReadOnly(true);
    f.Memo2->Lines().Add("계산결과");
    box->addWidget(f.Memo2, 1);

    f.AdvGlowButton19->OnClick = [&f](TObject* s) { f.AdvGlowButton19Click(s); };
    f.AdvGlowButton18->OnClick = [&f](TObject* s) { f.AdvGlowButton18Click(s); };
}

} // namespace

// Builds the horizontal, vertical and coordinate pages in turn. The outer pages pHAlign, pVAlign
// and pCoord must exist already. In each block the pager comes first, then its pages, then the
// builders that fill them, because the builders use the page members at once; the host panels and
// their splitter come last.
void TF1::BuildAlignmentPages()
{
    {
        // Columns splits the outer page in two: the pager goes into `tools`, the host panels into
        // `views`. The braces around each block let both names be used again.
        auto [tools, views] = Columns(pHAlign, 520);
        pHAlignEd = NestedPager(pHAlign, tools, "pHAlignEd");
        pHAlignIP = AddPage(pHAlignEd, "pHAlignIP", "평면 IP 입력");
        pHAlignSeg = AddPage(pHAlignEd, "pHAlignSeg", "평면 구분 입력");
        BuildHAlignIPTab(*this);
        BuildHAlignSegTab(*this);
        pnlRoad1 = Host(pHAlign, "pnlRoad1");
        pnlRoad11 = Host(pHAlign, "pnlRoad11");
        AdvSplitter3 = SplitViews(pHAlign, views, "AdvSplitter3", pnlRoad1, pnlRoad11);
    }
    {
        auto [tools, views] = Columns(pVAlign, 520);
        pVAlignEd = NestedPager(pVAlign, tools, "pVAlignEd");
        pVAlignVIP = AddPage(pVAlignEd, "pVAlignVIP", "VIP");
        pVAlignSeg = AddPage(pVAlignEd, "pVAlignSeg", "구분 입력");
        BuildVAlignTabs(*this);
        pnlRoad2 = Host(pVAlign, "pnlRoad2");
        pnlRoad22 = Host(pVAlign, "pnlRoad22");
        AdvSplitter5 = SplitViews(pVAlign, views, "AdvSplitter5", pnlRoad2, pnlRoad22);
    }
    // The superelevation tab belongs to the horizontal pager, so it can be added only after the
    // first block has set pHAlignEd. Adding it here makes it the third page there, after the IP
    // and element pages.
    pHAlignBrkSe = AddPage(pHAlignEd, "pHAlignBrkSe", "편구배");
    BuildSuperElevTab(*this);
    {
        auto [tools, views] = Columns(pCoord, 460);
        pCoordEd = NestedPager(pCoord, tools, "pCoordEd");
        // All three pages are added before BuildCoordListTab attaches the pager's OnChange, so
        // adding them cannot trigger the list page's show or hide handling.
        pCoordFind = AddPage(pCoordEd, "pCoordFind", "좌표 찾기");
        pCoordList = AddPage(pCoordEd, "pCoordList", "좌표 리스트");
        pCoordRect = AddPage(pCoordEd, "pCoordRect", "4 각 구조물");
        BuildCoordFindTab(*this);
        BuildCoordListTab(*this);
        BuildCoordRectTab(*this);
        pnlRoad3 = Host(pCoord, "pnlRoad3");
        pnlRoad33 = Host(pCoord, "pnlRoad33");
        AdvSplitter12 = SplitViews(pCoord, views, "AdvSplitter12", pnlRoad3, pnlRoad33);
    }
}
