/*
 * Turns pairs of grid cells into the blast-point text and parses such text back into points.
 * Reading from a path only loads the text and passes it to the text parser, which cuts lines and
 * fields as views into that text, so it must outlive the call.
 */
#include "BlastFile.h"

#include "BinaryIO.h"
#include "Format.h"
#include "TextCodec.h"

std::string BlastFileText(const std::vector<std::pair<std::string, std::string>>& cells)
{
    std::string text = "BLAST\r\n";
    int number = 0;
    for (const auto& [xCell, yCell] : cells) {
        const std::string xs = Trim(xCell), ys = Trim(yCell);
        double x = 0.0, y = 0.0;
        if (xs.empty() || ys.empty() || !TryStrToFloat(xs, x) || !TryStrToFloat(ys, y)) continue;
        text += FormatC("%d,%.4f,%.4f\r\n", ++number, x, y);
    }
    return text + "END\r\n";
}

namespace {

// Fields between commas; a run of commas is one separator.
std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t comma = line.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
        // Empty fields are dropped, so "3,,2.5" yields two fields, not three, and the reader
        // rejects it.
        if (end > start) out.push_back(line.substr(start, end - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

} // namespace

int ReadBlastText(std::string_view text, std::vector<TBlastPoint>& pts)
{
    pts.clear();
    bool first = true;
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        // Without the npos case, lf + 1 would wrap to 0 and the last line would be read forever.
        text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (first) {
            if (!SameText(line, "BLAST")) return BlastNotBlast;
            first = false;
            continue;
        }
        if (SameText(line, "END")) break;
        if (line.size() > BlastLineMax) return BlastBadLine;
        const std::vector<std::string_view> f = Fields(line);
        TBlastPoint p;
        // The size test comes first because it guards f[1] and f[2]; a blank line before "END" has
        // no fields and fails here.
        if (f.size() < 3 || !FiniteLeadingFloat(f[1], p.x) || !FiniteLeadingFloat(f[2], p.y)) return BlastBadLine;
        pts.push_back(p);
    }
    // Still first here means the text was empty.
    return first ? BlastNotBlast : BlastReadDone;
}

int ReadBlastFile(const std::string& path, std::vector<TBlastPoint>& pts)
{
    std::string text;
    // A failed load returns before pts is cleared.
    if (!LoadTextFile(path, text)) return BlastCannotOpen;
    return ReadBlastText(text, pts);
}
