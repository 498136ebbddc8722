/*
 * Keeps a picture of the loaded scans on pnlGL, drawn by an OpenGL widget or replaced by a plain
 * panel when no context can be made. Point arrays become display lists numbered by the table
 * ScanGLLists, and a list made before the widget has a context waits in PendingLists. An event
 * filter hands mouse and wheel input to the pnlGL functions, which change f1.ScanView, and the
 * next paint reads its matrices from there. SetupScanView has to come first; RenderGL drops
 * requests while ScanIdleDrawing is off or ScanViewBusy is above zero, and FinishGLLoad turns the
 * former back on.
 */
#include "ScanView.h"

#include "Fm1.h"

#include <QOffscreenSurface>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QVBoxLayout>

#include <GL/gl.h>
#include <GL/glu.h>

#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <map>

bool ScanIdleDrawing = false;
int ScanViewBusy = 0;

namespace {

// A list made before the view had its context: compiled when the context comes.
struct TPendingList {
    TGLListStyle Style;
    std::vector<TGLPoint3> Points;
};
// Keyed by list id. ClearGLLists empties it together with the id counter, so a waiting list cannot
// end up under a reused id.
std::map<int, TPendingList> PendingLists;

void EmitList(int id, const TGLListStyle& style, const TGLPoint3* p, std::size_t n)
{
    GLfloat smallest[2] = {1.0f, 1.0f};
    if (style.PointSize > 0.0f) glGetFloatv(GL_POINT_SIZE_RANGE, smallest);
    glNewList(static_cast<GLuint>(id), GL_COMPILE);
    if (style.PointSize > 0.0f) glPointSize(style.PointSize);
    const GLenum mode = style.Primitive == glpPoints ? GL_POINTS : style.Primitive == glpLineStrip ? GL_LINE_STRIP
                                                                                                      : GL_POLYGON;
    glBegin(mode);
    const TGLRgba c = GLColorOf(static_cast<std::uint32_t>(style.Colour), style.Alpha);
    glColor4ub(c.R, c.G, c.B, c.A);
    for (std::size_t i = 0; i < n; ++i) glVertex3d(p[i].X, p[i].Y, p[i].Z);
    glEnd();
    // The point size is GL state that outlives the list, so without this reset the lists called
    // after it would inherit its size.
    if (style.PointSize > 0.0f) glPointSize(smallest[0]);
    glEndList();
}

void LoadMatrix(GLenum mode, const TGLMatrix& m)
{
    glMatrixMode(mode);
    glLoadMatrixd(m.M);
}

// The view on pnlGL. The scan page's drawing is the lists of ScanGLLists; the matrices are the
// view state's.
class TScanGLWidget : public QOpenGLWidget {
public:
    TScanGLWidget(TF1& f1, QWidget* parent) : QOpenGLWidget(parent), f1_(f1)
    {
        setObjectName("ScanGLView");
    }

protected:
    void initializeGL() override
    {
        InitGLState();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const auto light = [](GLenum id, float a, float d, float s) {
            const GLfloat amb[4] = {a, a, a, 0.0f};
            const GLfloat dif[4] = {d, d, d, 0.0f};
            const GLfloat spe[4] = {s, s, s, 0.0f};
            glLightfv(id, GL_AMBIENT, amb);
            glLightfv(id, GL_DIFFUSE, dif);
            glLightfv(id, GL_SPECULAR, spe);
            glEnable(id);
        };
        light(GL_LIGHT0, 0.21f, 0.14f, 0.21f);
        light(GL_LIGHT1, 0.175f, 0.28f, 0.28f);
        light(GL_LIGHT2, 0.14f, 0.14f, 0.14f);
        glFrontFace(GL_CW);
        glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 0.5f);
        SetGLMaterial(0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.7f);
        CompilePending();
    }

    void paintGL() override
    {
        CompilePending();
        const TScanViewState& v = f1_.ScanView;
        glViewport(v.Viewport[0], v.Viewport[1], v.Viewport[2], v.Viewport[3]);
        LoadMatrix(GL_PROJECTION, v.Projection);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The pan is not part of v.ModelView; GLFrameModelview adds it anew for each frame.
        LoadMatrix(GL_MODELVIEW, GLFrameModelview(v));
        for (const tagScanDBInfo& e : ScanGLLists)
            if (e.Key >= 0) glCallList(static_cast<GLuint>(e.ListId));
        glPushMatrix();
        // GL transforms a light position by the modelview in force when it is set. Under the
        // identity the lights stay fixed to the viewer while the scene turns.
        glLoadIdentity();
        const GLenum ids[3] = {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2};
        for (int i = 0; i < 3; ++i) glLightfv(ids[i], GL_POSITION, v.GLLightPos[i]);
        glPopMatrix();
    }

private:
    void CompilePending()
    {
        for (auto& [id, list] : PendingLists) EmitList(id, list.Style, list.Points.data(), list.Points.size());
        PendingLists.clear();
    }

    TF1& f1_;
};

// The mouse and wheel on the view, whichever widget stands on pnlGL.
class TScanViewInput : public QObject {
public:
    TScanViewInput(TF1& f1, QObject* parent) : QObject(parent), f1_(f1) {}

    // True keeps the event from the widget, false lets it go on: mouse events end here, the wheel
    // is acted on and still passed along.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        try {
            switch (e->type()) {
            case QEvent::MouseButtonPress: {
                auto* m = static_cast<QMouseEvent*>(e);
                // Remembers that the right press was seen here. A right release without it is
                // dropped, which is why pnlGLMouseUp can tell GLMouseUp that the capture is held.
                if (m->button() == Qt::RightButton) captured_ = true;
                pnlGLMouseDown(f1_, ButtonOf(m->button()), Pos(m).x(), Pos(m).y());
                return true;
            }
            case QEvent::MouseMove: {
                auto* m = static_cast<QMouseEvent*>(e);
                int held = 0;
                if (m->buttons() & Qt::LeftButton) held |= glbLeft;
                if (m->buttons() & Qt::RightButton) held |= glbRight;
                pnlGLMouseMove(f1_, held, Pos(m).x(), Pos(m).y());
                return true;
            }
            case QEvent::MouseButtonRelease: {
                auto* m = static_cast<QMouseEvent*>(e);
                const bool wasCaptured = captured_;
                if (m->button() == Qt::RightButton) {
                    if (wasCaptured) pnlGLMouseUp(f1_, glbRight, Pos(m).x(), Pos(m).y());
                    captured_ = false;
                } else {
                    pnlGLMouseUp(f1_, ButtonOf(m->button()), Pos(m).x(), Pos(m).y());
                }
                return true;
            }
            case QEvent::MouseButtonDblClick:
                pnlGLDblClick(f1_);
                return true;
            case QEvent::Wheel: {
                auto* w = static_cast<QWheelEvent*>(e);
                if (w->angleDelta().y() != 0) FormMouseWheel(f1_, w->angleDelta().y() > 0, qobject_cast<QWidget*>(watched));
                return false;
            }
            default:
                return false;
            }
        } catch (...) {
            ShowMessage("Error - 801");
            return true;
        }
    }

private:
    static QPoint Pos(const QMouseEvent* m) { return m->position().toPoint(); }
    static TGLButton ButtonOf(Qt::MouseButton b)
    {
        return b == Qt::LeftButton ? glbLeft : b == Qt::RightButton ? glbRight : glbMiddle;
    }
    TF1& f1_;
    bool captured_ = false;
};

TScanGLWidget* GLWidgetOf(const TF1& f1) { return dynamic_cast<TScanGLWidget*>(f1.GLView); }

} // namespace

bool OpenGLAvailable()
{
    // The offscreen platform can still create a context through a display it
    // finds in the environment, but its widgets cannot show one: Qt 6.4 then
    // crashes when the GL widget is shown. Only a platform with real windows counts.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return false;
    QOpenGLContext probe;
    return probe.create();
}

bool ScanViewIsGL(const TF1& f1) { return GLWidgetOf(f1) != nullptr; }

void SetupScanView(TF1& f1)
{
    f1.ScanView.GLViewBox = UnitGLBox;
    f1.ScanView.GLViewBoxInit = UnitGLBox;
    auto* layout = new QVBoxLayout(f1.pnlGL);
    layout->setContentsMargins(0, 0, 0, 0);
    if (OpenGLAvailable()) {
        f1.GLView = new TScanGLWidget(f1, f1.pnlGL);
    } else {
        auto* panel = new TPanel(f1.pnlGL, NoOpenGLText);
        panel->SetName("pnlNoGL");
        panel->SetColor(clWhite);
        f1.GLView = panel;
    }
    layout->addWidget(f1.GLView);
    // Installed on whichever widget was made, and owned by it, so the filter goes when the widget
    // it watches goes.
    f1.GLView->installEventFilter(new TScanViewInput(f1, f1.GLView));
    // Has to be on before RenderGL, which would otherwise drop the request for the first frame.
    ScanIdleDrawing = true;
    RenderGL(f1);
    f1.ScanView.GLPan = {};
    f1.ScanView.GLPanAnchorX = f1.ScanView.GLPanAnchorY = 0;
    f1.pnlGL->SetColor(clWhite);
}

void InitGLState()
{
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glShadeModel(GL_SMOOTH);
    glClearDepth(2.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Lets the glColor4ub inside each list set the lit material; with lighting on the colours
    // would otherwise have no effect.
    glEnable(GL_COLOR_MATERIAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_LIGHTING);
    // Zooming scales the modelview and with it the normals; normalising keeps the brightness the
    // same at each zoom.
    glEnable(GL_NORMALIZE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void SetGLMaterial(float ar, float ag, float ab, float dr, float dg, float db, float sr, float sg, float sb, float a)
{
    const GLfloat amb[4] = {ar, ag, ab, a};
    const GLfloat dif[4] = {dr, dg, db, a};
    const GLfloat spe[4] = {sr, sg, sb, a};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, amb);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, dif);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, spe);
    // GL accepts a shininess from 0 to 128, so a has to lie between 0 and 1: 0.7 gives 89.6.
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, a * 128.0f);
}

void SetupGLProjection(TF1& f1)
{
    const QWidget* w = f1.GLView ? f1.GLView : f1.pnlGL;
    SetGLProjection(f1.ScanView, w->width(), w->height());
}

void RenderGL(TF1& f1)
{
    // update() only queues a paint, so several requests before the next pass of the event loop
    // merge into one frame. With the panel in place nothing happens.
    if (!ScanIdleDrawing || ScanViewBusy > 0) return;
    if (TScanGLWidget* w = GLWidgetOf(f1)) w->update();
}

void ClearGLLists(TF1& f1)
{
    TScanGLWidget* w = GLWidgetOf(f1);
    // glDeleteLists works on the current context; before there is one, no list has been compiled
    // and only the tables need clearing.
    if (w && w->context()) {
        w->makeCurrent();
        for (const tagScanDBInfo& e : ScanGLLists)
            if (e.Key >= 0) glDeleteLists(static_cast<GLuint>(e.ListId), 1);
        w->doneCurrent();
    }
    PendingLists.clear();
    LastGLListId = 0;
    ScanGLLists.clear();
}

void ReleaseScanView(TF1& f1)
{
    ScanPageActive = 0;
    ClearGLLists(f1);
    // The widget owns its context and frees it with itself; from here on it draws nothing.
    ScanIdleDrawing = false;
}

int CompileGLList(TF1& f1, int key, const TGLListStyle& style, const std::vector<TGLPoint3>& points,
                  std::size_t from, std::size_t count, bool restartBox)
{
    // from is clamped first, because points.size() - from is unsigned and would wrap round. With
    // 10 points, from 8 and count 5 leave 2 points; from 12 leaves an empty list that still gets
    // an entry.
    from = std::min(from, points.size());
    count = std::min(count, points.size() - from);
    const int id = NewGLListEntry(key);
    GLListEntry(id)->Vertices = static_cast<std::int64_t>(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Only a first vertex restarts the box, so an empty list leaves the old box standing.
        if (i == 0 && restartBox) StartGLBox(ScanSceneBox, points[from]);
        else GrowGLBox(ScanSceneBox, points[from + i]);
    }
    TScanGLWidget* w = GLWidgetOf(f1);
    // Without OpenGL the entry and the scene box are still kept, so the view maths has the same
    // data.
    if (!w) return id;
    if (w->context()) {
        w->makeCurrent();
        EmitList(id, style, points.data() + from, count);
        w->doneCurrent();
    } else {
        // The points are copied, since the caller's array may be gone or changed by the time the
        // context exists.
        PendingLists[id] = {style, std::vector<TGLPoint3>(points.begin() + static_cast<std::ptrdiff_t>(from),
                                                          points.begin() + static_cast<std::ptrdiff_t>(from + count))};
    }
    return id;
}

void DeleteGLListsByKey(TF1& f1, int key)
{
    const std::vector<int> ids = MarkGLListsDeleted(key);
    TScanGLWidget* w = GLWidgetOf(f1);
    if (w && w->context() && !ids.empty()) {
        w->makeCurrent();
        for (int id : ids) glDeleteLists(static_cast<GLuint>(id), 1);
        w->doneCurrent();
    }
    // Also drops lists still waiting, or CompilePending would later create a list for an entry
    // marked deleted.
    for (int id : ids) PendingLists.erase(id);
}

void DrawGLScene(TF1& f1)
{
    // repaint() draws before it returns, unlike the queued update() of RenderGL, so a drag follows
    // the mouse.
    if (TScanGLWidget* w = GLWidgetOf(f1)) w->repaint();
}

void ResetWholeGLView(TF1& f1)
{
    ResetGLView(f1.ScanView, CountGLLists(-1) > 0, ScanSceneBox);
    // The projection is fitted under the old modelview: a strong zoom gives a deeper range.
    SetupGLProjection(f1);
    f1.ScanView.ModelView = GLDefaultView();
}

void FinishGLLoad(TF1& f1)
{
    ResetWholeGLView(f1);
    if (TScanGLWidget* w = GLWidgetOf(f1); w && w->context()) {
        w->makeCurrent();
        SetGLMaterial(0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.7f);
        w->doneCurrent();
    }
    ScanIdleDrawing = true;
    RenderGL(f1);
}

void pnlGLMouseDown(TF1& f1, TGLButton button, int x, int y)
{
    if (ScanViewBusy > 0) return;
    if (f1.edMinDist) f1.edMinDist->setFocus();
    GLMouseDown(f1.ScanView, button, x, y, ScanViewIsGL(f1));
    if (button == glbRight) f1.setCursor(Qt::PointingHandCursor);
}

void pnlGLMouseMove(TF1& f1, int held, int x, int y)
{
    if (ScanViewBusy > 0) return;
    if (GLMouseMove(f1.ScanView, held, x, y)) DrawGLScene(f1);
}

void pnlGLMouseUp(TF1& f1, TGLButton button, int x, int y)
{
    // Comes before the busy test so that work started during a drag does not leave the hand cursor
    // behind.
    if (button == glbRight) f1.unsetCursor();
    if (ScanViewBusy > 0) return;
    GLMouseUp(f1.ScanView, button, x, y, ScanViewIsGL(f1), true);
}

void pnlGLDblClick(TF1& f1)
{
    if (ScanViewBusy > 0) return;
    ResetWholeGLView(f1);
    RenderGL(f1);
}

void FormMouseWheel(TF1& f1, bool up, QWidget* under)
{
    if (ScanViewBusy > 0 || ScanPageActive == 0) return;
    if (!under || (under != f1.GLView && under != f1.pnlGL)) return;
    // The steps multiply and do not cancel: one turn up and one down give 1.2 x 0.8 = 0.96. The
    // projection is left as it was.
    ZoomGLView(f1.ScanView, up ? GLZoomIn : GLZoomOut);
    RenderGL(f1);
}
