/*
 * Draws tunnel cross-sections into the section view as lines and arcs on named layers, and
 * connects the model's section selection to that view. A slot and a kind together pick both the
 * layer name and the colour, and a redraw empties that layer before adding to it, so other layers
 * stay as they are. Once the hooks are installed, the model's calls run through them into
 * DrawDesignSection with the colours of that moment. The centre cross and the highlight work on
 * the same frame, the highlight painting on the view without adding its piece to the drawing. The
 * drawing functions hand their exceptions to QuietFailure instead of passing them on.
 */
#include "DesignSection.h"

#include "Failures.h"
#include "Format.h"
#include "Geomex.h"
#include "ModelGlobals.h"
#include "SectDxf.h"
#include "SectSelect.h"
#include "PlanProfileDraw.h"
#include "fmFrameBox.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// Rows are slots and columns are kinds, so slot 3 with kind 1 gives "T-S2nd". The names must stay
// distinct: a redraw deletes by layer name, and two cells sharing one would erase each other's
// pieces.
const char *const kLayers[6][3] = {
    {"T-E", "T-S", "T-L"},          {"_EXA", "_SHA", "_LIA"},          {"_EXB", "_SHB", "_LIB"},
    {"T-E2nd", "T-S2nd", "T-L2nd"}, {"_EXB2nd", "_SHB2nd", "_LIB2nd"}, {"_DEDIT", "_AEDIT", "_BEDIT"},
};

// Keeps the table index in range: slots 0 to 4 are their own row, while 5, 7 or -1 all land in the
// edit row 5.
int Row(int slot) { return slot >= 0 && slot <= 4 ? slot : 5; }
// A kind outside 0 to 2 falls back to column 0 instead of reading past the row.
int Col(int kind) { return kind >= 0 && kind <= 2 ? kind : 0; }

}  // namespace

std::string DesignSectionLayer(int kind, int slot) { return kLayers[Row(slot)][Col(kind)]; }

TColor DesignSectionColour(int kind, int slot, const TSectionColours &colours)
{
    const int row = Row(slot), col = Col(kind);
    // Only the first section's slots 0 to 2 follow the user's colours; the second section and the
    // edit slot use fixed ones, which keeps them apart from it.
    if (row <= 2)
        return col == 0 ? colours.Excavation : col == 1 ? colours.Shotcrete : colours.Lining;
    if (row <= 4)
        return SectionGrey;
    return col == 0 ? SectionNavy : col == 1 ? SectionGreen : SectionPurple;
}

void DrawDesignSection(TframePaintBox *sectionFrame, const TSectionColours &colours, int kind, int slot,
                       const TSegList &left, const TSegList &right, double dx, double dy)
{
    if (!sectionFrame)
        return;
    try {
        const std::string layer = DesignSectionLayer(kind, slot);
        const TColor colour = DesignSectionColour(kind, slot, colours);
        // Emptied once, ahead of the loop, because both halves share the layer: deleting per list
        // would remove the left half again before the right one is added.
        sectionFrame->DeleteLayerEntities(layer);
        for (const TSegList *list : {&left, &right}) {
            const bool isLeft = list == &left;
            for (const TSeg &s : *list) {
                // Kind 1 is a straight piece; any other kind is drawn as an arc from its centre,
                // radius and azimuths.
                if (s.Kind == 1) {
                    sectionFrame->AddLine(colour, 0, s.SX + dx, s.SY + dy, 0, s.EX + dx, s.EY + dy, 0, layer);
                } else {
                    const double a1 = RADToDEG(AZMToMD(s.SAzm)), a2 = RADToDEG(AZMToMD(s.EAzm));
                    // Left halves run counter-clockwise from start to end already;
                    // right halves run clockwise, so their ends swap.
                    sectionFrame->AddArc(colour, 0, s.Radius, s.CX + dx, s.CY + dy, 0, isLeft ? a1 : a2,
                                         isLeft ? a2 : a1, layer);
                }
            }
        }
    } catch (...) {
        QuietFailure("DrawDesignSection");
    }
}

void DrawSectionCentreCross(TframePaintBox *sectionFrame, const TCentreCrossOptions &options, double minX,
                            double minY, double maxX, double maxY, double x0, double y0)
{
    // The drawing is checked as well as the frame, since the label measurement below dereferences
    // it.
    if (!sectionFrame || !sectionFrame->GetCADImage())
        return;
    try {
        TframePaintBox &f = *sectionFrame;
        // The cross is drawn in section coordinates: the sheet map with unit
        // scales and zero origins.
        auto add = [&f](TColor colour, double ax, double ay, double bx, double by, const std::string &layer) {
            double X1, Y1, X2, Y2;
            SectionToSheet(X1, Y1, 0, 0, 0, 0, 1, 1, ax, ay);
            SectionToSheet(X2, Y2, 0, 0, 0, 0, 1, 1, bx, by);
            f.AddLine(colour, 0, X1, Y1, 0, X2, Y2, 0, layer);
        };
        auto text = [&f](const std::string &s, double x, double y, double h, TColor colour, const std::string &layer) {
            double X, Y;
            SectionToSheet(X, Y, 0, 0, 0, 0, 1, 1, x, y);
            f.AddText(s, 0, X, Y, 0, h, 0, 0, "Tahoma", colour, 0, layer);
        };

        f.DeleteLayerEntities("_CL");
        // Every redraw would otherwise leave the earlier direction line behind
        // (a stale one once the reference angle is changed).
        if (options.Shaft)
            f.DeleteLayerEntities("ORTHO_DIR");

        // For the box (-25, -10) to (25, 35), mx is 5, my 4.5, top 39.5 and the text height h
        // 1.975.
        const double mx = std::fabs(maxX - minX) * 0.1, my = std::fabs(maxY - minY) * 0.1;
        const double top = maxY + my, h = top * 0.05;
        // A margin of 60 pixels, or 20 with row-number labels, turned into drawing length at the
        // current zoom; the cross therefore depends on the zoom at which it is drawn.
        const double k = f.PixelsToLength(10) * (options.RowNumberLabels ? 2 : 6);

        const double left = x0 + minX - mx - k, right = x0 + maxX + mx + k;
        add(SectionGrey, left, y0, right, y0, "_CL");
        if (!options.Shaft) {
            text("90°", right, y0, h, SectionGrey, "_CL");
            // The left label has to end where the axis starts, so it is shifted by the width of
            // the right label, which has the same text. That label must still be the last entity
            // here: nothing may be added between the text call and this measurement.
            double width = 0;
            if (const CadEntity *last = f.LastEntity())
                width = f.GetCADImage()->EntityBox(*last).Width();
            text("90°", left - width, y0, h, SectionGrey, "_CL");
        }
        // Equals cy + R below, so the arcs' circle passes exactly through the upper end of this
        // axis.
        const double Ty = y0 + maxY + my + k;
        add(SectionGrey, x0, y0 + minY - my, x0, Ty, "_CL");
        text("0°", x0 - 0.5 * h, Ty, h, SectionGrey, "_CL");

        // Angle marks about c = (x0, y0 + k) through the top of the vertical axis.
        const double cx = x0, cy = y0 + k, R = top;
        f.AddArc(SectionGrey, 0, R, cx, cy, 0, 75, 85, "_CL");
        f.AddArc(SectionGrey, 0, R, cx, cy, 0, 95, 105, "_CL");
        // Takes azimuths clockwise from the vertical, whereas AddArc above takes angles
        // counter-clockwise from the horizontal: its 75 to 85 are azimuths 15 to 5.
        auto polar = [&](double r, double azmDeg, double &x, double &y) {
            const double a = azmDeg * std::numbers::pi / 180.0;
            x = cx + r * std::sin(a);
            y = cy + r * std::cos(a);
        };
        // Each stroke starts at the outer end of an arc, azimuth 15 or 345, and leans back 3
        // degrees towards the axis while rising 0.2 my outside the circle. In the example box that
        // is from radius 39.5 to 40.4.
        for (const auto &[from, to] : {std::pair{15.0, 12.0}, std::pair{345.0, 348.0}}) {
            double ax, ay, bx, by;
            polar(R, from, ax, ay);
            polar(R + 0.2 * my, to, bx, by);
            add(SectionGrey, ax, ay, bx, by, "_CL");
        }

        // With an angle of 0 no line is drawn, but the layer was already emptied above, so setting
        // the angle back to 0 removes the earlier line.
        if (options.Shaft && options.ShaftAngleDMS > 0) {
            // No corner of the box is farther from the origin than its largest absolute coordinate
            // times the root of 2, so the line reaches at least that far: about 49.5 for a largest
            // value of 35.
            const double L =
                std::max({std::fabs(minX), std::fabs(minY), std::fabs(maxX), std::fabs(maxY)}) * std::sqrt(2.0);
            const double a = DMSToRAD(options.ShaftAngleDMS);
            const double ex = x0 + L * std::sin(a), ey = y0 + L * std::cos(a);
            add(SectionBlack, x0, y0, ex, ey, "ORTHO_DIR");
            text(DMSToText(options.ShaftAngleDMS), ex, ey, h, SectionBlack, "ORTHO_DIR");
        }
    } catch (...) {
        QuietFailure("DrawSectionCentreCross");
    }
}

void HighlightSectionSegment(TframePaintBox *sectionFrame, const TCentreCrossOptions &options, TColor colour,
                             int side, TSeg piece)
{
    if (!sectionFrame)
        return;
    try {
        TframePaintBox &f = *sectionFrame;
        // An empty view gives the highlight nothing to stand in: a cross of a
        // usual tunnel's size, fitted, first.
        if (f.EntityCount() < 1) {
            // This must come before the painting: the fit changes the view, and the pixel lengths
            // used for the label are taken from it.
            DrawSectionCentreCross(sectionFrame, options, -25, -10, 25, 35, 0, 0);
            f.ZoomExtents();
        }
        if (piece.Kind == 1) {
            f.PaintLine(colour, piece.SX, piece.SY, piece.EX, piece.EY);
            f.PaintTextAt("s", SectionBlack, piece.SX, piece.SY);
            f.PaintTextAt("e", SectionBlack, piece.EX, piece.EY);
            return;
        }
        const double a1 = RADToDEG(AZMToMD(piece.SAzm)), a2 = RADToDEG(AZMToMD(piece.EAzm));
        // Same end swap as in DrawDesignSection. A right-hand arc from azimuth 0 to 90 degrees has
        // the angles 90 and 0; swapped, it runs from 0 to 90, and unswapped it would sweep the
        // other 270 degrees.
        if (side == -1)
            f.PaintArc(colour, piece.CX, piece.CY, piece.Radius, a1, a2);
        else
            f.PaintArc(colour, piece.CX, piece.CY, piece.Radius, a2, a1);
        f.PaintLine(colour, piece.CX, piece.CY, piece.SX, piece.SY);
        f.PaintLine(colour, piece.CX, piece.CY, piece.EX, piece.EY);
        const std::string label = "R=" + FormatFloat("0.0000", piece.Radius) + " " + "X=" +
                                  FormatFloat("0.0000", piece.EX) + " " + "Y=" + FormatFloat("0.0000", piece.EY);
        // Measured in pixels so that the label keeps its distance from the end point on screen at
        // any zoom.
        const double p10 = f.PixelsToLength(10), p160 = f.PixelsToLength(160);
        // Left of the axis the label starts at the end point; from the axis on
        // it is moved left by about its length, so it stays over the section.
        const double tx = piece.EX < 0 ? piece.EX : piece.EX - p160;
        f.PaintTextAt(label, SectionBlack, tx, piece.EY + p10);
    } catch (...) {
        QuietFailure("HighlightSectionSegment");
    }
}

void InstallSectionViewHooks(TframePaintBox *sectionFrame, std::function<TSectionColours()> colours)
{
    // The hooks hold the bare frame pointer, so this call with null has to come before the frame
    // is destroyed.
    if (!sectionFrame) {
        SectionViewHooks.DrawDesignSection = nullptr;
        SectionViewHooks.ZoomExtents = nullptr;
        SectionViewHooks.LoadSectDxf = nullptr;
        return;
    }
    SectionViewHooks.DrawDesignSection = [sectionFrame, colours](int kind, int slot, const TSegList &left,
                                                                 const TSegList &right, double dx, double dy) {
        // An empty `colours` function is allowed and gives the default section colours.
        DrawDesignSection(sectionFrame, colours ? colours() : TSectionColours{}, kind, slot, left, right, dx, dy);
    };
    SectionViewHooks.ZoomExtents = [sectionFrame] { sectionFrame->ZoomExtents(); };
    // Its labels stand beside the measured points, out past the drawing: its fit takes them in.
    sectionFrame->FitTakesMarks = true;
    // The section's own drawing replaces the template; the section is drawn over it.
    SectionViewHooks.LoadSectDxf = [sectionFrame](const std::string &name) {
        // When the lookup finds nothing, the drawing now in the view stays untouched.
        TSectDxfLookup found = LoadSectDxf(name, SectDxfList, true);
        if (!found.Loaded())
            return;
        try {
            sectionFrame->ResetDrawing();
        } catch (const EDrawingLoad &) {
            // no template: the section's drawing is shown all the same
        }
        // A drawing that fails to load is passed over, and the section can still be drawn. Only
        // EDrawingLoad stops here; any other exception goes on to the hook's caller.
        try {
            sectionFrame->LoadDrawing(found.Path);
        } catch (const EDrawingLoad &) {
        }
    };
}

void SectionToSheet(double &X, double &Y, double sheetX0, double sheetY0, double sectX0, double sectY0,
                    double scaleX, double scaleY, double x, double y)
{
    X = (x - sectX0) * scaleX + sheetX0;
    Y = (y - sectY0) * scaleY + sheetY0;
}

void SheetToSection(double &x, double &y, double sheetX0, double sheetY0, double sectX0, double sectY0,
                    double scaleX, double scaleY, double X, double Y)
{
    // Undoes SectionToSheet only when given the same origins and scales. With sheetX0 100, sectX0
    // 2 and scaleX 5, x = 4 maps to X = 110, and 110 comes back as 10 / 5 + 2 = 4.
    x = (X - sheetX0) / scaleX + sectX0;
    y = (Y - sheetY0) / scaleY + sectY0;
}
