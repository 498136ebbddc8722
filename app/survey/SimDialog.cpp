#include "SimDialog.h"

#include "Fm1.h"
#include "Format.h"
#include "Geomex.h"
#include "Instrument.h"
#include "Measure.h"
#include "MeasuredGrid.h"
#include "ModelGlobals.h"
#include "PageBuild.h"
#include "TextCodec.h"

#include <QFormLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

TSimSettings SimSettings;

namespace {

using namespace Instrex;

QPointer<TF1> WorldWindow;
QPointer<TFSimulator> Dialog;

// The tunnel around the current target, built when first needed and again whenever the target,
// the settings or the design change.
TTunnelWorldCache Cache;

const TTunnelWorld* CurrentWorld()
{
    if (!WorldWindow) return nullptr;
    TReduceMode mode;
    if (!CurrentReduceMode(*WorldWindow, mode)) return nullptr;  // a shaft without its centre
    return Cache.Get(SimSettings.World, CurSel2Meas, mode, WorldWindow->SettingsPath);
}

class ProgramWorld : public SimWorld {
public:
    bool FirstHit(const SimRay& ray, double& distance) const override
    {
        const TTunnelWorld* w = CurrentWorld();
        return w && w->FirstHit(ray, distance);
    }
};

// The measuring target a turn was made for: the place of CurSel2Meas then.
struct TargetPlace {
    double sta = 0.0;
    int layer = -1;
    std::string sect;
    bool operator==(const TargetPlace&) const = default;
};
TargetPlace PlaceOfTarget() { return {CurSel2Meas.Sta, CurSel2Meas.Layer, CurSel2Meas.SectName}; }
TargetPlace TurnedFor;

// The instrument was turned by the program (marking, aiming at a standard point) since its last
// reading: that reading is taken where it was turned.
bool TurnedSinceLastReading()
{
    const std::vector<SimCall>& calls = Bench().Calls;
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
        if (it->op == SimOp::MeasureSHV) return false;
        if (it->op == SimOp::AutoMoveTo && it->result != 0) return true;
    }
    return false;
}

// The reading under way was aimed by the section angle.
bool HandAimed = false;

double Number(TEdit* e, bool& ok)
{
    double v = 0.0;
    if (!TryStrToFloat(Trim(e->Text()), v)) ok = false;
    return v;
}

} // namespace

void InstallSimulatedWorld(TF1& f1)
{
    WorldWindow = &f1;
    Bench().World = std::make_shared<ProgramWorld>();
    // The section-angle pointing stands in for the surveyor aiming by hand; where the program has
    // turned the instrument (an automatic run, marking) the reading is left at its aim, and the
    // angle steps on only after a reading aimed by hand. A turn made for another target (marking
    // at another station before the target moved) is no aim at this one: the surveyor aims anew.
    TurnedFor = {};
    Bench().AfterTurn = [] { TurnedFor = PlaceOfTarget(); };
    Bench().BeforeReading = [] {
        HandAimed = SimSettings.SectionAim && !AutoRunning &&
                    !(TurnedSinceLastReading() && TurnedFor == PlaceOfTarget());
        if (HandAimed) AimAtSectionAngle();
    };
    Bench().AfterReading = [] {
        if (!HandAimed) return;
        HandAimed = false;
        SimSettings.Angle = std::fmod(SimSettings.Angle + SimSettings.AngleStep, 360.0);
        if (Dialog) Dialog->ShowState();
    };
}

void InvalidateSimulatedWorld() { Cache.Clear(); }

bool AimAtSectionAngle()
{
    const TTunnelWorld* w = CurrentWorld();
    if (!w || !CurInstrument) return false;
    double e = 0, n = 0, z = 0;
    // The program's section angle (clockwise from straight up) as the world's direction, counter-
    // clockwise from the section's +x axis.
    const double direction = Geomex::AZMToMD(SimSettings.Angle * std::numbers::pi / 180.0);
    if (!w->AimPointAtSectionAngle(direction, e, n, z)) return false;
    const SurveyInstrument& d = *CurInstrument;
    const double dE = e - d.StaE, dN = n - d.StaN, dZ = z - d.StaZ - d.InstHeight;
    const double dist = std::sqrt(dE * dE + dN * dN + dZ * dZ);
    if (dist < 1e-6) return false;
    Bench().Aim(Geomex::getAZM(0.0, 0.0, dE, dN) * 180.0 / std::numbers::pi,
                std::acos(dZ / dist) * 180.0 / std::numbers::pi);
    return true;
}

TFSimulator::TFSimulator(TF1& owner) : TForm(&owner), owner_(owner)
{
    using namespace PageBuild;
    SetCaption("측량기 시뮬레이터");
    setModal(false);
    auto* l = new QVBoxLayout(this);
    auto* world = Group(this, "gbSimWorld", " 가상 터널 ");
    auto* wf = new QFormLayout;
    edOverbreak = Edit(world, "edOverbreak");
    edWave = Edit(world, "edWave");
    edRough = Edit(world, "edRough");
    wf->addRow(new TLabel(world, "여굴량 [m]"), edOverbreak);
    wf->addRow(new TLabel(world, "완만한 변화 [m]"), edWave);
    wf->addRow(new TLabel(world, "거칠기 [m]"), edRough);
    static_cast<QVBoxLayout*>(world->layout())->addLayout(wf);
    auto* inst = Group(this, "gbSimInst", " 측량기 ");
    auto* inf = new QFormLayout;
    edDistNoise = Edit(inst, "edDistNoise");
    edAngNoise = Edit(inst, "edAngNoise");
    inf->addRow(new TLabel(inst, "거리 잡음 [m]"), edDistNoise);
    inf->addRow(new TLabel(inst, "각 잡음 [°]"), edAngNoise);
    static_cast<QVBoxLayout*>(inst->layout())->addLayout(inf);
    cbElevation = Check(inst, "cbElevation", "연직각: 고도각 (해제: 천정각)");
    cbSecondFace = Check(inst, "cbSecondFace", "망원경 반전 (2면 측정)");
    AddTo(inst, cbElevation);
    AddTo(inst, cbSecondFace);
    auto* aim = Group(this, "gbSimAim", " 시준 방향 ");
    auto* af = new QFormLayout;
    edAimHz = Edit(aim, "edAimHz");
    edAimZen = Edit(aim, "edAimZen");
    af->addRow(new TLabel(aim, "수평각 [°]"), edAimHz);
    af->addRow(new TLabel(aim, "천정각 [°]"), edAimZen);
    cbSectionAim = Check(aim, "cbSectionAim", "측정 스테이션 단면 각도로 시준");
    edAngle = Edit(aim, "edAngle");
    edStep = Edit(aim, "edStep");
    af->addRow(cbSectionAim);
    auto* angleLabel = new TLabel(aim, "단면 각도 [°] (위 0°, 오른쪽 90°, 왼쪽 270°)");
    angleLabel->setObjectName("lblSimAngle");
    af->addRow(angleLabel, edAngle);
    af->addRow(new TLabel(aim, "측정 후 증가 [°]"), edStep);
    static_cast<QVBoxLayout*>(aim->layout())->addLayout(af);
    btnAim = Button(aim, "btnAim", "시 준");
    lblPointing = Label(aim, "lblPointing", "");
    AddTo(aim, btnAim);
    AddTo(aim, lblPointing);
    btnApply = Button(this, "btnApply", "적 용");
    for (QWidget* w : std::initializer_list<QWidget*>{world, inst, aim, btnApply}) l->addWidget(w);
    btnApply->OnClick = [this](TObject*) { Apply(); };
    btnAim->OnClick = [this](TObject*) { Aim(); };
    ShowState();
}

void TFSimulator::ShowState()
{
    const TSimSettings& s = SimSettings;
    edOverbreak->SetText(FloatToStr(s.World.Overbreak));
    edWave->SetText(FloatToStr(s.World.Wave));
    edRough->SetText(FloatToStr(s.World.Roughness));
    edDistNoise->SetText(FloatToStr(Bench().DistanceNoise));
    edAngNoise->SetText(FloatToStr(Bench().AngleNoise));
    cbElevation->SetChecked(!Bench().VaZenith);
    cbSecondFace->SetChecked(Bench().SecondFace);
    cbSectionAim->SetChecked(s.SectionAim);
    edAngle->SetText(FloatToStr(s.Angle));
    edStep->SetText(FloatToStr(s.AngleStep));
    edAimHz->SetText(FormatFloat("0.0000", Bench().AimHz));
    edAimZen->SetText(FormatFloat("0.0000", Bench().AimZenith));
    lblPointing->SetCaption("시준: 수평각 " + FormatFloat("0.0000", Bench().AimHz) + "°, 천정각 " +
                            FormatFloat("0.0000", Bench().AimZenith) + "°");
}

bool TFSimulator::Apply()
{
    bool ok = true;
    TSimSettings s = SimSettings;
    s.World.Overbreak = Number(edOverbreak, ok);
    s.World.Wave = Number(edWave, ok);
    s.World.Roughness = Number(edRough, ok);
    const double distNoise = Number(edDistNoise, ok), angNoise = Number(edAngNoise, ok);
    s.Angle = Number(edAngle, ok);
    s.AngleStep = Number(edStep, ok);
    if (!ok || distNoise < 0.0 || angNoise < 0.0) {
        MessageBox("숫자를 바르게 입력해 주세요.", "주의", WarnFlags);
        return false;
    }
    s.SectionAim = cbSectionAim->Checked();
    SimSettings = s;
    Bench().DistanceNoise = distNoise;
    Bench().AngleNoise = angNoise;
    Bench().VaZenith = !cbElevation->Checked();
    Bench().SecondFace = cbSecondFace->Checked();
    ShowState();
    return true;
}

void TFSimulator::Aim()
{
    // Read before Apply: it shows the state again, the bench's present aim over the typed angles.
    bool ok = true;
    const double hz = Number(edAimHz, ok), zen = Number(edAimZen, ok);
    if (!Apply()) return;
    if (SimSettings.SectionAim) {
        if (!AimAtSectionAngle()) MessageBox("측정 스테이션의 단면을 시준할 수 없습니다.", "주의", WarnFlags);
    } else if (ok) {
        Bench().Aim(hz, zen);
    } else {
        MessageBox("숫자를 바르게 입력해 주세요.", "주의", WarnFlags);
    }
    ShowState();
}

TFSimulator* ShowSimulatorDialog(TF1& f1)
{
    if (!Dialog) Dialog = new TFSimulator(f1);
    Dialog->ShowState();
    Dialog->show();
    Dialog->raise();
    return Dialog;
}
