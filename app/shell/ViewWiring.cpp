// The main window's side of the drawing views: the context the view code
// reads, the frames' mouse messages, the program menu's view commands and
// saves, and the side-bar settings icon.
#include "Fm1.h"
#include "ScanPage.h"

#include "Calcs.h"
#include "DesignSection.h"
#include "Dialogs.h"
#include "Failures.h"
#include "FmDrawOpt.h"
#include "MeasGridDraw.h"
#include "MeasuredGrid.h"
#include "ModelBinding.h"
#include "ModelGlobals.h"
#include "ViewCommands.h"
#include "ViewContext.h"
#include "ViewExport.h"
#include "fmFrameBox.h"

#include <QAction>
#include <QMenu>

#include <functional>
#include <string>

namespace {


// A menu handler: the work inside its own failure guard.
void Guarded(const char* errorTag, const std::function<void()>& work)
{
    // Whatever the work throws ends here as a message box with the tag in its text, so nothing
    // thrown by a menu command wrapped this way reaches Qt's signal code.
    try {
        work();
    } catch (...) {
        MessageBox(std::string("Error - ") + errorTag, "주의", WarnFlags);
    }
}

// LParam carries the address of a zero-terminated text, which must still be valid during this
// call. The text is copied, and a null address gives an empty string.
std::string MessageText(const TMessage& m)
{
    const char* text = reinterpret_cast<const char*>(m.LParam);
    return text ? std::string(text) : std::string();
}

} // namespace

// Makes a fresh snapshot for each command or message. The frame and control pointers are copied as
// they are now, so a frame is null before CreateFrames and after ReleaseFrames; a context kept
// across either of them would hold outdated pointers. The callbacks capture this window and must
// not outlive it.
TViewContext TF1::ViewContext()
{
    TViewContext ctx;
    ctx.PlanFrame = PlanFrame;
    ctx.ProfileFrame = ProfileFrame;
    ctx.SectionFrame = SectionFrame;
    ctx.ExportFrame = ExportFrame;
    ctx.PrintFrame = PrintFrame;
    ctx.Frame3D = Frame3D;
    ctx.SettingsPath = SettingsPath;
    ctx.StatusBar = AdvOfficeStatusBar1;
    ctx.pBaseData = pBaseData;
    ctx.pCoord = pCoord;
    ctx.pCoordFind = pCoordFind;
    ctx.pSurvey = pSurvey;
    ctx.pSurvData = pSurvData;
    ctx.pSurvMan = pSurvMan;
    ctx.pSurvAuto = pSurvAuto;
    ctx.edT = edT;
    ctx.edS = edS;
    ctx.edO = edO;
    ctx.edN = edN;
    ctx.edE = edE;
    ctx.edZ = edZ;
    ctx.cbMouseRD = cbMouseRD;
    ctx.HIPGrid = HIPGrid;
    ctx.ArcGrid = ArcGrid;
    ctx.VGrid = VGrid;
    ctx.DataGrid = DataGrid;
    ctx.DataGrid2nd = DataGrid2nd;
    ctx.GridBL = GridBL;
    ctx.edipN = edipN;
    ctx.edipE = edipE;
    ctx.edipZ = edipZ;
    ctx.edMeasSta = edMeasSta;
    ctx.ed_cpt_n = ed_cpt_n;
    ctx.ed_cpt_e = ed_cpt_e;
    ctx.edBLSta = edBLSta;
    ctx.cbDblSectM = cbDblSectM;
    ctx.cbDblSectMView = cbDblSectMView;
    ctx.cbDblSectA = cbDblSectA;
    ctx.cbDblSectAView = cbDblSectAView;
    ctx.btnYeogul = btnYeogul;
    ctx.btnMigul = btnMigul;
    ctx.btnTE = btnTE;
    ctx.btnTS = btnTS;
    ctx.btnTL = btnTL;
    ctx.aImg1 = aImg1;
    ctx.AdvOfficeImage1 = AdvOfficeImage1;
    ctx.SelectSect = [this](const std::string& name, int layer) { ::SelectSect(*this, name, layer); };
    ctx.HitTestDataGridPoint = [this](double x, double y) { return ::HitTestDataGridPoint(*this, x, y); };
    ctx.MoveTunPntToMouse = [this](double x, double y) { ::MoveTunPntToMouse(*this, x, y); };
    // The caller's target is written only when the grid has one; on false it keeps the value it
    // had.
    ctx.DataGridTarget = [this](TSel2Meas& target) {
        const TGridTarget own = GridTarget(*this, false);
        if (own.Set) target = own.Target;
        return own.Set;
    };
    // The label option, the shaft flag and the reference angle are read when
    // the cross is drawn, not when the context is made.
    ctx.DrawSectionCentreCross = [this](double minX, double minY, double maxX, double maxY, double x0, double y0) {
        TCentreCrossOptions options;
        // Without the button, or with any Tag other than 1, the row number labels stay off.
        options.RowNumberLabels = btnYeogul && btnYeogul->Tag() == 1;
        options.Shaft = IsShaft != 0;
        options.ShaftAngleDMS = EditNumber(ed_cpt_a);
        ::DrawSectionCentreCross(SectionFrame, options, minX, minY, maxX, maxY, x0, y0);
    };
    return ctx;
}

// ---- frame messages: nothing before the first show; failures are swallowed --

void TF1::WMFrameMouseMove(TMessage& Message)
{
    if (!FormShown) return;
    try {
        FrameMouseMove(ViewContext(), MessageText(Message));
    } catch (...) {
        // A failure here opens no message box: moves arrive in quick succession, and each one
        // could open another box.
        QuietFailure("WMFrameMouseMove");
    }
}

// Differs from the other three frame handlers in also handing on MouseEditRow, which the context
// does not contain.
void TF1::WMFrameMouseDown(TMessage& Message)
{
    if (!FormShown) return;
    try {
        FrameMouseDown(ViewContext(), MessageText(Message), MouseEditRow);
    } catch (...) {
        QuietFailure("WMFrameMouseDown");
    }
}

void TF1::WMFrameMouseDrag(TMessage& Message)
{
    if (!FormShown) return;
    try {
        FrameMouseDrag(ViewContext(), MessageText(Message));
    } catch (...) {
        QuietFailure("WMFrameMouseDrag");
    }
}

void TF1::WMFrameDblClick(TMessage& Message)
{
    if (!FormShown) return;
    try {
        FrameDblClick(ViewContext(), MessageText(Message));
    } catch (...) {
        QuietFailure("WMFrameDblClick");
    }
}

// ---- program menu: view commands -------------------------------------------

void TF1::N1Click(TObject*)
{
    // Before the frames exist the command does nothing and shows no message. The context is made
    // inside the guarded work, so a failure while filling it is reported under the same number as
    // one in the zoom itself.
    if (FramesCreated) Guarded("140", [this] { ZoomInActiveView(ViewContext()); });
}

void TF1::N2Click(TObject*)
{
    if (FramesCreated) Guarded("141", [this] { ZoomOutActiveView(ViewContext()); });
}

void TF1::N3Click(TObject*)
{
    if (FramesCreated) Guarded("142", [this] { PreviousViewActiveView(ViewContext()); });
}

void TF1::N4Click(TObject*)
{
    if (FramesCreated) Guarded("143", [this] { ZoomExtentsActiveView(ViewContext()); });
}

void TF1::N6Click(TObject*)
{
    // The reset commands name their frame directly, whichever page is open, while the zoom
    // commands above leave the choice of view to the code that reads the context. The error number
    // goes along as an argument instead of through Guarded.
    if (FramesCreated) ResetViewDrawing(PlanFrame, "167");
}

void TF1::N7Click(TObject*)
{
    if (FramesCreated) ResetViewDrawing(ProfileFrame, "168");
}

void TF1::N8Click(TObject*)
{
    if (FramesCreated) ResetViewDrawing(SectionFrame, "169");
}

void TF1::N31Click(TObject*)
{
    if (FramesCreated) ResetViewDrawing(Frame3D, "170");
}

void TF1::N12Click(TObject*)
{
    if (FramesCreated) Guarded("N12", [this] { ToggleNorthArrow(ViewContext()); });
}

void TF1::N13Click(TObject*)
{
    if (FramesCreated) Guarded("N12", [this] { ToggleScaleBar(ViewContext()); });
}

void TF1::N14Click(TObject*)
{
    if (FramesCreated) Guarded("N12", [this] { ToggleGrid(ViewContext()); });
}

// ---- program menu: saves of a view -----------------------------------------

bool TF1::SaveActiveViewDxf(int kind)
{
    // False means that nothing was written because the frames do not exist yet or the kind has no
    // frame; otherwise the result is that of SaveViewDxf. The kinds are the numbers of
    // FrameOfView, 1 to 5.
    if (!FramesCreated) return false;
    TframePaintBox* frame = FrameOfView(kind);
    if (!frame) return false;
    if (kind != 3) return SaveViewDxf(frame, ProjectFolder);
    // The section view's file carries the measured points as real entities;
    // they leave the drawing again once it is written.
    const TViewContext ctx = ViewContext();
    // The callback holds ctx by reference, which works only while this function is running, so
    // SaveViewDxf must not keep it for later. It ignores its frame argument: the points are drawn
    // through the context, whose SectionFrame is the same frame that kind 3 selects.
    return SaveViewDxf(frame, ProjectFolder, [&ctx](TframePaintBox&) { DrawDataGridDXF(ctx); });
}

// The picture needs no special case for the section view: every kind takes the same path, without
// the measured points that the DXF save adds.
bool TF1::SaveActiveViewJpg(int kind)
{
    if (!FramesCreated) return false;
    return SaveViewJpg(FrameOfView(kind), ProjectFolder);
}

void TF1::N16Click(QAction* Item)
{
    Guarded("144", [&] {
        // The kind comes from the data that BuildProgramMenu stored in the item. An item without
        // data would give 0, for which FrameOfView has no frame, so nothing would be saved. The
        // result is not used here.
        if (Item) SaveActiveViewDxf(Item->data().toInt());
    });
}

void TF1::N19Click(QAction* Item)
{
    Guarded("147", [&] {
        if (Item) SaveActiveViewJpg(Item->data().toInt());
    });
}

// ---- program menu: tools --------------------------------------------------

void TF1::N25Click(TObject*) { OpenAngleCalculator(*this); }
// One calculator serves both menu items; the last argument tells them apart, 0 for the A parameter
// and 1 for X.
void TF1::A1Click(TObject*) { OpenParamCalculator(*this, 0); }
void TF1::X1Click(TObject*) { OpenParamCalculator(*this, 1); }
void TF1::N11Click(TObject*) { ShowAboutBox(*this); }

// ---- program menu and side bar ---------------------------------------------

void TF1::AdvOfficeImage2Click(TObject*)
{
    // The menu opens with its corner at the lower left of the tool bar pager. popup takes screen
    // coordinates, hence mapToGlobal, and returns at once without waiting for a choice.
    AdvPopupMenu1->popup(AdvToolBarPager1->mapToGlobal(QPoint(0, AdvToolBarPager1->height())));
}

void TF1::AdvOfficeImage1Click(TObject*)
{
    // The dialog's own handlers and its redraw catch nothing: a failure of the
    // redraw after apply is told here, as the last place that can.
    try {
        ::AdvOfficeImage1Click(ViewContext());
    } catch (...) {
        ShowCurrentException();
    }
}

void TF1::BuildSideBar()
{
    // Below the main pager's tabs on the left strip, where the tab marker runs.
    AdvOfficeImage1 = new TImage(centralWidget());
    AdvOfficeImage1->SetName("AdvOfficeImage1");
    AdvOfficeImage1->setText("⚙");
    AdvOfficeImage1->setToolTip("도면 설정");
    QFont big = AdvOfficeImage1->font();
    big.setPixelSize(22);
    AdvOfficeImage1->setFont(big);
    // The palette is copied, changed in one role and set again, so that the other colours stay as
    // they were; the font above is treated the same way.
    QPalette light = AdvOfficeImage1->palette();
    light.setColor(QPalette::WindowText, ToQColor(clWhite));
    AdvOfficeImage1->setPalette(light);
    // The position is fixed and no layout manages it: the top is at 4 * 100 + 96 = 496, so the
    // icon covers 496 to 525 and has to be changed by hand if the tabs above grow.
    AdvOfficeImage1->setGeometry(4, 4 * 100 + 96, 30, 30);
    // The icon shares the central widget with other children; raising it keeps those that exist
    // now from covering it.
    AdvOfficeImage1->raise();
    AdvOfficeImage1->OnClick = [this](TObject* s) { AdvOfficeImage1Click(s); };
}

void TF1::BuildProgramMenu()
{
    // The window is the menu's parent and frees it. Each item is also kept in a member and given
    // an object name, so that other code can reach it either way.
    AdvPopupMenu1 = new QMenu(this);
    AdvPopupMenu1->setObjectName("AdvPopupMenu1");
    const auto item = [this](QMenu* menu, const char* name, const char* caption, void (TF1::*handler)(TObject*)) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        // The handler is captured by value because the connection outlives this function. It is
        // called with a null sender, so a handler used here must not read its TObject argument.
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(nullptr); });
        return a;
    };
    // The save items carry their view kind; one handler serves the five of a submenu.
    const auto saveItem = [this](QMenu* menu, const char* name, const char* caption, int kind,
                                 void (TF1::*handler)(QAction*)) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        // This number travels the whole way: a click on N18 passes the item to N16Click, which
        // reads 3 and calls SaveActiveViewDxf(3), and that saves the section view with the
        // measured points.
        a->setData(kind);
        connect(a, &QAction::triggered, this, [this, a, handler] { (this->*handler)(a); });
        return a;
    };
    N1 = item(AdvPopupMenu1, "N1", "확대 (&I)", &TF1::N1Click);
    N2 = item(AdvPopupMenu1, "N2", "축소 (&O)", &TF1::N2Click);
    N3 = item(AdvPopupMenu1, "N3", "이전 (&P)", &TF1::N3Click);
    N4 = item(AdvPopupMenu1, "N4", "전체 (&E)", &TF1::N4Click);
    AdvPopupMenu1->addSeparator();
    N25 = item(AdvPopupMenu1, "N25", "각도 계산", &TF1::N25Click);
    A1 = item(AdvPopupMenu1, "A1", "A 파라미터 계산", &TF1::A1Click);
    X1 = item(AdvPopupMenu1, "X1", "X 파라미터 계산", &TF1::X1Click);
    AdvPopupMenu1->addSeparator();
    N6 = item(AdvPopupMenu1, "N6", "평면 초기화 (&A)", &TF1::N6Click);
    N7 = item(AdvPopupMenu1, "N7", "종단 초기화 (&B)", &TF1::N7Click);
    N8 = item(AdvPopupMenu1, "N8", "단면 초기화 (&C)", &TF1::N8Click);
    N31 = item(AdvPopupMenu1, "N31", "3차원 도면 초기화 (&D)", &TF1::N31Click);
    AdvPopupMenu1->addSeparator();
    QMenu* dxf = AdvPopupMenu1->addMenu("DXF 저장");
    dxf->setObjectName("DXF1");
    N16 = saveItem(dxf, "N16", "평면", 1, &TF1::N16Click);
    N17 = saveItem(dxf, "N17", "종단", 2, &TF1::N16Click);
    N18 = saveItem(dxf, "N18", "단면", 3, &TF1::N16Click);
    N23 = saveItem(dxf, "N23", "인쇄", 4, &TF1::N16Click);
    N3D1 = saveItem(dxf, "N3D1", "3D", 5, &TF1::N16Click);
    QMenu* jpg = AdvPopupMenu1->addMenu("JPG 저장");
    jpg->setObjectName("JPG1");
    // The kinds must match those of the DXF submenu, since both saves look the frame up through
    // FrameOfView.
    N19 = saveItem(jpg, "N19", "평면", 1, &TF1::N19Click);
    N20 = saveItem(jpg, "N20", "종단", 2, &TF1::N19Click);
    N21 = saveItem(jpg, "N21", "단면", 3, &TF1::N19Click);
    N22 = saveItem(jpg, "N22", "인쇄", 4, &TF1::N19Click);
    N3D2 = saveItem(jpg, "N3D2", "3D", 5, &TF1::N19Click);
    AdvPopupMenu1->addSeparator();
    N12 = item(AdvPopupMenu1, "N12", "방위 표시", &TF1::N12Click);
    N13 = item(AdvPopupMenu1, "N13", "축척 표시", &TF1::N13Click);
    N14 = item(AdvPopupMenu1, "N14", "그리드 표시", &TF1::N14Click);
    AdvPopupMenu1->addSeparator();
    QAction* pts = AdvPopupMenu1->addAction("스캔파일 PTS  -> PN2");
    pts->setObjectName("PTSPN2");
    // btnPTS2PN2Click is a free function that takes the window, so it does not fit the member
    // pointer that item expects and is connected by hand. Neither Guarded nor the FramesCreated
    // test applies on this path.
    connect(pts, &QAction::triggered, this, [this] { btnPTS2PN2Click(*this); });
    AdvPopupMenu1->addSeparator();
    N11 = item(AdvPopupMenu1, "N11", "정보", &TF1::N11Click);
    // AdvOfficeImage2 must exist before this function runs, as it is used here without a test.
    AdvOfficeImage2->OnClick = [this](TObject* s) { AdvOfficeImage2Click(s); };
}
