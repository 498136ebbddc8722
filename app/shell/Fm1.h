// Main window TF1: a borderless window with its own caption bar, the main
// pager Pager1 (tabs on the left) and its pages, the wait panel and the status
// bar. Every named control is a public member; each subsystem builds its pages
// into these members and adds its handlers as TF1 methods or as free functions
// taking the main window first.
//
// The members stand in one block per owning folder, each under its heading:
// a folder adds its members only inside its own block.
//
// Life cycle: the constructor builds the controls and runs FormCreate; every
// show queues FormShow (the first one asks for the work mode); closing runs
// FormCloseQuery, which may keep the window open.
#ifndef FM1_H
#define FM1_H

#include "Controls.h"
#include "Dialogs.h"
#include "MeasTarget.h"
#include "Messages.h"
#include "Records.h"
#include "ScanViewState.h"
#include "Containers.h"
#include "StringGrid.h"
#include "TSeg.h"
#include "ViewFrames.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QDateTimeEdit;
class QPrinter;
class QListWidget;
class QRadioButton;
class QMenu;
class QToolButton;
class TRadioButton;
struct TViewContext;

// ---- program-wide flags of the shell (IsSlope and IsShaft are the model's) ----
extern int ExitAtStart;     // exit chosen in the start dialog
extern int FramesCreated;   // the six drawing frames exist
extern int FormShown;       // the main window's first show finished
extern int ProjectUnsaved;  // set by New, Open and Import; cleared by Save and the exit-time save
extern int ScanPageActive;  // 1 while the main pager shows the scan page
extern int GridBlockCopyMode;  // 1 while the input grids take no typing (status bar panel 2); never saved
// State of a long job the keyboard hook can stop: 0 none runs, 1 one runs, 2 the user asked to stop it.
extern int HookJobState;
// Puts the flags above back as they are before the main window exists.
void ResetShellGlobals();

// The main window's background, 0x3C4045 as the program stores colours.
inline constexpr TColor MainWindowColour = 3948613;

// Work modes chosen in the start dialog.
enum : int { wmTunnel = 0, wmSlope = 1, wmShaft = 2, wmExit = 3 };

class TF1 : public QMainWindow, public TMessageReceiver {
public:
    explicit TF1(QWidget* parent = nullptr);
    ~TF1() override;

    // ======== shell (app/shell): window, pagers, project page, life cycle ========

    // ---- life cycle ----
    void FormCreate();
    void FormShow();
    void FormResize();
    // The shut-down; CanClose false keeps the window open.
    void FormCloseQuery(bool& CanClose);

    // ---- message map ----
    // Handles the messages below; any other goes to DefaultHandler.
    void Dispatch(TMessage& Message) override;
    void DefaultHandler(TMessage& Message);
    // 132: which resize border lies under the screen point in LParam.
    void WMNCHitTest(TMessage& Message);
    // Frame messages (LParam: text "%.3f,%.3f,%d", drawing x, y and the frame's
    // Tag) and the keyboard hook's message. Handlers are virtual: the drawing
    // views and the survey code supply them.
    virtual void WMFrameMouseMove(TMessage& Message);   // 2128
    virtual void WMFrameMouseDown(TMessage& Message);   // 2129
    virtual void WMFrameDblClick(TMessage& Message);    // 2130
    virtual void WMFrameMouseDrag(TMessage& Message);   // 2138
    virtual void OnHookKey(TMessage& Message);          // 3669, posted

    // ---- page guards ----
    void pBaseDataEdChanging(TObject* Sender, int FromPage, bool& AllowChange, int ToPage);
    void Pager1Changing(TObject* Sender, int FromPage, bool& AllowChange, int ToPage);
    void pSurvChanging(TObject* Sender, int FromPage, bool& AllowChange, int ToPage);
    void AdvSplitter8CanResize(TObject* Sender, int& NewSize, bool& Accept);
    // No project: ProjectFile empty or only characters below the blank.
    bool NoProject() const;

    // ---- project save state ----
    // A save of the project begins / has completed. Only a completed save to
    // the project file itself clears ProjectChanged: the temporary file is no
    // place the user can reopen the project from.
    void ProjectSaveBegins(bool temporary);
    void ProjectSaveCompleted(bool temporary);
    // The project save (path "0": the temporary file); 1 written, 0 not.
    virtual int SaveProject(const std::string& path);

    // ---- state ----
    std::array<std::string, 10> NumFormat;  // "0", "0.0", ... by number of decimals
    std::string ProgramFolder;              // no trailing separator
    std::string SettingsPath;               // ProgramFolder/GX7.cfg
    std::string HistoryPath;                // ProgramFolder/GX7.ipp
    std::string ProjectFolder, ProjectName, ProjectFile;
    std::string PicturePath;                // ProgramFolder/GX7.jpg
    std::uint8_t ProjectChanged = 0;        // edits not yet saved to the project file
    std::vector<TStringList> EditorLists;   // the six item lists of the grid cell editors
    int WorkMode = wmTunnel;
    // True once the view settings and the last instrument set-up were loaded at
    // a show: only then does the shut-down write them back.
    bool SettingsLoaded = false;

    // ---- caption bar and program menu ----
    TPanel* AdvToolBarPager1;  // caption bar, "Gallerix V8"
    TPanel* btnLink2;          // instrument indicator on the caption bar: Tag 1 connected
    TImage* aImg1;             // tab marker beside the main pager's tabs
    TImage* AdvOfficeImage1;   // side-bar settings icon
    TImage* AdvOfficeImage2;   // program menu picture on the caption bar
    // Program menu and its items (the DXF and JPG items carry their view kind).
    QMenu* AdvPopupMenu1;
    QAction *N1, *N2, *N3, *N4, *N6, *N7, *N8, *N31, *N12, *N13, *N14;
    QAction *N25, *A1, *X1, *N11;
    QAction *N16, *N17, *N18, *N23, *N3D1;  // "DXF 저장"
    QAction *N19, *N20, *N21, *N22, *N3D2;  // "JPG 저장"

    // ---- pagers and their pages ----
    TPager* Pager1;  // main pager: 0 pBaseData, 1 pSurvey, 2 pPrint, 3 pScan
    TPage* pBaseData;
    TPage* pSurvey;
    TPage* pPrint;
    TPage* pScan;

    TPager* pBaseDataEd;  // 0 pProject, 1 pHAlign, 2 pVAlign, 3 pCoord, 4 pSection, 5 pSectSta
    TPage* pProject;
    TPage* pHAlign;
    TPage* pVAlign;
    TPage* pCoord;
    TPage* pSection;
    TPage* pSectSta;

    TPager* pSurv;  // 0 pSurvMan, 1 pSurvData, 2 pSurvAuto, 3 pSurvBalpa, 4 pSurvStd
    TPage* pSurvMan;
    TPage* pSurvData;
    TPage* pSurvAuto;
    TPage* pSurvBalpa;
    TPage* pSurvStd;

    TPager* pReport;  // 0 pPrt, 1 pArea, 2 p3D
    TPage* pPrt;
    TPage* pArea;
    TPage* p3D;

    // ---- project page ----
    TImage* Image1;  // the program picture
    TLabel* LabelPrjName;
    TButton* btnImport;
    TButton* btnExport;
    TImage *aImgT, *aImgT2, *aImgS, *aImgS2, *aImgV, *aImgV2;  // work-mode pictures
    TGroupBox* gbOrtho;  // shaft centre, shown in a vertical shaft
    TEdit *ed_cpt_n, *ed_cpt_e, *ed_cpt_a;  // shaft centre N, E and reference angle (D.MMSS)
    // Instrument panel.
    TPanel* AdvPanelInst;
    TGroupBox* AdvGroupBox1;  // " 기종선택 "
    TGroupBox* AdvGroupBox2;  // " 양차 보정 "
    TGroupBox* AdvGroupBox3;  // " 통신 설정 "
    TComboBox *cbMaker, *cbModel;
    TRadioGroup* rCR;
    TEdit* edK;
    TComboBox *cbComPort, *cbBaud, *cbParity, *cbDataBit, *cbStopBit, *cbFlowCtrl;
    TEdit* edMeasWaitTime;
    TButton* btnCOM;
    TEdit *edipN, *edipE, *edipZ, *edipH;
    TCheckBox* cbLockInst;
    TButton *btnIP, *btnLink;
    TLabel *lblLastDate, *lblLastTime, *lblLastIPN, *lblLastIPE, *lblLastIPZ;

    // ---- frame of the survey pages: layer check boxes and the three view panels ----
    TCheckBox *cbE2, *cbS2, *cbL2, *cbAD2, *cbBT2;
    TPanel *pnlR1, *pnlR2, *pnlR3, *pnlR33;

    // ---- wait panel, status bar, dialogs ----
    // Wait panel: hidden; long jobs show it in front with their text in Panel2.
    TPanel* Panel1;
    TPanel* Panel2;
    TProgressBar* AdvProgress1;
    // Panel 2: grid block-copy mode; panel 3: progress of long jobs.
    TStatusBar* AdvOfficeStatusBar1;

    TOpenDialog OpenDialog1;
    TSaveDialog SaveDialog1;
    TFolderDialog FolderDialog1;
    TColorDialog ColorDialog1;

    // ---- project commands (app/shell/ProjectCommands.cpp) ----
    TButton *btnPrjNew, *btnPrjOpen, *btnPrjSave;  // "신 규", "열 기", "저 장"
    TButton* SpeedButton1;                         // the recent-project list
    // New, Open, Save and the project from the recent list; each shows its
    // "Error - N" on any failure.
    void btnPrjNewClick(TObject* Sender = nullptr);
    void btnPrjOpenClick(TObject* Sender = nullptr);
    void btnPrjSaveClick(TObject* Sender = nullptr);
    void SpeedButton1Click(TObject* Sender = nullptr);
    // 내보내기 and 가져오기: the project as an exchange set and back
    // (app/shell/ExchangeCommands.cpp); "Error - 10" and "Error - 9".
    void btnExportClick(TObject* Sender = nullptr);
    void btnImportClick(TObject* Sender = nullptr);
    // Status bar panel 2 switches the grid block-copy mode.
    void AdvOfficeStatusBar1PanelClick(TObject* Sender, int index);
    // The wait panel in front with its text, and the instrument panel disabled; and back.
    void ShowWaitPanel();
    void HideWaitPanel();

    // ======== views: docking of the drawing frames and the view commands ========
    // (wired in app/shell/ViewDocking.cpp and ViewWiring.cpp)

    // ---- view docking and layer visibility ----
    // OnShow of the pages: move the shared frames into the page's host panels,
    // keeping each frame's view.
    void pBaseDataShow(TObject* Sender);
    void pHAlignShow(TObject* Sender);
    void pVAlignShow(TObject* Sender);
    void pCoordShow(TObject* Sender);
    void pSectionShow(TObject* Sender);
    void pSectStaShow(TObject* Sender);
    void pSurveyShow(TObject* Sender);
    // Double click on the survey panel itself: its frame and the large panel's swap.
    void pnlR1DblClick(TObject* Sender);
    void pnlR2DblClick(TObject* Sender);
    // A frame leaves a host panel: allowed once per announcement.
    void pnlRoad1UnDock(TObject* Sender, TObject* Client, TObject* NewTarget, bool& Allow);
    // Layer check boxes of the section, survey and sections-per-station pages.
    void cbE1Click(TObject* Sender);
    void cbE2Click(TObject* Sender);
    void cbE3Click(TObject* Sender);

    // ---- view commands ----
    // What the view drawings and commands use of this window: frames, settings
    // file, status bar, pages, fields, grids, colour panels and the hooks.
    TViewContext ViewContext();
    // Program menu items on the active view (zoom, previous, extents), on
    // their fixed frame (resets) and the active view's display toggles. Each
    // acts only once the frames exist and shows its own "Error - " on failure.
    void N1Click(TObject* Sender = nullptr);
    void N2Click(TObject* Sender = nullptr);
    void N3Click(TObject* Sender = nullptr);
    void N4Click(TObject* Sender = nullptr);
    void N6Click(TObject* Sender = nullptr);
    void N7Click(TObject* Sender = nullptr);
    void N8Click(TObject* Sender = nullptr);
    void N31Click(TObject* Sender = nullptr);
    void N12Click(TObject* Sender = nullptr);
    void N13Click(TObject* Sender = nullptr);
    void N14Click(TObject* Sender = nullptr);
    // The "DXF 저장" and "JPG 저장" items; the item's Tag (its data) is the
    // view kind: 1 plan, 2 profile, 3 section, 4 print sheet, 5 3D page.
    void N16Click(QAction* Item);
    void N19Click(QAction* Item);
    // True when a file was written.
    bool SaveActiveViewDxf(int kind);
    bool SaveActiveViewJpg(int kind);
    // Tools of the program menu: angle calculator, clothoid A and cubic X
    // parameter calculators (modeless), the about box (modal).
    void N25Click(TObject* Sender = nullptr);
    void A1Click(TObject* Sender = nullptr);
    void X1Click(TObject* Sender = nullptr);
    void N11Click(TObject* Sender = nullptr);
    // The program menu below the caption bar's left edge.
    void AdvOfficeImage2Click(TObject* Sender = nullptr);
    // The side-bar settings icon: the drawing-settings dialog.
    void AdvOfficeImage1Click(TObject* Sender = nullptr);

    // ======== alignment (app/alignment): 평면 선형, 종단 선형, 좌표계산 ========
    void BuildAlignmentPages();
    TPager* pHAlignEd;  // 0 pHAlignIP, 1 pHAlignSeg
    TPage *pHAlignIP, *pHAlignSeg;
    TStringGrid *HIPGrid, *ArcGrid;  // intersection points; simple-curve intersection points
    TStringGrid* GridHA;
    TPager* pVAlignEd;  // 0 pVAlignVIP, 1 pVAlignSeg
    TPage *pVAlignVIP, *pVAlignSeg;
    TStringGrid* VGrid;  // vertical intersection points
    TSplitter *AdvSplitter3, *AdvSplitter5, *AdvSplitter12;
    TGroupBox *gbOffNEZ, *gbStaNEZ;
    TPager* pCoordEd;  // 0 pCoordFind, 1 pCoordList
    TPage* pCoordFind;
    TPage* pCoordList;
    TEdit *edtSsta, *edtEsta;  // station range of the station list
    // Shared result fields of the coordinate page, also filled by a press in a view.
    TEdit *edT, *edS, *edO, *edN, *edE, *edZ;
    // Host panels: plan and profile on each of the three pages.
    TPanel *pnlRoad1, *pnlRoad11, *pnlRoad2, *pnlRoad22, *pnlRoad3, *pnlRoad33;
    // ---- 평면 IP 입력 (the IP type, start stations and the grids are kept in the project file) ----
    TLabel* lblIPType;     // Tag: 0 alignment not from the IP grid, 1 computed from it, 2 with an ovoid IP
    TComboBox* cbIPType;   // IP type; Tag: the type whose grid layout was last accepted
    TEdit* edIPSSta;       // start station of the IP list
    TButton* AdvGlowButton5;  // 적 용
    TButton* AdvGlowButton2;  // 초기화 of HIPGrid
    TPanel* bbArcGrid;        // frame of the simple-curve IP input: lblArcGrid, edIPArcSSta, AdvGlowButton3
    TLabel* lblArcGrid;
    TEdit* edIPArcSSta;
    TButton* AdvGlowButton3;  // 초기화 of ArcGrid
    // ---- 평면 구분 입력 ----
    TCheckBox* cbArcGrid2;    // "동심원 입력": shows the concentric reference path
    TPanel* bbArcGrid2;       // frame of lblArcGrid2 and edIPArcSSta2
    TLabel* lblArcGrid2;
    TEdit* edIPArcSSta2;      // start station of the reference path
    TStringGrid* ArcGrid2;    // reference path: name, N, E, R
    TButton* AdvGlowButton6;  // 적 용
    TButton* AdvGlowButton4;  // 초기화 of GridHA
    TButton* AdvGlowButton17; // 초기화 of ArcGrid2
    // ---- handlers of the horizontal alignment input ----
    void cbIPTypeChange(TObject* Sender = nullptr);
    void HIPGridCellValidate(TObject* Sender, int ACol, int ARow, std::string& Value, bool& Valid);
    void AdvGlowButton5Click(TObject* Sender = nullptr);  // IP apply
    void AdvGlowButton6Click(TObject* Sender = nullptr);  // element apply
    void GridHAGetEditorType(TObject* Sender, int ACol, int ARow, TEditorType& AEditor);
    void GridHACanEditCell(TObject* Sender, int ARow, int ACol, bool& CanEdit);
    void GridHADblClickCell(TObject* Sender, int ARow, int ACol);
    void cbArcGrid2Click(TObject* Sender = nullptr);
    // Resets: each empties its grid's data rows (row count kept).
    void AdvGlowButton2Click(TObject* Sender = nullptr);
    void AdvGlowButton3Click(TObject* Sender = nullptr);
    void AdvGlowButton4Click(TObject* Sender = nullptr);
    void AdvGlowButton17Click(TObject* Sender = nullptr);
    // ---- 편구배 (superelevation) ----
    TPage* pHAlignBrkSe;
    TStringGrid* GridSE;       // left width, left slope, station, right width, right slope
    TButton* AdvGlowButton7;   // 편구배 등록
    TButton* AdvGlowButton24;  // 초기화 of GridSE
    void AdvGlowButton7Click(TObject* Sender = nullptr);
    void AdvGlowButton24Click(TObject* Sender = nullptr);
    // ---- 종단 선형 ----
    TStringGrid* LGrid;        // vertical elements: kind, start, end, grades
    TButton* AdvGlowButton8;   // 적 용 of VGrid
    TButton* AdvGlowButton26;  // 초기화 of VGrid
    TButton* AdvGlowButton9;   // 적 용 of LGrid
    TButton* AdvGlowButton27;  // 초기화 of LGrid
    void AdvGlowButton8Click(TObject* Sender = nullptr);
    void AdvGlowButton9Click(TObject* Sender = nullptr);
    void AdvGlowButton26Click(TObject* Sender = nullptr);
    void AdvGlowButton27Click(TObject* Sender = nullptr);
    void LGridGetEditorType(TObject* Sender, int ACol, int ARow, TEditorType& AEditor);
    void LGridCanEditCell(TObject* Sender, int ARow, int ACol, bool& CanEdit);
    void LGridDblClickCell(TObject* Sender, int ARow, int ACol);
    // ---- offsets on 구간별 단면 / 이격량 (the sections page's AdvPanel4PC holds grid and box) ----
    void BuildOffsetPanel();
    TButton* AdvGlowButton16;  // 적 용
    void cbOffSlopeClick(TObject* Sender = nullptr);
    void AdvGlowButton16Click(TObject* Sender = nullptr);
    void GridOffSecClickCell(TObject* Sender, int ARow, int ACol);
    // ---- 좌표 찾기 ----
    TEdit *edtSta, *edtOffset;                   // station and offset to a point
    TLabel *lblType, *lblNN1, *lblEE1, *lblZZ1;
    TEdit *edtN, *edtE;                          // a point to its station
    TLabel *lblType2, *lblSta2, *lblOff2, *lblZZ2;
    TMemo* Memo1;                                // result log
    TButton *AdvGlowButton12, *AdvGlowButton13;  // 적 용 of each find
    TButton* AdvGlowButton14;                    // 결과 저장 of Memo1
    void AdvGlowButton12Click(TObject* Sender = nullptr);
    void AdvGlowButton13Click(TObject* Sender = nullptr);
    void AdvGlowButton14Click(TObject* Sender = nullptr);
    // ---- 좌표 리스트 ----
    TEdit *edtLOffset, *edtROffset;  // side distances
    TComboBox* cbStaType;            // station text style
    TEdit* edtInterval;              // interval of the evenly spaced stations
    TEdit* edtInterval2;             // chain interval (whole metres)
    TCheckBox* cbUseOff;             // tunnel centre shifted by the offsets
    TStringGrid* GridSta;
    TButton* AdvGlowButton10;  // 적 용
    TButton* AdvGlowButton21;  // Sta 리스트 만들기 (not shown)
    TButton* AdvGlowButton20;  // CSV
    void AdvGlowButton10Click(TObject* Sender = nullptr);
    void AdvGlowButton21Click(TObject* Sender = nullptr);
    void AdvGlowButton20Click(TObject* Sender = nullptr);
    void AdvPanel2Enter(TObject* Sender = nullptr);
    void pCoordListShow(TObject* Sender = nullptr);
    void pCoordListHide(TObject* Sender = nullptr);
    void edtSstaDblClick(TObject* Sender = nullptr);
    void edtEstaDblClick(TObject* Sender = nullptr);
    void GridStaSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    // ---- 4 각 구조물 ----
    TPage* pCoordRect;
    TEdit *edtSta4Pt, *edtOff4Pt, *edtW4Pt, *edtH4Pt, *edtA4Pt;
    TRadioGroup* rgA4Pt;  // angle unit: 0 degrees, 1 packed D.MMSS
    TRadioGroup* rb4Pt;   // 0 deflection rotation, 1 centre rotation
    TLabel *lblSN, *lblSE, *lblSZ, *lblMN, *lblME, *lblMZ;
    TLabel *lblNA, *lblEA, *lblZA, *lblNB, *lblEB, *lblZB;
    TLabel *lblNC, *lblEC, *lblZC, *lblND, *lblED, *lblZD;
    TMemo* Memo2;
    TButton* AdvGlowButton19;  // 계 산
    TButton* AdvGlowButton18;  // 결과 저장 of Memo2
    void AdvGlowButton19Click(TObject* Sender = nullptr);
    void AdvGlowButton18Click(TObject* Sender = nullptr);

    // ======== sections (app/sections): 단면, 구간별 단면 / 이격량 ========
    void BuildSectionPages();
    void WireSectionPage();  // the handlers of 단면 on their controls
    void WireSectionFilePages();  // those of the file commands, the DXF page and 구간별 단면
    TSplitter* AdvSplitter19;
    TCheckBox *cbE1, *cbS1, *cbL1, *cbAD1, *cbBT1;
    TStringGrid* GridSel;
    TCheckBox *cbDistanceInput, *cbE2SInput;
    TPanel *AdvPanel4PC, *Panel11;
    TSplitter *AdvSplitter8, *AdvSplitter15;
    TCheckBox *cbE3, *cbS3, *cbL3, *cbAD3, *cbBT3;
    // Host panels: the section; plan and profile of the sections-per-station page.
    TPanel *pnlD1, *pnlD2, *pnlRoad4;

    // ---- 단면: the editing pager with the six outline grids ----
    TPager* pSectionEd;  // 0 pSectLR outline, 1 pSectAD display line, 2 pSectBT bottom line, 3 pSectOld
    TPage *pSectLR, *pSectAD, *pSectBT, *pSectOld;
    TStringGrid *GridL, *GridR, *GridL_AD, *GridR_AD, *GridL_BT, *GridR_BT;
    // What the grids were last read into or shown from, by line kind (outline, display line,
    // bottom line) and half (left, right): the page's own, so that its editing never changes the
    // lists readings are reduced against, nor another page's reading what the page edits.
    std::array<std::array<TSegList, 2>, 3> SectEditLists;
    TStringGrid* GridC;  // pSectOld: shown, never filled
    // Grid events; each family does the same on its own grid, list and half.
    void GridLGetEditorType(TObject* Sender, int ACol, int ARow, TEditorType& AEditor);
    void GridRGetEditorType(TObject* Sender, int ACol, int ARow, TEditorType& AEditor);
    void GridL_ADGetEditorType(TObject* Sender, int ACol, int ARow, TEditorType& AEditor);
    void GridR_ADGetEditorType(TObject* Sender, int ACol, int ARow, TEditorType& AEditor);
    void GridL_BTGetEditorType(TObject* Sender, int ACol, int ARow, TEditorType& AEditor);
    void GridR_BTGetEditorType(TObject* Sender, int ACol, int ARow, TEditorType& AEditor);
    void GridLCanEditCell(TObject* Sender, int ARow, int ACol, bool& CanEdit);
    void GridRCanEditCell(TObject* Sender, int ARow, int ACol, bool& CanEdit);
    void GridL_ADCanEditCell(TObject* Sender, int ARow, int ACol, bool& CanEdit);
    void GridR_ADCanEditCell(TObject* Sender, int ARow, int ACol, bool& CanEdit);
    void GridL_BTCanEditCell(TObject* Sender, int ARow, int ACol, bool& CanEdit);
    void GridR_BTCanEditCell(TObject* Sender, int ARow, int ACol, bool& CanEdit);
    void GridLDblClickCell(TObject* Sender, int ARow, int ACol);
    void GridRDblClickCell(TObject* Sender, int ARow, int ACol);
    void GridL_BTDblClickCell(TObject* Sender, int ARow, int ACol);
    void GridR_BTDblClickCell(TObject* Sender, int ARow, int ACol);
    void GridLSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void GridRSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void GridL_ADSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void GridR_ADSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void GridL_BTSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void GridR_BTSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void GridLCellValidate(TObject* Sender, int ACol, int ARow, std::string& Value, bool& Valid);
    void GridRCellValidate(TObject* Sender, int ACol, int ARow, std::string& Value, bool& Valid);
    void GridL_ADCellValidate(TObject* Sender, int ACol, int ARow, std::string& Value, bool& Valid);
    void GridR_ADCellValidate(TObject* Sender, int ACol, int ARow, std::string& Value, bool& Valid);
    void GridL_BTCellValidate(TObject* Sender, int ACol, int ARow, std::string& Value, bool& Valid);
    void GridR_BTCellValidate(TObject* Sender, int ACol, int ARow, std::string& Value, bool& Valid);
    void GridLRowMoved(TObject* Sender, int FromIndex, int ToIndex);
    void GridRRowMoved(TObject* Sender, int FromIndex, int ToIndex);
    void GridL_ADRowMoved(TObject* Sender, int FromIndex, int ToIndex);
    void GridR_ADRowMoved(TObject* Sender, int FromIndex, int ToIndex);
    void GridL_BTRowMoved(TObject* Sender, int FromIndex, int ToIndex);
    void GridR_BTRowMoved(TObject* Sender, int FromIndex, int ToIndex);

    // ---- 단면: the command panel below the grids ----
    TPanel* AdvPanel9;
    TButton* AdvGlowButton11;  // "적 용"
    TButton* btnDefBT;         // "좌/우 기본 하단선 추가"
    TButton* AdvGlowButton22;  // "좌측 직선 시종점  바꾸기"
    TButton* AdvGlowButton23;  // "우측 직선 시종점  바꾸기"
    TButton* AdvGlowButton29;  // "초기화"
    // The section-file commands; hidden until a right double click on the panel.
    TButton *btnOpenSec, *btnSaveSectDB, *btnReadSectDB;
    void AdvGlowButton11Click(TObject* Sender = nullptr);
    void btnDefBTClick(TObject* Sender = nullptr);
    void AdvGlowButton22Click(TObject* Sender = nullptr);
    void AdvGlowButton23Click(TObject* Sender = nullptr);
    void AdvGlowButton29Click(TObject* Sender = nullptr);
    void AdvPanel9MouseDown(TObject* Sender, Qt::MouseButton Button, bool DoubleClick, int X, int Y);

    // ---- 단면: the side pager's registry page ----
    TPager* pSectionInfo;  // 0 pSectInfo
    TPage* pSectInfo;
    TEdit* edtSectName;
    TButton* AdvGlowButton34;  // "굴착 등록"
    TButton* AdvGlowButton33;  // "쇼크리트 등록"
    TButton* AdvGlowButton36;  // "라이닝 등록"
    TCheckBox* cbESectThick;   // "굴착 두께"
    TEdit* edESectThick;       // excavation thickness, metres
    TStringGrid* SectGrid;     // registered sections: name, kind label
    TButton* btnViewSelSect;   // "보 기"
    TButton* AdvGlowButton28;  // "삭 제"
    TRadioGroup* rgDMS;        // grid angles: 0 degrees, 1 packed D.MMSS
    void AdvGlowButton34Click(TObject* Sender = nullptr);
    void AdvGlowButton33Click(TObject* Sender = nullptr);
    void AdvGlowButton36Click(TObject* Sender = nullptr);
    void btnViewSelSectClick(TObject* Sender = nullptr);
    void AdvGlowButton28Click(TObject* Sender = nullptr);
    void SectGridDblClick(TObject* Sender = nullptr);

    // ---- 단면: the file commands of the command panel and the catalogue page ----
    void btnOpenSecClick(TObject* Sender = nullptr);     // a section data file replaces the sections
    void btnSaveSectDBClick(TObject* Sender = nullptr);  // the current outline as a database item
    void btnReadSectDBClick(TObject* Sender = nullptr);  // the chosen stock item into the grids
    TPage* pSectDB;                       // the catalogue of stock sections
    QListWidget* AdvSmoothImageListBox1;  // its pictures; each item's text is the item's name
    void pSectDBShow(TObject* Sender = nullptr);
    void pSectDBHide(TObject* Sender = nullptr);
    void AdvSmoothImageListBox1DblClick(TObject* Sender = nullptr);

    // ---- 단면: the DXF page, and the survey page's DXF box ----
    TPage* pSectCAD;
    TStringGrid* GridSectDXF;  // section name, drawing path; Hint: the row last shown ("0" none)
    QRadioButton *rbdxf0, *rbdxf1, *rbdxf2;  // the kind taken: excavation, shotcrete, lining
    TButton* btnSectDxfView;   // "보 기"
    TButton* AdvGlowButton31;  // "단면 입력"
    TButton* AdvGlowButton30;  // "적 용"
    TButton* btnSectDxfOpen;   // "DXF 열기", hidden: reached through the grid
    void btnSectDxfViewClick(TObject* Sender = nullptr);
    void AdvGlowButton31Click(TObject* Sender = nullptr);
    void AdvGlowButton30Click(TObject* Sender = nullptr);
    void btnSectDxfOpenClick(TObject* Sender = nullptr);
    void GridSectDXFDblClickCell(TObject* Sender, int ARow, int ACol);
    void GridSectDXF2GridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr);
    void GridSectDXF2DblClickCell(TObject* Sender, int ARow, int ACol);
    void cbDXFClick(TObject* Sender = nullptr);

    // ---- 구간별 단면 / 이격량 (the apply and the distance box are free functions: ShellSeams.h) ----
    TStringGrid* GridSelSect;   // registered sections: name, "Y"/"N" per layer
    TStringGrid* GridSectDXF2;  // section name, drawing file name; read-only
    TStringGrid* GridOffSec;    // offsets of the section origin by station
    TCheckBox* cbOffSlope;      // vertical offsets typed in percent
    TButton* btnSelSectApply;   // "적 용"
    TButton* AdvGlowButton38;   // "초기화" of the section grids
    TButton* AdvGlowButton32;   // "초기화" of the offset grid
    void AdvGlowButton38Click(TObject* Sender = nullptr);
    void AdvGlowButton32Click(TObject* Sender = nullptr);
    void cbE2SInputClick(TObject* Sender = nullptr);
    void GridSelGetEditorType(TObject* Sender, int ACol, int ARow, TEditorType& AEditor);
    void GridSelCanEditCell(TObject* Sender, int ARow, int ACol, bool& CanEdit);
    void GridSelCellValidate(TObject* Sender, int ACol, int ARow, std::string& Value, bool& Valid);
    void GridSelClickCell(TObject* Sender, int ARow, int ACol);
    void GridSelDblClickCell(TObject* Sender, int ARow, int ACol);
    void GridSelSectDblClickCell(TObject* Sender, int ARow, int ACol);

    // ======== measured (app/measured): 측정 데이터 ========
    void BuildMeasuredPages();
    TStringGrid* DataGrid;
    TStringGrid* DataGrid2nd;  // hidden twin of DataGrid: the second section's points
    // The target each grid's points belong to, set by what puts points into an empty grid (a file
    // opened, a reading registered, a station handed over); read through GridTarget().
    TGridTarget DataGridTarget, DataGrid2ndTarget;
    TStringGrid* GridRegSta;
    TLabel* Label144;
    TCheckBox* cbMouseRD;  // "여굴량 마우스 수정"
    int MouseEditRow = 0;
    // Measured-section files: open (replace / add), open the file picked in
    // cbDataFiles, save, TUN to TMF conversion. btnOpenTMF's hint holds the
    // last file opened onto the page.
    TButton *btnOpenTMF, *btnOpenTMF2, *AdvGlassButton2, *AdvGlassButton16, *AdvGlassButton14;
    TButton* AdvGlowButton37;       // "여러파일 열기"
    TComboBox* cbDataFiles;         // entry i names the file in row i of GridDataFiles
    TStringGrid* GridDataFiles;     // hidden: file name, full path
    // The shown section: station, layer, section name, offsets and elevations
    // of its target, and the area results.
    TEdit* edCurSta;
    TLabel *lblWhichDT, *lblSectNameDT;
    TLabel *lblCenterOff2, *lblEleOff2, *lblAEle2, *lblTEle2;
    TLabel *lblRF, *lblRC, *lblCADRF, *lblCADRC;
    void btnOpenTMFClick(TObject* Sender);
    void btnOpenTMF2Click(TObject* Sender);
    void AdvGlassButton2Click(TObject* Sender);
    void AdvGlassButton16Click(TObject* Sender);
    void AdvGlassButton14Click(TObject* Sender);
    void AdvGlowButton37Click(TObject* Sender);
    void GridRegStaDblClickCell(TObject* Sender, int ARow, int ACol);
    void GridRegStaGridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr);
    // Editing the points of DataGrid: typed break distances and station
    // differences, derived, inserted and deleted rows, "한줄 삽입", "재계산",
    // "다시 그리기", "측번 뒤집기", "측번 정렬", the CSV save ("엑셀 저장").
    TButton *AdvGlowButton35, *btnRecalc, *btnRedraw, *btnReorder, *btnSort, *AdvGlassButton9;
    void DataGridCanEditCell(TObject* Sender, int ARow, int ACol, bool& CanEdit);
    void DataGridCellValidate(TObject* Sender, int ACol, int ARow, std::string& Value, bool& Valid);
    void DataGridAutoAdvance(TObject* Sender, int ACol, int ARow);
    void DataGridCanInsertRow(TObject* Sender, int ARow, bool& CanInsert);
    void DataGridAutoInsertRow(TObject* Sender, int ARow);
    void DataGridAutoDeleteRow(TObject* Sender, int ARow);
    void DataGridSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void AdvGlowButton35Click(TObject* Sender = nullptr);
    void btnRecalcClick(TObject* Sender = nullptr);
    void btnRedrawClick(TObject* Sender = nullptr);
    void btnReorderClick(TObject* Sender = nullptr);
    void btnSortClick(TObject* Sender = nullptr);
    void AdvGlassButton9Click(TObject* Sender = nullptr);
    // Ctrl+Shift+left click on the layer label with the cursor on row 1,
    // column 3: the record columns shown or hidden.
    void lblWhichDTMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void cbMouseRDClick(TObject* Sender = nullptr);
    // Double click on lblZ of the manual page: the measurement-log viewer.
    void lblZDblClick(TObject* Sender = nullptr);
    // Fields of the page that the project reset sets.
    TEdit* edtStartNo;
    TEdit* edtEndNo;
    TEdit* edtInc;

    // ======== survey (app/survey): 측정, 자동 측정, 발파점 마킹, 표준단면 ========
    void BuildSurveyPages();
    std::array<std::string, 5> LastSetup;  // date, time, N, E, Z of the last instrument set-up
    TComboBox* cbStaList;
    TButton* btnStaList;
    TEdit* edMeasSta;  // measuring station (height in a vertical shaft)
    TLabel* lblMeasStaSelect;
    TLabel *lblMinX, *lblMinY, *lblMaxX, *lblMaxY, *Label158, *lblRealEOff, *lblRealCOff, *lblBTH, *lblBTH2;
    TCheckBox *cbDblSectM, *cbDblSectMView, *cbDblSectA, *cbDblSectAView;
    TCheckBox* cbDXF;  // survey page: the section's own drawing under the design section
    TGroupBox* AdvGroupBox26;
    TGroupBox* gbOrthoNEZ;
    TStringGrid* GridOrthoNez;
    TLabel *Label18, *Label60, *Label67, *lblASta1, *Label45, *Label95;
    TGroupBox *AdvGroupBox22, *AdvGroupBox23;
    TComboBox* cbStaList4;
    TButton* AdvGlassButton32;
    TEdit* edBLSta;  // blasting station
    TStringGrid* GridBL;
    // ---- blasting page (pSurvBalpa): station, blast points, their file and their marking ----
    void BuildBlastPage();
    void SetBL();  // the blasting station of edBLSta and rb_bl_esl becomes the measuring target
    void cbStaList4Change(TObject* Sender = nullptr);
    void edBLStaKeyDown(TObject* Sender, int Key);
    void AdvGlassButton40Click(TObject* Sender = nullptr);  // applies the station
    void rb_bl_eslClick(TObject* Sender = nullptr);
    void GridBLAutoAddRow(TObject* Sender, int ARow);
    void GridBLAutoInsertRow(TObject* Sender, int ARow);
    void GridBLAutoDeleteRow(TObject* Sender, int ARow);
    void GridBLCellValidate(TObject* Sender, int ACol, int ARow, std::string& Value, bool& Valid);
    void GridBLSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void GridBLClickCell(TObject* Sender, int ARow, int ACol);
    void cbIsAngBClick(TObject* Sender = nullptr);
    void btnBlastClick(TObject* Sender = nullptr);          // "표준 단면 계산"
    void AdvGlowButton45Click(TObject* Sender = nullptr);   // "열기": a .bla file into GridBL
    void AdvGlowButton46Click(TObject* Sender = nullptr);   // "저장": GridBL into a .bla file
    void btnMarkingBLClick(TObject* Sender = nullptr);      // "마킹"
    void btnStopBLClick(TObject* Sender = nullptr);         // "중지": latches down
    TButton *AdvGlassButton40, *btnBlast, *AdvGlowButton45, *AdvGlowButton46, *btnMarkingBL;
    TLabel *lblBLSectName, *Label52, *Label61;  // section name; captions of ed_bl_start, ed_bl_end
    TRadioGroup* rb_bl_esl;                     // layer: 굴착, 쇼크리트, 라이닝
    TCheckBox* cbIsAngB;                        // limits by angles instead of heights
    // ---- standard-section page (pSurvStd) ----
    void BuildStdPage();
    void pSurvStdShow(TObject* Sender = nullptr);
    void pSurvManShow(TObject* Sender = nullptr);
    void cbStaBaseClick(TObject* Sender = nullptr);
    void btnStdSelStaClick(TObject* Sender = nullptr);  // "선택": the section at the station
    void cbSelSectChange(TObject* Sender = nullptr);    // a section by name
    void rb_pd_eClick(TObject* Sender = nullptr);
    void cbIsAng_pdClick(TObject* Sender = nullptr);
    void btnStdCalcClick(TObject* Sender = nullptr);    // "계산"; Tag 1: saves afterwards
    void btnStdSaveClick(TObject* Sender = nullptr);    // "저장"
    TCheckBox* cbIsAng_pd;
    TLabel *Label126, *Label130;                        // captions of ed_pd_start, ed_pd_end
    TButton *btnStdSelSta, *btnStdCalc, *btnStdSave;
    TRadioButton *rb_pd_e, *rb_pd_s, *rb_pd_l;
    TLabel* lblWhichPD;         // layer name; its Tag is the layer the calculation uses
    TLabel* lblMeasSectNamePD;  // section name the calculation uses
    TCheckBox* cbStaBase;
    TGroupBox* AdvGroupBox63;
    // ---- instrument connection: the project page's panel (its controls are in the shell block) ----
    void WireInstrumentPanel();
    void btnLinkClick(TObject* Sender = nullptr);  // "연  결" / "연결 해제"
    void btnIPClick(TObject* Sender = nullptr);    // "기계점": a station from the history
    void btnSimClick(TObject* Sender = nullptr);   // the simulated instrument's dialog
    TButton* btnSim;                               // "측량기 시뮬레이터", beside cbComPort
    // ---- manual measuring (pSurvMan) ----
    void WireManualMeasuring();
    void SetMeasure();
    void btnMeasClick(TObject* Sender = nullptr);  // "측정 [F5]"
    void btnRegClick(TObject* Sender = nullptr);   // "등록 [F9]"
    void btnSaveClick(TObject* Sender = nullptr);  // "파일 저장  [F7]"; Tag 0 both grids, 1 main, 2 second
    void cbMES_EClick(TObject* Sender = nullptr);
    void AdvGlowButton15Click(TObject* Sender = nullptr);
    void edMeasStaKeyDown(TObject* Sender, int Key);
    void cbDblSectMClick(TObject* Sender = nullptr);
    void cbDblSectMViewClick(TObject* Sender = nullptr);
    void cbSpaceBarMeasClick(TObject* Sender = nullptr);
    TCheckBox *cbMES_E, *cbMES_S, *cbMES_L;  // measuring layer: excavation, shotcrete, lining
    TButton* AdvGlowButton15;                // "적 용"
    TEdit *edPrismH, *edPrismR;
    TButton *btnMeas, *btnReg, *btnSave;
    TCheckBox *cbSpaceBarMeas, *cbCtrlReg, *cbShiftSave;
    TLabel *lblN, *lblE, *lblZ, *lblRealSta, *lblStaOff, *lblX, *lblY;
    TLabel *lblRdOff, *lblRdOff2, *lblMsg, *lblMsg2nd, *lblMeasSectName, *lblMeasSectName2;
    TLabel *lblCenterOff, *lblEleOff, *lblAEle, *lblTEle;  // design values; hints: the other section's
    // Fields of the page that the project reset sets.
    TEdit* edAutoSSta;
    TEdit* edAutoESta;
    TEdit* edAutoISta;
    TEdit* edAutoStart;
    TEdit* edAutoEnd;
    TEdit* edAutoTol;
    TEdit* edAutoCnt;
    TEdit* edAutoOffset;
    TEdit* edAutoInc;
    TEdit* edAutoFN;
    TLabel* lblASta;
    TLabel* lblMsgA;
    TLabel* lblAStaDiff;
    TLabel* lblARd;
    TLabel* lblARd2;
    TLabel* lblMsgA2nd;
    TLabel* lblAutoNoFile;
    TListBox* lbAutoNoFile;  // the stations of the last run that got no file, and why
    TLabel* lblCenterOffBL;
    TLabel* lblEleOffBL;
    TLabel* lblAEleBL;
    TLabel* lblTEleBL;
    TEdit* ed_bl_start;
    TEdit* ed_bl_end;
    TEdit* ed_bl_offset;
    TEdit* ed_bl_inc;
    TLabel* lblN0;
    TLabel* lblE0;
    TLabel* lblZ0;
    TLabel* lblN1;
    TLabel* lblE1;
    TLabel* lblZ1;
    TCheckBox* cbMeasureBL;
    TEdit* edtStartNoBL;
    TEdit* edtEndNoBL;
    TEdit* edtIncBL;
    TEdit* ed_pd_sta;
    TComboBox* cbSelSect;  // registered sections (section mode of pSurvStd)
    TEdit* ed_pd_start;
    TEdit* ed_pd_end;
    TEdit* ed_pd_offset;
    TEdit* ed_pd_inc;
    TLabel* lblCenterOffPD;
    TLabel* lblEleOffPD;
    TLabel* lblAElePD;
    TLabel* lblTElePD;
    // ---- hot keys: the hook's message 3669 (OnHookKey, in app/survey) and the key filter of the survey page ----
    void WireHotKeys();
    TButton *btnAuto, *btnAutoStop;  // automatic measuring: start ("자동측정") and its latching stop
    TButton* btnStopBL;              // blasting page: latching stop of the marking
    // ---- measuring-station lists (cbStaList, cbStaList4) ----
    void btnStaListClick(TObject* Sender = nullptr);  // "설 정" and the blasting page's "..."
    void cbStaListChange(TObject* Sender = nullptr);
    // ---- automatic measuring (pSurvAuto) ----
    void BuildAutoPage();
    void btnAutoClick(TObject* Sender = nullptr);         // "자동측정": start checks, then the run
    void btnAutoStopClick(TObject* Sender = nullptr);     // "중지": latches down
    void AdvGlowButton42Click(TObject* Sender = nullptr); // "파일 ": folder and base name of the station files
    void edAutoFNEnter(TObject* Sender = nullptr);
    void cbIsAngClick(TObject* Sender = nullptr);
    void cbDblSectAClick(TObject* Sender = nullptr);
    TButton* AdvGlowButton42;
    TCheckBox* cbIsAng;                       // standard points by angles, else by limit heights
    TLabel *Label19, *Label30;                // captions of edAutoStart, edAutoEnd
    TCheckBox *rbAutoE, *rbAutoS, *rbAutoL;   // layer of the run
    // ---- marking of measured points (pSurvData, gbMarking; its row edits are in the measured block) ----
    void BuildMarking();
    void btnMarkingClick(TObject* Sender = nullptr);  // "마킹"
    void btnStopClick(TObject* Sender = nullptr);     // "중지": latches down
    TGroupBox* gbMarking;
    TCheckBox* cbMeasure;
    TButton *btnMarking, *btnStop;
    // ---- vertical-shaft coordinate grid (pSurvStd, gbOrthoNEZ) ----
    void AdvGlassButton1Click(TObject* Sender = nullptr);  // "엑셀 저장": the grid as CSV
    void GridOrthoNezSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    TButton* AdvGlassButton1;

    // ======== reports (app/reports): 단면 출력, 면적 ========
    void BuildReportPages();
    TStringGrid* GridStaP;
    TButton *btnPrtM, *btnPrintAll;
    TCheckBox* cbTBM;
    TGroupBox *AdvGroupBox81, *AdvGroupBox83;
    TLabel *lblTbmR, *lblTbmCX, *lblTbmCY;  // radius and centre of the first arc of the left outline
    TPanel* pnlP1;  // host panel of the print sheet
    // Print settings (PRINT keys): titles; colours, visible layers, scale and centre and point-label
    // size, edited by "도면 조정" in the print information dialog.
    TEdit *edT1, *edT2, *edT3, *edT4, *edT5;
    TGroupBox* gbPrt1;
    TLabel* lblScl;
    TButton *btnDXFnTMF, *btnPrtColor;  // "DXF 단면 인쇄" (stays down: DXF print mode), "도면 조정"
    TGroupBox* gbSectColours;
    TPanel *btnSTADIFF, *btnYeogul, *btnMigul, *btnTE, *btnTS, *btnTL, *btnCL;  // colours of the sheet and views
    TCheckBox *cbStaDiff, *cbDXFP, *cbEp, *cbSp, *cbLp, *cbBTp, *cbADp;
    TEdit *edScale, *edCX, *edCY, *edPTSizeRate;
    TGroupBox* gbPage;
    TListBox* lbPageList;
    std::vector<TTunPnt> PrintPoints;  // the points of the station shown or printed
    int RowsPerPage = 28;              // point-table rows per printed page
    std::vector<TPanel*> PrintColourPanels() const;   // in the order of their settings keys
    std::vector<TCheckBox*> PrintViewBoxes() const;   // in the order of their settings keys
    void pPrtShow();
    void btnPrtColorClick(TObject* Sender);
    void BuildPrintSheet(int page, const std::vector<TTunPnt>& pnts);
    void SetPrintPageList(int pointCount);
    void PreparePrintDXF();
    // The station list and its commands, the print mode, the DXF print panel, printing.
    TRadioGroup* rgPrtMode;  // 0 tunnel, 1 point
    TCheckBox* chkAllData;   // "1 페이지 모드"
    QDateTimeEdit* pDT1;     // "관측날짜"
    TGroupBox *gbStaPrt, *gbDXFPrt;
    TButton *btnDateApply, *btnIPPrtData, *btnClearP, *btnTMFOpenP;
    TEdit *edDXF, *edDXFTMF;
    TButton *btnDXFAdd, *btnDXFTMF, *AdvGlowButton25;
    TButton *btnPrint1, *btnPrintP, *btnPrintDXF, *btnPrintSet;
    TSel2Meas PrintTarget;          // the target of the station shown
    bool PrintSecondSide = false;   // it is the second section of its station (offsets after a step)
    TSegList PrintSegL, PrintSegR;  // its outline
    double PrintAreas[4] = {-1, -1, -1, -1};  // quick under, quick over, drawing under, drawing over
    double PrintIP[4] = {0, 0, 0, 0};         // instrument station N, E, Z, height of the station shown
    std::string PrintInstModel;
    double AppliedIP[4] = {0, 0, 0, 0};       // "기계점조정": the values last applied
    std::string AppliedInstModel;
    int PrintAllState = 0, WaitPanelHeld = 0;
    std::shared_ptr<QPrinter> Printer;  // the printer "인쇄 설정" chose; null: a PDF file
    void btnPrtMClick(TObject* Sender);
    void btnSTADIFFClick(TObject* Sender);
    void cbEpClick(TObject* Sender);
    void btnTMFOpenPClick(TObject* Sender);
    void btnClearPClick(TObject* Sender);
    void GridStaPDblClickCell(TObject* Sender, int ARow, int ACol);
    void GridStaPClickCell(TObject* Sender, int ARow, int ACol);
    void GridStaPGridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr);
    void btnDateApplyClick(TObject* Sender);
    void btnIPPrtDataClick(TObject* Sender);
    void rgPrtModeClick(TObject* Sender);
    void lbPageListClick(TObject* Sender);
    void chkAllDataClick(TObject* Sender);
    void btnDXFnTMFClick(TObject* Sender);
    void AdvGlowButton25Click(TObject* Sender);
    void btnDXFAddClick(TObject* Sender);
    void btnDXFTMFClick(TObject* Sender);
    void btnPrint1Click(TObject* Sender);
    void btnPrintPClick(TObject* Sender);
    void btnPrintAllClick(TObject* Sender);
    void btnPrintDXFClick(TObject* Sender);
    void btnPrintSetClick(TObject* Sender);
    // The area button of the measured-data page.
    TButton* btnArea;  // "단면적"
    void btnAreaClick(TObject* Sender);
    // The area page: the file list, the values of the chosen file, the summary.
    TStringGrid *GridArea, *GridStaA;
    TGroupBox* gbStaArea;
    TLabel *lbl_AY, *lbl_AM, *lbl_AY2, *lbl_AM2, *lbl_AA;
    TRadioButton *cbEA, *cbSA, *cbLA;  // the layer of the summary
    TButton *btnArea2, *btnAreaCSV, *btnClearA, *btnTMFOpenA;
    TCheckBox *cbYeogul, *cbCad;  // show the unrolled / drawing-based columns
    void btnTMFOpenAClick(TObject* Sender);
    void btnArea2Click(TObject* Sender);
    void btnClearAClick(TObject* Sender);
    void btnAreaCSVClick(TObject* Sender);
    void cbYeogulClick(TObject* Sender);
    void cbCadClick(TObject* Sender);
    void GridStaASelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);

    // ======== scan3d (app/scan3d): 3D 도면, 스캔 ========
    void Build3DPage();
    void BuildScanPage();
    TScanViewState ScanView;
    std::vector<TTunPnt> ScanPoints, ScanSelPoints;  // points shown on the scan page
    // Scan page: the scan file and range, the station list and filter, the station's points.
    TButton *btnDBOpen, *btnDBApply, *btnPtsFiler, *btnScanDataSave, *btnScanDataSaveAll;
    TLabel *lblDBFN, *lblPtCnt, *lblMeasSectNameSD;
    TEdit *edSSta, *edESta, *edStaInc, *edTol, *edMinDist, *edMaxRd, *edMinRd, *edScanFN;
    TRadioButton *cbGL_E, *cbGL_S, *cbGL_L;
    TGroupBox* agStaList;
    TComboBox *cbStation, *cbStaViewNum;
    TCheckBox *cbNoSD, *cbMinPtDist, *cbMaxRd, *cbMinRd, *cbView10SD;
    // The page's hidden colour boxes: scan points, axis, design polygon, station points.
    TColor ColorBox1 = 0x000000, ColorBox2 = 0xFFFF00, ColorBox3 = 0xFF00FF, ColorBox4 = 0x800000;
    double ScanStation = 0.0;
    std::vector<TTunPnt> ScanStationPoints, ScanFilteredPoints;
    int ScanPointCount = 0;
    std::string ScanHandOver;  // DataGrid's cells as the last hand-over left them
    // The station the page shows since its last 적용 (its points in the view, whether handed over or
    // not): the filtered points and the target they were reduced against. 저장 writes these.
    std::vector<TTunPnt> ScanShownPoints;
    TSel2Meas ScanShownTarget;
    void btnDBOpenClick(TObject* Sender = nullptr);
    void btnDBApplyClick(TObject* Sender = nullptr);
    void cbStationChange(TObject* Sender = nullptr);
    void btnPtsFilerClick(TObject* Sender = nullptr);
    void btnScanDataSaveClick(TObject* Sender = nullptr);
    void btnScanDataSaveAllClick(TObject* Sender = nullptr);
    void pScanShow(TObject* Sender = nullptr);
    TStringGrid* GridSta3D;
    TGroupBox* AdvGroupBox61;
    TLabel *Label175, *Label176, *Label87;
    TPanel *pnl3D, *pnlSD;  // host panels of the 3D frame and of the scan page's section
    TPanel* pnlGL;
    QWidget* GLView = nullptr;  // the OpenGL view on pnlGL, or the panel saying there is none
    // 3D page: station range (hints of edSSta3D / edESta3D: rotation and height of the last
    // station label), layer, list commands and the view group.
    TEdit *edSSta3D, *edESta3D, *edInc3D;
    TRadioButton *cbE3D, *cbS3D, *cbL3D;
    TButton* AdvGlowButton69;  // "적용"
    TButton *btnDrawPT3D, *btnClear3D, *btnTMFOpen3D;
    TGroupBox* gbView;
    TButton *btnRotView, *btnRotViewT, *btnRotViewB, *btnRotViewL, *btnRotViewR, *btnRotViewF, *btnRotViewK;
    TButton *btnRotViewSW, *btnRotViewSE, *btnRotViewNE, *btnRotViewNW, *AdvGlassButton36, *AdvGlassButton38;
    bool Settings3DTold = false;  // a bad 3D drawing setting was reported in this run
    void AdvGlowButton69Click(TObject* Sender = nullptr);  // range apply
    void btnTMFOpen3DClick(TObject* Sender = nullptr);     // measured files into the list
    void btnDrawPT3DClick(TObject* Sender = nullptr);      // selected files into the drawing
    void btnClear3DClick(TObject* Sender = nullptr);       // list clear
    void btnRotViewClick(TObject* Sender);                 // the thirteen view buttons, by Tag
    // 0..10 a view direction, 100 orbit control on / off, 200 axes on / off.
    void SetView3D(int tag);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // The shell's own building and wiring.
    void BuildCaptionBar();
    void BuildPages();
    void BuildProjectPage();
    void BuildSurveyFrame();
    void BuildWaitPanel();
    void BuildStatusBar();
    void BuildSideBar();
    void BuildProgramMenu();
    void ConnectGuards();
    void ConnectViewDocking();
    void AdaptToShaft();
    void ApplyViewSettings();
    void ApplyStoredColours();
    // The tab marker beside the main pager's tab `index`, and the settings
    // icon below the last tab, both from the tabs as they are laid out.
    void PlaceTabMarker(int index);
    void PlaceSideBar();
    // The hit-test code at a window point, asked through the message map.
    intptr_t HitTestAt(const QPoint& windowPoint);
    bool shutDown_ = false;  // FormCloseQuery allowed the close
};

#endif
