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

// The fields a TIN point cannot hold, derived as measuring derived them for the TMF file of the
// same points: the reduction of its coordinates against the file's section, on the file's side of
// the station where a second section begins there. Its station, offset from the alignment (from
// the centre in a shaft), profile height and section-origin offsets come from the coordinates, its
// height above the bottom line from its stored section position.
//
// The prism radius is not stored either: it is what the stored break exceeds the break of the
// coordinates by. The file's values hold 4 decimals, which leaves each point's own estimate a tenth
// of a millimetre out; a section is measured with one prism, so an estimate near the file's most
// common one is that one. A radius is taken only where the reduction with it gives back the stored
// section position (in a shaft, about a centre other than the one measured about, none is).
void DeriveUnstoredFields(std::vector<TTunPnt> &pnts, const TDesignLists &design, bool second,
                          const TReduceMode &mode)
{
    constexpr double NoEstimate = -1.0;
    // Below this an estimate is the files' rounding, not a prism (m).
    constexpr double LeastRadius = 0.0003;
    std::vector<double> estimates(pnts.size(), NoEstimate);
    std::vector<int> reduced(pnts.size(), -1);
    std::vector<TTunPnt> fresh(pnts.size());
    for (std::size_t i = 0; i < pnts.size(); ++i) {
        reduced[i] = ReduceWorldPoint(fresh[i], pnts[i].TargetSta, pnts[i].Which, pnts[i].e, pnts[i].n, pnts[i].z, 0.0,
                                        second, design.Ref(), mode);
        if (reduced[i] == 1 && pnts[i].pie >= 0)
            estimates[i] = pnts[i].rdoff - fresh[i].rdoff;
    }
    std::vector<double> radii;
    for (double e : estimates)
        if (e >= LeastRadius)
            radii.push_back(e);
    double common = NoEstimate;
    if (!radii.empty()) {
        // The mean of the estimates near their median: their rounding errors cancel out.
        std::nth_element(radii.begin(), radii.begin() + static_cast<std::ptrdiff_t>(radii.size() / 2), radii.end());
        const double median = radii[radii.size() / 2];
        double sum = 0.0;
        int count = 0;
        for (double r : radii)
            if (std::fabs(r - median) < 0.0003)
                sum += r, ++count;
        common = std::round(sum / count * 1e4) / 1e4;
    }
    const auto near = [](double a, double b) { return std::fabs(a - b) < 0.0015; };
    for (std::size_t i = 0; i < pnts.size(); ++i) {
        TTunPnt &p = pnts[i];
        p.bt_elev = mode.Shaft ? NoBottomLine : CalcBTElev(design.BtL, design.BtR, p.sect_x, p.sect_y);
        if (estimates[i] >= LeastRadius) {
            const double radius =
                std::fabs(estimates[i] - common) < 0.0003 ? common : std::round(estimates[i] * 1e4) / 1e4;
            TTunPnt withRadius;
            if (radius > 0.0 && ReduceWorldPoint(withRadius, p.TargetSta, p.Which, p.e, p.n, p.z, radius, second, design.Ref(), mode) == 1 &&
                near(withRadius.sect_x, p.sect_x) && near(withRadius.sect_y, p.sect_y) &&
                near(withRadius.rdoff, p.rdoff))
                p.PR = radius;
        }
        if (mode.Shaft) {
            // About the centre the prism centre's section position is its place: its length is the
            // distance from the centre, as the TMF file holds it.
            double cx = p.sect_x, cy = p.sect_y;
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
