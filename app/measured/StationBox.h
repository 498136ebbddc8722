// The station typed into a box that sets a measuring target or aims at one (in a shaft: a height).
#ifndef MEASURED_STATION_BOX_H
#define MEASURED_STATION_BOX_H

#include <string>

// The box's number, read as every box reads one: its leading number ("12.5 m" is 12.5); with
// `whole` the text must be a number and nothing else. A text that holds no such number (letters, a
// lone sign, nothing) would read as station 0 and put the target where the user never meant: it
// is refused with "<what> 값이 숫자가 아닙니다." (caption "주의") and false, and the caller leaves
// everything as it was. `what` names the box; empty names the station, "스테이션", or in a shaft
// "높이".
bool StationOfBox(const std::string& text, double& station, const std::string& what = "", bool whole = false);

#endif
