// The boxes where a station (in a shaft: a height) is typed to set a measuring target, and the
// commands that aim at the station of such a box: a text that holds no number is refused, one that
// starts with a number is read as before.
#include "AutoRun.h"
#include "BlastPage.h"
#include "MeasuredGrid.h"
#include "curved_project.h"

#include <QApplication>
#include <QKeyEvent>

#include <functional>
#include <optional>

namespace {

using namespace curved;
using namespace Instrex;

void Enter(TEdit* box)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
}

class StationBoxes : public CurvedProject {
protected:
    void SetUp() override
    {
        CurvedProject::SetUp();
        // Instrument on the axis at station 26, its axis 1.5 m below the section origin.
        double e = 0, n = 0;
        OnAlignment(26, 0, e, n);
        TypeStation(FormatFloat("0.0000", n), FormatFloat("0.0000", e), "47", "1.5");
        ASSERT_TRUE(f->btnLink->UserClick());
        ASSERT_TRUE(Connected());
        f->rbAutoS->SetChecked(true);
        f->cbMES_S->SetChecked(true);  // the layer of "C"
    }

    struct Box {
        const char* name;
        TPage* page;
        TEdit* box;
        std::function<void()> setUp;  // a target the refusals must leave as it is
        std::function<void()> apply;
        std::string noNumber;         // the refusal of a text that holds no number
        const char* leading;          // a text that starts with a number the box then refuses
        std::string leadingRefusal;   // for its own reason, which shows the number was read
        std::function<std::string()> state;
    };

    std::vector<Box> Boxes(bool shaft)
    {
        TF1& w = *f;
        const std::string noNumber = shaft ? "높이 값이 숫자가 아닙니다." : "스테이션 값이 숫자가 아닙니다.";
        const auto target = [](TLabel* name, TLabel* design) {
            return [name, design] {
                return FormatFloat("0.000", CurSel2Meas.Sta) + " " + name->Caption() + " " + design->Caption();
            };
        };
        return {
            {"측정", w.pSurvMan, w.edMeasSta, [&w] { w.edMeasSta->UserType("12"); Enter(w.edMeasSta); },
             [&w] { Enter(w.edMeasSta); }, noNumber, "-10abc",
             shaft ? "높이별 단면이 없습니다." : "-10 평면 선형에 없습니다.", target(w.lblMeasSectName, w.lblTEle)},
            {"발파점 마킹", w.pSurvBalpa, w.edBLSta, [&w] { w.edBLSta->UserType("12"); Enter(w.edBLSta); },
             [&w] { Enter(w.edBLSta); }, noNumber, "-10abc",
             shaft ? "높이별 단면이 없습니다." : "-10 평면 선형에 없습니다.", target(w.lblBLSectName, w.lblTEleBL)},
            {"표준단면", w.pSurvStd, w.ed_pd_sta,
             [&w] {
                 w.ed_pd_sta->UserType("12");
                 ASSERT_TRUE(w.btnStdSelSta->UserClick());
             },
             [&w] { ASSERT_TRUE(w.btnStdSelSta->UserClick()); }, noNumber, "-10abc",
             shaft ? "단면이 없습니다.!" : "스테이션이 없습니다.!",
             [&w] { return w.lblMeasSectNamePD->Caption() + " " + w.lblCenterOffPD->Caption(); }},
            {"자동 측정", w.pSurvAuto, w.edAutoSSta, [&w] { w.edAutoESta->UserType("60"); },
             [&w] { ASSERT_TRUE(w.btnAuto->UserClick()); },
             shaft ? "하단 높이 값이 숫자가 아닙니다." : "시작 스테이션 값이 숫자가 아닙니다.", "70abc",
             "시작 스테이션을 확인하세요", [] { return FloatToStr(AutoSSta) + " " + FloatToStr(AutoESta); }},
        };
    }

    void CheckBoxes(bool shaft)
    {
        for (const Box& b : Boxes(shaft)) {
            SCOPED_TRACE(b.name);
            f->pSurv->SetActivePage(b.page);
            b.setUp();
            const std::string before = b.state();
            for (const char* text : {"abc", "-", "x12", "+.e1"}) {
                SCOPED_TRACE(text);
                ScriptedDialogs dialogs;
                dialogs.AnswerMessage(IDOK);
                b.box->UserType(text);
                b.apply();
                ASSERT_EQ(dialogs.Calls().size(), 1u);
                EXPECT_EQ(dialogs.Calls()[0].text, b.noNumber);
                EXPECT_EQ(dialogs.Calls()[0].caption, "주의");
                EXPECT_EQ(b.state(), before);
            }
            ScriptedDialogs dialogs;
            dialogs.AnswerMessage(IDOK);
            b.box->UserType(b.leading);
            b.apply();
            ASSERT_EQ(dialogs.Calls().size(), 1u);
            EXPECT_EQ(dialogs.Calls()[0].text, b.leadingRefusal);
        }
        EXPECT_EQ(AutoRunning, 0);
    }
};

// Fault: "abc" + Enter set station 0 without a word, and the marking then aimed at station 0.
TEST_F(StationBoxes, ATextWithoutANumberIsRefusedAndTheTargetStays)
{
    CheckBoxes(false);
    // A refused end of the range is named by its own caption.
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK);
    f->edAutoSSta->UserType("30");
    f->edAutoESta->UserType("끝");
    ASSERT_TRUE(f->btnAuto->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].text, "종료 스테이션 값이 숫자가 아닙니다.");

    // On 측정 a refused station offers no save and keeps the registered points.
    f->pSurv->SetActivePage(f->pSurvMan);
    f->edMeasSta->UserType("12");
    Enter(f->edMeasSta);
    ASSERT_TRUE(f->btnMeas->UserClick());
    ASSERT_TRUE(f->btnReg->UserClick());
    ASSERT_EQ(GridPoints(*f, false).size(), 1u);
    dialogs.AnswerMessage(IDOK);
    f->edMeasSta->UserType("abc");
    Enter(f->edMeasSta);
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_EQ(dialogs.Calls()[1].text, "스테이션 값이 숫자가 아닙니다.");
    EXPECT_EQ(GridPoints(*f, false).size(), 1u);
}

TEST_F(StationBoxes, InAShaftTheBoxesHoldHeights)
{
    const ShaftMode shaft;
    MakeShaftProject();
    f->Label18->SetCaption("하단 높이");  // as a shaft's start captions the range
    CheckBoxes(true);
}

// Fault: F5 with the 측정 box emptied reduced the reading as station 0's, and F9's refusal then
// named "스테이션 0.000". An empty box holds no number, in a shaft too, for F5 and F9 alike.
TEST_F(StationBoxes, AReadingWithTheBoxEmptiedIsRefusedAsNoNumber)
{
    for (const bool shaft : {false, true}) {
        SCOPED_TRACE(shaft ? "shaft" : "general");
        std::optional<ShaftMode> mode;
        if (shaft) {
            mode.emplace();
            MakeShaftProject();
        }
        f->pSurv->SetActivePage(f->pSurvMan);
        f->edMeasSta->UserType("12");
        Enter(f->edMeasSta);
        f->edMeasSta->UserType("");
        const int readings = Bench().Count(SimOp::MeasureSHV);
        ScriptedDialogs dialogs;
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f->btnMeas->UserClick());
        ASSERT_EQ(dialogs.Calls().size(), 1u);
        EXPECT_EQ(dialogs.Calls()[0].text, shaft ? "높이 값이 숫자가 아닙니다." : "스테이션 값이 숫자가 아닙니다.");
        EXPECT_EQ(Bench().Count(SimOp::MeasureSHV), readings);
        // F9 is refused the same way.
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f->btnReg->UserClick());
        ASSERT_EQ(dialogs.Calls().size(), 2u);
        EXPECT_EQ(dialogs.Calls()[1].text, dialogs.Calls()[0].text);
        EXPECT_TRUE(GridPoints(*f, false).empty());
        EXPECT_TRUE(f->btnMeas->Enabled());
    }
}

// The commands that aim at the station of a box read it as the boxes do: a text that holds no
// number is refused before the instrument is touched.
TEST_F(StationBoxes, CommandsAimingAtTheBoxesStationRefuseATextWithoutANumber)
{
    TF1& w = *f;
    if (!w.cbStaBase->Checked()) {
        ASSERT_TRUE(w.cbStaBase->UserClick());
    }
    w.GridBL->SetCell(1, 1, "0");
    w.GridBL->SetCell(2, 1, "5");
    w.edtIncBL->UserType("0");
    const struct {
        const char* name;
        TPage* page;
        TEdit* box;
        std::function<void()> command;
    } commands[] = {
        {"측정", w.pSurvMan, w.edMeasSta, [&w] { ASSERT_TRUE(w.btnMeas->UserClick()); }},
        {"마킹", w.pSurvBalpa, w.edBLSta, [&w] { ASSERT_TRUE(w.btnMarkingBL->UserClick()); }},
        {"표준 단면 계산", w.pSurvBalpa, w.edBLSta, [&w] { ASSERT_TRUE(w.btnBlast->UserClick()); }},
        {"계산", w.pSurvStd, w.ed_pd_sta, [&w] { ASSERT_TRUE(w.btnStdCalc->UserClick()); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        w.pSurv->SetActivePage(c.page);
        w.edBLSta->UserType("12");
        Enter(w.edBLSta);  // the target and, on the standard page, its section
        w.ed_pd_sta->UserType("12");
        ASSERT_TRUE(w.btnStdSelSta->UserClick());
        const int turns = Bench().Count(SimOp::AutoMoveTo);
        ScriptedDialogs dialogs;
        dialogs.AnswerMessage(IDOK);
        c.box->UserType("abc");
        c.command();
        ASSERT_EQ(dialogs.Calls().size(), 1u);
        EXPECT_EQ(dialogs.Calls()[0].text, "스테이션 값이 숫자가 아닙니다.");
        EXPECT_EQ(Bench().Count(SimOp::MeasureSHV), 0);
        EXPECT_EQ(Bench().Count(SimOp::AutoMoveTo), turns);
        EXPECT_EQ(w.GridBL->Cell(1, 1), "0");
        EXPECT_TRUE(w.btnMarkingBL->Enabled());
        EXPECT_TRUE(w.btnMeas->Enabled());
    }
    // A click on a blast point shows no coordinates to find at a station that is no number.
    w.pSurv->SetActivePage(w.pSurvBalpa);
    w.edBLSta->UserType("abc");
    w.lblN0->SetCaption("0.0");
    ASSERT_TRUE(w.GridBL->UserSelectCell(1, 1));
    EXPECT_EQ(w.lblN0->Caption(), "");
    w.edBLSta->UserType("12m");
    ASSERT_TRUE(w.GridBL->UserSelectCell(2, 1));
    double e = 0, n = 0, z = 0;
    World(12, 0, 5, e, n, z);
    EXPECT_EQ(w.lblN0->Caption(), FormatFloat("0.0000", n));
    // In section mode the standard page's box is off and not read as a target.
    w.pSurv->SetActivePage(w.pSurvStd);
    w.ed_pd_sta->UserType("12");
    ASSERT_TRUE(w.btnStdSelSta->UserClick());
    ASSERT_TRUE(w.cbStaBase->UserClick());
    ASSERT_FALSE(w.ed_pd_sta->Enabled());
    w.ed_pd_sta->setText("abc");
    ScriptedDialogs quiet;
    ASSERT_TRUE(w.btnStdCalc->UserClick());
    EXPECT_TRUE(quiet.Calls().empty());
}

} // namespace
