// Print-sheet arithmetic.
#include "SheetLayout.h"

#include "Format.h"
#include "Geomex.h"

#include <algorithm>
#include <cmath>

int PrintPageCount(int points, int rowsPerPage)
{
    if (points <= 0 || rowsPerPage <= 0)
        return 0;
    // A part page counts as a whole one: 57 points at 28 rows give 2 + 1 = 3 pages, 56 give just
    // 2.
    return points / rowsPerPage + (points % rowsPerPage > 0 ? 1 : 0);
}

int RowsPerPageSetting(const std::string &text, bool &replaced)
{
    int rows = 0;
    // The number is tested only after it converted, so a text that is no number never reaches the
    // range test.
    replaced = !TryStrToInt(text, rows) || rows < 1;
    return replaced ? 28 : rows;
}

TSheetPlacement PlaceSection(const TBox &area, const TBox &data, double scaleEntry, double cx, double cy)
{
    double s = std::fabs(scaleEntry);
    if (s < 0.0001)
        s = 0.0;
    TSheetPlacement p;
    p.DataX = data.CentreX();
    p.DataY = data.CentreY();
    if (s > 0.0) {
        p.SheetX = cx;
        p.SheetY = cy;
        // A denominator of 100 gives 10 sheet millimetres per metre.
        p.ScaleX = p.ScaleY = 1000.0 / s;
    } else {
        const double w = data.Width(), h = data.Height();
        double scale = 10.0;  // data of no size (one point, no design box) at 1 : 100
        if (std::max(h, w) > 0.0) {
            // The longer side of the data sets the scale, against the area's width alone: 10 x 8 m
            // in an area 258 mm wide gives 258 / 10 * 0.65 = 16.77, and 8 x 10 m gives 13.416.
            scale = std::fabs(area.Width()) / std::max(h, w) * 0.65;
            if (h > w)
                scale *= 0.8;
        }
        p.SheetX = area.CentreX();
        p.SheetY = area.CentreY();
        p.ScaleX = p.ScaleY = scale;
    }
    p.Fifth = 1.0;
    return p;
}

std::string ScaleLabel(const TSheetPlacement &p)
{
    // Turns the scale back into its denominator, 10 mm per metre reading 100.0000. The placement
    // has to come from PlaceSection, as a default one has a scale of 0 to divide by.
    return "단면 스케일 1 : [ " + FormatFloat("0.0000", 1000.0 / p.ScaleX) + " ]";
}

std::array<std::string, 6> PointTableRow(int index, const TTunPnt &p, TPrintMode mode, bool shaft, double centreE,
                                         double centreN, double refAngleDeg)
{
    const auto f3 = [](double v) { return FormatFloat("0.000", v); };
    const auto f4 = [](double v) { return FormatFloat("0.0000", v); };
    std::array<std::string, 6> row;
    row[0] = std::to_string(index + 1);
    if (mode == TPrintMode::Point) {
        row[1] = f4(DEGToDMSFixed(p.hzrad, 4));
        row[2] = f3(p.sd);
        row[3] = f3(p.n);
        row[4] = f3(p.e);
        row[5] = f3(p.z);
        return row;
    }
    row[1] = f3(p.rdoff);
    if (shaft) {
        // The reference angle can carry the sum past a full turn: 350 + 30 = 380 is brought back
        // to 20 before it is packed.
        double angle = RADToDEG(getAZM(centreE, centreN, p.e, p.n)) + refAngleDeg;
        while (angle > 360.0)
            angle -= 360.0;
        row[2] = f3(p.rtoff);
        row[3] = f4(DEGToDMSFixed(angle, 4));
    } else {
        row[2] = f3(p.sect_x);
        row[3] = f3(p.sect_y);
    }
    row[4] = f3(p.diff_sta);
    row[5] = f3(p.z);
    return row;
}
