// The measurement log (fields of 20 bytes, each a text ended by a NUL: "V1.0", then the pairs
// "LastDate", "LastTime", "LastIPN", "LastIPE", "LastIPZ" with their values, then per reading
// "SHVTime", its time "yymmddhhnnss", "sd_hz_v_hd_zd_e_n_z" and eight values: slope distance,
// horizontal and vertical angle in degrees, horizontal distance, height difference, E, N, Z) as
// the lines the log viewer shows.
#ifndef MEASURED_MEAS_LOG_VIEW_H
#define MEASURED_MEAS_LOG_VIEW_H

#include <string>
#include <vector>

enum class LogViewResult { Shown, NotOpened, WrongVersion };

// The table: the set-up (connection date and time, instrument station), then one line per
// reading, "k,yy-mm-dd hh:nn:ss,sd,hz_dms,v_dms,hd,zd,n,e,z". A reading cut off by the end of the
// file is not shown. The version field is compared without regard to case.
LogViewResult LogTableLines(const std::string &path, std::vector<std::string> &lines);
// Every complete field after the version, one per line.
LogViewResult LogRawLines(const std::string &path, std::vector<std::string> &lines);

#endif
