/*
 * Forms the fixed-field blocks of the measurement log, streams them to disk, and keeps the list of
 * instrument stations. The log stays open between writes: Open puts the header block first and
 * Write adds each later block behind it until Close. The station list is handled as a whole file
 * instead: AppendIpHistory reads it through ReadIpHistory, filters it in memory and hands the
 * result to WriteIpHistory, so the reader and the writer must agree on the layout.
 */
#include "SurveyFiles.h"

#include "BinaryIO.h"
#include "FilePaths.h"
#include "TextCodec.h"

#include <cmath>

namespace {

std::string Field(const std::string& text) { return MakeFixedField(text, LogFieldSize); }

std::string Num(double v) { return FormatC("%.8f", v); }

const char* const HistoryVersion = "V1.0";

} // namespace

std::string LogHeaderBlock(const std::string& date, const std::string& time, const std::string& n,
                           const std::string& e, const std::string& z)
{
    std::string b;
    for (const std::string& t : {std::string("V1.0"), std::string("LastDate"), date, std::string("LastTime"), time,
                                 std::string("LastIPN"), n, std::string("LastIPE"), e, std::string("LastIPZ"), z})
        b += Field(t);
    return b;
}

std::string LogRecordBlock(const std::string& time, double sd, double hz, double v, double hd, double zd, double e,
                           double n, double z)
{
    // Two fields for the time, one naming the columns and eight numbers make eleven, the same
    // block size as the header: 11 * 20 = 220 bytes.
    std::string b = Field("SHVTime") + Field(time) + Field("sd_hz_v_hd_zd_e_n_z");
    for (double x : {sd, hz, v, hd, zd, e, n, z})
        b += Field(Num(x));
    return b;
}

std::string NewLogPath(const std::string& folder, const DateTimeParts& when)
{
    const std::string stem = JoinPath(folder, FormatDateTime("yymmddhhnnss", when));
    std::string path = stem + ".log";
    // The plain name is tried first, so the first suffix is _2; the loop ends at the first name
    // not yet taken.
    for (int k = 2; FileExists(path); ++k)
        path = stem + "_" + std::to_string(k) + ".log";
    return path;
}

bool TMeasLogFile::Open(const std::string& path, const std::string& headerBlock)
{
    // Reopening the same object would otherwise leak the earlier handle.
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return false;
    path_ = path;
    if (!Write(headerBlock)) {
        Close();
        return false;
    }
    return true;
}

bool TMeasLogFile::Write(const std::string& block)
{
    if (!file_) return false;
    return std::fwrite(block.data(), 1, block.size(), file_) == block.size() && std::fflush(file_) == 0;
}

void TMeasLogFile::Close()
{
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

IpRead ReadIpHistory(const std::string& path, std::vector<TIpStation>& stations)
{
    stations.clear();
    std::vector<std::uint8_t> data;
    if (!LoadFile(path, data)) return IpRead::NoFile;
    BinaryReader r(data);
    std::string version;
    if (!r.Text(version, 20) || !SameText(version, HistoryVersion)) return IpRead::WrongVersion;
    std::int32_t count = 0;
    if (!r.I32(count) || count <= 0) return IpRead::NoStations;
    // The count is not trusted: reading stops at the end of the data, and at a station with a
    // coordinate that is no finite number, the rest of a damaged file being no more than its end.
    for (std::int32_t i = 0; i < count && r.Remaining() >= 24; ++i) {
        // The 24 bytes asked for above are the three doubles of one station. A positive count with
        // no complete station behind it still gives Ok, with an empty list.
        TIpStation s;
        if (!r.F64(s.N) || !r.F64(s.E) || !r.F64(s.Z)) break;
        stations.push_back(s);
    }
    return IpRead::Ok;
}

bool WriteIpHistory(const std::string& path, const std::vector<TIpStation>& stations)
{
    BinaryWriter w;
    w.Text(HistoryVersion, 20);
    w.I32(static_cast<std::int32_t>(stations.size()));
    for (const TIpStation& s : stations) {
        w.F64(s.N);
        w.F64(s.E);
        w.F64(s.Z);
    }
    // A station that is no finite number would end every later reading there.
    return w.Finite() && SaveFile(path, w.Data());
}

IpSave AppendIpHistory(const std::string& path, const TIpStation& station)
{
    std::vector<TIpStation> kept;
    if (FileExists(path)) {
        std::vector<TIpStation> stored;
        switch (ReadIpHistory(path, stored)) {
        case IpRead::NoFile:
        case IpRead::NoStations:
            // The file exists here, so writing now would replace contents that could not be read
            // as a station list.
            return IpSave::Unchanged;
        case IpRead::WrongVersion:
            return IpSave::WrongVersion;
        case IpRead::Ok:
            break;
        }
        // A station is kept if either coordinate differs by 0.001 or more: with equal E, a stored
        // N of 100.0004 is dropped for a new N of 100.0000, while 100.0020 stays.
        for (const TIpStation& s : stored)
            if (std::fabs(s.N - station.N) >= 0.001 || std::fabs(s.E - station.E) >= 0.001) kept.push_back(s);
    }
    kept.push_back(station);
    return WriteIpHistory(path, kept) ? IpSave::Written : IpSave::WriteFailed;
}
