// Painting of a CAD document with QPainter: one routine for the screen, an
// image and a printer page, so that what is printed or saved as a picture is
// what the view shows.
#pragma once

#include "CadDocument.h"
#include "CadView.h"

#include <QColor>
#include <QRectF>

class QPainter;

struct CadPaintOptions {
    // The background the drawing lies on: ACI 7 (white) is drawn black on a
    // light background, as CAD programs do.
    QColor background = Qt::white;
    // Device pixels per millimetre for line weights (a line without a weight
    // of its own or of its layer gets 0.25 mm); 0 draws every line one pixel
    // wide (the screen, like CAD programs with line weights off).
    double pixelsPerMm = 0.0;
};

// Paints every entity on a shown layer, in drawing order, through `view`.
// The painter's own transform maps view pixels to the device (identity on the
// screen).  Pen, brush and font are restored afterwards.
void PaintCadDocument(QPainter &painter, const CadDocument &doc, const CadViewTransform &view,
                      const CadPaintOptions &options = {});

// The colour an entity is drawn in on that background (by layer, by block, ACI
// or true colour).
QColor CadEntityColour(const CadDocument &doc, const CadEntity &e, const QColor &background);

// A view transform that shows the document's extents exactly filling `target`
// (no margin): what a printer page gets at true size.  `direction` as the view.
CadViewTransform CadFitTransform(const CadDocument &doc, const QRectF &target, int direction = 0);
CadViewTransform CadFitTransform(const CadDocument &doc, const QRectF &target, const CadProjection &projection);
