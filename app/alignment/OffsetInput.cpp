// The offset panel of 구간별 단면 / 이격량: the axis offset grid, its unit box,
// the apply command and the station mark of a clicked station.
#include "AlignmentInput.h"

#include "Fm1.h"
#include "Format.h"
#include "ModelGlobals.h"
#include "OffsetRows.h"
#include "PageBuild.h"
#include "PlanProfileDraw.h"
#include "StationMarker.h"
#include "ViewContext.h"

#include <QBoxLayout>
#include <QHBoxLayout>

#include <algorithm>

namespace {

TOffRows RowsOf(const TOff& table)
{
    TOffRows rows;
    rows.PctInput = table.PctInput;
    for (const auto& row : table.Rows) rows.Rows.push_back(*row);
    return rows;
}

void FillOffGrid(TF1& f1, bool percent)
{
    TStringGrid& grid = *f1.GridOffSec;
    const TCellTable rows = OffGridRows(RowsOf(OffTable), percent);
    grid.ClearRows(1, grid.RowCount() - 1);
    grid.SetRowCount(std::max(rows.RowCount(), OffGridStartRows));
    for (int r = 1; r < rows.RowCount(); ++r)
        for (int c = 0; c < 3; ++c) grid.SetCell(c, r, rows.Cell(c, r));
}

}  // namespace

bool ApplyOffGrid(TF1& f1)
{
    TOffRows rows;
    int bad = 0;
    if (!ReadOffRows(TableOf(*f1.GridOffSec), f1.cbOffSlope->Checked(), rows, bad)) {
        MessageBox(RowToCheckText(bad), "주의", WarnFlags);
        return false;
    }
    OffTable.Clear();
    OffTable.PctInput = rows.PctInput;
    for (const TOffSeg& row : rows.Rows) OffTable.AddRow(row);
    return true;
}

void ShowOffGrid(TF1& f1)
{
    const bool percent = OffTable.PctInput == 1;
    FillOffGrid(f1, percent);
    f1.cbOffSlope->SetChecked(percent);
    f1.GridOffSec->SetCell(1, 0, percent ? "종단 이격 [%]" : "종단 이격 [m]");
}

void RefreshOffGrid(TF1& f1) { FillOffGrid(f1, f1.cbOffSlope->Checked()); }

void TF1::cbOffSlopeClick(TObject*)
{
    try {
        // The grid is shown again from the table: a row the apply would name was never applied,
        // so it and the rows typed with it would go unseen. The row is named and the box goes back.
        TOffRows typed;
        int bad = 0;
        if (!ReadOffRows(TableOf(*GridOffSec), !cbOffSlope->Checked(), typed, bad)) {
            cbOffSlope->SetChecked(!cbOffSlope->Checked());
            MessageBox(RowToCheckText(bad), "주의", WarnFlags);
            return;
        }
        GridOffSec->SetCell(1, 0, cbOffSlope->Checked() ? "종단 이격(%)" : "종단 이격(m)");
        RefreshOffGrid(*this);
    } catch (...) {
        ShowMessage("Error - 117");
    }
}

void TF1::AdvGlowButton16Click(TObject*)
{
    try {
        if (!ApplyOffGrid(*this)) return;
        const TViewContext ctx = ViewContext();
        // Drawn whatever the table holds: an emptied table takes its line and marks off both views.
        DrawAxisOffsetLine(ctx, 0);
        DrawPlanAlignment(ctx);
        DrawProfileAlignment(ctx);
        SaveProject("0");
    } catch (...) {
        ShowMessage("Error - 36");
    }
}

void TF1::GridOffSecClickCell(TObject*, int ARow, int ACol)
{
    if (ACol != 0 || ARow < 1) return;
    double station;
    if (!TryStrToFloat(GridOffSec->Cell(0, ARow), station)) return;
    ShowStationMarker(*this, station);
}

// The section page lays out the panel (grid, unit box, 초기화); the offset
// input adds its apply command and the behaviour of grid and box.
void TF1::BuildOffsetPanel()
{
    AdvGlowButton16 = PageBuild::Button(AdvPanel4PC, "AdvGlowButton16", "적 용");
    if (auto* box = qobject_cast<QBoxLayout*>(AdvPanel4PC->layout())) {
        auto* row = new QHBoxLayout;
        row->addWidget(AdvGlowButton16);
        row->addStretch(1);
        box->addLayout(row);
    }
    // Rows are typed one after another, and put in or taken out between others.
    GridOffSec->SetKeepsEmptyRow(true);
    GridOffSec->SetAllowInsertRow(true);
    GridOffSec->SetAllowDeleteRow(true);
    cbOffSlope->OnClick = [this](TObject* s) { cbOffSlopeClick(s); };
    AdvGlowButton16->OnClick = [this](TObject* s) { AdvGlowButton16Click(s); };
    GridOffSec->OnClickCell = [this](TObject* s, int r, int c) { GridOffSecClickCell(s, r, c); };
}
