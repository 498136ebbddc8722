// Resize borders of the borderless main window.
#ifndef SHELL_WINDOWBORDER_H
#define SHELL_WINDOWBORDER_H

#include <cstdint>

// Hit-test code for the point (x, y) in window coordinates of a window of
// width x height pixels: the edges are 2 pixels wide (x <= 2, x >= width - 2,
// ...), and a point within 2 pixels of two edges gets the corner's code. Off
// the borders `result` is given back unchanged.
intptr_t BorderHitTest(int x, int y, int width, int height, intptr_t result);

#endif
