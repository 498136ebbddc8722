/*
 * Keeps a grid of texts in one vector, row after row, so a cell sits at its row times the column
 * count plus its column. Reads outside the table give a shared empty string while writes there
 * throw, and the row scans lean on those forgiving reads.
 */
#include "CellTable.h"

#include "Format.h"

#include <stdexcept>

namespace {
const std::string kEmpty;
}

TCellTable::TCellTable(int cols, int rows)
    : cols_(cols < 0 ? 0 : cols), rows_(rows < 0 ? 0 : rows),
      cells_(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_))
{
}

const std::string& TCellTable::Cell(int col, int row) const
{
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return kEmpty;
    return cells_[static_cast<std::size_t>(row) * cols_ + col];
}

void TCellTable::SetCell(int col, int row, std::string text)
{
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) throw std::out_of_range("table cell out of bounds");
    cells_[static_cast<std::size_t>(row) * cols_ + col] = std::move(text);
}

void TCellTable::SetRowCount(int rows)
{
    rows_ = rows < 0 ? 0 : rows;
    // Because rows lie one after another, adding or cutting rows at the end leaves the cells
    // before them in place.
    cells_.resize(static_cast<std::size_t>(rows_) * cols_);
}

// std::string_view compares through char_traits<char>, which orders bytes as unsigned.
bool Filled(std::string_view cell) { return cell > std::string_view(" "); }
// A cell of exactly two blanks passes Filled but fails here.
bool Filled2(std::string_view cell) { return cell > std::string_view("  "); }

bool RowHoldsText(const TCellTable& table, int row, int first, int last)
{
    for (int c = first; c <= last; ++c)
        if (Filled(table.Cell(c, row))) return true;
    return false;
}

int RowToName(const TCellTable& table, int end, const std::function<bool(int row)>& typed)
{
    // The answer is end, where reading stopped, not the lower row that was found typed.
    for (int r = end; r > 0 && r < table.RowCount(); ++r)
        if (typed(r)) return end;
    return 0;
}

std::string RowToCheckText(int row) { return FormatC("%d 번째 줄의 데이터를 확인하시오", row); }

std::string Decimals4(double value) { return FormatFloat("0.0000", value); }

bool CellNumber(std::string_view cell, double& value) { return TryStrToFloat(cell, value); }
