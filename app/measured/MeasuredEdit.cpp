// Editing the measured section in DataGrid: typed break distances and station differences, rows
// derived, inserted and deleted, the section re-reduced from its coordinates, reversed, sorted
// and redrawn, the selected point highlighted in the views, several files picked, the CSV save,
// the column switch and the mouse-editing switch.
#include "MeasuredEdit.h"

#include "Dialogs.h"
#include "Fm1.h"
#include "Format.h"
#include "MeasGridDraw.h"
#include "MeasuredGrid.h"
#include "MeasuredOpen.h"
#include "ModelGlobals.h"
#include "Reduction.h"
#include "SectSelect.h"
#include "StringGrid.h"
#include "TRoad.h"
#include "TextCodec.h"
#include "ViewContext.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char *Caution = "주의";

void Warn(const std::string &text) { MessageBox(text, Caution, WarnFlags); }

bool MouseMode(const TF1 &f1) { return f1.cbMouseRD && f1.cbMouseRD->Checked(); }

// Columns 1 to 4 all hold text: a point the user may edit.
bool RowComplete(const TStringGrid *g, int row)
{
    for (int c = 1; c <= 4; ++c)
        if (!CellFilled(g->Cell(c, row)))
            return false;
    return true;
}

// Column 0 of every row that holds a point is its own index.
void Renumber(TStringGrid *g)
{
    for (int r = 1; r < g->RowCount(); ++r)
        if (!CellEmpty(g->Cell(3, r)) && !CellEmpty(g->Cell(4, r)))
            g->SetCell(0, r, std::to_string(r));
}

// Columns 1 to 29 of a row into another. The layer (29) comes along: a derived point of a
// shotcrete or lining section must not read back as excavation.
void CopyPointColumns(TStringGrid *g, int from, int to)
{
    for (int c = 1; c <= 29; ++c)
        g->SetCell(c, to, g->Cell(c, from));
}

// A copied row moved 0.1 m further out along the same normal of the outline.
void MoveOutByATenth(TF1 &f1, int row)
{
    TStringGrid *g = f1.DataGrid;
    g->SetCell(1, row, Fixed4(StrToFloat(Trim(g->Cell(1, row))) + 0.1));
    RecalcDataGridRow(f1, row);
}

void DrawPoints(TF1 &f1) { DrawDataGrid(f1.ViewContext()); }

} // namespace

int RecalcDataGridRow(TF1 &f1, int row)
{
    TStringGrid *g = f1.DataGrid;
    for (int c : {1, 2, 3, 4, 5, 13, 14, 19, 24, 25})
        if (CellEmpty(g->Cell(c, row)))
            return 0;
    const int piece = StrToInt(Trim(g->Cell(19, row)));
    const double pos = StrToFloat(Trim(g->Cell(20, row)));
    if (piece < 0) {
        Warn("[재계산]이 필요합니다.");
        return 0;
    }
    const double d = LenientFloat(g->Cell(1, row));
    // The point moves along the outline of the section it was measured against, as registered now.
    TDesignLists lists;
    if (!GridTargetLists(f1, false, "계산하지 않았습니다.", lists))
        return 0;
    const bool secondSide = GridTarget(f1, false).Second;
    double x = 0.0, y = 0.0;
    const int onPiece = CalcSectXY(x, y, pos, d, lists.OutL, lists.OutR);
    if (onPiece < 0) {
        Warn("여굴량 단면조각이 없습니다.");
        return 0;
    }
    const double diff = LenientFloat(g->Cell(2, row));
    const double nominal = LenientFloat(g->Cell(5, row));
    const double sta = nominal + diff;
    TReduceMode mode;
    double e = 0.0, n = 0.0, z = 0.0;
    // Finite numbers whose station or point is not (a sum past the double range) make no point.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(sta))
        return -1;
    if (!CurrentReduceMode(f1, mode) || !CalcSectNEZ(e, n, sta, x, y, z, mode, TTargetSide{nominal, secondSide}))
        return 0;
    if (!std::isfinite(e) || !std::isfinite(n) || !std::isfinite(z))
        return -1;
    g->SetCell(1, row, Fixed4(d));
    g->SetCell(3, row, Fixed4(x));
    g->SetCell(4, row, Fixed4(z));
    g->SetCell(10, row, Fixed4(n));
    g->SetCell(11, row, Fixed4(e));
    g->SetCell(6, row, "1");
    g->SetCell(12, row, FloatToStr(z));
    g->SetCell(13, row, FloatToStr(sta));
    g->SetCell(14, row, FloatToStr(diff));
    g->SetCell(23, row, FloatToStr(d));
    g->SetCell(24, row, FloatToStr(x));
    g->SetCell(25, row, FloatToStr(y));
    g->SetCell(19, row, std::to_string(onPiece));
    g->SetCell(26, row, FloatToStr(CalcBTElev(lists.BtL, lists.BtR, x, y)));
    // Moved, the point is a surface point of no reading: a prism radius left on it would put the
    // surface out once more at the next 재계산.
    for (int c : {7, 8, 9, 27, 28})
        if (LenientFloat(g->Cell(c, row)) != 0.0)
            g->SetCell(c, row, c == 8 || c == 9 ? Fixed8(0.0) : Fixed4(0.0));
    // The point's distance from the axis (from the centre in a shaft), profile height and offsets
    // are those of where it now lies, as a reading there would give them (the sheets print them).
    TTunPnt there;
    there.SetMeasured(0.0, 0.0, 0.0, e, n, z, 0.0, 0.0);
    there.TargetSta = nominal;
    there.Which = LeadingInt(g->Cell(29, row));
    if (ReducePointAgainst(&there, false, secondSide, lists.Ref(), mode) == 1) {
        g->SetCell(15, row, Fixed4(there.rtoff));
        g->SetCell(16, row, Fixed4(there.elev));
        g->SetCell(17, row, Fixed4(there.eoff));
        g->SetCell(18, row, Fixed4(there.coff));
    }
    DrawPoints(f1);
    g->SetRow(row);
    g->viewport()->update();
    return 1;
}

void RecalcDataGrid(TF1 &f1)
{
    // Against the section the points were measured against, as registered now: not the program's
    // target, nor the section the station table gives their station today.
    TDesignLists lists;
    if (!GridTargetLists(f1, false, "재계산하지 않았습니다.", lists))
        return;
    if (MessageBox("[측정 좌표 기준]으로 데이타를 재계산 합니다. 계속하시겠습니까 ?", Caution, QuestionFlags) != IDYES)
        return;
    TStringGrid *g = f1.DataGrid;
    const TGridTarget target = GridTarget(f1, false);
    const double nominal = target.Target.Sta;
    TReduceMode mode;
    const bool modeKnown = CurrentReduceMode(f1, mode);
    for (int r = 1; r < g->RowCount() && !CellEmpty(g->Cell(1, r)); ++r) {
        const double e = StrToFloat(Trim(g->Cell(11, r)));
        const double n = StrToFloat(Trim(g->Cell(10, r)));
        const double z = StrToFloat(Trim(g->Cell(12, r)));
        // A reading keeps what it was measured with: its coordinates are the prism centre, and
        // its prism radius puts the surface out from there as measuring did.
        const TTunPnt stored = TunPntFromRowTexts(GridRowTexts(g, r));
        TTunPnt p;
        p.SetMeasured(stored.sd, stored.hzrad, stored.vrad, e, n, z, stored.PH, stored.PR);
        p.TargetSta = nominal;
        p.Which = StrToInt(Trim(g->Cell(29, r)));
        // A point that cannot be reduced ends the whole command; the rows before it stay done.
        if (!modeKnown || ReducePointAgainst(&p, false, target.Second, lists.Ref(), mode) < 0)
            return;
        WriteGridRowTexts(g, r, ReducedTunPntRowTexts(p, nominal));
    }
    MessageBox("[측정 좌표 기준]으로 데이터 재계산을 완료했습니다.", Caution, InfoFlags);
}

namespace {

// Insert or Enter below a point derives a point on the section of the grid's points: refused, said
// why, before anything is copied, when that section is no longer registered.
bool DerivingPossible(TF1 &f1)
{
    TDesignLists lists;
    return GridTargetLists(f1, false, "측점을 추가하지 않았습니다.", lists);
}

} // namespace

// ---- the grid's events ---------------------------------------------------------------------

void TF1::DataGridCanEditCell(TObject *, int ARow, int ACol, bool &CanEdit)
{
    try {
        CanEdit = !GridBlockCopyMode && !MouseMode(*this) && ARow > 0 && RowComplete(DataGrid, ARow) &&
                  (ACol == 1 || ACol == 2);
    } catch (...) {
        CanEdit = false;
        ShowMessage("Error - 191");
    }
}

void TF1::DataGridCellValidate(TObject *, int ACol, int ARow, std::string &Value, bool &Valid)
{
    try {
        if ((ACol != 1 && ACol != 2) || ARow < 1 || MouseMode(*this))
            return;
        // Only a complete row can be edited; a typed text that is no number (an empty
        // one too: a point keeps both values) cannot be recomputed and would leave the
        // row half-read. Refused, and said so.
        double typed = 0.0;
        if (!TryStrToFloat(Trim(Value), typed)) {
            Valid = false;
            Warn(Trim(DataGrid->Cell(ACol, 0)) + " 값이 숫자가 아닙니다.");
            return;
        }
        if (!RowComplete(DataGrid, ARow))
            return;
        const int recalculated = RecalcDataGridRow(*this, ARow);
        if (recalculated < 0)
            Warn(Trim(DataGrid->Cell(ACol, 0)) + " 값이 숫자가 아닙니다.");
        Valid = recalculated == 1;
    } catch (...) {
        Valid = false;
        ShowMessage("Error - 193");
    }
}

void TF1::DataGridAutoAdvance(TObject *, int ACol, int ARow)
{
    try {
        TStringGrid *g = DataGrid;
        if (GridBlockCopyMode || MouseMode(*this) || ACol != 2 || ARow < 2 || ARow != g->RowCount() - 1)
            return;
        if (!RowComplete(g, ARow - 1))
            return;
        for (int c = 1; c <= 4; ++c)
            if (!CellEmpty(g->Cell(c, ARow)))
                return;
        if (!DerivingPossible(*this))
            return;
        CopyPointColumns(g, ARow - 1, ARow);
        g->SetCell(0, ARow, std::to_string(ARow));
        MoveOutByATenth(*this, ARow);
    } catch (...) {
        ShowMessage("Error - 188");
    }
}

void TF1::DataGridCanInsertRow(TObject *, int ARow, bool &CanInsert)
{
    try {
        if (GridBlockCopyMode || MouseMode(*this)) {
            CanInsert = false;
            return;
        }
        const int reference = ARow == 1 ? 2 : ARow - 1;
        if (CellEmpty(DataGrid->Cell(1, reference))) {
            Warn("삽입을 할 참조 데이타가 없습니다.");
            CanInsert = false;
        } else if (!DerivingPossible(*this)) {
            CanInsert = false;
        }
    } catch (...) {
        CanInsert = false;
        ShowMessage("Error - 192");
    }
}

void TF1::DataGridAutoInsertRow(TObject *, int ARow)
{
    try {
        TStringGrid *g = DataGrid;
        const int source = ARow == 1 ? 2 : ARow - 1;
        CopyPointColumns(g, source, ARow);
        g->SetCell(8, ARow, "0.0");
        g->SetCell(9, ARow, "0.0");
        Renumber(g);
        MoveOutByATenth(*this, ARow);
        DrawPoints(*this);
    } catch (...) {
        ShowMessage("Error - 190");
    }
}

void TF1::DataGridAutoDeleteRow(TObject *, int)
{
    try {
        Renumber(DataGrid);
        DrawPoints(*this);
    } catch (...) {
        ShowMessage("Error - 189");
    }
}

void TF1::DataGridSelectCell(TObject *, int, int ARow, bool &)
{
    try {
        if (ARow <= 0 || MouseMode(*this))
            return;
        if (edtInc && edtStartNo && LeadingInt(edtInc->Text()) < 1)
            edtStartNo->SetText(std::to_string(ARow));
        // The highlight lives on the screen only: a repaint takes the previous one away.
        for (TframePaintBox *frame : {SectionFrame, PlanFrame, ProfileFrame})
            if (frame)
                frame->Refresh();
        const TStringGrid *g = DataGrid;
        const auto cell = [&](int c) { return g->Cell(c, ARow); };
        if (CellEmpty(cell(3)) || CellEmpty(cell(25)))
            return;
        const double x = LenientFloat(cell(24)), y = LenientFloat(cell(25));
        const TColor blue = RGBColor(0, 0, 255), lime = RGBColor(0, 255, 0);
        if (CellFilled(cell(10)) && CellFilled(cell(11)) && CellFilled(cell(12)) && CellFilled(cell(13))) {
            const double n = LenientFloat(cell(10)), e = LenientFloat(cell(11));
            const double z = LenientFloat(cell(12)), sta = LenientFloat(cell(13));
            if (PlanFrame)
                PlanFrame->PaintMarker(blue, 14, e, n, 8);
            if (ProfileFrame) {
                if (WorkMode == wmSlope) {
                    double s = 0.0, dz = 0.0;
                    if (Road && Road->CalcHSta(sta, y, s, dz))
                        ProfileFrame->PaintMarker(blue, 14, s, Road->CalcElev(s) + dz, 8);
                } else if (WorkMode == wmShaft) {
                    ProfileFrame->PaintMarker(blue, 14, x, z, 8);
                } else {
                    ProfileFrame->PaintMarker(blue, 14, sta, z, 8);
                }
            }
        }
        if (!CellEmpty(cell(21)) && !CellEmpty(cell(22)) && SectionFrame) {
            const double onx = LenientFloat(cell(21)), ony = LenientFloat(cell(22));
            SectionFrame->PaintMarker(lime, 15, x, y, 12);
            // A point not reduced yet (outline piece -1) has no foot point to join.
            if (LeadingInt(cell(19)) >= 0)
                SectionFrame->PaintLine(lime, x, y, onx, ony);
        }
    } catch (...) {
        ShowMessage("Error - 194");
    }
}

// ---- the page's buttons ----------------------------------------------------------------------

void TF1::AdvGlowButton35Click(TObject *)
{
    try {
        if (GridBlockCopyMode) {
            Warn("그리드 블럭 복사 모드 ON 상태입니다.");
            return;
        }
        if (MouseMode(*this)) {
            Warn("여굴량 마우스 수정 체크 상태입니다.");
            return;
        }
        DataGrid->InsertRows(std::max(DataGrid->Row(), 1), 1);
    } catch (...) {
        ShowMessage("Error - 3890001");
    }
}

void TF1::btnRecalcClick(TObject *)
{
    try {
        // The re-reduction ends at a blank row: the points below it would stay as they were
        // under the message that all was done.
        if (NameGridGapRow(*this, false))
            return;
        RecalcDataGrid(*this);
        ShowMeasuredSection(*this);
    } catch (...) {
        ShowCurrentException();
    }
}

void TF1::btnRedrawClick(TObject *)
{
    try {
        ShowMeasuredSection(*this);
    } catch (...) {
        ShowCurrentException();
    }
}

void TF1::btnReorderClick(TObject *)
{
    try {
        // The grid is written anew from the points read: those below a blank row would be gone.
        if (NameGridGapRow(*this, false))
            return;
        std::vector<TTunPnt> pnts;
        GridToTunPnts(*this, pnts);
        std::reverse(pnts.begin(), pnts.end());
        TunPntsToGrid(*this, pnts, false);
        DrawPoints(*this);
    } catch (...) {
        ShowCurrentException();
    }
}

void TF1::btnSortClick(TObject *)
{
    try {
        // As the reverse: the points below a blank row would be gone.
        if (NameGridGapRow(*this, false))
            return;
        std::vector<TTunPnt> pnts;
        GridToTunPnts(*this, pnts);
        std::stable_sort(pnts.begin(), pnts.end(), OutlineOrderLess);
        TunPntsToGrid(*this, pnts, false);
        DrawPoints(*this);
    } catch (...) {
        ShowCurrentException();
    }
}

void TF1::AdvGlassButton9Click(TObject *)
{
    try {
        TSaveDialog &dialog = SaveDialog1;
        dialog.InitialDir = ProjectFolder.empty() ? ProgramFolder : ProjectFolder;
        dialog.DefaultExt = "csv";
        dialog.Filter = "엑셀 쉼표분리 파일(*.csv)|*.csv|모든 파일(*.*)|*.*";
        dialog.FilterIndex = 1;
        dialog.FileName.clear();
        if (!dialog.Execute())
            return;
        if (DataGrid->SaveToCSV(dialog.FileName))
            MessageBox("자료를 저장했습니다", "확인", InfoFlags);
        else
            Warn("자료를 저장하지 못했습니다.");
    } catch (...) {
        ShowMessage("Error - 202");
    }
}

void TF1::GridRegStaGridHint(TObject *, int ARow, int ACol, std::string &HintStr)
{
    if (ARow <= 0)
        return;
    // The path cell may show only the end of its path.
    const std::string path = ACol == 3 ? GridRegSta->Cell(3, ARow) : std::string();
    HintStr = path.empty() ? GridRegSta->Cell(2, ARow) : path;
}

void TF1::lblWhichDTMouseDown(TObject *, TMouseButton Button, TShiftState Shift, int, int)
{
    if (Button != mbLeft || !(Shift & ssCtrl) || !(Shift & ssShift))
        return;
    TStringGrid *g = DataGrid;
    if (g->Col() != 3 || g->Row() != 1)
        return;
    try {
        for (int c = 5; c <= 29; ++c) {
            if (c == 10 || c == 11)
                continue;
            if (g->IsHiddenColumn(c))
                g->UnHideColumn(c);
            else
                g->HideColumn(c);
        }
        for (int r = 1; r < g->RowCount(); ++r)
            for (int c = 5; c <= 29; ++c) {
                if (c == 6 || c == 19 || c == 29)
                    continue;
                const std::string text = g->Cell(c, r);
                if (text >= std::string("   "))
                    g->SetCell(c, r, Fixed4(StrToFloat(Trim(text))));
            }
    } catch (...) {
        ShowCurrentException();
    }
}

void TF1::cbMouseRDClick(TObject *)
{
    try {
        const bool on = cbMouseRD->Checked();
        // Dragging a point must not draw a zoom rectangle as well.
        if (SectionFrame)
            SectionFrame->sgPaintBox->SetRectZoomEnabled(!on);
        if (!on)
            DrawPoints(*this);
    } catch (...) {
        ShowMessage("Error - 173");
    }
}
