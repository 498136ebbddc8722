// The print-sheet templates: A3 landscape drawings (420 x 297, 1 unit = 1 mm) that the sheet
// builder loads and fills. Each holds, on named layers, one placeholder text per value it shows,
// the frames of the section area, the station-difference chart and the point table, one text per
// table row and column holding the row number, the row lines, and label blocks shown by print
// mode. The three differ in their fixed labels only.
//
// The shipped files are written by this code (the sheet_templates program); the same code gives
// the built-in sheet when a template is missing beside the program.
#ifndef REPORTS_SHEET_TEMPLATES_H
#define REPORTS_SHEET_TEMPLATES_H

#include "CadDocument.h"

#include <string>
#include <vector>

enum class TSheetKind { Tunnel, Shield, Shaft };

// "vondo.dll", "rezezo.dll", "zoruza.dll".
const char *SheetTemplateName(TSheetKind kind);
// The template of a kind, as shipped.
CadDocument MakeSheetTemplate(TSheetKind kind);

// Sheet size, mm.
inline constexpr double SheetWidth = 420.0, SheetHeight = 297.0;
// Rows of the point table on a template page.
inline constexpr int SheetTableRows = 28;

// Layers holding one placeholder TEXT each.
const std::vector<std::string> &SheetTextLayers();

#endif
