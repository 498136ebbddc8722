// Alinex: the alignment text files: horizontal ("Route V2.1", .rod) and vertical ("Route V2.0", .ele).
//
// The files are CP949 text; their records hold only ASCII keywords and numbers and the concentric
// lines are copied byte for byte, so the bytes are read and written as they are. Lines end CR LF
// when written; the readers accept CR LF or LF. Numbers are always in the C locale.
#include "Alinex.h"
#include "AlinexText.h"
#include "THSegment.h"
#include "TRoad.h"
#include "TVSegment.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

using namespace Alinex;

namespace {
// Longest line of each file (its reader's buffer holds one character more).
constexpr size_t kHLineMax = 255;
constexpr size_t kVLineMax = 127;
// At most this many concentric lines follow the elements.
constexpr int kMaxArcLines = 10001;
constexpr double kStaTol = 0.001;

bool SameText(const std::string &a, const char *b)
{
    const size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool EndsWithBvf(const char *file)
{
    const size_t n = std::strlen(file);
    if (n < 3)
        return false;
    const char *e = file + n - 3;
    return std::tolower(static_cast<unsigned char>(e[0])) == 'b' &&
           std::tolower(static_cast<unsigned char>(e[1])) == 'v' && std::tolower(static_cast<unsigned char>(e[2])) == 'f';
}

// One line without its line break; false at the end of the file or for a line too long to be one.
bool ReadLine(std::istream &is, std::string &line, size_t maxLen)
{
    if (!std::getline(is, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line.size() <= maxLen;
}

// The next line that is not empty and not a comment ("/" first).
bool ReadContentLine(std::istream &is, std::string &line, size_t maxLen)
{
    while (ReadLine(is, line, maxLen))
        if (!line.empty() && line[0] != '/')
            return true;
    return false;
}

// The leading number of the count line, cut to an integer; 0 when there is none.
long long LeadingCount(const std::string &line)
{
    std::istringstream is(line);
    double v = 0.0;
    if (!GetNumber(is, v) || !(v > -1e15 && v < 1e15))
        return 0;
    return static_cast<long long>(v);
}

void SkipRestOfLine(std::istream &is) { is.ignore(std::numeric_limits<std::streamsize>::max(), '\n'); }

THSegment *MakeElement(const std::string &keyword)
{
    static const char *const kKeys[] = {"Line",  "Circle", "Clothoid", "ClothoidPart", "Cubic",   "ClothoidSub",
                                        "Sine",  "CubicCS", "ClothoidCS", "LineCS",    "CircleCS"};
    int code = -1;
    for (int i = 0; i < 11; ++i)
        if (SameText(keyword, kKeys[i]))
            code = i;
    switch (code) {
    case 0: return new THLine();
    case 1: return new THCircle();
    case 2: return new THClothoid();
    case 3: return new THClothoidPart();
    case 4: return new THCubic();
    case 5: return new THSubwayClothoid();
    case 6: return new THSine();
    case 7: return new THCubicCS();
    case 8: return new THClothoidCS();
    case 9: return new THLineCS();
    case 10: return new THCircleCS();
    default: return nullptr;
    }
}
} // namespace

namespace {
// Writes a file's whole text, made first: a record that failed (a number that is not finite) leaves
// any older file as it was.
int WriteText(const char *file, const std::ostringstream &text)
{
    if (!text)
        return 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        return 0;
    out << text.str();
    out.close();
    return out ? 1 : 0;
}
} // namespace

int TRoad::WriteLinear(const char *file)
{
    try {
        if (N <= 0 || Segs.empty() || file == nullptr)
            return 0;
        std::ostringstream out;
        out << "Route V2.1\r\n";
        PutInteger(out, static_cast<long long>(Segs.size()));
        out << "\r\n";
        for (THSegment *s : Segs) {
            s->PrintIt(out, 4);
            out << "\r\n";
        }
        if (IsCS)
            for (const TAddStr &line : CSArcList)
                out << line.Str << "\r\n";
        return WriteText(file, out);
    } catch (...) {
        return 0;
    }
}

int TRoad::WriteElevation(const char *file)
{
    try {
        if (VN <= 0 || VSegs.empty() || file == nullptr)
            return 0;
        std::ostringstream out;
        out << "Route V2.0\r\n";
        PutInteger(out, static_cast<long long>(VSegs.size()));
        out << "\r\n";
        for (TVSegment *v : VSegs) {
            v->PrintIt(out);
            out << "\r\n";
        }
        return WriteText(file, out);
    } catch (...) {
        return 0;
    }
}

int TRoad::ReadLinear(const char *file)
{
    if (file == nullptr)
        return 0;
    if (EndsWithBvf(file))
        return ReadBVF(file, 0) ? 1 : 0;
    // Any refusal leaves no horizontal element (and no concentric text read with them), so that N
    // stays the size of Segs.
    auto refuse = [this]() {
        ClearN();
        ClearCSArcList();
        StartSta = EndSta = TotalLength = 0.0;
        return 0;
    };
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return 0;
        ClearN();
        std::string line;
        if (!ReadContentLine(in, line, kHLineMax) || !(SameText(line, "Route V2.0") || SameText(line, "Route V2.1")))
            return refuse();
        if (!ReadContentLine(in, line, kHLineMax))
            return refuse();
        const long long count = LeadingCount(line);
        if (count <= 0)
            return refuse();
        IsCS = false;
        IsValid = true;
        ClearCSArcList();
        for (long long i = 0; i < count; ++i) {
            if (!ReadContentLine(in, line, kHLineMax))
                return refuse();
            std::unique_ptr<THSegment> seg(MakeElement(line));
            if (!seg)
                return refuse();
            seg->ReadIt(in, true);
            if (in.fail())
                return refuse();
            SkipRestOfLine(in);
            in.clear(in.rdstate() & ~std::ios::failbit & ~std::ios::eofbit);
            if (!std::isfinite(seg->Sta1) || !std::isfinite(seg->Sta2) ||
                std::fabs(seg->Sta2 - seg->Sta1) < kStaTol || IsExistSeg(seg->Sta1))
                continue; // silently left out, like the adders do
            if (KindCode(seg->Name) >= 7)
                IsCS = true;
            Segs.push_back(seg.release());
            N = static_cast<int>(Segs.size());
        }
        if (IsCS) {
            int lines = 0;
            while (lines < kMaxArcLines && std::getline(in, line)) {
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                if (line.size() > kHLineMax)
                    return refuse();
                AddCSArcList(line.c_str());
                ++lines;
            }
        }
        N = static_cast<int>(Segs.size());
        if (N == 0) // every element was left out: nothing to station
            return refuse();
        StartSta = Segs.front()->Sta1;
        EndSta = Segs.back()->Sta2;
        TotalLength = 0.0;
        for (const THSegment *s : Segs)
            TotalLength += s->Sta2 - s->Sta1;
        return 1;
    } catch (...) {
        return refuse();
    }
}

int TRoad::ReadElevation(const char *file)
{
    if (file == nullptr)
        return 0;
    if (EndsWithBvf(file))
        return ReadBVF(file, 1) ? 1 : 0;
    auto refuse = [this]() {
        ClearVN();
        TotalLengthV = 0.0;
        return 0;
    };
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return 0;
        std::string line;
        if (!ReadContentLine(in, line, kVLineMax) ||
            !(SameText(line, "Route V2.0") || SameText(line, "Route V2.1") || SameText(line, "Route V2.2")))
            return 0; // the profile stays as it was
        // A count that is no positive number ("nan", "-3", none at all) refuses the file as the
        // horizontal reader does; checked before the profile is cleared, so that it stays.
        if (!ReadContentLine(in, line, kVLineMax))
            return 0;
        const long long count = LeadingCount(line);
        if (count <= 0)
            return 0;
        ClearVN();
        TotalLengthV = 0.0;
        for (long long i = 0; i < count; ++i) {
            if (!ReadContentLine(in, line, kVLineMax))
                return refuse();
            std::unique_ptr<TVSegment> v;
            if (SameText(line, "Line"))
                v.reset(new TVLine());
            else if (SameText(line, "Curve"))
                v.reset(new TVCurve());
            else
                return refuse();
            v->ReadIt(in);
            if (in.fail())
                return refuse();
            SkipRestOfLine(in);
            in.clear(in.rdstate() & ~std::ios::failbit & ~std::ios::eofbit);
            if (!std::isfinite(v->Sta1) || !std::isfinite(v->Sta2) || std::fabs(v->Sta2 - v->Sta1) < kStaTol ||
                IsExistSegV(v->Sta1))
                continue;
            // An element whose elevations overflow (a grade difference beyond the double range)
            // refuses the file: kept, it gave a profile of -inf and NaN.
            if (!v->ElevationsFinite())
                return refuse();
            VSegs.push_back(v.release());
            VN = static_cast<int>(VSegs.size());
        }
        VN = static_cast<int>(VSegs.size());
        TotalLengthV = 0.0;
        for (const TVSegment *v : VSegs)
            TotalLengthV += v->Sta2 - v->Sta1;
        return 1;
    } catch (...) {
        return refuse();
    }
}
