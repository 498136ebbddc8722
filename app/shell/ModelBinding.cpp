/*
 * Connects the main window's controls to the model's plain-value computations. Hooks installed at
 * start let the model show messages and reach the section view, and they must be removed while the
 * window still lives. The point functions read the shaft centre from the edits, load the point's
 * own station section and then call the model overload of the same name. Section selection
 * likewise turns the active page and check boxes into view flags before passing them on.
 */
#include "ModelBinding.h"

#include "Dialogs.h"
#include "Fm1.h"
#include "Format.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "Reduction.h"
#include "SectExtent.h"
#include "SectSelect.h"
#include "ShellSeams.h"
#include "TRoad.h"
#include "ViewFrames.h"

namespace {


void ShowLibraryMessage(const char* text, const char* caption)
{
    MessageBox(text ? text : "", caption ? caption : "", WarnFlags);
}

// The shaft centre as the reduction reads it; false when either edit holds no number.
bool ShaftCentre(const TF1& f1, double& n, double& e)
{
    return TryStrToFloat(f1.ed_cpt_n->Text(), n) && TryStrToFloat(f1.ed_cpt_e->Text(), e);
}

// Leaves mode unset when it returns false, so callers must stop then. Outside a shaft the edits
// are not read and the centre passes as 0, 0.
bool ReduceMode(const TF1& f1, TReduceMode& mode)
{
    double n = 0.0, e = 0.0;
    if (IsShaft && !ShaftCentre(f1, n, e)) return false;
    mode = ProgramReduceMode(n, e);
    return true;
}

// The layer boxes of the page on show, with the handler that applies them to the section view.
void SetLayerChecks(TF1& f1, int layer)
{
    // The second set of boxes is the default for every page except the two base-data pages tested
    // below.
    TCheckBox *e = f1.cbE2, *s = f1.cbS2, *l = f1.cbL2;
    void (TF1::*handler)(TObject*) = &TF1::cbE2Click;
    if (f1.Pager1->ActivePage() == f1.pBaseData) {
        if (f1.pBaseDataEd->ActivePage() == f1.pSection) {
            e = f1.cbE1, s = f1.cbS1, l = f1.cbL1;
            handler = &TF1::cbE1Click;
        } else if (f1.pBaseDataEd->ActivePage() == f1.pSectSta) {
            e = f1.cbE3, s = f1.cbS3, l = f1.cbL3;
            handler = &TF1::cbE3Click;
        }
    }
    // A negative layer ticks all three boxes; otherwise one at most. Layer 1 gives E off, S on, L
    // off, and 3 would clear them all. The handler runs after the last box is set, so it sees the
    // final combination.
    e->SetChecked(layer == 0 || layer < 0);
    s->SetChecked(layer == 1 || layer < 0);
    l->SetChecked(layer == 2 || layer < 0);
    (f1.*handler)(e);
}

} // namespace

TSectionColours SectionColours(const TF1& f1)
{
    return {f1.btnTE->Color(), f1.btnTS->Color(), f1.btnTL->Color()};
}

void InstallModelServices(TF1& f1)
{
    SetAlinexMessageHandler(&ShowLibraryMessage);
    ModelMessageHook = [](const std::string& text, const std::string& caption) {
        MessageBox(text, caption, WarnFlags);
    };
    // The hooks keep this bare pointer, so they must not outlive the window. Colours are read from
    // the swatches at each call, not copied here.
    TF1* window = &f1;
    InstallSectionViewHooks(SectionFrame, [window] { return SectionColours(*window); });
    // The section page's drawing list, not only the one last applied, names the drawing.
    if (SectionFrame) SectionViewHooks.LoadSectDxf = [window](const std::string& name) { LoadSectDxf(*window, name); };
    SectionViewHooks.SetLayerChecks = [window](int layer) { SetLayerChecks(*window, layer); };
}

void UninstallModelServices()
{
    SetAlinexMessageHandler(nullptr);
    ModelMessageHook = nullptr;
    InstallSectionViewHooks(nullptr, {});
    SectionViewHooks.SetLayerChecks = nullptr;
}

int ProcessAPoint(TF1& f1, TTunPnt* p, bool useNominalSta, bool secondSection)
{
    TReduceMode mode;
    if (!ReduceMode(f1, mode)) {
        MessageBox(IsShaft ? "ProcessAPointOrtho" : "ProcessAPoint", "주의", WarnFlags);
        return -1;
    }
    // The lists may hold whatever a page made of them since (the section editor's grids, another
    // station's drawing): the point is reduced against its own station's design section.
    if (p) TakeStationSect(p->TargetSta, p->Which, secondSection, f1.SettingsPath);
    return ProcessAPoint(p, useNominalSta, secondSection, mode);
}

// Unlike ProcessAPoint, this needs a numeric shaft centre even when IsShaft is off.
int ProcessAPointOrtho(TF1& f1, TTunPnt* p, bool secondSection)
{
    double n = 0.0, e = 0.0;
    if (!ShaftCentre(f1, n, e)) {
        MessageBox("ProcessAPointOrtho", "주의", WarnFlags);
        return -1;
    }
    if (p) TakeStationSect(p->TargetSta, p->Which, false, f1.SettingsPath);
    return ProcessAPointOrtho(p, secondSection, ProgramReduceMode(n, e));
}

void SelectSect(TF1& f1, const std::string& name, int layer)
{
    TSelectSectView view;
    const bool survey = f1.Pager1->ActivePage() == f1.pSurvey;
    const bool sheet = f1.Pager1->ActivePage() == f1.pPrint && f1.pReport->ActivePage() == f1.pPrt;
    view.ShowDxf = (survey || sheet) && f1.cbDXF->Checked();
    const bool measuring = survey && (f1.pSurv->ActivePage() == f1.pSurvMan || f1.pSurv->ActivePage() == f1.pSurvAuto);
    // The second section needs a manual or automatic measuring page, either double-section box
    // ticked and a valid second target; one missing condition gives the single section.
    view.SecondSection =
        measuring && (f1.cbDblSectM->Checked() || f1.cbDblSectA->Checked()) && MeasTarget2ndValid != 0;
    SelectSect(name, layer, view);
}

void CalcSectExtent(TF1& f1, const std::string& name, int layer, double& minX, double& minY, double& maxX,
                    double& maxY)
{
    const TSectArcLabels arc = CalcSectExtent(name, layer, minX, minY, maxX, maxY);
    // Without a valid arc the labels keep their previous values.
    if (!arc.Valid) return;
    f1.lblTbmR->SetCaption(FloatToStr(arc.R));
    f1.lblTbmCX->SetCaption(FloatToStr(arc.CX));
    f1.lblTbmCY->SetCaption(FloatToStr(arc.CY));
}
