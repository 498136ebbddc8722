// The main window's side of section editing: the six outline grids of the
// section page and the page's six piece lists (SectEditLists), registration
// into named sections and the registered-section list SectGrid. The computations are in
// SectGrid.h, SectOffset.h and SectRegistry.h; these read and fill the controls.
//
// Line kinds 0 outline (GridL/GridR), 1 display line (GridL_AD/GridR_AD), 2
// bottom line (GridL_BT/GridR_BT); layers 0 excavation, 1 shotcrete, 2 lining.
// The page's lists are not the current-section lists (SegL ...) that readings
// are reduced against: the page edits its own. Grid angles are read and written
// in the unit rgDMS shows at that moment.
//
// Loading a project fills the page with ShowSectList (the registered sections)
// and, for the section shown, ShowSectGrids of each line kind.
#ifndef SECTIONS_SECTION_EDITING_H
#define SECTIONS_SECTION_EDITING_H

#include "SectGrid.h"
#include "SectRegistry.h"
#include "TSeg.h"

#include <string>

class TF1;
class TStringGrid;

// ---- grids and the page's lists ----
// The left / right grid of a line kind; null for another kind.
TStringGrid *LeftSectGrid(TF1 &f1, int lineKind);
TStringGrid *RightSectGrid(TF1 &f1, int lineKind);
// The page's list of a line kind and half (side -1 left, +1 right).
TSegList &EditorSectList(TF1 &f1, int lineKind, int side);
// Shows a registered section's pieces of `layer` in the grids (and so in the
// page's lists); nothing changes for a name not registered.
void ShowSectInEditor(TF1 &f1, const std::string &name, int layer);
TAngleUnit GridAngleUnit(const TF1 &f1);
// A grid's cells and back (row count included; the row numbers are renewed).
TSectTable SectTableOf(const TStringGrid &grid);
void PutSectTable(TStringGrid &grid, const TSectTable &table);

// Empties `list` and reads the left / right grid of the line kind into it. A
// number cell that holds no number throws EConvertError (the list keeps the
// rows above); the calling handler reports it. While the user is `typing`
// (moving between cells), a row with an empty number cell ends the list quietly.
// The grid's modified mark says that the user changed it since the page's list
// was last read from it (or shown in it): a whole read into that list, showing
// lists in the grids, a registration and clearing the editor clear it.
void ReadSectGridL(TF1 &f1, int lineKind, TSegList &list, bool typing = false);
void ReadSectGridR(TF1 &f1, int lineKind, TSegList &list, bool typing = false);
// Shows two lists in the grid pair of the line kind; they become the page's
// lists of that kind, as the grids then hold them.
void ShowSectGrids(TF1 &f1, int lineKind, const TSegList &left, const TSegList &right);
// The 180-degree arc check of the left / right grid of the line kind.
bool CheckArcAnglesL(TF1 &f1, int lineKind);
bool CheckArcAnglesR(TF1 &f1, int lineKind);
// The word a message names a line kind by: "단면", "표시선", "바닥선".
const char *SectLineKindWord(int lineKind);
// Names, half by half, a row of the grid pair of the line kind at which a
// reading would stop with pieces typed from it down (SectRowToName): the
// pieces below it would be left out unseen. True when a row was named; the
// reading is then not to be done.
bool NameSectRowsLeftOut(TF1 &f1, int lineKind);
// Empties the page's six lists, the six grids and GridC, and resets the
// section view's drawing.
void ClearSectEditor(TF1 &f1);
// Adds the default bottom lines to the grid pair of the page of pSectionEd
// (0 outline, 1 display line, 2 bottom line).
void AddDefaultBottomLines(TF1 &f1, int page);

// The page's drawing made again from its lists: the centre cross and the
// three editing layers, as "적 용" leaves them.
void RedrawSectionEditorView(TF1 &f1);

// ---- registration ----
// Stores the grid pair of a line kind as that layer and line kind of the named
// section (created in name order when new); 1 registered, 0 not (empty name,
// reserved name, a row the grids' reading would stop at with pieces below it,
// empty grids, a gap, replacement declined), with the message
// each refusal has. The page's list of the line kind then equals the grids,
// SectGrid has the row and the temporary project file is written. `outcome`,
// when given, receives what the storing came to (Empty also for a name
// refused before anything was read).
int RegisterSect(TF1 &f1, const std::string &name, int layer, int lineKind, TStoreResult *outcome = nullptr);
// Makes sure SectGrid has the row (name, label of the layer and line kind), in
// name order.
void AddSectGridRow(TF1 &f1, const std::string &name, int layer, int lineKind);
// Rebuilds SectGrid from the registered sections.
void ShowSectList(TF1 &f1);
// Deletes the pieces a row of SectGrid names; SectGrid itself is left alone.
void DeleteSectEntry(TF1 &f1, int row);
// Registers the excavation outline derived from the page's outline lists by the
// thickness t (metres) under the name in edtSectName, or says why not; the
// lists and the outline grids show the shotcrete outline again afterwards.
void RegisterExcavationByThickness(TF1 &f1, double t);

#endif
