// The main window on a laptop's screen: it fits 1280 x 720 in every work mode,
// pages that need more room scroll instead of squeezing their controls, the
// tab marker sits beside the chosen tab, and the work-mode pictures can be read.
#include "Fm1.h"
#include "ScriptedDialogs.h"
#include "ShellTestSupport.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QScrollArea>
#include <QTabBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// A main window after its first show in `mode`, with a project, on screen.
struct ShownWindow {
    explicit ShownWindow(int mode) { ShowWithProject(f, dialogs, mode); }
    ~ShownWindow() { ResetProgramState(); }
    TF1 f;
    ScriptedDialogs dialogs;
};

// The page a widget stands on (the nearest page above it).
TPage* PageOf(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* page = dynamic_cast<TPage*>(p)) return page;
    return nullptr;
}

// Every page the user can reach, one pager level after the other.
void VisitPages(TPager* pager, const std::function<void(TPage*)>& visit)
{
    for (int i = 0; i < pager->PageCount(); ++i) {
        TPage* page = pager->Pages(i);
        if (!page->TabVisible()) continue;
        pager->SetActivePage(page);
        QApplication::processEvents();
        visit(page);
        for (TPager* inner : page->findChildren<TPager*>())
            if (PageOf(inner) == page) VisitPages(inner, visit);
    }
}

TEST(ScreenFit, TheWindowFits1280x720InEveryModeAndNoGroupIsSqueezed)
{
    OwnProgramFolder home;
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        ShownWindow w(mode);
        w.f.resize(1280, 720);
        QApplication::processEvents();
        EXPECT_EQ(w.f.size(), QSize(1280, 720));
        int pages = 0;
        VisitPages(w.f.Pager1, [&](TPage* page) {
            ++pages;
            for (QGroupBox* g : page->findChildren<QGroupBox*>()) {
                if (!g->isVisible()) continue;
                const QSize least = g->minimumSizeHint();
                EXPECT_GE(g->height(), least.height()) << page->Name() << " " << g->objectName().toStdString();
                EXPECT_GE(g->width(), least.width()) << page->Name() << " " << g->objectName().toStdString();
            }
        });
        EXPECT_GE(pages, mode == 2 ? 15 : 20);
        // The start dialog's choice did not grow the window past the screen.
        EXPECT_EQ(w.f.size(), QSize(1280, 720));
    }
}

// On a 1366 x 768 screen (the window 1280 x 768) each alignment input grid
// takes the height its tab leaves: no empty band under the page's commands
// while the grid shows fewer rows than it could.
TEST(ScreenFit, AlignmentGridsTakeTheFreeHeightOfTheirTab)
{
    OwnProgramFolder home;
    ShownWindow w(0);
    w.f.resize(1280, 768);
    const std::pair<TPage*, TStringGrid*> tabs[] = {
        {w.f.pHAlignIP, w.f.HIPGrid}, {w.f.pHAlignSeg, w.f.GridHA}, {w.f.pHAlignBrkSe, w.f.GridSE},
        {w.f.pVAlignVIP, w.f.VGrid},  {w.f.pVAlignSeg, w.f.LGrid},  {w.f.pCoordList, w.f.GridSta}};
    for (const auto& [tab, grid] : tabs) {
        SCOPED_TRACE(tab->Name());
        for (QWidget* p = tab; p; p = p->parentWidget())
            if (auto* page = dynamic_cast<TPage*>(p)) page->Pager()->SetActivePage(page);
        QApplication::processEvents();
        ASSERT_TRUE(grid->isVisible());
        int lowest = 0;
        for (QWidget* c : tab->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (c->isVisible()) lowest = std::max(lowest, c->geometry().bottom());
        EXPECT_GE(lowest, tab->height() - 16) << "empty band under the commands";
        EXPECT_GE(grid->height(), tab->height() / 2);
    }
}

// A column that scrolls is see-through like the page it stands on: the
// window's own dark colour never shows behind the controls (where dark text
// could not be read).
TEST(ScreenFit, ScrollingColumnsShowThePageBehindThem)
{
    OwnProgramFolder home;
    ShownWindow w(0);
    const QColor dark(69, 64, 60);  // the window's colour, 0x3C4045 as stored
    int columns = 0;
    VisitPages(w.f.Pager1, [&](TPage* page) {
        for (QScrollArea* column : page->findChildren<QScrollArea*>()) {
            QWidget* content = column->widget();
            if (!column->isVisible() || dynamic_cast<TPage*>(content) || PageOf(column) != page) continue;
            // A spot of the column that no control covers.
            QPoint spot(-1, -1);
            for (int y = 0; y < content->height() && spot.x() < 0; y += 3)
                for (int x = 0; x < content->width(); x += 3)
                    if (!content->childAt(x, y)) {
                        spot = QPoint(x, y);
                        break;
                    }
            if (spot.x() < 0) continue;
            ++columns;
            const QImage image = w.f.grab().toImage();
            const QColor seen = image.pixelColor(content->mapTo(&w.f, spot));
            EXPECT_NE(seen, dark) << page->Name();
        }
    });
    EXPECT_GE(columns, 3);
}

TEST(ScreenFit, TheTabMarkerSitsBesideTheChosenTab)
{
    OwnProgramFolder home;
    ShownWindow w(0);
    const QTabBar* tabs = w.f.Pager1->tabBar();
    for (int i : {3, 1, 2, 0}) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(w.f.Pager1->UserSelectPage(i));
        const QRect tab(tabs->mapTo(w.f.centralWidget(), tabs->tabRect(i).topLeft()), tabs->tabRect(i).size());
        EXPECT_EQ(w.f.aImg1->y(), tab.top());
        EXPECT_EQ(w.f.aImg1->height(), tab.height());
    }
    // A new size moves the tabs with it, and the marker follows.
    w.f.resize(1100, 700);
    QApplication::processEvents();
    const QRect tab(tabs->mapTo(w.f.centralWidget(), tabs->tabRect(0).topLeft()), tabs->tabRect(0).size());
    EXPECT_EQ(w.f.aImg1->y(), tab.top());
    // The settings icon stands below the last tab, clear of all of them.
    for (int i = 0; i < tabs->count(); ++i) {
        const QRect r(tabs->mapTo(w.f.centralWidget(), tabs->tabRect(i).topLeft()), tabs->tabRect(i).size());
        EXPECT_FALSE(r.intersects(w.f.AdvOfficeImage1->geometry())) << i;
    }
}

// Relative luminance of a pixel (sRGB), as contrast ratios are measured.
double Luminance(QRgb p)
{
    const auto lin = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(qRed(p)) + 0.7152 * lin(qGreen(p)) + 0.0722 * lin(qBlue(p));
}

// The work-mode pictures read clearly against what is around them: their
// lightest and darkest pixels as the page shows them differ by a contrast
// of at least 4.5 : 1.
TEST(ScreenFit, TheWorkModePicturesCanBeRead)
{
    OwnProgramFolder home;
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        ShownWindow w(mode);
        w.f.pBaseDataEd->SetActivePage(w.f.pProject);
        QApplication::processEvents();
        const QImage page = w.f.pProject->grab().toImage();
        for (TImage* picture : {w.f.aImgT, w.f.aImgT2, w.f.aImgS, w.f.aImgS2, w.f.aImgV, w.f.aImgV2}) {
            if (!picture->isVisible()) continue;
            const QRect r(picture->mapTo(w.f.pProject, QPoint(0, 0)), picture->size());
            double lightest = 0, darkest = 1;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const double l = Luminance(page.pixel(x, y));
                    lightest = std::max(lightest, l);
                    darkest = std::min(darkest, l);
                }
            EXPECT_GE((lightest + 0.05) / (darkest + 0.05), 4.5) << picture->Name();
        }
    }
}

} // namespace
