// The scan page's commands: the point-cloud conversion, the scan file and its range in the view,
// the station list, a station's points handed to the measured-data page, and saving.
#ifndef SCAN3D_SCANPAGE_H
#define SCAN3D_SCANPAGE_H

#include "ScanStations.h"

#include <string>
#include <vector>

class TF1;
struct TPtsReport;

// The point-cloud conversion of the page's "PTS 변환" and the program menu's "스캔파일 PTS  -> PN2":
// a project and an alignment first, then the chosen file converted beside itself behind the wait
// panel, Esc or Space asking to stop; the result told: what was converted, or why nothing was
// ("스캔데이터 생성 실패" and the line that could not be read, that no point could be read, the file
// that could not be opened or written, or the stop).
void btnPTS2PN2Click(TF1 &f);
// The conversion with the keyboard hook set: 1 written, 0 not (failed or stopped); the four
// phase times appended to the fourth status-bar panel. `report` (when given) receives what was
// converted against what the count line announced, and for a failure why; `result` (when given)
// the conversion's own result (PtsConverted, PtsFailed, PtsStopped).
int ConvertPTSToPN2(TF1 &f, const std::string &ptsPath, TPtsReport *report = nullptr, int *result = nullptr);

// The stop question of a long job the keyboard hook can stop, asked once the user pressed Esc or
// Space: true (HookJobState 0) when the user stops, else HookJobState back to 1.
bool ScanAskToStop(const char *question);

// The scan file chosen with "DB 설정" and the station index of the last "가져오기".
extern std::string ScanFileName;
extern std::vector<DSPos> ScanStationIndex;
// Points in one list of scan points at the most.
inline constexpr std::size_t ScanListPoints = 1000001;

// The records of a station range as lists of scan points (key 1); the scene box restarts at the
// first point. 1 loaded (also when nothing falls into the range); 0 when the file cannot be read
// (said in a message) or the user stopped the load (the lists of scan points deleted).
int LoadPN2Range(TF1 &f, const std::string &path, double start, double end);
// The station list from start to end by step into ScanStationIndex and cbStation (with
// "데이터 없는 Sta 제외" only stations holding points). False, with a message, for a step that is no
// positive number or too many stations (nothing changed then).
bool BuildScanStationIndex(TF1 &f, double start, double end, double step, double tol);
// The view reloaded for the n stations of the list before and after `station`.
void LoadScanNeighbourhood(TF1 &f, int n, double station);
// The first item of cbStation within 0.001 of the station, -1 when none.
int FindStationComboIndex(const TF1 &f, double station);
// The station of an item; below 0 the first, past the end the last (0 for an empty list).
double StationAtComboIndex(const TF1 &f, int index);
// The tunnel axis from start to end (key 10) and the design outline of one station (key 100).
void BuildGLAxisLines(TF1 &f, double start, double end);
void BuildGLSectionPolygon(TF1 &f, int layer, double station);
// The layer of the page's radio group: 0 excavation, 1 shotcrete, 2 lining.
int ScanLayer(const TF1 &f);

// The chosen station read, reduced and sorted into ScanStationPoints (and ScanFilteredPoints): 1,
// or -1 after its message (the silent form shows none).
int PrepareScanStation(TF1 &f);
int PrepareScanStationSilent(TF1 &f);
// The page's filter settings.
struct TScanFilter;
TScanFilter ScanFilterSettings(const TF1 &f);
// ScanStationPoints filtered into ScanFilteredPoints and drawn as the station's points (key 200).
void DrawScanStationPoints(TF1 &f);
// The prepared station on the measured-data page: target values, DataGrid, GridRegSta, section view.
void SendScanStationToSurvey(TF1 &f);

#endif
