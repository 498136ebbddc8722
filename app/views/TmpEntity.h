// One overlay mark of a drawing frame, or one entity captured from a drawing
// layer.  Overlay marks are painted by the frame over its drawing; they are not
// part of the drawing: never written to DXF, not in the extents, not hidden by
// layers.
#ifndef VIEWS_TMP_ENTITY_H
#define VIEWS_TMP_ENTITY_H

#include "Colors.h"

#include <string>
#include <vector>

struct TTmpEntity {
    std::string Kind;       // "PT", "LINE", "TEXT", "TEXT_LINE_END", "CIRCLE", "ARC", "ELLIPSE",
                            // "POLYLINE", "SOLID", "ARRORW", "ARRORWF", "BMP" (exact case)
    std::string Group;      // given by the adding routine; "TEMP" for captured entities
    std::string SpareText;  // unused
    std::string Text;       // text to draw, marker kind as decimal text, or bitmap file name
    std::string Name;       // removal key
    std::vector<double> X, Y, Z, W;  // Count elements each once SetCount ran
    int Count = 0;
    std::vector<std::string> Texts;
    int TextCount = 0;
    TColor Colour = 0;
    int Size = 0;  // marker size in pixels ("PT"), line width given to the line adder ("LINE")

    // Count = n and four arrays of n zeros (a negative n counts as 0).
    void SetCount(int n);
    // Same in every field: paints the same.
    bool operator==(const TTmpEntity &) const = default;
};

#endif
