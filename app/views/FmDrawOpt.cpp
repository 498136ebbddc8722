// Drawing-settings dialog and its opener.
#include "FmDrawOpt.h"

#include "ChangeZone.h"
#include "Format.h"
#include "MeasGridDraw.h"
#include "ModelGlobals.h"
#include "PlanProfileDraw.h"
#include "SectSelect.h"
#include "Settings.h"
#include "SurveyDraw.h"
#include "fmFrameBox.h"

#include <QFont>
#include <QPalette>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// The number formats of the station labels run from 0 to 9 decimals, and every drawing takes
// all ten.
constexpr int MostDecimals = 9;

QGroupBox *Group(QWidget *parent, const char *title, QGridLayout *&grid)
{
    auto *g = new QGroupBox(QString::fromUtf8(title), parent);
    grid = new QGridLayout(g);
    return g;
}

void Row(QGridLayout *grid, const char *label, QWidget *control)
{
    const int r = grid->rowCount();
    grid->addWidget(new QLabel(QString::fromUtf8(label)), r, 0);
    grid->addWidget(control, r, 1);
}

// The colours the program starts with ("기본 색"), panel by panel: over-break blue, under-break
// red, excavation black, shotcrete blue, lining red.
struct StartColour {
    TPanel *TFOpt::*panel;
    const SettingKey *key;
    TColor colour;
};
const StartColour StartColours[] = {
    {&TFOpt::btnYeogul, &Setting::YGCOLOR, 16711680}, {&TFOpt::btnMigul, &Setting::MGCOLOR, 255},
    {&TFOpt::btnTE, &Setting::TECOLOR, 0},            {&TFOpt::btnTS, &Setting::TSCOLOR, 16711680},
    {&TFOpt::btnTL, &Setting::TLCOLOR, 255},
};

}  // namespace

// ---- small controls -----------------------------------------------------------------

TSpinEdit::TSpinEdit(QWidget *parent, int min, int max) : TControlOf<QSpinBox>(parent) { setRange(min, max); }

std::string TSpinEdit::Text() const { return std::to_string(value()); }

void TSpinEdit::SetText(const std::string &text) { setValue(std::clamp(LeadingInt(text), minimum(), maximum())); }

bool TSpinEdit::UserType(const std::string &text)
{
    if (!UserCanReach())
        return false;
    SetText(text);
    return true;
}

// ---- the dialog ---------------------------------------------------------------------

TFOpt::TFOpt(QWidget *owner) : TForm(owner)
{
    SetCaption("도면 설정");
    setWindowFlag(Qt::FramelessWindowHint);
    auto *outer = new QVBoxLayout(this);
    auto *inner = new QWidget(this);
    // A palette, not a style sheet: a sheet would paint over the colour swatches too.
    inner->setAutoFillBackground(true);
    QPalette white = inner->palette();
    white.setColor(QPalette::Window, Qt::white);
    inner->setPalette(white);
    outer->addWidget(inner);
    auto *lay = new QVBoxLayout(inner);
    auto *title = new QLabel(QString::fromUtf8("도면 설정"), inner);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    AdvGlowButton2 = new TButton(inner, "X");
    auto *top = new QHBoxLayout;
    top->addWidget(title);
    top->addStretch();
    top->addWidget(AdvGlowButton2);
    lay->addLayout(top);
    // Two columns keep the dialog within a small screen's height.
    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    lay->addLayout(columns);

    QGridLayout *g = nullptr;
    left->addWidget(Group(inner, " 평면 선형 도면 설정 ", g));
    Row(g, "글자 크기 [m]", edTH_rod = new TEdit(inner));
    Row(g, "Sta 소숫점 자리수", edFP_rod = new TSpinEdit(inner, 0, MostDecimals));
    Row(g, "그리드 간격 [m]", edINC_rod = new TEdit(inner));
    Row(g, "스케일 길이 [m]", edSZ_rod = new TEdit(inner));
    left->addWidget(Group(inner, " 종단 도면 설정 ", g));
    Row(g, "글자 크기 [m]", edTH_ele = new TEdit(inner));
    Row(g, "Sta 소숫점 자리수", edFP_ele = new TSpinEdit(inner, 0, MostDecimals));
    Row(g, "그리드 간격 [m]", edINC_ele = new TEdit(inner));
    Row(g, "스케일 길이 [m]", edSZ_ele = new TEdit(inner));
    left->addWidget(Group(inner, " 도면 설정 ", g));
    Row(g, "단위 조각 크기 [m]", edGap = new TEdit(inner));
    left->addWidget(Group(inner, " 3D 도면 ", g));
    Row(g, "글자 크기 [m]", edTH_3d = new TEdit(inner));
    Row(g, "Sta 소숫점 자리수", edFP_3d = new TSpinEdit(inner, 0, MostDecimals));
    Row(g, "호 조각 크기 [m]", edML_3d = new TEdit(inner));
    Row(g, "3D단면간 조각 수", edMLCNT_3d = new TEdit(inner));
    right->addWidget(Group(inner, " 단면 설정 ", g));
    Row(g, "그리드 간격 [m]", edINC_sec = new TEdit(inner));
    Row(g, "스케일 길이 [m]", edSZ_sec = new TEdit(inner));
    Row(g, "변화단면 조각 수", edMLCNT_sec = new TEdit(inner));
    right->addWidget(Group(inner, " 단면 색 조정 ", g));
    Row(g, "여굴 데이터", btnYeogul = new TPanel(inner));
    Row(g, "미굴 데이터", btnMigul = new TPanel(inner));
    Row(g, "굴착", btnTE = new TPanel(inner));
    Row(g, "쇼크리트", btnTS = new TPanel(inner));
    Row(g, "라이닝", btnTL = new TPanel(inner));
    g->addWidget(AdvGlowButton1 = new TButton(inner, "기본 색"), g->rowCount(), 1);
    right->addWidget(Group(inner, " 여굴량 표시 ", g));
    g->addWidget(rb1 = new TRadioButton(inner, "순번"), 0, 0);
    g->addWidget(rb2 = new TRadioButton(inner, "여굴량"), 0, 1);
    left->addStretch();
    right->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnApply = new TButton(inner, "적 용"));
    buttons->addWidget(btnCancel = new TButton(inner, "취 소"));
    lay->addLayout(buttons);

    btnApply->OnClick = [this](TObject *) { btnApplyClick(); };
    btnCancel->OnClick = [this](TObject *) { btnCancelClick(); };
    AdvGlowButton2->OnClick = [this](TObject *) { btnCancelClick(); };
    AdvGlowButton1->OnClick = [this](TObject *) { AdvGlowButton1Click(); };
    for (TPanel *p : {btnYeogul, btnMigul, btnTE, btnTS, btnTL}) {
        p->setMinimumSize(60, 18);
        p->OnClick = [this, p](TObject *) { btnTEClick(p); };
    }
}

void TFOpt::FormShow()
{
    const std::string &f = SettingsPath;
    // Each box shows what its drawing takes of the stored value, so that an apply without a
    // change keeps it: a number that is not finite or outside what the apply takes shows the
    // key's default ("1.#INF" showed as it stood, or as 1 in a spin edit); a number the drawing
    // reads through its leading part ("5abc", "40.5" for a count) shows as that number, which
    // the apply would refuse as it stood.
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double positive = std::numeric_limits<double>::denorm_min();
    const auto shown = [&f](const SettingKey &key, const char *def, bool whole, double lo, double hi) {
        const std::string text = ReadSetting(f, key, def);
        const std::optional<double> v = SettingNumber(text, whole, lo, hi);
        if (!v)
            return std::string(def);
        double asFloat = 0;
        int asInt = 0;
        if (whole ? TryStrToInt(text, asInt) : TryStrToFloat(text, asFloat))
            return text;
        return whole ? std::to_string(static_cast<long long>(*v)) : FloatToStr(*v);
    };
    // The plan and the profile hold any other count of decimals to 0..9.
    const TPlanProfileSettings plan = ReadPlanProfileSettings(f);
    edGap->SetText(shown(Setting::GAP, "1", false, positive, inf));
    edFP_rod->SetText(std::to_string(plan.DecimalsPlan));
    edTH_rod->SetText(shown(Setting::TH_rod, "5", false, positive, inf));
    edINC_rod->SetText(shown(Setting::INC_rod, "100", false, 0, inf));
    edSZ_rod->SetText(shown(Setting::SZ_rod, "50", false, 0, inf));
    edFP_ele->SetText(std::to_string(plan.DecimalsProfile));
    edTH_ele->SetText(shown(Setting::TH_ele, "5", false, positive, inf));
    edINC_ele->SetText(shown(Setting::INC_ele, "100", false, 0, inf));
    edSZ_ele->SetText(shown(Setting::SZ_ele, "50", false, 0, inf));
    edINC_sec->SetText(shown(Setting::INC_sec, "1", false, 0, inf));
    edSZ_sec->SetText(shown(Setting::SZ_sec, "1", false, 0, inf));
    // A transition zone takes 1 to MaxZoneSteps pieces; any other count derives them, as -1 does.
    edMLCNT_sec->SetText(shown(Setting::ML_VARCNT, "-1", true, -1, MaxZoneSteps));
    edFP_3d->SetText(shown(Setting::FP_3d, "3", true, 0, MostDecimals));
    // Shown as the 3D drawing reads a missing key (automatic, from the section's size): showing 5
    // would store 5 m labels at the next apply, a label across half the view. Besides that -1 the
    // apply takes only a positive height.
    edTH_3d->SetText(shown(Setting::TH_3d, "-1", false, positive, inf));
    edML_3d->SetText(shown(Setting::ML_3d, "0.5", false, positive, inf));
    edMLCNT_3d->SetText(shown(Setting::ML_3d_CNT, "150", true, 1, INT_MAX));
    // A colour never stored is the one the views draw with, the start colour: showing black
    // there would store black at the next apply, for every restart after it.
    for (const StartColour &c : StartColours)
        (this->*c.panel)->SetColor(ReadStoredColour(f, *c.key).value_or(c.colour));
    const bool rowNumbers = ReadSettingInt(f, Setting::YG_NO, "0") == 1;
    rb1->SetChecked(rowNumbers);
    rb2->SetChecked(!rowNumbers);
}

bool TFOpt::CheckValues()
{
    // PositiveOrAuto: the 3D drawing takes -1 as "choose the text height yourself".
    enum Rule { Positive, PositiveOrAuto, NotNegative, WholePositive, WholeFromMinusOne };
    struct Check {
        TEdit *edit;
        Rule rule;
        const char *what;
    } checks[] = {
        {edTH_rod, Positive, "평면 글자 크기 [m]"},
        {edINC_rod, NotNegative, "평면 그리드 간격 [m]"},
        {edSZ_rod, NotNegative, "평면 스케일 길이 [m]"},
        {edTH_ele, Positive, "종단 글자 크기 [m]"},
        {edINC_ele, NotNegative, "종단 그리드 간격 [m]"},
        {edSZ_ele, NotNegative, "종단 스케일 길이 [m]"},
        {edGap, Positive, "단위 조각 크기 [m]"},
        {edTH_3d, PositiveOrAuto, "3D 글자 크기 [m]"},
        {edML_3d, Positive, "호 조각 크기 [m]"},
        {edMLCNT_3d, WholePositive, "3D단면간 조각 수"},
        {edINC_sec, NotNegative, "단면 그리드 간격 [m]"},
        {edSZ_sec, NotNegative, "단면 스케일 길이 [m]"},
        {edMLCNT_sec, WholeFromMinusOne, "변화단면 조각 수"},
    };
    for (const Check &c : checks) {
        double v = 0;
        int n = 0;
        bool ok = false;
        switch (c.rule) {
        case Positive:
            ok = TryStrToFloat(c.edit->Text(), v) && std::isfinite(v) && v > 0;
            break;
        case PositiveOrAuto:
            ok = TryStrToFloat(c.edit->Text(), v) && std::isfinite(v) && (v > 0 || v == -1);
            break;
        case NotNegative:
            ok = TryStrToFloat(c.edit->Text(), v) && std::isfinite(v) && v >= 0;
            break;
        case WholePositive:
            ok = TryStrToInt(c.edit->Text(), n) && n > 0;
            break;
        case WholeFromMinusOne:
            ok = TryStrToInt(c.edit->Text(), n) && n >= -1 && n <= MaxZoneSteps;
            break;
        }
        if (!ok) {
            MessageBox(std::string("숫자가 정확하지 않습니다 : ") + c.what, "입력 오류", WarnFlags);
            c.edit->setFocus();
            return false;
        }
    }
    return true;
}

void TFOpt::btnApplyClick()
{
    if (!CheckValues())
        return;
    const std::string &f = SettingsPath;
    {
        SettingsWriteBatch batch;
        WriteSetting(f, Setting::GAP, edGap->Text());
        WriteSetting(f, Setting::FP_rod, edFP_rod->Text());
        WriteSetting(f, Setting::TH_rod, edTH_rod->Text());
        WriteSetting(f, Setting::INC_rod, edINC_rod->Text());
        WriteSetting(f, Setting::SZ_rod, edSZ_rod->Text());
        WriteSetting(f, Setting::FP_ele, edFP_ele->Text());
        WriteSetting(f, Setting::TH_ele, edTH_ele->Text());
        WriteSetting(f, Setting::INC_ele, edINC_ele->Text());
        WriteSetting(f, Setting::SZ_ele, edSZ_ele->Text());
        WriteSetting(f, Setting::INC_sec, edINC_sec->Text());
        WriteSetting(f, Setting::SZ_sec, edSZ_sec->Text());
        WriteSetting(f, Setting::ML_VARCNT, edMLCNT_sec->Text());
        WriteSetting(f, Setting::FP_3d, edFP_3d->Text());
        WriteSetting(f, Setting::TH_3d, edTH_3d->Text());
        WriteSetting(f, Setting::ML_3d, edML_3d->Text());
        WriteSetting(f, Setting::ML_3d_CNT, edMLCNT_3d->Text());
        WriteSetting(f, Setting::YGCOLOR, std::to_string(btnYeogul->Color()));
        WriteSetting(f, Setting::MGCOLOR, std::to_string(btnMigul->Color()));
        WriteSetting(f, Setting::TECOLOR, std::to_string(btnTE->Color()));
        WriteSetting(f, Setting::TSCOLOR, std::to_string(btnTS->Color()));
        WriteSetting(f, Setting::TLCOLOR, std::to_string(btnTL->Color()));
        WriteSetting(f, Setting::YG_NO, rb1->Checked() ? "1" : "0");
    }
    SetModalResult(mrOk);
}

void TFOpt::btnCancelClick() { SetModalResult(mrCancel); }

void TFOpt::AdvGlowButton1Click()
{
    for (const StartColour &c : StartColours)
        (this->*c.panel)->SetColor(c.colour);
}

void TFOpt::btnTEClick(TPanel *panel)
{
    ColorDialog1.Color = panel->Color();
    if (ColorDialog1.Execute())
        panel->SetColor(ColorDialog1.Color);
}

// ---- opener -----------------------------------------------------------------------------

void AdvOfficeImage1Click(const TViewContext &ctx)
{
    QWidget *owner = ctx.AdvOfficeImage1 ? ctx.AdvOfficeImage1->window() : nullptr;
    TFOpt dlg(owner);
    dlg.SettingsPath = ctx.SettingsPath;

    int oldTop = 0;
    if (ctx.aImg1 && ctx.AdvOfficeImage1) {
        oldTop = ctx.aImg1->y();
        ctx.aImg1->move(ctx.aImg1->x(), ctx.AdvOfficeImage1->y() + ctx.AdvOfficeImage1->height() / 2);
    }
    auto restoreMarker = [&] {
        if (ctx.aImg1 && ctx.AdvOfficeImage1)
            ctx.aImg1->move(ctx.aImg1->x(), oldTop);
    };
    dlg.FormShow();
    if (dlg.ShowModal() != mrOk) {
        restoreMarker();
        return;
    }
    const std::pair<TPanel *, TPanel *> panels[] = {{ctx.btnYeogul, dlg.btnYeogul},
                                                    {ctx.btnMigul, dlg.btnMigul},
                                                    {ctx.btnTE, dlg.btnTE},
                                                    {ctx.btnTS, dlg.btnTS},
                                                    {ctx.btnTL, dlg.btnTL}};
    for (const auto &[mine, chosen] : panels)
        if (mine)
            mine->SetColor(chosen->Color());
    if (ctx.btnYeogul)
        ctx.btnYeogul->SetTag(dlg.rb1->Checked() ? 1 : 0);
    restoreMarker();

    if (ctx.PlanFrame)
        DrawPlanAlignment(ctx);
    if (ctx.ProfileFrame)
        DrawProfileAlignment(ctx);
    if (TframePaintBox *s = ctx.SectionFrame) {
        s->RecreateFont = true;
        s->sgPaintBox->hide();
        // Whatever fails in the redraw, the view must not stay hidden; the
        // failure itself goes on to the caller, who tells it.
        try {
            s->ResetDrawing();
            const TSel2Meas &T = MeasTarget;
            if (!T.SectName.empty()) {
                if (ctx.SelectSect)
                    ctx.SelectSect(T.SectName, T.Layer);
                else
                    SelectSect(T.SectName, T.Layer);
                if (ctx.DrawSectionCentreCross)
                    ctx.DrawSectionCentreCross(T.MinX, T.MinY, T.MaxX, T.MaxY, 0.0, 0.0);
                DrawSurveyStationLine(ctx);
                DrawDataGrid(ctx);
            }
            s->ZoomExtents();
        } catch (...) {
            s->sgPaintBox->show();
            throw;
        }
        s->sgPaintBox->show();
    }
}
