// Automatic measuring: the run over stations (heights in a vertical shaft) of the automatic page,
// the aiming of the instrument at a point, and the standard points as the pages ask for them.
#ifndef SURVEY_AUTORUN_H
#define SURVEY_AUTORUN_H

#include "Records.h"

#include <functional>
#include <string>
#include <vector>

class TF1;

// The run's parameters, copied from the page when a run starts; the run reads only these.
extern double AutoSSta, AutoESta, AutoISta;  // stations (heights), m
extern double AutoPntInc, AutoOffset;        // spacing and offset of the standard points, m
extern double AutoStart, AutoEnd;            // start and end angle (D.MMSS), or upper and lower limit (m)
extern double AutoTol;                       // accepted station (height) difference, m
extern int AutoCnt;                          // attempts per point, turning and reading alike
extern int AutoLayer;                        // 0 excavation, 1 shotcrete, 2 lining; -1 none chosen
extern std::string AutoFolder, AutoFileName; // where the station files go and their base name
extern int AutoPntTotal;                     // standard points of the station being measured

// Called with the stage's tag at the start of every guarded stage of a run, and with "station" at
// the start of each station outside them; a test throws from it to see the run recover as it
// would from any failure there.
extern std::function<void(const char* tag)> AutoStageProbe;

// Back as at start (the project reset and the tests).
void ResetAutoRun();

// Turns the connected instrument toward (n, e, z): non-zero when it turned; 0 without a driver, for
// a point at the instrument, or an instrument that cannot turn. A failure shows "AutoMoveToByNEZ".
int AutoMoveToByNEZ(TF1& f1, double n, double e, double z);

// The standard points of a section with the reduction mode of the project (the shaft centre from
// its edits). Results as the plain functions of StdPoints.h.
int StdPointsByAngle(TF1& f1, const std::string& sectName, int layer, double sta, double offset, double interval,
                     double startDms, double endDms, std::vector<TTunPnt>& out, bool world);
int StdPointsByHeight(TF1& f1, const std::string& sectName, int layer, double sta, double offset, double interval,
                      double upper, double lower, std::vector<TTunPnt>& out, bool world);

// The standard-point request of the blasting and standard-section pages: by angles (byAngle) or
// by limit heights; a result below 0 is told in a message box (caption "주의"), `out` then empty.
int StdPointsRequest(TF1& f1, const std::string& sectName, int layer, double sta, double offset, double interval,
                     double first, double second, bool byAngle, std::vector<TTunPnt>& out, bool world);

// The runs. Both end with the page idle on every way out.
void AutoScanning(TF1& f1);
void AutoScanningByHeight(TF1& f1);

#endif
