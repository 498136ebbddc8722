// Handlers of the section page 단면: the six outline grids, the command panel
// below them and the registry page beside them.
#include "Fm1.h"

#include "CellTable.h"
#include "DesignSection.h"
#include "Format.h"
#include "ModelBinding.h"
#include "ModelGlobals.h"
#include "SectExtent.h"
#include "SectOffset.h"
#include "SectRegistry.h"
#include "SectionEditing.h"
#include "SectionUi.h"
#include "TextCodec.h"
#include "ViewContext.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <functional>
#include <string>

using namespace SectionUi;

namespace {

// What each of the six grids edits, and the failure texts of its handlers.
struct TGridRole {
    TStringGrid *grid;
    int side;       // -1 left, +1 right
    int lineKind;   // 0 outline, 1 display line, 2 bottom line
    bool prefill;   // a new line starts where the one above ends
    const char *editorFailure, *canEditFailure, *dblClickFailure, *selectFailure;
};

enum TGridId { gL, gR, gL_AD, gR_AD, gL_BT, gR_BT };

TGridRole Role(TF1 &f, TGridId id)
{
    switch (id) {
    case gL: return {f.GridL, -1, 0, true, "Error - 48", "Error - 74", "Error - 79", "Error - 81"};
    case gR: return {f.GridR, 1, 0, true, "Error - 49", "Error - 75", "Error - 80", "Error - 82"};
    case gL_AD:
        return {f.GridL_AD, -1, 1, false, "GridL_ADGetEditorType", "GridL_ADCanEditCell", nullptr, "Error - 83"};
    case gR_AD: return {f.GridR_AD, 1, 1, false, "GridR_ADGetEditorType", "Error - 76", nullptr, "Error - 84"};
    case gL_BT: return {f.GridL_BT, -1, 2, false, "Error - 50", "Error - 77", "Error - 79", "Error - 85"};
    case gR_BT: return {f.GridR_BT, 1, 2, false, "Error - 51", "Error - 78", "Error - 80", "Error - 86"};
    }
    return {};
}

// The line kind of the editing page shown; -1 for pSectOld.
int ShownLineKind(const TF1 &f)
{
    const int page = f.pSectionEd->ActivePageIndex();
    return page >= 0 && page <= 2 ? page : -1;
}

// ---- the shared grid handlers ----

void GetEditorType(TF1 &f, const TGridRole &g, int col, int row, TEditorType &editor)
{
    if (row <= 0 || col != scKind) return;
    editor = edComboList;
    g.grid->ClearComboString();
    const TStringList kinds = f.EditorLists.size() > 4 ? f.EditorLists[4] : TStringList{KindArcText, KindLineText};
    for (const std::string &k : kinds) g.grid->AddComboString(k);
}

void CanEditCell(const TGridRole &g, int row, int col, bool &canEdit)
{
    if (GridBlockCopyMode) return;
    TSectTable t = SectTableOf(*g.grid);
    if (!SectCellEditable(t, col, row)) canEdit = false;
    if (g.prefill && PrefillLineStart(t, col, row)) {
        g.grid->SetCell(scX1, row, t.Cell(scX1, row));
        g.grid->SetCell(scY1, row, t.Cell(scY1, row));
    }
}

void DblClickCell(TF1 &f, const TGridRole &g, int row, int col)
{
    TSectTable t = SectTableOf(*g.grid);
    const TSegList &list = EditorSectList(f, g.lineKind, g.side);
    bool changed = false;
    if (col == scX1 && row >= 2 && row - 2 < static_cast<int>(list.size()))
        changed = JoinLineToAxis(t, row, list[row - 2]);
    if (col == scAngle) changed = AnglesToInterior(t, row, GridAngleUnit(f)) || changed;
    if (changed) PutSectTable(*g.grid, t);
}

void SelectCell(TF1 &f, const TGridRole &g, int row)
{
    TSegList &list = EditorSectList(f, g.lineKind, g.side);
    // Moving between cells is typing: a row not finished yet is no error.
    if (g.side < 0)
        ReadSectGridL(f, g.lineKind, list, true);
    else
        ReadSectGridR(f, g.lineKind, list, true);
    if (!SectionFrame) return;
    SectionFrame->Refresh();
    if (row >= 1 && row - 1 < static_cast<int>(list.size()))
        HighlightSectionSegment(SectionFrame, CrossOptions(f), RGBColor(255, 0, 0), g.side, list[row - 1]);
}

void CellValidate(const TGridRole &g, int col, int row, const std::string &value)
{
    TSectTable t = SectTableOf(*g.grid);
    if (!InteriorTyped(t, col, row, value)) return;
    g.grid->SetCell(scStart, row, "");
    g.grid->SetCell(scEnd, row, "");
}

// The left and right grid of the editing page shown (none for pSectOld).
TStringGrid *ShownGrid(TF1 &f, int side)
{
    const int kind = ShownLineKind(f);
    return side < 0 ? LeftSectGrid(f, kind) : RightSectGrid(f, kind);
}

// Exchanges the two ends of the line in the current row of a grid of the page
// shown, then reads the grid and highlights the reversed piece.
void SwapLineEnds(TF1 &f, int side)
{
    TStringGrid *grid = ShownGrid(f, side);
    if (!grid) return;
    const int row = grid->Row();
    if (row < 1 || grid->Cell(scKind, row) != KindLineText) return;
    for (int c : {scX1, scY1}) {
        const std::string start = grid->Cell(c, row);
        grid->SetCell(c, row, grid->Cell(c + 2, row));
        grid->SetCell(c + 2, row, start);
    }
    bool canSelect = true;
    const int col = grid->Col();
    const int kind = ShownLineKind(f);
    if (kind == 0) (side < 0 ? f.GridLSelectCell(grid, col, row, canSelect) : f.GridRSelectCell(grid, col, row, canSelect));
    if (kind == 1)
        (side < 0 ? f.GridL_ADSelectCell(grid, col, row, canSelect) : f.GridR_ADSelectCell(grid, col, row, canSelect));
    if (kind == 2)
        (side < 0 ? f.GridL_BTSelectCell(grid, col, row, canSelect) : f.GridR_BTSelectCell(grid, col, row, canSelect));
}

// The excavation outline by the thickness, once the shotcrete outline of the
// grids came to `outline`. The question is asked when the outline was stored
// and also when its replacement was declined: a surveyor who keeps the
// shotcrete outline registered before may still want its excavation. An
// outline refused for a gap derives nothing (the offset would bridge the gap),
// and the surveyor is told so; empty grids have nothing to derive from.
void ExcavationByThickness(TF1 &f, TStoreResult outline)
{
    if (outline == TStoreResult::LeftGap || outline == TStoreResult::RightGap) {
        Warn(NoExcavationFromRefusedMessage);
        return;
    }
    if (outline == TStoreResult::Empty) return;
    if (MessageBox("두께로 옵셋된 굴착 단면은 왜곡이 있을 수 있습니다.\n사용시 각별한 주의가 필요합니다.!\n\n"
                   "두께로 굴착단면 계산을 계속 할까요 ?",
                   "주의", QuestionFlags) != IDYES)
        return;
    // A declined replacement left the current outline as it was: the offset
    // is of the outline the grids show.
    if (outline == TStoreResult::Declined) {
        ReadSectGridL(f, 0, EditorSectList(f, 0, -1));
        ReadSectGridR(f, 0, EditorSectList(f, 0, 1));
    }
    RegisterExcavationByThickness(f, StrToFloat(f.edESectThick->Text()));
}

// Registers the outline, display line and bottom line of a layer under the
// name typed; shotcrete may derive the excavation outline by the thickness.
void RegisterLayer(TF1 &f, int layer)
{
    const std::string name = f.edtSectName->Text();
    const std::string refusal = SectNameRefusal(name);
    if (!refusal.empty()) {
        Warn(refusal);
        return;
    }
    TStoreResult outline = TStoreResult::Empty;
    RegisterSect(f, name, layer, 0, &outline);
    if (layer == 1 && f.cbESectThick->Checked()) ExcavationByThickness(f, outline);
    RegisterSect(f, name, layer, 1);
    RegisterSect(f, name, layer, 2);
    // The section registered may be the one measured points in the view were reduced against.
    ShowGridPointsBesideEditor(f);
}

} // namespace

// ---- grid events ----

#define SECTION_GRID_EVENTS(Name, Id)                                                                     \
    void TF1::Name##GetEditorType(TObject *, int ACol, int ARow, TEditorType &AEditor)                  \
    {                                                                                                   \
        const TGridRole g = Role(*this, Id);                                                            \
        Guarded(g.editorFailure, [&] { GetEditorType(*this, g, ACol, ARow, AEditor); });                \
    }                                                                                                   \
    void TF1::Name##CanEditCell(TObject *, int ARow, int ACol, bool &CanEdit)                           \
    {                                                                                                   \
        const TGridRole g = Role(*this, Id);                                                            \
        Guarded(g.canEditFailure, [&] { CanEditCell(g, ARow, ACol, CanEdit); });                        \
    }                                                                                                   \
    void TF1::Name##SelectCell(TObject *, int, int ARow, bool &)                                        \
    {                                                                                                   \
        const TGridRole g = Role(*this, Id);                                                            \
        Guarded(g.selectFailure, [&] { SelectCell(*this, g, ARow); });                                  \
    }                                                                                                   \
    void TF1::Name##CellValidate(TObject *, int ACol, int ARow, std::string &Value, bool &)             \
    {                                                                                                   \
        const TGridRole g = Role(*this, Id);                                                            \
        Guarded(#Name "CellValidate", [&] { CellValidate(g, ACol, ARow, Value); });                     \
    }                                                                                                   \
    void TF1::Name##RowMoved(TObject *, int, int ToIndex)                                               \
    {                                                                                                   \
        const TGridRole g = Role(*this, Id);                                                            \
        Guarded(#Name "RowMoved", [&] {                                                                 \
            PutSectTable(*g.grid, SectTableOf(*g.grid));                                                \
            g.grid->SetRow(ToIndex);                                                                    \
        });                                                                                             \
    }

SECTION_GRID_EVENTS(GridL, gL)
SECTION_GRID_EVENTS(GridR, gR)
SECTION_GRID_EVENTS(GridL_AD, gL_AD)
SECTION_GRID_EVENTS(GridR_AD, gR_AD)
SECTION_GRID_EVENTS(GridL_BT, gL_BT)
SECTION_GRID_EVENTS(GridR_BT, gR_BT)
#undef SECTION_GRID_EVENTS

// The display-line grids have no double-click actions.
#define SECTION_GRID_DBLCLICK(Name, Id)                                                                 \
    void TF1::Name##DblClickCell(TObject *, int ARow, int ACol)                                         \
    {                                                                                                   \
        const TGridRole g = Role(*this, Id);                                                            \
        Guarded(g.dblClickFailure, [&] { DblClickCell(*this, g, ARow, ACol); });                        \
    }

SECTION_GRID_DBLCLICK(GridL, gL)
SECTION_GRID_DBLCLICK(GridR, gR)
SECTION_GRID_DBLCLICK(GridL_BT, gL_BT)
SECTION_GRID_DBLCLICK(GridR_BT, gR_BT)
#undef SECTION_GRID_DBLCLICK

// ---- the command panel ----

namespace {

// Reads the grid pair of a line kind into its current lists and draws them on
// the editing layer, as "적 용" does; false, with the message saying which
// half, when a grid holds an arc over half a turn, or a row at which its
// reading would stop with pieces left out (the lists stay).
bool ApplyLineKind(TF1 &f, int kind)
{
    const bool left = CheckArcAnglesL(f, kind), right = CheckArcAnglesR(f, kind);
    if (!left || !right) {
        const char *half = !left && !right ? "좌/우측" : !left ? "좌측" : "우측";
        Warn(std::string(half) + " " + SectLineKindWord(kind) + "에 180도가 넘는 호가 있어 적용하지 않았습니다.");
        return false;
    }
    if (NameSectRowsLeftOut(f, kind)) return false;
    ReadSectGridL(f, kind, EditorSectList(f, kind, -1));
    ReadSectGridR(f, kind, EditorSectList(f, kind, 1));
    DrawEditLayer(f, kind);
    return true;
}

} // namespace

void RedrawSectionEditorView(TF1 &f)
{
    if (!SectionFrame) return;
    SectionFrame->ResetDrawing();
    CrossForEditorLists(f);
    for (int kind : {1, 2, 0}) DrawEditLayer(f, kind);
    ZoomSectionView(f);
}

void TF1::AdvGlowButton11Click(TObject *)
{
    Guarded("Error - 5", [this] {
        // Sized to the section shown before the grids are read.
        CrossForEditorLists(*this);
        for (int kind : {1, 2, 0}) ApplyLineKind(*this, kind);
        ZoomSectionView(*this);
    });
}

void TF1::btnDefBTClick(TObject *)
{
    Guarded("Error - 34", [this] {
        // The lines close the outline the grids show: outline grids changed since
        // the lists were last read from them are applied first, as "적 용" would.
        TSegList &outL = EditorSectList(*this, 0, -1), &outR = EditorSectList(*this, 0, 1);
        if (!outL.empty() && !outR.empty() && (GridL->Modified() || GridR->Modified())) {
            CrossForEditorLists(*this);
            const bool applied = ApplyLineKind(*this, 0);
            ZoomSectionView(*this);
            if (!applied) return;
        }
        if (outL.empty() || outR.empty()) {
            CrossForEditorLists(*this);
            ReadSectGridL(*this, 0, outL);
            ReadSectGridR(*this, 0, outR);
            DrawEditLayer(*this, 0);
            ZoomSectionView(*this);
            Warn("기준이 되는 단면이 없습니다.");
            return;
        }
        const int kind = ShownLineKind(*this);
        if (kind >= 0) AddDefaultBottomLines(*this, kind);
    });
}

void TF1::AdvGlowButton22Click(TObject *)
{
    Guarded("AdvGlowButton22Click", [this] { SwapLineEnds(*this, -1); });
}

void TF1::AdvGlowButton23Click(TObject *)
{
    Guarded("AdvGlowButton23Click", [this] { SwapLineEnds(*this, 1); });
}

void TF1::AdvGlowButton29Click(TObject *)
{
    Guarded("AdvGlowButton29Click", [this] {
        for (int side : {-1, 1}) {
            TStringGrid *grid = ShownGrid(*this, side);
            if (!grid) continue;
            grid->ClearRows(1, grid->RowCount() - 1);
            PutSectTable(*grid, SectTableOf(*grid));
            // The lists still hold what the grids held.
            grid->SetModified(true);
        }
    });
}

void TF1::AdvPanel9MouseDown(TObject *, Qt::MouseButton Button, bool DoubleClick, int X, int Y)
{
    Guarded("Error - 165", [&] {
        if (Button == Qt::RightButton && DoubleClick && X > 725 && X < 780 && Y > 4 && Y < 26) {
            btnOpenSec->SetVisible(true);
            btnSaveSectDB->SetVisible(true);
        }
    });
}

// ---- the registry page ----

void TF1::AdvGlowButton34Click(TObject *)
{
    Guarded("Error - 31", [this] { RegisterLayer(*this, 0); });
}

void TF1::AdvGlowButton33Click(TObject *)
{
    Guarded("Error - 30", [this] { RegisterLayer(*this, 1); });
}

void TF1::AdvGlowButton36Click(TObject *)
{
    Guarded("Error - 32", [this] { RegisterLayer(*this, 2); });
}

void TF1::btnViewSelSectClick(TObject *)
{
    Guarded("Error - 6", [this] {
        const int row = SectGrid->Row();
        if (row <= 0) return;
        const std::string name = SectGrid->Cell(0, row);
        const int layer = SectLabelLayer(SectGrid->Cell(1, row));
        if (layer < 0) return;
        edtSectName->SetText(name);
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        ::CalcSectExtent(*this, name, layer, minX, minY, maxX, maxY);
        if (SectionFrame) {
            SectionFrame->sgPaintBox->hide();
            // The view comes back whatever the drawing does.
            struct Shown {
                ~Shown() { SectionFrame->sgPaintBox->show(); }
            } shown;
            SectionFrame->ResetDrawing();
            ::SelectSect(*this, name, layer);
            DrawCross(*this, minX, minY, maxX, maxY);
            ZoomSectionView(*this);
        } else {
            ::SelectSect(*this, name, layer);
        }
        ShowSectInEditor(*this, name, layer);
    });
}

void TF1::SectGridDblClick(TObject *) { btnViewSelSectClick(SectGrid); }

void TF1::AdvGlowButton28Click(TObject *)
{
    Guarded("Error - 33", [this] {
        const int row = SectGrid->Row();
        DeleteSectEntry(*this, row);
        ShowSectList(*this);
        // The row at the deleted one's place, or the nearest filled one above it.
        for (int r = row; r >= (row == 1 ? 1 : 2); --r)
            if (r < SectGrid->RowCount() && SortsAboveOneBlank(SectGrid->Cell(0, r))) {
                SectGrid->SetRow(r);
                break;
            }
    });
}
