// The main window's side of the tunnel model and the alignment library: the
// controls their computations read, the labels they fill, the messages they
// show and the section view they draw on. The computations themselves take
// plain values and live in the model; these keep the names callers know.
#ifndef MODELBINDING_H
#define MODELBINDING_H

#include "DesignSection.h"
#include "Records.h"

#include <string>

class TF1;

// At creation, once the frames exist: messages of the model and of the
// alignment library go through the dialog service, the section view draws the
// design sections, and the layer boxes follow the selected section.
void InstallModelServices(TF1& f1);
// Before the frames go: nothing may draw on them or show through a dead window.
void UninstallModelServices();

// The colours of the section swatches on the print page.
TSectionColours SectionColours(const TF1& f1);

// The reduction of a measured point against the design section of its own
// station and layer (TargetSta, Which), taken into the current lists first; in
// a vertical shaft the shaft centre is read from ed_cpt_n / ed_cpt_e at every call. A centre that is not a number
// shows the operation's name and fails (-1) without touching the point.
int ProcessAPoint(TF1& f1, TTunPnt* p, bool useNominalSta, bool secondSection);
int ProcessAPointOrtho(TF1& f1, TTunPnt* p, bool secondSection);

// Makes a section current as the page on show asks (DXF underlay, second section).
void SelectSect(TF1& f1, const std::string& name, int layer);

// Bounding box of a section's pieces; fills the shield labels lblTbmR,
// lblTbmCX and lblTbmCY when the current outline has pieces.
void CalcSectExtent(TF1& f1, const std::string& name, int layer, double& minX, double& minY, double& maxX,
                    double& maxY);

#endif
