// The scan page's OpenGL view as start-up and shut-down need it: the probe for
// OpenGL, the view widget on pnlGL (or a plain panel saying there is no
// OpenGL), its fixed rendering state, lights and material, the display-list
// table and the redraw hook.
#ifndef SCAN3D_SCANVIEW_H
#define SCAN3D_SCANVIEW_H

#include "ScanViewState.h"

#include <cstdint>
#include <vector>

class TF1;
class QWidget;

// True when an OpenGL context can be made on this display. Qt's GL widget
// must not be shown where it cannot (the offscreen platform is such a place).
bool OpenGLAvailable();

// Text of the panel shown on pnlGL without OpenGL.
inline constexpr const char* NoOpenGLText = "OpenGL을 사용할 수 없어 스캔 화면을 표시하지 않습니다.";

// One display list of the scan view: its id and what it shows (1 scan points,
// 10 axis, 100 design outline, 200 station points; -1 deleted).
struct tagScanDBInfo {
    std::int32_t ListId = 0;
    std::int32_t Key = 0;
};
extern std::vector<tagScanDBInfo> ScanGLLists;
extern int LastGLListId;
// Loads switch the redraw hook off while they build lists.
extern bool ScanIdleDrawing;

// Window creation: the unit view box, the view widget on pnlGL (or the
// no-OpenGL panel), its state, lights and material; the first frame; the
// redraw hook on. f1.GLView is the widget put on pnlGL.
void SetupScanView(TF1& f1);
// True when f1's scan view draws with OpenGL.
bool ScanViewIsGL(const TF1& f1);

// Fixed state; needs a current context.
void InitGLState();
// Front and back material: colours with alpha a, shininess a x 128.
void SetGLMaterial(float ar, float ag, float ab, float dr, float dg, float db, float sr, float sg, float sb, float a);
// Viewport and orthographic projection fitted to the view box.
void SetupGLProjection(TF1& f1);
// The redraw hook: asks the view for a frame while idle drawing is on.
void RenderGL(TF1& f1);
// Deletes every list still in the table and empties it.
void ClearGLLists(TF1& f1);
// Shut-down: ScanPageActive 0, lists cleared, the context let go.
void ReleaseScanView(TF1& f1);

// Orthographic extents fitted to a box for a viewport aspect (width / height):
// a wide box (dx / dy > 1) keeps its width and takes the height from the
// aspect, a tall one keeps its height. False when the box has no height.
struct TGLOrtho {
    double Left = 0.0, Right = 0.0, Bottom = 0.0, Top = 0.0, Near = 0.0, Far = 0.0;
};
bool FitGLOrtho(const TGLBox& box, double aspect, TGLOrtho& ortho);

#endif
