// Drawing-settings dialog: shown from the settings file, stored on apply,
// applied to the main window's panels and views; refused values; cancel and
// the close button write nothing.
#include "DrawingTestSupport.h"

#include "Axis3D.h"
#include "ChangeZone.h"
#include "FmDrawOpt.h"
#include "IniProfile.h"
#include "PlanProfileDraw.h"
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

std::string Key(const std::string &section, const std::string &key)
{
    return GetPrivateProfileString(section, key, "<none>", 1024, SettingsFile());
}

class DrawSettingsDialogTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        ctx.btnYeogul = &yeogul;
        ctx.btnMigul = &migul;
        ctx.btnTE = &te;
        ctx.btnTS = &ts;
        ctx.btnTL = &tl;
        yeogul.SetColor(RGBColor(1, 2, 3));
        migul.SetColor(RGBColor(4, 5, 6));
    }
    TPanel yeogul, migul, te, ts, tl;
};

TFOpt &Opt(TForm &f) { return dynamic_cast<TFOpt &>(f); }

}  // namespace

TEST_F(DrawSettingsDialogTest, MissingKeysShowTheDefaultsAndCloseWritesNothing)
{
    ScriptedDialogs dialogs;
    std::vector<std::string> shown;
    bool rb2 = false;
    TColor colours[5] = {};
    dialogs.AnswerModal(mrNone, [&](TForm &f) {
        TFOpt &o = Opt(f);
        EXPECT_EQ(o.Caption(), "도면 설정");
        shown = {o.edGap->Text(),     o.edFP_rod->Text(),  o.edTH_rod->Text(),   o.edINC_rod->Text(),
                 o.edSZ_rod->Text(),  o.edFP_ele->Text(),  o.edTH_ele->Text(),   o.edINC_ele->Text(),
                 o.edSZ_ele->Text(),  o.edINC_sec->Text(), o.edSZ_sec->Text(),   o.edMLCNT_sec->Text(),
                 o.edFP_3d->Text(),   o.edTH_3d->Text(),   o.edML_3d->Text(),    o.edMLCNT_3d->Text()};
        rb2 = o.rb2->Checked() && !o.rb1->Checked();
        int i = 0;
        for (TPanel *p : {o.btnYeogul, o.btnMigul, o.btnTE, o.btnTS, o.btnTL})
            colours[i++] = p->Color();
        o.AdvGlowButton2->UserClick();  // "X"
    });
    AdvOfficeImage1Click(ctx);
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "3", "5", "100", "50", "3", "5", "100", "50", "1", "1", "-1", "3",
                                               "-1", "0.5", "150"}));
    EXPECT_TRUE(rb2);
    // The colours the views start with, never black: an apply would store black for good.
    EXPECT_EQ(std::vector<TColor>(colours, colours + 5),
              (std::vector<TColor>{16711680, 255, 0, 16711680, 255}));
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
    EXPECT_EQ(yeogul.Color(), RGBColor(1, 2, 3));
}

TEST_F(DrawSettingsDialogTest, DefaultColoursThenCancelChangeNothing)
{
    WriteDisplay("TH_rod", "7");
    ScriptedDialogs dialogs;
    dialogs.AnswerModal(mrNone, [](TForm &f) {
        Opt(f).AdvGlowButton1->UserClick();
        EXPECT_EQ(Opt(f).btnYeogul->Color(), 16711680);
        EXPECT_EQ(Opt(f).btnTL->Color(), 255);
        Opt(f).btnCancel->UserClick();
    });
    std::ifstream in(SettingsFile());
    const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    AdvOfficeImage1Click(ctx);
    std::ifstream again(SettingsFile());
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), before);
    EXPECT_EQ(yeogul.Color(), RGBColor(1, 2, 3));
    EXPECT_EQ(yeogul.Tag(), 0);
}

TEST_F(DrawSettingsDialogTest, ApplyStoresEveryKeyAndRedrawsTheViews)
{
    BuildSmallAlignment();
    ScriptedDialogs dialogs;
    dialogs.AnswerModal(mrNone, [](TForm &f) {
        TFOpt &o = Opt(f);
        o.edTH_rod->UserType("2");
        o.edFP_ele->UserType("1");
        o.edGap->UserType("2");
        o.edINC_sec->UserType("0.5");
        o.edMLCNT_3d->UserType("80");
        o.rb1->UserClick();
        o.btnTE->UserClick();  // colour dialog
        o.btnApply->UserClick();
    });
    dialogs.AnswerColor(RGBColor(10, 20, 30));
    AdvOfficeImage1Click(ctx);
    EXPECT_EQ(dialogs.Pending(), 0u);

    struct Expect {
        const char *section, *key, *value;
    } expected[] = {
        {"DISPLAY", "GAP", "2"},        {"DISPLAY", "FP_rod", "3"},   {"DISPLAY", "TH_rod", "2"},
        {"DISPLAY", "INC_rod", "100"},  {"DISPLAY", "SZ_rod", "50"},  {"DISPLAY", "FP_ele", "1"},
        {"DISPLAY", "TH_ele", "5"},     {"DISPLAY", "INC_ele", "100"}, {"DISPLAY", "SZ_ele", "50"},
        {"DISPLAY", "INC_sec", "0.5"},  {"DISPLAY", "SZ_sec", "1"},   {"DISPLAY", "ML_VARCNT", "-1"},
        {"DISPLAY", "FP_3d", "3"},      {"DISPLAY", "TH_3d", "-1"},   {"DISPLAY", "ML_3d", "0.5"},
        {"DISPLAY", "ML_3d_CNT", "80"}, {"PRINT", "YGCOLOR", "16711680"}, {"PRINT", "MGCOLOR", "255"},
        {"PRINT", "TECOLOR", "1971210"}, {"PRINT", "TSCOLOR", "16711680"}, {"PRINT", "TLCOLOR", "255"},
        {"DISPLAY", "YG_NO", "1"},
    };
    for (const Expect &e : expected)
        EXPECT_EQ(Key(e.section, e.key), e.value) << e.key;
    EXPECT_EQ(RGBColor(10, 20, 30), 1971210);

    // Applied: the main window's panels and label option, then the views.
    EXPECT_EQ(te.Color(), RGBColor(10, 20, 30));
    EXPECT_EQ(yeogul.Color(), 16711680);
    EXPECT_EQ(yeogul.Tag(), 1);
    const auto labels = LayerEntities<CadText>(*plan, "_Seg");
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_NEAR(labels[0]->height, 2.0, 1e-12);
    const auto profileLabels = LayerEntities<CadText>(*profile, "_VSeg");
    ASSERT_FALSE(profileLabels.empty());
    EXPECT_EQ(profileLabels[1]->text, "100.0");
    EXPECT_NEAR(profileLabels[1]->height, 5.0, 1e-12);  // the profile keeps its own height
    // No measuring target: the section view is reset, fitted and shown again.
    EXPECT_EQ(section->EntityCount(), 0);
    EXPECT_FALSE(section->sgPaintBox->isHidden());
    EXPECT_TRUE(section->RecreateFont);
}

TEST_F(DrawSettingsDialogTest, RefusedValuesKeepTheDialogOpenAndWriteNothing)
{
    // Regression: the dialog stored whatever was typed, and the drawings then
    // hung on a negative GAP or indexed past the number formats.
    ScriptedDialogs dialogs;
    dialogs.AnswerModal(mrNone, [&](TForm &f) {
        TFOpt &o = Opt(f);
        const char *bad[][2] = {{"gap", "-1"}, {"gap", "0"}, {"th", "0"}, {"th", "abc"}, {"inc", "-5"}};
        for (const auto &b : bad) {
            o.edGap->UserType("1");
            o.edTH_rod->UserType("5");
            o.edINC_rod->UserType("100");
            TEdit *e = std::string(b[0]) == "gap" ? o.edGap : std::string(b[0]) == "th" ? o.edTH_rod : o.edINC_rod;
            e->UserType(b[1]);
            o.btnApply->UserClick();
            EXPECT_EQ(o.ModalResult(), mrNone) << b[0] << " " << b[1];
        }
        EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
        o.edFP_rod->UserType("42");  // the spin edit holds it to 9
        o.edINC_rod->UserType("0");  // 0: no grid, allowed
        o.btnApply->UserClick();
    });
    for (int i = 0; i < 5; ++i)
        dialogs.AnswerMessage(IDOK);
    AdvOfficeImage1Click(ctx);
    ASSERT_EQ(dialogs.Calls().size(), 6u);
    EXPECT_EQ(dialogs.Calls()[1].text, "숫자가 정확하지 않습니다 : 단위 조각 크기 [m]");
    EXPECT_EQ(dialogs.Calls()[1].caption, "입력 오류");
    EXPECT_EQ(dialogs.Calls()[3].text, "숫자가 정확하지 않습니다 : 평면 글자 크기 [m]");
    EXPECT_EQ(Key("DISPLAY", "FP_rod"), "9");
    EXPECT_EQ(Key("DISPLAY", "INC_rod"), "0");
    EXPECT_EQ(Key("DISPLAY", "GAP"), "1");
}

TEST_F(DrawSettingsDialogTest, ShowReadsTheFileAndTheLabelOption)
{
    WriteDisplay("YG_NO", "1");
    WriteDisplay("GAP", "3");
    // A stored colour shows as stored, black too; a text that is no colour shows the start colour.
    const char *stored[][2] = {{"YGCOLOR", "abc"}, {"MGCOLOR", "0"}, {"TECOLOR", "65280"},
                               {"TSCOLOR", "16777216"}, {"TLCOLOR", "-5"}};
    for (const auto &kv : stored)
        ASSERT_TRUE(WritePrivateProfileString("PRINT", kv[0], kv[1], SettingsFile()));
    TFOpt o;
    o.SettingsPath = SettingsFile();
    o.FormShow();
    EXPECT_TRUE(o.rb1->Checked());
    EXPECT_FALSE(o.rb2->Checked());
    EXPECT_EQ(o.edGap->Text(), "3");
    EXPECT_EQ(o.btnYeogul->Color(), 16711680);
    EXPECT_EQ(o.btnMigul->Color(), 0);
    EXPECT_EQ(o.btnTE->Color(), 65280);
    EXPECT_EQ(o.btnTS->Color(), 16711680);
    EXPECT_EQ(o.btnTL->Color(), 255);
}

// The settings file may hold a fractional GAP (a real number of metres), and
// -1 is the 3D drawing's own "automatic" text height: both are stored as
// typed. Other values below or at zero stay refused.
TEST_F(DrawSettingsDialogTest, FractionalGapAndAutomatic3DTextHeightAreAccepted)
{
    WriteDisplay("GAP", "0.25");
    WriteDisplay("TH_3d", "-1");
    ScriptedDialogs dialogs;
    dialogs.AnswerModal(mrNone, [&](TForm &f) {
        TFOpt &o = Opt(f);
        EXPECT_EQ(o.edGap->Text(), "0.25");
        EXPECT_EQ(o.edTH_3d->Text(), "-1");
        for (const char *bad : {"-2", "0", "-0.5"}) {
            o.edTH_3d->UserType(bad);
            o.btnApply->UserClick();
            EXPECT_EQ(o.ModalResult(), mrNone) << bad;
        }
        o.edTH_3d->UserType("-1");
        o.edGap->UserType("0.5");
        o.btnApply->UserClick();
        EXPECT_EQ(o.ModalResult(), mrOk);
    });
    for (int i = 0; i < 3; ++i)
        dialogs.AnswerMessage(IDOK);
    AdvOfficeImage1Click(ctx);
    ASSERT_EQ(dialogs.Calls().size(), 4u);
    EXPECT_EQ(dialogs.Calls()[1].text, "숫자가 정확하지 않습니다 : 3D 글자 크기 [m]");
    EXPECT_EQ(Key("DISPLAY", "GAP"), "0.5");
    EXPECT_EQ(Key("DISPLAY", "TH_3d"), "-1");
}

// A stored number that is not finite, or outside what the apply takes, shows the key's default: the
// boxes showed "1.#INF" as stored, the spin edits and the label choice read it through its digits
// as 1. An apply without a change then stores the defaults, never the damaged values.
TEST_F(DrawSettingsDialogTest, NumbersNotFiniteOrOutOfRangeShowTheDefaults)
{
    const char *keys[] = {"GAP",    "FP_rod",  "TH_rod",    "INC_rod", "SZ_rod", "FP_ele",
                          "TH_ele", "INC_ele", "SZ_ele",    "INC_sec", "SZ_sec", "ML_VARCNT",
                          "FP_3d",  "TH_3d",   "ML_3d",     "ML_3d_CNT"};
    const std::vector<std::string> defaults = {"1", "3", "5", "100", "50", "3", "5", "100",
                                               "50", "1", "1", "-1", "3", "-1", "0.5", "150"};
    const std::vector<std::string> outOfRange = {"-1", "12", "0", "-5", "-0.5", "10", "-2", "-1e-9",
                                                 "-50", "-1", "-1", "-2", "-1", "-3", "0", "0"};
    // The plan and the profile hold their decimals to 0..9 rather than take the default.
    std::vector<std::string> outOfRangeShown = defaults;
    outOfRangeShown[1] = outOfRangeShown[5] = "9";
    const auto shown = [](TFOpt &o) {
        return std::vector<std::string>{o.edGap->Text(),     o.edFP_rod->Text(),  o.edTH_rod->Text(),
                                        o.edINC_rod->Text(),  o.edSZ_rod->Text(),  o.edFP_ele->Text(),
                                        o.edTH_ele->Text(),   o.edINC_ele->Text(), o.edSZ_ele->Text(),
                                        o.edINC_sec->Text(),  o.edSZ_sec->Text(),  o.edMLCNT_sec->Text(),
                                        o.edFP_3d->Text(),    o.edTH_3d->Text(),   o.edML_3d->Text(),
                                        o.edMLCNT_3d->Text()};
    };
    for (const char *bad : {"1.#INF", "1e400", "-1.#IND", "inf", "nan", "out of range"}) {
        SCOPED_TRACE(bad);
        for (std::size_t i = 0; i < std::size(keys); ++i)
            WriteDisplay(keys[i], std::string(bad) == "out of range" ? outOfRange[i] : bad);
        WriteDisplay("YG_NO", std::string(bad) == "out of range" ? "2" : bad);
        TFOpt o;
        o.SettingsPath = SettingsFile();
        o.FormShow();
        EXPECT_EQ(shown(o), std::string(bad) == "out of range" ? outOfRangeShown : defaults);
        EXPECT_TRUE(o.rb2->Checked());
        EXPECT_FALSE(o.rb1->Checked());
    }
    // The ends of each range show as stored.
    const std::vector<std::string> ends = {"0.001", "9", "0.5", "0", "0", "0", "1e-3", "0", "0", "0", "0", "-1",
                                           "9",     "2.5", "1e-3", "1"};
    for (std::size_t i = 0; i < std::size(keys); ++i)
        WriteDisplay(keys[i], ends[i]);
    WriteDisplay("YG_NO", "1");
    TFOpt o;
    o.SettingsPath = SettingsFile();
    o.FormShow();
    EXPECT_EQ(shown(o), ends);
    EXPECT_TRUE(o.rb1->Checked());
}

// Each box shows what its drawing takes of the stored value, and an apply without a change leaves
// every drawing taking the same: 9 decimals, which every drawing takes, showed as 3 (the spin
// edits stopped at 8) and the apply stored 3; a count the drawing reads through its leading
// number ("40.5", "1e3") or a height written "5abc" made the apply refuse a value in force.
TEST_F(DrawSettingsDialogTest, EachBoxShowsAndKeepsWhatItsDrawingTakes)
{
    // What the drawings take: the plan and the profile, and the 3D drawing.
    const auto taken = [] {
        const TPlanProfileSettings p = ReadPlanProfileSettings(SettingsFile());
        const T3DSettings d = Read3DSettings(SettingsFile());
        return std::vector<double>{p.Gap,      static_cast<double>(p.DecimalsPlan),    p.TextHeightPlan,
                                   p.TextHeightProfile, static_cast<double>(p.DecimalsProfile), d.TextHeight,
                                   static_cast<double>(d.Decimals), d.ArcStep, static_cast<double>(d.PiecesPerHalf)};
    };
    struct Case {
        const char *key, *stored, *shown;
        TSpinEdit *TFOpt::*spin;
        TEdit *TFOpt::*edit;
    };
    const Case cases[] = {
        {"FP_3d", "9", "9", &TFOpt::edFP_3d, nullptr},
        {"FP_3d", "0", "0", &TFOpt::edFP_3d, nullptr},
        {"FP_3d", "10", "3", &TFOpt::edFP_3d, nullptr},  // the 3D drawing takes its default then
        {"FP_rod", "9", "9", &TFOpt::edFP_rod, nullptr},
        {"FP_rod", "12", "9", &TFOpt::edFP_rod, nullptr},  // the plan holds it to 9
        {"FP_rod", "-1", "0", &TFOpt::edFP_rod, nullptr},
        {"FP_ele", "9", "9", &TFOpt::edFP_ele, nullptr},
        {"FP_ele", "2.7", "2", &TFOpt::edFP_ele, nullptr},
        {"TH_rod", "5abc", "5", nullptr, &TFOpt::edTH_rod},
        {"TH_ele", "0.25", "0.25", nullptr, &TFOpt::edTH_ele},
        {"GAP", "2m", "2", nullptr, &TFOpt::edGap},
        {"TH_3d", "1e-1", "1e-1", nullptr, &TFOpt::edTH_3d},
        {"ML_3d", "0.75 m", "0.75", nullptr, &TFOpt::edML_3d},
        {"ML_3d_CNT", "40.5", "40", nullptr, &TFOpt::edMLCNT_3d},
        {"ML_3d_CNT", "1e3", "1", nullptr, &TFOpt::edMLCNT_3d},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        std::filesystem::remove(SettingsFile());
        WriteDisplay(c.key, c.stored);
        const std::vector<double> before = taken();
        ScriptedDialogs dialogs;
        std::string shown;
        dialogs.AnswerModal(mrNone, [&](TForm &f) {
            TFOpt &o = Opt(f);
            shown = c.spin ? (o.*c.spin)->Text() : (o.*c.edit)->Text();
            o.btnApply->UserClick();
            EXPECT_EQ(o.ModalResult(), mrOk);
        });
        AdvOfficeImage1Click(ctx);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(taken(), before);
        EXPECT_EQ(dialogs.Pending(), 0u);
    }

    // Typed, 9 is stored as 9.
    std::filesystem::remove(SettingsFile());
    ScriptedDialogs dialogs;
    dialogs.AnswerModal(mrNone, [](TForm &f) {
        for (TSpinEdit *s : {Opt(f).edFP_rod, Opt(f).edFP_ele, Opt(f).edFP_3d})
            EXPECT_TRUE(s->UserType("9"));
        Opt(f).btnApply->UserClick();
    });
    AdvOfficeImage1Click(ctx);
    EXPECT_EQ(Key("DISPLAY", "FP_rod"), "9");
    EXPECT_EQ(Key("DISPLAY", "FP_ele"), "9");
    EXPECT_EQ(Key("DISPLAY", "FP_3d"), "9");
    EXPECT_EQ(Read3DSettings(SettingsFile()).Decimals, 9);
}

// A transition zone takes 1 to MaxZoneSteps pieces and derives them from any other count, as from
// -1: a larger count showed as a count in force and was stored when typed.
TEST_F(DrawSettingsDialogTest, TransitionPiecesShowAndTakeOnlyWhatAZoneTakes)
{
    const char *stored[][2] = {{"40.5", "40"}, {"10000", "10000"}, {"10001", "-1"}, {"0", "0"}, {"-7", "-1"}};
    for (const auto &s : stored) {
        WriteDisplay("ML_VARCNT", s[0]);
        TFOpt o;
        o.SettingsPath = SettingsFile();
        o.FormShow();
        EXPECT_EQ(o.edMLCNT_sec->Text(), s[1]) << s[0];
    }
    std::filesystem::remove(SettingsFile());
    ScriptedDialogs dialogs;
    dialogs.AnswerModal(mrNone, [](TForm &f) {
        TFOpt &o = Opt(f);
        o.edMLCNT_sec->UserType("10001");
        o.btnApply->UserClick();
        EXPECT_EQ(o.ModalResult(), mrNone);
        o.edMLCNT_sec->UserType(std::to_string(MaxZoneSteps));
        o.btnApply->UserClick();
        EXPECT_EQ(o.ModalResult(), mrOk);
    });
    dialogs.AnswerMessage(IDOK);
    AdvOfficeImage1Click(ctx);
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_EQ(dialogs.Calls()[1].text, "숫자가 정확하지 않습니다 : 변화단면 조각 수");
    EXPECT_EQ(Key("DISPLAY", "ML_VARCNT"), "10000");
}
