#include "WindowBorder.h"

#include "Messages.h"

intptr_t BorderHitTest(int x, int y, int width, int height, intptr_t result)
{
    // Each later test overrides an earlier one, so the corners win over the edges.
    const bool left = x <= 2;
    const bool right = x >= width - 2;
    const bool top = y <= 2;
    const bool bottom = y >= height - 2;
    if (left) result = HTLEFT;
    if (right) result = HTRIGHT;
    if (bottom) result = HTBOTTOM;
    if (top) result = HTTOP;
    if (left && top) result = HTTOPLEFT;
    if (left && bottom) result = HTBOTTOMLEFT;
    if (right && top) result = HTTOPRIGHT;
    if (right && bottom) result = HTBOTTOMRIGHT;
    return result;
}
