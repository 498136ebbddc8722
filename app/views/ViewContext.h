// What the view drawings and the view commands use of the main window: its
// frames, its settings file, its status bar, and the pages, grids, edits, check
// boxes and colour panels they read.  The main window fills one and passes it
// where it would pass itself.  Every pointer may be null: a missing frame is
// not drawn into, a missing grid or edit reads as empty, a missing page counts
// as not shown, and missing colour panels give the program's first colours.
//
// The hooks stand for services of the subsystems that own them (the centre
// cross of the section view, the measured-point grid's mouse editing, the
// section selection); a hook that is not set does nothing.
#ifndef VIEWS_VIEW_CONTEXT_H
#define VIEWS_VIEW_CONTEXT_H

#include "Colors.h"
#include "Records.h"

#include <functional>
#include <string>

class TframePaintBox;
class TStatusBar;
class TPage;
class TEdit;
class TCheckBox;
class TPanel;
class TImage;
class TStringGrid;

struct TViewContext {
    // ---- frames, by Tag: 1 plan, 2 profile, 3 section, 33 export, 4 print sheet, 5 3D page
    TframePaintBox *PlanFrame = nullptr;
    TframePaintBox *ProfileFrame = nullptr;
    TframePaintBox *SectionFrame = nullptr;
    TframePaintBox *ExportFrame = nullptr;
    TframePaintBox *PrintFrame = nullptr;
    TframePaintBox *Frame3D = nullptr;

    // ---- main window state
    std::string SettingsPath;             // GX7.cfg beside the program
    TStatusBar *StatusBar = nullptr;      // AdvOfficeStatusBar1: panel 0 cursor, panel 3 drawing failures

    // ---- pages (shown: the page is the active page of its pager)
    TPage *pBaseData = nullptr, *pCoord = nullptr, *pCoordFind = nullptr;
    TPage *pSurvey = nullptr, *pSurvData = nullptr, *pSurvMan = nullptr, *pSurvAuto = nullptr;

    // ---- coordinate-find fields of the coordinate page
    TEdit *edT = nullptr, *edS = nullptr, *edO = nullptr, *edN = nullptr, *edE = nullptr, *edZ = nullptr;
    TCheckBox *cbMouseRD = nullptr;  // "여굴량 마우스 수정"

    // ---- grids
    TStringGrid *HIPGrid = nullptr;      // intersection points: name, N, E
    TStringGrid *ArcGrid = nullptr;      // simple-curve intersection points: name, N, E
    TStringGrid *VGrid = nullptr;        // vertical intersection points: name, station, elevation
    TStringGrid *DataGrid = nullptr;     // measured points of the main section
    TStringGrid *DataGrid2nd = nullptr;  // measured points of the second section
    TStringGrid *GridBL = nullptr;       // blast points: No, X, Y, ...

    // ---- edits and boxes of the survey pages
    TEdit *edipN = nullptr, *edipE = nullptr, *edipZ = nullptr;  // instrument station
    TEdit *edMeasSta = nullptr;                                   // measuring station
    TEdit *ed_cpt_n = nullptr, *ed_cpt_e = nullptr;               // shaft centre
    TEdit *edBLSta = nullptr;                                     // blast station
    TCheckBox *cbDblSectM = nullptr, *cbDblSectMView = nullptr;
    TCheckBox *cbDblSectA = nullptr, *cbDblSectAView = nullptr;

    // ---- colour panels (print page) and side bar
    TPanel *btnYeogul = nullptr;  // over-break colour; Tag 1: points labelled by row number
    TPanel *btnMigul = nullptr;   // under-break colour
    TPanel *btnTE = nullptr, *btnTS = nullptr, *btnTL = nullptr;
    TImage *aImg1 = nullptr;            // side-bar marker
    TImage *AdvOfficeImage1 = nullptr;  // side-bar settings icon

    // ---- services of other subsystems
    // Centre cross of the section view for a section box, centred at (x0, y0).
    std::function<void(double minX, double minY, double maxX, double maxY, double x0, double y0)>
        DrawSectionCentreCross;
    // First measured-point row within 5 pixels of the section point, or -1.
    std::function<int(double x, double y)> HitTestDataGridPoint;
    // Moves the selected measured point to the section point and redraws.
    std::function<void(double x, double y)> MoveTunPntToMouse;
    // Makes a section current and draws it in the section view (the model's
    // SelectSect with the page's view options).
    std::function<void(const std::string &name, int layer)> SelectSect;
    // The target the main grid's points belong to; none set: the program's (MeasTarget).
    std::function<bool(TSel2Meas &target)> DataGridTarget;
};

// True when the page is the shown page of its pager (null: false).
bool PageShown(const TPage *page);
// The number in an edit, read leniently (leading number, 0 when none); 0 for null.
double EditNumber(const TEdit *edit);
// A grid cell, "" for a null grid or a cell outside it.
std::string GridCell(const TStringGrid *grid, int col, int row);

// Colours of the measured points: the panels' colours, or blue and red
// before there are panels; the label option from the over-break panel's Tag.
TColor OverBreakColour(const TViewContext &ctx);
TColor UnderBreakColour(const TViewContext &ctx);
bool PointLabelsAreRowNumbers(const TViewContext &ctx);

#endif
