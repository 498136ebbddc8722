// The measured-data page of the survey pager: the file commands, the shown
// section's station, layer and target values, the registered files, the
// measured-point grid and its hidden twin for the second section.
#include "Fm1.h"

#include "DataGridRows.h"
#include "PageBuild.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QSizePolicy>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace PageBuild;

namespace {

// A row of buttons that share the page's width: each keeps room for its caption only, instead of
// the style's wide minimum, so that a whole row of commands fits the side column.
void ButtonRow(QBoxLayout* row, std::initializer_list<TButton*> buttons)
{
    for (TButton* b : buttons) {
        b->setSizePolicy(QSizePolicy::Ignored, b->sizePolicy().verticalPolicy());
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 14);
        row->addWidget(b, 1);
    }
}

// The header row and twelve points of a measured-point grid, with its frame.
int MeasuredGridLeastHeight(const TStringGrid* grid)
{
    return 13 * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth();
}

} // namespace

void TF1::BuildMeasuredPages()
{
    // On a laptop's screen the point grid is the page's main table: the controls around it stand
    // close together and it takes what height is left.
    auto* l = new QVBoxLayout(pSurvData);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(2);

    auto* openRow = new QHBoxLayout;
    btnOpenTMF = Button(pSurvData, "btnOpenTMF", "측정 파일 열기");
    btnOpenTMF2 = Button(pSurvData, "btnOpenTMF2", "측정 파일 추가 열기");
    AdvGlassButton16 = Button(pSurvData, "AdvGlassButton16", "측정 파일 저장");
    ButtonRow(openRow, {btnOpenTMF, btnOpenTMF2, AdvGlassButton16});
    auto* pickRow = new QHBoxLayout;
    AdvGlassButton14 = Button(pSurvData, "AdvGlassButton14", "TUN --> TMF 변환");
    AdvGlowButton37 = Button(pSurvData, "AdvGlowButton37", "여러파일 열기");
    cbDataFiles = Combo(pSurvData, "cbDataFiles");
    AdvGlassButton2 = Button(pSurvData, "AdvGlassButton2", "열기");
    AdvGlassButton2->SetHint("선택한 파일 열기");
    ButtonRow(pickRow, {AdvGlassButton14, AdvGlowButton37});
    pickRow->addWidget(cbDataFiles, 1);
    ButtonRow(pickRow, {AdvGlassButton2});
    // Rows of the files picked by "여러파일 열기": name, full path. Never shown.
    GridDataFiles = Grid(pSurvData, "GridDataFiles", 2, {});
    GridDataFiles->SetFixedRows(0);
    GridDataFiles->SetFixedCols(0);
    GridDataFiles->SetRowCount(2);
    GridDataFiles->SetVisible(false);

    auto* shown = Group(pSurvData, "gbMeasShown", " 측정 단면 ");
    shown->layout()->setContentsMargins(6, 2, 6, 4);
    auto* g = new QGridLayout;
    // Captions and values apart, so that no caption runs into its value.
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(1);
    edCurSta = Edit(shown, "edCurSta", "0.000");
    edCurSta->setAlignment(Qt::AlignRight);
    edCurSta->SetReadOnly(true);
    lblWhichDT = Label(shown, "lblWhichDT", "");
    lblSectNameDT = Label(shown, "lblSectNameDT", "");
    NameWidth(lblSectNameDT);
    lblCenterOff2 = Label(shown, "lblCenterOff2", "0.0000");
    lblEleOff2 = Label(shown, "lblEleOff2", "0.0000");
    lblAEle2 = Label(shown, "lblAEle2", "0.0000");
    lblTEle2 = Label(shown, "lblTEle2", "0.0000");
    lblRF = Label(shown, "lblRF", "0.000");
    lblRC = Label(shown, "lblRC", "0.000");
    lblCADRF = Label(shown, "lblCADRF", "0.000");
    lblCADRC = Label(shown, "lblCADRC", "0.000");
    btnArea = Button(shown, "btnArea", "단면적");
    edCurSta->setMaximumWidth(90);
    const auto pair = [&](int row, int col, const char* caption, QWidget* value) {
        g->addWidget(new TLabel(shown, caption), row, col);
        g->addWidget(value, row, col + 1);
    };
    pair(0, 0, "스테이션", edCurSta);
    pair(0, 2, "종류", lblWhichDT);
    pair(0, 4, "단면", lblSectNameDT);
    pair(1, 0, "평면 이격", lblCenterOff2);
    pair(1, 2, "종단 이격", lblEleOff2);
    pair(2, 0, "계획고", lblAEle2);
    pair(2, 2, "터널 중심고", lblTEle2);
    pair(3, 0, "여굴", lblRF);
    pair(3, 2, "미굴", lblRC);
    pair(4, 0, "도면기준 여굴", lblCADRF);
    pair(4, 2, "미굴", lblCADRC);
    // Beside the areas it computes.
    g->addWidget(btnArea, 3, 4, 2, 2);
    // Editing the shown section's break amounts with the mouse: here, so that the list of
    // registered files below has the page's width.
    cbMouseRD = Check(shown, "cbMouseRD", "여굴량 마우스 수정");
    g->addWidget(cbMouseRD, 1, 4, 1, 2);
    btnArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);
    shown->layout()->addItem(g);

    // The registered files. Files of one station (one saved by hand, one by the automatic run)
    // differ only by their names: the path takes the list's free width and shows its end, the
    // name; the whole path is the hint of its cell.
    auto* regRow = new QHBoxLayout;
    Label144 = Label(pSurvData, "Label144", "측점선택");
    GridRegSta = Grid(pSurvData, "GridRegSta", 4, {"등록 스테이션", "종류", "", ""});
    GridRegSta->SetFixedCols(0);
    GridRegSta->SetOptions(goRowSelect);
    // The station column as wide as its heading, which is wider than any station.
    const int widths[] = {GridRegSta->fontMetrics().horizontalAdvance(QStringLiteral("등록 스테이션")) + 14, 60, 70, 70};
    for (int c = 0; c < 4; ++c) GridRegSta->SetColWidths(c, widths[c]);
    GridRegSta->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    GridRegSta->setTextElideMode(Qt::ElideLeft);
    GridRegSta->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The header and two files; more scroll.
    GridRegSta->setFixedHeight(3 * GridRegSta->verticalHeader()->defaultSectionSize() + 2 * GridRegSta->frameWidth());
    regRow->addWidget(Label144, 0, Qt::AlignTop);
    regRow->addWidget(GridRegSta, 1);

    // Both measured-point grids share one column layout; the hidden columns hold the record.
    auto measuredGrid = [this](const char* name) {
        TStringGrid* g =
            Grid(pSurvData, name, 30,
                 {"No", "  여굴량", " 스테이션 차", " 좌우거리", "  지반고", "5_TargetSta;", "6_err_no;", "7_sd;",
                  "8_hzrad;", "9_vrad;", "X [N]", "Y [E]", "12_z;", "13_sta;", "14_diff_sta;", "15_rtoff;",
                  "16_elev;", "17_eoff;", "18_coff;", "19_pie;", "20_pie_dist;", "21_onx;", "22_ony;",
                  "23_rdoff;", "24_sect_x;", "25_sect_y;", "26_bt_elev;", "27_PH;", "28_PR;", "29_Which;"});
        // A row holding a point shows its own number as the rows stand, a blank row none.
        g->SetRowNumbers(true, [](const TStringGrid& grid, int row) {
            return !CellEmpty(grid.Cell(3, row)) && !CellEmpty(grid.Cell(4, row));
        });
        return g;
    };
    DataGrid = measuredGrid("DataGrid");
    DataGrid->SetRowCount(100);
    // Break distances and station differences are typed in place; Enter moves on and, past the
    // last cell, adds a row; Insert and Ctrl+Delete insert and delete rows.
    DataGrid->SetOptions(DataGrid->Options() | goEditing);
    DataGrid->SetEnterAdvances(true);
    DataGrid->SetEnterAppendsRow(true);
    DataGrid->SetAllowInsertRow(true);
    DataGrid->SetAllowDeleteRow(true);
    DataGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 0; c < DataGrid->ColCount(); ++c) DataGrid->SetColWidths(c, c == 0 ? 25 : c == 4 ? 79 : 90);
    // Never squeezed below its header and twelve points: when the window is lower than that, the
    // page scrolls instead.
    DataGrid->setMinimumHeight(MeasuredGridLeastHeight(DataGrid));

    auto* editRow = new QHBoxLayout;
    AdvGlowButton35 = Button(pSurvData, "AdvGlowButton35", "한줄 삽입");
    btnRecalc = Button(pSurvData, "btnRecalc", "재계산");
    btnRedraw = Button(pSurvData, "btnRedraw", "다시 그리기");
    btnReorder = Button(pSurvData, "btnReorder", "측번 뒤집기");
    btnSort = Button(pSurvData, "btnSort", "측번 정렬");
    AdvGlassButton9 = Button(pSurvData, "AdvGlassButton9", "CSV");
    AdvGlassButton9->SetHint("엑셀 저장");
    ButtonRow(editRow, {AdvGlowButton35, btnRecalc, btnRedraw, btnReorder, btnSort, AdvGlassButton9});

    l->addLayout(openRow);
    l->addLayout(pickRow);
    l->addWidget(shown);
    l->addLayout(regRow);
    l->addWidget(DataGrid, 1);
    l->addLayout(editRow);
    l->addWidget(GridDataFiles);
    // Same columns as DataGrid; never shown.
    DataGrid2nd = measuredGrid("DataGrid2nd");
    DataGrid2nd->SetVisible(false);

    btnOpenTMF->OnClick = [this](TObject* s) { btnOpenTMFClick(s); };
    btnOpenTMF2->OnClick = [this](TObject* s) { btnOpenTMF2Click(s); };
    AdvGlassButton2->OnClick = [this](TObject* s) { AdvGlassButton2Click(s); };
    AdvGlassButton16->OnClick = [this](TObject* s) { AdvGlassButton16Click(s); };
    AdvGlassButton14->OnClick = [this](TObject* s) { AdvGlassButton14Click(s); };
    AdvGlowButton37->OnClick = [this](TObject* s) { AdvGlowButton37Click(s); };
    const auto reopen = [this](TObject* s, int row, int col) { GridRegStaDblClickCell(s, row, col); };
    GridRegSta->OnDblClickCell = reopen;
    GridDataFiles->OnDblClickCell = reopen;
    const auto hint = [this](TObject* s, int row, int col, std::string& h) { GridRegStaGridHint(s, row, col, h); };
    GridRegSta->OnGridHint = hint;
    GridDataFiles->OnGridHint = hint;

    DataGrid->OnCanEditCell = [this](TObject* s, int r, int c, bool& can) { DataGridCanEditCell(s, r, c, can); };
    DataGrid->OnCellValidate = [this](TObject* s, int c, int r, std::string& v, bool& ok) {
        DataGridCellValidate(s, c, r, v, ok);
    };
    DataGrid->OnAutoAdvance = [this](TObject* s, int c, int r) { DataGridAutoAdvance(s, c, r); };
    DataGrid->OnCanInsertRow = [this](TObject* s, int r, bool& can) { DataGridCanInsertRow(s, r, can); };
    DataGrid->OnAutoInsertRow = [this](TObject* s, int r) { DataGridAutoInsertRow(s, r); };
    DataGrid->OnAutoDeleteRow = [this](TObject* s, int r) { DataGridAutoDeleteRow(s, r); };
    DataGrid->OnSelectCell = [this](TObject* s, int c, int r, bool& can) { DataGridSelectCell(s, c, r, can); };
    AdvGlowButton35->OnClick = [this](TObject* s) { AdvGlowButton35Click(s); };
    btnRecalc->OnClick = [this](TObject* s) { btnRecalcClick(s); };
    btnRedraw->OnClick = [this](TObject* s) { btnRedrawClick(s); };
    btnReorder->OnClick = [this](TObject* s) { btnReorderClick(s); };
    btnSort->OnClick = [this](TObject* s) { btnSortClick(s); };
    AdvGlassButton9->OnClick = [this](TObject* s) { AdvGlassButton9Click(s); };
    lblWhichDT->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        lblWhichDTMouseDown(s, b, sh, x, y);
    };
    cbMouseRD->OnClick = [this](TObject* s) { cbMouseRDClick(s); };
    // The manual page (built before this one) shows the measured Z; its double click opens the log.
    if (lblZ) lblZ->OnDblClick = [this](TObject* s) { lblZDblClick(s); };
    // Marking of the grid's points (its group and commands are the survey folder's).
    BuildMarking();
    if (gbMarking && gbMarking->layout()) gbMarking->layout()->setContentsMargins(6, 2, 6, 4);
}
