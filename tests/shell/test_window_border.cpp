// Resize borders of the borderless main window, as a table of points.
#include "Messages.h"
#include "WindowBorder.h"

#include <gtest/gtest.h>

namespace {

struct BorderCase {
    const char* name;
    int x, y;
    intptr_t expected;
};

// A 1280 x 821 window; 999 stands for whatever the message held before.
constexpr int W = 1280;
constexpr int H = 821;
constexpr intptr_t Unchanged = 999;

class BorderHitTestTable : public ::testing::TestWithParam<BorderCase> {};

TEST_P(BorderHitTestTable, GivesTheBorderCode)
{
    const auto& c = GetParam();
    EXPECT_EQ(BorderHitTest(c.x, c.y, W, H, Unchanged), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Points, BorderHitTestTable,
    ::testing::Values(
        // Inside: the message's result is left as it was.
        BorderCase{"inside", 640, 400, Unchanged}, BorderCase{"just_inside_left", 3, 400, Unchanged},
        BorderCase{"just_inside_right", W - 3, 400, Unchanged}, BorderCase{"just_inside_top", 640, 3, Unchanged},
        BorderCase{"just_inside_bottom", 640, H - 3, Unchanged},
        // Edges, 2 pixels wide on each side.
        BorderCase{"left", 0, 400, HTLEFT}, BorderCase{"left_inner", 2, 400, HTLEFT},
        BorderCase{"right", W - 1, 400, HTRIGHT}, BorderCase{"right_inner", W - 2, 400, HTRIGHT},
        BorderCase{"top", 640, 0, HTTOP}, BorderCase{"top_inner", 640, 2, HTTOP},
        BorderCase{"bottom", 640, H - 1, HTBOTTOM}, BorderCase{"bottom_inner", 640, H - 2, HTBOTTOM},
        // Within 2 pixels of two edges: the corner, never the edge.
        BorderCase{"top_left", 0, 0, HTTOPLEFT}, BorderCase{"top_left_inner", 2, 2, HTTOPLEFT},
        BorderCase{"top_left_on_left_edge", 1, 2, HTTOPLEFT},
        BorderCase{"top_right", W - 1, 0, HTTOPRIGHT}, BorderCase{"top_right_inner", W - 2, 2, HTTOPRIGHT},
        BorderCase{"bottom_left", 0, H - 1, HTBOTTOMLEFT}, BorderCase{"bottom_left_inner", 2, H - 2, HTBOTTOMLEFT},
        BorderCase{"bottom_right", W - 1, H - 1, HTBOTTOMRIGHT},
        BorderCase{"bottom_right_inner", W - 2, H - 2, HTBOTTOMRIGHT},
        // Next to a corner but 3 pixels from one edge: only the other edge.
        BorderCase{"near_top_left_on_top", 3, 0, HTTOP}, BorderCase{"near_bottom_right_on_right", W - 1, H - 3, HTRIGHT},
        // Outside the window (the mouse captured beyond it) still counts as the border.
        BorderCase{"left_of_window", -4, 400, HTLEFT}, BorderCase{"below_right", W + 5, H + 5, HTBOTTOMRIGHT}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BorderHitTest, TinyWindowIsAllCorners)
{
    // In a 4 x 4 window every point is within 2 pixels of two edges; the later
    // tests win, so the bottom-right corner takes the middle.
    EXPECT_EQ(BorderHitTest(2, 2, 4, 4, Unchanged), HTBOTTOMRIGHT);
    EXPECT_EQ(BorderHitTest(0, 0, 4, 4, Unchanged), HTTOPLEFT);
}

} // namespace
