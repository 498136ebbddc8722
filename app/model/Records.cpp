// Measured-point and measuring-target records and their file layouts.
#include "Records.h"

#include "BinaryIO.h"
#include "Geomex.h"
#include "ModelCommon.h"

#include <chrono>

// Stores only the reading, position and prism values. TargetSta, Which, err_no and the reduction
// results keep what they held, so a reused record needs Init() first if old results must not
// linger.
void TTunPnt::SetMeasured(double sd_, double hz, double v, double e_, double n_, double z_, double PH_, double PR_)
{
    sd = sd_;
    hzrad = hz;
    vrad = v;
    e = e_;
    n = n_;
    z = z_;
    PH = PH_;
    PR = PR_;
}

TSel2Meas::TSel2Meas()
{
    Init();
    // Must follow Init(), which zeroes Date; the other way round the stamp would be lost.
    SetDateTimeNow();
}

void TSel2Meas::Init()
{
    Sta = 0.0;
    SectName.clear();
    Layer = -1;
    for (auto &d : Date)
        d = 0;
    MinX = MinY = MaxX = MaxY = 0.0;
    AlignN = AlignE = CentN = CentE = 0.0;
    HOff = VOff = Elev = CentElev = 0.0;
}

void TSel2Meas::SetDateTime(const std::tm &t)
{
    // Keeps two digits of the year: tm_year 125 is 2025, stored as 25. The century cannot be
    // recovered from the record.
    Date[0] = (t.tm_year + 1900) % 100;
    // tm_mon counts from 0, so January is stored as 1.
    Date[1] = t.tm_mon + 1;
    Date[2] = t.tm_mday;
    Date[3] = t.tm_hour;
    Date[4] = t.tm_min;
    Date[5] = t.tm_sec;
}

void TSel2Meas::SetDateTimeNow()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    SetDateTime(local);
}

// Unlike a new TSel2Meas, the cleared record carries no current time: its Date is all zeros.
void InitOldSel2Meas(OldSel2Meas &rec) { rec = OldSel2Meas(); }

void ClearTinPntRec(TinPntRec &rec) { rec = TinPntRec(); }

// Despite their names, hzrad and vrad hold degrees, so both are converted here: a reading of 180
// becomes about 3.14159.
TinPntRec MakeTinPntRec(const TTunPnt &p)
{
    TinPntRec r;
    r.sd = p.sd;
    r.hz = DEGToRAD(p.hzrad);
    r.v = DEGToRAD(p.vrad);
    r.e = p.e;
    r.n = p.n;
    r.z = p.z;
    r.diff_sta = p.diff_sta;
    r.rdoff = p.rdoff;
    r.sect_x = p.sect_x;
    r.sect_y = p.sect_y;
    return r;
}

// ---- file layouts

void WriteTTunPnt(BinaryWriter &w, const TTunPnt &p)
{
    // The order of the writes is the file layout: 8 + 2*4 + 14*8 = 128 bytes up to coff, then pie
    // and its padding to 136, then 7*8 to reach 192. ReadTTunPnt must change in step.
    w.F64(p.TargetSta);
    w.I32(p.Which);
    w.I32(p.err_no);
    for (double v : {p.sd, p.hzrad, p.vrad, p.e, p.n, p.z, p.PH, p.PR, p.sta, p.diff_sta, p.rtoff, p.elev, p.eoff,
                     p.coff})
        w.F64(v);
    w.I32(p.pie);
    w.Zeros(4); // padding: no stray memory in files
    for (double v : {p.pie_dist, p.onx, p.ony, p.rdoff, p.sect_x, p.sect_y, p.bt_elev})
        w.F64(v);
}

bool ReadTTunPnt(BinaryReader &r, TTunPnt &p)
{
    if (r.Remaining() < TTunPntSize)
        return false;
    // Fields go into a local copy, and p is assigned only once the reader reports no failure, so a
    // caller never sees a half-filled point.
    TTunPnt t;
    r.F64(t.TargetSta);
    r.I32(t.Which);
    r.I32(t.err_no);
    for (double *v : {&t.sd, &t.hzrad, &t.vrad, &t.e, &t.n, &t.z, &t.PH, &t.PR, &t.sta, &t.diff_sta, &t.rtoff,
                      &t.elev, &t.eoff, &t.coff})
        r.F64(*v);
    r.I32(t.pie);
    // Steps over the padding after pie; without it pie_dist and everything after would be read 4
    // bytes early.
    r.Skip(4);
    for (double *v : {&t.pie_dist, &t.onx, &t.ony, &t.rdoff, &t.sect_x, &t.sect_y, &t.bt_elev})
        r.F64(*v);
    if (r.Failed())
        return false;
    p = t;
    return true;
}

// The fields add up to 8 + 100 + 4 + 6*4 + 12*8 = 232 bytes, the size ReadTSel2Meas asks for up
// front.
void WriteTSel2Meas(BinaryWriter &w, const TSel2Meas &t)
{
    w.F64(t.Sta);
    w.Text(t.SectName, 100);
    w.I32(t.Layer);
    for (auto d : t.Date)
        w.I32(d);
    for (double v : {t.MinX, t.MinY, t.MaxX, t.MaxY, t.AlignN, t.AlignE, t.CentN, t.CentE, t.HOff, t.VOff, t.Elev,
                     t.CentElev})
        w.F64(v);
}

bool ReadTSel2Meas(BinaryReader &r, TSel2Meas &t)
{
    if (r.Remaining() < TSel2MeasSize)
        return false;
    TSel2Meas s;
    // The constructor stamps the current time; this clears it before the stored date is read.
    s.Init();
    r.F64(s.Sta);
    r.Text(s.SectName, 100);
    r.I32(s.Layer);
    for (auto &d : s.Date)
        r.I32(d);
    for (double *v : {&s.MinX, &s.MinY, &s.MaxX, &s.MaxY, &s.AlignN, &s.AlignE, &s.CentN, &s.CentE, &s.HOff,
                      &s.VOff, &s.Elev, &s.CentElev})
        r.F64(*v);
    if (r.Failed() || !NameFitsFiles(s.SectName))
        return false;
    t = s;
    return true;
}

void WriteOldSel2Meas(BinaryWriter &w, const OldSel2Meas &t)
{
    w.F64(t.Sta);
    w.Text(t.SectName, 100);
    w.I32(t.Layer);
    for (auto d : t.Date)
        w.I32(d);
    for (double v : {t.AlignN, t.AlignE, t.CentN, t.CentE, t.HOff, t.VOff, t.Elev, t.CentElev})
        w.F64(v);
    // Brings the 200 bytes of fields to the 208 that ReadOldSel2Meas requires.
    w.Zeros(8); // the tail the record never sets
}

bool ReadOldSel2Meas(BinaryReader &r, OldSel2Meas &t)
{
    if (r.Remaining() < OldSel2MeasSize)
        return false;
    OldSel2Meas s;
    r.F64(s.Sta);
    r.Text(s.SectName, 100);
    r.I32(s.Layer);
    for (auto &d : s.Date)
        r.I32(d);
    for (double *v : {&s.AlignN, &s.AlignE, &s.CentN, &s.CentE, &s.HOff, &s.VOff, &s.Elev, &s.CentElev})
        r.F64(*v);
    r.Skip(8);
    if (r.Failed() || !NameFitsFiles(s.SectName))
        return false;
    t = s;
    return true;
}

void WriteTinPntRec(BinaryWriter &w, const TinPntRec &p)
{
    for (double v : {p.sd, p.hz, p.v, p.e, p.n, p.z, p.diff_sta, p.rdoff, p.sect_x, p.sect_y})
        w.F64(v);
}

bool ReadTinPntRec(BinaryReader &r, TinPntRec &p)
{
    if (r.Remaining() < TinPntRecSize)
        return false;
    TinPntRec t;
    // Angles stay in radians as stored; nothing converts them back to the degrees of TTunPnt.
    for (double *v : {&t.sd, &t.hz, &t.v, &t.e, &t.n, &t.z, &t.diff_sta, &t.rdoff, &t.sect_x, &t.sect_y})
        r.F64(*v);
    if (r.Failed())
        return false;
    p = t;
    return true;
}
