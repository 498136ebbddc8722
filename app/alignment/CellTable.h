// The input grids of the alignment pages as plain cell texts, and the notices
// the computations on them raise. The computations of this folder work on a
// TCellTable copied from a grid; the pages copy it in and write changed cells
// back, so every rule can be tested without a window.
//
// Cell tests compare bytes as unsigned values: a cell is filled when its text
// sorts after one blank (Filled), or after two blanks where a test is stricter
// (Filled2). Row 0 holds the headers; data rows start at 1.
#ifndef ALIGNMENT_CELLTABLE_H
#define ALIGNMENT_CELLTABLE_H

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TCellTable {
public:
    TCellTable() = default;
    TCellTable(int cols, int rows);

    int ColCount() const { return cols_; }
    int RowCount() const { return rows_; }
    // "" outside the table.
    const std::string& Cell(int col, int row) const;
    // Outside the table: throws std::out_of_range.
    void SetCell(int col, int row, std::string text);
    // Rows added at the end are empty; the columns stay.
    void SetRowCount(int rows);

private:
    int cols_ = 0;
    int rows_ = 0;
    std::vector<std::string> cells_;
};

bool Filled(std::string_view cell);   // sorts after " "
bool Filled2(std::string_view cell);  // sorts after "  "

// An input grid is read from row 1 down to the first row its reader cannot
// take. A row that holds some text but not all a row needs is partly filled,
// and the user is told its number, as for a cell that is no number; so is an
// empty row with rows typed below it (an empty row inserted between rows),
// where the grid does not pass over empty rows: a row typed must never be
// dropped unseen. An empty row with nothing typed below it ends the table
// without a word.
// Whether any cell of columns first..last of the row is filled.
bool RowHoldsText(const TCellTable& table, int row, int first, int last);
// The row `end` that ended the reading, when it or a row below it holds what
// the grid counts as typed (`typed`); 0 when none does.
int RowToName(const TCellTable& table, int end, const std::function<bool(int row)>& typed);
// The message naming such a row.
std::string RowToCheckText(int row);

// A value written with four decimals ("0.0000").
std::string Decimals4(double value);

// Strict conversion: the whole text is a number (blanks around it allowed).
bool CellNumber(std::string_view cell, double& value);

// What a computation tells the user: a message box with its caption; task-modal
// ones also block the other windows of the program. Raised at once, through
// the sink the caller passes, so messages keep their order with the caller's own.
struct TNotice {
    std::string Text;
    std::string Caption;
    bool TaskModal = false;
};
using TNotify = std::function<void(const TNotice&)>;

#endif
