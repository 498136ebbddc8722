/*
 * Converts between the text cells of a grid and superelevation records, with one column order
 * serving both directions, so that a table written out reads back to four decimals.
 */
#include "SuperElevRows.h"

#include "Format.h"

bool ReadSuperElevRows(const TCellTable& grid, std::vector<TCantSeg>& out, int& badRow)
{
    std::vector<TCantSeg> rows;
    for (int r = 1; r < grid.RowCount(); ++r) {
        const auto filled = [&](int c) { return Filled(grid.Cell(c, r)); };
        // An empty row (an Insert, cells cleared) holds nothing to take, and the rows below it are typed.
        if (!RowHoldsText(grid, r, 0, 4)) continue;
        if (!filled(2) || (!(filled(0) && filled(1)) && !(filled(3) && filled(4)))) {
            badRow = r;
            return false;
        }
        double v[5] = {0, 0, 0, 0, 0};
        for (int c = 0; c < 5; ++c)
            if (filled(c) && !CellNumber(grid.Cell(c, r), v[c])) {
                badRow = r;
                return false;
            }
        // The values follow the record's member order, not the columns. A blank side goes in as
        // zeros: cells 3.5, -2, 100 and two blanks give station 100, left width 3.5, left slope -2
        // and a right side of 0.
        rows.push_back(TCantSeg{v[2], v[0], v[3], v[1], v[4]});
    }
    // The caller's earlier rows are replaced, not added to.
    out = std::move(rows);
    return true;
}

TCellTable SuperElevGridRows(const std::vector<TCantSeg>& rows)
{
    TCellTable grid(5, static_cast<int>(rows.size()) + 2);
    int r = 1;
    for (const TCantSeg& row : rows) {
        const double v[5] = {row.LeftWidth, row.LeftSlope, row.Sta, row.RightWidth, row.RightSlope};
        for (int c = 0; c < 5; ++c) grid.SetCell(c, r, FormatFloat("0.0000", v[c]));
        ++r;
    }
    return grid;
}
