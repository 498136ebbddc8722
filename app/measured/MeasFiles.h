// The binary measured-section files: TMF (measuring target, instrument station, work mode,
// instrument model text and whole TTunPnt records; versions "T_V1.0" to "T_V1.4", "T_V1.4"
// written) and its raw-measurement companion TIN (readings and section positions only, rebuilt
// against the project's design sections when read; magic 6358 to 6361, plus 100 for a slope and
// 200 for a vertical-shaft project).
//
// Reading is split in two: Load* reads a file into a TMeasSection without touching anything of
// the program, so that an open can check the file against the project first; ApplyMeasSection
// then puts it into the program. ReadTMF and ReadTIN do both at once, and apply only when the
// file gave points.
//
// Messages (caption "주의") go through the model's message hook. Work modes: 0 general tunnel,
// 1 slope, 2 vertical shaft.
#ifndef MEASURED_MEAS_FILES_H
#define MEASURED_MEAS_FILES_H

#include "InstState.h"
#include "Records.h"
#include "TSeg.h"

#include <cstdint>
#include <string>
#include <vector>

// Instrument station (N, E, Z) and instrument height of the last measured-section file read.
extern double FileIPN, FileIPE, FileIPZ, FileIPH;

// A file that ends before what its header announces, or holds a count or length that cannot be.
inline constexpr const char *MeasFileDamagedText = "측정 파일을 읽을 수 없습니다.";
// At most this many bytes of model text are written or read.
inline constexpr int ModelTextMaxBytes = 49;

// Everything a TMF or TIN file holds.
struct TMeasSection {
    TSel2Meas Target;
    TInstStation Station;          // 0.0 in files older than "T_V1.2"
    bool HasModelText = false;     // "T_V1.4" and TIN 6360/6361
    std::string ModelText;         // UTF-8; a stored "-" reads as ""
    std::vector<TTunPnt> Points;
    bool HasOutline = false;       // TIN: SegL / SegR are the outline the points were rebuilt on
    TSegList SegL, SegR;
};

// The readers: the point count stored (1 or more, or 0 for a file without points) with `out`
// filled; 0 with a message when the file belongs to another work mode (TIN also when its
// transition-zone section cannot be built); -1 when the file cannot be opened (no message), its
// version or magic is unknown ("파일 버젼이 틀립니다.") or it is damaged (MeasFileDamagedText;
// also any stored double that is no finite number, and a TIN point whose station, the target's
// plus its difference, is none).
// `out` is left as it was unless the result is 1 or more.
int LoadTMF(const std::string &fileName, int workMode, TMeasSection &out);
// settingsPath: read when a transition-zone section has to be built; centreN, centreE: the shaft
// centre the points of a vertical-shaft file are put against.
int LoadTIN(const std::string &fileName, int workMode, const std::string &settingsPath, TMeasSection &out,
            double centreN = 0.0, double centreE = 0.0);

// CurSel2Meas = the file's target, FileIPN..FileIPH = its station, InstModelText = its model text
// when it holds one, and for a TIN file SegL / SegR = its outline.
void ApplyMeasSection(const TMeasSection &section);

// Load, and when the file gave points apply it and append them to `pnts`. Results as Load*.
int ReadTMF(const std::string &fileName, std::vector<TTunPnt> &pnts, int workMode);
int ReadTIN(const std::string &fileName, std::vector<TTunPnt> &pnts, int workMode, const std::string &settingsPath,
            double centreN = 0.0, double centreE = 0.0);

// What reading and checking measured files changes of the program: the measuring target, the
// current outline, the instrument station and model of the last file, the last TUN file's
// section. The area, print and 3D pages put it back when they are done, so that the measured-data
// page keeps the section it shows (its area button works on that outline).
class SavedMeasState {
public:
    SavedMeasState();
    ~SavedMeasState();
    SavedMeasState(const SavedMeasState &) = delete;
    SavedMeasState &operator=(const SavedMeasState &) = delete;

private:
    TSel2Meas target_;
    TSegList left_, right_;
    double ip_[4];
    std::string model_, tunName_;
    int tunIs2nd_;
};

// The file images as written (tests pin them byte by byte); none (empty) when a value to be stored
// is no finite number.
std::vector<std::uint8_t> TmfBytes(const std::vector<TTunPnt> &pnts, const TSel2Meas &target,
                                   const TInstStation &station, const std::string &modelText, int workMode);
std::vector<std::uint8_t> TinBytes(const std::vector<TTunPnt> &pnts, const TSel2Meas &target,
                                   const TInstStation &station, const std::string &modelText, int workMode);

// Writes the points with the target as a "T_V1.4" TMF file, the instrument station from
// CurInstrument and InstModelText ("-" when empty); with alsoTin the TIN file of the same name
// (extension ".TIN") too. 1 written; 0 for no points, a blank name, a target whose section name
// the target's field cannot hold (nothing written; MeasFileNameRefusal through the model's message
// seam), a value that is no finite number (nothing written), or a file that could not be written whole. Each file replaces an older one only once it is complete: a failed write leaves
// the older file and no partial one. A failed TIN write leaves the TMF file written and gives
// TinNotWritten.
inline constexpr int TinNotWritten = 2;
int WriteTMF(const std::string &fileName, const std::vector<TTunPnt> &pnts, const TSel2Meas &target, bool alsoTin,
             int workMode);

// What a save of `fileName` that gave `result` says: a TMF file written whole without its TIN
// companion names the companion that failed; any other failure is `failed`.
std::string SaveFailureText(const std::string &fileName, int result, const std::string &failed);

// The message refusing a file of `fileMode` in a project of `workMode`; "" for a pair that is
// accepted (equal modes, or a mode outside 0 to 2).
std::string WorkModeMismatchText(int workMode, int fileMode);

// Back as at start: FileIPN..FileIPH 0.0.
void ResetMeasFileState();

#endif
