// The section-per-station page 구간별 단면 / 이격량.
#include "SectionStations.h"

#include "CellTable.h"

#include "Fm1.h"
#include "ModelCommon.h"
#include "Format.h"
#include "ModelBinding.h"
#include "ModelGlobals.h"
#include "Sect.h"
#include "SectionDxf.h"
#include "SectionEditing.h"
#include "SectionUi.h"
#include "StationMarker.h"
#include "TextCodec.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <vector>

using namespace SectionUi;

namespace {

constexpr int kNameList = 5;  // the section names among the main window's editor lists

bool Shaft() { return IsShaft != 0; }

// The drawing named for a section in GridSectDXF2 (file name only); "" when none.
std::string DrawingOf(const TF1 &f, const std::string &name)
{
    const TStringGrid &g = *f.GridSectDXF2;
    for (int r = 1; r < g.RowCount(); ++r)
        if (!SortsBelowOneBlank(g.Cell(0, r)) && g.Cell(0, r) == name) return g.Cell(1, r);
    return {};
}

// The row of GridSelSect naming a section; 0 when none does.
int SelSectRow(const TF1 &f, const std::string &name)
{
    const TStringGrid &g = *f.GridSelSect;
    for (int r = 1; r < g.RowCount(); ++r)
        if (g.Cell(0, r) == name) return r;
    return 0;
}

// The page's layer boxes as a row of GridSelSect says.
void CheckLayers(TF1 &f, int row)
{
    f.cbE3->SetChecked(f.GridSelSect->Cell(1, row) == "Y");
    f.cbS3->SetChecked(f.GridSelSect->Cell(2, row) == "Y");
    f.cbL3->SetChecked(f.GridSelSect->Cell(3, row) == "Y");
}

void ClearData(TStringGrid *g) { g->ClearRows(1, g->RowCount() - 1); }

// The station a number typed into column 0 or 1 of a row stands for: in distance
// input column 1 holds a length, so the mark goes to the interval's end.
bool MarkedStation(const TF1 &f, int col, int row, const std::string &text, double &station)
{
    if (!TryStrToFloat(text, station)) return false;
    double start = 0;
    if (col == 1 && !Shaft() && f.cbDistanceInput->Checked() && TryStrToFloat(f.GridSel->Cell(0, row), start))
        station += start;
    return true;
}

} // namespace

TSelTable SelTableOf(const TStringGrid &grid)
{
    TSelTable t;
    for (int r = 0; r < grid.RowCount(); ++r) t.Rows.push_back({grid.Cell(0, r), grid.Cell(1, r), grid.Cell(2, r)});
    return t;
}

void PutSelTable(TStringGrid &grid, const TSelTable &table)
{
    grid.SetRowCount(std::max(2, table.RowCount()));
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            if (grid.Cell(c, r) != table.Cell(c, r)) grid.SetCell(c, r, table.Cell(c, r));
}

bool ApplySelGrid(TF1 &f1)
{
    const TSelTable grid = SelTableOf(*f1.GridSel);
    // The apply shows the table anew: a row it did not take would be gone unseen.
    if (const int row = SelRowToName(grid, Shaft(), f1.cbDistanceInput->Checked()); row > 0) {
        Warn(RowToCheckText(row));
        return false;
    }
    TSel table;
    ReadSelTable(grid, Shaft(), f1.cbDistanceInput->Checked(), table);
    for (auto &row : table.Rows) row->DxfName = FitFixedField(DrawingOf(f1, row->SectName), 256);
    if (!ApplySectDxfGrid(f1)) return false;
    SelTable = std::move(table);
    return true;
}

void ShowSectSelGrids(TF1 &f1)
{
    TStringGrid &sects = *f1.GridSelSect;
    ClearData(&sects);
    sects.SetRowCount(2);
    auto *combo = f1.findChild<TComboBox *>("cbSelSect");
    if (combo) combo->ClearItems();
    for (int k = 0; k < static_cast<int>(SectList.size()); ++k) {
        TSect &s = *SectList[k];
        sects.SetCell(0, k + 1, s.Name);
        for (int layer = 0; layer < 3; ++layer) sects.SetCell(layer + 1, k + 1, s.Recount(layer) > 0 ? "Y" : "N");
        if (combo) combo->AddItem(s.Name);
        sects.AddRow();
    }
    TSelTable t = SelTableOf(*f1.GridSel);
    ShowSelTable(t, SelTable, Shaft(), f1.cbDistanceInput->Checked());
    PutSelTable(*f1.GridSel, t);
    f1.GridSel->SetModified(false);
}

void MakeSectNameList(TF1 &f1)
{
    ShowSectSelGrids(f1);
    ShowSectDxfGrids(f1);
    ShowSectList(f1);
    for (TframePaintBox *frame : {PlanFrame, ProfileFrame, SectionFrame, PrintFrame})
        if (frame) frame->ZoomExtents();
    if (f1.EditorLists.size() > kNameList) {
        TStringList &names = f1.EditorLists[kNameList];
        names.Clear();
        names.Add(ZoneSectName);
        for (int r = 1; r < f1.GridSelSect->RowCount() && !SortsBelowOneBlank(f1.GridSelSect->Cell(0, r)); ++r)
            names.Add(f1.GridSelSect->Cell(0, r));
    }
    f1.GridSel->SetModified(false);
}

bool btnSelSectApplyClick(TF1 &f1)
{
    bool applied = false;
    Guarded("Error - 35", [&f1, &applied] {
        // A cell still being typed is finished first, taken or refused; a refused one
        // stays open with its text, said once, and nothing is applied.
        f1.cbAD3->setFocus();
        if (!f1.GridSel->FinishEdit()) return;
        if (!ApplySelGrid(f1)) return;
        applied = true;
        f1.SaveProject("0");
        MakeSectNameList(f1);
    });
    return applied;
}

namespace {

// A switch that would rewrite the rows past a row the apply names: the row is
// named and the box goes back to what it showed, the grid as typed.
bool SwitchRefused(TCheckBox &box, int row)
{
    if (row <= 0) return false;
    box.SetChecked(!box.Checked());
    Warn(RowToCheckText(row));
    return true;
}

} // namespace

void cbDistanceInputClick(TF1 &f1)
{
    if (Shaft()) return;
    TSelTable t = SelTableOf(*f1.GridSel);
    const bool on = f1.cbDistanceInput->Checked();
    if (SwitchRefused(*f1.cbDistanceInput, DistanceSwitchRowToName(t, on))) return;
    if (SwitchDistanceInput(t, on)) PutSelTable(*f1.GridSel, t);
}

void TF1::cbE2SInputClick(TObject *)
{
    if (!Shaft()) return;
    TSelTable t = SelTableOf(*GridSel);
    if (SwitchRefused(*cbE2SInput, TopDownSwitchRowToName(t))) return;
    if (SwitchTopDownInput(t, cbE2SInput->Checked())) PutSelTable(*GridSel, t);
}

void TF1::AdvGlowButton38Click(TObject *)
{
    for (TStringGrid *g : {GridSel, GridSelSect, GridSectDXF2}) ClearData(g);
}

void TF1::AdvGlowButton32Click(TObject *) { ClearData(GridOffSec); }

// ---- GridSel ----

void TF1::GridSelGetEditorType(TObject *, int ACol, int ARow, TEditorType &AEditor)
{
    Guarded("Error - 52", [&] {
        if (ARow <= 0 || ACol != 2 || EditorLists.size() <= kNameList || EditorLists[kNameList].Count() == 0)
            return;
        AEditor = edComboList;
        GridSel->ClearComboString();
        for (const std::string &name : EditorLists[kNameList]) GridSel->AddComboString(name);
    });
}

void TF1::GridSelCanEditCell(TObject *, int ARow, int ACol, bool &)
{
    Guarded("Error - 87", [&] {
        if (GridBlockCopyMode) return;
        TSelTable t = SelTableOf(*GridSel);
        if (PrefillSelStart(t, ACol, ARow, Shaft(), cbDistanceInput->Checked())) GridSel->SetCell(0, ARow, t.Cell(0, ARow));
    });
}

void TF1::GridSelCellValidate(TObject *, int ACol, int ARow, std::string &Value, bool &Valid)
{
    Guarded("Error - 166", [&] {
        if (ACol == 2) {
            if (SortsBelowOneBlank(Value)) {
                Valid = false;
            } else if (Value != ZoneSectName) {
                const int row = SelSectRow(*this, Value);
                if (row <= 0) {
                    Valid = false;
                } else {
                    GridSelSect->SetRow(row);
                    CheckLayers(*this, row);
                }
            }
        } else if (Trim(Value).empty()) {
            // An emptied cell is simply empty (its row is then partly filled, and the
            // apply names it); only a text that is no number is refused, and said so.
            Value.clear();
        } else {
            double station = 0;
            Valid = MarkedStation(*this, ACol, ARow, Value, station);
            if (Valid)
                ShowStationMarker(*this, station);
            else
                Warn(Trim(GridSel->Cell(ACol, 0)) + " 값이 숫자가 아닙니다.");
        }
    });
}

void TF1::GridSelClickCell(TObject *, int ARow, int ACol)
{
    double station = 0;
    if (ARow > 0 && (ACol == 0 || ACol == 1) && MarkedStation(*this, ACol, ARow, GridSel->Cell(ACol, ARow), station))
        ShowStationMarker(*this, station);
}

void TF1::GridSelDblClickCell(TObject *, int, int) {}

namespace {
// The section the page last drew, to draw it again as the design gives it now.
std::string ShownSectStaSection;
} // namespace

void RedrawSectStaView(TF1 &f1)
{
    for (int r = 1; r < f1.GridSelSect->RowCount(); ++r)
        if (!ShownSectStaSection.empty() && f1.GridSelSect->Cell(0, r) == ShownSectStaSection &&
            FindSectIndex(ShownSectStaSection, false) >= 0) {
            f1.GridSelSectDblClickCell(f1.GridSelSect, r, 0);
            return;
        }
    if (SectionFrame) SectionFrame->ResetDrawing();
}

void TF1::GridSelSectDblClickCell(TObject *, int ARow, int)
{
    Guarded("Error - 208", [&] {
        if (ARow <= 0 || SortsBelowOneBlank(GridSelSect->Cell(0, ARow))) return;
        const std::string name = GridSelSect->Cell(0, ARow);
        ShownSectStaSection = name;
        CheckLayers(*this, ARow);
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        ::CalcSectExtent(*this, name, -1, minX, minY, maxX, maxY);
        if (!SectionFrame) return;
        SectionFrame->sgPaintBox->hide();
        struct Shown {
            ~Shown() { SectionFrame->sgPaintBox->show(); }
        } shown;
        SectionFrame->ResetDrawing();
        ::SelectSect(*this, name, -1);
        DrawCross(*this, minX, minY, maxX, maxY);
        ZoomSectionView(*this);
    });
}
