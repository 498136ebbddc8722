// The intersection-point tab of 평면 선형: grid layout per IP type, typed
// cells, the check, the conversion and the apply command.
#include "AlignmentInput.h"

#include "Failures.h"
#include "Fm1.h"
#include "Format.h"
#include "IPGeometry.h"
#include "IPGridRows.h"
#include "ModelGlobals.h"
#include "PlanProfileDraw.h"
#include "TRoad.h"
#include "ViewContext.h"
#include "fmFrameBox.h"

namespace {

void Warn(const std::string& text) { MessageBox(text, "주의", WarnFlags); }

}  // namespace

// A copy as plain values: the check and the readers work on it, so the grid itself changes only
// where WriteTable puts cells back.
TCellTable TableOf(const TStringGrid& grid)
{
    TCellTable t(grid.ColCount(), grid.RowCount());
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c) t.SetCell(c, r, grid.Cell(c, r));
    return t;
}

// Stops at the smaller of the two sizes and leaves cells beyond it as they are; a cell whose text
// already matches is not set again.
void WriteTable(TStringGrid& grid, const TCellTable& table)
{
    for (int r = 0; r < table.RowCount() && r < grid.RowCount(); ++r)
        for (int c = 0; c < table.ColCount() && c < grid.ColCount(); ++c)
            if (grid.Cell(c, r) != table.Cell(c, r)) grid.SetCell(c, r, table.Cell(c, r));
}

void RedrawPlanAndSave(TF1& f1)
{
    f1.update();
    if (PlanFrame) {
        PlanFrame->ResetDrawing();
        const TViewContext ctx = f1.ViewContext();
        DrawPlanIPs(ctx);
        // The axis offset line is drawn between the IPs and the alignment, and only when the
        // offset table has rows.
        if (OffTable.Count > 0) DrawAxisOffsetLine(ctx, 1);
        DrawPlanAlignment(ctx);
    }
    f1.SaveProject("0");
}

void ShowNotice(const TNotice& notice)
{
    MessageBox(notice.Text, notice.Caption,
               MB_OK | MB_ICONWARNING | MB_TOPMOST | (notice.TaskModal ? MB_TASKMODAL : 0u));
}

// False only when the user declines the change; the grid is then untouched. With `ask` false the
// data goes without a question.
bool SetIPGridLayout(TF1& f1, bool ask)
{
    TStringGrid& grid = *f1.HIPGrid;
    // Counting stops at four filled cells below the header, so a grid with three is cleared
    // without asking and one with four asks first.
    int filled = 0;
    for (int r = 1; r < grid.RowCount() && filled < 4; ++r)
        for (int c = 0; c < grid.ColCount() && filled < 4; ++c)
            if (Filled(grid.Cell(c, r))) ++filled;
    if (ask && filled >= 4 &&
        MessageBox("현재 자료가 있습니다. IP유형을 바꾸면 자료가 모두 삭제 됩니다.\n\n IP 유형을 바꾸겠습니까 ?", "주의",
                   QuestionFlags) != IDYES) {
        // The Tag still holds the last accepted type, since it is set only after a layout is
        // finished, so the box can go back to it.
        f1.cbIPType->SetItemIndex(f1.cbIPType->Tag());
        return false;
    }
    f1.lblIPType->SetTag(0);
    // Row 0 is cleared too, because the headers differ by type; SetIPGridColumns writes the new
    // ones below.
    grid.ClearRows(0, grid.RowCount());
    for (QWidget* w : std::initializer_list<QWidget*>{f1.ArcGrid, f1.lblArcGrid, f1.edIPArcSSta, f1.bbArcGrid})
        w->setVisible(false);
    int type = f1.cbIPType->ItemIndex();
    // An index outside 0 to 2, such as -1 for no selection, falls back to type 0 in the box as
    // well, so box and columns agree.
    if (type < 0 || type > 2) {
        f1.cbIPType->SetItemIndex(0);
        type = 0;
    }
    grid.SetRowCount(IPGridRows);
    SetIPGridColumns(grid, type);
    // The layout is accepted: a loader that set the type itself gets it kept too.
    f1.cbIPType->SetTag(type);
    return true;
}

void SetIPGridColumns(TStringGrid& grid, int type)
{
    const std::vector<std::string>& headers = IPGridHeaders(type);
    grid.SetColCount(static_cast<int>(headers.size()));
    for (std::size_t c = 0; c < headers.size(); ++c) {
        grid.SetCell(static_cast<int>(c), 0, headers[c]);
        grid.SetColWidths(static_cast<int>(c), c == 0 ? 55 : c <= 2 ? 85 : 66);
    }
}

// Returns the result of CheckIPRows, or -1 on an exception. `first` and `last` are the row range
// the readers need, so this runs before them; they start at -1.
int CheckIPGrid(TF1& f1, int& first, int& last)
{
    first = last = -1;
    f1.lblIPType->SetTag(0);
    try {
        TCellTable table = TableOf(*f1.HIPGrid);
        const int result = CheckIPRows(table, f1.cbIPType->ItemIndex(), first, last, ShowNotice);
        // Written back whatever the result, so changes the check makes to the table show in the
        // grid even when it refuses the rows.
        WriteTable(*f1.HIPGrid, table);
        return result;
    } catch (...) {
        QuietFailure("CheckIPGrid");
        return -1;
    }
}

int ReadIPGrid(TF1& f1, int type, int first, int last, std::vector<tagIP>& list)
{
    try {
        return ReadIPRows(TableOf(*f1.HIPGrid), type, first, last, list, ShowNotice);
    } catch (...) {
        Warn("IP 자료에 이상이 있습니다.!");
        return -1;
    }
}

int ReadSubwayIPGrid(TF1& f1, int first, int last, std::vector<tagIPSub>& list)
{
    try {
        return ReadSubwayIPRows(TableOf(*f1.HIPGrid), first, last, list, ShowNotice);
    } catch (...) {
        Warn("IP 자료에 이상이 있습니다.!");
        return -1;
    }
}

// The label's Tag is 1 while the conversion runs. On result 1 it takes the value the conversion
// left in `tag`; on another result it goes back to 0. Without a road nothing is touched.
int CalcRoadFromIP(TF1& f1, std::vector<tagIP>& list, double startSta)
{
    if (!Road) return -1;
    int tag = 1;
    f1.lblIPType->SetTag(1);
    const int result = CalcRoadFromIP(*Road, list, startSta, tag, ShowNotice);
    f1.lblIPType->SetTag(result == 1 ? tag : 0);
    return result;
}

// This conversion hands back no tag value, so the 1 set beforehand stays on success and is taken
// back otherwise.
int CalcRoadFromSubwayIP(TF1& f1, std::vector<tagIPSub>& list, double startSta, const std::vector<std::string>& names)
{
    if (!Road) return -1;
    f1.lblIPType->SetTag(1);
    const int result = CalcRoadFromSubwayIP(*Road, list, startSta, ShowNotice, names);
    if (result != 1) f1.lblIPType->SetTag(0);
    return result;
}

// ---- handlers ----

void TF1::cbIPTypeChange(TObject*)
{
    try {
        SetIPGridLayout(*this);
        // After a refusal the index has already gone back to the Tag, so this stores the same
        // value again.
        cbIPType->SetTag(cbIPType->ItemIndex());
    } catch (...) {
        ShowMessage("Error - 2");
    }
}

void TF1::HIPGridCellValidate(TObject*, int ACol, int ARow, std::string& Value, bool& Valid)
{
    try {
        // The IP files separate their fields with ",": a name holding one would shift them.
        if (ACol == 0 && ARow > 0 && Value.find(',') != std::string::npos) {
            Warn("IP 이름에는 ',' 를 쓸 수 없습니다.");
            Valid = false;
            return;
        }
        // The whole table goes along with the cell, as it stands before the new value is stored.
        Value = NormaliseIPCell(TableOf(*HIPGrid), ACol, ARow, Value);
    } catch (...) {
        ShowMessage("Error - 129");
    }
}

// Check, start station, read and conversion run in this order, and a failure in one returns before
// the element grid, the drawing and the save are reached.
void TF1::AdvGlowButton5Click(TObject*)
{
    try {
        if (!Road) Road = CreateTRoad();
        if (!Road) return;
        lblIPType->SetTag(0);
        const int type = cbIPType->ItemIndex();
        int first = -1, last = -1;
        if (CheckIPGrid(*this, first, last) == -1) return;
        double startSta = 0.0;
        if (!TryStrToFloat(edIPSSta->Text(), startSta)) {
            Warn("IP 시작 Sta 값이 틀립니다.");
            return;
        }
        int result = -1;
        if (type == ipClothoid || type == ipCubic) {
            // The list is program-wide, so it is emptied first: a refused read leaves no records
            // of an earlier conversion for the reports.
            IPList.clear();
            if (ReadIPGrid(*this, type, first, last, IPList) < 1) return;
            result = CalcRoadFromIP(*this, IPList, startSta);
        } else if (type == ipSubway) {
            IPSubList.clear();
            if (ReadSubwayIPGrid(*this, first, last, IPSubList) <= 0) {
                Warn("IP 자료에 이상이 있습니다.!");
                return;
            }
            // tagIPSub holds numbers only, so the names travel beside it, one for each grid row
            // from `first` to `last`.
            std::vector<std::string> names;
            for (int r = first; r <= last; ++r) names.push_back(HIPGrid->Cell(0, r));
            result = CalcRoadFromSubwayIP(*this, IPSubList, startSta, names);
        }
        // Also the way out for a type that is none of the three, where `result` is still -1.
        if (result <= 0) return;

        Road->CalcLength();
        ShowElemGrid(*this);
        ApplyElemGrid(*this);
        Road->CalcLength();
        RedrawPlanAndSave(*this);
    } catch (...) {
        ShowMessage("Error - 3");
    }
}

// ---- resets: the grid's data rows emptied, its size and headers kept ----

void TF1::AdvGlowButton2Click(TObject*)
{
    HIPGrid->ClearRows(1, HIPGrid->RowCount() - 1);
    edIPSSta->SetText("0");
}

void TF1::AdvGlowButton3Click(TObject*)
{
    ArcGrid->ClearRows(1, ArcGrid->RowCount() - 1);
    edIPArcSSta->SetText("0");
}
