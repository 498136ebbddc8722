// Alinex: the binary alignment file (".bvf") and the binary records of the vertical elements.
//
//   little-endian: int32 and IEEE 754 doubles, no padding; points stored northing first
//   the whole file is parsed and checked first and applied only when complete, so a short or
//   damaged file changes nothing
#include "Alinex.h"
#include "TRoad.h"
#include "TVSegment.h"

#include <cctype>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
// Larger files are not alignment files; refusing them keeps the whole-file read bounded.
constexpr std::streamoff kMaxFileBytes = 256LL * 1024 * 1024;

void PutF64LE(std::ostream &os, double v)
{
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    unsigned char b[8];
    for (int i = 0; i < 8; ++i)
        b[i] = static_cast<unsigned char>(u >> (8 * i));
    os.write(reinterpret_cast<const char *>(b), 8);
}

double GetF64LE(const unsigned char *b)
{
    std::uint64_t u = 0;
    for (int i = 7; i >= 0; --i)
        u = (u << 8) | b[i];
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}

// False, with the stream failed, for a double that is not finite: a damaged record.
bool ReadF64LE(std::istream &is, double &v)
{
    unsigned char b[8];
    if (!is.read(reinterpret_cast<char *>(b), 8))
        return false;
    const double x = GetF64LE(b);
    if (!std::isfinite(x)) {
        is.setstate(std::ios::failbit);
        return false;
    }
    v = x;
    return true;
}

// Bounded reads over the file's bytes: every read and every count is checked against what is left.
class Bytes {
public:
    explicit Bytes(const std::vector<unsigned char> &data) : p_(data.data()), left_(data.size()) {}
    size_t Left() const { return left_; }
    bool Raw(unsigned char *dst, size_t n)
    {
        if (n > left_)
            return false;
        std::memcpy(dst, p_, n);
        p_ += n;
        left_ -= n;
        return true;
    }
    bool Skip(size_t n)
    {
        if (n > left_)
            return false;
        p_ += n;
        left_ -= n;
        return true;
    }
    bool I32(std::int32_t &v)
    {
        unsigned char b[4];
        if (!Raw(b, 4))
            return false;
        v = static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                      static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
        return true;
    }
    // A double that is not finite is a damaged field: no value of the file has that meaning.
    bool F64(double &v)
    {
        unsigned char b[8];
        if (!Raw(b, 8))
            return false;
        v = GetF64LE(b);
        return std::isfinite(v);
    }
    // A count of records of at least minSize bytes each: never negative, never more than fit.
    bool Count(std::int32_t &n, size_t minSize)
    {
        return I32(n) && n >= 0 && static_cast<size_t>(n) <= left_ / minSize;
    }

private:
    const unsigned char *p_;
    size_t left_;
};

struct HRecord {
    std::int32_t type = 0;
    double sta1 = 0, n1 = 0, e1 = 0, sta2 = 0, n2 = 0, e2 = 0, azm = 0;
    double R = 0, A = 0, R2 = 0, subSta = 0, subSin = 0, subCos = 0, subR = 0;
    std::int32_t dirFlag = 0;
    double refR = 0, bcN = 0, bcE = 0, ecN = 0, ecE = 0, ipE = 0, ipN = 0, bcSta = 0, ecSta = 0;
};

struct VRecord {
    std::int32_t type = 0;
    double sta1 = 0, z1 = 0, sta2 = 0, z2 = 0, g1 = 0, g2 = 0;
};

struct XSection {
    double sta = 0.0;
    std::vector<double> width, dz, slope;
};

struct BvfContent {
    std::vector<HRecord> h;
    std::vector<std::string> arcLines;
    std::vector<VRecord> v;
    double margin = 0.0;
    std::vector<XSection> left, right;
};

bool ParseHRecord(Bytes &b, HRecord &r)
{
    if (!b.I32(r.type) || !b.F64(r.sta1) || !b.F64(r.n1) || !b.F64(r.e1) || !b.F64(r.sta2) || !b.F64(r.n2) ||
        !b.F64(r.e2) || !b.F64(r.azm))
        return false;
    const int t = r.type;
    if (t >= 2 && t <= 11 && t != 10) {
        if (!b.F64(r.R) || !b.I32(r.dirFlag))
            return false;
        if (t != 2 && t != 11 && !b.F64(r.A))
            return false;
        if (t == 5 && !b.F64(r.R2))
            return false;
        if (t == 7 && (!b.F64(r.subSta) || !b.F64(r.subSin) || !b.F64(r.subCos) || !b.F64(r.subR)))
            return false;
    }
    if (t >= 8 && t <= 11) {
        if (!b.F64(r.refR) || !b.F64(r.bcN) || !b.F64(r.bcE) || !b.F64(r.ecN) || !b.F64(r.ecE) || !b.F64(r.ipE) ||
            !b.F64(r.ipN) || !b.F64(r.bcSta) || !b.F64(r.ecSta))
            return false;
    }
    return b.Skip(8); // the trailing double is not used
}

bool ParseSections(Bytes &b, std::vector<XSection> &out)
{
    std::int32_t n = 0;
    if (!b.Count(n, 12))
        return false;
    out.resize(static_cast<size_t>(n));
    for (XSection &s : out) {
        std::int32_t parts = 0;
        if (!b.F64(s.sta) || !b.Count(parts, 24))
            return false;
        s.width.resize(static_cast<size_t>(parts));
        s.dz.resize(static_cast<size_t>(parts));
        s.slope.resize(static_cast<size_t>(parts));
        for (std::int32_t k = 0; k < parts; ++k)
            if (!b.F64(s.width[k]) || !b.F64(s.dz[k]) || !b.F64(s.slope[k]))
                return false;
    }
    return true;
}

// Everything after the version field. False for a file that ends early or holds impossible counts.
bool ParseBody(Bytes &b, BvfContent &c)
{
    std::int32_t n = 0;
    if (!b.Count(n, 68))
        return false;
    c.h.resize(static_cast<size_t>(n));
    for (HRecord &r : c.h)
        if (!ParseHRecord(b, r))
            return false;

    if (!b.Count(n, 256))
        return false;
    c.arcLines.resize(static_cast<size_t>(n));
    for (std::string &line : c.arcLines) {
        unsigned char buf[256];
        if (!b.Raw(buf, 256))
            return false;
        const void *nul = std::memchr(buf, 0, 255);
        const size_t len = nul != nullptr ? static_cast<size_t>(static_cast<const unsigned char *>(nul) - buf) : 255;
        line.assign(reinterpret_cast<const char *>(buf), len);
    }

    if (!b.Count(n, 52))
        return false;
    c.v.resize(static_cast<size_t>(n));
    for (VRecord &r : c.v)
        if (!b.I32(r.type) || !b.F64(r.sta1) || !b.F64(r.z1) || !b.F64(r.sta2) || !b.F64(r.z2) || !b.F64(r.g1) ||
            !b.F64(r.g2))
            return false;

    // First skipped table: NA rows of a 50-char text and K - 1 doubles, K given once.
    std::int32_t na = 0;
    if (!b.I32(na) || na < 0)
        return false;
    if (na > 0) {
        std::int32_t unused = 0, k = 0;
        double unusedD = 0.0;
        if (!b.I32(unused) || !b.F64(unusedD) || !b.I32(k) || k < 1)
            return false;
        const size_t row = 50 + 8 * (static_cast<size_t>(k) - 1);
        if (static_cast<size_t>(na) > b.Left() / row || !b.Skip(static_cast<size_t>(na) * row))
            return false;
    }
    // Second skipped table: NB rows of a 50-char text and 3 doubles.
    if (!b.Count(n, 74) || !b.Skip(static_cast<size_t>(n) * 74))
        return false;

    std::int32_t unused = 0;
    if (!b.F64(c.margin) || !b.I32(unused))
        return false;
    return ParseSections(b, c.left) && ParseSections(b, c.right);
}

void AddHRecord(TRoad &road, const HRecord &r)
{
    switch (r.type) {
    case 1:
        road.AddLine(r.sta1, r.e1, r.n1, r.sta2, r.e2, r.n2, -1);
        break;
    case 2:
        road.AddCircle(r.sta1, r.e1, r.n1, r.sta2, r.e2, r.n2, r.R, -1);
        break;
    case 3:
        road.AddClothoid(r.sta1, r.e1, r.n1, r.sta2, r.e2, r.n2, r.R, r.A, r.azm, r.dirFlag);
        break;
    case 4:
        road.AddCubic(r.sta1, r.e1, r.n1, r.sta2, r.e2, r.n2, r.R, r.A, r.azm, r.dirFlag);
        break;
    case 5:
        road.AddClothoidPart(r.sta1, r.e1, r.n1, r.sta2, r.e2, r.n2, r.R, r.R2, r.A, r.azm, r.dirFlag);
        break;
    case 6:
        road.AddSine(r.sta1, r.e1, r.n1, r.sta2, r.e2, r.n2, r.R, r.A, r.azm, r.dirFlag);
        break;
    case 7:
        road.AddSubwayClothoid(r.sta1, r.e1, r.n1, r.sta2, r.e2, r.n2, r.R, r.A, r.azm, r.dirFlag, r.subSin,
                               r.subCos, r.subSta, r.subR);
        break;
    case 8:
        road.AddCubicCS(r.sta1, r.e1, r.n1, r.sta2, r.e2, r.n2, r.R, r.A, r.azm, r.dirFlag, r.refR, r.bcSta, r.bcE,
                        r.bcN, r.ecSta, r.ecE, r.ecN, r.ipE, r.ipN);
        break;
    case 9:
        road.AddClothoidCS(r.sta1, r.e1, r.n1, r.sta2, r.e2, r.n2, r.R, r.A, r.azm, r.dirFlag, r.refR, r.bcSta,
                           r.bcE, r.bcN, r.ecSta, r.ecE, r.ecN, r.ipE, r.ipN);
        break;
    case 10:
        road.AddLineCS(r.sta1, r.e1, r.n1, r.sta2, r.e2, r.n2, r.refR, r.bcSta, r.bcE, r.bcN, r.ecSta, r.ecE, r.ecN,
                       r.ipE, r.ipN);
        break;
    case 11:
        road.AddCircleCS(r.sta1, r.e1, r.n1, r.sta2, r.e2, r.n2, r.R, r.refR, r.bcSta, r.bcE, r.bcN, r.ecSta, r.ecE,
                         r.ecN, r.ipE, r.ipN);
        break;
    default: // unknown kinds add nothing
        break;
    }
}

bool AddSections(TRoad &road, const std::vector<XSection> &list, bool left)
{
    for (const XSection &s : list) {
        const int n = static_cast<int>(s.width.size());
        if (!road.AddXSlope(s.sta, n, left))
            return false;
        for (int k = 0; k < n; ++k)
            if (!road.AddXSlopeDist(s.sta, s.dz[k], s.slope[k], s.width[k], k, left))
                return false;
    }
    return true;
}
// The profile as the road keeps it; false when an element it keeps has elevations beyond the double
// range (a grade difference that overflows read -inf and NaN).
bool AddProfile(TRoad &road, const std::vector<VRecord> &v)
{
    for (const VRecord &r : v) {
        const bool kept = r.type == 1   ? road.AddLineV(r.sta1, r.z1, r.sta2, r.z2, r.g1)
                          : r.type == 2 ? road.AddCurveV(r.sta1, r.z1, r.sta2, r.z2, r.g1, r.g2)
                                        : false;
        if (kept && !road.VSegs.back()->ElevationsFinite())
            return false;
    }
    return true;
}
} // namespace

bool TRoad::ReadBVF(const char *file, int mode)
{
    try {
        if (file == nullptr)
            return false;
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return false;
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        if (size < 0 || size > kMaxFileBytes)
            return false;
        in.seekg(0, std::ios::beg);
        std::vector<unsigned char> data(static_cast<size_t>(size));
        if (size > 0 && !in.read(reinterpret_cast<char *>(data.data()), size))
            return false;
        in.close();

        Bytes b(data);
        unsigned char version[20];
        if (!b.Raw(version, 20))
            return false;
        const void *nul = std::memchr(version, 0, 20);
        const size_t vlen = nul != nullptr ? static_cast<size_t>(static_cast<const unsigned char *>(nul) - version) : 20;
        static const char kVersion[] = "V1.0";
        if (vlen != 4)
            return false;
        for (size_t i = 0; i < 4; ++i)
            if (std::toupper(version[i]) != static_cast<unsigned char>(kVersion[i]))
                return false;

        BvfContent c;
        if (!ParseBody(b, c))
            return false;

        const bool H = mode == 0 || mode < 0;
        const bool V = mode == 1 || mode < 0;
        const bool X = mode == 10 || mode < 0;
        // The profile and the cross-slope sections may still be refused by their own rules (an
        // element whose elevations overflow; a repeated or NaN station): they are built aside first,
        // so that a refusal leaves everything as it was.
        TRoad profile;
        if (V && !AddProfile(profile, c.v))
            return false;
        TRoad xslope;
        if (X && (!AddSections(xslope, c.left, true) || !AddSections(xslope, c.right, false)))
            return false;
        if (H) {
            ClearN();
            for (const HRecord &r : c.h)
                AddHRecord(*this, r);
            ClearCSArcList();
            for (const std::string &line : c.arcLines)
                AddCSArcList(line.c_str());
        }
        if (V) {
            ClearVN();
            VSegs.swap(profile.VSegs);
            VN = static_cast<int>(VSegs.size());
        }
        if (H || V)
            CalcLength();
        XSlopeMargin = c.margin;
        if (X) {
            ClearXSlope();
            XSlopeL.swap(xslope.XSlopeL);
            XSlopeR.swap(xslope.XSlopeR);
            XSlopeLN = static_cast<int>(XSlopeL.size());
            XSlopeRN = static_cast<int>(XSlopeR.size());
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool TRoad::ReadXSlope(const char *file) { return ReadBVF(file, 10); }

// ---- binary records of the vertical elements ----------------------------------------------------

namespace {
void PutName20(std::ostream &os, const char *name)
{
    char field[20] = {};
    std::strncpy(field, name, 19);
    os.write(field, 20);
}
} // namespace

void TVLine::PrintBin(std::ostream &os)
{
    PutName20(os, Name);
    for (double v : {Sta1, Z1, Sta2, Z2, G1})
        PutF64LE(os, v);
}

void TVLine::ReadBin(std::istream &is)
{
    double v[5];
    for (double &x : v)
        if (!ReadF64LE(is, x))
            return;
    Sta1 = v[0];
    Z1 = v[1];
    Sta2 = v[2];
    Z2 = v[3];
    G1 = v[4];
}

void TVCurve::PrintBin(std::ostream &os)
{
    PutName20(os, Name);
    for (double v : {Sta1, Z1, Sta2, Z2, G1, G2})
        PutF64LE(os, v);
}

void TVCurve::ReadBin(std::istream &is)
{
    double v[6];
    for (double &x : v)
        if (!ReadF64LE(is, x))
            return;
    Sta1 = v[0];
    Z1 = v[1];
    Sta2 = v[2];
    Z2 = v[3];
    G1 = v[4];
    G2 = v[5];
}
