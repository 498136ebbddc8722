// The scan view's maths without a display: matrices as the GL keeps them, the
// scene box, the reset, rotation and zoom about the view centre, the fit of the
// orthographic projection, unprojection for panning and the mouse state. The
// GL widget only loads what these compute.
#ifndef SCAN3D_SCANVIEWMATH_H
#define SCAN3D_SCANVIEWMATH_H

#include "ScanViewState.h"

#include <cstdint>
#include <vector>

// ---- matrices (column-major, as the GL reads them) ----
TGLMatrix GLIdentity();
// a * b: b is applied first.
TGLMatrix GLMultiply(const TGLMatrix &a, const TGLMatrix &b);
TGLMatrix GLTranslation(double x, double y, double z);
TGLMatrix GLScaling(double s);
// Rotation by `degrees` about the axis (x, y, z), as the GL's rotate: the identity for a null axis.
TGLMatrix GLRotation(double degrees, double x, double y, double z);
// The view after a reset: from (0, 0, 1) towards the origin, +Y up.
TGLMatrix GLDefaultView();
TGLPoint3 GLTransform(const TGLMatrix &m, const TGLPoint3 &p);
// False for a singular matrix (out untouched).
bool GLInvert(const TGLMatrix &m, TGLMatrix &out);

// ---- the scene box ----
// The first vertex of an operation that restarts the box sets it; every other one grows it.
void StartGLBox(TGLBox &box, const TGLPoint3 &p);
void GrowGLBox(TGLBox &box, const TGLPoint3 &p);

// ---- the view ----
// Pan 0; the view box becomes the scene box when the table holds a live list, else the unit
// box; the centre, the light spacing (3 x centre to the corner left, top, near) and the three
// directional lights above the scene follow.
void ResetGLView(TScanViewState &view, bool haveLists, const TGLBox &sceneBox);
// The screen's horizontal (0) or vertical (1) axis in model coordinates under the modelview.
TGLPoint3 GLRotationAxis(const TGLMatrix &modelview, int axis);
// Turns the modelview by `degrees` about a screen axis through the view centre.
void RotateGLView(TScanViewState &view, int axis, double degrees);
// Scales the modelview by `factor` about the view centre: 1.2 a wheel turn up, 0.8 down.
void ZoomGLView(TScanViewState &view, double factor);
inline constexpr double GLZoomIn = 1.2, GLZoomOut = 0.8;

// Orthographic extents fitted to a box for a viewport aspect (width / height): a wide box
// (dx / dy > 1) keeps its width and takes the height from the aspect, a tall one keeps its
// height. The depth range covers the box as the modelview turns it. False when the box has
// no height (the projection then stays the identity).
struct TGLOrtho {
    double Left = 0.0, Right = 0.0, Bottom = 0.0, Top = 0.0, Near = 0.0, Far = 0.0;
};
bool FitGLOrtho(const TGLBox &box, double aspect, TGLOrtho &ortho, const TGLMatrix &modelview = GLIdentity());
TGLMatrix GLOrthoMatrix(const TGLOrtho &o);
// Viewport and projection of the view box for a viewport of width x height pixels.
void SetGLProjection(TScanViewState &view, int width, int height);

// The model point under a window position (origin at the bottom left, as the GL counts) at
// window depth `winZ`; false when the matrices cannot be inverted.
bool GLUnproject(double x, double y, double winZ, const TGLMatrix &modelview, const TGLMatrix &projection,
                 const int viewport[4], TGLPoint3 &out);
// The model point under window position (x, y) at depth 0 under the view's matrices, the zero
// point when it cannot be unprojected.
TGLPoint3 UnprojectWindowPoint(const TScanViewState &view, double x, double y);
// The translation a frame applies for the pan: the model vector from the point under (0, 0)
// to the point under (pan.x, -pan.y).
TGLPoint3 GLPanTranslation(const TScanViewState &view);
// The modelview a frame draws with: the view's own with the pan applied.
TGLMatrix GLFrameModelview(const TScanViewState &view);

// ---- the mouse ----
enum TGLButton { glbNone = 0, glbLeft = 1, glbRight = 2, glbMiddle = 4 };
// Button down: left starts a turn (when the view draws), right anchors the pan.
void GLMouseDown(TScanViewState &view, TGLButton button, int x, int y, bool haveGL);
// A move with `held` buttons: a right drag pans, a left drag turns one degree per pixel. True
// when a frame is to be drawn.
bool GLMouseMove(TScanViewState &view, int held, int x, int y);
// Button up: left ends the turn; right (when the view holds the capture) sets the pan last.
void GLMouseUp(TScanViewState &view, TGLButton button, int x, int y, bool haveGL, bool captured);

// ---- the list table ----
// One display list of the scan view: its id, what it shows (1 scan points, 10 axis, 100 design
// outline, 200 station points; -1 deleted), and the vertices put into it.
struct tagScanDBInfo {
    std::int32_t ListId = 0;
    std::int32_t Key = 0;
    std::int64_t Vertices = 0;
};
extern std::vector<tagScanDBInfo> ScanGLLists;
extern int LastGLListId;
// Minimum and maximum of E, N, Z over the vertices put into the lists.
extern TGLBox ScanSceneBox;
// Appends the entry of a new list (id LastGLListId + 1) and returns its id.
int NewGLListEntry(int key);
// Marks every entry of `key` deleted; the ids that were live.
std::vector<int> MarkGLListsDeleted(int key);
// Entries of `key`; a key below 0 counts the live entries.
int CountGLLists(int key);
// The entry of a list id (nullptr when the table has none).
tagScanDBInfo *GLListEntry(int id);

// ---- colours ----
// A colour value 0x00BBGGRR and an alpha 0..255 as four bytes red, green, blue, alpha.
struct TGLRgba {
    std::uint8_t R = 0, G = 0, B = 0, A = 0;
    bool operator==(const TGLRgba &) const = default;
};
TGLRgba GLColorOf(std::uint32_t colour, int alpha);

#endif
