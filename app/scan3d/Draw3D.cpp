// The 3D drawings of the 3D page.
#include "Draw3D.h"

#include "ChangeZone.h"
#include "Faces3D.h"
#include "Fm1.h"
#include "Format.h"
#include "Geomex.h"
#include "Meas3D.h"
#include "MeasTarget.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "PlanProfileDraw.h"
#include "SRoad.h"
#include "Sect.h"
#include "SectExtent.h"
#include "SectSelect.h"
#include "ViewContext.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <algorithm>
#include <cmath>

namespace {

// A TColor holds red in its lowest byte, then green, then blue. 65535 is therefore red plus green,
// and in StationRingColour 16711680 is blue and 255 red.
constexpr TColor kAxisColour = 65280;       // green
constexpr TColor kRangeRingColour = 12632256; // silver
constexpr TColor kFaceColour = 65535;       // yellow

// Colour of the single-station ring by section layer: excavation black, shotcrete blue, lining red.
TColor StationRingColour(int layer) { return layer == 1 ? 16711680 : layer == 2 ? 255 : 0; }

// The bar is painted at once, but only when what it shows changes.
void ShowProgress(TF1 &f, int position)
{
    // Both conditions are needed: a bar hidden by HideProgress may still stand at the wanted
    // position and must be shown again. With 1000 axis points k * 100 / n takes only 100 different
    // values, so the bar is painted about once per ten rings.
    if (f.AdvProgress1->isVisible() && f.AdvProgress1->Position() == position)
        return;
    f.AdvProgress1->SetVisible(true);
    f.AdvProgress1->SetPosition(position);
    f.AdvProgress1->repaint();
}

void HideProgress(TF1 &f) { f.AdvProgress1->SetVisible(false); }

void TellDesignFailed() { MessageBox(Design3DFailedText, "주의", WarnFlags); }

// Shared by the ring drawing and the two public half-outline functions; at.Level alone decides
// whether the half stands upright or lies flat. Pieces are added one after another, so when a
// later one fails the result is 0 but the earlier ones stay in the drawing. An empty half gives 1.
int DrawSide(TColor colour, const std::string &layer, const TSectPlace3D &at, double step, const TSegList &half,
             int side)
{
    TframePaintBox *frame = Frame3D;
    if (!frame)
        return 0;
    try {
        for (const TSeg &s : half) {
            // Any Kind other than 0 is drawn as a straight line, for which the two placed ends are
            // enough; Kind 0 is an arc and has to be cut into vertices.
            if (s.Kind != 0) {
                const TPolyVertex a = PlaceSectPoint(at, s.SX, s.SY), b = PlaceSectPoint(at, s.EX, s.EY);
                // The field names mislead here: Sta carries the easting, Z the northing and SegIdx
                // the elevation, which is why they are passed in this order as X, Y, Z.
                frame->AddLine(colour, 0, a.Sta, a.Z, a.SegIdx, b.Sta, b.Z, b.SegIdx, layer);
                continue;
            }
            const std::vector<TPolyVertex> v = RingArcVertices(s, side, step, at);
            // No vertices means the arc step was not a positive number; the half is given up at
            // this piece.
            if (v.empty())
                return 0;
            frame->AddPolyline(v, colour, 0, layer, true);
        }
        return 1;
    } catch (...) {
        return 0;
    }
}

std::string LabelText(TF1 &f, double value, int decimals)
{
    // The clamp keeps the index within 0..9 whatever the caller passes: 12 decimals use format 9,
    // and -1 uses format 0.
    return FormatFloat(f.NumFormat[static_cast<std::size_t>(std::clamp(decimals, 0, 9))], value);
}

// Vertical shaft, single station: the line towards the shaft's reference angle with its text,
// and the height label beside the ring.
void DrawShaftReference(TF1 &f, const TStaPnt &p, double s, const T3DSettings &set, double minX, double minY,
                        double maxX, double maxY, TColor colour, const std::string &ringLayer)
{
    const double height = StationLabelHeight(set, maxX);
    TframePaintBox &frame = *Frame3D;
    const double A = EditNumber(f.ed_cpt_a);
    // Half the diagonal of a square about the centre that encloses the whole section, so the line
    // leaves the section in every direction. With extents -5, -4 to 5, 6 the largest value is 6
    // and L is 8.49, while the farthest corner lies at 7.81.
    const double L = std::sqrt(2.0) * std::max({std::fabs(minX), std::fabs(minY), std::fabs(maxX), std::fabs(maxY)});
    const double a = DMSToRAD(A);
    // An azimuth runs clockwise from north, so the sine goes to the easting and the cosine to the
    // northing: at 90 degrees the line points due east.
    const double ex = p.E + std::sin(a) * L, ny = p.N + std::cos(a) * L;
    frame.AddLine(0, 0, p.E, p.N, p.Z, ex, ny, p.Z, Layer3DShaftDir);
    frame.AddText(DMSToText(A), 0, ex, ny, p.Z, height, DMSToDEG(A) - 90.0, 0, "Tahoma", 0, 0, Layer3DShaftDir);
    frame.AddText(LabelText(f, s, set.Decimals), 0, p.E + maxX, p.N, p.Z, height, 0.0, 0, "Tahoma", colour, 0,
                  ringLayer);
}

// An axis point set out with the first row's offsets at its station, moved to those its target
// takes there: the side of a step there (an end of the offset table included) its section is on.
TStaPnt OnTargetSide(TStaPnt p, bool second)
{
    // h1, v1 are the offsets the point already contains, and h2, v2 those it should have. Only
    // their difference is applied, since adding h2 outright would count the first row's offset
    // twice.
    double h1 = 0.0, v1 = 0.0, h2 = 0.0, v2 = 0.0;
    if (OffTable.Count < 1)
        return p;
    // A failed lookup on either side counts as zero offset, so the values are reset in case the
    // call left something in them.
    if (!OffTable.GetOffAtSta(p.Sta, h1, v1, false))
        h1 = v1 = 0.0;
    if (!TargetOffsets(p.Sta, p.Sta, second, h2, v2))
        h2 = v2 = 0.0;
    // Dir is the azimuth of the right-hand normal, so a positive difference moves the point to the
    // right. With h1 = 0.2, h2 = 0.5 and Dir = pi / 2 the easting grows by 0.3 and the northing
    // stays.
    p.E += std::sin(p.Dir) * (h2 - h1);
    p.N += std::cos(p.Dir) * (h2 - h1);
    p.Z += v2 - v1;
    // Spare must keep naming the horizontal offset contained in E and N, as it does for points
    // from GetAxisPoints.
    p.Spare = h2;
    return p;
}

// Draws the axis line first, then walks the axis points: find the section row for the station,
// prepare that section, fetch its two halves and draw them at the point. IsShaft selects level or
// upright placing. Without a frame or an axis point it returns quietly, even when tellFailure is
// set.
void DrawRings(TF1 &f, int layer, double start, double end, double interval, bool tellFailure, bool secondSide)
{
    TframePaintBox *frame = Frame3D;
    std::vector<TStaPnt> axis;
    if (!frame || GetAxisPoints(f, axis, start, end, interval) < 1)
        return;
    const bool shaft = IsShaft != 0;
    bool failed = false;
    try {
        std::vector<TPolyVertex> line;
        for (const TStaPnt &p : axis)
            line.push_back(Vertex3D(p.E, p.N, p.Z));
        frame->AddPolyline(line, kAxisColour, 0, Layer3DAxis, true);

        // An exact comparison is right here, because 0 is a marker for the single-station mode and
        // not a computed distance. It selects the layer, the colour, the clearing of the old ring
        // and the label.
        const bool single = interval == 0.0;
        const std::string ringLayer = single ? Layer3DStation : Layer3DRings;
        const TColor colour = single ? StationRingColour(layer) : kRangeRingColour;
        if (single)
            frame->DeleteLayerEntities(ringLayer);
        const T3DSettings set = Read3DSettings(f);

        const std::size_t n = axis.size();
        // Station of the latest ring drawn; a skipped section leaves it unchanged.
        double last = NoValue;
        for (std::size_t k = 0; k < n; ++k) {
            ShowProgress(f, static_cast<int>(k * 100 / n));
            // The single ring stands on its section's side of a step at its station.
            const bool afterStep = single && secondSide;
            const TStaPnt p = single && !shaft ? OnTargetSide(axis[k], secondSide) : axis[k];
            const double s = p.Sta;
            std::string name;
            int index = -1;
            // GetAxisPoints gives two points at a station where the offset jumps. The second, less
            // than 0.0005 from the last ring, asks for the section that begins there: with 120.000
            // twice, the first ring takes the earlier row and the second the later one.
            if (!FindRingSectRow(s, afterStep || std::fabs(s - last) < 0.0005, name)) {
                failed = true;
                break;
            }
            // Has to run before GetSectSegList, which needs the index set here. A skipped section
            // only leaves out its own ring, while any other result except ready ends the whole
            // run.
            const int ready = PrepareRingSect(name, layer, s, f.SettingsPath, index);
            if (ready == RingSkipped)
                continue;
            if (ready != RingReady) {
                failed = true;
                break;
            }
            double minX, minY, maxX, maxY;
            CalcSectExtent(name, layer, minX, minY, maxX, maxY);
            TSegList left, right;
            GetSectSegList(index, layer, 0, left, right);
            const TSectPlace3D at{p.E, p.N, p.Z, p.Dir, shaft};
            DrawSide(colour, ringLayer, at, set.ArcStep, left, -1);
            DrawSide(colour, ringLayer, at, set.ArcStep, right, 1);
            if (single && shaft) {
                DrawShaftReference(f, p, s, set, minX, minY, maxX, maxY, colour, ringLayer);
            } else if (single) {
                // Across the tunnel, along the right-hand normal; the measured-point labels
                // follow the rotation and height kept here.
                const double rotation = RADToDEG(AZMToMD(p.Dir));
                const double height = StationLabelHeight(set, maxX);
                // The hints of these two edits hand the rotation and height to DrawMeasPoints3D,
                // so in a tunnel the single ring must be drawn before the measured points. Range
                // rings and shafts do not write them.
                f.edSSta3D->SetHint(FormatC("%.10g", rotation));
                f.edESta3D->SetHint(FormatC("%.10g", height));
                frame->AddText(LabelText(f, s, set.Decimals), 0, p.E, p.N, p.Z, height, rotation, 0, "Tahoma",
                               colour, 0, ringLayer);
            }
            last = s;
        }
        HideProgress(f);
        frame->ZoomExtents();
    } catch (...) {
        return;
    }
    // Told last, after the bar is hidden and the view is fitted, so the rings finished before the
    // failure are already in view when the message opens.
    if (failed && tellFailure)
        TellDesignFailed();
}

// False means just one thing: the design failed and the message has been shown, so a caller can
// then draw the rings with tellFailure off. A missing frame, a negative result and an exception
// all give true, without a message.
bool DrawFaces(TF1 &f, int layer, double start, double end, double interval)
{
    TframePaintBox *frame = Frame3D;
    if (!frame)
        return true;
    try {
        const T3DSettings set = Read3DSettings(f);
        // One four-corner buffer is reused for every face, which avoids allocating a vector per
        // face.
        std::vector<TPolyVertex> corners(4);
        const int r = Build3DFaces(
            layer, start, end, interval, set.PiecesPerHalf, Mode3D(f), f.SettingsPath,
            [&](const T3DFace &face) {
                std::copy(face.begin(), face.end(), corners.begin());
                frame->AddPolyline(corners, kFaceColour, 0, Layer3DFaces, true);
            },
            [&](int position) { ShowProgress(f, position); },
            [&](std::size_t faces) {
                // Called with the number of faces to come, so that the entity list can grow once
                // instead of being moved repeatedly while faces are added.
                if (CadDocument *doc = frame->GetCADImage())
                    doc->Entities.reserve(doc->Entities.size() + faces);
            });
        if (r < 0)
            return true;
        if (r > 0) {
            TellDesignFailed();
            frame->ZoomExtents();
            return false;
        }
        HideProgress(f);
        frame->ZoomExtents();
    } catch (...) {
    }
    return true;
}

}  // namespace

// ---- settings and the main window's values ----

T3DSettings Read3DSettings(TF1 &f)
{
    T3DSettings s = Read3DSettings(f.SettingsPath);
    if (!s.Replaced.empty() && !f.Settings3DTold) {
        // Set on the window before the message opens. The settings are read again for each drawing
        // and outline, and without the flag the same message would return each time.
        f.Settings3DTold = true;
        MessageBox("3D 도면 설정값 (" + s.Replaced + ") 이 올바르지 않아 기본값으로 그립니다.", "주의", WarnFlags);
    }
    return s;
}

// Reads the edits at every call, so a changed shaft centre takes effect with the next drawing.
TReduceMode Mode3D(TF1 &f) { return ProgramReduceMode(EditNumber(f.ed_cpt_n), EditNumber(f.ed_cpt_e)); }

int GetAxisPoints(TF1 &f, std::vector<TStaPnt> &points, double start, double end, double interval)
{
    return GetAxisPoints(points, start, end, interval, Mode3D(f));
}

int GetShaftAxisPoints(TF1 &f, std::vector<TStaPnt> &points, double start, double end, double interval)
{
    const TReduceMode mode = Mode3D(f);
    return GetShaftAxisPoints(points, start, end, interval, mode.CentreN, mode.CentreE);
}

int GetSectOutline3D(TF1 &f, int layer, std::vector<TPolyVertex> &left, double station,
                     std::vector<TPolyVertex> &right)
{
    return GetSectOutline3D(layer, left, station, right, Mode3D(f), Read3DSettings(f).ArcStep, f.SettingsPath);
}

int GetShaftSectOutline3D(TF1 &f, int layer, std::vector<TPolyVertex> &left, double height,
                          std::vector<TPolyVertex> &right)
{
    const TReduceMode mode = Mode3D(f);
    return GetShaftSectOutline3D(layer, left, height, right, mode.CentreN, mode.CentreE, Read3DSettings(f).ArcStep,
                                 f.SettingsPath);
}

// ---- rings ----

int DrawSectSide3D(TF1 &, TColor colour, const std::string &layer, double E, double N, double Z, double Dir,
                   double step, const TSegList &half, int side)
{
    return DrawSide(colour, layer, TSectPlace3D{E, N, Z, Dir, false}, step, half, side);
}

int DrawShaftSectSide3D(TF1 &, TColor colour, const std::string &layer, double E, double N, double Z, double,
                        double step, const TSegList &half, int side)
{
    // The direction is fixed at 0 because a level section always has x running east and y north.
    return DrawSide(colour, layer, TSectPlace3D{E, N, Z, 0.0, true}, step, half, side);
}

void DrawSectRings3D(TF1 &f, int layer, double start, double end, double interval, bool tellFailure,
                     bool secondSide)
{
    if (IsShaft) {
        DrawShaftSectRings3D(f, layer, start, end, interval, tellFailure, secondSide);
        return;
    }
    DrawRings(f, layer, start, end, interval, tellFailure, secondSide);
}

void DrawShaftSectRings3D(TF1 &f, int layer, double start, double end, double interval, bool tellFailure,
                          bool secondSide)
{
    // Identical to the tunnel branch of DrawSectRings3D: DrawRings looks at IsShaft itself, so
    // calling this function does not by itself make the rings level.
    DrawRings(f, layer, start, end, interval, tellFailure, secondSide);
}

double StationLabelHeight(const T3DSettings &set, double maxX)
{
    // Only a negative setting means automatic; 0 is used as it stands. A section reaching to x = 6
    // gets a label height of 0.4, and its measured points get 0.1.
    return set.TextHeight < 0.0 ? maxX / 15.0 : set.TextHeight;
}

// ---- faces ----

bool Draw3DFaces(TF1 &f, int layer, double start, double end, double interval)
{
    if (IsShaft)
        return DrawShaft3DFaces(f, layer, start, end, interval);
    // Only a tunnel needs an alignment, so this test comes after the shaft branch. Having nothing
    // to draw is not a reported failure, hence true.
    if (!Road || Road->N < 1)
        return true;
    return DrawFaces(f, layer, start, end, interval);
}

bool DrawShaft3DFaces(TF1 &f, int layer, double start, double end, double interval)
{
    return DrawFaces(f, layer, start, end, interval);
}

// ---- measured points ----

void DrawMeasPoints3D(TF1 &f, const std::vector<TTunPnt> &points, const TSel2Meas &target, bool secondSide,
                      double circleRadius)
{
    TframePaintBox *frame = Frame3D;
    if (points.empty() || !frame)
        return;
    try {
        const double sta0 = target.Sta;
        const int layer = target.Layer;
        const std::string &name = target.SectName;
        TDesignLists design;
        if (!TargetDesignLists(target, f.SettingsPath, design))
            return;
        const TSegList &left = design.OutL, &right = design.OutR;

        const TReduceMode mode = Mode3D(f);
        struct Style {
            std::string layer;
            TColor colour;
            double rotation;
        };
        // The label record of the station ring (0 where empty). A shaft keeps none: its labels take
        // the height of the station label its ring has, as in a tunnel.
        const double R = LenientFloat(f.edSSta3D->Hint());
        double H = 0.0;
        if (IsShaft) {
            double minX, minY, maxX, maxY;
            CalcSectExtent(name, layer, minX, minY, maxX, maxY);
            H = StationLabelHeight(Read3DSettings(f), maxX);
        } else {
            H = LenientFloat(f.edESta3D->Hint());
        }
        const double labelHeight = 0.25 * H;
        // The over-break and under-break labels are turned 180 degrees from each other, 90 degrees
        // to either side of the station label's rotation R.
        const Style over{Layer3DOverBreak, f.btnYeogul->Color(), R + 90.0};
        const Style under{Layer3DUnderBreak, f.btnMigul->Color(), R + 270.0};
        const bool numbered = f.btnYeogul->Tag() == 1;
        auto line = [&](const Style &st, double x1, double y1, double z1, double x2, double y2, double z2) {
            frame->AddLine(st.colour, 0, x1, y1, z1, x2, y2, z2, st.layer);
        };

        for (std::size_t i = 0; i < points.size(); ++i) {
            const TTunPnt &P = points[i];
            const Style &st = P.rdoff >= 0.0 ? over : under;
            double fe, fn, fz;
            // A foot the design cannot place gets no break line; the point is drawn all the same.
            if (CalcSectNEZ(fe, fn, sta0, P.onx, P.ony, fz, mode, secondSide))
                line(st, fe, fn, fz, P.e, P.n, P.z);
            frame->AddPoint(st.colour, 0, P.e, P.n, P.z, st.layer);
            frame->AddCircle(st.colour, 100, circleRadius, P.e, P.n, P.z, st.layer);
            const std::string label = numbered ? std::to_string(i + 1) : FormatFloat("0.0000", P.rdoff);
            frame->AddText(label, 0, P.e, P.n, P.z, labelHeight, st.rotation, 0, "Tahoma", st.colour, 0, st.layer);
            // The first point has no predecessor; from the second on, each point also draws the
            // profile segment back to the one before.
            if (i == 0)
                continue;

            const TTunPnt &Q = points[i - 1];
            const double b1 = Q.rdoff, b2 = P.rdoff;
            // Only strictly opposite signs count as a crossing: 0.05 and -0.03 do, 0 and -0.03 do
            // not, because a point on the outline needs no split.
            if ((b1 > 0.0 && b2 < 0.0) || (b1 < 0.0 && b2 > 0.0)) {
                double cx, cy, we, wn, wz;
                // The && order matters, since cx and cy are usable only after an intersection was
                // found. This first placing at the target's station supplies the height wz for the
                // next step.
                bool placed = CalcSectLineIntersect(left, right, Q.sect_x, Q.sect_y, P.sect_x, P.sect_y, cx, cy) &&
                              CalcSectNEZ(we, wn, sta0, cx, cy, wz, mode, secondSide);
                // When the two points have different stations, the crossing is placed again at its
                // own station. CrossingStation is evaluated before CalcSectNEZ runs, so it still
                // sees the first placing's wz, which the call then replaces.
                if (placed && Q.sta != P.sta)
                    placed = CalcSectNEZ(we, wn, CrossingStation(Q, P, wz, cx, cy), cx, cy, wz, mode,
                                         TTargetSide{sta0, secondSide});
                if (placed) {
                    // The part up to the crossing takes the previous point's style and the rest
                    // the current one's; the continue then keeps the undivided segment from being
                    // drawn over them.
                    line(b1 >= 0.0 ? over : under, Q.e, Q.n, Q.z, we, wn, wz);
                    line(st, we, wn, wz, P.e, P.n, P.z);
                    continue;
                }
                // No crossing to split at: the segment counts as over-break, as where the
                // profile misses the outline.
                line(over, Q.e, Q.n, Q.z, P.e, P.n, P.z);
            } else {
                // Under-break needs both ends negative. A segment from 0 to -0.03 is therefore
                // drawn as over-break.
                line(b1 < 0.0 && b2 < 0.0 ? under : over, Q.e, Q.n, Q.z, P.e, P.n, P.z);
            }
        }
    } catch (...) {
    }
}
