#include "DesignSection.h"

#include "Geomex.h"
#include "ModelGlobals.h"
#include "SectDxf.h"
#include "SectSelect.h"
#include "fmFrameBox.h"

namespace {

const char *const kLayers[6][3] = {
    {"T-E", "T-S", "T-L"},          {"_EXA", "_SHA", "_LIA"},          {"_EXB", "_SHB", "_LIB"},
    {"T-E2nd", "T-S2nd", "T-L2nd"}, {"_EXB2nd", "_SHB2nd", "_LIB2nd"}, {"_DEDIT", "_AEDIT", "_BEDIT"},
};

int Row(int slot) { return slot >= 0 && slot <= 4 ? slot : 5; }
int Col(int kind) { return kind >= 0 && kind <= 2 ? kind : 0; }

}  // namespace

std::string DesignSectionLayer(int kind, int slot) { return kLayers[Row(slot)][Col(kind)]; }

TColor DesignSectionColour(int kind, int slot, const TSectionColours &colours)
{
    const int row = Row(slot), col = Col(kind);
    if (row <= 2)
        return col == 0 ? colours.Excavation : col == 1 ? colours.Shotcrete : colours.Lining;
    if (row <= 4)
        return SectionGrey;
    return col == 0 ? SectionNavy : col == 1 ? SectionGreen : SectionPurple;
}

void DrawDesignSection(TframePaintBox *sectionFrame, const TSectionColours &colours, int kind, int slot,
                       const TSegList &left, const TSegList &right, double dx, double dy)
{
    if (!sectionFrame)
        return;
    try {
        const std::string layer = DesignSectionLayer(kind, slot);
        const TColor colour = DesignSectionColour(kind, slot, colours);
        sectionFrame->DeleteLayerEntities(layer);
        for (const TSegList *list : {&left, &right}) {
            const bool isLeft = list == &left;
            for (const TSeg &s : *list) {
                if (s.Kind == 1) {
                    sectionFrame->AddLine(colour, 0, s.SX + dx, s.SY + dy, 0, s.EX + dx, s.EY + dy, 0, layer);
                } else {
                    const double a1 = RADToDEG(AZMToMD(s.SAzm)), a2 = RADToDEG(AZMToMD(s.EAzm));
                    // Left halves run counter-clockwise from start to end already;
                    // right halves run clockwise, so their ends swap.
                    sectionFrame->AddArc(colour, 0, s.Radius, s.CX + dx, s.CY + dy, 0, isLeft ? a1 : a2,
                                         isLeft ? a2 : a1, layer);
                }
            }
        }
    } catch (...) {
    }
}

void InstallSectionViewHooks(TframePaintBox *sectionFrame, std::function<TSectionColours()> colours)
{
    if (!sectionFrame) {
        SectionViewHooks.DrawDesignSection = nullptr;
        SectionViewHooks.ZoomExtents = nullptr;
        SectionViewHooks.LoadSectDxf = nullptr;
        return;
    }
    SectionViewHooks.DrawDesignSection = [sectionFrame, colours](int kind, int slot, const TSegList &left,
                                                                 const TSegList &right, double dx, double dy) {
        DrawDesignSection(sectionFrame, colours ? colours() : TSectionColours{}, kind, slot, left, right, dx, dy);
    };
    SectionViewHooks.ZoomExtents = [sectionFrame] { sectionFrame->ZoomExtents(); };
    // The section's own drawing replaces the template; the section is drawn over it.
    SectionViewHooks.LoadSectDxf = [sectionFrame](const std::string &name) {
        TSectDxfLookup found = LoadSectDxf(name, SectDxfList, true);
        if (!found.Loaded())
            return;
        try {
            sectionFrame->ResetDrawing();
        } catch (const EDrawingLoad &) {
            // no template: the section's drawing is shown all the same
        }
        try {
            sectionFrame->LoadDrawing(found.Path);
        } catch (const EDrawingLoad &) {
        }
    };
}

void SectionToSheet(double &X, double &Y, double sheetX0, double sheetY0, double sectX0, double sectY0,
                    double scaleX, double scaleY, double x, double y)
{
    X = (x - sectX0) * scaleX + sheetX0;
    Y = (y - sectY0) * scaleY + sheetY0;
}

void SheetToSection(double &x, double &y, double sheetX0, double sheetY0, double sectX0, double sectY0,
                    double scaleX, double scaleY, double X, double Y)
{
    x = (X - sheetX0) / scaleX + sectX0;
    y = (Y - sheetY0) / scaleY + sectY0;
}
