// Points measured against section "A" (R 5.3, the virtual tunnel 0.2 outside it) after "A" was
// registered again at R 5.5: their breaks are of the old outline until 재계산 reduces them against
// the new one. No area, break label or shown reading mixes the two, and the data page's view draws
// the points its grid holds.
#include "points_target_fixture.h"

#include "AreaTable.h"
#include "SectionEditing.h"
#include "ViewContext.h"

#include <functional>

namespace {

using namespace points_target;

constexpr double kRAgain = kRA + 0.2;  // "A" registered again: the virtual tunnel's own radius
constexpr double kTolArea = 0.01;      // m²: the simulator's mesh of chords over some metres of wall

class RegisteredAgain : public PointsTarget {
protected:
    // The refusal of a command over points whose section was registered again since.
    std::string Changed(const std::string& refused) const
    {
        return "측점을 측정한 단면이 측정한 뒤에 바뀌었습니다.\n\n측점: " + Place("90.000") +
               "\n단면: A\n\n측정 데이터의 [재계산]으로 측점을 지금의 단면에 맞출 수 있습니다.\n\n" + refused;
    }
    std::vector<std::string> Areas() const
    {
        return {f->lblRF->Caption(), f->lblRC->Caption(), f->lblCADRF->Caption(), f->lblCADRC->Caption()};
    }
    // The section view's marks of the grid's points, and the break labels beside them.
    static std::vector<const TTmpEntity*> GridMarks(const char* kind)
    {
        std::vector<const TTmpEntity*> out;
        for (const auto& e : SectionFrame->Overlay)
            if (e->Kind == kind && (e->Name == "DG_Y" || e->Name == "DG_M" || e->Name == "DG")) out.push_back(e.get());
        return out;
    }
    // Whether a mark's colour tells over-break or under-break, as the page draws them.
    bool BreakColour(TColor c) const
    {
        const TViewContext ctx = f->ViewContext();
        return IsShaft ? c == RGBColor(255, 0, 0) || c == RGBColor(128, 0, 0)
                       : c == OverBreakColour(ctx) || c == UnderBreakColour(ctx);
    }
};

// The points of one file whose section has not changed.
class AreaLabels : public PointsTarget {};
class DataPageView : public RegisteredAgain {};

} // namespace

INSTANTIATE_TEST_SUITE_P(Modes, RegisteredAgain, ::testing::Values(wmTunnel, wmSlope, wmShaft), ModeName);
INSTANTIATE_TEST_SUITE_P(Modes, AreaLabels, ::testing::Values(wmTunnel, wmSlope, wmShaft), ModeName);
INSTANTIATE_TEST_SUITE_P(Modes, DataPageView, ::testing::Values(wmTunnel, wmSlope, wmShaft), ModeName);

// Fault: 단면적 before 재계산 showed 2.495 / 0 / 3.497 / 0: the unrolled areas of the breaks against
// the old outline beside the drawing's areas against the new one, which neither section gives. It
// refuses as F7, the saves, 인쇄 and 면적 do, and after 재계산 shows the areas against A as it is now.
TEST_P(RegisteredAgain, AreasAreRefusedUntilThePointsAreReducedAgainstTheSectionNow)
{
    const std::string file = MeasureFile("90", "H90", false);
    OpenOnDataPage(file);
    // The four readings lie 10, 55, 100 and 145 degrees round: 0.2 out all round R 5.3, the
    // breaks carried over the 225 degrees round the bottom of the closed outline.
    ASSERT_TRUE(f->btnArea->UserClick());
    EXPECT_NEAR(LeadingFloat(f->lblRF->Caption()), kOver * kRA * kPi * 2, kTolArea);
    EXPECT_EQ(f->lblRC->Caption(), "0.000");

    RegisterAgain("A", kRAgain, kBtA);
    // Shown again, the page no longer shows the areas computed against the old outline.
    f->pSurv->SetActivePage(f->pSurvMan);
    f->pSurv->SetActivePage(f->pSurvData);
    EXPECT_EQ(Areas(), std::vector<std::string>(4, "0"));
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnArea->UserClick());
    EXPECT_EQ(Last(), Changed("면적을 계산하지 않았습니다."));
    EXPECT_EQ(Areas(), std::vector<std::string>(4, NotComputed));

    // Reduced against R 5.5 the points lie on it: no area either way.
    Recalc();
    ExpectBreaks(kOver - (kRAgain - kRA));
    const std::size_t before = dialogs.Calls().size();
    ASSERT_TRUE(f->btnArea->UserClick());
    EXPECT_EQ(dialogs.Calls().size(), before) << Last();
    EXPECT_NEAR(LeadingFloat(f->lblRF->Caption()), 0.0, kTolArea);
    EXPECT_NEAR(LeadingFloat(f->lblRC->Caption()), 0.0, kTolArea);
    EXPECT_NEAR(LeadingFloat(f->lblCADRC->Caption()), DrawnUnder("A"), 1e-3);
}

// Fault: the areas stayed on the labels after the points they were computed of changed (a mouse
// edit, a typed value, Insert or Enter, 재계산, a row deleted or put in, a reading registered) until
// 단면적 was pressed again. Every such change puts them back to "0"; an order alone keeps them.
TEST_P(AreaLabels, GoBackToZeroWhenThePointsChange)
{
    const std::string file = MeasureFile("90", "H90", false);
    TStringGrid& g = *f->DataGrid;
    struct Case {
        const char* what;
        std::function<void()> change;
        bool kept;
    };
    const Case cases[] = {
        {"a typed 여굴량", [&] { ASSERT_TRUE(g.UserEditCell(1, 2, "0.3")); }, false},
        {"a typed 스테이션 차", [&] { ASSERT_TRUE(g.UserEditCell(2, 2, "0.5")); }, false},
        {"the mouse",
         [&] {
             f->MouseEditRow = 1;
             MoveTunPntToMouse(*f, 0.0, kRA + 0.6);
         },
         false},
        {"Insert", [&] { ASSERT_TRUE(g.UserInsertRow(2)); }, false},
        {"Enter under the last point",
         [&] {
             ASSERT_TRUE(g.UserSelectCell(1, g.RowCount() - 1));
             ASSERT_TRUE(g.UserPressEnter());
         },
         false},
        {"Ctrl+Delete", [&] { ASSERT_TRUE(g.UserDeleteRow(2)); }, false},
        {"한줄 삽입",
         [&] {
             ASSERT_TRUE(g.UserSelectCell(1, 2));
             ASSERT_TRUE(f->AdvGlowButton35->UserClick());
         },
         false},
        {"재계산 against the section registered again",
         [&] {
             RegisterAgain("A", kRA + 0.1, kBtA);
             Recalc();
         },
         false},
        {"a reading registered on 측정",
         [&] {
             f->pSurv->SetActivePage(f->pSurvMan);
             f->edMeasSta->UserType("90");
             ASSERT_TRUE(f->btnMeas->UserClick());
             ASSERT_TRUE(f->btnReg->UserClick());
             f->pSurv->SetActivePage(f->pSurvData);
         },
         false},
        {"측번 뒤집기", [&] { ASSERT_TRUE(f->btnReorder->UserClick()); }, true},
        {"측번 정렬", [&] { ASSERT_TRUE(f->btnSort->UserClick()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegisterAgain("A", kRA, kBtA);
        // The last case's points, in no file now: 아니요 lets them go.
        if (GridHoldsPointsInNoFile(*f, false)) dialogs.AnswerMessage(IDNO);
        OpenOnDataPage(file);
        ASSERT_TRUE(f->btnArea->UserClick());
        const std::vector<std::string> shown = {f->lblRF->Caption(), f->lblRC->Caption(), f->lblCADRF->Caption(),
                                                f->lblCADRC->Caption()};
        ASSERT_GT(LeadingFloat(shown[0]), 1.0);
        ASSERT_NO_FATAL_FAILURE(c.change());
        EXPECT_EQ((std::vector<std::string>{f->lblRF->Caption(), f->lblRC->Caption(), f->lblCADRF->Caption(),
                                            f->lblCADRC->Caption()}),
                  c.kept ? shown : std::vector<std::string>(4, "0"));
    }
}

// Fault: 측정 and 측정 데이터 drew the points with their old break labels ("0.1998") inside the new
// outline. Until 재계산 they are drawn without a break, by their row numbers; then with the breaks
// against the outline drawn.
TEST_P(RegisteredAgain, NoBreakIsDrawnBesideAnOutlineItWasNotComputedAgainst)
{
    const std::string file = MeasureFile("90", "H90", false);
    OpenOnDataPage(file);
    ASSERT_EQ(GridMarks("PT").size(), 4u);
    if (!IsShaft) {
        ASSERT_EQ(GridMarks("TEXT_LINE_END").size(), 4u);
    }
    RegisterAgain("A", kRAgain, kBtA);
    const auto expectNoBreak = [&](const char* page) {
        SCOPED_TRACE(page);
        const std::vector<const TTmpEntity*> marks = GridMarks("PT");
        EXPECT_EQ(marks.size(), 4u);
        for (const TTmpEntity* m : marks) EXPECT_FALSE(BreakColour(m->Colour));
        EXPECT_TRUE(GridMarks("TEXT_LINE_END").empty());
        std::vector<std::string> labels;
        for (const TTmpEntity* t : GridMarks("TEXT")) labels.push_back(t->Text);
        EXPECT_EQ(labels, (std::vector<std::string>{"1", "2", "3", "4"}));
    };
    f->pSurv->SetActivePage(f->pSurvMan);
    expectNoBreak("측정");
    f->pSurv->SetActivePage(f->pSurvData);
    expectNoBreak("측정 데이터");
    ASSERT_TRUE(f->btnRedraw->UserClick());
    expectNoBreak("다시 그리기");

    Recalc();
    for (const TTmpEntity* m : GridMarks("PT")) EXPECT_TRUE(BreakColour(m->Colour));
    if (!IsShaft) {
        std::vector<std::string> labels, breaks;
        for (const TTmpEntity* t : GridMarks("TEXT_LINE_END")) labels.push_back(t->Text);
        for (int r = 1; r <= Rows(false); ++r) breaks.push_back(f->DataGrid->Cell(1, r));
        EXPECT_EQ(labels, breaks);
    }
}

// Fault: the 단면 page drew its outline over 측정 데이터's drawing, and after 굴착 등록 registered
// the points' section again, with the points' old break labels ("0.1998") beside it. A break is
// shown there only beside the outline it was computed against: with A's own outline applied the
// labels stay; with another outline applied, or once A is registered again, the points are drawn
// by their row numbers, as on 측정 데이터, until 재계산.
TEST_P(RegisteredAgain, TheSectionPageDrawsNoBreakBesideAnOutlineItWasNotComputedAgainst)
{
    const std::string file = MeasureFile("90", "H90", false);
    OpenOnDataPage(file);
    const auto expectBreaks = [&](bool shown) {
        const std::vector<const TTmpEntity*> marks = GridMarks("PT");
        EXPECT_EQ(marks.size(), 4u);
        for (const TTmpEntity* m : marks) EXPECT_EQ(BreakColour(m->Colour), shown);
        if (!IsShaft) {
            EXPECT_EQ(GridMarks("TEXT_LINE_END").size(), shown ? 4u : 0u);
            EXPECT_EQ(GridMarks("TEXT").size(), shown ? 0u : 4u);
        }
    };
    // 단면 shows the view as it finds it: the points beside the outline of A they were reduced
    // against.
    f->Pager1->SetActivePage(f->pBaseData);
    f->pBaseDataEd->SetActivePage(f->pSection);
    {
        SCOPED_TRACE("as found");
        expectBreaks(true);
    }
    TSegList l, r, lAgain, rAgain;
    CircleHalves(kRA, 0.0, l, r);
    CircleHalves(kRAgain, 0.0, lAgain, rAgain);
    const struct {
        const char* what;
        const TSegList &left, &right;
        bool breaks;
    } applied[] = {
        {"A's outline applied", l, r, true},
        {"another outline applied", lAgain, rAgain, false},
        {"A's outline applied again", l, r, true},
    };
    for (const auto& a : applied) {
        SCOPED_TRACE(a.what);
        ShowSectGrids(*f, 0, a.left, a.right);
        ASSERT_TRUE(f->AdvGlowButton11->UserClick());
        expectBreaks(a.breaks);
    }
    // The grids typed (not applied) and registered as A: the points' section is another now.
    ShowSectGrids(*f, 0, lAgain, rAgain);
    f->edtSectName->UserType("A");
    dialogs.AnswerMessage(IDYES).AnswerMessage(IDYES);  // the outline and the bottom line replaced
    ASSERT_TRUE(f->AdvGlowButton34->UserClick());
    ASSERT_EQ(dialogs.Pending(), 0u);
    {
        SCOPED_TRACE("굴착 등록");
        expectBreaks(false);
    }
    f->Pager1->SetActivePage(f->pSurvey);
    f->pSurv->SetActivePage(f->pSurvData);
    {
        SCOPED_TRACE("측정 데이터");
        expectBreaks(false);
    }
    // Reduced against A as it is now, they keep their breaks beside that outline applied.
    Recalc();
    f->Pager1->SetActivePage(f->pBaseData);
    ASSERT_TRUE(f->AdvGlowButton11->UserClick());
    SCOPED_TRACE("재계산, then A as it is now applied");
    expectBreaks(true);
}

// Fault: 측정's 측정 결과 kept an automatic run's last reading against the old outline (0.1996 where
// the section now gives -0.0004). Shown again, it is reduced against the section now: its distance
// from the circles' centre less their radius.
TEST_P(RegisteredAgain, TheShownReadingIsReducedAgainstTheSectionNow)
{
    f->pSurv->SetActivePage(f->pSurvAuto);
    AutoPage("90", "90", "1");
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnAuto->UserClick());
    // The section's centre is the axis at the level 50 (the shaft's centre in a shaft).
    const double radius = IsShaft ? std::hypot(CurTunPnt.e - 2000, CurTunPnt.n - 1080)
                                  : std::hypot(CurTunPnt.e - 2000, CurTunPnt.z - 50);
    EXPECT_NEAR(LeadingFloat(f->lblRdOff->Caption()), radius - kRA, 1.5e-4);

    RegisterAgain("A", kRAgain, kBtA);
    for (const char* visit : {"first", "again"}) {
        SCOPED_TRACE(visit);
        f->pSurv->SetActivePage(f->pSurvMan);
        EXPECT_NEAR(LeadingFloat(f->lblRdOff->Caption()), radius - kRAgain, 1.5e-4);
        f->pSurv->SetActivePage(f->pSurvData);
    }
    // Written to its station's file by the run, it is registered no more.
    f->pSurv->SetActivePage(f->pSurvMan);
    ASSERT_TRUE(f->btnReg->UserClick());
    EXPECT_EQ(Rows(false), 0);
}

// Fault: the first visit to 측정 데이터 after F7 with 이중단면 측정 showed the points just saved over
// its empty grid; after a RAW open cancelled at its station dialog, the points it held stayed drawn
// on every visit. The page's view draws what its grid holds.
TEST_P(DataPageView, DrawsThePointsItsGridHolds)
{
    const auto expectDrawn = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(GridMarks("PT").size(), static_cast<std::size_t>(Rows(false)));
    };
    if (!IsShaft) {
        MeasureFile("100", "X", true);
        f->pSurv->SetActivePage(f->pSurvData);
        expectDrawn("after F7 with a double section");
        ASSERT_TRUE(f->cbDblSectM->UserClick());  // unticked
    }

    // A reading registered at 90: points in no file, asked about before the RAW open.
    SetTarget("90");
    MeasureAndRegister(1);
    const std::string raw = JoinPath(folder, "P.RAW");
    {
        std::ofstream out(raw);
        out << "1,0,0,0\n";
    }
    for (const int answer : {IDCANCEL, IDNO}) {
        SCOPED_TRACE(answer == IDNO ? "아니요, the station dialog cancelled" : "Esc");
        f->pSurv->SetActivePage(f->pSurvData);
        expectDrawn("shown");
        dialogs.AnswerFile(raw, 3).AnswerMessage(answer);
        if (answer == IDNO) dialogs.AnswerModal(mrCancel);
        ASSERT_TRUE(f->btnOpenTMF->UserClick());
        f->pSurv->SetActivePage(f->pSurvMan);
        f->pSurv->SetActivePage(f->pSurvData);
        expectDrawn("back on the page");
        f->pSurv->SetActivePage(f->pSurvMan);
        f->pSurv->SetActivePage(f->pSurvData);
        expectDrawn("and again");
    }
}
