// TUN, RAW and NEZ text files of measured points.
#include "MeasText.h"

#include "BinaryIO.h"
#include "DataGridRows.h"
#include "Format.h"
#include "ModelCommon.h"
#include "TextCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

std::string TunSectName;
int TunIs2nd = 0;

void ResetMeasTextState()
{
    TunSectName.clear();
    TunIs2nd = 0;
}

namespace {

constexpr const char *Caution = "주의";
constexpr std::size_t LineKept = 1023;

// The file's lines without their line breaks, each cut to what a line buffer keeps.
bool ReadLines(const std::string &fileName, std::vector<std::string> &lines)
{
    std::string text;
    if (!LoadTextFile(fileName, text)) {
        ModelShowMessage(fileName + " 파일을 열 수 없습니다.", Caution);
        return false;
    }
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > LineKept)
            line.resize(LineKept);
        lines.push_back(std::move(line));
        at = end + 1;
    }
    return true;
}

// The values of a line between runs of the separator; empty values are skipped.
std::vector<std::string_view> Values(std::string_view line, char separator)
{
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < line.size()) {
        std::size_t end = line.find(separator, at);
        if (end == std::string_view::npos)
            end = line.size();
        if (end > at)
            out.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

bool StartsWith(std::string_view line, std::string_view key) { return line.substr(0, key.size()) == key; }

// At most `width` characters behind the key.
std::string_view Behind(std::string_view line, std::string_view key, std::size_t width)
{
    return line.substr(key.size(), width);
}

int TunLayer(std::string_view word)
{
    static const char *const Words[] = {"Excavation", "Shotcrete", "Lining"};
    const std::string w = Trim(word);
    for (int i = 0; i < 3; ++i)
        if (SameText(w, Words[i]))
            return i;
    return -1;
}

// A point of a coordinate file: N, E, Z from the first three values, not reduced yet; false when
// one of them is a number that is not finite ("1e400", "inf").
bool CoordinatePoint(std::string_view n, std::string_view e, std::string_view z, TTunPnt &p)
{
    p = TTunPnt();
    p.err_no = 1;
    return FiniteLeadingFloat(n, p.n) && FiniteLeadingFloat(e, p.e) && FiniteLeadingFloat(z, p.z);
}

int TunFormatError()
{
    ModelShowMessage("TUN 파일 형태가 틀립니다.", Caution);
    return 0;
}

} // namespace

bool ParseTunDateLine(std::string_view line, int date[6])
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (line.empty() || !digit(line[0]))
        return false;
    int nums[6] = {};
    int count = 0;
    int value = 0, digits = 0;
    char letters[3] = {};
    bool bracket = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (digit(c)) {
            if (digits < 7)
                value = value * 10 + (c - '0');
            ++digits;
            continue;
        }
        if (count < 6)
            nums[count++] = value;
        value = 0;
        digits = 0;
        if (c == '(') {
            for (int k = 0; k < 3; ++k)
                if (i + 1 + 2 * k < line.size())
                    letters[k] = line[i + 1 + 2 * k];
            bracket = true;
            break;
        }
    }
    int year = nums[0], month = nums[1], day = nums[2];
    bool ordered = false;
    if (bracket) {
        int y = -1, m = -1, d = -1;
        for (int k = 0; k < 3; ++k) {
            if (letters[k] == 'Y') y = k;
            if (letters[k] == 'M') m = k;
            if (letters[k] == 'D') d = k;
        }
        // Order letters that do not name all three leave the plain order.
        if (y >= 0 && m >= 0 && d >= 0) {
            year = nums[y];
            month = nums[m];
            day = nums[d];
            ordered = true;
        }
    }
    if (year < 50)
        year += 2000;
    else if (!ordered && year >= 96 && year <= 99)
        year += 1900;
    date[0] = year;
    date[1] = month;
    date[2] = day;
    date[3] = nums[3];
    date[4] = nums[4];
    date[5] = nums[5];
    return true;
}

int LoadTUN(const std::string &fileName, TTunFile &out)
{
    std::vector<std::string> lines;
    if (!ReadLines(fileName, lines))
        return 0;
    std::size_t next = 0;
    const auto line = [&]() -> std::string_view {
        return next < lines.size() ? std::string_view(lines[next++]) : std::string_view();
    };
    TTunFile f;
    // A count that is no finite number is a damaged file as any other number of it is: read
    // through its digits, "1.#INF" or "1e400" counted one point.
    const std::string_view countLine = line();
    double counted = 0;
    const int n = LeadingInt(countLine);
    if (!FiniteLeadingFloat(countLine, counted) || n < 0)
        return TunFormatError();
    for (int i = 0; i < n; ++i) {
        const auto v = Values(line(), ',');
        if (v.size() < 5)
            return TunFormatError();
        // The point's station difference and offsets: a number that is not finite is no point.
        TTunPnt p;
        if (!FiniteLeadingFloat(v[0], p.sect_x) || !FiniteLeadingFloat(v[1], p.sect_y) ||
            !FiniteLeadingFloat(v[2], p.rdoff) || !FiniteLeadingFloat(v[3], p.z) ||
            !FiniteLeadingFloat(v[4], p.diff_sta))
            return TunFormatError();
        if (v.size() >= 8 && (!FiniteLeadingFloat(v[5], p.elev) || !FiniteLeadingFloat(v[6], p.n) ||
                              !FiniteLeadingFloat(v[7], p.e)))
            return TunFormatError();
        f.Points.push_back(p);
    }
    if (!FiniteLeadingFloat(line(), f.Sta))
        return TunFormatError();
    f.Layer = TunLayer(line());
    if (f.Layer < 0) {
        ModelShowMessage(fileName + " 파일 형태가 틀립니다.", Caution);
        return 0;
    }
    double centerOff = 0.0, eleDiff = 0.0, prismDia = 0.0;
    bool dateSeen = false;
    while (next < lines.size()) {
        const std::string_view l = line();
        if (StartsWith(l, "CenterOff: ")) {
            if (!FiniteLeadingFloat(Behind(l, "CenterOff: ", 10), centerOff))
                return TunFormatError();
        } else if (StartsWith(l, "EleDiff: ")) {
            if (!FiniteLeadingFloat(Behind(l, "EleDiff: ", 31), eleDiff))
                return TunFormatError();
        } else if (StartsWith(l, "PrismDia: ")) {
            if (!FiniteLeadingFloat(Behind(l, "PrismDia: ", 31), prismDia))
                return TunFormatError();
        } else if (StartsWith(l, "Section: ")) {
            f.SectName = Cp949ToUtf8(l.substr(9));
        } else if (StartsWith(l, "Is2nd: ")) {
            f.Is2nd = LeadingInt(Behind(l, "Is2nd: ", 31));
            break;
        } else if (!dateSeen) {
            // Only the first unkeyed line can be the date.
            dateSeen = true;
            f.HasDate = ParseTunDateLine(l, f.Date);
        }
    }
    for (TTunPnt &p : f.Points) {
        p.TargetSta = f.Sta;
        p.Which = f.Layer;
        p.sta = f.Sta + p.diff_sta;
        // Two finite numbers whose sum is none place no point.
        if (!std::isfinite(p.sta))
            return TunFormatError();
        p.PR = prismDia;
        p.eoff = eleDiff;
        p.coff = centerOff;
    }
    if (n > 0)
        out = std::move(f);
    return n;
}

int ReadTUN(const std::string &fileName, std::vector<TTunPnt> &pnts, int date[6])
{
    pnts.clear();
    TTunFile f;
    const int n = LoadTUN(fileName, f);
    if (n < 1)
        return n;
    pnts = f.Points;
    TunSectName = f.SectName;
    TunIs2nd = f.Is2nd;
    if (f.HasDate && date)
        std::copy(f.Date, f.Date + 6, date);
    return n;
}

int ReadRAW(const std::string &fileName, std::vector<TTunPnt> &pnts)
{
    std::vector<std::string> lines;
    if (!ReadLines(fileName, lines))
        return 0;
    pnts.clear();
    const auto refuse = [&pnts] {
        pnts.clear();
        ModelShowMessage("RAW 파일 형태가 틀립니다.", Caution);
        return 0;
    };
    const int n = lines.empty() ? 0 : LeadingInt(lines[0]);
    // A count that is no finite number is refused as a coordinate is: read through its digits,
    // "1.#INF" or "1e400" took the first point and left the others without a word.
    double counted = 0;
    if ((!lines.empty() && !FiniteLeadingFloat(lines[0], counted)) || n < 0 ||
        static_cast<std::size_t>(n) > lines.size() - 1)
        return refuse();
    for (int i = 1; i <= n; ++i) {
        const auto v = Values(lines[static_cast<std::size_t>(i)], ',');
        TTunPnt p;
        if (v.size() < 3 || !CoordinatePoint(v[0], v[1], v[2], p))
            return refuse();
        pnts.push_back(p);
    }
    return n;
}

int ReadNEZ(const std::string &fileName, std::vector<TTunPnt> &pnts)
{
    std::vector<std::string> lines;
    if (!ReadLines(fileName, lines))
        return 0;
    pnts.clear();
    try {
        bool comma = false;
        for (const std::string &line : lines) {
            comma = comma || line.find(',') != std::string::npos;
            const auto v = Values(line, comma ? ',' : ' ');
            if (v.size() < 4)
                break;
            // A coordinate that is no finite number is a damaged file, not its end.
            TTunPnt p;
            if (!CoordinatePoint(v[1], v[2], v[3], p))
                throw std::range_error("NEZ");
            pnts.push_back(p);
        }
    } catch (...) {
        pnts.clear();
        ModelShowMessage("NEZ(공란 분리)파일 형태가 틀립니다.", Caution);
        return 0;
    }
    return static_cast<int>(pnts.size());
}

int WriteNEZ(const std::string &fileName, const std::vector<TTunPnt> &pnts)
{
    if (pnts.empty() || SortsBelowOneBlank(fileName))
        return 0;
    std::string text;
    int number = 0;
    for (const TTunPnt &p : pnts) {
        // No text of a number stands for one that is not finite: such a point writes no file.
        if (!std::isfinite(p.n) || !std::isfinite(p.e) || !std::isfinite(p.z))
            return 0;
        text += std::to_string(++number) + "," + Fixed4(p.n) + "," + Fixed4(p.e) + "," + Fixed4(p.z) + "\r\n";
    }
    return SaveTextFile(fileName, text) ? 1 : 0;
}
