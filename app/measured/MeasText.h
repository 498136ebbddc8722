// The text files of measured points:
//   TUN  a measured section made outside the program: a count, per point "sect_x, sect_y, rdoff,
//        Z, diff_sta[, elev, N, E]", the station, the layer word ("Excavation", "Shotcrete",
//        "Lining"), then keyed lines ("CenterOff: ", "EleDiff: ", "PrismDia: ", "Section: ",
//        "Is2nd: ") and a date line; read only.
//   RAW  a count, then "N, E, Z" lines; read only.
//   NEZ  "name N E Z" lines, separated by commas (once any line has one) or blanks; read and
//        written.
// Text is CP949 on file; lines end at LF (a CR before it is dropped) and keep at most 1023
// characters; a last line without a line break is a line like the others. Values are separated by
// runs of the separator and read as leading numbers. The readers only parse: the callers put the
// points against the design. Messages (caption "주의") go through the model's message hook.
#ifndef MEASURED_MEAS_TEXT_H
#define MEASURED_MEAS_TEXT_H

#include "Records.h"

#include <string>
#include <string_view>
#include <vector>

// Section name and second-section flag of the last TUN file read; "" and 0 when it had none.
extern std::string TunSectName;
extern int TunIs2nd;

// Everything a TUN file holds.
struct TTunFile {
    std::vector<TTunPnt> Points;  // TargetSta, Which, sta, PR, eoff, coff filled in
    double Sta = 0.0;
    int Layer = -1;
    std::string SectName;
    int Is2nd = 0;
    bool HasDate = false;
    int Date[6] = {};  // year, month, day, hour, minute, second
};

// The point count of the file (its points in `out`), or 0 after a message: "<name> 파일을 열 수
// 없습니다.", "<name> 파일 형태가 틀립니다." (unknown layer word) or "TUN 파일 형태가 틀립니다."
// (a negative count, a point line with fewer than five values, a count, a number of a point line,
// the station, "CenterOff: ", "EleDiff: " or "PrismDia: " that is not finite, such as "1e400" or
// "inf", or a point whose station, the file's plus its difference, is not). Changes nothing of
// the program.
int LoadTUN(const std::string &fileName, TTunFile &out);
// LoadTUN into `pnts` (emptied first); when it gave points TunSectName and TunIs2nd take the file's
// values and, when the file has a date line, `date` its six numbers.
int ReadTUN(const std::string &fileName, std::vector<TTunPnt> &pnts, int date[6]);

// The date line of a TUN file: up to six numbers of at most seven digits each (further numbers
// and digits are dropped), ended by any non-digit; digits at the very end of the line are not
// taken. An opening bracket ends the scan, and the characters one, three and five places behind it
// tell which of the first three numbers are the year, month and day ("(D/M/Y)"); without them the
// order is year, month, day. A two-digit year below 50 is 20xx, and without order letters 96 to 99
// are 19xx. False (date untouched) when the line does not start with a digit.
bool ParseTunDateLine(std::string_view line, int date[6]);

// Count n, then n "N, E, Z" lines; every point has err_no 1. n, or 0 after "<name> 파일을 열 수
// 없습니다." or "RAW 파일 형태가 틀립니다." (a negative count, a short or missing line, a count or a
// coordinate that is not finite).
int ReadRAW(const std::string &fileName, std::vector<TTunPnt> &pnts);
// Points up to the first line that lacks one of name, N, E, Z; every point has err_no 1. The number
// read, 0 when none or after "<name> 파일을 열 수 없습니다." or "NEZ(공란 분리)파일 형태가
// 틀립니다." (a coordinate that is not finite; the list is emptied).
int ReadNEZ(const std::string &fileName, std::vector<TTunPnt> &pnts);

// One line per point, "number,N,E,Z" with 4 decimals, numbered from 1, each ended by CR LF. 1
// written; 0 for no points, a blank name, a coordinate that is not finite, or a file that could
// not be written whole (an older file of the name is then kept).
int WriteNEZ(const std::string &fileName, const std::vector<TTunPnt> &pnts);

// Back as at start: TunSectName "", TunIs2nd 0.
void ResetMeasTextState();

#endif
