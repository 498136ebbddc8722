// The scan view at start-up: without OpenGL a plain panel says so; the
// projection's fit of a box to the viewport.
#include "FVer.h"
#include "Fm1.h"
#include "ScriptedDialogs.h"
#include "ScanView.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

TEST(ScanView, AGLViewWhereOpenGLIsElseAPanelSayingThereIsNone)
{
    TF1 f;
    ASSERT_NE(f.GLView, nullptr);
    EXPECT_EQ(f.GLView->parentWidget(), f.pnlGL);
    // The run under Xvfb says it expects OpenGL, so a broken probe cannot pass by falling back.
    if (std::getenv("GALLERIX_EXPECT_GL")) {
        ASSERT_TRUE(OpenGLAvailable());
    }
    if (OpenGLAvailable()) {
        // Under a display with OpenGL (xvfb-run): the view draws its first frame.
        EXPECT_TRUE(ScanViewIsGL(f));
        ScriptedDialogs dialogs;
        dialogs.AnswerModal(mrNone, [](TForm& form) { dynamic_cast<TFmVer&>(form).AdvGlowButton1->UserClick(); });
        f.show();
        QCoreApplication::processEvents();
        f.Pager1->SetActivePage(f.pScan);
        QCoreApplication::processEvents();
        RenderGL(f);
        QCoreApplication::processEvents();
    } else {
        // The offscreen platform of the tests has no OpenGL.
        EXPECT_FALSE(ScanViewIsGL(f));
        auto* panel = dynamic_cast<TPanel*>(f.GLView);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->Caption(), NoOpenGLText);
    }
    EXPECT_EQ(f.ScanView.GLViewBox, UnitGLBox);
    EXPECT_EQ(f.ScanView.GLViewBoxInit, UnitGLBox);
    // Shut-down clears the list table and the scan page flag.
    ScanGLLists.push_back({1, 1});
    LastGLListId = 1;
    ScanPageActive = 1;
    ReleaseScanView(f);
    EXPECT_TRUE(ScanGLLists.empty());
    EXPECT_EQ(LastGLListId, 0);
    EXPECT_EQ(ScanPageActive, 0);
}

TEST(ScanView, OrthographicFitKeepsTheLongerSideOfTheBox)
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
    // A box of no height leaves the projection alone.
    EXPECT_FALSE(FitGLOrtho({0, 1, 0, 10, 1, 0}, 1.0, o));
}

} // namespace
