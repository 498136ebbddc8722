// The main window's side of the section-per-station page 구간별 단면 / 이격량:
// GridSel turned into the program's table TSel and back, the list of
// registered sections with their layers (GridSelSect), and the section-name
// list of GridSel's section column.
#ifndef SECTIONS_SECTION_STATIONS_H
#define SECTIONS_SECTION_STATIONS_H

#include "SectStations.h"

class TF1;
class TStringGrid;

// GridSel's cells (row 0 the headers) and back; the row count goes with them.
TSelTable SelTableOf(const TStringGrid &grid);
void PutSelTable(TStringGrid &grid, const TSelTable &table);

// TSel rebuilt from GridSel, with each row's drawing from GridSectDXF2, and
// SectDxfList from GridSectDXF. Everything is read before anything changes: a
// cell that is no number throws, and a partly filled row that ends the rows
// or a drawing list that cannot be kept is told (false); TSel and SectDxfList
// then stay as they were.
bool ApplySelGrid(TF1 &f1);
// GridSelSect, the survey page's section list cbSelSect and GridSel from the
// registered sections and TSel; GridSel's modified mark is cleared.
void ShowSectSelGrids(TF1 &f1);

// Also declared for the shell in ShellSeams.h:
// the page's grids and the registered-section list refreshed, and the
// section-name list ("변화구간" and the registered sections) rebuilt.
void MakeSectNameList(TF1 &f1);
// "적 용" of the page: TSel and SectDxfList from the grids, the temporary
// project saved, the page shown again ("Error - 35" on a failure). False when
// the grids were not applied: the rows typed are still there.
bool btnSelSectApplyClick(TF1 &f1);
// The distance input switched on or off (general and slope projects).
void cbDistanceInputClick(TF1 &f1);
// The section the page last drew (a double click in GridSelSect) drawn again as the design gives it
// now; the view emptied when that section is no longer listed.
void RedrawSectStaView(TF1 &f1);

#endif
