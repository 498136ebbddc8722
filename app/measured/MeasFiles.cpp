// TMF and TIN measured-section files.
#include "MeasFiles.h"

#include "BinaryIO.h"
#include "ChangeZone.h"
#include "FilePaths.h"
#include "Format.h"
#include "Geomex.h"
#include "MeasCheck.h"
#include "MeasTarget.h"
#include "ModelCommon.h"
#include "MeasText.h"
#include "ModelGlobals.h"
#include "Reduction.h"
#include "Sect.h"
#include "SectExtent.h"
#include "SectSelect.h"
#include "TextCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

double FileIPN = 0.0, FileIPE = 0.0, FileIPZ = 0.0, FileIPH = 0.0;

void ResetMeasFileState() { FileIPN = FileIPE = FileIPZ = FileIPH = 0.0; }

namespace {

constexpr const char *Caution = "주의";
constexpr const char *WrongVersionText = "파일 버젼이 틀립니다.";
constexpr std::size_t VersionFieldSize = 20;
constexpr std::size_t FieldWiseTargetSize = 234;
constexpr int TinBaseFirst = 6358, TinBaseLast = 6361;

// ---- model text: an int32 length, then one double per CP949 byte holding the byte as a signed
// 8-bit value.

void WriteModelText(BinaryWriter &w, const std::string &utf8)
{
    const std::string cp = Utf8ToCp949(utf8);
    const std::size_t n = Cp949CutLength(cp, ModelTextMaxBytes);
    w.I32(static_cast<std::int32_t>(n));
    for (std::size_t i = 0; i < n; ++i)
        w.F64(static_cast<double>(static_cast<std::int8_t>(static_cast<unsigned char>(cp[i]))));
}

// False for a length outside 0..49 or beyond the file, and for a value that is no byte.
bool ReadModelText(BinaryReader &r, std::string &utf8)
{
    std::int32_t n = 0;
    if (!r.I32(n) || n < 0 || n > ModelTextMaxBytes || r.Remaining() < static_cast<std::size_t>(n) * 8)
        return false;
    std::string cp;
    for (std::int32_t i = 0; i < n; ++i) {
        double v = 0.0;
        if (!r.F64(v) || !(v >= -128.0 && v <= 127.0) || v != std::trunc(v))
            return false;
        cp.push_back(static_cast<char>(static_cast<std::int8_t>(v)));
    }
    utf8 = cp == "-" ? std::string() : Cp949ToUtf8(cp);
    return true;
}

void WriteStation(BinaryWriter &w, const TInstStation &s)
{
    for (double v : {s.N, s.E, s.Z, s.H})
        w.F64(v);
}

bool ReadStation(BinaryReader &r, TInstStation &s)
{
    return r.F64(s.N) && r.F64(s.E) && r.F64(s.Z) && r.F64(s.H);
}

// A point count that the bytes left can hold, records of `recordSize` bytes each.
bool ReadCount(BinaryReader &r, std::size_t recordSize, std::int32_t &n)
{
    return r.I32(n) && n >= 0 && static_cast<std::size_t>(n) <= r.Remaining() / recordSize;
}

int Damaged()
{
    ModelShowMessage(MeasFileDamagedText, Caution);
    return -1;
}

int WrongVersion()
{
    ModelShowMessage(WrongVersionText, Caution);
    return -1;
}

// The text of a fixed version field up to its NUL (all of it when there is none).
std::string VersionText(BinaryReader &r)
{
    char field[VersionFieldSize] = {};
    r.Bytes(std::span(reinterpret_cast<std::uint8_t *>(field), VersionFieldSize));
    const void *nul = std::memchr(field, 0, VersionFieldSize);
    return std::string(field, nul ? static_cast<const char *>(nul) - field : VersionFieldSize);
}

// The field-wise target of TIN 6359/6361: the name ends at the first CR or LF, the date is a text
// "yy-mm-dd-hh-nn-ss", and nine doubles of which the ninth is not used.
bool ReadFieldWiseTarget(BinaryReader &r, TSel2Meas &t)
{
    if (r.Remaining() < FieldWiseTargetSize)
        return false;
    r.F64(t.Sta);
    char name[100];
    r.Bytes(std::span(reinterpret_cast<std::uint8_t *>(name), sizeof name));
    std::size_t len = 0;
    while (len < sizeof name && name[len] != '\0' && name[len] != '\r' && name[len] != '\n')
        ++len;
    t.SectName = Cp949ToUtf8(std::string_view(name, len));
    if (!NameFitsFiles(t.SectName))
        return false;
    r.I32(t.Layer);
    char date[50];
    r.Bytes(std::span(reinterpret_cast<std::uint8_t *>(date), sizeof date));
    for (int i = 0; i < 6; ++i) {
        const char *two = date + 3 * i;
        const std::size_t n = two[0] == '\0' ? 0 : (two[1] == '\0' ? 1 : 2);
        t.Date[i] = LeadingInt(std::string_view(two, n));
    }
    for (double *v : {&t.AlignN, &t.AlignE, &t.CentN, &t.CentE, &t.HOff, &t.VOff, &t.Elev, &t.CentElev})
        r.F64(*v);
    return r.Skip(8);
}

// The fields the short target record shares with the measuring target (all but the box).
template <class From, class To> void CopyShortTargetFields(const From &f, To &t)
{
    t.Sta = f.Sta;
    t.SectName = f.SectName;
    t.Layer = f.Layer;
    std::memcpy(t.Date, f.Date, sizeof t.Date);
    t.AlignN = f.AlignN;
    t.AlignE = f.AlignE;
    t.CentN = f.CentN;
    t.CentE = f.CentE;
    t.HOff = f.HOff;
    t.VOff = f.VOff;
    t.Elev = f.Elev;
    t.CentElev = f.CentElev;
}

bool ReadShortTarget(BinaryReader &r, TSel2Meas &t)
{
    OldSel2Meas old;
    if (!ReadOldSel2Meas(r, old))
        return false;
    CopyShortTargetFields(old, t);
    return true;
}

OldSel2Meas ShortTarget(const TSel2Meas &t)
{
    OldSel2Meas old;
    InitOldSel2Meas(old);
    CopyShortTargetFields(t, old);
    return old;
}

// Work mode of a TIN magic and the base left: a second digit "4" is a slope file, "5" a shaft.
void SplitTinMagic(std::int32_t magic, int &kind, std::int32_t &base)
{
    kind = 0;
    base = magic;
    if (magic < 6400)
        return;
    const std::string digits = std::to_string(magic);
    if (digits[1] == '4') {
        kind = 1;
        base -= 100;
    } else if (digits[1] == '5') {
        kind = 2;
        base -= 200;
    }
}

// ---- the prism radius a TIN point does not hold ---------------------------------------------------
//
// A reading taken with a prism radius R keeps its coordinates at the prism centre and its section
// position R further out along its own outward direction; a point moved by hand, or measured
// without a prism, keeps both on one spot. A design change since the file was written moves the
// section frame: every point's coordinates then reduce to a position shifted by one vector from
// where they were. So a section's readings show one prism where, after one common shift, their
// stored positions lie R out along their own directions, in different directions around the
// outline; a shift alone, whatever direction some points face, shows none.

// One point as the file shows it against the design now: its stored section position less the
// one its coordinates reduce to (D), and the outward direction at the stored one (U).
struct TPrismClue {
    bool Usable = false;
    bool Reading = false;  // a reading (a point moved by hand keeps no slope distance)
    double Dx = 0.0, Dy = 0.0, Ux = 0.0, Uy = 0.0;
};

// The section explained as a shift (Tx, Ty) of its frame and a prism radius R: `Prism` points lie R
// out along their directions, `Hand` points on their coordinates.
struct TPrismFit {
    double Tx = 0.0, Ty = 0.0, R = 0.0;
    int Prism = 0, Hand = 0;
    // How well the points explained pin the radius apart from the shift: the radius fitted from
    // values each rounded by a step is off by about 0.4 step / sqrt(Pinned).
    double Pinned = 0.0;
    // What the points leave unexplained: the square of each one's distance from its explanation,
    // the square of `tol` for each one not explained.
    double Cost = 0.0;
    int Explained() const { return Prism + Hand; }
};

// How far a point lies from being a point on its coordinates, and from being a reading, under `f`.
double OffHand(const TPrismClue &c, const TPrismFit &f) { return std::hypot(c.Dx - f.Tx, c.Dy - f.Ty); }
double OffReading(const TPrismClue &c, const TPrismFit &f)
{
    return std::hypot(c.Dx - f.Tx - f.R * c.Ux, c.Dy - f.Ty - f.R * c.Uy);
}

bool OnHand(const TPrismClue &c, const TPrismFit &f, double tol) { return OffHand(c, f) <= tol; }
bool OnReading(const TPrismClue &c, const TPrismFit &f, double tol)
{
    return f.R > 0.0 && c.Reading && OffReading(c, f) <= tol;
}

void CountExplained(const std::vector<TPrismClue> &clues, TPrismFit &f, double tol)
{
    f.Prism = f.Hand = 0;
    f.Cost = 0.0;
    for (const TPrismClue &c : clues) {
        if (!c.Usable)
            continue;
        double off = std::min(OffHand(c, f), tol);
        if (OnHand(c, f, tol))
            ++f.Hand;
        else if (OnReading(c, f, tol))
            ++f.Prism, off = OffReading(c, f);
        f.Cost += off * off;
    }
}

// The least-squares shift and radius of the points `f` explains, counted again; a few rounds, as
// the points explained change with the fit. Without a radius, the mean shift of those explained;
// `unmoved`, the radius alone with no shift. False when the points explained do not pin the radius
// apart from the shift (all of one direction).
bool RefinePrismFit(const std::vector<TPrismClue> &clues, TPrismFit &f, double tol, bool unmoved = false)
{
    const bool withRadius = f.R > 0.0;
    for (int round = 0; round < 4; ++round) {
        double sdx = 0.0, sdy = 0.0, sux = 0.0, suy = 0.0, sud = 0.0;
        int all = 0, prism = 0;
        for (const TPrismClue &c : clues) {
            if (!c.Usable)
                continue;
            if (OnHand(c, f, tol)) {
                ++all;
                sdx += c.Dx, sdy += c.Dy;
            } else if (OnReading(c, f, tol)) {
                ++all, ++prism;
                sdx += c.Dx, sdy += c.Dy;
                sux += c.Ux, suy += c.Uy;
                sud += c.Ux * c.Dx + c.Uy * c.Dy;
            }
        }
        if (all == 0)
            return false;
        const TPrismFit before = f;
        if (unmoved) {
            // D = R U over the readings: each one pins R.
            if (prism == 0)
                return false;
            f.Pinned = prism;
            f.R = sud / prism;
        } else {
            if (withRadius) {
                // D = T + R U over the readings, D = T over the rest; T eliminated first.
                f.Pinned = prism - (sux * sux + suy * suy) / all;
                if (!(f.Pinned > 1e-6))
                    return false;
                f.R = (sud - (sdx * sux + sdy * suy) / all) / f.Pinned;
            }
            f.Tx = (sdx - f.R * sux) / all;
            f.Ty = (sdy - f.R * suy) / all;
        }
        CountExplained(clues, f, tol);
        if (f.Prism == before.Prism && f.Hand == before.Hand && round > 0)
            break;
    }
    return true;
}

// The prism radius the section's readings show, with the shift found beside it; R 0 where they show
// none or the reader cannot tell. `tol` bounds what the file's rounding leaves on a point's D.
TPrismFit SectionPrism(const std::vector<TPrismClue> &clues, double tol)
{
    std::vector<std::size_t> usable, readings;
    for (std::size_t i = 0; i < clues.size(); ++i)
        if (clues[i].Usable) {
            usable.push_back(i);
            if (clues[i].Reading)
                readings.push_back(i);
        }
    // The best explanation without a prism: one shift, from a sample of the points' own.
    constexpr std::size_t MostShifts = 200;
    TPrismFit still;
    for (std::size_t k = 0; k < usable.size(); k += usable.size() / MostShifts + 1) {
        TPrismFit f;
        f.Tx = clues[usable[k]].Dx;
        f.Ty = clues[usable[k]].Dy;
        CountExplained(clues, f, tol);
        if (f.Hand > still.Hand && RefinePrismFit(clues, f, tol) && f.Hand > still.Hand)
            still = f;
    }
    // Of a few explanations, the one leaving least unexplained: the rounding fits the true one
    // closer than a radius and shift traded against each other that take in a damaged point beside.
    const auto better = [&](TPrismFit &f, TPrismFit &best, bool unmoved) {
        CountExplained(clues, f, tol);
        if (RefinePrismFit(clues, f, tol, unmoved) && f.R > 0.0 && (best.R == 0.0 || f.Cost < best.Cost))
            best = f;
    };
    // Explanations with a prism and a shift, from two readings of different directions: their
    // difference is R times the difference of their directions. A sample of the readings is enough
    // to meet two.
    constexpr std::size_t MostSampled = 40;
    const std::size_t stride = readings.size() / MostSampled + 1;
    TPrismFit moved;
    for (std::size_t a = 0; a < readings.size(); a += stride)
        for (std::size_t b = a + stride; b < readings.size(); b += stride) {
            const TPrismClue &i = clues[readings[a]], &j = clues[readings[b]];
            const double ux = i.Ux - j.Ux, uy = i.Uy - j.Uy, uu = ux * ux + uy * uy;
            if (uu < 0.04)  // directions within about 11 degrees pin no radius
                continue;
            TPrismFit f;
            f.R = ((i.Dx - j.Dx) * ux + (i.Dy - j.Dy) * uy) / uu;
            f.Tx = 0.5 * (i.Dx + j.Dx - f.R * (i.Ux + j.Ux));
            f.Ty = 0.5 * (i.Dy + j.Dy - f.R * (i.Uy + j.Uy));
            if (f.R > 0.0)
                better(f, moved, false);
        }
    // Explanations with a prism and the design as it was, from each reading: readings of a few
    // directions or of one stretch of the outline pin the radius so.
    TPrismFit unmoved;
    for (std::size_t a = 0; a < readings.size(); a += stride) {
        const TPrismClue &i = clues[readings[a]];
        TPrismFit f;
        f.R = i.Dx * i.Ux + i.Dy * i.Uy;
        if (f.R > 0.0)
            better(f, unmoved, true);
    }
    // A prism is shown where it explains more points than any shift alone (a shift, and a prism on
    // points of one direction, explain the same), more than half of them, the readings outnumbering
    // the points on their coordinates (a point or a few damaged along their normal are no prism),
    // pinning the radius to well within the file's step (Pinned 3: three times its error is 0.7
    // step), and its radius stands clear of the rounding (2 tol: a reading and a point on its
    // coordinates then never explain each other).
    const int count = static_cast<int>(usable.size());
    const auto shown = [&](const TPrismFit &f) {
        return f.R > 2.0 * tol && f.Prism >= 3 && f.Prism > f.Hand && f.Explained() > still.Hand &&
               2 * f.Explained() > count && f.Pinned >= 3.0;
    };
    if (shown(moved))
        return moved;
    if (shown(unmoved))
        return unmoved;
    return TPrismFit{};
}

// The step a file's values are written to: 0.01, 0.001, or 0.0001 for 4 decimals and finer.
double ValueStep(const std::vector<double> &values)
{
    for (double step : {0.01, 0.001})
        if (!values.empty() && std::all_of(values.begin(), values.end(), [step](double v) {
                return std::fabs(v - std::round(v / step) * step) <= 1e-3 * step;
            }))
            return step;
    return 0.0001;
}

// The fields a TIN point cannot hold, derived as measuring derived them for the TMF file of the
// same points: the reduction of its coordinates against the file's section, on the file's side of
// the station where a second section begins there. Its station, offset from the alignment (from
// the centre in a shaft), profile height and section-origin offsets come from the coordinates, its
// height above the bottom line from its stored section position. Its prism radius is the one the
// section's readings show (above), on the points that lie that radius out.
void DeriveUnstoredFields(std::vector<TTunPnt> &pnts, const TDesignLists &design, bool second,
                          const TReduceMode &mode)
{
    std::vector<double> coords, places;
    for (const TTunPnt &p : pnts) {
        coords.insert(coords.end(), {p.e, p.n, p.z});
        places.insert(places.end(), {p.sect_x, p.sect_y, p.rdoff});
    }
    // Each value is rounded by at most half its step: a point's D by less than the two steps together.
    const double placeStep = ValueStep(places);
    const double tol = ValueStep(coords) + placeStep;
    std::vector<int> reduced(pnts.size(), -1);
    std::vector<TTunPnt> fresh(pnts.size());
    std::vector<TPrismClue> clues(pnts.size());
    for (std::size_t i = 0; i < pnts.size(); ++i) {
        const TTunPnt &p = pnts[i];
        reduced[i] = ReduceWorldPoint(fresh[i], p.TargetSta, p.Which, p.e, p.n, p.z, 0.0, second, design.Ref(), mode);
        if (reduced[i] != 1 && fresh[i].err_no != 4)
            continue;
        // A point whose stored break is not its stored position's against the outline, to the
        // file's rounding, tells nothing of a prism.
        double dist = 0.0, fx = 0.0, fy = 0.0, pos = 0.0;
        if (CalcPieDist(design.OutL, design.OutR, p.sect_x, p.sect_y, dist, fx, fy, pos) < 0 || dist == NoValue ||
            !(std::fabs(dist - p.rdoff) <= std::max(0.001, 1.5 * placeStep)))
            continue;
        // The outward direction where the reduction puts a surface point out from its centre.
        constexpr double Probe = 0.05;
        double cx = 0.0, cy = 0.0;
        if (!PrismCentreOfSectionPoint(design.OutL, design.OutR, p.sect_x, p.sect_y, Probe, cx, cy))
            continue;
        TPrismClue &c = clues[i];
        c.Ux = (p.sect_x - cx) / Probe;
        c.Uy = (p.sect_y - cy) / Probe;
        // Beside a corner the outline may give no one direction.
        if (!(std::fabs(std::hypot(c.Ux, c.Uy) - 1.0) < 1e-6))
            continue;
        c.Usable = true;
        c.Reading = p.sd != 0.0;
        c.Dx = p.sect_x - fresh[i].sect_x;
        c.Dy = p.sect_y - fresh[i].sect_y;
    }
    TPrismFit prism = SectionPrism(clues, tol);
    // The radius to the step the section positions show it to.
    const double perMetre = std::round(1.0 / placeStep);
    prism.R = std::round(prism.R * perMetre) / perMetre;
    for (std::size_t i = 0; i < pnts.size(); ++i) {
        TTunPnt &p = pnts[i];
        p.bt_elev = mode.Shaft ? NoBottomLine : CalcBTElev(design.BtL, design.BtR, p.sect_x, p.sect_y);
        double cx = 0.0, cy = 0.0;
        // A reading's prism centre lies where its coordinates put it, after the shift.
        if (clues[i].Reading && prism.R > 2.0 * tol &&
            PrismCentreOfSectionPoint(design.OutL, design.OutR, p.sect_x, p.sect_y, prism.R, cx, cy) &&
            !OnHand(clues[i], prism, tol) &&
            std::hypot(cx - fresh[i].sect_x - prism.Tx, cy - fresh[i].sect_y - prism.Ty) <= tol)
            p.PR = prism.R;
        if (mode.Shaft) {
            // About the centre the prism centre's section position is its place: its length is the
            // distance from the centre measured about, as the TMF file holds it.
            if (!PrismCentreOfSectionPoint(design.OutL, design.OutR, p.sect_x, p.sect_y, p.PR, cx, cy)) {
                cx = p.sect_x;
                cy = p.sect_y;
            }
            p.rtoff = std::hypot(cx, cy);
            continue;
        }
        // Failures 3 and 4 are the outline's (a section the project does not know): the point
        // stands on the alignment all the same.
        if (reduced[i] != 1 && fresh[i].err_no != 3 && fresh[i].err_no != 4)
            continue;
        p.sta = fresh[i].sta;
        p.rtoff = fresh[i].rtoff;
        p.elev = fresh[i].elev;
        p.eoff = fresh[i].eoff;
        p.coff = fresh[i].coff;
    }
}

} // namespace

std::string SaveFailureText(const std::string &fileName, int result, const std::string &failed)
{
    if (result != TinNotWritten)
        return failed;
    return ChangeFileExt(fileName, ".TIN") + " 파일을 저장하지 못했습니다.\n\n" + fileName + " 파일은 저장했습니다.";
}

std::string WorkModeMismatchText(int workMode, int fileMode)
{
    static const char *const Names[] = {"[일반 터널]", "[슬로프]", "[수직구]"};
    if (workMode == fileMode || workMode < 0 || workMode > 2 || fileMode < 0 || fileMode > 2)
        return {};
    return std::string(Names[workMode]) + " 입니다. " + Names[fileMode] + " 데이터를 열 수 없습니다.";
}

int LoadTMF(const std::string &fileName, int workMode, TMeasSection &out)
{
    std::vector<std::uint8_t> data;
    if (!LoadFile(fileName, data))
        return -1;
    BinaryReader r(data);
    if (r.Remaining() < VersionFieldSize)
        return Damaged();
    static const char *const Versions[] = {"T_V1.0", "T_V1.1", "T_V1.2", "T_V1.3", "T_V1.4"};
    const std::string version = VersionText(r);
    int v = -1;
    for (int i = 0; i < 5; ++i)
        if (version == Versions[i])
            v = i;
    if (v < 0)
        return WrongVersion();

    TMeasSection s;
    if (v >= 2 && !ReadStation(r, s.Station))
        return Damaged();
    if (!ReadTSel2Meas(r, s.Target))
        return Damaged();
    if (v >= 3) {
        std::int32_t mode = 0;
        if (!r.I32(mode))
            return Damaged();
        const std::string refusal = WorkModeMismatchText(workMode, mode);
        if (!refusal.empty()) {
            ModelShowMessage(refusal, Caution);
            return 0;
        }
    }
    if (v >= 4) {
        if (!ReadModelText(r, s.ModelText))
            return Damaged();
        s.HasModelText = true;
    }
    std::int32_t n = 0;
    if (!ReadCount(r, TTunPntSize, n))
        return Damaged();
    s.Points.resize(static_cast<std::size_t>(n));
    for (TTunPnt &p : s.Points)
        if (!ReadTTunPnt(r, p))
            return Damaged();
    if (n > 0)
        out = std::move(s);
    return n;
}

int LoadTIN(const std::string &fileName, int workMode, const std::string &settingsPath, TMeasSection &out,
            double centreN, double centreE)
{
    std::vector<std::uint8_t> data;
    if (!LoadFile(fileName, data))
        return -1;
    BinaryReader r(data);
    std::int32_t magic = 0;
    if (!r.I32(magic))
        return Damaged();
    int kind = 0;
    std::int32_t base = 0;
    SplitTinMagic(magic, kind, base);
    if (base < TinBaseFirst || base > TinBaseLast)
        return WrongVersion();
    const std::string refusal = WorkModeMismatchText(workMode, kind);
    if (!refusal.empty()) {
        ModelShowMessage(refusal, Caution);
        return 0;
    }

    // The whole file is read before the design is asked, so that a damaged file says so.
    TMeasSection s;
    if (!ReadStation(r, s.Station))
        return Damaged();
    if (base >= 6360) {
        if (!ReadModelText(r, s.ModelText))
            return Damaged();
        s.HasModelText = true;
    }
    TSel2Meas &t = s.Target;
    t.Init();
    const bool fieldWise = base == 6359 || base == 6361;
    if (!(fieldWise ? ReadFieldWiseTarget(r, t) : ReadShortTarget(r, t)))
        return Damaged();
    std::int32_t n = 0;
    if (!ReadCount(r, TinPntRecSize, n))
        return Damaged();
    std::vector<TinPntRec> raw(static_cast<std::size_t>(n));
    for (TinPntRec &p : raw)
        if (!ReadTinPntRec(r, p))
            return Damaged();

    // The points are rebuilt on the outline of the target's section in this project; a section the
    // project does not know leaves them without a piece.
    const int index = FindSectIndex(t.SectName, false);
    if (index == ZoneSectIndex && !CalcChangeZoneSect(t.Layer, t.Sta, settingsPath)) {
        ModelShowMessage("해당 스테이션 단면이 없습니다!", Caution);
        return 0;
    }
    // Which side of the station the file is of: its offsets are taken there.
    TSel2Meas ofDesign;
    bool second = false;
    if (DesignTargetOfFile(t, workMode == 2, settingsPath, ofDesign, second) != Sel2MeasBuilt)
        second = false;
    TDesignLists design;
    GetSectSegList(index, t.Layer, 0, design.OutL, design.OutR);
    GetSectSegList(index, t.Layer, 2, design.BtL, design.BtR);
    s.SegL = design.OutL;
    s.SegR = design.OutR;
    s.HasOutline = true;
    const bool outline = !s.SegL.empty() || !s.SegR.empty();
    if (outline) {
        // The short record holds no box: the outline gives it.
        TSegList l = s.SegL, rr = s.SegR;
        CalcSegListExtent(l, rr, t.MinX, t.MinY, t.MaxX, t.MaxY);
    }
    s.Points.reserve(raw.size());
    for (const TinPntRec &q : raw) {
        TTunPnt p;
        p.TargetSta = t.Sta;
        p.Which = t.Layer;
        p.sd = q.sd;
        p.hzrad = RADToDEG(q.hz);
        p.vrad = RADToDEG(q.v);
        p.e = q.e;
        p.n = q.n;
        p.z = q.z;
        p.diff_sta = q.diff_sta;
        p.rdoff = q.rdoff;
        p.sect_x = q.sect_x;
        p.sect_y = q.sect_y;
        p.sta = p.TargetSta + p.diff_sta;
        // Two finite values whose sum is none place no point, nor an angle in radians too large
        // for degrees: the TMF writer would refuse the point later, and save nothing.
        if (!std::isfinite(p.sta) || !std::isfinite(p.hzrad) || !std::isfinite(p.vrad))
            return Damaged();
        if (outline) {
            double dist = 0.0, fx = 0.0, fy = 0.0, pos = 0.0;
            const int piece = CalcPieDist(s.SegL, s.SegR, p.sect_x, p.sect_y, dist, fx, fy, pos);
            if (piece >= 0 && std::fabs(dist - p.rdoff) < 0.001) {
                p.pie = piece;
                p.pie_dist = pos;
                p.onx = fx;
                p.ony = fy;
            }
        }
        s.Points.push_back(p);
    }
    DeriveUnstoredFields(s.Points, design, second, TReduceMode{workMode == 1, workMode == 2, centreN, centreE});
    if (n > 0)
        out = std::move(s);
    return n;
}

void ApplyMeasSection(const TMeasSection &s)
{
    CurSel2Meas = s.Target;
    FileIPN = s.Station.N;
    FileIPE = s.Station.E;
    FileIPZ = s.Station.Z;
    FileIPH = s.Station.H;
    if (s.HasModelText)
        InstModelText = s.ModelText;
    if (s.HasOutline) {
        SegL = s.SegL;
        SegR = s.SegR;
    }
}

namespace {
int ReadAndApply(int n, const TMeasSection &s, std::vector<TTunPnt> &pnts)
{
    if (n >= 1) {
        ApplyMeasSection(s);
        pnts.insert(pnts.end(), s.Points.begin(), s.Points.end());
    }
    return n;
}
} // namespace

int ReadTMF(const std::string &fileName, std::vector<TTunPnt> &pnts, int workMode)
{
    TMeasSection s;
    return ReadAndApply(LoadTMF(fileName, workMode, s), s, pnts);
}

int ReadTIN(const std::string &fileName, std::vector<TTunPnt> &pnts, int workMode, const std::string &settingsPath,
            double centreN, double centreE)
{
    TMeasSection s;
    return ReadAndApply(LoadTIN(fileName, workMode, settingsPath, s, centreN, centreE), s, pnts);
}

SavedMeasState::SavedMeasState()
    : target_(CurSel2Meas), left_(SegL), right_(SegR), ip_{FileIPN, FileIPE, FileIPZ, FileIPH},
      model_(InstModelText), tunName_(TunSectName), tunIs2nd_(TunIs2nd)
{
}

SavedMeasState::~SavedMeasState()
{
    CurSel2Meas = target_;
    SegL = std::move(left_);
    SegR = std::move(right_);
    FileIPN = ip_[0], FileIPE = ip_[1], FileIPZ = ip_[2], FileIPH = ip_[3];
    InstModelText = model_;
    TunSectName = tunName_;
    TunIs2nd = tunIs2nd_;
}

std::vector<std::uint8_t> TmfBytes(const std::vector<TTunPnt> &pnts, const TSel2Meas &target,
                                   const TInstStation &station, const std::string &modelText, int workMode)
{
    BinaryWriter w;
    w.Text("T_V1.4", VersionFieldSize);
    WriteStation(w, station);
    WriteTSel2Meas(w, target);
    w.I32(workMode);
    WriteModelText(w, modelText);
    w.I32(static_cast<std::int32_t>(pnts.size()));
    for (const TTunPnt &p : pnts)
        WriteTTunPnt(w, p);
    return w.Finite() ? std::move(w.Data()) : std::vector<std::uint8_t>();
}

std::vector<std::uint8_t> TinBytes(const std::vector<TTunPnt> &pnts, const TSel2Meas &target,
                                   const TInstStation &station, const std::string &modelText, int workMode)
{
    BinaryWriter w;
    w.I32(6360 + 100 * workMode);
    WriteStation(w, station);
    WriteModelText(w, modelText);
    WriteOldSel2Meas(w, ShortTarget(target));
    w.I32(static_cast<std::int32_t>(pnts.size()));
    for (const TTunPnt &p : pnts)
        WriteTinPntRec(w, MakeTinPntRec(p));
    return w.Finite() ? std::move(w.Data()) : std::vector<std::uint8_t>();
}

int WriteTMF(const std::string &fileName, const std::vector<TTunPnt> &pnts, const TSel2Meas &target, bool alsoTin,
             int workMode)
{
    if (pnts.empty() || SortsBelowOneBlank(fileName))
        return 0;
    // The target's field would cut the name, and the file would then name no section.
    if (const std::string refusal = MeasFileNameRefusal(target.SectName); !refusal.empty()) {
        ModelShowMessage(refusal, "주의");
        return 0;
    }
    const TInstStation station = CurInstrumentStation();
    const std::string model = SortsAboveOneBlank(InstModelText) ? InstModelText : "-";
    // A value that is no finite number gives no bytes: the readers would take the file for a damaged one.
    const std::vector<std::uint8_t> tmf = TmfBytes(pnts, target, station, model, workMode);
    const std::vector<std::uint8_t> tin = alsoTin ? TinBytes(pnts, target, station, model, workMode) : tmf;
    if (tmf.empty() || tin.empty() || !SaveFile(fileName, tmf))
        return 0;
    if (!alsoTin)
        return 1;
    return SaveFile(ChangeFileExt(fileName, ".TIN"), tin) ? 1 : TinNotWritten;
}
