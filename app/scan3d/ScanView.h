// The scan page's OpenGL view as start-up and shut-down need it: the probe for
// OpenGL, the view widget on pnlGL (or a plain panel saying there is no
// OpenGL), its fixed rendering state, lights and material, the display-list
// table and the redraw hook.
#ifndef SCAN3D_SCANVIEW_H
#define SCAN3D_SCANVIEW_H

#include "ScanViewMath.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TF1;
class QWidget;

// True when an OpenGL context can be made on this display. Qt's GL widget
// must not be shown where it cannot (the offscreen platform is such a place).
bool OpenGLAvailable();

// Text of the panel shown on pnlGL without OpenGL.
inline constexpr const char* NoOpenGLText = "OpenGL을 사용할 수 없어 스캔 화면을 표시하지 않습니다.";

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

// ---- lists ----
// Compiles one list of `key` from a filled array at once: nothing else reaches the GL while it
// is open. The entry counts its vertices; the scene box restarts at the first vertex or grows.
enum TGLPrimitive { glpPoints, glpLineStrip, glpPolygon };
struct TGLListStyle {
    TGLPrimitive Primitive = glpPoints;
    int Colour = 0;          // 0x00BBGGRR
    int Alpha = 255;
    float PointSize = 0.0f;  // > 0: this size inside the list, the smallest size after it
};
int CompileGLList(TF1& f1, int key, const TGLListStyle& style, const std::vector<TGLPoint3>& points,
                  std::size_t from, std::size_t count, bool restartBox);
// Deletes the lists of `key` and marks their entries -1.
void DeleteGLListsByKey(TF1& f1, int key);
// Draws a frame now.
void DrawGLScene(TF1& f1);

// ---- view commands ----
// The whole scene again: reset, projection (under the old modelview), the default view.
void ResetWholeGLView(TF1& f1);
// The end of every load: the whole scene, the material, the redraw hook back on.
void FinishGLLoad(TF1& f1);
// While lists are built or every station is saved, the view's mouse and wheel are ignored.
extern int ScanViewBusy;

// The mouse on the view (the GL widget, or the panel standing in for it).
void pnlGLMouseDown(TF1& f1, TGLButton button, int x, int y);
void pnlGLMouseMove(TF1& f1, int held, int x, int y);
void pnlGLMouseUp(TF1& f1, TGLButton button, int x, int y);
void pnlGLDblClick(TF1& f1);
// Wheel turns over the view while the scan page is shown: up enlarges by 1.2, down by 0.8.
void FormMouseWheel(TF1& f1, bool up, QWidget* under);

#endif
