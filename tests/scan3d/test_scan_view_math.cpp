// The scan view's maths: reset, zoom, rotation and pan about the view centre, the projection's
// fit, unprojection, colours and the list table. Window positions are checked by projecting
// model points through the matrices the frames draw with.
#include "ScanViewMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kTol = 1e-9;

// Window position (GL: origin bottom left) of a model point under the frame's matrices.
TGLPoint3 WindowOf(const TScanViewState& v, const TGLPoint3& p)
{
    const TGLMatrix pm = GLMultiply(v.Projection, GLFrameModelview(v));
    const TGLPoint3 ndc = GLTransform(pm, p);  // orthographic: w stays 1
    return {v.Viewport[0] + (ndc.X + 1) / 2 * v.Viewport[2], v.Viewport[1] + (ndc.Y + 1) / 2 * v.Viewport[3],
            (ndc.Z + 1) / 2};
}

void ExpectNear(const TGLPoint3& a, const TGLPoint3& b, double tol = kTol)
{
    EXPECT_NEAR(a.X, b.X, tol);
    EXPECT_NEAR(a.Y, b.Y, tol);
    EXPECT_NEAR(a.Z, b.Z, tol);
}

// A view of the box as a load leaves it: reset, projection, default view.
TScanViewState LoadedView(const TGLBox& box, int w = 800, int h = 600)
{
    TScanViewState v;
    ResetGLView(v, true, box);
    SetGLProjection(v, w, h);
    v.ModelView = GLDefaultView();
    return v;
}

const TGLBox kScene{100, 260, 5, 140, 200, 15};  // E 100..140, N 200..260, Z 5..15

TEST(ScanViewMath, ResetFramesTheSceneOrTheUnitBoxWithoutLists)
{
    TScanViewState v;
    v.GLPan = {3, 4, 0};
    ResetGLView(v, false, kScene);
    EXPECT_EQ(v.GLViewBox, UnitGLBox);
    EXPECT_EQ(v.GLViewCentre, (TGLPoint3{0, 0, 0}));
    EXPECT_EQ(v.GLPan, (TGLPoint3{}));
    const double d = 3 * std::sqrt(0.75);
    EXPECT_NEAR(v.GLCamDist, d, kTol);
    const float expect[3][4] = {{float(-d), float(d), float(d), 0}, {0, 0, float(d), 0}, {float(d), float(d), float(d), 0}};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(v.GLLightPos[i][k], expect[i][k]) << i << "," << k;

    ResetGLView(v, true, kScene);
    EXPECT_EQ(v.GLViewBox, kScene);
    ExpectNear(v.GLViewCentre, {120, 230, 10});
    EXPECT_NEAR(v.GLCamDist, 3 * std::sqrt(400.0 + 900.0 + 25.0), kTol);
    // The unit box fills a square viewport: its corners land on the window's corners.
    TScanViewState u;
    ResetGLView(u, false, kScene);
    SetGLProjection(u, 400, 400);
    u.ModelView = GLDefaultView();
    ExpectNear(WindowOf(u, {-0.5, -0.5, 0}), {0, 0, WindowOf(u, {-0.5, -0.5, 0}).Z});
    ExpectNear(WindowOf(u, {0.5, 0.5, 0}), {400, 400, WindowOf(u, {0.5, 0.5, 0}).Z});
}

TEST(ScanViewMath, WheelScalesAboutTheViewCentre)
{
    const TGLPoint3 c{120, 230, 10}, p{130, 240, 12};
    TScanViewState v = LoadedView(kScene);
    const TGLMatrix before = v.ModelView;
    for (int i = 0; i < 10; ++i) ZoomGLView(v, GLZoomIn);
    // In eye space the point moves away from the centre by 1.2^10, the centre stays.
    const TGLPoint3 ec = GLTransform(before, c), ep = GLTransform(v.ModelView, p), ec2 = GLTransform(v.ModelView, c);
    ExpectNear(ec2, ec, 1e-9);
    const double k = std::pow(1.2, 10);
    ExpectNear({ep.X - ec.X, ep.Y - ec.Y, ep.Z - ec.Z}, {10 * k, 10 * k, 2 * k}, 1e-9);
    // One turn up and one down is 0.96, not 1.
    TScanViewState w = LoadedView(kScene);
    ZoomGLView(w, GLZoomIn);
    ZoomGLView(w, GLZoomOut);
    const TGLPoint3 q = GLTransform(w.ModelView, p), qc = GLTransform(w.ModelView, c);
    EXPECT_NEAR((q.X - qc.X) / 10, 0.96, 1e-12);
}

TEST(ScanViewMath, LeftDragTurnsAboutTheScreenAxesThroughTheCentre)
{
    const TGLPoint3 c{120, 230, 10};
    TScanViewState v = LoadedView(kScene);
    GLMouseDown(v, glbLeft, 50, 50, true);
    EXPECT_TRUE(GLMouseMove(v, glbLeft, 50, 60));  // ten pixels down
    // Eye-space offsets from the centre turned by 10 degrees about the screen's x axis.
    const double a = 10 * std::numbers::pi / 180;
    const TGLPoint3 ec = GLTransform(v.ModelView, c);
    ExpectNear(ec, GLTransform(GLDefaultView(), c));
    const TGLPoint3 up = GLTransform(v.ModelView, {c.X, c.Y + 1, c.Z});
    ExpectNear({up.X - ec.X, up.Y - ec.Y, up.Z - ec.Z}, {0, std::cos(a), std::sin(a)});
    // After a turn about the vertical axis, a drag down still turns about the screen's x axis.
    TScanViewState w = LoadedView(kScene);
    RotateGLView(w, 1, 90);
    const TGLMatrix turned = w.ModelView;
    RotateGLView(w, 0, 30);
    const TGLPoint3 probe{c.X + 1, c.Y + 2, c.Z + 3};
    const TGLPoint3 e0 = GLTransform(turned, probe), e1 = GLTransform(w.ModelView, probe),
                    ce = GLTransform(turned, c);
    const double b = 30 * std::numbers::pi / 180;
    const TGLPoint3 r0{e0.X - ce.X, e0.Y - ce.Y, e0.Z - ce.Z};
    ExpectNear({e1.X - ce.X, e1.Y - ce.Y, e1.Z - ce.Z},
               {r0.X, r0.Y * std::cos(b) - r0.Z * std::sin(b), r0.Y * std::sin(b) + r0.Z * std::cos(b)});
    // Without a view to draw the left button starts nothing; a move without buttons does nothing.
    TScanViewState x = LoadedView(kScene);
    GLMouseDown(x, glbLeft, 0, 0, false);
    EXPECT_TRUE(GLMouseMove(x, glbLeft, 0, 30));
    EXPECT_EQ(x.ModelView, GLDefaultView());
    EXPECT_FALSE(GLMouseMove(x, glbNone, 10, 10));
}

TEST(ScanViewMath, RightDragMovesTheScenePixelForPixel)
{
    TScanViewState v = LoadedView(kScene);
    const TGLPoint3 p{110, 220, 10};
    const TGLPoint3 w0 = WindowOf(v, p);
    GLMouseDown(v, glbRight, 200, 200, true);
    EXPECT_TRUE(GLMouseMove(v, glbRight, 300, 250));
    GLMouseUp(v, glbRight, 300, 250, true, true);
    EXPECT_EQ(v.GLPan, (TGLPoint3{100, 50, 0}));
    // 100 right and 50 down on the screen: the GL's window y runs upward.
    const TGLPoint3 w1 = WindowOf(v, p);
    EXPECT_NEAR(w1.X - w0.X, 100, 1e-6);
    EXPECT_NEAR(w1.Y - w0.Y, -50, 1e-6);
    // A second drag continues from there.
    GLMouseDown(v, glbRight, 10, 10, true);
    GLMouseMove(v, glbRight, 20, 30);
    EXPECT_EQ(v.GLPan, (TGLPoint3{110, 70, 0}));
    // The pan lives in the frame only: the view's own modelview is untouched.
    EXPECT_EQ(v.ModelView, GLDefaultView());
    // A release the view does not hold leaves the pan.
    GLMouseUp(v, glbRight, 500, 500, true, false);
    EXPECT_EQ(v.GLPan, (TGLPoint3{110, 70, 0}));
}

TEST(ScanViewMath, ProjectionFitsTheBoxAndFallsBackOnABoxWithoutHeight)
{
    TGLOrtho o;
    // Unit box in a 2:1 viewport: not wider than tall, so the height stays and the width doubles.
    ASSERT_TRUE(FitGLOrtho(UnitGLBox, 2.0, o));
    EXPECT_DOUBLE_EQ(o.Bottom, -0.5);
    EXPECT_DOUBLE_EQ(o.Top, 0.5);
    EXPECT_DOUBLE_EQ(o.Left, -1.0);
    EXPECT_DOUBLE_EQ(o.Right, 1.0);
    // Depth: the half diagonal plus one on each side of the box's z range.
    const double d = std::sqrt(0.75);
    EXPECT_DOUBLE_EQ(o.Far, 0.5 + d + 1);
    EXPECT_DOUBLE_EQ(o.Near, -(0.5 + d + 1));
    // A wide box (10 x 2) in a square viewport keeps its width; the height becomes 10 about the centre.
    ASSERT_TRUE(FitGLOrtho({0, 4, 0, 10, 2, 0}, 1.0, o));
    EXPECT_DOUBLE_EQ(o.Left, 0);
    EXPECT_DOUBLE_EQ(o.Right, 10);
    EXPECT_DOUBLE_EQ(o.Bottom, -2);
    EXPECT_DOUBLE_EQ(o.Top, 8);
    // A box of no height (all points at one northing) leaves the projection the identity.
    EXPECT_FALSE(FitGLOrtho({0, 1, 0, 10, 1, 0}, 1.0, o));
    TScanViewState flat;
    ResetGLView(flat, true, {0, 1, 0, 10, 1, 5});
    flat.Projection = GLScaling(3);
    SetGLProjection(flat, 300, 200);
    EXPECT_EQ(flat.Projection, GLIdentity());
    // A strong zoom before the fit deepens the depth range: the box turned and scaled still fits.
    TGLOrtho plain, zoomed;
    ASSERT_TRUE(FitGLOrtho(kScene, 1.0, plain, GLDefaultView()));
    ASSERT_TRUE(FitGLOrtho(kScene, 1.0, zoomed, GLMultiply(GLDefaultView(), GLScaling(10))));
    EXPECT_GT(zoomed.Far, 9 * plain.Far);
    EXPECT_EQ(zoomed.Left, plain.Left);
}

TEST(ScanViewMath, UnprojectionInvertsTheProjectionOrFails)
{
    TScanViewState v = LoadedView(kScene);
    RotateGLView(v, 0, 25);
    ZoomGLView(v, 1.7);
    v.GLPan = {};
    const TGLPoint3 p{111, 222, 7};
    const TGLPoint3 w = WindowOf(v, p);
    TGLPoint3 back;
    ASSERT_TRUE(GLUnproject(w.X, w.Y, w.Z, v.ModelView, v.Projection, v.Viewport, back));
    ExpectNear(back, p, 1e-6);
    // A singular matrix: no point, and the pan of that frame takes the zero point.
    v.ModelView = GLScaling(0);
    EXPECT_FALSE(GLUnproject(1, 1, 0, v.ModelView, v.Projection, v.Viewport, back));
    EXPECT_EQ(UnprojectWindowPoint(v, 1, 1), (TGLPoint3{}));
    v.GLPan = {10, 10, 0};
    EXPECT_EQ(GLPanTranslation(v), (TGLPoint3{}));
}

TEST(ScanViewMath, ColoursAndTheListTable)
{
    // Colour values are 0x00BBGGRR.
    EXPECT_EQ(GLColorOf(0x800000, 110), (TGLRgba{0, 0, 128, 110}));
    EXPECT_EQ(GLColorOf(0xFFFF00, 100), (TGLRgba{0, 255, 255, 100}));
    EXPECT_EQ(GLColorOf(0x0000FF, 300), (TGLRgba{255, 0, 0, 255}));

    ScanGLLists.clear();
    LastGLListId = 0;
    EXPECT_EQ(NewGLListEntry(10), 1);
    EXPECT_EQ(NewGLListEntry(1), 2);
    EXPECT_EQ(NewGLListEntry(1), 3);
    EXPECT_EQ(CountGLLists(1), 2);
    EXPECT_EQ(MarkGLListsDeleted(1), (std::vector<int>{2, 3}));
    // Deleted entries stay in the table, marked -1, and ids keep counting.
    EXPECT_EQ(ScanGLLists.size(), 3u);
    EXPECT_EQ(CountGLLists(-1), 1);
    EXPECT_EQ(CountGLLists(1), 0);
    EXPECT_EQ(NewGLListEntry(200), 4);
    ASSERT_NE(GLListEntry(4), nullptr);
    EXPECT_EQ(GLListEntry(4)->Key, 200);
    EXPECT_EQ(GLListEntry(9), nullptr);
    ScanGLLists.clear();
    LastGLListId = 0;
    // The scene box restarts at a first vertex and grows with the rest.
    TGLBox b{};
    StartGLBox(b, {1, 2, 3});
    GrowGLBox(b, {-1, 5, 2});
    EXPECT_EQ(b, (TGLBox{-1, 5, 2, 1, 2, 3}));
}

} // namespace
