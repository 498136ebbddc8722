// The scan view at start-up: without OpenGL a plain panel says so.
#include "FVer.h"
#include "Fm1.h"
#include "OwnProgramFolder.h"
#include "ScriptedDialogs.h"
#include "ScanView.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ScanView, AGLViewWhereOpenGLIsElseAPanelSayingThereIsNone)
{
    OwnProgramFolder home;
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

} // namespace
