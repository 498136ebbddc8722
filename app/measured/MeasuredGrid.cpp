#include "MeasuredGrid.h"

#include "Fm1.h"
#include "Format.h"
#include "MeasGridDraw.h"
#include "ModelGlobals.h"
#include "Reduction.h"
#include "StringGrid.h"
#include "ViewContext.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

namespace {

// A row the readers reach: columns 3 and 4 both hold text.
bool HoldsPoint(const TStringGrid *grid, int row)
{
    return !CellEmpty(grid->Cell(3, row)) && !CellEmpty(grid->Cell(4, row));
}

// The reduction mode of the project; in a vertical shaft the centre comes
// from its edits, and false when either holds no number.
bool CurrentReduceMode(const TF1 &f1, TReduceMode &mode)
{
    double n = 0.0, e = 0.0;
    if (IsShaft && !(f1.ed_cpt_n && f1.ed_cpt_e && TryStrToFloat(f1.ed_cpt_n->Text(), n) &&
                     TryStrToFloat(f1.ed_cpt_e->Text(), e)))
        return false;
    mode = ProgramReduceMode(n, e);
    return true;
}

} // namespace

TGridRowTexts GridRowTexts(const TStringGrid *grid, int row)
{
    TGridRowTexts t;
    if (!grid)
        return t;
    for (int c = 0; c < DataGridColumns; ++c)
        t[c] = grid->Cell(c, row);
    return t;
}

TTunPnt ReadTunPntRow(const TStringGrid *grid, int row) { return TunPntFromRowTexts(GridRowTexts(grid, row)); }

void WriteGridRowTexts(TStringGrid *grid, int row, const TGridRowTexts &texts)
{
    if (!grid)
        return;
    for (int c = 1; c < DataGridColumns; ++c)
        grid->SetCell(c, row, texts[c]);
}

int HitTestDataGridPoint(TF1 &f1, double x, double y)
{
    const TStringGrid *grid = f1.DataGrid;
    if (!grid || !SectionFrame)
        return -1;
    double px = 0.0, py = 0.0;
    if (!SectionFrame->DrawingToScreen(px, py, x, y))
        return -1;
    for (int r = 1; r < grid->RowCount(); ++r) {
        if (!HoldsPoint(grid, r))
            break;
        double qx = 0.0, qy = 0.0;
        if (!SectionFrame->DrawingToScreen(qx, qy, LeadingFloat(grid->Cell(3, r)), LeadingFloat(grid->Cell(25, r))))
            return -1;
        const double dx = qx - px, dy = qy - py;
        if (dx * dx + dy * dy < 25.0)
            return r;
    }
    return -1;
}

void MoveTunPntToMouse(TF1 &f1, double x, double y)
{
    TStringGrid *grid = f1.DataGrid;
    const int row = f1.MouseEditRow;
    // Negative: no pick. Row 0 is the header (the row before the first pick),
    // and a row without a point (the grid reloaded since the press) has
    // nothing to move: writing there would make a point up.
    if (!grid || row < 1 || row >= grid->RowCount() || !HoldsPoint(grid, row))
        return;
    grid->SetRow(row);
    TReduceMode mode;
    if (!CurrentReduceMode(f1, mode))
        return;
    // The point keeps its own station: nominal station plus its difference.
    const double nominal = CurSel2Meas.Sta;
    const double sta = nominal + LeadingFloat(grid->Cell(2, row));
    double e = 0.0, n = 0.0, z = 0.0;
    if (!CalcSectNEZ(e, n, sta, x, y, z, mode))
        return;
    TTunPnt p;
    p.SetMeasured(0.0, 0.0, 0.0, e, n, z, 0.0, 0.0);
    p.TargetSta = nominal;
    p.Which = LeadingInt(grid->Cell(29, row));
    if (ProcessAPoint(&p, false, false, mode) < 0)
        return;
    WriteGridRowTexts(grid, row, ReducedTunPntRowTexts(p, nominal));
    DrawDataGrid(f1.ViewContext());
    grid->SetRow(row);
    grid->viewport()->update();
}
