// The fit of a view whose marks are drawn at a fixed size in pixels beside their points (labels,
// point symbols): the scale and centre at which the drawing and every mark lie inside the view.
//
// A mark is a point of the view plane (u to the right, v up; drawing units) with the box it
// paints about that point's pixel: pixel offsets x to the right, y down, the same at every
// scale.  A point of the drawing is a mark with an empty box.
#ifndef VIEWS_MARK_FIT_H
#define VIEWS_MARK_FIT_H

#include <vector>

struct TFitMark {
    double u = 0.0, v = 0.0;
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;  // pixels about the point's pixel
};

struct TMarkFit {
    bool ok = false;    // false: the marks alone are wider or higher than the room
    double u = 0.0;     // the view-plane point at the middle of the view
    double v = 0.0;
    double scale = 0.0;  // pixels per drawing unit
};

// The largest scale up to `maxScale` at which all marks fit in a view of `width` x `height`
// pixels less `marginX` and `marginY` pixels on each side, centred so that the margins left
// on opposite sides are equal.
TMarkFit FitMarks(const std::vector<TFitMark> &marks, double width, double height, double marginX, double marginY,
                  double maxScale);

#endif
