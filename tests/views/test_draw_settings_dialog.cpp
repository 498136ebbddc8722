// Drawing-settings dialog: shown from the settings file, stored on apply,
// applied to the main window's panels and views; refused values; cancel and
// the close button write nothing.
#include "DrawingTestSupport.h"

#include "FmDrawOpt.h"
#include "IniProfile.h"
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
        o.edFP_rod->UserType("42");  // the spin edit holds it to 8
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
    EXPECT_EQ(Key("DISPLAY", "FP_rod"), "8");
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
    const std::vector<std::string> outOfRange = {"-1", "12", "0", "-5", "-0.5", "9", "-2", "-1e-9",
                                                 "-50", "-1", "-1", "-2", "-1", "-3", "0", "0"};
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
        EXPECT_EQ(shown(o), defaults);
        EXPECT_TRUE(o.rb2->Checked());
        EXPECT_FALSE(o.rb1->Checked());
    }
    // The ends of each range show as stored.
    const std::vector<std::string> ends = {"0.001", "8", "0.5", "0", "0", "0", "1e-3", "0", "0", "0", "0", "-1",
                                           "8",     "2.5", "1e-3", "1"};
    for (std::size_t i = 0; i < std::size(keys); ++i)
        WriteDisplay(keys[i], ends[i]);
    WriteDisplay("YG_NO", "1");
    TFOpt o;
    o.SettingsPath = SettingsFile();
    o.FormShow();
    EXPECT_EQ(shown(o), ends);
    EXPECT_TRUE(o.rb1->Checked());
}
