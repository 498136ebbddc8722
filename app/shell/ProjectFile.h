// The project file (.tpf): the whole design of one tunnel in one binary file.
//
// Layout, little-endian, no padding: version char[20] ("V1.5"; "V1.0" lacks the
// next four fields), work mode int32, shaft centre N, E and reference angle
// doubles, then the alignment (spare values, station interval, horizontal and
// vertical element records), a reserved int32, the superelevation, offset and
// section-per-station tables, the section-to-drawing list, the design sections
// with their eighteen piece lists, and the intersection-point grids and fields
// of the alignment pages. Grid cells are char[20], names char[256], CP949.
//
// The reader builds a project of its own objects and touches nothing of the
// program: a file it refuses leaves the program's design as it was. Every count
// is checked against the bytes left before anything is sized by it.
//
// The writer saves through a temporary file in the target's folder: the old file
// and its ".bak" copy are touched only once the new contents are safely written.
#ifndef SHELL_PROJECTFILE_H
#define SHELL_PROJECTFILE_H

#include "Sect.h"
#include "StationTables.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class TRoad;

inline constexpr const char* ProjectVersion = "V1.5";
inline constexpr const char* ProjectVersionOld = "V1.0";
// Grid cells and names as the file holds them.
inline constexpr std::size_t ProjectCellSize = 20;
inline constexpr std::size_t ProjectNameSize = 256;
// An empty cell inside the used rows of a grid stands as this text.
inline constexpr const char* ProjectEmptyCell = "__";

// The reader's refusals.
inline constexpr const char* ProjectVersionMessage = "파일 버젼이 틀립니다.";
inline constexpr const char* ProjectDamagedMessage = "프로젝트 파일을 읽을 수 없습니다.";
// Refusal of a project of another work mode (0 general, 1 slope, 2 vertical
// shaft); "" when the two may meet.
std::string WorkModeRefusal(int current, int stored);

// The used rows of one grid, as the file keeps them.
struct TProjectGrid {
    int Cols = 0;                                // the grid's column count
    std::vector<std::vector<std::string>> Rows;  // from row 1, Cols cells each; "" an empty cell
    bool operator==(const TProjectGrid&) const = default;
};

// A cell counts as empty when its text sorts below two blanks.
bool IsEmptyProjectCell(const std::string& cell);
// The used rows of a grid's data rows (row 1 onwards): up to the last row
// holding text in one of its `cols` cells, empty rows above it included.
TProjectGrid UsedGridRows(int cols, const std::vector<std::vector<std::string>>& rows);

// The intersection-point input of the alignment pages.
struct TProjectPages {
    int IPType = 0;           // 0 clothoid/ovoid, 1 cubic parabola, 2 subway
    double IPSSta = 0.0;      // start station of the IP grid
    double IPArcSSta = 0.0;   // concentric start station of the IP page
    TProjectGrid HIP, Arc;    // the IP grid and the simple-curve IP grid
    TProjectGrid V;           // vertical IPs, always four columns
    TProjectGrid Arc2;        // concentric reference arcs of the element page
    double IPArcSSta2 = 0.0;  // their start station
    int Arc2Input = 0;        // 1 when "동심원 입력" is checked
    bool operator==(const TProjectPages&) const = default;
};

// The program's design as the writer reads it; nothing is copied.
struct TProjectSource {
    int WorkMode = 0;
    double CptN = 0.0, CptE = 0.0, CptA = 0.0;  // shaft centre and reference angle (D.MMSS)
    TRoad* Road = nullptr;                      // null: no alignment
    const TSuperElev* SuperElev = nullptr;
    const TOff* Off = nullptr;
    const TSel* Sel = nullptr;
    const std::vector<TSelSeg>* SectDxf = nullptr;
    const std::vector<TSect*>* Sects = nullptr;  // in name order
    const TProjectPages* Pages = nullptr;
};

// The file's bytes for a design. Absent tables and lists count as empty. None (empty) when a
// number to be stored is not finite: the reader would refuse the file as damaged; `notFinite`
// (when given) then names the part of the design that holds it, as the pages name it.
std::vector<std::uint8_t> ProjectFileBytes(const TProjectSource& source, std::string* notFinite = nullptr);

struct TRoadDeleter {
    void operator()(TRoad* road) const;
};

// A project read from a file, in objects of its own.
struct TProjectData {
    bool HasHeader = false;  // a "V1.5" file: work mode and shaft centre were read
    int WorkMode = 0;
    double CptN = 0.0, CptE = 0.0, CptA = 0.0;
    std::unique_ptr<TRoad, TRoadDeleter> Road;  // always made, empty when the file has no alignment
    TSuperElev SuperElev;
    TOff Off;
    TSel Sel;
    std::vector<TSelSeg> SectDxf;
    std::vector<std::unique_ptr<TSect>> Sects;  // in name order; a name twice is one section
    TProjectPages Pages;
};

// Reads a whole project for a program running in `currentWorkMode`. Answers ""
// and fills `out`, or the message to show (wrong version, another work mode,
// short or damaged file) and leaves `out` as it was.
std::string ReadProjectBytes(std::span<const std::uint8_t> bytes, int currentWorkMode, TProjectData& out);

// Writes `bytes` as the file `path`: into a temporary file beside it first,
// every write and the close checked; then the existing file is copied to the
// same name with ".bak"; then the temporary file takes the file's place. False
// when anything failed: the old file and the old backup are then as they were.
bool WriteProjectFileSafely(const std::string& path, std::span<const std::uint8_t> bytes);

#endif
