// Failures kept from the user are recorded; the last-resort display shows the
// exception's own text.
#include "Dialogs.h"
#include "FailureHooks.h"
#include "Failures.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Called with no QuietFailureLog alive, so the report counts as unexpected.
void FailQuietly() { ReportQuietFailure("DrawSomething", "no drawing"); }

TEST(QuietFailures, TheExceptionsTextIsRecordedWithWhereItHappened)
{
    // The log must exist before the first report: it collects both, where without it they would
    // fail the test.
    QuietFailureLog log;
    try {
        throw std::runtime_error("bad entity");
    } catch (...) {
        // Only the place is passed; the text comes from the exception being handled, so the call
        // belongs inside the catch block.
        QuietFailure("PaintLine");
    }
    try {
        // An int carries no what() text, so the record falls back to "unknown exception".
        throw 42;
    } catch (...) {
        QuietFailure("PaintArc");
    }
    EXPECT_EQ(log.got, (std::vector<std::pair<std::string, std::string>>{{"PaintLine", "bad entity"},
                                                                          {"PaintArc", "unknown exception"}}));
}

TEST(QuietFailures, OneNobodyExpectsFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(FailQuietly(), "quiet failure in DrawSomething: no drawing");
}

TEST(ShowCurrentException, ShowsTheTextUnderTheProgramsTitle)
{
    ScriptedDialogs dialogs;
    // One answer for each of the two boxes below; a box without an answer is itself reported as a
    // failure.
    dialogs.AnswerMessage(IDOK);
    dialogs.AnswerMessage(IDOK);
    try {
        throw std::runtime_error("도면을 읽지 못했습니다.");
    } catch (...) {
        ShowCurrentException();
    }
    try {
        throw 7;
    } catch (...) {
        ShowCurrentException();
    }
    // Stops here if a box is missing, before Calls()[1] is read out of range.
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_EQ(dialogs.Calls()[0].text, "도면을 읽지 못했습니다.");
    EXPECT_EQ(dialogs.Calls()[0].caption, QApplication::applicationDisplayName().toStdString());
    EXPECT_EQ(dialogs.Calls()[0].flags & MB_ICONMASK, unsigned(MB_ICONERROR));
    EXPECT_EQ(dialogs.Calls()[1].text, "알 수 없는 오류가 발생했습니다.");
}

} // namespace
