// The two small binary files of the field work.
//
// Measurement log: one per instrument connection in the project folder, named by the connection
// time "yymmddhhnnss.log"; a sequence of 20-byte text fields (CP949, at most 19 bytes, NUL, zeros)
// in blocks of eleven: the header at connection, then one record per reading.
//
// Instrument-station history "GX7.ipp": "V1.0" in 20 bytes, an int32 count, then N, E, Z doubles
// per station, oldest first. Little-endian, no padding.
#ifndef SURVEY_SURVEYFILES_H
#define SURVEY_SURVEYFILES_H

#include "Format.h"

#include <cstdio>
#include <string>
#include <vector>

inline constexpr std::size_t LogFieldSize = 20;
inline constexpr std::size_t LogBlockSize = 11 * LogFieldSize;

// The eleven fields of the header block and of a reading record.
std::string LogHeaderBlock(const std::string& date, const std::string& time, const std::string& n,
                           const std::string& e, const std::string& z);
// Numbers "%.8f"; `time` is the reading's "yymmddhhnnss".
std::string LogRecordBlock(const std::string& time, double sd, double hz, double v, double hd, double zd, double e,
                           double n, double z);

// The log file of a connection at `when` in `folder`: "yymmddhhnnss.log", or, when that file
// already exists (a reconnection within the same second), "yymmddhhnnss_2.log", "_3", ... so that
// an earlier log is never cut.
std::string NewLogPath(const std::string& folder, const DateTimeParts& when);

// The open measurement log. Each block is flushed as it is written so that a crash keeps every
// reading taken before it.
class TMeasLogFile {
public:
    ~TMeasLogFile() { Close(); }
    // Creates the file (truncating) and writes the header; false when it cannot be created or
    // written.
    bool Open(const std::string& path, const std::string& headerBlock);
    bool Write(const std::string& block);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    const std::string& Path() const { return path_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
};

struct TIpStation {
    double N = 0.0, E = 0.0, Z = 0.0;
};

// Results of reading the history file.
enum class IpRead {
    Ok,           // stations read (possibly fewer than the count says: reading stops at the end of the data)
    NoFile,       // missing or unreadable
    WrongVersion, // the version field is not "V1.0" (compared without regard to case)
    NoStations,   // count 0 or less
};
IpRead ReadIpHistory(const std::string& path, std::vector<TIpStation>& stations);
// The whole file from `stations`; false when it could not be written completely (an existing file
// is then left as it was).
bool WriteIpHistory(const std::string& path, const std::vector<TIpStation>& stations);

// Results of appending a station.
enum class IpSave { Written, WrongVersion, Unchanged, WriteFailed };
// Drops every stored station within 0.001 of the new one in N and in E (Z not compared), appends
// the new one last and rewrites the file; a missing file is created with the new station alone.
// A file that cannot be read, has another version or a count of 0 or less is left unchanged.
IpSave AppendIpHistory(const std::string& path, const TIpStation& station);

#endif
