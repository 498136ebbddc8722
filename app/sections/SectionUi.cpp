// What the handlers of the section pages share.
#include "SectionUi.h"

#include "Dialogs.h"
#include "Fm1.h"
#include "Format.h"
#include "ModelBinding.h"
#include "ModelGlobals.h"
#include "SectExtent.h"
#include "SectionEditing.h"
#include "MeasGridDraw.h"
#include "ViewContext.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <algorithm>

namespace SectionUi {

void Guarded(const char *failure, const std::function<void()> &work)
{
    try {
        work();
    } catch (...) {
        MessageBox(failure, "주의", WarnFlags);
    }
}

void Warn(const std::string &text) { MessageBox(text, "주의", WarnFlags); }

void Inform(const std::string &text, const std::string &caption) { MessageBox(text, caption, InfoFlags); }

std::string AskFileToOpen(TF1 &f, const std::string &filter)
{
    f.OpenDialog1.Title = "";
    f.OpenDialog1.Filter = filter + "|모든 파일(*.*)|*.*";
    f.OpenDialog1.FilterIndex = 1;
    f.OpenDialog1.InitialDir = f.ProjectFolder;
    f.OpenDialog1.FileName = "";
    if (!f.OpenDialog1.Execute()) return {};
    return f.OpenDialog1.FileName;
}

TCentreCrossOptions CrossOptions(const TF1 &f)
{
    TCentreCrossOptions options;
    options.RowNumberLabels = f.btnYeogul && f.btnYeogul->Tag() == 1;
    options.Shaft = IsShaft != 0;
    options.ShaftAngleDMS = EditNumber(f.ed_cpt_a);
    return options;
}

namespace {

// The box of the cross drawn since the view was last fitted.
struct TCrossBox {
    bool Drawn = false;
    double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
} crossBox;

} // namespace

void DrawCross(TF1 &f, double minX, double minY, double maxX, double maxY)
{
    DrawSectionCentreCross(SectionFrame, CrossOptions(f), minX, minY, maxX, maxY, 0, 0);
    crossBox = {SectionFrame != nullptr, minX, minY, maxX, maxY};
}

void CrossForEditorLists(TF1 &f)
{
    // Each box holds the section origin, so the three together make the box of all six lists.
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int kind = 0; kind < 3; ++kind) {
        TSegList left = EditorSectList(f, kind, -1), right = EditorSectList(f, kind, 1);
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        CalcSegListExtent(left, right, x0, y0, x1, y1);
        minX = std::min(minX, x0);
        minY = std::min(minY, y0);
        maxX = std::max(maxX, x1);
        maxY = std::max(maxY, y1);
    }
    DrawCross(f, minX, minY, maxX, maxY);
}

namespace {

// The outline last drawn on the editing layer, and the drawing it was drawn into.
struct TEditOutline {
    bool Drawn = false;
    unsigned Drawing = 0;
    TSegList L, R;
} editOutline;

} // namespace

void DrawEditLayer(TF1 &f, int lineKind)
{
    DrawDesignSection(SectionFrame, SectionColours(f), lineKind, -1, EditorSectList(f, lineKind, -1),
                      EditorSectList(f, lineKind, 1), 0, 0);
    if (lineKind != 0 || !SectionFrame) return;
    editOutline = {true, SectionFrame->ResetCount(), EditorSectList(f, 0, -1), EditorSectList(f, 0, 1)};
    ShowGridPointsBesideEditor(f);
}

void ShowGridPointsBesideEditor(TF1 &f)
{
    if (!SectionFrame) return;
    // The outline drawn into another drawing than the one shown is not beside the points.
    const bool shown = editOutline.Drawn && editOutline.Drawing == SectionFrame->ResetCount();
    static const TSegList none;
    RedrawDataGridBeside(f.ViewContext(), shown ? editOutline.L : none, shown ? editOutline.R : none);
}

void ZoomSectionView(TF1 &f)
{
    if (!SectionFrame) return;
    if (crossBox.Drawn) {
        const TCrossBox box = crossBox;
        SectionFrame->DeleteLayerEntities("_CL");
        SectionFrame->ZoomExtents();
        DrawSectionCentreCross(SectionFrame, CrossOptions(f), box.MinX, box.MinY, box.MaxX, box.MaxY, 0, 0);
        crossBox.Drawn = false;
    }
    SectionFrame->ZoomExtents();
}

} // namespace SectionUi
