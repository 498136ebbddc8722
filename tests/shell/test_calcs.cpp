// Calculators and the about box, checked against values worked out here
// another way (atan2, the D.MMSS packing by hand, bisection).
#include "Calcs.h"
#include "Fm1.h"
#include "Format.h"
#include "ScriptedDialogs.h"
#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// Azimuth clockwise from north, degrees in [0, 360).
double AzimuthDeg(double n1, double e1, double n2, double e2)
{
    // East difference goes first, so the angle is counted from north towards east. From (10, 10)
    // to (5, 0) the differences are -5 north and -10 east, which gives -116.565 and, after the
    // wrap below, 243.435.
    double a = std::atan2(e2 - e1, n2 - n1) * 180.0 / Pi;
    return a < 0 ? a + 360.0 : a;
}

// Decimal degrees packed as D.MMSS with the seconds kept whole.
double PackDms(int d, int m, double s) { return d + m / 100.0 + s / 10000.0; }

// Reads the number back from the text on screen, so the tolerances in these tests have to allow
// for the decimals the field shows.
double Value(const TEdit* e) { return StrToFloat(e->Text()); }

TEST(AzimuthCalculator, MatchesAtan2OnEveryQuadrant)
{
    struct Case {
        double sn, se, en, ee;
    };
    // The first three lines run along an axis, where one difference is zero and a plain quotient
    // of the two would fail or lose the direction. The fifth heads north-west, the last one
    // north-east.
    const Case cases[] = {{0, 0, 0, 100}, {0, 0, 100, 0}, {0, 0, -50, 0}, {10, 10, 5, 0},
                          {200.5, 300.25, 250.75, 260.125}, {0, 0, 1, 1}};
    TFAzim w(nullptr);
    for (const Case& c : cases) {
        w.edtSN->UserType(FloatToStr(c.sn));
        w.edtSE->UserType(FloatToStr(c.se));
        w.edtEN->UserType(FloatToStr(c.en));
        w.edtEE->UserType(FloatToStr(c.ee));
        ASSERT_TRUE(w.btnCalc->UserClick());
        const double deg = AzimuthDeg(c.sn, c.se, c.en, c.ee);
        // Shown with six decimals.
        EXPECT_NEAR(Value(w.edtAzimDeg), deg, 5e-7) << c.en << "," << c.ee;
        // The casts cut towards zero, which is right for packing since the azimuth is not
        // negative: 243.434949 gives 243 degrees, then 26 minutes out of 26.0969, then about 5.816
        // seconds, packed as 243.260582.
        const int d = static_cast<int>(deg);
        const int m = static_cast<int>((deg - d) * 60);
        const double s = ((deg - d) * 60 - m) * 60;
        EXPECT_NEAR(Value(w.edtAzimDms), PackDms(d, m, s), 5e-7);
    }
    // A line due east has the azimuth 90 degrees exactly, in both forms.
    w.edtSN->UserType("0");
    w.edtSE->UserType("0");
    w.edtEN->UserType("0");
    w.edtEE->UserType("100");
    w.btnCalc->UserClick();
    EXPECT_EQ(w.edtAzimDeg->Text(), "90.000000");
    EXPECT_EQ(w.edtAzimDms->Text(), "90.000000");
}

TEST(AzimuthCalculator, AzimuthJustUnderAWholeMinuteShowsTheNextMinute)
{
    // Six decimals keep the seconds to hundredths: 46' 59.996" shows as 47' 00", not 46' 60".
    const struct Case {
        double d, m, s;
        // Text and not a number, so the carry is checked digit by digit. The last case carries
        // twice: the seconds fill the minute and 59 minutes fill the degree, hence 180.
        const char* shown;
    } cases[] = {{37, 46, 59.996, "37.470000"}, {37, 46, 59.994, "37.465999"}, {179, 59, 59.998, "180.000000"}};
    TFAzim w(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Builds the azimuth in radians and puts the end point 1000 out from the origin, cosine to
        // the north and sine to the east, so the calculator has to find this same angle again.
        const double a = (c.d + c.m / 60 + c.s / 3600) * Pi / 180;
        w.edtSN->UserType("0");
        w.edtSE->UserType("0");
        w.edtEN->UserType(FloatToStr(1000 * std::cos(a)));
        w.edtEE->UserType(FloatToStr(1000 * std::sin(a)));
        ASSERT_TRUE(w.btnCalc->UserClick());
        EXPECT_EQ(w.edtAzimDms->Text(), c.shown);
    }
}

TEST(AzimuthCalculator, TextThatIsNoNumberIsRefused)
{
    TFAzim w(nullptr);
    w.edtSN->UserType("1");
    w.edtSE->UserType("x");
    w.edtEN->UserType("1");
    w.edtEE->UserType("1");
    ScriptedDialogs dialogs;
    // The answer is queued before the click because the message box opens, and has to be answered,
    // while the click is being handled.
    dialogs.AnswerMessage(IDOK);
    w.btnCalc->UserClick();
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].text, "숫자가 정확하지 않습니다");
    EXPECT_EQ(dialogs.Calls()[0].caption, "입력 오류");
    // One bad field out of four is enough to leave the result empty; nothing is worked out from
    // the other three.
    EXPECT_EQ(w.edtAzimDeg->Text(), "");
}

TEST(AngleCalculator, ConvertsBetweenUnits)
{
    TfCalcAng w(nullptr);
    // 30.3 as DMS is 30 deg 30'.
    w.ed11->UserType("30.3");
    w.btnCalc1->UserClick();
    // No unit has been chosen yet, so this also fixes D.MMSS as the unit a new window starts with:
    // 30 + 30/60 = 30.5.
    EXPECT_NEAR(Value(w.eDEG), 30.5, 1e-12);
    EXPECT_NEAR(Value(w.eRAD), 30.5 * Pi / 180, 1e-14);
    EXPECT_EQ(w.eDMS->Text(), "30.3");
    // 12.345 degrees is 12 deg 20' 42".
    w.rg11->UserChoose(1);
    w.ed11->UserType("12.345");
    w.btnCalc1->UserClick();
    // 0.345 degrees is 20.7 minutes, and 0.7 minutes is 42 seconds, packed as 12.2042.
    EXPECT_NEAR(Value(w.eDMS), PackDms(12, 20, 42), 1e-10);
    EXPECT_NEAR(Value(w.eRAD), 12.345 * Pi / 180, 1e-14);
    // pi/4 radians is 45 degrees.
    w.rg11->UserChoose(2);
    // The value makes a trip through text, so the 1e-12 below holds only if FloatToStr keeps
    // nearly the full precision of a double.
    w.ed11->UserType(FloatToStr(Pi / 4));
    w.btnCalc1->UserClick();
    EXPECT_NEAR(Value(w.eDEG), 45.0, 1e-12);
    EXPECT_NEAR(Value(w.eDMS), 45.0, 1e-10);
    // Text that is no number: nothing happens, the results stay.
    ScriptedDialogs dialogs;
    // No answer is queued here: this page stays silent on bad text, unlike the three-point page,
    // which shows a message.
    w.ed11->UserType("abc");
    w.btnCalc1->UserClick();
    EXPECT_NEAR(Value(w.eDEG), 45.0, 1e-12);
    EXPECT_TRUE(dialogs.Calls().empty());
}

TEST(AngleCalculator, AzimuthAndThreePointAngle)
{
    TfCalcAng w(nullptr);
    w.e2N1->UserType("100");
    w.e2E1->UserType("100");
    w.e2N2->UserType("50");
    w.e2E2->UserType("150");
    w.btnCalc2->UserClick();
    // From (100, 100) to (50, 150) it is 50 to the south and 50 to the east, so halfway between 90
    // and 180 degrees.
    EXPECT_NEAR(Value(w.eDEG2), 135.0, 1e-12);
    EXPECT_NEAR(Value(w.eRAD2), 0.75 * Pi, 1e-14);
    EXPECT_NEAR(Value(w.eDMS2), 135.0, 1e-10);
    // Angle at the middle point between (3, 0) and (0, 4) seen from the origin:
    // the legs are perpendicular; and a 3-4-5 triangle's angle at (3, 0).
    w.e3N1->UserType("0");
    w.e3E1->UserType("3");
    w.e3N2->UserType("0");
    w.e3E2->UserType("0");
    w.e3N3->UserType("4");
    w.e3E3->UserType("0");
    w.btnCalc3->UserClick();
    EXPECT_NEAR(Value(w.eDEG3), 90.0, 1e-12);
    w.e3N1->UserType("0");
    w.e3E1->UserType("0");
    w.e3N2->UserType("0");
    w.e3E2->UserType("3");
    w.e3N3->UserType("4");
    w.e3E3->UserType("0");
    w.btnCalc3->UserClick();
    // Seen from (E 3, N 0), the leg to the origin is 3 long and the leg to (E 0, N 4) is 5 long,
    // so the cosine is 3/5 and the angle about 53.13 degrees.
    const double expected = std::acos(3.0 / 5.0) * 180 / Pi;
    EXPECT_NEAR(Value(w.eDEG3), expected, 1e-11);
    EXPECT_NEAR(Value(w.eRAD3), std::acos(0.6), 1e-13);
    // This page's refusal is a plain message with the caption "오류".
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK);
    w.e3N3->UserType("?");
    w.btnCalc3->UserClick();
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].caption, "오류");
    EXPECT_EQ(dialogs.Calls()[0].flags & (MB_TOPMOST | MB_TASKMODAL), 0u);
}

TEST(ParameterCalculator, ClothoidAndCubicParabola)
{
    TFParam w(nullptr);
    w.FormShow();
    EXPECT_EQ(w.Caption(), "크로소이드 파라메타");
    EXPECT_EQ(w.Label1->Caption(), "크로소이드길이");
    w.edtCL->UserType("50");
    w.edtR->UserType("200");
    w.btnCalc->UserClick();
    // The parameter is the root of length times radius: sqrt(50 * 200) = 100. The negative radius
    // that follows must give the same, so its sign must not reach the root.
    EXPECT_EQ(w.edtParam->Text(), "100.0000");
    w.edtR->UserType("-200");
    w.btnCalc->UserClick();
    EXPECT_EQ(w.edtParam->Text(), "100.0000");

    // Cubic parabola: X with X + X^3 / (40 R^2) = L, found here by bisection.
    w.Mode = 1;
    // The mode has to be set before this call, as the captions checked next are those of the new
    // mode.
    w.FormShow();
    EXPECT_EQ(w.Caption(), "3차포물선 파라메타");
    EXPECT_EQ(w.Label1->Caption(), "3차포물선길이");
    const double L = 80, R = 150;
    // The left side grows with X, is 0 at 0 and exceeds L at X = L, so exactly one root lies
    // between. 200 halvings go past the precision of a double; the root is about 79.443.
    double lo = 0, hi = L;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        (mid + mid * mid * mid / (40 * R * R) < L ? lo : hi) = mid;
    }
    w.edtCL->UserType("80");
    w.edtR->UserType("150");
    w.btnCalc->UserClick();
    EXPECT_NEAR(Value(w.edtParam), lo, 5e-5);  // four decimals shown
}

TEST(ParameterCalculator, EmptyDoesNothingAndNoNumberIsRefused)
{
    TFParam w(nullptr);
    ScriptedDialogs dialogs;
    w.edtCL->UserType("50");
    // The radius is still empty. That counts as not filled in yet and passes without a message,
    // while the letter typed further down is refused.
    w.btnCalc->UserClick();
    EXPECT_TRUE(dialogs.Calls().empty());
    EXPECT_EQ(w.edtParam->Text(), "");
    dialogs.AnswerMessage(IDOK);
    w.edtR->UserType("r");
    w.btnCalc->UserClick();
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].text, "숫자가 틀립니다");
    EXPECT_EQ(dialogs.Calls()[0].caption, "입력 오류");
}

TEST(AboutBox, ShowsTheBuildAndKeepsItsPictureWhenTheFileIsMissing)
{
    OwnProgramFolder home;
    FreshSettingsFile();
    TF1 f;
    ScriptedDialogs dialogs;
    dialogs.AnswerModal(mrOk, [](TForm& form) {
        // The cast to a reference throws if another form is opened, so the checks cannot run on
        // the wrong dialog.
        auto& about = dynamic_cast<TFAbout&>(form);
        EXPECT_EQ(about.lblBuild->Caption(), "8.3.9.0");
        EXPECT_EQ(about.Caption(), "About");
        EXPECT_FALSE(about.Image1->HasPicture());
        EXPECT_EQ(about.PicturePath, JoinPath(ProgramFolder(), "GX7.jpg"));
    });
    ShowAboutBox(f);
    // Proves that the dialog did open; without it the checks in the handler above could be skipped
    // unnoticed.
    EXPECT_EQ(dialogs.Calls().size(), 1u);
}

} // namespace
