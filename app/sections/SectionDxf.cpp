// Section drawings: the DXF page of the section page, the drawing behind a
// section on the survey and print pages, and sections taken from a drawing.
#include "SectionDxf.h"

#include "Failures.h"
#include "FilePaths.h"
#include "Format.h"
#include "Fm1.h"
#include "MeasGridDraw.h"
#include "ModelCommon.h"
#include "ModelBinding.h"
#include "ModelGlobals.h"
#include "SectDxf.h"
#include "SectDxfInput.h"
#include "SectExtent.h"
#include "SectRegistry.h"
#include "SectionEditing.h"
#include "SectionUi.h"
#include "TextCodec.h"
#include "TmpEntity.h"
#include "ViewContext.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <QRadioButton>

#include <vector>

using namespace SectionUi;

namespace {

// The grid's rows as section-to-drawing entries, in grid order, up to the first row without a name.
std::vector<TSelSeg> DxfRows(const TStringGrid &grid)
{
    std::vector<TSelSeg> rows;
    for (int r = 1; r < grid.RowCount() && !SortsBelowOneBlank(grid.Cell(0, r)); ++r)
        rows.push_back({0.0, 0.0, grid.Cell(0, r), grid.Cell(1, r)});
    return rows;
}

// The kind the radio buttons choose: 0 excavation, 1 shotcrete, 2 lining.
int DxfKind(const TF1 &f)
{
    if (f.rbdxf0->isChecked()) return 0;
    if (f.rbdxf2->isChecked()) return 2;
    return 1;
}

// The drawing of a file put into the section view in place of what it showed.
void ShowDrawing(const std::string &path)
{
    if (!SectionFrame) return;
    try {
        SectionFrame->ResetDrawing();
    } catch (const EDrawingLoad &) {
        // Without the template the section's drawing is shown all the same.
    }
    SectionFrame->LoadDrawing(path);
}

// The polylines captured from the section view.
std::vector<TDxfPolyline> CapturedPolylines()
{
    std::vector<TDxfPolyline> out;
    for (const auto &e : SectionFrame->Captured) {
        if (e->Kind != "POLYLINE") continue;
        TDxfPolyline pl;
        for (int k = 0; k < e->Count; ++k) pl.push_back({e->X[k], e->Y[k], e->W[k]});
        out.push_back(std::move(pl));
    }
    return out;
}

bool Filled(const TStringGrid &g, int col, int row) { return SortsAboveOneBlank(g.Cell(col, row)); }

} // namespace

void LoadSectDxf(TF1 &f1, const std::string &name)
{
    TStringGrid &grid = *f1.GridSectDXF;
    grid.SetHint("0");
    const TSectDxfLookup found = LoadSectDxf(name, DxfRows(grid), f1.cbDXF->Checked());
    if (found.Row <= 0) return;
    grid.SetHint(std::to_string(found.Row));
    if (!found.Loaded()) return;
    try {
        ShowDrawing(found.Path);
    } catch (const EDrawingLoad &) {
        // The design section is drawn all the same.
    }
}

bool ApplySectDxfGrid(TF1 &f1)
{
    const TStringGrid &grid = *f1.GridSectDXF;
    std::vector<TSelSeg> list;
    for (int r = 1; r < grid.RowCount() && !SortsBelowOneBlank(grid.Cell(0, r)) && !SortsBelowOneBlank(grid.Cell(1, r));
         ++r) {
        // The project file keeps both texts in CP949: they must come back as typed,
        // and the section's name whole, as the section has it. A typed name is held to
        // what every file keeps; the name of a section read with a longer one stays usable.
        const int known = FindSectIndex(grid.Cell(0, r), false);
        const bool registered = known >= 0 && known < SectCount;
        for (int c : {0, 1}) {
            const std::string &text = grid.Cell(c, r);
            const std::string refusal = c == 1       ? Cp949Refusal(text)
                                        : registered ? SectNameStoredRefusal(text)
                                                     : SectNameFileRefusal(text);
            if (!refusal.empty()) {
                Warn(std::to_string(r) + "행: " + QuotedName(text) + "\n" + refusal);
                return false;
            }
        }
        list.push_back({0.0, 0.0, FitFixedField(grid.Cell(0, r), 256), FitFixedField(grid.Cell(1, r), 256)});
    }
    SectDxfList = std::move(list);
    return true;
}

void ShowSectDxfGrids(TF1 &f1)
{
    TStringGrid &full = *f1.GridSectDXF, &names = *f1.GridSectDXF2;
    full.ClearRows(1, full.RowCount() - 1);
    names.ClearRows(1, names.RowCount() - 1);
    full.SetRowCount(50);
    names.SetRowCount(2);
    for (std::size_t i = 0; i < SectDxfList.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const TSelSeg &e = SectDxfList[i];
        if (row >= full.RowCount()) full.AddRow();
        full.SetCell(0, row, e.SectName);
        full.SetCell(1, row, e.DxfName);
        if (row + 1 >= full.RowCount()) full.AddRow();
        names.SetCell(0, row, e.SectName);
        names.SetCell(1, row, ExtractFileName(e.DxfName));
        names.AddRow();
    }
}

// ---- the DXF page ----

void TF1::btnSectDxfViewClick(TObject *)
{
    Guarded("Error - 53", [this] {
        GridSectDXF->SetHint("0");
        const int row = GridSectDXF->Row();
        if (row <= 0) return;
        GridSectDXF->SetHint(std::to_string(row));
        const std::string path = GridSectDXF->Cell(1, row);
        if (!FileExists(path)) return;
        try {
            ShowDrawing(path);
        } catch (const EDrawingLoad &e) {
            Warn(e.what());
        }
    });
}

void TF1::AdvGlowButton31Click(TObject *)
{
    Guarded("Error - 116", [this] {
        // The row last shown; before the first "보 기" the empty hint ends the command with its error.
        const int row = StrToInt(GridSectDXF->Hint());
        const std::string name = row > 0 ? GridSectDXF->Cell(0, row) : std::string();
        if (row <= 0 || SortsBelowOneBlank(name) || name == " ") {
            Warn(NoSectNameForDxf);
            return;
        }
        // Refused before the grids are filled: a name registration would refuse changes nothing.
        const std::string refusal = SectNameRefusal(name);
        if (!refusal.empty()) {
            Warn(refusal);
            return;
        }
        if (!SectionFrame) return;
        const int kind = DxfKind(*this);
        const std::string layer = SectDxfLayer(kind);
        SectionFrame->ClearCaptured();
        SectionFrame->CaptureLayerEntities(layer, "POLYLINE");
        SectionFrame->CaptureLayerEntities(layer, "LWPOLYLINE");
        const std::vector<TDxfPolyline> polylines = CapturedPolylines();
        SectionFrame->ClearCaptured();
        TSegList left, right;
        const TDxfSectStatus status = SectFromPolylines(polylines, left, right);
        if (status != TDxfSectStatus::Taken) {
            Warn(DxfSectRefusal(status, layer));
            return;
        }
        ShowSectGrids(*this, 0, left, right);
        if (RegisterSect(*this, name, kind, 0) == 1)
            Inform(SectKindLabel(kind, 0) + ": " + name + " 으로 등록되었습니다.", "확인");
    });
}

void TF1::AdvGlowButton30Click(TObject *)
{
    Guarded("Error - 45", [this] {
        if (ApplySectDxfGrid(*this)) SaveProject("0");
    });
}

void TF1::btnSectDxfOpenClick(TObject *)
{
    Guarded("Error - 148", [this] {
        const std::string path = AskFileToOpen(*this, "DXF 파일(*.DXF)|*.DXF");
        if (path.empty()) return;
        const int row = GridSectDXF->Row();
        if (!FileExists(path) || row <= 0) return;
        GridSectDXF->SetCell(0, row, ChangeFileExt(ExtractFileName(path), ""));
        GridSectDXF->SetCell(1, row, path);
        btnViewSelSectClick(GridSectDXF);
    });
}

void TF1::GridSectDXFDblClickCell(TObject *, int ARow, int ACol)
{
    Guarded("Error - 149", [&] {
        if (ARow <= 0 || ACol != 1) return;
        if (!Filled(*GridSectDXF, 1, ARow)) {
            GridSectDXF->SetRow(ARow);
            btnSectDxfOpenClick(GridSectDXF);
            return;
        }
        FolderDialog1.Title = "폴더 바꾸기";
        FolderDialog1.Directory = ExtractFileDir(GridSectDXF->Cell(1, ARow));
        if (!FolderDialog1.Execute() || FolderDialog1.Directory.empty()) return;
        // Only the drawings the new folder holds move there.
        for (int r = 1; r < GridSectDXF->RowCount() && Filled(*GridSectDXF, 1, r); ++r) {
            const std::string moved = JoinPath(FolderDialog1.Directory, ExtractFileName(GridSectDXF->Cell(1, r)));
            if (FileExists(moved)) GridSectDXF->SetCell(1, r, moved);
        }
    });
}

void TF1::GridSectDXF2GridHint(TObject *, int ARow, int ACol, std::string &HintStr)
{
    (void)ACol;
    Guarded("Error - 195", [&] {
        HintStr.clear();
        if (ARow <= 0 || !Filled(*GridSectDXF2, 1, ARow)) return;
        if (ARow - 1 < static_cast<int>(SectDxfList.size())) HintStr = SectDxfList[ARow - 1].DxfName;
    });
}

void TF1::GridSectDXF2DblClickCell(TObject *, int, int) {}

void TF1::cbDXFClick(TObject *)
{
    if (!SectionFrame) return;
    SectionFrame->sgPaintBox->hide();
    // The view comes back whatever the drawing does.
    struct Shown {
        ~Shown() { SectionFrame->sgPaintBox->show(); }
    } shown;
    try {
        SectionFrame->ResetDrawing();
        // The page's own section: another page (the section editor's 보 기) may have made another
        // one current since.
        std::string name = CurSectName;
        int layer = CurSectLayer;
        if (pSurv->ActivePage() == pSurvStd) {
            name = lblMeasSectNamePD->Caption();
            layer = lblWhichPD->Tag();
        } else if (!CurSel2Meas.SectName.empty()) {
            name = CurSel2Meas.SectName;
            layer = CurSel2Meas.Layer;
        }
        ::SelectSect(*this, name, layer);
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        CalcCurSectExtent(minX, minY, maxX, maxY);
        DrawCross(*this, minX, minY, maxX, maxY);
        if (Pager1->ActivePage() == pSurvey && pSurv->ActivePage() == pSurvData) DrawDataGrid(ViewContext());
        ZoomSectionView(*this);
    } catch (...) {
        QuietFailure("cbDXFClick");
    }
}
