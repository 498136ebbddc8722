// Drawing frame TframePaintBox: the drawing canvas of every view.
//
// A frame wraps a drawing navigator whose picture is a CAD document with named
// layers.  The program draws into it in two ways: real entities on layers
// (hidden, deleted and exported by layer), and an overlay of TTmpEntity marks
// that the frame paints itself over the drawing at every paint.  It also paints
// a grid and a scale bar, shows a north-arrow picture, and reports every mouse
// action to its owner window as a sent message.
//
// Coordinates: drawing units (metres in the plan, profile and section views,
// millimetres on print sheets), X to the right, Y up.  Pixels: the navigator's
// client area, x to the right, y down, whole numbers (computed pixel values are
// truncated toward zero).  Painter angles and text rotations are degrees
// counter-clockwise from +X; azimuths are radians clockwise from +Y.  Colours
// are TColor values (red + 256 green + 65536 blue).
//
// "No drawing" is a state of its own (the template missing or refused): then no
// mouse message is sent and every drawing, layer, view and export operation
// does nothing.  None of the drawing operations repaints: callers finish with
// ZoomExtents or Refresh.
//
// Mouse messages (sent synchronously to OwnerWindow, WParam 0, LParam a
// `const char *` to the text "%.3f,%.3f,%d" = drawing X, drawing Y, Tag, valid
// during the call): 2128 move, 2138 move with the left button held, 2129 any
// button down but the right one, 2153 right button down, 2130 double click with
// the text of the button-down before it.
#ifndef VIEWS_FM_FRAME_BOX_H
#define VIEWS_FM_FRAME_BOX_H

#include "CadDocument.h"
#include "CadNavigator.h"
#include "Colors.h"
#include "Controls.h"
#include "MarkFit.h"
#include "Messages.h"
#include "TmpEntity.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct TPolyVertex;
class QLabel;
class QPainter;
class QPrinter;

// A drawing file that could not be loaded (missing, refused or unreadable);
// what() is the loader's message.
class EDrawingLoad : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A drawing as a frame showed it, to be shown again: the drawing, the marks over it and the view.
struct TKeptDrawing {
    CadDocument Drawing;
    std::vector<TTmpEntity> Marks;
    CadViewTransform View;
    double Width = 0.0;  // the frame's width the view was kept at
    bool Fit = false;    // the view was the last fit of the marks
    unsigned Id = 0;     // ResetCount of the drawing
};

// A rectangle in printer pixels, right and bottom edges exclusive.
struct TPrintRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TframePaintBox : public TControlOf<QFrame> {
public:
    explicit TframePaintBox(QWidget *parent = nullptr);
    ~TframePaintBox() override;
    TframePaintBox(const TframePaintBox &) = delete;
    TframePaintBox &operator=(const TframePaintBox &) = delete;

    // Where the template drawing lives: ProgramFolder() + "/Init.dll".
    static std::string TemplatePath();

    // Puts the frame into `host` and lets it fill it (a host without a layout
    // gets one without margins), its drawing shown.
    void Dock(QWidget *host);

    // ---- fields ------------------------------------------------------------------
    bool ShowGrid = false;
    bool ShowNorthArrow = false;
    bool ShowScaleBar = false;
    double ScaleBarLength = 20.0;  // drawing units; 0 or less: automatic
    const double MinGridPixels = 10.0;
    const double MinScaleBarPixels = 10.0;
    CadNavigator *sgPaintBox = nullptr;  // child of the frame, fills it
    QLabel *ImgN = nullptr;              // north-arrow picture, child of the navigator
    double GridStepX = 100.0, GridStepY = 100.0;
    double GridLabelDivisorX = 1.0, GridLabelDivisorY = 1.0;
    int GridDecimalsX = 0, GridDecimalsY = 0;  // 0..9
    TMessageReceiver *OwnerWindow = nullptr;
    std::string LastMouseText;  // text of the last move or button-down
    std::string LastDownText;   // text of the last button-down: the double click resends it
    std::vector<std::unique_ptr<TTmpEntity>> Overlay;
    std::vector<std::unique_ptr<TTmpEntity>> Captured;
    double InsertBoxCentreX = 0, InsertBoxCentreY = 0;
    double InsertDrawingCentreX = 0, InsertDrawingCentreY = 0;
    double InsertScaleX = 0, InsertScaleY = 0, InsertScaleZ = 0;
    QPoint SavedCentre;
    double SavedClientWidth = 0.0;
    double Box3D[6] = {0, 0, 0, 0, 0, 0};  // min X, max X, min Y, max Y, min Z, max Z
    bool RecreateFont = false;
    // The fit also keeps the overlay's points, lines and texts inside the view: set on the
    // section view, whose labels stand beside its points, out past the drawing.
    bool FitTakesMarks = false;

    // ---- drawing -------------------------------------------------------------------
    // The drawing, or null when the frame holds none.
    CadDocument *GetCADImage();
    const CadDocument *GetCADImage() const;
    // The entity most recently added; valid until the next change of the drawing.
    CadEntity *LastEntity();
    // Loads a drawing file (told by content) and fits it.  Throws EDrawingLoad
    // when it cannot; the previous drawing then stays.
    void LoadDrawing(const std::string &fileName);
    // Reloads the template, then empties the overlay and the captured list.
    // Throws EDrawingLoad when the template cannot be loaded; the drawing,
    // overlay and captured list then stay as they were.
    void ResetDrawing();
    // Which drawing the view shows: a new number at every reset or load, the same again when a
    // kept drawing is brought back. A page that keeps the number of its own last drawing tells
    // whether another page has drawn into the view since.
    unsigned ResetCount() const { return resets_; }
    // What the view shows now, to be brought back later; nothing without a drawing.
    std::optional<TKeptDrawing> KeepDrawing() const;
    // Shows a kept drawing again, its marks and its view: its zoom relative to the frame's width
    // as it is now, or fitted again when it was the last fit. The captured list is emptied.
    void BringBack(const TKeptDrawing &kept);
    void ZoomExtents();
    // After marks changed: fits again when the view still shows its last fit (nobody zoomed
    // or panned since), so that new marks stay inside.  Only with FitTakesMarks.
    void KeepFit();
    // The view is as the last fit of the marks left it.
    bool ShowsFit() const;
    void RotateView(int direction);  // 0..10, then fits
    int EntityCount() const;
    // Repaint soon; a transient mark painted directly goes with it.
    void Refresh();

    // ---- display flags ----------------------------------------------------------
    void SetShowGrid(bool on) { ShowGrid = on; }
    bool GetShowGrid() const { return ShowGrid; }
    void SetShowNorthArrow(bool on);
    bool GetShowNorthArrow() const { return ShowNorthArrow; }
    void SetShowScaleBar(bool on) { ShowScaleBar = on; }
    bool GetShowScaleBar() const { return ShowScaleBar; }
    void SetScaleBarLength(double length) { ScaleBarLength = length; }
    double GetScaleBarLength() const { return ScaleBarLength; }

    // ---- view state around re-docking ---------------------------------------
    void SaveView();
    // Rescales by current width / saved width about the centre (the navigator
    // keeps its centre across a resize).  Nothing when either width is 0 or less.
    // A view that SaveView found as its last fit of the marks left it is fitted
    // again instead (ZoomExtents).
    void RestoreView();

    // ---- captured list and teardown -------------------------------------------
    void ClearCaptured();
    int CapturedCount() const { return static_cast<int>(Captured.size()); }
    // Only once OwnerWindow is cleared: frees overlay, captured list and drawing.
    void ReleaseDrawing();

    // ---- mouse (the navigator's events; drawing coordinates) ----------------
    void sgPaintBoxMouseMove(const CadMouseEvent &e);
    void sgPaintBoxMouseDown(const CadMouseEvent &e);
    void sgPaintBoxDblClick(const CadMouseEvent &e);

    // ---- overlay -------------------------------------------------------------------
    void AddOverlayPoint(int kind, TColor colour, double x, double y, int size, std::string group,
                         std::string name);
    void AddOverlayLine(TColor colour, int width, double x1, double y1, double x2, double y2, std::string group,
                        std::string name);
    void AddOverlayText(std::string text, TColor colour, double x, double y, std::string group, std::string name);
    void AddOverlayLineEndText(std::string text, TColor colour, double x1, double y1, double x2, double y2,
                               double angle, std::string group, std::string name, bool readsOutward);
    // Removes the marks of that name (exact case), or every mark for "ALL";
    // repaints unless the overlay was empty.
    void RemoveOverlay(const std::string &name);
    void ClearOverlay();
    // Replacing marks while repainting only where they changed: Begin takes the
    // marks of these names out without a repaint, the marks added until End
    // take their place.  End repaints the boxes of the marks that differ, one
    // by one, from those taken out; the whole view when their number changed
    // or when other marks followed them (the new ones now lie on top).  The
    // overlay ends as RemoveOverlay of each name and the adds would leave it.
    void BeginOverlayUpdate(std::vector<std::string> names);
    void EndOverlayUpdate();
    // The pixels a mark may paint in the current view, with a margin; all of
    // the view for kinds whose extent is not worked out here.
    QRect MarkBounds(const TTmpEntity &e) const;
    // Repaint soon, only there: transient marks there go with it.
    void RefreshArea(const QRegion &area);

    // ---- painting ------------------------------------------------------------------
    // Grid, scale bar and overlay.  Called by the navigator after it painted the
    // drawing; called directly it paints over what the view shows.
    void sgPaintBoxPaint(QObject *sender = nullptr);
    static void TransformPoint(double &xo, double &yo, double x0o, double y0o, double x0, double y0, double sx,
                               double sy, double x, double y);
    // False (outputs unchanged) without a drawing.
    bool DrawingToScreen(double &px, double &py, double x, double y) const;
    void ScreenToDrawing(double &x, double &y, double px, double py) const;
    double LengthToPixels(double length) const;
    double PixelsToLength(double pixels) const;
    void PaintGrid();
    void PaintScaleBar();
    void PaintMarker(TColor colour, int kind, double x, double y, int size);
    void PaintLine(TColor colour, double x1, double y1, double x2, double y2);
    void PaintCircle(TColor colour, double cx, double cy, double radius);
    void PaintArc(TColor colour, double cx, double cy, double radius, double startDeg, double endDeg);
    void PaintPolyline(int count, const double *x, const double *y, TColor colour);
    void PaintSolid(TColor colour, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4);
    void PaintArrow(TColor colour, int headWidth, double x1, double y1, double x2, double y2, int headLength);
    void PaintFilledArrow(TColor colour, int headWidth, double x1, double y1, double x2, double y2,
                          int headLength);
    void PaintTextAt(const std::string &text, TColor colour, double x, double y);
    void PaintText(const std::string &text, TColor colour, double x, double y, double angle);
    void PaintLineEndText(const std::string &text, TColor colour, double x1, double y1, double x2, double y2,
                          double angle, bool readsOutward);
    void PaintBitmap(const std::string &fileName, double x1, double y1, double x2, double y2);
    void PaintEllipse(TColor colour, double x1, double y1, double x2, double y2, double x3, double y3);
    static double DirectionAngle(double x1, double y1, double x2, double y2);
    static double AngleToAzimuth(double a);
    static double AngleBetween(double ax, double ay, double az, double cx, double cy, double cz, double bx,
                               double by, double bz);
    // How the bitmap painter's retries end: `copy` is tried with the box's right
    // edge, narrowed by one pixel after each failure while (k - 1) / (right - k)
    // stays below 0.11; never with a box of no width, and at most 64 times.
    // Returns the number of copies tried.
    static int StretchWithRetries(int left, int right, const std::function<bool(int right)> &copy);

    // What the canvas's current font is (the text painters may leave it rotated).
    QFont CanvasFont() const { return canvasFont_; }
    int CanvasFontEscapement() const { return canvasEscapement_; }

    // ---- drawing entities and layers -------------------------------------------
    void AddEntity(CadEntity entity);
    void AddLayer(const std::string &name, TColor colour);
    void AddPoint(TColor colour, int lineWeight, double x, double y, double z, const std::string &layer);
    void AddLine(TColor colour, int lineWeight, double x1, double y1, double z1, double x2, double y2, double z2,
                 const std::string &layer);
    void AddCircle(TColor colour, int lineWeight, double radius, double cx, double cy, double cz,
                   const std::string &layer);
    void AddArc(TColor colour, int lineWeight, double radius, double cx, double cy, double cz, double startDeg,
                double endDeg, const std::string &layer);
    void AddText(const std::string &text, int hJust, double x, double y, double z, double height, double rotation,
                 int vJust, const std::string &faceName, TColor colour, int lineWeight, const std::string &layer);
    void AddLineEndTextScreen(const std::string &text, TColor colour, double x1, double y1, double x2, double y2,
                              double rotation, bool noWidth, const std::string &layer);
    void AddLineEndText(const std::string &text, TColor colour, double x1, double y1, double x2, double y2,
                        double rotation, bool side, const std::string &layer, double height);
    // Vertices read as X = Sta, Y = Z, Z = SegIdx, bulge = SegKind.
    void AddPolyline(const std::vector<TPolyVertex> &vertices, TColor colour, int lineWeight,
                     const std::string &layer, bool is3D);
    void AddDonut(TColor colour, const std::string &layer, double cx, double cy, double inner, double outer);
    void AddArrow(TColor colour, int lineWeight, double x1, double y1, double x2, double y2, double headSize,
                  const std::string &layer);
    void AddSolid(TColor colour, int lineWeight, const CadVec3 &p1, const CadVec3 &p2, const CadVec3 &p3,
                  const CadVec3 &p4, const std::string &layer);
    // Index of the style of that TrueType face; -1 after appending a new one.
    int TextStyleIndex(const std::string &faceName);
    void ShowLayer(const std::string &name, int mode);
    void DeleteLayerEntities(const std::string &layer);
    void ReplaceLayerText(const std::string &layer, const std::string &match, const std::string &newText);
    void CaptureLayerEntities(const std::string &layer, const std::string &entityType);
    // Throws EDrawingLoad when the file cannot be loaded.
    void InsertDrawing(const std::string &fileName, double x1, double y1, double x2, double y2,
                       double denominator);

    // ---- export -------------------------------------------------------------------
    // Kind 1: DXF under the name with ".DXF"; kind 3: JPEG picture of the frame
    // under the name with ".JPG".  True only when a file was written.
    bool ExportView(const std::string &fileName, int kind);
    // The name ExportView writes for that kind ("" for another kind).
    static std::string ExportFileName(const std::string &fileName, int kind);
    // What the frame shows, as a picture of its client size.
    QImage GrabView();
    // DXF under exactly that name, then "DXF 저장 완료" or "DXF 저장 실패".
    // Nothing without a drawing.  True when written.
    bool SaveDxf(const std::string &fileName);
    // Sets the orientation and returns the printer rectangle the drawing covers
    // at 1 drawing unit = 1 mm, centred on the page.
    TPrintRect GetPrintRect(QPrinter &printer, bool portrait);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Canvas;
    friend class Canvas;

    void SendMouse(unsigned msg, const std::string &text);
    std::string MouseText(const CadMouseEvent &e) const;
    void LoadTemplateAtStart();
    void PlaceNorthArrow();
    void PaintOverlayHook(QPainter &painter, const CadViewTransform &view);
    const CadViewTransform &ActiveView() const;
    void TextOut(QPainter &p, int x, int y, const std::string &text, TColor colour, int escapement);
    void RebuildFont(double angle);
    void ClearTransient();
    static void PrepareEntity(CadEntity &e, TColor colour, const std::string &layer);
    // Where a line-end text is put: its top-left pixel before turning.
    bool LineEndTextCorner(const std::string &text, double x1, double y1, double x2, double y2, bool readsOutward,
                           double &sx, double &sy) const;
    // False only when the mark surely paints nothing in the area.
    bool MarkMayTouch(const TTmpEntity &e, const QRegion &area) const;
    // The overlay's points, lines and texts as the fit takes them, measured in the current view.
    std::vector<TFitMark> OverlayFitMarks() const;
    // The drawing fitted first when asked (no view history), then the view made wide enough
    // for the marks; false when the drawing has no extents.
    bool FitMarksIn(bool fitDrawing);
    // What painting a text mark leaves in the canvas's font, for a mark not painted.
    void SkipTextMark(const TTmpEntity &e);

    int lastEntity_ = -1;
    bool released_ = false;
    unsigned resets_ = 0;
    unsigned drawings_ = 0;  // the numbers given to drawings so far
    // The view the last fit of the marks left, and a fit waiting for the view to get a size.
    bool fitShown_ = false;
    CadViewPoint fitCentre_;
    double fitScale_ = 0.0;
    bool marksFitPending_ = false;
    // SaveView found the view as its last fit left it: RestoreView fits it again.
    bool savedFit_ = false;
    // The painter of the paint in progress, and the view it paints through.
    QPainter *painter_ = nullptr;
    const CadViewTransform *paintView_ = nullptr;
    // Marks painted directly outside a paint: shown over the view until the
    // next refresh or change of the view.
    QImage transient_;
    CadViewTransform transientView_;
    QFont canvasFont_;
    int canvasEscapement_ = 0;  // tenths of a degree, counter-clockwise
    // The area of the navigator's paint event under way: marks wholly outside
    // it are not painted.
    QRegion paintArea_;
    bool paintAreaPending_ = false;
    const QRegion *skipOutside_ = nullptr;
    // An overlay update under way (BeginOverlayUpdate).
    bool updating_ = false;
    bool updateWasTail_ = true;
    std::size_t updateStart_ = 0;
    std::vector<std::unique_ptr<TTmpEntity>> updateOld_;
};

#endif
