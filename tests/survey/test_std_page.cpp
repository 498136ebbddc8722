// The standard-section page: a section by station (with the station's design values, so the
// points get world positions) or by name, the points drawn as a numbered chain with the limit
// guides, saved as TMF (with TIN) or NEZ, the shaft grid, and the page's refusals.
#include "MeasCheck.h"
#include "MeasFiles.h"
#include "MeasText.h"
#include "MeasuredGrid.h"
#include "SectFile.h"
#include "SectionEditing.h"
#include "StdPoints.h"
#include "ViewFrames.h"
#include "curved_project.h"

#include <QLayout>
#include <QMouseEvent>

#include <filesystem>

namespace {

using namespace curved;

class StdPage : public CurvedProject {
protected:
    void SetUp() override
    {
        CurvedProject::SetUp();
        AddCircleSection("D", 1, 3.0, 1.0);  // radius 3 about (0, 1)
        f->pSurv->SetActivePage(f->pSurvStd);
    }
    void Limits(const char* first, const char* second, const char* inc, const char* offset = "0")
    {
        f->ed_pd_start->UserType(first);
        f->ed_pd_end->UserType(second);
        f->ed_pd_inc->UserType(inc);
        f->ed_pd_offset->UserType(offset);
    }
    std::vector<const TTmpEntity*> Chain(const std::string& kind) { return Overlay(SectionFrame, "STD_PTLIST", kind); }
    std::string Path(const std::string& name) { return JoinPath(folder, name); }
    // "저장" into `name` with the filter entry `filter`; the message it ends with.
    std::string Save(const std::string& name, int filter)
    {
        ScriptedDialogs dialogs;
        dialogs.AnswerFile(Path(name), filter).AnswerMessage(IDOK);
        EXPECT_TRUE(f->btnStdSave->UserClick());
        EXPECT_EQ(dialogs.Pending(), 0u);
        EXPECT_EQ(f->btnStdCalc->Tag(), 0);
        return dialogs.Calls().empty() ? "" : dialogs.Calls().back().text;
    }
};

TEST_F(StdPage, AStationGivesItsSectionDesignValuesAndPointsInTheWorld)
{
    // The page shown lists the registered sections.
    EXPECT_EQ(f->cbSelSect->Items(), (TStringList{"C", "D"}));
    EXPECT_EQ(f->lblMeasSectNamePD->Caption(), " ");
    f->ed_pd_sta->UserType("30");
    ASSERT_TRUE(f->btnStdSelSta->UserClick());
    EXPECT_EQ(f->lblMeasSectNamePD->Caption(), "C");
    EXPECT_EQ(f->cbSelSect->Text(), "C");
    EXPECT_FALSE(f->cbSelSect->Enabled());
    EXPECT_EQ(f->lblCenterOffPD->Caption(), "0.500");
    EXPECT_EQ(f->lblEleOffPD->Caption(), "1.000");
    EXPECT_EQ(f->lblAElePD->Caption(), "50.000");
    EXPECT_EQ(f->lblTElePD->Caption(), "51.000");

    // By angles from 30 to 150 degrees every metre: the arc of the upper half between them.
    ASSERT_TRUE(f->cbIsAng_pd->UserClick());
    EXPECT_EQ(f->Label126->Caption(), "시작 각도 [dms]");
    EXPECT_EQ(f->Label130->Caption(), "종료 각도 [dms]");
    Limits("30", "150", "1");
    ASSERT_TRUE(f->btnStdCalc->UserClick());
    std::vector<TTunPnt> want;
    const int n = StdPointsByAngle("C", 1, 30, 0, 1, 30, 150, want, true, ProgramReduceMode());
    ASSERT_GE(n, 10);
    const auto marks = Chain("PT");
    ASSERT_EQ(static_cast<int>(marks.size()), n);
    // From the left end of the part kept, over the crown, to its right end.
    EXPECT_NEAR(marks.front()->X[0], kR * std::cos(150 * kPi / 180), 1e-6);
    EXPECT_NEAR(marks.front()->Y[0], kR * std::sin(150 * kPi / 180), 1e-6);
    EXPECT_NEAR(marks.back()->X[0], kR * std::cos(30 * kPi / 180), 1e-6);
    const auto numbers = Chain("TEXT");
    ASSERT_EQ(static_cast<int>(numbers.size()), n);
    EXPECT_EQ(numbers.front()->Text, "1");
    EXPECT_EQ(numbers.back()->Text, std::to_string(n));
    EXPECT_EQ(static_cast<int>(Chain("LINE").size()), n - 1);
    EXPECT_EQ(marks.front()->Colour, clBlue);
    // The guides: both axes, the two limit rays, and their captions.
    const double R = 1.1 * std::sqrt(2.0) * kR;
    std::vector<std::string> texts;
    for (const TTmpEntity* t : Overlay(SectionFrame, "STD_SEANG", "TEXT")) texts.push_back(t->Text);
    EXPECT_EQ(texts, (std::vector<std::string>{"0°[dms]", "180°[dms]", "90°[dms]", "시작각", "종료각"}));
    const auto rays = Overlay(SectionFrame, "STD_SEANG", "LINE");
    ASSERT_EQ(rays.size(), 4u);
    EXPECT_NEAR(rays[0]->X[0], -R, 1e-9);
    EXPECT_EQ(rays[2]->Colour, clRed);
    EXPECT_NEAR(rays[2]->X[1], R * std::cos(30 * kPi / 180), 1e-9);
    EXPECT_NEAR(rays[3]->Y[1], R * std::sin(150 * kPi / 180), 1e-9);

    // Saved as TMF: the points at their world positions and the target of the station.
    EXPECT_EQ(Save("S30.TMF", 1), "표준 단면을 저장했습니다.");
    EXPECT_TRUE(FileExists(Path("S30.TIN")));
    // Where only the TIN companion cannot be written (a folder of its name in the way), it is named.
    ForceDirectories(Path("T30.TIN"));
    EXPECT_EQ(Save("T30.TMF", 1), Path("T30.TIN") + " 파일을 저장하지 못했습니다.\n\n" + Path("T30.TMF") + " 파일은 저장했습니다.");
    std::vector<TTunPnt> back;
    ASSERT_EQ(ReadTMF(Path("S30.TMF"), back, f->WorkMode), n);
    for (const TTunPnt& p : back) {
        double e, nn, z;
        World(30, p.sect_x, p.sect_y, e, nn, z);
        EXPECT_NEAR(p.e, e, 1e-6);
        EXPECT_NEAR(p.n, nn, 1e-6);
        EXPECT_NEAR(p.z, z, 1e-6);
        EXPECT_NEAR(std::hypot(p.sect_x, p.sect_y), kR, 1e-6);
    }
    EXPECT_DOUBLE_EQ(CurSel2Meas.Sta, 30.0);
    EXPECT_EQ(CurSel2Meas.SectName, "C");
    EXPECT_EQ(CurSel2Meas.Layer, 1);
    EXPECT_DOUBLE_EQ(CurSel2Meas.HOff, kHOff);
    EXPECT_DOUBLE_EQ(CurSel2Meas.VOff, kVOff);
    EXPECT_DOUBLE_EQ(CurSel2Meas.Elev, kElev);
    EXPECT_DOUBLE_EQ(CurSel2Meas.CentElev, kElev + kVOff);
    double e, nn;
    OnAlignment(30, 0, e, nn);
    EXPECT_NEAR(CurSel2Meas.AlignE, e, 1e-6);
    EXPECT_NEAR(CurSel2Meas.AlignN, nn, 1e-6);
    OnAlignment(30, kHOff, e, nn);
    EXPECT_NEAR(CurSel2Meas.CentE, e, 1e-6);
    EXPECT_NEAR(CurSel2Meas.CentN, nn, 1e-6);
    EXPECT_DOUBLE_EQ(CurSel2Meas.MaxY, kR);

    // And as NEZ.
    EXPECT_EQ(Save("S30.NEZ", 2), "표준 단면을 저장했습니다.");
    std::vector<TTunPnt> nez;
    ASSERT_EQ(ReadNEZ(Path("S30.NEZ"), nez), n);
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(nez[i].n, back[i].n, 1e-4);  // 4 decimals on file
        EXPECT_NEAR(nez[i].z, back[i].z, 1e-4);
    }
}

// Points pushed off the outline by the over-break offset are saved with that offset as their break
// distance, so the check of an opened file finds each one where it says it is.
// Fault: the view was fitted to the outline alone, so the angle guides' captions ran off its edges
// and read "[dms]" and "0°[dms]"; the limit heights' captions the same way.
TEST_F(StdPage, EveryGuideCaptionStandsWholeInsideTheView)
{
    // The section view as a 1366 x 768 screen gives it.
    SectionFrame->sgPaintBox->resize(800, 430);
    f->ed_pd_sta->UserType("30");
    ASSERT_TRUE(f->btnStdSelSta->UserClick());
    struct Case {
        bool byAngle;
        const char* first;
        const char* second;
        std::size_t captions;
    };
    for (const Case& c : {Case{true, "30", "150", 5}, Case{true, "0", "0", 3}, Case{false, "4", "-4.5", 2}}) {
        SCOPED_TRACE(std::string(c.first) + " " + c.second);
        f->cbIsAng_pd->SetChecked(c.byAngle);
        Limits(c.first, c.second, "1");
        ASSERT_TRUE(f->btnStdCalc->UserClick());
        const QRect view = SectionFrame->sgPaintBox->rect();
        ASSERT_GT(view.width(), 100);
        const auto captions = Overlay(SectionFrame, "STD_SEANG", "TEXT");
        ASSERT_EQ(captions.size(), c.captions);
        // The bounds carry 2 pixels of slack on each side.
        for (const TTmpEntity* t : captions)
            EXPECT_TRUE(view.contains(SectionFrame->MarkBounds(*t).adjusted(2, 2, -2, -2))) << t->Text;
        // The chain of points is still all in view.
        for (const TTmpEntity* m : Chain("PT")) {
            double px = 0, py = 0;
            ASSERT_TRUE(SectionFrame->DrawingToScreen(px, py, m->X[0], m->Y[0]));
            EXPECT_TRUE(view.contains(QPoint(int(px), int(py))));
        }
    }
}

TEST_F(StdPage, OffsetPointsAreSavedWithTheirBreakDistance)
{
    f->ed_pd_sta->UserType("30");
    ASSERT_TRUE(f->btnStdSelSta->UserClick());
    Limits("0", "0", "1", "0.2");
    EXPECT_EQ(Save("O30.TMF", 1), "표준 단면을 저장했습니다.");
    std::vector<TTunPnt> back;
    ASSERT_GT(ReadTMF(Path("O30.TMF"), back, f->WorkMode), 10);
    for (const TTunPnt& p : back) {
        EXPECT_NEAR(std::hypot(p.sect_x, p.sect_y), kR + 0.2, 1e-6);
        EXPECT_NEAR(p.rdoff, 0.2, 1e-4);  // 4 decimals on file
    }
    EXPECT_EQ(RecalcTunPnts(back, 0, CurSel2Meas, ProgramReduceMode()), "");
}

// Fault: 표준단면 계산 sized its guides, and 저장 the box of the target it saves, by the display and
// bottom lines the section page had left in the current lists. Both are the section's own: C's
// circle of 5 about the origin gives the box (-5, -5, 5, 5).
TEST_F(StdPage, TheSavedBoxIsTheSectionsWhateverTheListsHeld)
{
    f->ed_pd_sta->UserType("30");
    ASSERT_TRUE(f->btnStdSelSta->UserClick());
    Limits("0", "0", "1");
    TSegList farL, farR;
    BottomHalves(-20, 30, farL, farR);
    SegL_BT = SegL_AD = farL;
    SegR_BT = SegR_AD = farR;
    EXPECT_EQ(Save("B30.TMF", 1), "표준 단면을 저장했습니다.");
    std::vector<TTunPnt> back;
    ASSERT_GT(ReadTMF(Path("B30.TMF"), back, f->WorkMode), 10);
    const double box[] = {CurSel2Meas.MinX, CurSel2Meas.MinY, CurSel2Meas.MaxX, CurSel2Meas.MaxY};
    const double want[] = {-kR, -kR, kR, kR};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(box[i], want[i], 1e-9) << i;
}

TEST_F(StdPage, ByNameThePointsHaveSectionCoordinatesOnly)
{
    // A section registered meanwhile is offered when the survey page comes back.
    AddCircleSection("E", 1, 4.0);
    f->Pager1->SetActivePage(f->pBaseData);
    f->Pager1->SetActivePage(f->pSurvey);
    EXPECT_EQ(f->cbSelSect->Items(), (TStringList{"C", "D", "E"}));
    ASSERT_TRUE(f->cbStaBase->UserClick());
    EXPECT_FALSE(f->ed_pd_sta->Enabled());
    ASSERT_TRUE(f->cbSelSect->Enabled());
    ASSERT_TRUE(f->cbSelSect->UserChoose("D"));
    EXPECT_EQ(f->lblMeasSectNamePD->Caption(), "D");
    // By heights between 2 and -1 every half metre.
    Limits("2.0", "-1.0", "0.5");
    ASSERT_TRUE(f->btnStdCalc->UserClick());
    const auto marks = Chain("PT");
    ASSERT_GE(marks.size(), 8u);
    // From the left crossing of the lower limit to the right one (circle of radius 3 about (0, 1)).
    EXPECT_NEAR(marks.front()->X[0], -std::sqrt(5.0), 1e-6);
    EXPECT_NEAR(marks.front()->Y[0], -1.0, 1e-6);
    EXPECT_NEAR(marks.back()->X[0], std::sqrt(5.0), 1e-6);
    for (const TTmpEntity* m : marks) {
        EXPECT_NEAR(std::hypot(m->X[0], m->Y[0] - 1), 3.0, 1e-6);
        EXPECT_GE(m->Y[0], -1.0 - 1e-9);
    }
    const auto guides = Overlay(SectionFrame, "STD_SEANG", "LINE");
    ASSERT_EQ(guides.size(), 2u);
    EXPECT_NEAR(guides[0]->X[0], -3.0 - 1.2, 1e-9);
    EXPECT_NEAR(guides[0]->Y[0], 2.0, 1e-9);
    EXPECT_NEAR(guides[1]->X[1], 3.0 + 1.2, 1e-9);
    EXPECT_NEAR(guides[1]->Y[1], -1.0, 1e-9);
    const auto captions = Overlay(SectionFrame, "STD_SEANG", "TEXT");
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0]->Text, "상단");
    EXPECT_EQ(captions[1]->Text, "하단");

    // Saved as NEZ they lie at the origin of the world: no station gave them a place.
    EXPECT_EQ(Save("D.NEZ", 2), "표준 단면을 저장했습니다.");
    EXPECT_EQ(FileBytes(Path("D.NEZ")).substr(0, 24), "1,0.0000,0.0000,0.0000\r\n");
    // A station off the alignment gives no target to save with.
    f->ed_pd_sta->SetText("500");
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnStdSave->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), 1u);  // before the file dialog
    EXPECT_EQ(dialogs.Calls()[0].text, "잘못된 스테이션 입니다.");
    // A transition zone chosen earlier by station cannot be computed by name.
    f->lblMeasSectNamePD->SetCaption("변화구간");
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnStdCalc->UserClick());
    EXPECT_EQ(dialogs.Calls().back().text, "일반 단면을 선택해 주세요!.");
}

TEST_F(StdPage, RefusalsAreToldAndChangeNothing)
{
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* text;
    } cases[] = {
        {"station off the alignment", [&] { f->ed_pd_sta->UserType("500"); f->btnStdSelSta->UserClick(); },
         "스테이션이 없습니다.!"},
        {"station without a section", [&] { f->ed_pd_sta->UserType("100"); f->btnStdSelSta->UserClick(); },
         "단면이 없습니다.!"},
        {"station beyond the profile", [&] { f->ed_pd_sta->UserType("55"); f->btnStdSelSta->UserClick(); },
         "계획고가 없습니다."},
        {"no section chosen", [&] { f->btnStdCalc->UserClick(); }, "단면을 선택해 주세요!."},
        {"limits swapped",
         [&] {
             f->ed_pd_sta->UserType("30");
             f->btnStdSelSta->UserClick();
             Limits("1.0", "2.0", "1");
             f->btnStdCalc->UserClick();
         },
         "입력 오류 [상단한계 < 하단한계]"},
        {"spacing too small", [&] { Limits("0", "0", "0.0001"); f->btnStdCalc->UserClick(); }, "측정 간격을 확인하세요"},
        {"a layer the section lacks", [&] { Limits("0", "0", "1"); f->rb_pd_e->UserClick(); f->btnStdCalc->UserClick(); },
         "단면을 선택해 주세요!."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        dialogs.AnswerMessage(IDOK);
        c.act();
        ASSERT_EQ(dialogs.Calls().size(), 1u);
        EXPECT_EQ(dialogs.Calls()[0].text, c.text);
        EXPECT_EQ(dialogs.Calls()[0].caption, "주의");
        EXPECT_TRUE(Chain("PT").empty());
    }
    // The layer buttons set the layer label and the section view's layer boxes only.
    EXPECT_EQ(f->lblWhichPD->Caption(), "굴착");
    EXPECT_EQ(f->lblWhichPD->Tag(), 0);
    EXPECT_TRUE(f->cbE2->Checked());
    EXPECT_FALSE(f->cbS2->Checked());
    EXPECT_EQ(f->lblMeasSectNamePD->Caption(), "C");
    // A file that cannot be written.
    ASSERT_TRUE(f->rb_pd_s->UserClick());
    std::filesystem::create_directory(Path("x.TMF"));
    EXPECT_EQ(Save("x.TMF", 1), "표준 단면을 저장하지 못했습니다.");
    // The texts of the request's codes.
    for (auto [code, text] : {std::pair{StdPntNoSection, "단면 없음"}, {StdPntNoCrown, "천정각 없음"},
                              {StdPntLimitsSwapped, "입력 오류 [상단한계 < 하단한계]"},
                              {StdPntNoUpperCross, "입력 오류 [상단한계 없음]"},
                              {StdPntNoLowerCross, "입력 오류 [하단한계 없음]"}})
        EXPECT_EQ(StdPointsResultText(code), text);
}

// Fault: a spacer below the shaft's coordinate grid took half of the page's free height.
TEST_F(StdPage, TheShaftsCoordinateGridTakesThePagesFreeHeight)
{
    QWidget* column = f->gbOrthoNEZ->parentWidget();
    ASSERT_NE(column, nullptr);
    const auto spaceBelow = [&](QWidget* w) {
        column->resize(440, 1400);
        column->layout()->activate();
        return column->height() - (w->geometry().bottom() + 1);
    };
    f->gbOrthoNEZ->SetVisible(true);  // as a shaft's start shows it
    EXPECT_LE(spaceBelow(f->gbOrthoNEZ), 20);
    EXPECT_GT(f->gbOrthoNEZ->height(), 700);
    // Without the grid the controls stay together at the top.
    f->gbOrthoNEZ->SetVisible(false);
    EXPECT_GT(spaceBelow(f->btnStdSave), 700);
}

TEST_F(StdPage, InAShaftTheGridListsEachPointsPlaceAndSectionPosition)
{
    const ShaftMode shaft;
    MakeShaftProject();
    f->ed_pd_sta->UserType("12");
    ASSERT_TRUE(f->btnStdSelSta->UserClick());
    EXPECT_EQ(f->lblMeasSectNamePD->Caption(), "C");
    EXPECT_EQ(f->lblAElePD->Caption(), "0.000");
    Limits("0", "0", "2");
    ASSERT_TRUE(f->btnStdCalc->UserClick());
    const auto marks = Chain("PT");
    const TStringGrid& g = *f->GridOrthoNez;
    ASSERT_EQ(g.RowCount(), static_cast<int>(marks.size()) + 1);
    for (int k = 1; k < g.RowCount(); ++k) {
        SCOPED_TRACE(k);
        const double x = marks[k - 1]->X[0], y = marks[k - 1]->Y[0];
        EXPECT_EQ(g.Cell(0, k), std::to_string(k));
        EXPECT_EQ(g.Cell(1, k), FormatFloat("0.0000", 1000 + y));
        EXPECT_EQ(g.Cell(2, k), FormatFloat("0.0000", 2000 + x));
        EXPECT_EQ(g.Cell(3, k), "12.0000");
        EXPECT_EQ(g.Cell(4, k), FormatFloat("0.0000", x));
        EXPECT_EQ(g.Cell(5, k), FormatFloat("0.0000", y));
    }
    // Saved without an alignment: the shaft's target at the height.
    EXPECT_EQ(Save("H12.TMF", 1), "표준 단면을 저장했습니다.");
    std::vector<TTunPnt> back;
    EXPECT_EQ(ReadTMF(Path("H12.TMF"), back, f->WorkMode), g.RowCount() - 1);
    EXPECT_DOUBLE_EQ(CurSel2Meas.Sta, 12.0);
}

TEST_F(StdPage, ATransitionZoneIsBuiltAtTheStationItIsComputedAt)
{
    // C (radius 5) up to 20, the zone from 20 to 40, F (radius 6) from 40.
    AddCircleSection("F", 1, 6.0);
    SelTable.Clear();
    SelTable.Add(0, 20, "C", "");
    SelTable.Add(20, 40, "변화구간", "");
    SelTable.Add(40, 60, "F", "");
    f->ed_pd_sta->UserType("30");
    ASSERT_TRUE(f->btnStdSelSta->UserClick());
    EXPECT_EQ(f->lblMeasSectNamePD->Caption(), "변화구간");
    EXPECT_EQ(f->lblMeasSectNamePD->Hint(), "C\n\nF");
    Limits("0", "0", "1");
    ASSERT_TRUE(f->btnStdCalc->UserClick());
    const auto marks = Chain("PT");
    ASSERT_GE(marks.size(), 30u);
    // Halfway through the zone the outline lies halfway between the radii (chords of the zone's
    // fine steps: well under a millimetre inside).
    for (const TTmpEntity* m : marks) EXPECT_NEAR(std::hypot(m->X[0], m->Y[0]), 5.5, 1e-3);

    // The zone has no excavation outline to build.
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->rb_pd_e->UserClick());
    ASSERT_TRUE(f->btnStdCalc->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].text, "해당 스테이션 단면이 없습니다!");
}

// ---- after a design change ------------------------------------------------------------------

// The page in each work mode; in a vertical shaft the station is a height.
class StdPageInEachMode : public StdPage, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        StdPage::SetUp();
        AddCircleSection("F", 1, 5.5);
        f->WorkMode = GetParam();
        IsSlope = GetParam() == wmSlope;
        IsShaft = GetParam() == wmShaft;
        if (IsShaft) MakeShaftProject();
        // The template drawing alone: what an empty page shows.
        SectionFrame->ResetDrawing();
        empty = SectionFrame->EntityCount();
    }
    void TearDown() override
    {
        StdPage::TearDown();
        IsSlope = IsShaft = 0;
    }
    const char* Sta() const { return IsShaft ? "12" : "30"; }
    void SelectAndCompute()
    {
        f->ed_pd_sta->UserType(Sta());
        ASSERT_TRUE(f->btnStdSelSta->UserClick());
        Limits("4", "-4.5", "1");
        ASSERT_TRUE(f->btnStdCalc->UserClick());
    }
    // On 단면, the shotcrete outline of `name` registered (again, 예 to the replacement) as a
    // circle of radius r about the section origin.
    void RegisterShotcrete(const std::string& name, double r)
    {
        f->Pager1->SetActivePage(f->pBaseData);
        f->pBaseDataEd->SetActivePage(f->pSection);
        TSegList l, rr;
        CircleHalves(r, 0.0, l, rr);
        ShowSectGrids(*f, 0, l, rr);
        f->edtSectName->UserType(name);
        ScriptedDialogs dialogs;
        dialogs.AnswerMessage(IDYES);
        ASSERT_TRUE(f->AdvGlowButton33->UserClick());
        ASSERT_EQ(dialogs.Pending(), 0u);
    }
    // On 단면, the shotcrete outline of `name` deleted: the section goes with its last pieces.
    void DeleteShotcrete(const std::string& name)
    {
        f->Pager1->SetActivePage(f->pBaseData);
        f->pBaseDataEd->SetActivePage(f->pSection);
        ShowSectList(*f);
        for (int r = 1; r < f->SectGrid->RowCount(); ++r)
            if (f->SectGrid->Cell(0, r) == name && f->SectGrid->Cell(1, r) == "쇼크리트") f->SectGrid->SetRow(r);
        ASSERT_TRUE(f->AdvGlowButton28->UserClick());
        ASSERT_LT(FindSectIndex(name, false), 0);
    }
    // On 구간별 단면, the first row of the table given section `name` and applied.
    void ApplyTableSection(const std::string& name)
    {
        f->Pager1->SetActivePage(f->pBaseData);
        f->pBaseDataEd->SetActivePage(f->pSectSta);
        ASSERT_EQ(f->GridSel->Cell(2, 1), "C");
        ASSERT_TRUE(f->GridSel->UserEditCell(2, 1, name));
        ASSERT_TRUE(f->btnSelSectApply->UserClick());
        ASSERT_EQ(SelTable.Rows.at(0)->SectName, name);
    }
    // The survey page shown again (from 기초 자료), 표준단면 on top.
    void BackToThePage()
    {
        f->Pager1->SetActivePage(f->pBaseData);
        f->Pager1->SetActivePage(f->pSurvey);
        ASSERT_EQ(f->pSurv->ActivePage(), f->pSurvStd);
    }
    // 계산's drawing of the limits 4 and -4.5 on a circle of radius r about the origin: every
    // point on it (1e-6 m), the chain from the left crossing of the lower limit (closed form), and
    // both limit guides with their captions.
    void ExpectPointsOn(double r)
    {
        const auto marks = Chain("PT");
        ASSERT_GE(marks.size(), 10u);
        for (const TTmpEntity* m : marks) EXPECT_NEAR(std::hypot(m->X[0], m->Y[0]), r, 1e-6);
        EXPECT_NEAR(marks.front()->X[0], -std::sqrt(r * r - 4.5 * 4.5), 1e-6);
        EXPECT_NEAR(marks.front()->Y[0], -4.5, 1e-6);
        std::vector<std::string> texts;
        for (const TTmpEntity* t : Overlay(SectionFrame, "STD_SEANG", "TEXT")) texts.push_back(t->Text);
        EXPECT_EQ(texts, (std::vector<std::string>{"상단", "하단"}));
        if (!IsShaft) return;
        // The shaft's list is of the same points.
        const TStringGrid& g = *f->GridOrthoNez;
        ASSERT_EQ(g.RowCount(), static_cast<int>(marks.size()) + 1);
        for (int k = 1; k < g.RowCount(); ++k)
            EXPECT_NEAR(std::hypot(LeadingFloat(g.Cell(4, k)), LeadingFloat(g.Cell(5, k))), r, 1e-4);
    }
    // The page shows no section: a blank label and nothing drawn.
    void ExpectNothingShown()
    {
        EXPECT_EQ(f->lblMeasSectNamePD->Caption(), " ");
        EXPECT_EQ(f->cbSelSect->ItemIndex(), -1);
        EXPECT_EQ(SectionFrame->EntityCount(), empty);
        EXPECT_TRUE(SectionFrame->Overlay.empty());
    }
    // A command that finds no section to compute: asks for one, draws and writes nothing.
    void ExpectAskedToChoose(TButton* command)
    {
        ScriptedDialogs dialogs;
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(command->UserClick());
        ASSERT_EQ(dialogs.Calls().size(), 1u);
        EXPECT_EQ(dialogs.Calls()[0].text, "단면을 선택해 주세요!.");
        EXPECT_TRUE(Chain("PT").empty());
    }
    // 계산 asks nothing and draws the points on a circle of radius r.
    void ComputeQuietly(double r)
    {
        ScriptedDialogs none;
        ASSERT_TRUE(f->btnStdCalc->UserClick());
        EXPECT_TRUE(none.Calls().empty()) << none.Calls().front().text;
        ExpectPointsOn(r);
    }
    // 저장 into `file`: the points of `section` on a circle of radius r (4 decimals on file).
    std::vector<TTunPnt> SavedOn(const char* file, const std::string& section, double r)
    {
        EXPECT_EQ(Save(file, 1), "표준 단면을 저장했습니다.");
        std::vector<TTunPnt> back;
        EXPECT_GE(ReadTMF(Path(file), back, f->WorkMode), 10);
        for (const TTunPnt& p : back) EXPECT_NEAR(std::hypot(p.sect_x, p.sect_y), r, 1e-4);
        EXPECT_EQ(CurSel2Meas.SectName, section);
        return back;
    }
    int empty = 0;
};

INSTANTIATE_TEST_SUITE_P(Modes, StdPageInEachMode, ::testing::Values(wmTunnel, wmSlope, wmShaft),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(i.param == wmTunnel ? "General" : i.param == wmSlope ? "Slope"
                                                                                                   : "Shaft");
                         });

// Fault: after C was registered again the page drew its new outline alone, the points and guides
// gone; after the table gave the station F the page still drew C while its box read the station,
// and 계산 said "단면을 선택해 주세요!" (the label had been emptied on show). The page shows what it
// drew, of the section the design now gives its station, and 계산 and 저장 take that section.
TEST_P(StdPageInEachMode, AfterADesignChangeThePageShowsItsStationsSectionAsTheDesignNowGivesIt)
{
    SelectAndCompute();
    ExpectPointsOn(kR);

    RegisterShotcrete("C", 6.0);
    BackToThePage();
    EXPECT_EQ(f->lblMeasSectNamePD->Caption(), "C");
    ExpectPointsOn(6.0);
    ComputeQuietly(6.0);

    ApplyTableSection("F");
    BackToThePage();
    EXPECT_EQ(f->ed_pd_sta->Text(), Sta());
    EXPECT_EQ(f->lblMeasSectNamePD->Caption(), "F");
    ExpectPointsOn(5.5);
    ComputeQuietly(5.5);
    // Saved under F, each point where the file says it is.
    std::vector<TTunPnt> back = SavedOn("F.TMF", "F", 5.5);
    TReduceMode mode;
    ASSERT_TRUE(CurrentReduceMode(*f, mode));
    EXPECT_EQ(RecalcTunPnts(back, 0, CurSel2Meas, mode), "");
}

// *.SEC 열기 replaces the registered sections: the page shows and computes C as the file gives it.
TEST_P(StdPageInEachMode, ASectionFileOpenedGivesTheSectionThePageShows)
{
    const std::string file = Path("six.sec");
    ClearSectList();
    AddCircleSection("C", 1, 6.0);
    ASSERT_EQ(WriteSectFileV75(file), 1);
    ClearSectList();
    AddCircleSection("C", 1, kR);
    SelectAndCompute();
    ExpectPointsOn(kR);
    f->Pager1->SetActivePage(f->pBaseData);
    f->pBaseDataEd->SetActivePage(f->pSection);
    // The hidden file commands show on a right double click in the command panel.
    const QPointF p(726, 5);
    QMouseEvent reveal(QEvent::MouseButtonDblClick, p, f->AdvPanel9->mapToGlobal(p), Qt::RightButton,
                       Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(f->AdvPanel9, &reveal);
    ScriptedDialogs dialogs;
    dialogs.AnswerFile(file);
    ASSERT_TRUE(f->btnOpenSec->UserClick());
    ASSERT_EQ(dialogs.Pending(), 0u);
    BackToThePage();
    EXPECT_EQ(f->lblMeasSectNamePD->Caption(), "C");
    ExpectPointsOn(6.0);
    ComputeQuietly(6.0);
}

// Where the design no longer gives the station a registered section the page shows nothing and
// asks for a section again; it never shows the one it had.
TEST_P(StdPageInEachMode, AStationTheDesignGivesNoSectionAnyMoreShowsNothing)
{
    const struct {
        const char* what;
        std::function<void()> change;
        const char* selection;  // what 선택 at the station says afterwards
    } cases[] = {
        {"the section deleted", [&] { DeleteShotcrete("C"); }, "단면이 없습니다.!"},
        {"a table not reaching the station",
         [&] {
             SelTable.Clear();
             SelTable.Add(100, 200, "C", "");
         },
         "단면이 없습니다.!"},
        {"a new project", [&] { ResetProject(*f); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (FindSectIndex("C", false) < 0) AddCircleSection("C", 1, kR);
        SelTable.Clear();
        SelTable.Add(0, 60, "C", "");
        if (!f->cbStaBase->Checked()) {
            ASSERT_TRUE(f->cbStaBase->UserClick());
        }
        SelectAndCompute();
        ExpectPointsOn(kR);
        c.change();
        BackToThePage();
        ExpectNothingShown();
        ExpectAskedToChoose(f->btnStdCalc);
        ExpectAskedToChoose(f->btnStdSave);
        if (!c.selection) continue;
        ScriptedDialogs dialogs;
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f->btnStdSelSta->UserClick());
        ASSERT_EQ(dialogs.Calls().size(), 1u);
        EXPECT_EQ(dialogs.Calls()[0].text, c.selection);
        ExpectNothingShown();
    }
}

// Fault: with C holding an excavation outline too, deleting only C's shotcrete outline (the layer
// the page draws) left 계산's two limit guides drawn alone. The page shows nothing, as for a deleted
// section, and asks for a section; so too when 선택 alone had drawn it, or by name.
TEST_P(StdPageInEachMode, ASectionWhoseDrawnLayerIsDeletedShowsNothing)
{
    const struct {
        const char* what;
        std::function<void()> choose;
    } cases[] = {
        {"계산 by station", [&] { SelectAndCompute(); }},
        {"선택 alone",
         [&] {
             f->ed_pd_sta->UserType(Sta());
             ASSERT_TRUE(f->btnStdSelSta->UserClick());
         }},
        {"계산 by name",
         [&] {
             ASSERT_TRUE(f->cbStaBase->UserClick());
             ASSERT_TRUE(f->cbSelSect->UserChoose("C"));
             Limits("4", "-4.5", "1");
             ASSERT_TRUE(f->btnStdCalc->UserClick());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!f->cbStaBase->Checked()) {
            ASSERT_TRUE(f->cbStaBase->UserClick());
        }
        ClearSectList();
        AddCircleSection("C", 0, 5.2);
        AddCircleSection("C", 1, kR);
        AddCircleSection("F", 1, 5.5);
        c.choose();
        ASSERT_EQ(f->lblMeasSectNamePD->Caption(), "C");
        ASSERT_GT(SectionFrame->EntityCount(), empty);
        // On 단면, C's shotcrete outline deleted: C stays with its excavation outline.
        f->Pager1->SetActivePage(f->pBaseData);
        f->pBaseDataEd->SetActivePage(f->pSection);
        ShowSectList(*f);
        for (int r = 1; r < f->SectGrid->RowCount(); ++r)
            if (f->SectGrid->Cell(0, r) == "C" && f->SectGrid->Cell(1, r) == "쇼크리트") f->SectGrid->SetRow(r);
        ASSERT_TRUE(f->AdvGlowButton28->UserClick());
        ASSERT_GE(FindSectIndex("C", false), 0);
        BackToThePage();
        ExpectNothingShown();
        EXPECT_TRUE(Overlay(SectionFrame, "STD_SEANG", "LINE").empty());
        ExpectAskedToChoose(f->btnStdCalc);
        ExpectAskedToChoose(f->btnStdSave);
    }
}

// Fault: by name, after D was registered again the page drew its outline alone; after D was
// deleted 계산 and 저장 must not use it. The page shows and computes D as registered now, or
// nothing, asking for a section.
TEST_P(StdPageInEachMode, ByNameTheSectionIsTheOneRegisteredNowOrNone)
{
    ASSERT_TRUE(f->cbStaBase->UserClick());
    ASSERT_TRUE(f->cbSelSect->UserChoose("D"));
    Limits("4", "-4.5", "1");
    ASSERT_TRUE(f->btnStdCalc->UserClick());
    RegisterShotcrete("D", 5.0);
    BackToThePage();
    EXPECT_EQ(f->lblMeasSectNamePD->Caption(), "D");
    EXPECT_EQ(f->cbSelSect->Text(), "D");
    ExpectPointsOn(5.0);
    ComputeQuietly(5.0);
    SavedOn("D.TMF", "D", 5.0);

    DeleteShotcrete("D");
    BackToThePage();
    ExpectNothingShown();
    EXPECT_EQ(f->cbSelSect->Items(), (TStringList{"C", "F"}));
    ExpectAskedToChoose(f->btnStdCalc);
    ExpectAskedToChoose(f->btnStdSave);
}

// Fault: 선택 at a station, then the layer 굴착 chosen: after C's shotcrete was registered again the
// view showed the shotcrete outline again and ticked its box, while the page said 굴착.
TEST_P(StdPageInEachMode, TheLayerChosenAfterTheSelectionIsTheOneShownAgain)
{
    AddCircleSection("C", 0, 5.2);
    f->ed_pd_sta->UserType(Sta());
    ASSERT_TRUE(f->btnStdSelSta->UserClick());
    ASSERT_TRUE(f->rb_pd_e->UserClick());
    RegisterShotcrete("C", 6.0);
    BackToThePage();
    EXPECT_EQ(f->lblWhichPD->Caption(), "굴착");
    EXPECT_TRUE(f->cbE2->Checked());
    EXPECT_FALSE(f->cbS2->Checked());
    const auto visible = [](const char* layer) {
        for (const CadLayer& l : SectionFrame->GetCADImage()->Layers)
            if (l.name == layer) return l.visible;
        return false;
    };
    EXPECT_TRUE(visible("T-E"));
    EXPECT_FALSE(visible("T-S"));
}

// Fault: 계산 placed the points at the station typed into the box with the section 선택 had taken
// at another one (C at 50, where the table gives F), and a refused 선택 left the section it had.
TEST_P(StdPageInEachMode, TheSectionIsAlwaysThatOfTheStationInTheBox)
{
    SelTable.Clear();
    SelTable.Add(0, 10, "C", "");
    SelTable.Add(10, 20, "F", "");
    SelTable.Add(40, 60, "F", "");
    f->ed_pd_sta->UserType("5");
    ASSERT_TRUE(f->btnStdSelSta->UserClick());
    Limits("4", "-4.5", "1");
    ASSERT_TRUE(f->btnStdCalc->UserClick());
    ExpectPointsOn(kR);
    // Typed, not chosen: 계산 takes the section there.
    f->ed_pd_sta->UserType(IsShaft ? "15" : "50");
    ComputeQuietly(5.5);
    EXPECT_EQ(f->lblMeasSectNamePD->Caption(), "F");
    if (!IsShaft) {
        EXPECT_EQ(f->lblCenterOffPD->Caption(), "0.500");
    }
    // A station without a section: nothing of the last one stays.
    f->ed_pd_sta->UserType("30");
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnStdSelSta->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].text, "단면이 없습니다.!");
    ExpectNothingShown();
    ExpectAskedToChoose(f->btnStdCalc);
}

// Fault: after the offsets or the profile were applied the page kept the design values of its
// selection, and 저장 wrote them as the target of points placed with the new ones: an opened file
// found every point off. The values shown and saved are the design's as it is now.
TEST_F(StdPage, TheDesignValuesShownAndSavedAreTheDesignsAsItIsNow)
{
    f->ed_pd_sta->UserType("30");
    ASSERT_TRUE(f->btnStdSelSta->UserClick());
    Limits("0", "0", "1");
    ASSERT_TRUE(f->btnStdCalc->UserClick());
    // 이격량 적 용: 1.5 m right and 2 m up from 0 on; the profile raised to 52.
    f->Pager1->SetActivePage(f->pBaseData);
    f->pBaseDataEd->SetActivePage(f->pSectSta);
    f->GridOffSec->ClearRows(1, f->GridOffSec->RowCount() - 1);
    for (auto [row, sta] : {std::pair{1, "0"}, {2, "100"}}) {
        f->GridOffSec->SetCell(0, row, sta);
        f->GridOffSec->SetCell(1, row, "2");
        f->GridOffSec->SetCell(2, row, "1.5");
    }
    ASSERT_TRUE(f->AdvGlowButton16->UserClick());
    double hOff = 0, vOff = 0;
    ASSERT_TRUE(OffTable.GetOffAtSta(30, hOff, vOff, false));
    ASSERT_EQ(hOff, 1.5);
    Road->ClearVN();
    ASSERT_TRUE(Road->AddLineV(0, 52, 50, 52, 0));
    f->Pager1->SetActivePage(f->pSurvey);
    EXPECT_EQ(f->lblCenterOffPD->Caption(), "1.500");
    EXPECT_EQ(f->lblEleOffPD->Caption(), "2.000");
    EXPECT_EQ(f->lblAElePD->Caption(), "52.000");
    EXPECT_EQ(f->lblTElePD->Caption(), "54.000");
    EXPECT_EQ(Save("V30.TMF", 1), "표준 단면을 저장했습니다.");
    std::vector<TTunPnt> back;
    ASSERT_GT(ReadTMF(Path("V30.TMF"), back, f->WorkMode), 10);
    EXPECT_DOUBLE_EQ(CurSel2Meas.HOff, 1.5);
    EXPECT_DOUBLE_EQ(CurSel2Meas.VOff, 2.0);
    EXPECT_DOUBLE_EQ(CurSel2Meas.Elev, 52.0);
    EXPECT_DOUBLE_EQ(CurSel2Meas.CentElev, 54.0);
    for (const TTunPnt& p : back) {
        double e, n;
        OnAlignment(30, p.sect_x + 1.5, e, n);
        EXPECT_NEAR(p.e, e, 1e-4);  // 4 decimals on file
        EXPECT_NEAR(p.n, n, 1e-4);
        EXPECT_NEAR(p.z, 52 + 2 + p.sect_y, 1e-4);
    }
    EXPECT_EQ(RecalcTunPnts(back, 0, CurSel2Meas, ProgramReduceMode()), "");
}

} // namespace
