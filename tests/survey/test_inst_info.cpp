// The instrument settings record and the instrument panel at start and exit.
#include "FilePaths.h"
#include "OwnProgramFolder.h"
#include "Fm1.h"
#include "Format.h"
#include "FVer.h"
#include "InstInfo.h"
#include "InstSetup.h"
#include "ScriptedDialogs.h"
#include "Settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

std::string Settings()
{
    const std::string path = JoinPath(ProgramFolder(), "GX7.cfg");
    std::remove(path.c_str());
    return path;
}

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(InstInfo, ConstructedWithTheFactoryValues)
{
    const TInstInfo i;
    EXPECT_EQ(i.PortText, "COM1");
    EXPECT_EQ(i.BaudIndex, 3);
    EXPECT_EQ(i.FlowIndex, 2);
    EXPECT_EQ(i.MAKER, "Leica");
    EXPECT_EQ(i.BAUD, 9600);
    EXPECT_EQ(i.PARITY, 'N');
    EXPECT_DOUBLE_EQ(i.CRK, 0.13);
    EXPECT_DOUBLE_EQ(i.WAITTIME, 2000.0);
}

// Fault: a missing key took the value the record is made with, so a first start showed a wait of
// 2000 s and a refraction coefficient of 0.13. Without the section every number is 0 and there is
// no parity letter; the indices follow from those values.
TEST(InstInfo, WithoutTheSectionEveryNumberIsZeroAndThereIsNoParity)
{
    OwnProgramFolder home;
    const std::string file = Settings();
    TInstInfo i;
    i.LoadFromIni(file);
    EXPECT_EQ(i.MAKERNO, 0);
    EXPECT_EQ(i.MODELNO, 0);
    EXPECT_EQ(i.MAKER, "Leica");
    EXPECT_EQ(i.MODEL, "TC");
    for (std::int32_t v : {i.PORT, i.BAUD, i.DATABIT, i.STOPBIT, i.FLOW, i.ISCR}) EXPECT_EQ(v, 0);
    EXPECT_EQ(i.PARITY, '\0');
    EXPECT_EQ(i.CRK, 0.0);
    EXPECT_EQ(i.WAITTIME, 0.0);
    EXPECT_EQ(i.BaudIndex, 3);
    EXPECT_EQ(i.ParityIndex, 0);
    EXPECT_EQ(i.DataBitIndex, 1);
    EXPECT_EQ(i.StopBitIndex, 1);  // STOPBIT 0 is not 1
    EXPECT_EQ(i.FlowIndex, 0);
    // A key present but empty reads the same; the others as written.
    Write(file, "[INSTINFO]\nBAUD=\nSTOPBIT=2\nWAITTIME=2.5\n");
    i.LoadFromIni(file);
    EXPECT_EQ(i.BAUD, 0);
    EXPECT_EQ(i.STOPBIT, 2);
    EXPECT_EQ(i.DATABIT, 0);
    EXPECT_EQ(i.WAITTIME, 2.5);
    // The panel of a first start shows those numbers, not the record's own.
    Settings();
    TF1 f;
    LoadInstSettings(f);
    EXPECT_EQ(f.edMeasWaitTime->Text(), "0");
    EXPECT_EQ(f.edK->Text(), "0");
    EXPECT_EQ(f.cbBaud->Text(), "9600");
}

TEST(InstInfo, WritesThirteenKeysInOrderAndReadsThemBack)
{
    OwnProgramFolder home;
    const std::string file = Settings();
    TInstInfo i;
    i.MAKERNO = 5;
    i.MODELNO = 1;
    i.MAKER = "Topcon";
    i.MODEL = "GTS II";
    i.PORT = 12;
    i.BaudIndex = 0;
    i.ParityIndex = 2;
    i.DataBitIndex = 0;
    i.StopBitIndex = 1;
    i.FlowIndex = 1;
    i.ISCR = 1;
    i.CRK = 0.13;
    i.WAITTIME = 2000.0;
    i.IndexToValue();
    ASSERT_TRUE(i.SaveToIni(file));
    EXPECT_EQ(Read(file),
              "[INSTINFO]\nMAKERNO=5\nMODELNO=1\nMAKER=Topcon\nMODEL=GTS II\nPORT=12\nBAUD=1200\nDATABIT=7\n"
              "STOPBIT=2\nPARITY=E\nFLOW=1\nISCR=1\nCRK=0.13\nWAITTIME=2000\n");
    TInstInfo back;
    back.LoadFromIni(file);
    EXPECT_EQ(back.BaudIndex, 0);
    EXPECT_EQ(back.ParityIndex, 2);
    EXPECT_EQ(back.DataBitIndex, 0);
    EXPECT_EQ(back.StopBitIndex, 1);
    EXPECT_EQ(back.FlowIndex, 1);
    EXPECT_EQ(back.PORT, 12);
    EXPECT_DOUBLE_EQ(back.CRK, 0.13);
}

// A stored coefficient or wait that is not finite was kept as read and written back as "INF": it
// keeps the key's default (empty, 0) and is written back as 0.
TEST(InstInfo, ACoefficientOrWaitThatIsNotFiniteKeepsItsDefaultAndIsNotWrittenBack)
{
    OwnProgramFolder home;
    const std::string file = Settings();
    for (const char* bad : {"1e400", "-1e309", "inf", "NaN", "-INF", "1.#INF", "-1.#INF00", "1.#IND", "1.#QNAN"}) {
        SCOPED_TRACE(bad);
        Write(file, std::string("[INSTINFO]\nISCR=1\nCRK=") + bad + "\nWAITTIME=" + bad + "\n");
        TInstInfo i;
        i.LoadFromIni(file);
        EXPECT_EQ(i.CRK, 0.0);
        EXPECT_EQ(i.WAITTIME, 0.0);
        EXPECT_EQ(i.ISCR, 1);
        ASSERT_TRUE(i.SaveToIni(file));
        EXPECT_EQ(ReadSetting(file, Setting::CRK), "0");
        EXPECT_EQ(ReadSetting(file, Setting::WAITTIME), "0");
    }
    // A coefficient at the top of the range is a number, written so that it reads back as one.
    Write(file, "[INSTINFO]\nCRK=1.7976931348623157e308\n");
    TInstInfo i;
    i.LoadFromIni(file);
    EXPECT_EQ(i.CRK, 1.7976931348623157e308);
    ASSERT_TRUE(i.SaveToIni(file));
    TInstInfo back;
    back.LoadFromIni(file);
    EXPECT_TRUE(std::isfinite(back.CRK));
    EXPECT_NEAR(back.CRK / i.CRK, 1.0, 1e-14);
}

TEST(InstInfo, ValuesOutsideTheListsAndThePortText)
{
    OwnProgramFolder home;
    const std::string file = Settings();
    Write(file, "[INSTINFO]\nBAUD=600\nPARITY=n\n");
    TInstInfo i;
    i.LoadFromIni(file);
    EXPECT_EQ(i.BaudIndex, 3);   // 600 is not offered
    EXPECT_EQ(i.ParityIndex, 0); // lower-case n is not 'O' or 'E'
    i.IndexToValue();
    EXPECT_EQ(i.BAUD, 9600);
    EXPECT_EQ(i.PARITY, 'N');
    // An empty port text is rebuilt from PORT; a given one never is.
    i.PortText = "";
    i.PORT = 4;
    i.IndexToValue();
    EXPECT_EQ(i.PortText, "COM4");
    i.PORT = 7;
    i.IndexToValue();
    EXPECT_EQ(i.PortText, "COM4");
}

TEST(InstInfo, WaitInWholeMilliseconds)
{
    TInstInfo i;
    for (auto [seconds, ms] : {std::pair{2.5, 2500}, {0.0004, 0}, {0.0005, 0}, {1.0, 1000}}) {
        i.WAITTIME = seconds;
        EXPECT_EQ(i.WaitMilliseconds(), ms) << seconds;
    }
}

// Fault: a stored wait of 2147484 s or more overflowed the conversion to milliseconds, and the
// driver was given -2147483648 ms. A stored wait the driver cannot take reads as 0, as a missing
// one does; the largest it can take reads as it stands.
TEST(InstInfo, AStoredWaitTheDriverCannotTakeReadsAsZero)
{
    OwnProgramFolder home;
    const std::string file = Settings();
    const struct {
        const char* stored;
        double seconds;
        std::int32_t ms;
    } cases[] = {
        {"2147483.647", 2147483.647, 2147483647},
        {"2147483.648", 0.0, 0},
        {"2147484", 0.0, 0},
        {"3e9", 0.0, 0},
        {"-1", 0.0, 0},
        {"-0.001", 0.0, 0},
        {"1e400", 0.0, 0},   // no double holds it
        {"-1e400", 0.0, 0},
        {"nan", 0.0, 0},     // no number, as a missing key
        {"2.5", 2.5, 2500},
    };
    for (const auto& c : cases) {
        Write(file, std::string("[INSTINFO]\nWAITTIME=") + c.stored + "\n");
        TInstInfo i;
        i.LoadFromIni(file);
        EXPECT_EQ(i.WAITTIME, c.seconds) << c.stored;
        EXPECT_EQ(i.WaitMilliseconds(), c.ms) << c.stored;
    }
    // A wait that reached the record another way never reaches the driver as a wrapped number.
    TInstInfo i;
    for (double seconds : {2147484.0, -5.0, HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        i.WAITTIME = seconds;
        EXPECT_EQ(i.WaitMilliseconds(), 0) << seconds;
    }
}

TEST(InstInfo, PortNumbersNameTheirPortAgain)
{
    const std::pair<const char*, std::int32_t> ports[] = {
        {"COM12", 12}, {"COM3", 3}, {"ttyS0", 1000}, {"ttyS31", 1031}, {"ttyUSB0", 2000},
        {"ttyACM2", 3002}, {"ttyAMA0", 4000}, {"rfcomm1", 5001}, {SimulatedPortName, 9001},
    };
    for (auto [text, number] : ports) {
        EXPECT_EQ(PortNumberOf(text), number) << text;
        EXPECT_EQ(PortTextOf(number), text) << text;
    }
    // Texts of no known form, and numbers of no range.
    for (const char* text : {"", "COM", "COMx", "ttyS", "ttySAC0", "ttyXRUSB0", "COM1234", "SIM"})
        EXPECT_EQ(PortNumberOf(text), 0) << text;
    for (std::int32_t number : {0, -3, 6000, 10000}) EXPECT_EQ(PortTextOf(number), "") << number;
}

// Fault: PORT was the number after the first three characters, 1 for "SIM1" and 0 for "ttyS0", and
// the port text was never made from it, so every start offered the first port again.
TEST(InstrumentPanel, TheChosenPortIsShownAgainAtTheNextStart)
{
    OwnProgramFolder home;
    const std::string file = Settings();
    for (const char* port : {SimulatedPortName, "ttyUSB0"}) {
        SCOPED_TRACE(port);
        {
            TF1 f;
            f.cbComPort->SetItems({"ttyS0", "ttyUSB0", SimulatedPortName});
            ASSERT_TRUE(f.cbComPort->UserChoose(port));
            ASSERT_TRUE(SaveInstSettings(f));
        }
        EXPECT_EQ(ReadSettingInt(file, Setting::PORT), PortNumberOf(port));
        TInstInfo back;
        back.LoadFromIni(file);
        EXPECT_EQ(back.PortText, port);
        TF1 f;
        f.cbComPort->SetItems({"ttyS0", "ttyUSB0", SimulatedPortName});
        LoadInstSettings(f);
        EXPECT_EQ(f.cbComPort->Text(), port);
    }
    // A port no longer there: the first one is offered.
    WriteSetting(file, Setting::PORT, "2005");
    TF1 f;
    f.cbComPort->SetItems({"ttyS0", SimulatedPortName});
    LoadInstSettings(f);
    EXPECT_EQ(f.cbComPort->ItemIndex(), 0);
}

TEST(InstrumentPanel, PortsMakersAndSerialDefaults)
{
    OwnProgramFolder home;
    Settings();
    TF1 f;
    // The simulated instrument's port is always offered; the first entry is chosen.
    EXPECT_GE(f.cbComPort->Items().IndexOf(SimulatedPortName), 0);
    EXPECT_EQ(f.cbComPort->ItemIndex(), 0);
    EXPECT_EQ(f.cbMaker->Items().Count(), 12);
    EXPECT_EQ(f.cbMaker->Items()[1], "Geodimeter ");
    ASSERT_TRUE(f.cbMaker->UserChoose("Topcon"));
    EXPECT_EQ(f.cbModel->Text(), "GTS General");
    EXPECT_EQ(f.cbBaud->Text(), "1200");
    EXPECT_EQ(f.cbFlowCtrl->Text(), "Hardware");
    ASSERT_TRUE(f.cbMaker->UserChoose("Zeiss"));
    EXPECT_EQ(f.cbBaud->Text(), "9600");
    EXPECT_EQ(f.cbFlowCtrl->Text(), "None");
    EXPECT_EQ(f.cbStopBit->Text(), "2");
    EXPECT_EQ(InstModels(12).Count(), 0);
}

TEST(InstrumentPanel, LockIsWrittenAndDisablesTheGroups)
{
    OwnProgramFolder home;
    const std::string file = Settings();
    TF1 f;
    ASSERT_TRUE(f.cbLockInst->UserClick());
    EXPECT_EQ(ReadSetting(file, Setting::LOCKINST), "1");
    EXPECT_FALSE(f.AdvGroupBox2->Enabled());
    // Saving at connection or exit leaves a locked panel locked.
    f.edK->SetText("0.14");
    f.edMeasWaitTime->SetText("3");
    EXPECT_TRUE(SaveInstSettings(f));
    EXPECT_FALSE(f.AdvGroupBox1->Enabled());
    EXPECT_EQ(ReadSetting(file, Setting::CRK), "0.14");
    ASSERT_TRUE(f.cbLockInst->UserClick());
    EXPECT_EQ(ReadSetting(file, Setting::LOCKINST), "0");
    EXPECT_TRUE(f.AdvGroupBox1->Enabled());
}

TEST(InstrumentPanel, LastSetUpRoundTripAndACoefficientThatIsNoNumberIsNotStored)
{
    OwnProgramFolder home;
    const std::string file = Settings();
    TF1 f;
    f.LastSetup = {"2024-03-04", "05:06:07", "1000.5", "2000.25", "30"};
    f.edK->SetText("0.13");
    f.edMeasWaitTime->SetText("2.5");
    ASSERT_TRUE(SaveLastInstSetup(f));
    EXPECT_EQ(f.lblLastIPE->Caption(), "2000.25");
    EXPECT_EQ(ReadSetting(file, Setting::LASTTIME), "05:06:07");
    EXPECT_EQ(ReadSetting(file, Setting::WAITTIME), "2.5");
    f.LastSetup = {};
    LoadLastInstSetup(f);
    EXPECT_EQ(f.LastSetup[2], "1000.5");
    EXPECT_EQ(f.lblLastDate->Caption(), "2024-03-04");
    // Storing the panel (the program's close does) keeps the coefficient stored before.
    f.edK->SetText("k");
    ASSERT_NO_THROW(EXPECT_TRUE(SaveInstSettings(f)));
    EXPECT_EQ(ReadSetting(file, Setting::CRK), "0.13");
}

// A stored station coordinate that is not finite was shown, written back and put into the log's
// header as read: it keeps the key's default, empty.
TEST(InstrumentPanel, ALastStationCoordinateThatIsNotFiniteIsNotShownNorWrittenBack)
{
    OwnProgramFolder home;
    const std::string file = Settings();
    // An older runtime's marks were read as the 1 before them.
    for (const auto& [n, z] : {std::pair{"1e400", "-inf"}, std::pair{"1.#INF", "-1.#IND"}}) {
        SCOPED_TRACE(n);
        Write(file,
              std::string("[PROJECT]\nLASTDATE=2024-03-04\nLASTIPN=") + n + "\nLASTIPE=2000.25\nLASTIPZ=" + z + "\n");
        TF1 f;
        LoadLastInstSetup(f);
        EXPECT_EQ(f.LastSetup[0], "2024-03-04");
        EXPECT_EQ(f.LastSetup[2], "");
        EXPECT_EQ(f.LastSetup[3], "2000.25");
        EXPECT_EQ(f.LastSetup[4], "");
        EXPECT_EQ(f.lblLastIPN->Caption(), "");
        ASSERT_TRUE(SaveLastInstSetup(f));
        EXPECT_EQ(ReadSetting(file, Setting::LASTIPN), "");
        EXPECT_EQ(ReadSetting(file, Setting::LASTIPZ), "");
        EXPECT_EQ(ReadSetting(file, Setting::LASTIPE), "2000.25");
    }
}

} // namespace
