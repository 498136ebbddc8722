// The simulated total station as the program sets it up: the virtual tunnel built from the design
// around the current measuring target, and the modeless dialog "측량기 시뮬레이터" that sets its
// over-break, noise, kind of vertical angle, face and pointing.
#ifndef SURVEY_SIMDIALOG_H
#define SURVEY_SIMDIALOG_H

#include "Dialogs.h"
#include "TunnelWorld.h"

class TF1;
class TEdit;
class TCheckBox;
class TButton;
class TLabel;

struct TSimSettings {
    TTunnelWorldParams World;
    // Pointing by a section angle at the target's station, stepped on by AngleStep after each
    // reading: degrees clockwise from straight up, as the program's section angles count (0 the
    // crown, 90 the right springing, 270 the left).
    bool SectionAim = false;
    double Angle = 10.0;
    double AngleStep = 20.0;
    bool operator==(const TSimSettings&) const = default;
};
extern TSimSettings SimSettings;

// The bench's world becomes the tunnel of the design around the current target (rebuilt when the
// target, the layer, the settings or anything of the design it was built from change), and the
// section-angle pointing is hooked to every reading the program did not aim itself (by a turn
// since the reading before, or in an automatic run). `f1` gives the settings file and the shaft centre.
void InstallSimulatedWorld(TF1& f1);
// Frees the built tunnel; the next reading builds it anew.
void InvalidateSimulatedWorld();
// Aims the instrument at the section angle of SimSettings now (TTunnelWorld::AimPointAtSectionAngle);
// false when the target gives nothing to aim at.
bool AimAtSectionAngle();

class TFSimulator : public TForm {
public:
    explicit TFSimulator(TF1& owner);
    TEdit *edOverbreak, *edWave, *edRough, *edDistNoise, *edAngNoise;
    TCheckBox *cbElevation, *cbSecondFace, *cbSectionAim;
    TEdit *edAimHz, *edAimZen, *edAngle, *edStep;
    TButton *btnApply, *btnAim;
    TLabel* lblPointing;
    // Shows the settings and the pointing.
    void ShowState();
    // Takes the fields (numbers refused with a message, nothing changed).
    bool Apply();
    void Aim();

private:
    TF1& owner_;
};

// Creates the dialog once and shows it without waiting.
TFSimulator* ShowSimulatorDialog(TF1& f1);

#endif
