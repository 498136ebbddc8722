// The element table as cell texts: one row per horizontal element, its check,
// the alignment built from it, the table written from an alignment, and the
// concentric reference path beside it.
//
// Columns: 0 type, 1-3 start station, N, E, 4-6 end station, N, E, 7 radius
// (unsigned; an ovoid's two radii as "r1,r2"), 8 turn "시계"/"반시계", 9 parameter
// A (X of a cubic parabola or sine), 10 tangent azimuth as packed D.MMSS,
// 11 "접선->곡선"/"곡선->접선", 12 (hidden) subway values or reference arc.
//
// Every alignment of the program passes through these texts: stations,
// coordinates and parameters keep four decimals, radii their full value,
// azimuths the packed degrees-minutes-seconds form.
#ifndef ALIGNMENT_ELEMROWS_H
#define ALIGNMENT_ELEMROWS_H

#include "CellTable.h"
#include "IPRecords.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class TRoad;

inline constexpr int ElemColumns = 13;

// Rows the table holds from row 1: they end at the first row whose type is
// empty or whose columns 1 to 6 are not all filled.
int ElemRowCount(const TCellTable& table);
// The row that ends them when it, or a row below it, is typed into (any of
// columns 4 to 11 holds text, or its type and its start do), else 0.
int ElemPartialRow(const TCellTable& table);

// Columns a row's type does not use ("직선", "직선CS": 7-12; "단곡선", "단곡선CS": 9-12).
bool ElemColumnLocked(const std::string& type, int col);

// The reference-arc text of a concentric row whose middle station is given:
// nullopt when the source failed (it has told the user), "" when there is no
// reference arc.
using TRefArcSource = std::function<std::optional<std::string>(double middleStation)>;

// The check before an apply: every cell a row's type reads must hold what it
// needs (the row is named otherwise); concentric rows get their reference-arc
// text in column 12. True when at least one row was accepted, none failed and
// the rows do not end at a partly filled row (which is named).
bool CheckElemRows(TCellTable& table, const TRefArcSource& refArc, const TNotify& notify);

// The horizontal elements of the table, built on an alignment of their own and
// handed to `road` only when every row converted and was taken: otherwise the
// row is named and `road` keeps its elements. True when handed over.
bool ApplyElemRows(const TCellTable& table, TRoad& road, const TNotify& notify);

// The table of an alignment's horizontal elements: header row empty, one row per
// element, and one empty row after them.
TCellTable ElemRowsFromRoad(const TRoad& road);

// ---- concentric reference path ----

inline constexpr int ArcColumns = 4;  // name, N, E, R

// Rows of the reference-path grid that count: from row 1 to before the first
// row without name, N or E.
int ArcRowCount(const TCellTable& arcs);

// Rows from the last "BP" to the last "EP" as IP records ("단곡선" with a radius,
// else "직선"); the number of records, or -1 after a message.
int ReadCSArcRows(const TCellTable& arcs, std::vector<tagIP>& list, const TNotify& notify);

// The concentric arc list: "CS", the start-station text, the row count, then
// "name,N,E[,R]" for each counted row.
std::vector<std::string> CSArcListLines(const TCellTable& arcs, const std::string& startText);

// Reference-arc text (nine values, six decimals) of the path through `path`
// from `startSta`: the arc whose middle station lies nearest `station`; "" when
// the path has no arc.
std::string CalcCSRefArcText(const std::vector<tagIP>& path, double startSta, double station);

// The path grid and its start-station text back from an alignment's concentric
// arc list; false (nothing written) when the list has two lines or fewer.
bool ArcRowsFromCSArcList(const std::vector<std::string>& lines, TCellTable& arcs, std::string& startText);

// ---- double-click helpers ----

// End station of a straight row from its start station and points; nullopt
// when a cell is no number.
std::optional<double> LineEndStation(const TCellTable& table, int row);
// End station of an arc row (arc over the chord); nullopt when a cell is no
// number or the chord is longer than the diameter.
std::optional<double> ArcEndStation(const TCellTable& table, int row);

#endif
