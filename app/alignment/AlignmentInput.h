// The horizontal alignment input of the main window: the intersection-point
// grid and the element table with its concentric reference path. Each routine
// reads the grids and edits of the window, computes in the pure layer
// (IPGridRows, IPGeometry, ElemRows) and writes the results back; project
// loading and import call the grid fillers below by these names.
#ifndef ALIGNMENT_ALIGNMENTINPUT_H
#define ALIGNMENT_ALIGNMENTINPUT_H

#include "CellTable.h"
#include "IPRecords.h"

#include <string>
#include <vector>

class TF1;
class TStringGrid;

// ---- grid <-> cell texts ----
TCellTable TableOf(const TStringGrid& grid);
// Writes the cells of `table` that differ from the grid's (the grid keeps its size).
void WriteTable(TStringGrid& grid, const TCellTable& table);
// A notice of the computations as the program's message box.
void ShowNotice(const TNotice& notice);
// After an apply: the plan view drawn anew (IP polygon, offset line, alignment)
// and the project saved to the temporary project file.
void RedrawPlanAndSave(TF1& f1);

// ---- intersection-point grid ----
// Lays HIPGrid out for the item of cbIPType (with `ask`, asks first when it holds
// data); false when the user kept the grid as it was.
bool SetIPGridLayout(TF1& f1, bool ask = true);
// Column count, headers and widths of an IP type's layout; the cells stay.
void SetIPGridColumns(TStringGrid& grid, int type);
// 1 with the BP and EP rows, or -1 (after a message, but for an unexpected failure).
int CheckIPGrid(TF1& f1, int& first, int& last);
// Rows first..last into records (types 0 and 1); their number, or -1 after a message.
int ReadIPGrid(TF1& f1, int type, int first, int last, std::vector<tagIP>& list);
int ReadSubwayIPGrid(TF1& f1, int first, int last, std::vector<tagIPSub>& list);
// The current alignment's horizontal elements from the records; 1, or -1 with
// the alignment unchanged. Sets lblIPType's Tag (0 on failure).
int CalcRoadFromIP(TF1& f1, std::vector<tagIP>& list, double startSta);
int CalcRoadFromSubwayIP(TF1& f1, std::vector<tagIPSub>& list, double startSta,
                         const std::vector<std::string>& names = {});

// ---- element table ----
// True when GridHA may be applied; writes the reference-arc text of concentric rows.
bool CheckElemGrid(TF1& f1);
// Replaces the current alignment's horizontal elements by GridHA's rows and,
// when the concentric input is on, its concentric arc list by ArcGrid2's rows.
// False (the row named, nothing changed) when a row does not convert or is refused.
bool ApplyElemGrid(TF1& f1);
// GridHA (and ArcGrid2 when the alignment carries a concentric arc list) from the
// current alignment; nothing without horizontal elements.
void ShowElemGrid(TF1& f1);
// The reference path of ArcGrid2 as records; their number or -1 after a message.
int ReadCSArcGrid(TF1& f1, std::vector<tagIP>& list);
// The reference-arc text for a concentric element's middle station; "" when
// there is none or the path's start station is no number (after a message).
std::string CalcCSRefArc(TF1& f1, double station);

// ---- alignment files (project export and import) ----
// The offset file: appends its rows to the offset table (the caller empties
// it first); 1, or 0 with the table untouched. Writing: 1 (also for an empty
// table, which writes nothing), 0 when the file cannot be written.
int ReadOffFile(TF1& f1, const std::string& path);
int WriteOffFile(TF1& f1, const std::string& path);
// The IPT2 file of HIPGrid and edIPSSta for the type of cbIPType; 1 or 0.
int ReadIPT2(TF1& f1, const std::string& path);
int WriteIPT2(TF1& f1, const std::string& path);
// The IP reports written from the computed lists; read back into HIPGrid laid
// out for their type (the caller lays it out). 1 or 0.
int WriteClothoidIPReport(TF1& f1, const std::string& path, const std::vector<tagIP>& list);
int WriteCubicIPReport(TF1& f1, const std::string& path, const std::vector<tagIP>& list);
int WriteSubwayIPReport(TF1& f1, const std::string& path, const std::vector<tagIPSub>& list);
int ReadClothoidIPReport(TF1& f1, const std::string& path);
int ReadCubicIPReport(TF1& f1, const std::string& path);
int ReadSubwayIPReport(TF1& f1, const std::string& path);
// The VIP list into VGrid; 1 or 0 (VGrid untouched).
int ReadVIPList(TF1& f1, const std::string& path);

// ---- station text and list ----
std::string FormatSta(TF1& f1, int decimals, int style, double station);
// The stations of a range on the current alignment (see StationList.h); warns
// when the list reached its bound.
int MakeStaList(TF1& f1, int chainInterval, std::vector<double>& list, double startSta, double endSta,
                double interval);

// ---- profile, superelevation, offsets ----
// Each apply replaces its model object only when the whole grid converted;
// false after the message that names the fault (the profile's malformed
// numbers and equal stations throw, for the command's "Error - N"). A row
// filled in part is named too, and nothing is taken. VGrid, GridSE and
// GridOffSec keep what was typed and pass over an empty row, taking every row
// below it; LGrid, which the apply writes anew from the profile, names it.
bool ApplyVIPGrid(TF1& f1);
bool ApplyVertGrid(TF1& f1);
void ShowVertGrid(TF1& f1);       // LGrid from the profile; untouched without one
bool ApplySuperElevGrid(TF1& f1);
void ShowSuperElevGrid(TF1& f1);  // GridSE from the superelevation table
bool ApplyOffGrid(TF1& f1);
void ShowOffGrid(TF1& f1);        // GridOffSec, cbOffSlope and the unit header from the table
void RefreshOffGrid(TF1& f1);     // GridOffSec in the unit cbOffSlope shows now

// ---- coordinate page ----
void FindCoord(TF1& f1);
void FindStation(TF1& f1);
void CalcRectCorners(TF1& f1);
// GridSta's stations from the range inputs; false after a message.
bool BuildStaListGrid(TF1& f1);
void FillStaCoordGrid(TF1& f1);
bool WriteStaListCsv(TF1& f1, const std::string& fileName);

#endif
