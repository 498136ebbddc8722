// The alignment files as the project export and import use them: the offset
// file, the IPT2 file, the three IP reports and the VIP list. Each routine
// reads or writes the file's bytes here and leaves the format to the pure
// readers and writers (OffsetRows, IPFiles).
#include "AlignmentInput.h"

#include "Fm1.h"
#include "IPFiles.h"
#include "IPGridRows.h"
#include "ModelGlobals.h"
#include "OffsetRows.h"
#include "TextCodec.h"

#include <fstream>
#include <iterator>
#include <optional>

namespace {

// No file of these formats comes near this; a bigger one is not one of them.
constexpr std::streamoff kMaxFileBytes = 64LL * 1024 * 1024;

std::optional<std::string> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxFileBytes) return std::nullopt;
    in.seekg(0);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

int WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return 0;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return out ? 1 : 0;
}

TOffRows RowsOf(const TOff& table)
{
    TOffRows rows;
    rows.PctInput = table.PctInput;
    for (const auto& row : table.Rows) rows.Rows.push_back(*row);
    return rows;
}

// A grid read from a file goes back whole: cells, and rows added at the end.
void PutGrid(TStringGrid& grid, const TCellTable& table)
{
    if (table.RowCount() > grid.RowCount()) grid.SetRowCount(table.RowCount());
    WriteTable(grid, table);
}

using TReportReader = int (*)(std::string_view, TCellTable&, std::string&, const TNotify&);

int ReadIntoIPGrid(TF1& f1, const std::string& path, TReportReader reader, bool tellUnopened)
{
    if (SortsBelowTwoBlanks(path)) return 0;
    const std::optional<std::string> bytes = ReadBytes(path);
    if (!bytes) {
        if (tellUnopened) ShowNotice({"파일 열기 에러!!", "주의", true});
        return 0;
    }
    TCellTable grid = TableOf(*f1.HIPGrid);
    std::string start = f1.edIPSSta->Text();
    if (reader(*bytes, grid, start, ShowNotice) != 1) return 0;
    PutGrid(*f1.HIPGrid, grid);
    f1.edIPSSta->SetText(start);
    return 1;
}

}  // namespace

int ReadOffFile(TF1&, const std::string& path)
{
    const std::optional<std::string> bytes = ReadBytes(path);
    if (!bytes) return 0;
    TOffRows rows;
    if (ReadOffText(*bytes, rows) != 1) return 0;
    OffTable.PctInput = rows.PctInput;
    for (const TOffSeg& row : rows.Rows) OffTable.AddRow(row);
    return 1;
}

int WriteOffFile(TF1&, const std::string& path)
{
    if (OffTable.Count == 0) return 1;
    const std::string text = OffFileText(RowsOf(OffTable));
    if (text.empty()) return 0;
    return WriteBytes(path, text);
}

int ReadIPT2(TF1& f1, const std::string& path) { return ReadIntoIPGrid(f1, path, ReadIPT2Text, true); }

int WriteIPT2(TF1& f1, const std::string& path)
{
    std::string text;
    if (!IPT2Text(TableOf(*f1.HIPGrid), f1.cbIPType->ItemIndex(), f1.edIPSSta->Text(), text)) return 0;
    return WriteBytes(path, text);
}

namespace {
// A report of IPs without text (a number in it that is not finite) is not written.
int WriteReport(const std::string& path, const std::string& text, bool ofIPs)
{
    return ofIPs && text.empty() ? 0 : WriteBytes(path, text);
}
}  // namespace

int WriteClothoidIPReport(TF1&, const std::string& path, const std::vector<tagIP>& list)
{
    return WriteReport(path, ClothoidIPReportText(list), !list.empty());
}

int WriteCubicIPReport(TF1&, const std::string& path, const std::vector<tagIP>& list)
{
    return WriteReport(path, CubicIPReportText(list), !list.empty());
}

int WriteSubwayIPReport(TF1&, const std::string& path, const std::vector<tagIPSub>& list)
{
    return WriteReport(path, SubwayIPReportText(list), true);
}

int ReadClothoidIPReport(TF1& f1, const std::string& path)
{
    return ReadIntoIPGrid(f1, path, ReadClothoidIPReportText, false);
}

int ReadCubicIPReport(TF1& f1, const std::string& path) { return ReadIntoIPGrid(f1, path, ReadCubicIPReportText, false); }

int ReadSubwayIPReport(TF1& f1, const std::string& path)
{
    return ReadIntoIPGrid(f1, path, ReadSubwayIPReportText, false);
}

int ReadVIPList(TF1& f1, const std::string& path)
{
    const std::optional<std::string> bytes = ReadBytes(path);
    if (!bytes) return 0;
    TCellTable grid = TableOf(*f1.VGrid);
    if (ReadVIPListText(*bytes, grid) != 1) return 0;
    f1.VGrid->ClearRows(1, f1.VGrid->RowCount() - 1);
    f1.VGrid->SetRowCount(grid.RowCount());
    WriteTable(*f1.VGrid, grid);
    return 1;
}
