/*
 * Turns a project into the bytes of its file and back, and puts those bytes on disk without losing
 * the previous file. ProjectFileBytes writes the blocks in one fixed order and ReadProjectBytes
 * takes them in the same order, with nothing in the file marking where a block begins, so a layout
 * change has to be made on both sides. Reading fills a local TProjectData through TProjectReader,
 * whose refusals travel as a thrown TRefusal; the caller's data is replaced only after the last
 * field was read. A caller must check that ProjectFileBytes gave bytes before handing them to
 * WriteProjectFileSafely.
 */
#include "ProjectFile.h"

#include "BinaryIO.h"
#include "FilePaths.h"
#include "ModelCommon.h"
#include "TRoad.h"
#include "TSeg.h"
#include "TextCodec.h"

#include <cerrno>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace {

// Kind codes of the horizontal element records, by keyword.
constexpr std::array<const char*, 11> HKinds = {"Line",        "Circle",  "Clothoid",   "Cubic",  "ClothoidPart", "Sine",
                                                "ClothoidSub", "CubicCS", "ClothoidCS", "LineCS", "CircleCS"};
// The values are stored in files and equal the position in HKinds plus one, so both lists must
// keep their order. The range tests below depend on that order too.
enum HCode : int { hLine = 1, hCircle, hClothoid, hCubic, hClothoidPart, hSine, hSub, hCubicCS, hClothoidCS, hLineCS, hCircleCS };

// Case is ignored: "clothoid" is at index 2 and gives 3. An unknown name gives 0, which is stored
// in the line layout.
int HKindCode(const char* name)
{
    for (std::size_t i = 0; i < HKinds.size(); ++i)
        if (strcasecmp(name, HKinds[i]) == 0) return static_cast<int>(i) + 1;
    return 0;
}

// These three tests decide which optional fields a record has, for writer and reader alike. R
// belongs to codes 2 to 9 and 11, A to 3 to 9, the reference fields to 8 to 11. HasR and HasRef
// have no upper bound, so a code from a file must be range-checked first.
bool HasR(int code) { return code >= hCircle && code != hLineCS; }
bool HasA(int code) { return code >= hClothoid && code <= hClothoidCS; }
bool HasRef(int code) { return code >= hCubicCS; }

// The shortest record, a line: 4 bytes of code, seven doubles (56) and the multiplier (8).
constexpr std::size_t MinHRecord = 68;
// A code of 4 bytes and six doubles, the same for both vertical kinds.
constexpr std::size_t VRecord = 52;
// A section without pieces: its name and one count per list.
constexpr std::size_t MinSectRecord = ProjectNameSize + TSect::ListCount * 4;
// A grid wider than this is no grid of the alignment pages.
constexpr int MaxGridCols = 256;

int VKindCode(const char* name)
{
    if (strcasecmp(name, "Line") == 0) return 1;
    if (strcasecmp(name, "Curve") == 0) return 2;
    return 0;
}

// Group k of a section record -> the list it goes to: line kind of the section
// operations (0 outline, 1 display line, 2 bottom line), side and layer.
struct TGroup {
    int lineKind, side, layer;
};
// Takes k from 0 to 17 apart as kind, side and layer, in steps of 6, 3 and 1. For k = 10, 10 / 6 =
// 1 gives kind 2 (bottom line), 10 % 6 = 4 falls in the second half and gives side 1, and 10 % 3 =
// 1 gives layer 0 (excavation).
TGroup GroupOf(int k)
{
    static constexpr int kinds[3] = {0, 2, 1};   // outline, bottom line, display line
    static constexpr int layers[3] = {1, 0, 2};  // shotcrete, excavation, lining
    return {kinds[k / 6], (k % 6) / 3 == 0 ? -1 : 1, layers[k % 3]};
}

// Writes the size only. The cells follow separately, because two grids store both sizes before
// either one's cells.
void WriteGrid(BinaryWriter& w, const TProjectGrid& g, bool withCols)
{
    w.I32(static_cast<std::int32_t>(g.Rows.size()));
    if (withCols) w.I32(g.Cols);
}

// Exactly rows times `cols` fixed-size cells come out, short rows being padded, since the reader
// works out the block's size from those two numbers. Empty cells are stored as a marker that
// TProjectReader::Cells turns back into empty text.
void WriteCells(BinaryWriter& w, const TProjectGrid& g, int cols)
{
    for (const auto& row : g.Rows)
        for (int c = 0; c < cols; ++c) {
            const std::string cell = c < static_cast<int>(row.size()) ? row[c] : std::string();
            w.Text(IsEmptyProjectCell(cell) ? ProjectEmptyCell : cell, ProjectCellSize);
        }
}

// The length depends on the kind: 68 bytes for a line, 80 for a circle (R and direction add 12),
// 88 for a clothoid (A adds 8). ReadHRecord must ask for the same fields in the same order.
void WriteHRecord(BinaryWriter& w, THSegment& s)
{
    const int code = HKindCode(s.Name);
    w.I32(code);
    for (double v : {s.Sta1, s.N1, s.E1, s.Sta2, s.N2, s.E2, s.Azm}) w.F64(v);
    if (code != 0) {
        if (HasR(code)) {
            w.F64(s.R);
            w.I32(s.DirFlag);
        }
        if (HasA(code)) w.F64(s.A);
        if (code == hClothoidPart) w.F64(s.R2);
        if (code == hSub)
            for (double v : {s.SubSta, s.SubSin, s.SubCos, s.SubR}) w.F64(v);
        // The intersection point is stored E before N, unlike the BC and EC pairs in front of it.
        if (HasRef(code))
            for (double v : {s.RefR, s.BCN, s.BCE, s.ECN, s.ECE, s.IPE, s.IPN, s.BCSta, s.ECSta}) w.F64(v);
    }
    w.F64(s.GetIOStaMult());
}

// ---- reading ----

// Thrown inside the reader for a file it cannot take; never leaves this unit.
struct TRefusal {
    const char* message;
};

// Each read gives a value or throws TRefusal, so the code using it can follow the file layout
// without testing every step.
class TProjectReader {
public:
    explicit TProjectReader(std::span<const std::uint8_t> bytes) : r_(bytes) {}

    std::int32_t I32()
    {
        std::int32_t v = 0;
        if (!r_.I32(v)) throw TRefusal{ProjectDamagedMessage};
        return v;
    }
    double F64()
    {
        double v = 0.0;
        if (!r_.F64(v)) throw TRefusal{ProjectDamagedMessage};
        return v;
    }
    std::string Text(std::size_t size)
    {
        std::string s;
        if (!r_.Text(s, size)) throw TRefusal{ProjectDamagedMessage};
        return s;
    }
    // A count of records of at least `recordSize` bytes each that must fit in what is left.
    int Count(std::size_t recordSize)
    {
        const std::int32_t n = I32();
        // Dividing what is left avoids an overflowing product: with 1000 bytes left and 68 per
        // record, 14 passes and 15 is refused. A record size of 0 checks the sign only, for grids
        // whose width is not known yet.
        if (n < 0 || (recordSize > 0 && static_cast<std::size_t>(n) > r_.Remaining() / recordSize))
            throw TRefusal{ProjectDamagedMessage};
        return n;
    }
    // `count` records of `size` bytes must fit in what is left.
    void Fits(std::size_t count, std::size_t size)
    {
        if (count > r_.Remaining() / size) throw TRefusal{ProjectDamagedMessage};
    }
    int Cols()
    {
        const std::int32_t n = I32();
        if (n < 1 || n > MaxGridCols) throw TRefusal{ProjectDamagedMessage};
        return n;
    }
    void Cells(TProjectGrid& g, int rows)
    {
        // Checked before the rows are allocated, so a damaged count cannot ask for more cells than
        // the file holds.
        Fits(static_cast<std::size_t>(rows) * static_cast<std::size_t>(g.Cols), ProjectCellSize);
        g.Rows.assign(rows, std::vector<std::string>(g.Cols));
        for (auto& row : g.Rows)
            for (auto& cell : row) {
                cell = Text(ProjectCellSize);
                if (cell == ProjectEmptyCell) cell.clear();
            }
    }
    // A name field; one filled to its end gives what a written field holds (ReadNameField).
    std::string Name(std::size_t size)
    {
        std::string s;
        if (!ReadNameField(r_, s, size)) throw TRefusal{ProjectDamagedMessage};
        return s;
    }
    TSeg Seg()
    {
        TSeg s;
        if (!ReadTSeg(r_, s)) throw TRefusal{ProjectDamagedMessage};
        return s;
    }
    // The row type is named by the caller, as it cannot be deduced from `read`, which reports
    // failure by returning false.
    template <class Row, class Read> Row Record(Read read)
    {
        Row row;
        if (!read(r_, row)) throw TRefusal{ProjectDamagedMessage};
        return row;
    }

private:
    BinaryReader r_;
};

// All fields are read into locals first and the element is added afterwards, so the reader stands
// at the next record even when the alignment takes nothing.
void ReadHRecord(TProjectReader& in, TRoad& road)
{
    const int code = in.I32();
    // Declarators are initialised from left to right, which keeps the reads in file order. As
    // arguments of a single call their order would not be guaranteed. The file stores N before E,
    // while the Add calls below take E before N.
    const double sta1 = in.F64(), n1 = in.F64(), e1 = in.F64(), sta2 = in.F64(), n2 = in.F64(), e2 = in.F64(),
                 azm = in.F64();
    double r = 0, a = 0, r2 = 0, sub[4] = {}, ref[9] = {};
    int dir = 0;
    // Without the range test a code such as 12 would pass HasR and HasRef and read fields that its
    // line layout does not have.
    if (code >= hLine && code <= hCircleCS) {
        if (HasR(code)) {
            r = in.F64();
            dir = in.I32();
        }
        if (HasA(code)) a = in.F64();
        if (code == hClothoidPart) r2 = in.F64();
        if (code == hSub)
            for (double& v : sub) v = in.F64();
        if (HasRef(code))
            for (double& v : ref) v = in.F64();
    }
    in.F64();  // the multiplier: a new element computes its own
    // ref: RefR, BCN, BCE, ECN, ECE, IPE, IPN, BCSta, ECSta
    const double refR = ref[0], bcN = ref[1], bcE = ref[2], ecN = ref[3], ecE = ref[4], ipE = ref[5], ipN = ref[6],
                 bcSta = ref[7], ecSta = ref[8];
    // A record the alignment refuses (too short, a duplicate start) is dropped, as on input.
    switch (code) {
    case hLine: road.AddLine(sta1, e1, n1, sta2, e2, n2, -1); break;
    case hCircle: road.AddCircle(sta1, e1, n1, sta2, e2, n2, r, -1); break;
    case hClothoid: road.AddClothoid(sta1, e1, n1, sta2, e2, n2, r, a, azm, dir); break;
    case hCubic: road.AddCubic(sta1, e1, n1, sta2, e2, n2, r, a, azm, dir); break;
    case hSine: road.AddSine(sta1, e1, n1, sta2, e2, n2, r, a, azm, dir); break;
    case hClothoidPart: road.AddClothoidPart(sta1, e1, n1, sta2, e2, n2, r, r2, a, azm, dir); break;
    // The file holds station, sine, cosine, radius; the call takes sine, cosine, station, radius,
    // hence the indices 1, 2, 0, 3.
    case hSub: road.AddSubwayClothoid(sta1, e1, n1, sta2, e2, n2, r, a, azm, dir, sub[1], sub[2], sub[0], sub[3]); break;
    case hCubicCS:
        road.AddCubicCS(sta1, e1, n1, sta2, e2, n2, r, a, azm, dir, refR, bcSta, bcE, bcN, ecSta, ecE, ecN, ipE, ipN);
        break;
    case hClothoidCS:
        road.AddClothoidCS(sta1, e1, n1, sta2, e2, n2, r, a, azm, dir, refR, bcSta, bcE, bcN, ecSta, ecE, ecN, ipE,
                           ipN);
        break;
    case hLineCS: road.AddLineCS(sta1, e1, n1, sta2, e2, n2, refR, bcSta, bcE, bcN, ecSta, ecE, ecN, ipE, ipN); break;
    case hCircleCS:
        road.AddCircleCS(sta1, e1, n1, sta2, e2, n2, r, refR, bcSta, bcE, bcN, ecSta, ecE, ecN, ipE, ipN);
        break;
    default: break;  // an unknown kind, stored in the line layout, adds nothing
    }
}

// The list stays sorted by SectNameLess: the search gives the place where a missing name belongs,
// and it is inserted there. A second record with a known name adds its pieces to the existing
// section. The sections are held by pointer, so a returned reference survives later insertions.
TSect& SectionNamed(std::vector<std::unique_ptr<TSect>>& sects, const std::string& name)
{
    auto at = std::lower_bound(sects.begin(), sects.end(), name,
                               [](const std::unique_ptr<TSect>& s, const std::string& n) { return SectNameLess(s->Name, n); });
    if (at != sects.end() && (*at)->Name == name) return **at;
    auto sect = std::make_unique<TSect>();
    sect->Name = name;
    return **sects.insert(at, std::move(sect));
}

void ReadSection(TProjectReader& in, std::vector<std::unique_ptr<TSect>>& sects)
{
    const std::string name = in.Name(ProjectNameSize);
    // A name the files cannot give back is refused with the project, as the section-per-station
    // rows naming it are. A name too long for the measured-section files is kept: the commands
    // that open a project say so once.
    if (name != ZoneSectName && !SectNameFitsProject(name)) throw TRefusal{ProjectDamagedMessage};
    int counts[TSect::ListCount];
    std::size_t pieces = 0;
    // All the counts precede the pieces, so their total can be checked against the remaining bytes
    // before the first piece is read.
    for (int& c : counts) {
        c = in.I32();
        if (c < 0) throw TRefusal{ProjectDamagedMessage};
        pieces += static_cast<std::size_t>(c);
    }
    in.Fits(pieces, TSegSize);
    // The transition zone is no section of the list: its record is read past.
    TSect* sect = name == "변화구간" ? nullptr : &SectionNamed(sects, name);
    for (int k = 0; k < TSect::ListCount; ++k) {
        const TGroup g = GroupOf(k);
        for (int i = 0; i < counts[k]; ++i) {
            // Read even when there is no section to take it, or the next record would start in the
            // middle of this one.
            const TSeg piece = in.Seg();
            if (sect) sect->Insert(g.lineKind, -1, g.layer, piece, g.side);
        }
    }
}

} // namespace

// Refuses only when both modes are known and differ: 0 against 1 gives the message, while a value
// outside 0 to 2 on either side passes. The range test also guards the index into the names.
std::string WorkModeRefusal(int current, int stored)
{
    static constexpr const char* names[3] = {"[일반 터널]", "[슬로프]", "[수직구]"};
    if (current == stored || current < 0 || current > 2 || stored < 0 || stored > 2) return {};
    return std::string(names[current]) + " 입니다. " + names[stored] + " 프로젝트를 열 수 없습니다.";
}

// Anything sorting below two blanks is empty, so empty text and a single blank are, while two
// blanks count as typed.
bool IsEmptyProjectCell(const std::string& cell) { return CompareBytes(cell, "  ") < 0; }

// Keeps everything up to the last row with a typed cell: typed, empty, typed, empty gives three
// rows. Rows are padded or cut to `cols` cells.
TProjectGrid UsedGridRows(int cols, const std::vector<std::vector<std::string>>& rows)
{
    TProjectGrid g;
    g.Cols = cols;
    // An empty row between typed ones (an Insert, cells cleared) is kept as
    // empty cells: ending there would drop every row below it at the next open.
    std::size_t used = 0;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < cols && c < static_cast<int>(rows[r].size()); ++c)
            if (!IsEmptyProjectCell(rows[r][c])) used = r + 1;
    for (std::size_t r = 0; r < used; ++r) {
        const auto& row = rows[r];
        std::vector<std::string> cells(cols);
        for (int c = 0; c < cols && c < static_cast<int>(row.size()); ++c) cells[c] = row[c];
        g.Rows.push_back(std::move(cells));
    }
    return g;
}

// A part that is not there is written as zeros or a count of 0, so every block is present and the
// reader needs no flags for them.
std::vector<std::uint8_t> ProjectFileBytes(const TProjectSource& src, std::string* notFinite)
{
    static const TProjectPages noPages{};
    const TProjectPages& pages = src.Pages ? *src.Pages : noPages;
    BinaryWriter w;
    // The part written last when the writer first met a number that is not finite.
    std::string where;
    // Has to be called right after the block it names; left out, a bad number in that block would
    // be blamed on the next part.
    const auto written = [&](const std::string& part) {
        if (where.empty() && !w.Finite()) where = part;
    };
    w.Text(ProjectVersion, 20);
    w.I32(src.WorkMode);
    w.F64(src.CptN);
    w.F64(src.CptE);
    w.F64(src.CptA);
    written("수직구 중심 좌표");
    TRoad* road = src.Road;
    w.F64(road ? road->Spare1 : 0.0);
    w.F64(road ? road->Spare2 : 0.0);
    w.F64(road ? road->StaInterval : 0.0);
    w.I32(road ? static_cast<std::int32_t>(road->Segs.size()) : 0);
    if (road)
        for (THSegment* s : road->Segs) WriteHRecord(w, *s);
    written("평면 선형");
    w.I32(road ? static_cast<std::int32_t>(road->VSegs.size()) : 0);
    // The reader refuses an element whose elevations are not finite as it does a number.
    bool elevationsFinite = true;
    if (road)
        for (TVSegment* v : road->VSegs) {
            const int code = VKindCode(v->Name);
            w.I32(code);
            for (double x : {v->Sta1, v->Z1, v->Sta2, v->Z2, v->G1}) w.F64(x);
            // A line has no second grade; the 0 keeps the record at its fixed 52 bytes.
            w.F64(code == 1 ? 0.0 : v->G2);
            elevationsFinite = elevationsFinite && v->ElevationsFinite();
        }
    written("종단 선형");
    // A part already found bad keeps its place as the first one named.
    if (where.empty() && !elevationsFinite) where = "종단 선형";
    w.I32(0);  // reserved
    w.I32(src.SuperElev ? static_cast<std::int32_t>(src.SuperElev->Rows.size()) : 0);
    if (src.SuperElev)
        for (const auto& row : src.SuperElev->Rows) WriteTCantSeg(w, *row);
    written("편구배");
    w.I32(src.Off ? static_cast<std::int32_t>(src.Off->Rows.size()) : 0);
    w.I32(src.Off ? src.Off->PctInput : 0);
    if (src.Off)
        for (const auto& row : src.Off->Rows) WriteTOffSeg(w, *row);
    written("이격량");
    w.I32(src.Sel ? static_cast<std::int32_t>(src.Sel->Rows.size()) : 0);
    if (src.Sel)
        for (const auto& row : src.Sel->Rows) WriteTSelSeg(w, *row);
    written("구간별 단면");
    w.I32(src.SectDxf ? static_cast<std::int32_t>(src.SectDxf->size()) : 0);
    if (src.SectDxf)
        for (const TSelSeg& row : *src.SectDxf) WriteTSelSeg(w, row);
    written("단면 도면");
    w.I32(src.Sects ? static_cast<std::int32_t>(src.Sects->size()) : 0);
    if (src.Sects)
        for (const TSect* s : *src.Sects) {
            w.Text(s->Name, ProjectNameSize);
            for (const auto& list : s->PieceLists) w.I32(static_cast<std::int32_t>(list.size()));
            for (const auto& list : s->PieceLists)
                for (const auto& piece : list) WriteTSeg(w, *piece);
            // Called per section, so the message can name the very section that holds the bad
            // number.
            written("단면 " + s->Name);
        }
    w.I32(pages.IPType);
    w.F64(pages.IPSSta);
    w.F64(pages.IPArcSSta);
    // Both sizes go out before the cells of either grid, and ReadProjectBytes reads them that way.
    WriteGrid(w, pages.HIP, true);
    WriteGrid(w, pages.Arc, true);
    WriteCells(w, pages.HIP, pages.HIP.Cols);
    WriteCells(w, pages.Arc, pages.Arc.Cols);
    // The width is not stored: this grid has four columns here and in the reader.
    WriteGrid(w, pages.V, false);
    WriteCells(w, pages.V, 4);
    WriteGrid(w, pages.Arc2, true);
    WriteCells(w, pages.Arc2, pages.Arc2.Cols);
    w.F64(pages.IPArcSSta2);
    w.I32(pages.Arc2Input ? 1 : 0);
    written("IP 입력");
    if (notFinite) *notFinite = where;
    // An empty result means a number was not finite; a good one is never empty, as it begins with
    // the version field.
    return where.empty() ? std::move(w.Data()) : std::vector<std::uint8_t>();
}

// Lets the smart pointer release what CreateTRoad made through its matching DeleteTRoad.
void TRoadDeleter::operator()(TRoad* road) const { DeleteTRoad(road); }

// Gives empty text on success, otherwise the message to show. Every early return discards the
// local project and leaves `out` as it was.
std::string ReadProjectBytes(std::span<const std::uint8_t> bytes, int currentWorkMode, TProjectData& out)
{
    TProjectData p;
    TProjectReader in(bytes);
    try {
        const std::string version = in.Text(20);
        const bool v15 = strcasecmp(version.c_str(), ProjectVersion) == 0;
        // The older version is accepted too, but lacks the work mode and the shaft centre;
        // HasHeader tells the two apart afterwards.
        if (!v15 && strcasecmp(version.c_str(), ProjectVersionOld) != 0) return ProjectVersionMessage;
        if (v15) {
            p.HasHeader = true;
            p.WorkMode = in.I32();
            // Asked before the design is read, so a project of another mode gets this message even
            // if its later blocks are damaged.
            if (std::string refusal = WorkModeRefusal(currentWorkMode, p.WorkMode); !refusal.empty()) return refusal;
            p.CptN = in.F64();
            p.CptE = in.F64();
            p.CptA = in.F64();
        }
        p.Road.reset(CreateTRoad());
        TRoad& road = *p.Road;
        road.Spare1 = in.F64();
        road.Spare2 = in.F64();
        road.StaInterval = in.F64();
        const int nh = in.Count(MinHRecord);
        for (int i = 0; i < nh; ++i) ReadHRecord(in, road);
        const int nv = in.Count(VRecord);
        for (int i = 0; i < nv; ++i) {
            const int code = in.I32();
            double v[6];
            for (double& x : v) x = in.F64();
            // A line passes five values and leaves the sixth unused. An unknown code adds nothing,
            // though its record has been read past.
            const bool kept = code == 1   ? road.AddLineV(v[0], v[1], v[2], v[3], v[4])
                              : code == 2 ? road.AddCurveV(v[0], v[1], v[2], v[3], v[4], v[5])
                                          : false;
            // Finite numbers whose elevations are not (a curve's grade difference beyond the double
            // range) are damaged as a number that is not finite is: kept, the profile read -inf.
            if (kept && !road.VSegs.back()->ElevationsFinite()) throw TRefusal{ProjectDamagedMessage};
        }
        // Runs once both alignments are complete, not per element.
        road.CalcLength();
        in.I32();  // reserved
        const int ns = in.Count(TCantSegSize);
        for (int i = 0; i < ns; ++i) p.SuperElev.AddRow(in.Record<TCantSeg>(ReadTCantSeg));
        const int no = in.Count(TOffSegSize);
        p.Off.PctInput = in.I32();
        for (int i = 0; i < no; ++i) p.Off.AddRow(in.Record<TOffSeg>(ReadTOffSeg));
        const int nt = in.Count(TSelSegSize);
        for (int i = 0; i < nt; ++i) p.Sel.AddRow(in.Record<TSelSeg>(ReadTSelSeg));
        const int nd = in.Count(TSelSegSize);
        for (int i = 0; i < nd; ++i) p.SectDxf.push_back(in.Record<TSelSeg>(ReadTSelSeg));
        const int nc = in.Count(MinSectRecord);
        for (int i = 0; i < nc; ++i) ReadSection(in, p.Sects);

        TProjectPages& pg = p.Pages;
        pg.IPType = in.I32();
        pg.IPSSta = in.F64();
        pg.IPArcSSta = in.F64();
        // Only the sign can be checked here, as the width follows; Cells checks the full size.
        const int nHip = in.Count(0);
        pg.HIP.Cols = in.Cols();
        const int nArc = in.Count(0);
        pg.Arc.Cols = in.Cols();
        in.Cells(pg.HIP, nHip);
        in.Cells(pg.Arc, nArc);
        const int nV = in.Count(0);
        pg.V.Cols = 4;
        in.Cells(pg.V, nV);
        const int nArc2 = in.Count(0);
        pg.Arc2.Cols = in.Cols();
        in.Cells(pg.Arc2, nArc2);
        pg.IPArcSSta2 = in.F64();
        // Any value other than 0 counts as on, so the flag is 0 or 1 from here.
        pg.Arc2Input = in.I32() != 0 ? 1 : 0;
    } catch (const TRefusal& refusal) {
        return refusal.message;
    }
    // The only place where the caller's data changes.
    out = std::move(p);
    return {};
}

namespace {

// One write may take only part of the bytes, so the loop goes on from where it stopped. An
// interrupted call is repeated, and a call that takes nothing counts as a failure, which keeps the
// loop from running forever.
bool WriteAllBytes(int fd, const std::uint8_t* p, std::size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (w == 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// A complete file beside `path`, not yet in its place; "" when it could not be written.
std::string WriteTemporaryBeside(const std::string& path, std::span<const std::uint8_t> bytes)
{
    // The same folder keeps the later rename within one file system. mkstemp puts the final name
    // into this string, so it must be a writable copy.
    std::string tmp = path + ".XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return {};
    // The mask can be read only by setting it, so it is put back at once. mkstemp creates the file
    // for its owner alone; the fchmod gives it the usual rights, 0644 under a mask of 022.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    bool ok = WriteAllBytes(fd, bytes.data(), bytes.size());
    // The call stands left of `ok` so that it runs even after a failed write, and the close below
    // likewise, or the descriptor would leak. Syncing comes before any rename, so the final name
    // does not point at data still waiting to be written.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(tmp.c_str());
        return {};
    }
    return tmp;
}

} // namespace

// The order protects the old project: the new file is completed beside it, the old content is
// copied to the backup, and only then does the new file take the name. A failure at any step
// returns false with the old file still in place.
bool WriteProjectFileSafely(const std::string& path, std::span<const std::uint8_t> bytes)
{
    const std::string tmp = WriteTemporaryBeside(path, bytes);
    if (tmp.empty()) return false;
    if (FileExists(path)) {
        std::vector<std::uint8_t> old;
        const std::string bak = ChangeFileExt(path, ".bak");
        std::string bakTmp;
        // Each step runs only if the one before succeeded, so bakTmp is empty unless a temporary
        // backup is left to remove. The old file is copied, not renamed, so `path` does not go
        // missing meanwhile. Without a backup the save is given up.
        if (!LoadFile(path, old) || (bakTmp = WriteTemporaryBeside(bak, old)).empty() ||
            ::rename(bakTmp.c_str(), bak.c_str()) != 0) {
            if (!bakTmp.empty()) ::unlink(bakTmp.c_str());
            ::unlink(tmp.c_str());
            return false;
        }
    }
    // The rename replaces the old file in one step, so another program opening `path` finds either
    // the old project or the new one, not a half-written file.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}
