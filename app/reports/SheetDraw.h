// The drawings inside a print sheet: the design section, the measured points with their break
// lines, labels and profile, the centre cross, the station-difference chart and the shield
// deviation arrows. Each draws into the sheet frame through its placement (section metres to
// sheet millimetres) and replaces what its layers held.
#ifndef REPORTS_SHEET_DRAW_H
#define REPORTS_SHEET_DRAW_H

#include "Colors.h"
#include "Records.h"
#include "SheetLayout.h"
#include "TSeg.h"

#include <string>
#include <vector>

class TframePaintBox;

// The swatch colours the sheet draws with.
struct TSheetColours {
    TColor StaDiff = 255, Yeogul = 16711680, Migul = 255, TE = 0, TS = 16711680, TL = 255, CL = 0;
};

// What every drawer reads besides its arguments.
struct TSheetContext {
    TframePaintBox *Frame = nullptr;
    TSheetPlacement Place;
    TSheetColours Colours;
    bool RowNumberLabels = false;  // points labelled by number, else by break distance
    bool Shaft = false;
    double ShaftAngleDMS = 0.0;  // reference angle of the shaft, packed D.MMSS
    double DesignHeight = 0.0;   // |max y - min y| of the printed section's box
    int RowsPerPage = 28;
    double LabelRate = 1.0;  // point-label size, 1 = 100 %
    const TSegList *Left = nullptr, *Right = nullptr;  // the printed outline

    void ToSheet(double &X, double &Y, double x, double y) const;
};

// Layer names of the sheet's section lines: line kind 0 outline, 1 display line, 2 bottom line.
std::string SheetSectionLayer(int layer, int lineKind);

// Every line kind and layer of a section; the outline lengths of `layer`'s two halves into
// leftLength / rightLength (left as they are for a section not found, a transition zone or no
// outline in that layer). A transition zone draws its outline only for the layer it was built for.
void DrawSheetSection(const TSheetContext &c, const std::string &sectName, int layer, double &leftLength,
                      double &rightLength);
void DrawSheetSectionLayer(const TSheetContext &c, int layer, int lineKind, const TSegList &left,
                           const TSegList &right);

// The points of a page (page <= 0: all; page p: indices [(p-1)·rows, p·rows)).
void DrawSheetPoints(const TSheetContext &c, int page, const std::vector<TTunPnt> &pts);

// The centre cross over the design box; none for a box too small to carry it.
void DrawSheetCenterLine(const TSheetContext &c, double minX, double minY, double maxX, double maxY);

// The station-difference chart in its box (sheet millimetres) over an outline of length L.
void DrawSheetStaDiff(const TSheetContext &c, int page, const std::vector<TTunPnt> &pts, double L, double left,
                      double top, double right, double bottom);

// The arrows of the fitted shield centre's deviation from the design centre (section metres).
void DrawSheetTBM(const TSheetContext &c, double designX, double designY, double fittedX, double fittedY);

// Visibility of the nine section layers from the page's boxes.
void ShowSheetSectionLayers(TframePaintBox &frame, bool excavation, bool shotcrete, bool lining, bool bottom,
                            bool display);

#endif
