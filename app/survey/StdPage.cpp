// The standard-section page: a design section taken by station or by name, its standard points
// computed by limit heights or angles, drawn as a numbered chain, listed with their world
// coordinates in a vertical shaft, and saved as a TMF (with TIN) or NEZ file.
#include "AutoRun.h"
#include "BlastPage.h"
#include "ChangeZone.h"
#include "Fm1.h"
#include "Format.h"
#include "Geomex.h"
#include "MeasFiles.h"
#include "MeasGridDraw.h"
#include "MeasuredGrid.h"
#include "Measure.h"
#include "MeasuredOpen.h"
#include "MeasTarget.h"
#include "ModelBinding.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "PageBuild.h"
#include "Sect.h"
#include "SectExtent.h"
#include "SectSelect.h"
#include "StationBox.h"
#include "SectionStations.h"
#include "StdPage.h"
#include "StdPoints.h"
#include "TRoad.h"
#include "TextCodec.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

using namespace PageBuild;

namespace {

void Warn(const std::string& text) { MessageBox(text, "주의", WarnFlags); }

std::string F3(double v) { return FormatFloat("0.000", v); }
std::string F4(double v) { return FormatFloat("0.0000", v); }

const char* const LayerNames[3] = {"굴착", "쇼크리트", "라이닝"};
const char* const LayerDrawings[3] = {"T-E", "T-S", "T-L"};

// The layer of the radio buttons; -1 with none checked.
int RadioLayer(const TF1& f1)
{
    return f1.rb_pd_e->Checked() ? 0 : f1.rb_pd_s->Checked() ? 1 : f1.rb_pd_l->Checked() ? 2 : -1;
}

// The names of a transition zone's two sections for the hint of the section label, "" otherwise.
std::string ZoneHint(const std::string& name)
{
    return name == ZoneSectName ? ZoneSectBefore + "\n\n" + ZoneSectAfter : "";
}

// How the page's section was chosen and what it drew. The section label names the section 계산
// takes; this keeps where it came from, so that after a design change the label, the station's
// design values and the drawing follow the design as it is then: a station's section is looked up
// again, a named one taken as registered then, and one no longer there leaves the page empty.
struct TStdRequest {
    double Sta = 0.0, Offset = 0.0, Interval = 1.0, First = 0.0, Second = 0.0;
    bool ByAngle = false, World = false;
};
struct TStdChoice {
    enum { None, ByStation, ByName } How = None;
    double Sta = 0.0;          // the station 선택 took
    std::string Name;          // the section chosen by name
    int Layer = -1;            // the layer of the drawing
    bool Computed = false;     // the drawing is 계산's: outline, guides and the points of Request
    TStdRequest Request;
    std::uint64_t Design = 0;  // the design the section was last looked up in
};
TStdChoice Choice;

void ShowSection(TF1& f1, const std::string& name, int layer)
{
    if (SectionFrame) SectionFrame->ResetDrawing();
    ::SelectSect(f1, name, layer);
    f1.lblMeasSectNamePD->SetHint(ZoneHint(name));
    if (SectionFrame) SectionFrame->ZoomExtents();
}

// Pixels between a guide and its caption; the caption of the left end starts four such steps off.
constexpr double GuideStepPx = 20.0;
constexpr double LeftCaptionStepsPx = 4 * GuideStepPx;

// Radius of the angle guides: beyond the section's farthest corner.
double AngleGuideRadius(double minX, double minY, double maxX, double maxY)
{
    const double ax = std::max(std::fabs(minX), std::fabs(maxX)), ay = std::max(std::fabs(minY), std::fabs(maxY));
    return 1.1 * std::sqrt(ax * ax + ay * ay);
}

// The guides of the limits in the section view, their captions placed a number of pixels off at
// the view's present zoom.
void DrawLimitGuides(bool byAngle, double first, double second)
{
    TframePaintBox* v = SectionFrame;
    if (!v) return;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    CalcCurSectExtent(minX, minY, maxX, maxY);
    const char* g = "STD_SANG";
    const char* n = "STD_SEANG";
    v->RemoveOverlay(n);
    if (byAngle) {
        const double R = AngleGuideRadius(minX, minY, maxX, maxY);
        const double s = v->PixelsToLength(GuideStepPx);
        v->AddOverlayLine(clBlue, 0, -R, 0, R, 0, g, n);
        v->AddOverlayLine(clBlue, 0, 0, 0, 0, R, g, n);
        v->AddOverlayText("0°[dms]", clBlue, R, s, g, n);
        v->AddOverlayText("180°[dms]", clBlue, -R - v->PixelsToLength(LeftCaptionStepsPx), s, g, n);
        v->AddOverlayText("90°[dms]", clBlue, 0, R + s, g, n);
        if (std::fabs(DMSToRAD(first) - DMSToRAD(second)) >= 0.0001) {
            const double a = DMSToDEG(first) * std::numbers::pi / 180.0, b = DMSToDEG(second) * std::numbers::pi / 180.0;
            v->AddOverlayLine(clRed, 0, 0, 0, R * std::cos(a), R * std::sin(a), g, n);
            v->AddOverlayLine(clRed, 0, 0, 0, R * std::cos(b), R * std::sin(b), g, n);
            v->AddOverlayText("시작각", clRed, R * std::cos(a), R * std::sin(a), g, n);
            v->AddOverlayText("종료각", clRed, R * std::cos(b), R * std::sin(b), g, n);
        }
    } else {
        const double c = 0.2 * (maxX - minX);
        if (std::fabs(first - second) >= 0.0001) {
            for (auto [h, text] : {std::pair{first, "상단"}, {second, "하단"}}) {
                v->AddOverlayLine(clRed, 0, minX - c, h, maxX + c, h, g, n);
                v->AddOverlayText(text, clRed, maxX + c, h, g, n);
            }
        }
    }
    v->sgPaintBoxPaint();
}

// Zooms the section view out from its drawing's extents until the limit guides and their
// captions fit as well (they reach beyond the outline, and the captions stand pixels off their
// guides), then draws the guides again for that zoom. A view not laid out yet is left alone.
void FitLimitGuides(bool byAngle, double first, double second)
{
    TframePaintBox* v = SectionFrame;
    if (!v || !v->sgPaintBox || !v->GetCADImage()) return;
    CadViewTransform& view = v->sgPaintBox->View();
    CadBox box = CadViewExtents(*v->GetCADImage(), view.Projection());
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    CalcCurSectExtent(minX, minY, maxX, maxY);
    const QFontMetrics fm(v->CanvasFont());
    const auto width = [&](const char* text) { return fm.horizontalAdvance(QString::fromUtf8(text)) + 4.0; };
    const double textHeight = fm.height() + 4.0;
    // Pixels the captions need beyond the box of the guides, on each side.
    double left = 0, right = 0, top = 0, bottom = 0;
    if (byAngle) {
        const double R = AngleGuideRadius(minX, minY, maxX, maxY);
        box.Add(CadVec3{-R, 0, 0});
        box.Add(CadVec3{R, R, 0});
        left = LeftCaptionStepsPx + 4.0;  // "180°[dms]" starts that far left of its guide
        right = std::max({width("0°[dms]"), width("시작각"), width("종료각")});
        top = GuideStepPx + 4.0;
        bottom = textHeight;
        if (std::fabs(DMSToRAD(first) - DMSToRAD(second)) >= 0.0001)
            for (double dms : {first, second}) {
                const double a = DMSToDEG(dms) * std::numbers::pi / 180.0;
                box.Add(CadVec3{R * std::cos(a), R * std::sin(a), 0});
            }
    } else if (std::fabs(first - second) >= 0.0001) {
        const double c = 0.2 * (maxX - minX);
        for (double h : {first, second}) {
            box.Add(CadVec3{minX - c, h, 0});
            box.Add(CadVec3{maxX + c, h, 0});
        }
        right = std::max(width("상단"), width("하단"));
        bottom = textHeight;
    } else {
        return;
    }
    if (!box.valid) return;
    // The same free border as a fit to the extents leaves.
    const double margin = 0.02;
    const double aw = view.ViewportWidth() * (1 - 2 * margin) - left - right;
    const double ah = view.ViewportHeight() * (1 - 2 * margin) - top - bottom;
    if (aw <= 0 || ah <= 0) return;
    double k = std::numeric_limits<double>::infinity();
    if (box.Width() > 0) k = std::min(k, aw / box.Width());
    if (box.Height() > 0) k = std::min(k, ah / box.Height());
    if (!std::isfinite(k) || k <= 0) return;
    const CadViewPoint centre{(box.minX - left / k + box.maxX + right / k) / 2,
                              (box.minY - bottom / k + box.maxY + top / k) / 2};
    view.PushHistory();
    view.SetView(centre, k);
    DrawLimitGuides(byAngle, first, second);
    v->Refresh();
}

// The points of a shaft section with their world and section coordinates.
void FillOrthoGrid(TStringGrid& g, const std::vector<TTunPnt>& pts)
{
    g.ClearRows(1, g.RowCount() - 1);
    g.SetRowCount(static_cast<int>(pts.size()) + 1);
    for (std::size_t k = 0; k < pts.size(); ++k) {
        const TTunPnt& p = pts[k];
        const int r = static_cast<int>(k) + 1;
        g.SetCell(0, r, std::to_string(r));
        const double values[] = {p.n, p.e, p.z, p.sect_x, p.sect_y};
        for (int c = 0; c < 5; ++c) g.SetCell(c + 1, r, F4(values[c]));
    }
}

// The measuring target the points are saved with; false (told) for a station off the alignment.
bool SavedTarget(TF1& f1, double sta, TSel2Meas& t)
{
    t = TSel2Meas();
    CalcCurSectExtent(t.MinX, t.MinY, t.MaxX, t.MaxY);
    t.Sta = sta;
    t.SectName = f1.lblMeasSectNamePD->Caption();
    t.Layer = f1.lblWhichPD->Tag();
    if (IsShaft) return true;
    const double hOff = LenientFloat(f1.lblCenterOffPD->Caption());
    double e0 = 0, n0 = 0, e = 0, n = 0;
    int idx = -1;
    if (!Road || Road->SetOut(sta, hOff, e0, n0, e, n, idx) == 0 || idx < 0) {
        Warn("잘못된 스테이션 입니다.");
        return false;
    }
    t.AlignN = n0;
    t.AlignE = e0;
    t.CentN = n;
    t.CentE = e;
    t.HOff = hOff;
    t.VOff = LenientFloat(f1.lblEleOffPD->Caption());
    t.Elev = LenientFloat(f1.lblAElePD->Caption());
    t.CentElev = LenientFloat(f1.lblTElePD->Caption());
    return true;
}

void SaveStdPoints(TF1& f1, double sta, const std::vector<TTunPnt>& pts)
{
    TSel2Meas target;
    if (!SavedTarget(f1, sta, target)) return;
    TSaveDialog& d = f1.SaveDialog1;
    d.InitialDir = f1.ProjectFolder;
    d.DefaultExt = ".TMF";
    d.Filter = "터널 측정 파일(*.TMF)|*.TMF|NEZ(쉼표 분리)(*.NEZ)|*.NEZ|모든 파일(*.*)|*.*";
    d.FilterIndex = 1;
    d.FileName = "";
    if (!d.Execute() || d.FileName.empty()) return;
    const int written = d.FilterIndex == 2 ? WriteNEZ(d.FileName, pts) : WriteTMF(f1, d.FileName, pts, target, true);
    Warn(written == 1 ? "표준 단면을 저장했습니다." : SaveFailureText(d.FileName, written, "표준 단면을 저장하지 못했습니다."));
}

// The page holds no section: its label blank, its list and shaft grid empty.
void EmptySectionLabels(TF1& f1)
{
    f1.lblMeasSectNamePD->SetCaption(" ");
    f1.lblMeasSectNamePD->SetHint("");
    f1.cbSelSect->SetItemIndex(-1);
    f1.GridOrthoNez->ClearRows(1, f1.GridOrthoNez->RowCount() - 1);
}

// The section goes from the page: nothing is shown, and 계산 asks for one to be chosen.
void DropChoice(TF1& f1)
{
    Choice = TStdChoice();
    EmptySectionLabels(f1);
    if (SectionFrame) SectionFrame->ResetDrawing();
}

// 선택 up to the section: the station's design values and its section's name shown; false (told
// when `loud`) where the design gives the station no registered section.
bool ShowStationSection(TF1& f1, double sta, bool loud)
{
    const auto refuse = [loud](const char* text) {
        if (loud) Warn(text);
        return false;
    };
    f1.cbSelSect->SetItemIndex(-1);
    for (TLabel* l : {f1.lblCenterOffPD, f1.lblEleOffPD, f1.lblAElePD, f1.lblTElePD}) l->SetCaption("0.000");
    if (!IsShaft && (!Road || Road->GetSegIndex(sta) < 0)) return refuse("스테이션이 없습니다.!");
    std::string name, dxf;
    // A name in the table with no section registered under it gives the station none either.
    if (SelTable.GetSectAtSta(sta, name, dxf, false) < 0 || FindSectIndex(name, false) < 0)
        return refuse("단면이 없습니다.!");
    if (!IsShaft) {
        double hOff = 0.0, vOff = 0.0;
        if (OffTable.Count > 0 && TargetOffsets(sta, sta, false, hOff, vOff)) {
            f1.lblCenterOffPD->SetCaption(F3(hOff));
            f1.lblEleOffPD->SetCaption(F3(vOff));
        }
        if (Road->VN > 0) {
            const double elev = Road->CalcElev(sta);
            if (elev == NoValue) return refuse("계획고가 없습니다.");
            f1.lblAElePD->SetCaption(F3(elev));
            f1.lblTElePD->SetCaption(F3(elev + LenientFloat(f1.lblEleOffPD->Caption())));
        }
    }
    f1.lblMeasSectNamePD->SetCaption(name);
    f1.cbSelSect->SetItemIndex(f1.cbSelSect->findText(ToQ(name), Qt::MatchExactly));
    return true;
}

// 선택 at `sta`: the section the design gives the station taken and drawn; false (told) where
// there is none to draw, the page then showing nothing of another station.
bool SelectStation(TF1& f1, double sta)
{
    f1.cbSelSect->SetEnabled(false);
    if (!ShowStationSection(f1, sta, true)) {
        DropChoice(f1);
        return false;
    }
    Choice = TStdChoice();
    Choice.How = TStdChoice::ByStation;
    Choice.Sta = sta;
    Choice.Layer = RadioLayer(f1);
    Choice.Design = DesignNow(f1);
    const std::string name = f1.lblMeasSectNamePD->Caption();
    if (Choice.Layer < 0) return true;
    if (!IsShaft && name == ZoneSectName && CalcChangeZoneSect(Choice.Layer, sta, f1.SettingsPath) != 1) {
        if (SectionFrame) SectionFrame->ResetDrawing();
        return false;
    }
    ShowSection(f1, name, Choice.Layer);
    return true;
}

enum class TFollowed { Same, Changed, Gone };

// Whether the layer the page draws of a registered section still has an outline (a transition
// zone's is built at its station when drawn); without one there is nothing of it to draw or compute.
bool DrawnLayerOutlined(const std::string& name, int layer)
{
    const int index = FindSectIndex(name, false);
    if (index < 0) return false;
    return index == ZoneSectIndex || layer < 0 || layer > 2 || GetSectSegCount(index, layer, 0) > 0;
}

// The page's section looked up again where the design has changed since: a station's in the table,
// a named one among the registered sections. A section whose drawn layer lost its outline (only
// that layer deleted) goes from the page as a deleted section does. Quiet: the page tells by what
// it shows.
TFollowed FollowDesign(TF1& f1)
{
    if (Choice.How == TStdChoice::None) return TFollowed::Same;
    const std::uint64_t design = DesignNow(f1);
    if (design == Choice.Design) return TFollowed::Same;
    Choice.Design = design;
    const bool byStation = Choice.How == TStdChoice::ByStation;
    const bool found = byStation ? ShowStationSection(f1, Choice.Sta, false) : FindSectIndex(Choice.Name, false) >= 0;
    if (!found || !DrawnLayerOutlined(byStation ? f1.lblMeasSectNamePD->Caption() : Choice.Name, Choice.Layer)) {
        DropChoice(f1);
        return TFollowed::Gone;
    }
    if (!byStation) f1.lblMeasSectNamePD->SetCaption(Choice.Name);
    return TFollowed::Changed;
}

// 계산's drawing of the section the current lists hold: its outline, the limit guides and the
// numbered points, fitted to the view, and in a shaft their list. The request's result; a refusal
// is told when `loud`, the outline and guides then shown alone.
int DrawStdPoints(TF1& f1, const std::string& name, int layer, const TStdRequest& r, bool loud,
                  std::vector<TTunPnt>& pts)
{
    if (SectionFrame) {
        SectionFrame->ResetDrawing();
        DrawDesignSection(SectionFrame, SectionColours(f1), 0, -1, SegL, SegR, 0.0, 0.0);
    }
    DrawLimitGuides(r.ByAngle, r.First, r.Second);
    const int n =
        loud ? StdPointsRequest(f1, name, layer, r.Sta, r.Offset, r.Interval, r.First, r.Second, r.ByAngle, pts, r.World)
        : r.ByAngle
            ? StdPointsByAngle(f1, name, layer, r.Sta, r.Offset, r.Interval, r.First, r.Second, pts, r.World)
            : StdPointsByHeight(f1, name, layer, r.Sta, r.Offset, r.Interval, r.First, r.Second, pts, r.World);
    if (n < 0) return n;
    DrawPointChain(f1.ViewContext(), pts, clBlue, "STD_PTLIST");
    if (SectionFrame) SectionFrame->ZoomExtents();
    FitLimitGuides(r.ByAngle, r.First, r.Second);
    if (IsShaft) FillOrthoGrid(*f1.GridOrthoNez, pts);
    return n;
}

// The page's drawing made again as the design now gives its section: 선택's section, or 계산's
// outline, guides and points with the limits they were computed with; nothing where the section
// cannot be drawn.
void DrawChoice(TF1& f1)
{
    const std::string name = f1.lblMeasSectNamePD->Caption();
    const int index = FindSectIndex(name, false);
    const int layer = Choice.Layer;
    if (Choice.How == TStdChoice::None || index < 0 || layer < 0 ||
        (index == ZoneSectIndex && CalcChangeZoneSect(layer, Choice.Sta, f1.SettingsPath) != 1)) {
        if (SectionFrame) SectionFrame->ResetDrawing();
        return;
    }
    if (!Choice.Computed) {
        ShowSection(f1, name, layer);
        return;
    }
    TakeSectLists(index, layer);
    std::vector<TTunPnt> pts;
    // No outline, nothing drawn: the limit guides never stand alone.
    if (SegL.empty() && SegR.empty()) {
        if (SectionFrame) SectionFrame->ResetDrawing();
        f1.GridOrthoNez->ClearRows(1, f1.GridOrthoNez->RowCount() - 1);
        return;
    }
    // Points of the design before are listed no more.
    if (DrawStdPoints(f1, name, layer, Choice.Request, false, pts) < 0)
        f1.GridOrthoNez->ClearRows(1, f1.GridOrthoNez->RowCount() - 1);
}

} // namespace

int StdPointsRequest(TF1& f1, const std::string& sectName, int layer, double sta, double offset, double interval,
                     double first, double second, bool byAngle, std::vector<TTunPnt>& out, bool world)
{
    const int n = byAngle ? StdPointsByAngle(f1, sectName, layer, sta, offset, interval, first, second, out, world)
                          : StdPointsByHeight(f1, sectName, layer, sta, offset, interval, first, second, out, world);
    if (n < 0) {
        out.clear();
        Warn(StdPointsResultText(n));
    }
    return n;
}

void TF1::BuildStdPage()
{
    auto* column = ToolColumn(pSurvStd);
    column->setSpacing(3);

    // How the section is chosen: by station (height) or by name.
    AdvGroupBox63 = Group(pSurvStd, "AdvGroupBox63", "측점선택");
    auto* sg = GroupGrid(AdvGroupBox63);
    cbStaBase = Check(AdvGroupBox63, "cbStaBase", "스테이션", true);
    ed_pd_sta = Edit(AdvGroupBox63, "ed_pd_sta", "0.000");
    ed_pd_sta->setAlignment(Qt::AlignRight);
    btnStdSelSta = Button(AdvGroupBox63, "btnStdSelSta", "선택");
    cbSelSect = Combo(AdvGroupBox63, "cbSelSect");
    cbSelSect->SetEnabled(false);
    NameWidth(cbSelSect);
    sg->addWidget(cbStaBase, 0, 0);
    sg->addWidget(ed_pd_sta, 0, 1);
    sg->addWidget(btnStdSelSta, 0, 2);
    sg->addWidget(new TLabel(AdvGroupBox63, "단면 선택"), 1, 0);
    sg->addWidget(cbSelSect, 1, 1, 1, 2);
    column->addWidget(AdvGroupBox63);

    // The section used, its layer and the station's design values.
    auto* sect = Group(pSurvStd, "gbStdSect", " 단면 ");
    auto* layers = new QWidget(sect);
    auto* lh = new QHBoxLayout(layers);
    lh->setContentsMargins(0, 0, 0, 0);
    rb_pd_e = Named(new TRadioButton(layers, "굴착"), "rb_pd_e");
    rb_pd_s = Named(new TRadioButton(layers, "쇼크리트"), "rb_pd_s");
    rb_pd_l = Named(new TRadioButton(layers, "라이닝"), "rb_pd_l");
    rb_pd_s->SetChecked(true);
    for (TRadioButton* b : {rb_pd_e, rb_pd_s, rb_pd_l}) lh->addWidget(b);
    AddTo(sect, layers);
    auto* names = new QHBoxLayout;
    lblMeasSectNamePD = Label(sect, "lblMeasSectNamePD", "단면이름");
    NameWidth(lblMeasSectNamePD);
    lblWhichPD = Label(sect, "lblWhichPD", "쇼크리트");
    lblWhichPD->SetTag(1);
    names->addWidget(lblMeasSectNamePD, 1);
    names->addWidget(lblWhichPD);
    static_cast<QVBoxLayout*>(sect->layout())->addLayout(names);
    column->addWidget(sect);

    TDesignLabels design;
    QBoxLayout* designGroups = DesignValueGroups(pSurvStd, "PD", design);
    lblCenterOffPD = design.CenterOff;
    lblEleOffPD = design.EleOff;
    lblAElePD = design.AEle;
    lblTElePD = design.TEle;
    column->addLayout(designGroups);

    // Limits, spacing and offset of the points, two to a row, and the two commands beside the
    // angle box: the page keeps its height for the shaft's coordinate grid below.
    auto* calc = Group(pSurvStd, "gbStdCalc", " 표준 단면 계산 ");
    auto* cg = GroupGrid(calc);
    cbIsAng_pd = Check(calc, "cbIsAng_pd", "표준단면 각도 계산");
    LimitFieldRows(calc, cg,
                   {"Label126", "Label130", "ed_pd_start", "ed_pd_end", "ed_pd_inc", "ed_pd_offset", "간격 [m]",
                    "여굴 옵셋 [m]"},
                   {Label126, Label130, ed_pd_start, ed_pd_end, ed_pd_inc, ed_pd_offset});
    btnStdCalc = Button(calc, "btnStdCalc", "계산");
    btnStdSave = Button(calc, "btnStdSave", "저장");
    cg->addWidget(cbIsAng_pd, 2, 0, 1, 2);
    cg->addWidget(btnStdCalc, 2, 2);
    cg->addWidget(btnStdSave, 2, 3);
    column->addWidget(calc);

    // Standard points of a shaft section with their world coordinates (vertical shaft only).
    gbOrthoNEZ = Group(pSurvStd, "gbOrthoNEZ", " 수직구 좌표 계산 ");
    GridOrthoNez = Grid(gbOrthoNEZ, "GridOrthoNez", 6, {"   #", "   N", "   E", "   Z", "   X", "   Y"});
    GridOrthoNez->SetRowCount(101);
    GridOrthoNez->setMinimumHeight(140);
    // Wide enough for a national-grid coordinate with its four decimals.
    for (int c = 0; c < 6; ++c) GridOrthoNez->SetColWidths(c, c == 0 ? 40 : c < 3 ? 100 : 80);
    AdvGlassButton1 = Button(gbOrthoNEZ, "AdvGlassButton1", "엑셀 저장");
    AdvGlassButton1->SetHint("엑셀 저장");
    AddTo(gbOrthoNEZ, AdvGlassButton1);
    AddTo(gbOrthoNEZ, GridOrthoNez);
    gbOrthoNEZ->SetVisible(false);
    // The grid takes the free height when it shows; otherwise the spacer does (a stretch of 0
    // gives way to any item with a stretch of its own).
    column->addWidget(gbOrthoNEZ, 1);
    column->addStretch(0);

    AdvGlassButton1->OnClick = [this](TObject* s) { AdvGlassButton1Click(s); };
    GridOrthoNez->OnSelectCell = [this](TObject* s, int c, int r, bool& can) { GridOrthoNezSelectCell(s, c, r, can); };
    cbStaBase->OnClick = [this](TObject* s) { cbStaBaseClick(s); };
    btnStdSelSta->OnClick = [this](TObject* s) { btnStdSelStaClick(s); };
    QObject::connect(ed_pd_sta, &QLineEdit::returnPressed, ed_pd_sta, [this] { btnStdSelStaClick(ed_pd_sta); });
    cbSelSect->OnChange = [this](TObject* s) { cbSelSectChange(s); };
    for (TRadioButton* b : {rb_pd_e, rb_pd_s, rb_pd_l}) b->OnClick = [this](TObject* s) { rb_pd_eClick(s); };
    cbIsAng_pd->OnClick = [this](TObject* s) { cbIsAng_pdClick(s); };
    btnStdCalc->OnClick = [this](TObject* s) { btnStdCalcClick(s); };
    btnStdSave->OnClick = [this](TObject* s) { btnStdSaveClick(s); };
    // The page is shown when its tab is chosen, and when the survey page comes back with it on top.
    const auto shown = [this] {
        if (Pager1->ActivePage() == pSurvey && pSurv->ActivePage() == pSurvStd) pSurvStdShow(pSurvStd);
    };
    QObject::connect(pSurv, &QTabWidget::currentChanged, pSurvStd, shown);
    QObject::connect(Pager1, &QTabWidget::currentChanged, pSurvStd, shown);
}

void RedrawStdView(TF1& f1)
{
    if (FollowDesign(f1) != TFollowed::Gone) DrawChoice(f1);
}

void ForgetStdPage(TF1* f1)
{
    Choice = TStdChoice();
    if (f1) EmptySectionLabels(*f1);
}

void TF1::pSurvStdShow(TObject*)
{
    try {
        ShowSectSelGrids(*this);
        // The section chosen stays the page's, as the design now gives it, and the list shows it.
        // A running job draws into the view as it goes: the page follows when shown after it.
        if (!AutoRunning && FollowDesign(*this) == TFollowed::Changed) DrawChoice(*this);
        if (Choice.How == TStdChoice::None) lblMeasSectNamePD->SetCaption(" ");
        cbSelSect->SetItemIndex(cbSelSect->findText(ToQ(lblMeasSectNamePD->Caption()), Qt::MatchExactly));
    } catch (...) {
        ShowMessage("Error - 66");
    }
}

void TF1::cbStaBaseClick(TObject*)
{
    ed_pd_sta->SetEnabled(cbStaBase->Checked());
    cbSelSect->SetEnabled(!cbStaBase->Checked());
}

void TF1::cbIsAng_pdClick(TObject*)
{
    const bool angles = cbIsAng_pd->Checked();
    Label126->SetCaption(angles ? "시작 각도 [dms]" : "상단 한계 높이 [m]");
    Label130->SetCaption(angles ? "종료 각도 [dms]" : "하단 한계 높이 [m]");
}

void TF1::rb_pd_eClick(TObject*)
{
    try {
        const int layer = RadioLayer(*this);
        if (layer < 0) return;
        lblWhichPD->SetCaption(LayerNames[layer]);
        lblWhichPD->SetTag(layer);
        // The section's outlines are all drawn, the view shows this layer's: drawn again, it shows
        // the same. 계산's points stay those of the layer they were computed for.
        if (!Choice.Computed) Choice.Layer = layer;
        TCheckBox* boxes[3] = {cbE2, cbS2, cbL2};
        for (int k = 0; k < 3; ++k) {
            boxes[k]->SetChecked(k == layer);
            if (SectionFrame) SectionFrame->ShowLayer(LayerDrawings[k], k == layer ? 1 : 0);
        }
        if (SectionFrame) SectionFrame->Refresh();
    } catch (...) {
        ShowMessage("Error - 101");
    }
}

void TF1::cbSelSectChange(TObject*)
{
    try {
        if (cbSelSect->ItemIndex() < 0) return;
        const std::string name = cbSelSect->Text();
        lblMeasSectNamePD->SetCaption(name);
        Choice = TStdChoice();
        Choice.How = TStdChoice::ByName;
        Choice.Name = name;
        Choice.Layer = RadioLayer(*this);
        Choice.Design = DesignNow(*this);
        if (Choice.Layer < 0) return;
        ShowSection(*this, name, Choice.Layer);
    } catch (...) {
        ShowMessage("Error - 100");
    }
}

void TF1::btnStdSelStaClick(TObject*)
{
    try {
        // Refused before the page changes: the section chosen before stays.
        double sta = 0.0;
        if (!StationOfBox(ed_pd_sta->Text(), sta)) return;
        SelectStation(*this, sta);
    } catch (...) {
        ShowMessage("Error - 155");
    }
}

void TF1::btnStdCalcClick(TObject*)
{
    try {
        const bool stationMode = cbStaBase->Checked();
        // Only station mode places the points at the station; the box is off in section mode.
        double sta = LenientFloat(ed_pd_sta->Text());
        if (stationMode && !StationOfBox(ed_pd_sta->Text(), sta)) return;
        // The points are placed at the box's station: the section is the one the design gives it
        // now, taken again as 선택 takes it when the box, the way the section was chosen or the
        // design has changed since.
        if (stationMode && Choice.How != TStdChoice::None &&
            (Choice.How != TStdChoice::ByStation || Choice.Sta != sta || Choice.Design != DesignNow(*this))) {
            if (!SelectStation(*this, sta)) return;
        } else {
            FollowDesign(*this);
        }
        const std::string name = lblMeasSectNamePD->Caption();
        const int layer = lblWhichPD->Tag();
        const int index = FindSectIndex(name, false);
        if (index < 0 || layer < 0 || layer > 2) {
            Warn("단면을 선택해 주세요!.");
            return;
        }
        if (index == ZoneSectIndex) {
            if (!stationMode) {
                Warn("일반 단면을 선택해 주세요!.");
                return;
            }
            if (CalcChangeZoneSect(layer, sta, SettingsPath) != 1) {
                Warn("해당 스테이션 단면이 없습니다!");
                return;
            }
        }
        // The guides and the saved box are sized by this section's display and bottom lines too,
        // not by whatever the lists held.
        TakeSectLists(index, layer);
        if (SegL.empty() && SegR.empty()) {
            Warn("단면을 선택해 주세요!.");
            return;
        }
        const TStdRequest request{sta,
                                  LenientFloat(ed_pd_offset->Text()),
                                  LenientFloat(ed_pd_inc->Text()),
                                  LenientFloat(ed_pd_start->Text()),
                                  LenientFloat(ed_pd_end->Text()),
                                  cbIsAng_pd->Checked(),
                                  stationMode};
        Choice.Layer = layer;
        Choice.Computed = true;
        Choice.Request = request;
        std::vector<TTunPnt> pts;
        if (DrawStdPoints(*this, name, layer, request, true, pts) < 0) return;
        if (btnStdCalc->Tag() != 0) SaveStdPoints(*this, sta, pts);
    } catch (...) {
        ShowMessage("Error - 58");
    }
}

void TF1::btnStdSaveClick(TObject*)
{
    btnStdCalc->SetTag(1);
    btnStdCalcClick(btnStdCalc);
    btnStdCalc->SetTag(0);
}
