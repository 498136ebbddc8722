// The main window's side of the model: the shaft centre read from its edits at
// every reduction, the library's messages shown through the dialog service, the
// section view and layer boxes driven by SelectSect, the shield labels.
#include "Fm1.h"
#include "ModelBinding.h"
#include "ShellTestSupport.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"
#include "model_fixture.h"

#include <QApplication>

namespace {

constexpr double kTolLen = 1e-9; // m, section coordinates of a reduced point

class ModelBinding : public ::testing::Test {
protected:
    OwnProgramFolder home;
    void SetUp() override
    {
        ResetModelGlobals();
        FreshSettingsFile();
        ChooseMode(dialogs, 0);
        f.FormShow();
        f.ProjectFile = "/data/a.tpf";
    }
    void TearDown() override { ResetProgramState(); }

    // Entities of the section view on one drawing layer, and whether that layer shows.
    static int OnLayer(const std::string& layer)
    {
        int n = 0;
        for (const CadEntity& e : SectionFrame->GetCADImage()->Entities) n += e.layer == layer;
        return n;
    }
    static bool Shown(const std::string& layer)
    {
        const CadLayer* l = SectionFrame->GetCADImage()->FindLayer(layer);
        return l && l->visible;
    }

    // The message boxes shown (the start dialog's answer is another kind of call).
    std::vector<DialogCall> Messages() const
    {
        std::vector<DialogCall> shown;
        for (const DialogCall& c : dialogs.Calls())
            if (c.kind == DialogKind::Message) shown.push_back(c);
        return shown;
    }

    TF1 f;
    ScriptedDialogs dialogs;
};

TEST_F(ModelBinding, ShaftCentreIsReadFromTheEditsAtEveryReduction)
{
    IsShaft = 1;
    SelTable.Add(0, 100, "S", "");
    AddCircleSection("S", 0, 5.0);
    TTunPnt p;
    p.SetMeasured(0, 0, 0, 201.0, 300.0, 7.0, 0, 0); // E 201, N 300
    p.TargetSta = 7.0; // reduced against the section of its own height and layer
    p.Which = 0;

    // (centre N, centre E) → section x, y of the point
    const struct {
        const char *n, *e;
        double x, y;
    } cases[] = {{"300", "200", 1.0, 0.0}, {"300", "199", 2.0, 0.0}, {"298.5", "201", 0.0, 1.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.n) + "," + c.e);
        f.ed_cpt_n->SetText(c.n);
        f.ed_cpt_e->SetText(c.e);
        ASSERT_EQ(ProcessAPoint(f, &p, false, false), 1);
        EXPECT_NEAR(p.sect_x, c.x, kTolLen);
        EXPECT_NEAR(p.sect_y, c.y, kTolLen);
        ASSERT_EQ(ProcessAPointOrtho(f, &p, false), 1);
        EXPECT_NEAR(p.sect_x, c.x, kTolLen);
    }
}

TEST_F(ModelBinding, ShaftCentreThatIsNoNumberFailsWithTheOperationsName)
{
    IsShaft = 1;
    SelTable.Add(0, 100, "S", "");
    CircleHalves(5.0, 0.0, SegL, SegR);
    f.ed_cpt_n->SetText("300");
    f.ed_cpt_e->SetText("2OO"); // letters O, not zeros
    TTunPnt p;
    p.SetMeasured(0, 0, 0, 201.0, 300.0, 7.0, 0, 0);
    const TTunPnt before = p;
    dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK);
    EXPECT_EQ(ProcessAPoint(f, &p, false, false), -1);
    EXPECT_EQ(ProcessAPointOrtho(f, &p, false), -1);
    const auto shown = Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "ProcessAPointOrtho");
    EXPECT_EQ(shown[1].text, "ProcessAPointOrtho");
    EXPECT_EQ(p.sect_x, before.sect_x);
    EXPECT_EQ(p.err_no, before.err_no);
}

TEST_F(ModelBinding, GeneralTunnelDoesNotReadTheShaftEdits)
{
    f.ed_cpt_n->SetText("not a number");
    TTunPnt p;
    p.SetMeasured(0, 0, 0, 201.0, 300.0, 7.0, 0, 0);
    // No alignment: the reduction itself fails with "no station", and nothing is shown.
    EXPECT_EQ(ProcessAPoint(f, &p, false, false), -1);
    EXPECT_EQ(p.err_no, 1);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ModelBinding, LibraryMessagesGoThroughTheDialogService)
{
    const AlinexMessageHandler installed = SetAlinexMessageHandler(nullptr);
    SetAlinexMessageHandler(installed);
    ASSERT_NE(installed, nullptr);
    dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK);
    installed("동심원 스테이션 계산에 이상이 있습니다.", "선형 오류");
    ModelMessageHook("CalcPieDist", "주의");
    const auto shown = Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "동심원 스테이션 계산에 이상이 있습니다.");
    EXPECT_EQ(shown[0].caption, "선형 오류");
    EXPECT_EQ(shown[1].text, "CalcPieDist");
}

TEST_F(ModelBinding, SelectSectDrawsEveryLayerAndChecksTheBoxesOfThePageOnShow)
{
    AddCircleSection("A", 0, 5.0);
    // Section page: boxes cbE1/cbS1/cbL1. Asking for the lining of a section with only an
    // excavation outline draws that outline, leaves the current lists empty and hides it.
    f.Pager1->SetActivePage(f.pBaseData);
    f.pBaseDataEd->SetActivePage(f.pSection);
    SelectSect(f, "A", 2);
    EXPECT_EQ(OnLayer("T-E"), 4);
    EXPECT_TRUE(SegL.empty());
    EXPECT_FALSE(f.cbE1->Checked());
    EXPECT_FALSE(f.cbS1->Checked());
    EXPECT_TRUE(f.cbL1->Checked());
    EXPECT_FALSE(Shown("T-E"));

    // Survey page: boxes of the second set; the excavation layer asked for shows.
    f.Pager1->SetActivePage(f.pSurvey);
    SelectSect(f, "A", 0);
    EXPECT_EQ(SegL.size(), 2u);
    EXPECT_TRUE(f.cbE2->Checked());
    EXPECT_FALSE(f.cbL2->Checked());
    EXPECT_TRUE(Shown("T-E"));
    EXPECT_EQ(CurSectName, "A");
}

TEST_F(ModelBinding, SecondSectionFollowsThePageAndEitherDoubleSectionBox)
{
    AddCircleSection("A", 0, 5.0);
    AddCircleSection("B", 0, 6.0);
    MeasTarget2nd.SectName = "B";
    MeasTarget2ndValid = 1;
    f.Pager1->SetActivePage(f.pSurvey);
    f.pSurv->SetActivePage(f.pSurvMan);
    f.cbDblSectA->SetChecked(true); // the automatic page's box counts on the manual page too
    SelectSect(f, "A", 0);
    EXPECT_EQ(SegL2nd.size(), 2u);
    EXPECT_EQ(OnLayer("T-E2nd"), 4);

    f.pSurv->SetActivePage(f.pSurvData); // not a measuring page
    SelectSect(f, "A", 0);
    EXPECT_TRUE(SegL2nd.empty());
}

TEST_F(ModelBinding, ExtentFillsTheShieldLabelsWhenTheOutlineHasPieces)
{
    AddCircleSection("A", 0, 5.0, 1.25);
    double minX, minY, maxX, maxY;
    CalcSectExtent(f, "A", 0, minX, minY, maxX, maxY);
    EXPECT_EQ(f.lblTbmR->Caption(), "0"); // no current outline yet: labels untouched
    SelectSect(f, "A", 0);
    CalcSectExtent(f, "A", 0, minX, minY, maxX, maxY);
    EXPECT_NEAR(minX, -5.0, 1e-9);
    EXPECT_NEAR(maxY, 6.25, 1e-9);
    EXPECT_EQ(f.lblTbmR->Caption(), "5");
    EXPECT_EQ(f.lblTbmCX->Caption(), "0");
    EXPECT_EQ(f.lblTbmCY->Caption(), "1.25");
}

TEST_F(ModelBinding, ShutDownLeavesNoHookOnTheFreedSectionView)
{
    ReleaseFrames(f);
    EXPECT_FALSE(SectionViewHooks.DrawDesignSection);
    EXPECT_FALSE(SectionViewHooks.SetLayerChecks);
    EXPECT_EQ(SetAlinexMessageHandler(nullptr), nullptr);
    AddCircleSection("A", 0, 5.0);
    SelectSect(f, "A", 0); // fills the lists, draws nowhere
    EXPECT_EQ(SegL.size(), 2u);
}

} // namespace
