#include "ScanView.h"

#include "Fm1.h"

#include <QOffscreenSurface>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QVBoxLayout>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

std::vector<tagScanDBInfo> ScanGLLists;
int LastGLListId = 0;
bool ScanIdleDrawing = false;

namespace {

// The view on pnlGL. The scan page's drawing is the lists of ScanGLLists.
class TScanGLWidget : public QOpenGLWidget {
public:
    TScanGLWidget(TF1& f1, QWidget* parent) : QOpenGLWidget(parent), f1_(f1)
    {
        setObjectName("ScanGLView");
    }

protected:
    void initializeGL() override
    {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        InitGLState();
        SetupGLProjection(f1_);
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
    }

    void paintGL() override
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        for (const tagScanDBInfo& e : ScanGLLists)
            if (e.Key >= 0) glCallList(static_cast<GLuint>(e.ListId));
        glPushMatrix();
        glLoadIdentity();
        const GLenum ids[3] = {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2};
        for (int i = 0; i < 3; ++i) glLightfv(ids[i], GL_POSITION, f1_.ScanView.GLLightPos[i]);
        glPopMatrix();
        glPopMatrix();
    }

private:
    TF1& f1_;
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
    glEnable(GL_COLOR_MATERIAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_LIGHTING);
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
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, a * 128.0f);
}

bool FitGLOrtho(const TGLBox& box, double aspect, TGLOrtho& ortho)
{
    const double cx = (box.Left + box.Right) / 2, cy = (box.Top + box.Bottom) / 2, cz = (box.Near + box.Far) / 2;
    const double d = std::sqrt((box.Left - cx) * (box.Left - cx) + (box.Top - cy) * (box.Top - cy) +
                               (box.Near - cz) * (box.Near - cz));
    const double zmin = std::min(box.Near, box.Far), zmax = std::max(box.Near, box.Far);
    const double m = std::max(std::fabs(zmin - d - 1), std::fabs(zmax + d + 1));
    const double dx = box.Right - box.Left, dy = box.Top - box.Bottom;
    if (dy == 0.0 || aspect <= 0.0) return false;
    ortho = {box.Left, box.Right, box.Bottom, box.Top, -m, m};
    if (dx / dy > 1.0) {
        ortho.Bottom = cy - dx / aspect / 2;
        ortho.Top = ortho.Bottom + dx / aspect;
    } else {
        ortho.Left = cx - dy * aspect / 2;
        ortho.Right = ortho.Left + dy * aspect;
    }
    return true;
}

void SetupGLProjection(TF1& f1)
{
    TScanGLWidget* w = GLWidgetOf(f1);
    if (!w || !w->context()) return;
    const int width = std::max(1, w->width()), height = std::max(1, w->height());
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    TGLOrtho o;
    if (FitGLOrtho(f1.ScanView.GLViewBox, double(width) / height, o)) glOrtho(o.Left, o.Right, o.Bottom, o.Top, o.Near, o.Far);
    glMatrixMode(static_cast<GLenum>(mode));
}

void RenderGL(TF1& f1)
{
    if (!ScanIdleDrawing) return;
    if (TScanGLWidget* w = GLWidgetOf(f1)) w->update();
}

void ClearGLLists(TF1& f1)
{
    TScanGLWidget* w = GLWidgetOf(f1);
    if (w && w->context()) {
        w->makeCurrent();
        for (const tagScanDBInfo& e : ScanGLLists)
            if (e.Key >= 0) glDeleteLists(static_cast<GLuint>(e.ListId), 1);
        w->doneCurrent();
    }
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
