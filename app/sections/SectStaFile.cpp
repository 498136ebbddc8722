// The section-of-station file.
#include "SectStaFile.h"

#include "BinaryIO.h"
#include "Format.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "SectTextLines.h"
#include "TextCodec.h"

#include <cmath>
#include <span>
#include <vector>

namespace {

// Turns the section-per-station table into file text and back, with names in UTF-8 in the table
// and CP949 in the file. On reading, the first list creates the rows and the DXF list only adds
// drawing names to them, so the lists must come in that order. The path functions wrap the text
// functions and work on the global SelTable.
constexpr const char *kHeader = "Shaftwise section of station data file";

std::string F4(double v) { return FormatC("%.4f", v); }

// Fields split at commas; empty ones are passed over, as the file's own reader did.
std::vector<std::string> Fields(const std::string &line)
{
    std::vector<std::string> out;
    std::size_t pos = 0;
    // `<=` lets an empty line run once and add nothing; the step past the last comma position then
    // ends the loop.
    while (pos <= line.size()) {
        std::size_t comma = line.find(',', pos);
        if (comma == std::string::npos) comma = line.size();
        if (comma > pos) out.push_back(line.substr(pos, comma - pos));
        pos = comma + 1;
    }
    return out;
}

bool EndsList(const std::string &line) { return !line.empty() && (line[0] == 'E' || line[0] == 'e'); }

} // namespace

std::string SectStaFileText(const TSel &table)
{
    if (table.Rows.empty()) return {};
    // A station that is no finite number has no text that reads back as it.
    for (const auto &row : table.Rows)
        if (!std::isfinite(row->StaFrom) || !std::isfinite(row->StaTo)) return {};
    std::string out;
    const auto line = [&out](const std::string &text) { out += text + "\r\n"; };
    // Only the first start is written, since each later row starts at the end before it: 0-20 and
    // 20-50 become 0.0000, 20.0000 and 50.0000.
    const double start = table.Rows.front()->StaFrom;
    line(kHeader);
    line(F4(start));
    for (const auto &row : table.Rows) line(F4(row->StaTo) + "," + Utf8ToCp949(row->SectName));
    line("End");
    line("DXF");
    line(F4(start));
    for (const auto &row : table.Rows)
        line(F4(row->StaTo) + "," + Utf8ToCp949(row->SectName) + "," + Utf8ToCp949(row->DxfName));
    line("End");
    return out;
}

int ReadSectStaText(std::string_view bytes, TSel &table, std::string &message)
{
    message.clear();
    TTextLines lines(bytes);
    std::string line;
    if (!lines.Next(line) || line.find("section of station") == std::string::npos) {
        message = NotSectStaFileMessage;
        return 0;
    }
    // Cleared only once the header is accepted, so a text of another kind leaves `table` as it
    // was.
    table.Clear();
    double start = 0.0;
    if (lines.Next(line) && !FiniteLeadingFloat(line, start)) return 0;
    while (lines.Next(line) && !EndsList(line)) {
        const std::vector<std::string> f = Fields(line);
        if (f.empty()) continue;  // a blank line is no row
        double end = 0.0;
        if (!FiniteLeadingFloat(f[0], end)) return 0;
        // A row names a section: a name the project file cannot give back names none.
        const std::string name = f.size() > 1 ? Cp949ToUtf8(f[1]) : std::string();
        if (!SectNameFitsProject(name) || !table.Add(start, end, name, std::string())) return 0;
        start = end;
    }
    // A text without the DXF list still counts as read; its drawing names stay empty.
    if (!lines.Next(line) || line.compare(0, 3, "DXF") != 0) return 1;
    lines.Next(line);  // the first start again
    while (lines.Next(line) && !EndsList(line)) {
        const std::vector<std::string> f = Fields(line);
        if (f.empty()) continue;
        double sta = 0.0;
        if (!FiniteLeadingFloat(f[0], sta)) return 0;
        const std::string dxf = f.size() > 2 ? Cp949ToUtf8(f[2]) : std::string();
        // The line carries a row's end, which is also the next row's start. With rows 0-20 and
        // 20-50, station 20 fits both, and the break keeps it with 0-20, the row it was written
        // for.
        for (auto &row : table.Rows)
            if (row->StaFrom <= sta && sta <= row->StaTo) {
                if (!NameFitsFiles(dxf)) return 0;
                row->DxfName = FitFixedField(dxf, 256);
                break;
            }
    }
    return 1;
}

int WriteSectStaFile(const std::string &path)
{
    const std::string text = SectStaFileText(SelTable);
    if (text.empty()) return 0;
    return SaveFile(path, std::span(reinterpret_cast<const std::uint8_t *>(text.data()), text.size())) ? 1 : 0;
}

int ReadSectStaFile(const std::string &path)
{
    std::string text;
    if (!LoadTextFile(path, text)) return 0;
    // Filled apart from SelTable, so a refusal halfway leaves the program's table whole.
    TSel table;
    std::string message;
    if (ReadSectStaText(text, table, message) != 1) {
        if (!message.empty()) ModelShowMessage(message, "주의");
        return 0;
    }
    SelTable = std::move(table);
    return 1;
}
