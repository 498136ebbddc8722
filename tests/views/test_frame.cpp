// The drawing frame: template, display flags, mouse messages to the owner,
// view state around re-docking, reset and teardown.
#include "FrameTestSupport.h"

#include "CadFile.h"
#include "FilePaths.h"
#include "ScriptedDialogs.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace {

void SendMouse(QWidget *w, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Puts something else in place of the template for the life of the object.
class TemplateSwap {
public:
    TemplateSwap() : path_(TframePaintBox::TemplatePath()), saved_(path_ + ".saved")
    {
        fs::rename(path_, saved_);
    }
    ~TemplateSwap()
    {
        std::error_code ec;
        fs::remove(path_, ec);
        fs::rename(saved_, path_, ec);
    }
    const std::string &Path() const { return path_; }

private:
    std::string path_, saved_;
};

}  // namespace

TEST(FrameTemplate, ShippedTemplateIsOurWritersEmptyDrawing)
{
    // The template is exactly what our writer makes of an empty drawing: layer
    // "0" and the "Standard" style, nothing else.
    std::ifstream in(TframePaintBox::TemplatePath(), std::ios::binary);
    ASSERT_TRUE(in.good());
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, DxfToText(CadDocument::MakeEmpty()));

    TframePaintBox f;
    ASSERT_NE(f.GetCADImage(), nullptr);
    EXPECT_NE(f.GetCADImage()->FindLayer("0"), nullptr);
    EXPECT_EQ(f.EntityCount(), 0);
}

TEST(FrameTemplate, DwgTemplateIsRefusedWithAMessageAndLeavesNoDrawing)
{
    TemplateSwap swap;
    {
        std::ofstream out(swap.Path(), std::ios::binary);
        out << "AC1018" << std::string(200, '\0');
    }
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK);
    TframePaintBox f;
    EXPECT_EQ(f.GetCADImage(), nullptr);
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_NE(dialogs.Calls()[0].text.find("DWG"), std::string::npos);
    EXPECT_EQ(dialogs.Calls()[0].caption, "주의");
    // Reloading it raises the loader's error to the caller.
    EXPECT_THROW(f.ResetDrawing(), EDrawingLoad);
}

TEST(FrameTemplate, MissingTemplateLeavesNoDrawingAndEveryOperationIdle)
{
    TemplateSwap swap;
    // A link to nowhere: the program folder cannot be seeded with a template
    // through it, so the template stays missing.
    fs::create_symlink("/nonexistent-folder/Init.dll", swap.Path());
    ScriptedDialogs dialogs;  // nothing is asked or told
    RecordingOwner owner;
    TframePaintBox f;
    f.OwnerWindow = &owner;
    EXPECT_EQ(f.GetCADImage(), nullptr);
    EXPECT_TRUE(dialogs.Calls().empty());
    f.AddLine(255, 0, 0, 0, 0, 1, 1, 0, "A");
    f.AddOverlayPoint(1, 255, 0, 0, 5, "G", "");
    EXPECT_EQ(f.EntityCount(), 0);
    f.ZoomExtents();
    f.sgPaintBoxMouseDown(CadMouseEvent{});
    f.sgPaintBoxMouseMove(CadMouseEvent{});
    f.sgPaintBoxDblClick(CadMouseEvent{});
    EXPECT_TRUE(owner.got.empty());
    EXPECT_FALSE(f.ExportView(JoinPath(ProgramFolder(), "none"), 1));
    EXPECT_FALSE(FileExists(JoinPath(ProgramFolder(), "none.DXF")));
    double px = 7, py = 8;
    EXPECT_FALSE(f.DrawingToScreen(px, py, 1, 1));
    EXPECT_EQ(px, 7);
    EXPECT_EQ(f.LengthToPixels(10), 0);
    f.sgPaintBoxPaint();  // paints nothing and does not fail
}

TEST(FrameDisplay, FlagsAndGridFieldsSurviveAResetWhileDrawingAndOverlayGo)
{
    DockedFrame d;
    d->SetShowGrid(true);
    d->SetShowNorthArrow(true);
    d->SetShowScaleBar(true);
    d->SetScaleBarLength(50.0);
    d->GridStepX = 25;
    d->GridStepY = 40;
    d->AddLine(255, 0, 0, 0, 0, 10, 10, 0, "A");
    d->AddOverlayLine(255, 1, 0, 0, 5, 5, "G", "");
    d->AddOverlayPoint(1, 255, 0, 0, 5, "G", "");
    d->CaptureLayerEntities("A", "LINE");
    ASSERT_EQ(d->CapturedCount(), 1);

    d->ResetDrawing();
    EXPECT_TRUE(d->GetShowGrid());
    EXPECT_TRUE(d->GetShowNorthArrow());
    EXPECT_TRUE(d->GetShowScaleBar());
    EXPECT_EQ(d->GetScaleBarLength(), 50.0);
    EXPECT_EQ(d->GridStepX, 25);
    EXPECT_EQ(d->GridStepY, 40);
    EXPECT_EQ(d->Tag(), 1);
    EXPECT_EQ(d->EntityCount(), 0);  // as many as the template holds
    EXPECT_TRUE(d->Overlay.empty());
    EXPECT_EQ(d->CapturedCount(), 0);
}

TEST(FrameDisplay, NorthArrowShowsInTheTopRightCorner)
{
    DockedFrame d(400, 300);
    EXPECT_FALSE(d->ImgN->isVisible());
    d->SetShowNorthArrow(true);
    QApplication::processEvents();
    EXPECT_TRUE(d->ImgN->isVisible());
    QRect g = d->ImgN->geometry();
    EXPECT_EQ(g.top(), 16);
    EXPECT_EQ(d->sgPaintBox->width() - (g.left() + g.width()), 19);
    // It goes into the picture of the view.
    QImage img = d->GrabView();
    bool dark = false;
    for (int y = g.top(); y <= g.bottom(); ++y)
        for (int x = g.left(); x <= g.right(); ++x)
            dark = dark || QColor(img.pixel(x, y)).lightness() < 60;
    EXPECT_TRUE(dark);
    d->SetShowNorthArrow(false);
    EXPECT_FALSE(d->ImgN->isVisible());
}

TEST(FrameView, ZoomExtentsFitsTheDrawing)
{
    DockedFrame d(400, 300);
    d->AddLine(255, 0, 1000, 2000, 0, 1100, 2050, 0, "A");
    d->ZoomExtents();
    QPoint a = d.Px(1000, 2000), b = d.Px(1100, 2050);
    EXPECT_GE(a.x(), 0);
    EXPECT_LT(b.x(), 400);
    EXPECT_GT(b.x() - a.x(), 350);  // the width of the view, less its margins
}

// ---- mouse messages ----------------------------------------------------------------

class FrameMouse : public ::testing::Test {
protected:
    void SetUp() override
    {
        d.frame->OwnerWindow = &owner;
        d.SetView(1234.5678, -20.0004, 2.0);
    }
    QWidget *Nav() const { return d->sgPaintBox; }
    DockedFrame d{400, 300, 1};
    RecordingOwner owner;
};

TEST_F(FrameMouse, ButtonDownSendsDrawingCoordinatesAndTag)
{
    SendMouse(Nav(), QEvent::MouseButtonPress, QPointF(200, 150), Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(owner.got.size(), 1u);
    EXPECT_EQ(owner.got[0].first, 2129u);
    EXPECT_EQ(owner.got[0].second, "1234.568,-20.000,1");
}

TEST_F(FrameMouse, EachButtonAndMoveSendsItsMessage)
{
    struct Case {
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::MouseButtons held;
        unsigned msg;
    } cases[] = {
        {QEvent::MouseMove, Qt::NoButton, Qt::NoButton, 2128},
        {QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, 2138},
        {QEvent::MouseMove, Qt::NoButton, Qt::RightButton, 2128},
        {QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 2129},
        {QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, 2129},
        {QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, 2153},
    };
    for (const Case &c : cases) {
        owner.got.clear();
        // 10 pixels right and 4 up of the middle: 5 and 2 drawing units.
        SendMouse(Nav(), c.type, QPointF(210, 146), c.button, c.held);
        if (c.type == QEvent::MouseButtonPress)
            SendMouse(Nav(), QEvent::MouseButtonRelease, QPointF(210, 146), c.button, Qt::NoButton);
        ASSERT_FALSE(owner.got.empty()) << c.msg;
        EXPECT_EQ(owner.got[0].first, c.msg);
        EXPECT_EQ(owner.got[0].second, "1239.568,-18.000,1") << c.msg;
    }
}

TEST_F(FrameMouse, DoubleClickResendsTheButtonDownTextWhateverTheMouseDidSince)
{
    SendMouse(Nav(), QEvent::MouseButtonPress, QPointF(200, 150), Qt::LeftButton, Qt::LeftButton);
    SendMouse(Nav(), QEvent::MouseButtonRelease, QPointF(200, 150), Qt::LeftButton, Qt::NoButton);
    SendMouse(Nav(), QEvent::MouseMove, QPointF(260, 90), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(d->LastMouseText, "1264.568,10.000,1");
    owner.got.clear();
    SendMouse(Nav(), QEvent::MouseButtonDblClick, QPointF(262, 91), Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(owner.got.size(), 1u);
    EXPECT_EQ(owner.got[0].first, 2130u);
    EXPECT_EQ(owner.got[0].second, "1234.568,-20.000,1");
}

TEST_F(FrameMouse, NoOwnerNoMessageAndTheTagTravels)
{
    d->OwnerWindow = nullptr;
    SendMouse(Nav(), QEvent::MouseButtonPress, QPointF(200, 150), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(owner.got.empty());
    EXPECT_EQ(d->LastMouseText, "1234.568,-20.000,1");
    d->OwnerWindow = &owner;
    d->SetTag(33);
    SendMouse(Nav(), QEvent::MouseMove, QPointF(200, 150), Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(owner.got.size(), 1u);
    EXPECT_EQ(owner.got[0].second, "1234.568,-20.000,33");
}

// ---- view state around re-docking --------------------------------------------------

// The 300 pixels wide frame moved into a panel of 600.
void DockTwiceAsWide(DockedFrame &d, TPanel &wide)
{
    wide.resize(600, 200);
    d->Dock(&wide);
    wide.show();
    QApplication::processEvents();
}

TEST(FrameView, RestoreAfterDockingIntoAPanelTwiceAsWideDoublesTheZoomAboutTheCentre)
{
    DockedFrame d(300, 200);
    d.SetView(50, 60, 2.0);
    d->SaveView();
    EXPECT_EQ(d->SavedClientWidth, 300);
    EXPECT_EQ(d->SavedCentre, QPoint(150, 100));
    TPanel wide;
    DockTwiceAsWide(d, wide);
    ASSERT_EQ(d->width(), 600);
    d->RestoreView();
    const auto &v = d->sgPaintBox->View();
    EXPECT_DOUBLE_EQ(v.Scale(), 4.0);
    EXPECT_DOUBLE_EQ(v.Centre().u, 50);
    EXPECT_DOUBLE_EQ(v.Centre().v, 60);
}

TEST(FrameView, RestoreWithNoSavedWidthLeavesTheViewAsItIs)
{
    // A frame that was never measured (or hidden with no width) has nothing
    // to scale by; it must not divide by it.
    DockedFrame d(300, 200);
    d.SetView(5, 6, 3.0);
    ASSERT_EQ(d->SavedClientWidth, 0.0);
    d->RestoreView();
    EXPECT_DOUBLE_EQ(d->sgPaintBox->View().Scale(), 3.0);
    d->SavedClientWidth = -10;
    d->RestoreView();
    EXPECT_DOUBLE_EQ(d->sgPaintBox->View().Scale(), 3.0);
    EXPECT_DOUBLE_EQ(d->sgPaintBox->View().Centre().u, 5.0);
}

// A page that drew into a shared view gets its drawing back as it left it: entities, marks and
// zoom; in a panel twice as wide, at twice the zoom about the same centre. A drawing brought back
// has its number again, and the next reset gives a number no drawing had before: a page holding
// the number of its own drawing would otherwise take another page's drawing for its own.
TEST(FrameView, AKeptDrawingComesBackWithItsMarksZoomAndNumber)
{
    DockedFrame d(300, 200);
    d->ResetDrawing();
    d->AddLine(255, 0, 0, 0, 0, 10, 10, 0, "A");
    d->AddOverlayPoint(1, 255, 5, 5, 5, "G", "P1");
    d.SetView(50, 60, 2.0);
    const unsigned mine = d->ResetCount();
    const std::optional<TKeptDrawing> kept = d->KeepDrawing();
    ASSERT_TRUE(kept);

    d->ResetDrawing();  // another page draws
    d->AddCircle(255, 0, 3, 0, 0, 0, "B");
    d->AddCircle(255, 0, 4, 0, 0, 0, "B");
    const unsigned other = d->ResetCount();
    ASSERT_NE(other, mine);
    d->CaptureLayerEntities("B", "CIRCLE");

    d->BringBack(*kept);
    EXPECT_EQ(d->ResetCount(), mine);
    ASSERT_EQ(d->EntityCount(), 1);
    EXPECT_EQ(d->GetCADImage()->Entities[0].layer, "A");
    ASSERT_EQ(d->Overlay.size(), 1u);
    EXPECT_EQ(d->Overlay[0]->Name, "P1");
    EXPECT_EQ(d->CapturedCount(), 0);
    EXPECT_DOUBLE_EQ(d->sgPaintBox->View().Scale(), 2.0);
    EXPECT_DOUBLE_EQ(d->sgPaintBox->View().Centre().u, 50);
    EXPECT_DOUBLE_EQ(d->sgPaintBox->View().Centre().v, 60);
    d->ResetDrawing();
    EXPECT_NE(d->ResetCount(), mine);
    EXPECT_NE(d->ResetCount(), other);

    TPanel wide;
    DockTwiceAsWide(d, wide);
    ASSERT_EQ(d->width(), 600);
    d->BringBack(*kept);
    EXPECT_DOUBLE_EQ(d->sgPaintBox->View().Scale(), 4.0);
    EXPECT_DOUBLE_EQ(d->sgPaintBox->View().Centre().u, 50);
    EXPECT_DOUBLE_EQ(d->sgPaintBox->View().Centre().v, 60);
}

TEST(FrameTeardown, ReleaseActsOnlyOnceTheOwnerIsCleared)
{
    DockedFrame d;
    RecordingOwner owner;
    d->OwnerWindow = &owner;
    d->AddLine(255, 0, 0, 0, 0, 1, 1, 0, "A");
    d->AddOverlayPoint(0, 255, 0, 0, 4, "G", "");
    d->ReleaseDrawing();
    EXPECT_EQ(d->EntityCount(), 1);
    EXPECT_EQ(d->Overlay.size(), 1u);
    d->OwnerWindow = nullptr;
    d->ReleaseDrawing();
    EXPECT_EQ(d->GetCADImage(), nullptr);
    EXPECT_TRUE(d->Overlay.empty());
}
