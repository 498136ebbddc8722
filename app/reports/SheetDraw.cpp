// Drawings of a print sheet.
#include "SheetDraw.h"

#include "ChangeZone.h"
#include "Format.h"
#include "Geomex.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "PlanProfileDraw.h"
#include "SRoad.h"
#include "Reduction.h"
#include "Sect.h"
#include "SectSelect.h"
#include "fmFrameBox.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr const char *Face = "Tahoma";

double SegLength(const TSegList &list)
{
    double sum = 0.0;
    for (const TSeg &p : list)
        sum += p.Length;
    return sum;
}

TColor LayerColour(const TSheetColours &c, int layer)
{
    switch (layer) {
    case 0: return c.TE;
    case 1: return c.TS;
    default: return c.TL;
    }
}

// Rows of a page: [first, end).
void PageRange(int page, int rows, std::size_t count, std::size_t &first, std::size_t &end)
{
    // Page 0 or below stands for one page that holds the whole list.
    if (page <= 0) {
        first = 0;
        end = count;
        return;
    }
    // Pages count from 1, and both ends are cut to the list. With 20 rows and 50 points, page 3
    // gives 40 to 50 instead of 60, and page 4 gives 50 to 50, an empty range over which the
    // callers' loops do nothing.
    first = std::min(count, static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(rows));
    end = std::min(count, static_cast<std::size_t>(page) * static_cast<std::size_t>(rows));
}

// Degrees counter-clockwise from +x of the direction from (x1, y1) to (x2, y2).
double DirectionDeg(double x1, double y1, double x2, double y2) { return RADToDEG(AZMToMD(getAZM(x1, y1, x2, y2))); }

} // namespace

// Takes off the data origin, scales, then adds the sheet origin: with DataX 2, ScaleX 10 and
// SheetX 100, x = 5 becomes (5 - 2) * 10 + 100 = 130. The axes have their own factors, but the
// code below scales radii and text heights by ScaleX alone, so arcs meet their lines when both
// factors are of equal size.
void TSheetContext::ToSheet(double &X, double &Y, double x, double y) const
{
    X = (x - Place.DataX) * Place.ScaleX + Place.SheetX;
    Y = (y - Place.DataY) * Place.ScaleY + Place.SheetY;
}

// lineKind picks the row and layer the column: kind 0 is the section line itself, 1 the display
// line and 2 the bottom line. Layer 1 with kind 2 gives "_SHB". Drawing, clearing and showing a
// section all rely on these names; out-of-range numbers go to the nearest valid one.
std::string SheetSectionLayer(int layer, int lineKind)
{
    static const char *names[3][3] = {{"T-E", "T-S", "T-L"}, {"_EXA", "_SHA", "_LIA"}, {"_EXB", "_SHB", "_LIB"}};
    return names[std::clamp(lineKind, 0, 2)][std::clamp(layer, 0, 2)];
}

void DrawSheetSectionLayer(const TSheetContext &c, int layer, int lineKind, const TSegList &left,
                           const TSegList &right)
{
    TframePaintBox &f = *c.Frame;
    const std::string name = SheetSectionLayer(layer, lineKind);
    const TColor colour = LayerColour(c.Colours, layer);
    // Clearing the layer first makes a second call replace the section instead of drawing over it.
    f.DeleteLayerEntities(name);
    for (const TSegList *list : {&left, &right}) {
        const bool isLeft = list == &left;
        for (const TSeg &s : *list) {
            double x1, y1, x2, y2;
            if (s.Kind == 1) {
                c.ToSheet(x1, y1, s.SX, s.SY);
                c.ToSheet(x2, y2, s.EX, s.EY);
                f.AddLine(colour, 0, x1, y1, 0, x2, y2, 0, name);
            } else {
                c.ToSheet(x1, y1, s.CX, s.CY);
                const double a1 = RADToDEG(AZMToMD(s.SAzm)), a2 = RADToDEG(AZMToMD(s.EAzm));
                // Drawing arcs run counter-clockwise: the right halves' pieces run the other way.
                f.AddArc(colour, 0, std::fabs(s.Radius * c.Place.ScaleX), x1, y1, 0, isLeft ? a1 : a2,
                         isLeft ? a2 : a1, name);
            }
        }
    }
}

// For a stored section, goes through the nine pairs of layer and line kind whichever layer is
// asked for; ShowSheetSectionLayers can then pick what is seen. The layer argument selects the two
// lengths to return. They stay untouched for an unknown name, for the zone section and when that
// layer has no section line, so the caller must set them beforehand.
void DrawSheetSection(const TSheetContext &c, const std::string &sectName, int layer, double &leftLength,
                      double &rightLength)
{
    const int index = FindSectIndex(sectName, false);
    if (index < 0)
        return;
    // The zone section takes its pieces from ZoneSegL and ZoneSegR and has a single layer; a
    // request for another layer just zooms.
    if (index == ZoneSectIndex) {
        if (layer == ZoneLayer)
            DrawSheetSectionLayer(c, layer, 0, ZoneSegL, ZoneSegR);
        c.Frame->ZoomExtents();
        return;
    }
    for (int kind = 0; kind <= 2; ++kind)
        for (int l = 0; l <= 2; ++l) {
            if (GetSectSegCount(index, l, kind) <= 0)
                continue;
            TSegList left, right;
            GetSectSegList(index, l, kind, left, right);
            if (kind == 0 && l == layer) {
                leftLength = SegLength(left);
                rightLength = SegLength(right);
            }
            DrawSheetSectionLayer(c, l, kind, left, right);
        }
    c.Frame->ZoomExtents();
}

void DrawSheetPoints(const TSheetContext &c, int page, const std::vector<TTunPnt> &pts)
{
    if (pts.empty())
        return;
    TframePaintBox &f = *c.Frame;
    const double H = c.DesignHeight;
    // Sizes follow the design height: with H = 8 and LabelRate 1, r is 0.26, d is 0.13 and q is
    // 0.065. LabelRate changes the text height alone.
    const double r = 0.0325 * H * c.LabelRate, d = 0.01625 * H, q = 0.008125 * H;
    const double scale = c.Place.ScaleX;
    for (const char *l : {"DGPTLIST", "DGPTLISTY", "DGPTLISTTEXTY", "DGPTLISTM", "DGPTLISTTEXTM"})
        f.DeleteLayerEntities(l);
    static const TSegList none;
    // The section lists may be null; the empty list then stands in, so that the geometry calls
    // below get a valid reference.
    const TSegList &L = c.Left ? *c.Left : none, &R = c.Right ? *c.Right : none;

    std::size_t first = 0, end = 0;
    PageRange(page, c.RowsPerPage, pts.size(), first, end);
    const TTunPnt *prev = nullptr;
    for (std::size_t i = first; i < end; ++i) {
        const TTunPnt &p = pts[i];
        const bool over = p.rdoff >= 0;
        const TColor colour = over ? c.Colours.Yeogul : c.Colours.Migul;
        const std::string lineLayer = over ? "DGPTLISTY" : "DGPTLISTM";
        const std::string textLayer = over ? "DGPTLISTTEXTY" : "DGPTLISTTEXTM";
        double Px, Py, Fx, Fy;
        c.ToSheet(Px, Py, p.sect_x, p.sect_y);
        c.ToSheet(Fx, Fy, p.onx, p.ony);
        f.AddLine(colour, 0, Px, Py, 0, Fx, Fy, 0, lineLayer);
        f.AddDonut(colour, lineLayer, Px, Py, 3 * d, 10 * d);
        if (c.RowNumberLabels) {
            double tx, ty;
            c.ToSheet(tx, ty, p.sect_x > 0 ? p.sect_x + d : p.sect_x - 2 * d, p.sect_y);
            // The number counts through the whole list: with 20 rows to a page, page 2 starts at
            // 21. DrawSheetStaDiff starts again at 1 on each page.
            f.AddText(std::to_string(i + 1), 0, tx, ty, 0, r * scale, 0, 0, Face, colour, 0, textLayer);
        } else {
            double footX = p.onx, footY = p.ony;
            // When the measured point and its foot coincide there is no direction for the label.
            // CalcSectXY is then asked for another foot at the same pie_dist, so that the angle
            // below has two distinct points.
            if (std::fabs(p.sect_x - p.onx) < 0.001 && std::fabs(p.sect_y - p.ony) < 0.001)
                CalcSectXY(footX, footY, p.pie_dist, -0.1, L, R);
            double lx, ly;
            c.ToSheet(lx, ly, footX, footY);
            const double angle =
                over ? DirectionDeg(p.sect_x, p.sect_y, footX, footY) : DirectionDeg(footX, footY, p.sect_x, p.sect_y);
            f.AddLineEndText(FormatFloat("0.0000", p.rdoff), colour, lx, ly, Px, Py, angle, !over, textLayer,
                             r * scale);
        }
        double ax, ay, bx, by;
        c.ToSheet(ax, ay, p.sect_x - q, p.sect_y - q);
        c.ToSheet(bx, by, p.sect_x + q, p.sect_y + q);
        f.AddLine(0, 0, ax, ay, 0, bx, by, 0, "DGPTLIST");
        c.ToSheet(ax, ay, p.sect_x - q, p.sect_y + q);
        c.ToSheet(bx, by, p.sect_x + q, p.sect_y - q);
        f.AddLine(0, 0, ax, ay, 0, bx, by, 0, "DGPTLIST");

        // prev is null on the first row of a page, so the joining line starts with the second row
        // and does not reach back to the page before.
        if (prev) {
            double x1, y1, x2, y2;
            c.ToSheet(x1, y1, prev->sect_x, prev->sect_y);
            c.ToSheet(x2, y2, p.sect_x, p.sect_y);
            const double a = prev->rdoff, b = p.rdoff;
            const auto overLine = [&](double u1, double v1, double u2, double v2) {
                f.AddLine(c.Colours.Yeogul, 0, u1, v1, 0, u2, v2, 0, "DGPTLISTTEXTY");
            };
            const auto underLine = [&](double u1, double v1, double u2, double v2) {
                f.AddLine(c.Colours.Migul, 0, u1, v1, 0, u2, v2, 0, "DGPTLISTTEXTM");
            };
            // A zero end goes with the sign of the other: 0 and -0.02 is under, 0.03 and 0 is
            // over, and two zeros are over. What is left has strictly opposite signs.
            if (a >= 0 && b >= 0) {
                overLine(x1, y1, x2, y2);
            } else if ((a < 0 && b < 0) || (a == 0 && b < 0) || (a < 0 && b == 0)) {
                underLine(x1, y1, x2, y2);
            } else {
                double sx = 0, sy = 0, X = 0, Y = 0;
                // The line changes colour where it crosses the section: with a = 0.03 and b =
                // -0.01 the part up to the crossing is over and the rest under. If no crossing is
                // found, the whole line is drawn as over.
                if (CalcSectLineIntersect(L, R, prev->sect_x, prev->sect_y, p.sect_x, p.sect_y, sx, sy)) {
                    c.ToSheet(X, Y, sx, sy);
                    if (a > 0) {
                        overLine(x1, y1, X, Y);
                        underLine(X, Y, x2, y2);
                    } else {
                        underLine(x1, y1, X, Y);
                        overLine(X, Y, x2, y2);
                    }
                } else {
                    overLine(x1, y1, x2, y2);
                }
            }
        }
        prev = &p;
    }
}

void DrawSheetCenterLine(const TSheetContext &c, double minX, double minY, double maxX, double maxY)
{
    TframePaintBox &f = *c.Frame;
    const TColor colour = c.Colours.CL;
    const std::string layer = "_CL";
    f.DeleteLayerEntities(layer);
    const double mx = std::fabs(maxX - minX) * 0.1, my = std::fabs(maxY - minY) * 0.1;
    if (mx < 0.01 && my < 0.1)
        return;
    const double scale = c.Place.ScaleX;
    double x1, y1, x2, y2;
    c.ToSheet(x1, y1, minX - mx, 0);
    c.ToSheet(x2, y2, maxX + mx, 0);
    f.AddLine(colour, 0, x1, y1, 0, x2, y2, 0, layer);
    const double h = scale * (maxY + my) * 0.05;
    // The gap is five times as wide when the points carry their values, which are longer than row
    // numbers.
    const double g = 0.71 * h * (c.RowNumberLabels ? 1.0 : 5.0);
    if (!c.Shaft) {
        f.AddText("90°", 0, x2 + g / 3, y2, 0, h, 0, 0, Face, colour, 0, layer);
        const double w = CadEstimateTextWidth("90°", h);
        f.AddText("90°", 0, x1 - w - g / 3, y1, 0, h, 0, 0, Face, colour, 0, layer);
    }
    // Overwrites the ends of the horizontal line, so the 90° labels have to be placed before this.
    c.ToSheet(x1, y1, 0, minY - my);
    c.ToSheet(x2, y2, 0, maxY + my);
    f.AddLine(colour, 0, x1, y1, 0, x2, y2, 0, layer);
    f.AddText("0°", 0, x2 - h / 2, y2 + g, 0, h, 0, 0, Face, colour, 0, layer);

    const double R = (maxY + my) * scale;
    double ox, oy;
    c.ToSheet(ox, oy, 0, 0);
    // The two arcs leave 10 degrees open, from 85 to 95, for the 0° label; the shift by g lifts
    // them to its height.
    f.AddArc(colour, 0, R, ox, oy + g, 0, 75, 85, layer);
    f.AddArc(colour, 0, R, ox, oy + g, 0, 95, 105, layer);
    const double s = my * scale;
    const auto rad = [](double deg) { return deg * Pi / 180.0; };
    for (auto [a, b] : {std::pair{15.0, 12.0}, std::pair{345.0, 348.0}}) {
        // Angles here run clockwise from straight up, so 15 is the 75-degree end of the first arc
        // and 345 the 105-degree end of the second. The stroke leads from there back towards the
        // top, ending 0.2 * s outside the arc like half an arrowhead.
        const double ax = ox + std::sin(rad(a)) * R, ay = oy + std::cos(rad(a)) * R;
        const double bx = ox + std::sin(rad(b)) * (R + 0.2 * s), by = oy + std::cos(rad(b)) * (R + 0.2 * s);
        f.AddLine(colour, 0, ax, ay + g, 0, bx, by + g, 0, layer);
    }
    if (c.Shaft && c.ShaftAngleDMS > 0) {
        // No corner of the box lies farther from the origin than the square root of 2 times its
        // largest coordinate, so the direction line is long enough to reach the edge at whatever
        // angle.
        const double L = std::sqrt(2.0) * std::max({std::fabs(minX), std::fabs(minY), std::fabs(maxX), std::fabs(maxY)});
        const double t = DMSToRAD(c.ShaftAngleDMS);
        double ex, ey;
        c.ToSheet(ex, ey, std::sin(t) * L, std::cos(t) * L);
        f.AddLine(0, 0, ox, oy, 0, ex, ey, 0, "ORTHO_DIR");
        f.AddText(DMSToText(c.ShaftAngleDMS), 0, ex, ey, 0, h, 0, 0, Face, 0, 0, "ORTHO_DIR");
    }
}

void DrawSheetStaDiff(const TSheetContext &c, int page, const std::vector<TTunPnt> &pts, double L, double left,
                      double top, double right, double bottom)
{
    TframePaintBox &f = *c.Frame;
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    // Spreads the length L over the frame's width: with L = 20 and a width of 100, kx is 5 and
    // position 20 lands 50 to the right of the centre. L must not be zero.
    const double kx = std::fabs(right - left) / L;
    // The largest difference is taken over the whole list and not the page, so the pages share one
    // scale. From 1 up it is drawn 10 units high (m = 2 gives ky = 5); below 1 a fixed factor of 5
    // keeps small differences small, so 0.4 becomes 2 units.
    double m = 0.0;
    for (const TTunPnt &p : pts)
        m = std::max(m, std::fabs(p.diff_sta));
    const double ky = m >= 1.0 ? 10.0 / m : 5.0;
    const auto at = [&](double pos, double diff, double &X, double &Y) {
        X = (pos - L / 2) * kx + cx;
        Y = diff * ky + cy;
    };
    f.DeleteLayerEntities("STADIFF");
    f.DeleteLayerEntities("STADIFFDATA");
    double x1, y1, x2, y2;
    at(0, 0, x1, y1);
    at(L, 0, x2, y2);
    f.AddLine(0, 0, x1, y1, 0, x2, y2, 0, "STADIFF");
    std::size_t first = 0, end = 0;
    PageRange(page, c.RowsPerPage, pts.size(), first, end);
    double px = 0, py = 0;
    for (std::size_t i = first; i < end; ++i) {
        const int k = static_cast<int>(i - first) + 1;
        double X, Y;
        at(pts[i].pie_dist, pts[i].diff_sta, X, Y);
        f.AddDonut(c.Colours.StaDiff, "STADIFFDATA", X, Y, 0.05, 1.0);
        f.AddLine(0, 0, X - 0.25, Y - 0.25, 0, X + 0.25, Y + 0.25, 0, "STADIFF");
        f.AddLine(0, 0, X - 0.25, Y + 0.25, 0, X + 0.25, Y - 0.25, 0, "STADIFF");
        if (k >= 2)
            f.AddLine(c.Colours.StaDiff, 0, px, py, 0, X, Y, 0, "STADIFFDATA");
        f.AddText(std::to_string(k), 0, X, Y, 0, 2.0, 0, 0, Face, 0, 0, "STADIFF");
        px = X;
        py = Y;
    }
}

void DrawSheetTBM(const TSheetContext &c, double designX, double designY, double fittedX, double fittedY)
{
    TframePaintBox &f = *c.Frame;
    const double scale = c.Place.ScaleX;
    const double height = 0.0325 * c.DesignHeight * scale;
    f.DeleteLayerEntities("TBM_C");
    f.DeleteLayerEntities("TBM_M");
    const double dx = fittedX - designX, dy = fittedY - designY;
    // The arrow length comes from the scale and not from the deviation, so the arrows show
    // direction alone and the labels carry the size. At scale 25, a is 2, and dx = -0.012 gives an
    // arrow 2 units to the left labelled -0.012. A zero deviation points right or up.
    const double a = 50.0 / scale;
    double Dx, Dy;
    c.ToSheet(Dx, Dy, designX, designY);
    // TColor keeps blue in its high byte and red in its low one: 16711680 is 255 * 65536.
    constexpr TColor blue = 16711680, red = 255;
    const double hx = dx >= 0 ? Dx + a : Dx - a;
    f.AddArrow(blue, 2, Dx, Dy, hx, Dy, 0.2 * a, "TBM_C");
    f.AddLineEndText(FormatFloat("0.000", dx), blue, Dx, Dy, hx, Dy, dx >= 0 ? 0.0 : 180.0, true, "TBM_C", height);
    const double vy = dy >= 0 ? Dy + a : Dy - a;
    f.AddArrow(red, 2, Dx, Dy, Dx, vy, 0.2 * a, "TBM_M");
    f.AddLineEndText(FormatFloat("0.000", dy), red, Dx, Dy, Dx, vy, dy >= 0 ? 90.0 : 270.0, true, "TBM_M", height);
}

// The array is indexed by the layer numbers of SheetSectionLayer. Display and bottom lines show
// only together with their own layer: with excavation off, "_EXB" stays hidden although bottom is
// set.
void ShowSheetSectionLayers(TframePaintBox &frame, bool excavation, bool shotcrete, bool lining, bool bottom,
                            bool display)
{
    const bool on[3] = {excavation, shotcrete, lining};
    for (int layer = 0; layer < 3; ++layer) {
        frame.ShowLayer(SheetSectionLayer(layer, 0), on[layer] ? 1 : 0);
        frame.ShowLayer(SheetSectionLayer(layer, 1), display && on[layer] ? 1 : 0);
        frame.ShowLayer(SheetSectionLayer(layer, 2), bottom && on[layer] ? 1 : 0);
    }
}
