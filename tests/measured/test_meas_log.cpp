// The measurement log as the viewer shows it, from logs put together field by field.
#include "MeasLogView.h"
#include "meas_fixture.h"

#include <tuple>

namespace {

// Fields of 20 bytes, each a text ended by a NUL.
std::string Fields(std::initializer_list<std::string> texts)
{
    LeBytes b;
    for (const std::string &t : texts)
        b.field(t, 20);
    return b.b;
}

std::string Header(const std::string &version = "V1.0")
{
    return Fields({version, "LastDate", "2024-01-02", "LastTime", "09:00:00", "LastIPN", "1000.1234", "LastIPE",
                   "2000.5", "LastIPZ", "30.25"});
}

// A reading taken 2 January 2024 at 09:05:07; the file holds E before N.
std::string Reading(const std::string &hz = "90.5", const std::string &v = "123.456")
{
    return Fields({"SHVTime", "240102090507", "sd_hz_v_hd_zd_e_n_z", "12.34567", hz, v, "12.1", "-1.25", "2000.75",
                   "1000.5", "31"});
}

class MeasLog : public MeasuredTest {
protected:
    std::string Log(const std::string &name, const std::string &bytes)
    {
        const std::string path = JoinPath(ProgramFolder(), name);
        PutFile(path, bytes);
        return path;
    }
};

} // namespace

TEST_F(MeasLog, TableShowsTheSetUpThenOneLinePerReading)
{
    std::vector<std::string> lines;
    ASSERT_EQ(LogTableLines(Log("a.log", Header()), lines), LogViewResult::Shown);
    const std::vector<std::string> head = {"측정일시", "2024-01-02 09:00:00", "기계점 (N,E,Z)", "1000.1234,2000.5,30.25",
                                           "측정일시, sd, hz_dms, v_dms, hd, zd, n, e, z"};
    EXPECT_EQ(lines, head) << "a log without readings shows five lines";

    ASSERT_EQ(LogTableLines(Log("b.log", Header("v1.0") + Reading() + Reading("0", "0")), lines), LogViewResult::Shown);
    ASSERT_EQ(lines.size(), 7u);
    // 90.5 degrees is 90°30'00", 123.456 degrees 123°27'21.6".
    EXPECT_EQ(lines[5], "1,24-01-02 09:05:07,12.3457,90.300000,123.272160,12.1000,-1.2500,1000.5000,2000.7500,31.0000");
    EXPECT_EQ(lines[6].substr(0, 2), "2,");
}

TEST_F(MeasLog, AngleJustUnderAWholeMinuteShowsTheNextMinuteNotSixtySeconds)
{
    // The log keeps degrees to 8 decimals; the table shows packed D.MMSS to 6, that is seconds to
    // hundredths: 46' 59.996" shows as 47' 00", never as 46' 60".
    const struct Case {
        const char *degrees, *shown;
    } cases[] = {
        {"37.78333222", "37.470000"},  // 37 46' 59.996"
        {"37.78333167", "37.465999"},  // 37 46' 59.994"
        {"89.99999900", "90.000000"},  // 89 59' 59.996"
        {"359.99999990", "360.000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.degrees);
        std::vector<std::string> lines;
        ASSERT_EQ(LogTableLines(Log("m.log", Header() + Reading(c.degrees, c.degrees)), lines), LogViewResult::Shown);
        ASSERT_EQ(lines.size(), 6u);
        const std::string both = std::string(",") + c.shown + "," + c.shown + ",";
        EXPECT_NE(lines[5].find(both), std::string::npos) << lines[5];
    }
}

// A field holding a number that is not finite showed as "INF" or "NAN": it shows empty, as no number.
TEST_F(MeasLog, AFieldThatIsNotFiniteShowsEmpty)
{
    // The second reading holds an older runtime's marks, read as the 1 before them.
    for (const auto &[inf, minusInf, nan] : {std::tuple{"1e400", "-inf", "nan"}, std::tuple{"1.#INF", "-1.#INF", "1.#IND"}}) {
        SCOPED_TRACE(inf);
        const std::string reading = Fields({"SHVTime", "240102090507", "sd_hz_v_hd_zd_e_n_z", inf, minusInf, "123.456",
                                            nan, "-1.25", "2000.75", "-1E999", "31"});
        std::vector<std::string> lines;
        ASSERT_EQ(LogTableLines(Log("nf.log", Header() + reading), lines), LogViewResult::Shown);
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[5], "1,24-01-02 09:05:07,,,123.272160,,-1.2500,,2000.7500,31.0000");
    }
}

TEST_F(MeasLog, RawShowsEveryFieldAfterTheVersion)
{
    std::vector<std::string> lines;
    ASSERT_EQ(LogRawLines(Log("a.log", Header() + Reading()), lines), LogViewResult::Shown);
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], "LastDate");
    EXPECT_EQ(lines[10], "SHVTime");
    EXPECT_EQ(lines[20], "31");
}

// A log cut inside a reading shows the complete readings only; another version or no file is
// refused.
TEST_F(MeasLog, CutAndRefusedLogs)
{
    std::vector<std::string> lines;
    const std::string cut = Header() + Reading() + Reading().substr(0, 20 * 5 + 7);
    ASSERT_EQ(LogTableLines(Log("c.log", cut), lines), LogViewResult::Shown);
    EXPECT_EQ(lines.size(), 6u);
    ASSERT_EQ(LogRawLines(Log("c.log", cut), lines), LogViewResult::Shown);
    EXPECT_EQ(lines.size(), 26u) << "whole fields only";

    lines = {"kept"};
    EXPECT_EQ(LogTableLines(Log("d.log", Header("V1.1")), lines), LogViewResult::WrongVersion);
    EXPECT_EQ(LogRawLines(Log("e.log", "V1."), lines), LogViewResult::WrongVersion);
    EXPECT_EQ(LogTableLines(JoinPath(ProgramFolder(), "none.log"), lines), LogViewResult::NotOpened);
    EXPECT_EQ(lines, std::vector<std::string>{"kept"});
}
