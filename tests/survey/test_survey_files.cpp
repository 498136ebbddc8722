// The measurement log and the instrument-station history against fixtures built from their layouts.
#include "BinaryIO.h"
#include "FilePaths.h"
#include "OwnProgramFolder.h"
#include "SurveyFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <fstream>
#include <sstream>

namespace {

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Fixture(const char* name) { return Bytes(std::string(GALLERIX_TEST_DATA) + "/" + name); }

std::string Fresh(const char* name)
{
    const std::string p = JoinPath(ProgramFolder(), name);
    std::remove(p.c_str());
    return p;
}

TEST(MeasLog, HeaderAndRecordEqualTheFixture)
{
    OwnProgramFolder home;
    // The Z text is longer than 19 characters: the field keeps its first 19.
    const std::string header = LogHeaderBlock("2024-03-04", "05:06:07", "1000.5", "2000.25", "123456789.0123456789");
    const std::string record = LogRecordBlock("240304050610", 10.0, 90.0, 90.0, 10.0, 0.0, 2010.0, 1000.5, 51.3);
    EXPECT_EQ(header.size(), LogBlockSize);
    EXPECT_EQ(record.size(), LogBlockSize);
    EXPECT_EQ(header + record, Fixture("log-one-reading.log"));

    const std::string path = Fresh("a.log");
    TMeasLogFile log;
    ASSERT_TRUE(log.Open(path, header));
    EXPECT_EQ(Bytes(path).size(), 220u);  // a connection without readings
    ASSERT_TRUE(log.Write(record));
    EXPECT_EQ(Bytes(path), Fixture("log-one-reading.log"));  // flushed as written
    log.Close();
    EXPECT_FALSE(log.Write(record));
    EXPECT_FALSE(log.Open(JoinPath(path, "x.log"), header));  // a file is no folder
}

TEST(MeasLog, AReconnectionInTheSameSecondKeepsTheEarlierLog)
{
    OwnProgramFolder home;
    const std::string folder = JoinPath(ProgramFolder(), "logs-same-second");
    ForceDirectories(folder);
    const DateTimeParts when{2024, 3, 4, 5, 6, 7, 0};
    const std::string first = NewLogPath(folder, when);
    EXPECT_EQ(ExtractFileName(first), "240304050607.log");
    TMeasLogFile log;
    ASSERT_TRUE(log.Open(first, LogHeaderBlock("a", "b", "c", "d", "e")));
    log.Write(LogRecordBlock("t", 1, 2, 3, 4, 5, 6, 7, 8));
    log.Close();
    const std::string second = NewLogPath(folder, when);
    EXPECT_EQ(ExtractFileName(second), "240304050607_2.log");
    ASSERT_TRUE(log.Open(second, LogHeaderBlock("a", "b", "c", "d", "e")));
    log.Close();
    EXPECT_EQ(Bytes(first).size(), 440u);
    EXPECT_EQ(ExtractFileName(NewLogPath(folder, when)), "240304050607_3.log");
}

TEST(IpHistory, ReadsTheFixturesAndStopsAtTheEndOfTheData)
{
    OwnProgramFolder home;
    std::vector<TIpStation> s;
    ASSERT_EQ(ReadIpHistory(std::string(GALLERIX_TEST_DATA) + "/ipp-three.ipp", s), IpRead::Ok);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[1].N, 1100.5);
    EXPECT_EQ(s[1].E, 2100.25);
    EXPECT_EQ(s[2].Z, 52.0);
    EXPECT_EQ(ReadIpHistory(std::string(GALLERIX_TEST_DATA) + "/ipp-lower-version.ipp", s), IpRead::Ok);
    EXPECT_EQ(s.size(), 1u);
    // A count of 5 over two stations gives the two.
    EXPECT_EQ(ReadIpHistory(std::string(GALLERIX_TEST_DATA) + "/ipp-count-past-end.ipp", s), IpRead::Ok);
    EXPECT_EQ(s.size(), 2u);
    EXPECT_EQ(ReadIpHistory(Fresh("none.ipp"), s), IpRead::NoFile);
    // Written back, the three stations give the fixture's bytes.
    const std::string path = Fresh("w.ipp");
    ASSERT_TRUE(WriteIpHistory(path, {{1000.0, 2000.0, 50.0}, {1100.5, 2100.25, 51.0}, {1200.0, 2200.0, 52.0}}));
    EXPECT_EQ(Bytes(path), Fixture("ipp-three.ipp"));
}

TEST(IpHistory, AppendingDropsTheStationAtTheSamePlace)
{
    OwnProgramFolder home;
    const std::string path = Fresh("GX7.ipp");
    ASSERT_EQ(AppendIpHistory(path, {100.0, 200.0, 10.0}), IpSave::Written);
    EXPECT_EQ(Bytes(path).size(), 48u);  // header, count 1, one station
    ASSERT_EQ(AppendIpHistory(path, {300.0, 400.0, 10.0}), IpSave::Written);
    // 0.0005 away in N and E: the same station, the newer one last.
    ASSERT_EQ(AppendIpHistory(path, {100.0005, 200.0005, 11.0}), IpSave::Written);
    std::vector<TIpStation> s;
    ASSERT_EQ(ReadIpHistory(path, s), IpRead::Ok);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].N, 300.0);
    EXPECT_EQ(s[1].N, 100.0005);
    EXPECT_EQ(s[1].Z, 11.0);
    // 0.002 away in N alone is another station.
    ASSERT_EQ(AppendIpHistory(path, {300.002, 400.0, 10.0}), IpSave::Written);
    ASSERT_EQ(ReadIpHistory(path, s), IpRead::Ok);
    EXPECT_EQ(s.size(), 3u);

    // Another version or a count of 0: the file is left as it was.
    BinaryWriter w;
    w.Text("V2.0", 20);
    w.I32(1);
    w.F64(1);
    w.F64(2);
    w.F64(3);
    ASSERT_TRUE(SaveFile(path, w.Data()));
    const std::string before = Bytes(path);
    EXPECT_EQ(AppendIpHistory(path, {5, 6, 7}), IpSave::WrongVersion);
    EXPECT_EQ(Bytes(path), before);
    BinaryWriter zero;
    zero.Text("V1.0", 20);
    zero.I32(0);
    ASSERT_TRUE(SaveFile(path, zero.Data()));
    EXPECT_EQ(AppendIpHistory(path, {5, 6, 7}), IpSave::Unchanged);
    EXPECT_EQ(Bytes(path).size(), 24u);
}

// A station coordinate that is not finite is a damaged record: the reading stops there as at the end
// of the data (it was listed as read), and no station that is not finite is ever written.
TEST(IpHistory, AStationThatIsNotFiniteEndsTheReadingAndIsNeverWritten)
{
    OwnProgramFolder home;
    const std::string path = Fresh("nf.ipp");
    const double inf = std::numeric_limits<double>::infinity();
    for (int field = 0; field < 3; ++field) {
        SCOPED_TRACE(field);
        BinaryWriter w;
        w.Text("V1.0", 20);
        w.I32(3);
        double second[3] = {1100.5, 2100.25, 51.0};
        second[field] = field == 1 ? -inf : field == 2 ? std::nan("") : inf;
        for (const double v : {1000.0, 2000.0, 50.0, second[0], second[1], second[2], 1200.0, 2200.0, 52.0}) w.F64(v);
        ASSERT_TRUE(SaveFile(path, w.Data()));
        std::vector<TIpStation> s;
        ASSERT_EQ(ReadIpHistory(path, s), IpRead::Ok);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0].N, 1000.0);
        const std::string before = Bytes(path);
        EXPECT_FALSE(WriteIpHistory(path, {{1.0, 2.0, 3.0}, {second[0], second[1], second[2]}}));
        EXPECT_EQ(Bytes(path), before);
    }
}

} // namespace
