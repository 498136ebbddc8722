// State of the scan page's 3D view that the main window keeps. Plain values:
// view and projection maths work on them without a display.
#ifndef SCAN3D_SCANVIEWSTATE_H
#define SCAN3D_SCANVIEWSTATE_H

// Box in model coordinates (X = E, Y = N, Z = elevation, m): left = min E,
// top = max N, near = min Z, right = max E, bottom = min N, far = max Z.
struct TGLBox {
    double Left = 0.0, Top = 0.0, Near = 0.0, Right = 0.0, Bottom = 0.0, Far = 0.0;
    bool operator==(const TGLBox&) const = default;
};

// The unit box, -0.5 .. 0.5 on every axis: the view of an empty scene.
constexpr TGLBox UnitGLBox{-0.5, 0.5, -0.5, 0.5, -0.5, 0.5};

struct TGLPoint3 {
    double X = 0.0, Y = 0.0, Z = 0.0;
    bool operator==(const TGLPoint3&) const = default;
};

// A 4 x 4 matrix in the GL's column-major order.
struct TGLMatrix {
    double M[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    bool operator==(const TGLMatrix&) const = default;
};

struct TScanViewState {
    TGLBox GLViewBox;          // box the projection is fitted to
    TGLBox GLViewBoxInit;      // copy kept as the initial box
    TGLPoint3 GLViewCentre;    // pivot of rotation and zoom
    TGLPoint3 GLPan;           // pan offset in window pixels (z stays 0)
    double GLCamDist = 0.0;    // spacing of the lights
    float GLLightPos[3][4] = {};
    int GLPanAnchorX = 0, GLPanAnchorY = 0;
    bool GLLeftDrag = false;
    int GLLastMouseX = 0, GLLastMouseY = 0;
    // The matrices and viewport the frames draw with; the modelview carries rotation and zoom.
    TGLMatrix ModelView;
    TGLMatrix Projection;
    int Viewport[4] = {0, 0, 1, 1};
};

#endif
