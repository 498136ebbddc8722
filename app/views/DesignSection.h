// The design cross-section in the section view: the outline, display line and
// bottom line of each layer as real lines and arcs on named layers, and the
// per-axis maps between section and sheet coordinates.
//
// Section coordinates: x to the right of the alignment looking ahead, y up,
// metres; piece azimuths in radians clockwise from +y.
#ifndef VIEWS_DESIGN_SECTION_H
#define VIEWS_DESIGN_SECTION_H

#include "Colors.h"
#include "TSeg.h"

#include <functional>
#include <string>

class TframePaintBox;

// The drawing colours of the three section layers (the swatches btnTE, btnTS
// and btnTL of the main window); until the print page loads them from the
// settings they are black, blue and red.
struct TSectionColours {
    TColor Excavation = RGBColor(0, 0, 0);
    TColor Shotcrete = RGBColor(0, 0, 255);
    TColor Lining = RGBColor(255, 0, 0);
};

inline constexpr TColor SectionGrey = RGBColor(128, 128, 128);
inline constexpr TColor SectionNavy = RGBColor(0, 0, 128);
inline constexpr TColor SectionGreen = RGBColor(0, 128, 0);
inline constexpr TColor SectionPurple = RGBColor(128, 0, 128);
inline constexpr TColor SectionBlack = RGBColor(0, 0, 0);

// Layer of a slot (0 outline, 1 display line, 2 bottom line, 3 outline and 4
// bottom line of the second section, any other value the edit slot) and kind
// (the section layer 0..2 in slots 0 to 4; the line kind in the edit slot).
std::string DesignSectionLayer(int kind, int slot);
TColor DesignSectionColour(int kind, int slot, const TSectionColours &colours);

// Replaces the drawing of one layer of the section view: its entities are
// deleted, then the left pieces and the right pieces are added, every
// coordinate shifted by (dx, dy).  Arcs run counter-clockwise as DXF arcs do.
// Neither zooms nor repaints; failures end it silently.
void DrawDesignSection(TframePaintBox *sectionFrame, const TSectionColours &colours, int kind, int slot,
                       const TSegList &left, const TSegList &right, double dx, double dy);

// What the centre cross reads of the main window: the point-label option (the
// over-break panel's Tag is 1: points labelled by row number, short axes) and,
// in a vertical-shaft project, the shaft's reference angle (edit ed_cpt_a,
// packed degrees-minutes-seconds D.MMSS).
struct TCentreCrossOptions {
    bool RowNumberLabels = false;
    bool Shaft = false;
    double ShaftAngleDMS = 0.0;
};

// Replaces the grey centre cross of the section view (layer "_CL") for a
// section box (minX, minY)-(maxX, maxY) centred at (x0, y0): the two axes
// reach 10 % of the box's extent beyond it, with "90°" at both ends of the
// horizontal one (not in a shaft), "0°" and angle marks at the top.  In a shaft
// with a reference angle above 0 the direction line and its angle are drawn on
// "ORTHO_DIR".  Nothing without a drawing; failures end it silently.
void DrawSectionCentreCross(TframePaintBox *sectionFrame, const TCentreCrossOptions &options, double minX,
                            double minY, double maxX, double maxY, double x0, double y0);

// Paints one piece straight onto the section view (neither into the drawing
// nor into the overlay; gone at the next refresh): a line with "s" and "e" at
// its ends, an arc with its two radii and a label of its radius and end point.
// `side` -1 is a piece of the left half, any other value the right half.  An
// empty view first gets a centre cross for a default box, fitted.
void HighlightSectionSegment(TframePaintBox *sectionFrame, const TCentreCrossOptions &options, TColor colour,
                             int side, TSeg piece);

// Makes `sectionFrame` the view the section selection of the model draws into
// (its DrawDesignSection, ZoomExtents and LoadSectDxf hooks; the drawing of a
// section is looked up in SectDxfList), whose fit takes in its marks (FitTakesMarks);
// `colours` is asked at every drawing.
// A null frame removes the three hooks.
void InstallSectionViewHooks(TframePaintBox *sectionFrame, std::function<TSectionColours()> colours);

// X = (x - sectX0) scaleX + sheetX0, Y = (y - sectY0) scaleY + sheetY0, and back
// (the scales must not be 0).
void SectionToSheet(double &X, double &Y, double sheetX0, double sheetY0, double sectX0, double sectY0,
                    double scaleX, double scaleY, double x, double y);
void SheetToSection(double &x, double &y, double sheetX0, double sheetY0, double sectX0, double sectY0,
                    double scaleX, double scaleY, double X, double Y);

#endif
