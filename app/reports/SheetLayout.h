// The arithmetic of a print sheet, apart from any drawing: pages of the point table, the rows per
// page setting, the section scale and centre on the sheet, and the texts of a table row.
//
// Sheet units are millimetres; section coordinates metres. Scale = sheet millimetres per metre.
#ifndef REPORTS_SHEET_LAYOUT_H
#define REPORTS_SHEET_LAYOUT_H

#include "Records.h"

#include <array>
#include <string>

// Number of pages of `points` rows at `rowsPerPage` a page (rounded up); 0 for no points.
int PrintPageCount(int points, int rowsPerPage);

// The rows-per-page setting: its whole number when 1 or more; otherwise (below 1, no number) the
// template's 28, with `replaced` set so that the caller can say so (a 0 would divide by zero).
int RowsPerPageSetting(const std::string &text, bool &replaced);

struct TBox {
    double Left = 0.0, Bottom = 0.0, Right = 0.0, Top = 0.0;
    double Width() const { return Right - Left; }
    double Height() const { return Top - Bottom; }
    double CentreX() const { return (Left + Right) / 2; }
    double CentreY() const { return (Bottom + Top) / 2; }
};

// Where the section goes on the sheet: sheet point = (p - data centre) * scale + sheet centre.
struct TSheetPlacement {
    double SheetX = 0.0, SheetY = 0.0;
    double DataX = 0.0, DataY = 0.0;
    double ScaleX = 0.0, ScaleY = 0.0;
    double Fifth = 1.0;
};

// Without an overlay: `area` the section area on the sheet, `data` the design box widened to hold
// every point. A denominator s (the scale edit, by its magnitude; below 0.0001 it counts as 0):
// s > 0 puts the data centre at the typed centre (cx, cy) at 1000 / s; s = 0 fits the data into
// 65 % of the area's width (52 % when the data are taller than wide), in the middle of the area;
// data of no size at 1 : 100.
TSheetPlacement PlaceSection(const TBox &area, const TBox &data, double scaleEntry, double cx, double cy);

// "단면 스케일 1 : [ <1000 / scale, 4 decimals> ]".
std::string ScaleLabel(const TSheetPlacement &p);

// Print modes of the sheet.
enum class TPrintMode { Tunnel = 0, Point = 1 };

// The six texts of a table row (column D1 the number `index + 1`). In a vertical shaft the tunnel
// mode shows the distance from the shaft centre and the direction angle: the azimuth from the
// shaft centre (centreE, centreN) to the point plus the reference angle (degrees), as D.MMSS.
std::array<std::string, 6> PointTableRow(int index, const TTunPnt &p, TPrintMode mode, bool shaft, double centreE,
                                         double centreN, double refAngleDeg);

#endif
