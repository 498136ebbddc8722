// Measured-point and measuring-target records. Their byte layouts are file formats (measured-section
// files); the writers below produce them field by field and write every byte the record does not
// define (padding, unused tails) as zero.
#ifndef MODEL_RECORDS_H
#define MODEL_RECORDS_H

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

class BinaryWriter;
class BinaryReader;

// One measured tunnel point: reading, world position and reduction results. 192 bytes on file.
// Angles of the reading are degrees. Unset values are NoValue where a step could not compute them.
struct TTunPnt {
    double TargetSta = 0.0;   // station of the measuring target (height in a shaft)
    std::int32_t Which = -1;  // layer of the point; -1 none
    std::int32_t err_no = 0;  // 0 reduced, 1..4 reduction failures (ProcessAPoint), others by callers
    double sd = 0.0;          // slope distance [m]
    double hzrad = 0.0;       // horizontal angle reading [deg]
    double vrad = 0.0;        // vertical angle reading [deg]
    double e = 0.0, n = 0.0, z = 0.0;
    double PH = 0.0;          // prism height
    double PR = 0.0;          // prism radius: > 0 moves the surface point outward by it
    double sta = 0.0;         // station of the point (its height in a shaft)
    double diff_sta = 0.0;    // distance along the alignment from TargetSta to sta
    double rtoff = 0.0;       // offset from the alignment, + right (shaft: distance from the centre)
    double elev = 0.0;        // profile elevation at sta (0 in a shaft)
    double eoff = 0.0;        // vertical offset of the section origin
    double coff = 0.0;        // horizontal offset of the section origin
    std::int32_t pie = -1;    // outline piece of the foot point, from the outer end of the left half
    // 4 bytes of alignment padding here: never meaningful, always written as zero.
    double pie_dist = 0.0;    // foot position along the outline from the outer end of the left half
    double onx = 0.0, ony = 0.0; // foot point on the outline
    double rdoff = 0.0;       // signed break distance, + over-break
    double sect_x = 0.0, sect_y = 0.0;
    double bt_elev = 0.0;     // height above the bottom line; -10000 when there is none

    TTunPnt() = default;
    void Init() { *this = TTunPnt(); }
    void SetMeasured(double sd, double hz, double v, double e, double n, double z, double PH, double PR);
};
static_assert(sizeof(TTunPnt) == 192, "TTunPnt is a file record of 192 bytes");

// Measuring target of a station. 232 bytes on file; SectName is a 100-byte CP949 field.
struct TSel2Meas {
    double Sta = 0.0;
    std::string SectName;     // UTF-8 in memory; at most 99 CP949 bytes on file
    std::int32_t Layer = -1;
    std::int32_t Date[6] = {}; // yy, mm, dd, hh, nn, ss
    double MinX = 0.0, MinY = 0.0, MaxX = 0.0, MaxY = 0.0;
    double AlignN = 0.0, AlignE = 0.0;
    double CentN = 0.0, CentE = 0.0;
    double HOff = 0.0, VOff = 0.0;
    double Elev = 0.0, CentElev = 0.0;

    TSel2Meas();
    void Init();
    void SetDateTime(const std::tm &t);
    void SetDateTimeNow();
};

// Target record of the raw-measurement files: 200 bytes of content, 208 on file.
struct OldSel2Meas {
    double Sta = 0.0;
    std::string SectName;
    std::int32_t Layer = -1;
    std::int32_t Date[6] = {};
    double AlignN = 0.0, AlignE = 0.0, CentN = 0.0, CentE = 0.0, HOff = 0.0, VOff = 0.0, Elev = 0.0,
           CentElev = 0.0;
};
void InitOldSel2Meas(OldSel2Meas &rec);

// Point record of the raw-measurement files: ten doubles, angles in radians.
struct TinPntRec {
    double sd = 0.0, hz = 0.0, v = 0.0, e = 0.0, n = 0.0, z = 0.0, diff_sta = 0.0, rdoff = 0.0, sect_x = 0.0,
           sect_y = 0.0;
};
void ClearTinPntRec(TinPntRec &rec);
TinPntRec MakeTinPntRec(const TTunPnt &p);

inline constexpr std::size_t TTunPntSize = 192;
inline constexpr std::size_t TSel2MeasSize = 232;
inline constexpr std::size_t OldSel2MeasSize = 208;
inline constexpr std::size_t TinPntRecSize = 80;

// The readers leave the output untouched when they fail (a short record, a reader that has already
// failed); the target readers also refuse a section name the files cannot give back unchanged,
// with the message naming its character.
void WriteTTunPnt(BinaryWriter &w, const TTunPnt &p);
bool ReadTTunPnt(BinaryReader &r, TTunPnt &p);
void WriteTSel2Meas(BinaryWriter &w, const TSel2Meas &t);
bool ReadTSel2Meas(BinaryReader &r, TSel2Meas &t);
void WriteOldSel2Meas(BinaryWriter &w, const OldSel2Meas &t);
bool ReadOldSel2Meas(BinaryReader &r, OldSel2Meas &t);
void WriteTinPntRec(BinaryWriter &w, const TinPntRec &p);
bool ReadTinPntRec(BinaryReader &r, TinPntRec &p);

#endif
