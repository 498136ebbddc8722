// Connecting the simulated total station through the instrument panel: drivers per model, the
// set-up calls, the log and the history, every refusal and its message.
#include "FmIpt.h"
#include "Settings.h"
#include "SurveyFiles.h"
#include "survey_fixture.h"

#include <QDir>

namespace {

using namespace Instrex;

class Connection : public SurveyWindowTest {
protected:
    // Connects with a station and disconnects: the panel's settings are stored by then.
    void ConnectAndDisconnect()
    {
        TypeStation("1", "2", "3", "0");
        ASSERT_TRUE(f->btnLink->UserClick());
        ASSERT_TRUE(Connected());
        ASSERT_TRUE(f->btnLink->UserClick());
    }
    // A click on the link button refused with `text` before anything is sent to the instrument;
    // `typed` names the case.
    void ExpectLinkRefused(const std::string& text, const std::string& typed)
    {
        Bench().Calls.clear();
        ScriptedDialogs dialogs;
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f->btnLink->UserClick());
        ASSERT_EQ(dialogs.Calls().size(), 1u) << typed;
        EXPECT_EQ(dialogs.Calls()[0].text, text) << typed;
        EXPECT_EQ(dialogs.Calls()[0].caption, "주의");
        EXPECT_FALSE(Connected()) << typed;
        EXPECT_TRUE(Bench().Calls.empty()) << typed;
    }
};

TEST_F(Connection, EveryModelConnectsThroughItsDriverWithItsAdjustment)
{
    const std::string folder = SetProject();
    struct Row {
        const char* maker;
        const char* model;
        const char* driver;  // make and model of the simulator
        int isServo, variant, variant2;
    };
    const Row rows[] = {
        {"Leica", "TC", "Leica TC", 1, 0, 0},
        {"Leica", "TC 500/600", "Leica TC600", 1, 0, 0},
        {"Leica", "TCM/TCRM", "Leica TCRM", 1, 0, 0},
        {"Leica", "TCA/TCRA", "Leica TCA", 1, 0, 0},
        {"Leica", "TC/TCR Auto", "Leica TCR700", 1, 0, 0},
        {"Leica", "TPS 1200", "Leica TPS1200", 1, 0, 0},
        {"Leica", "TS15", "Leica TPS1200", 1, 0, 0},
        {"Leica", "MS50", "Leica MS50", 1, 0, 0},
        {"Geodimeter ", "400/500", "Geodimeter 600", 0, 0, 0},
        {"Geodimeter ", "600", "Geodimeter 600", 1, 0, 0},
        {"Geodimeter ", "468DR", "Geodimeter 468", 1, 0, 0},
        {"Nikon", "DTM 300/500", "Nikon 310", 1, 0, 0},
        {"Nikon", "DTM 800", "Nikon 800", 1, 1, 0},
        {"Nikon", "DTM A20", "Nikon 310", 1, 0, 1},
        {"Pentax", "PCS", "Pentax V", 1, 1, 0},
        {"Pentax", "PTS", "Pentax V", 1, 0, 0},
        {"Sokkia", "PowerSet", "Sokkia PowerSet", 1, 0, 0},
        {"Sokkia", "SRX", "Sokkia SRX", 1, 0, 0},
        {"Sokkia", "SET 4B", "Sokkia PowerSet", 1, 1, 0},
        {"Sokkia", "Red2L", "Sokkia Red2L", 1, 0, 0},
        {"Topcon", "GTS General", "Topcon 701", 1, 0, 0},
        {"Topcon", "GTS II", "Topcon 201", 1, 0, 0},
        {"Topcon", "GTS III(2750)", "Topcon 300", 1, 0, 0},
        {"Trimble", "3600/5600 Series", "Geodimeter 600", 0, 0, 0},
        {"Trimble", "5600 Servo", "Geodimeter 600", 1, 0, 0},
        {"Wild", "TC 2000 Series", "Leica TC2000", 1, 0, 0},
        {"Zeiss", "Elta 40/50", "Zeiss Elta40", 1, 0, 0},
        {"Zeiss", "Elta 13/RL", "Zeiss Elta13", 1, 0, 0},
        {"Zeiss", "Elta CMS", "Zeiss Elta13CMS", 1, 0, 0},
        {"Boif", "BTS 3000/6000", "Boif BTS", 1, 0, 0},
        {"South", "NTS", "South NTS", 1, 1, 0},
        {"HiTarget", "HTS", "HiTarget HTS", 1, 1, 0},
    };
    ScriptedDialogs dialogs;
    for (const Row& r : rows) {
        const std::string what = std::string(r.maker) + r.model;
        Bench().Calls.clear();
        ASSERT_TRUE(f->cbMaker->UserChoose(r.maker)) << what;
        ASSERT_TRUE(f->cbModel->UserChoose(r.model)) << what;
        TypeStation("1000.5", "2000.25", "50", "1.55");
        f->edMeasWaitTime->UserType("2.5");
        ASSERT_TRUE(f->btnLink->UserClick());
        ASSERT_TRUE(Connected()) << what;
        EXPECT_EQ(f->btnLink->Caption(), "연결 해제");
        EXPECT_EQ(f->btnLink2->Caption(), "ON");
        EXPECT_EQ(f->btnLink2->Color(), clLime);
        EXPECT_EQ(CurInstrument->Make() + " " + CurInstrument->Model(), r.driver) << what;
        EXPECT_EQ(CurInstrument->IsServo, r.isServo) << what;
        EXPECT_EQ(CurInstrument->Variant, r.variant) << what;
        EXPECT_EQ(CurInstrument->Variant2, r.variant2) << what;
        // Serial values and the wait reach the driver before the port opens.
        const SimCall* open = Bench().Last(SimOp::OpenPort);
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->args[0], PortNumberOf(SimulatedPortName));
        EXPECT_EQ(open->args[6], 2500.0);
        // The set-up: zeros first, then the typed station in E, N, Z order and the height.
        std::vector<SimOp> ops;
        for (const SimCall& c : Bench().Calls) ops.push_back(c.op);
        const std::vector<SimOp> expected{SimOp::OpenPort,      SimOp::InitInstrument, SimOp::SetStation,
                                          SimOp::SetInstHeight, SimOp::SetTargetHeight, SimOp::SetStation,
                                          SimOp::SetInstHeight, SimOp::GetInstInfo};
        EXPECT_EQ(ops, expected) << what;
        EXPECT_EQ(Bench().Calls[2].args, (std::vector<double>{0, 0, 0}));
        EXPECT_EQ(Bench().Calls[5].args, (std::vector<double>{2000.25, 1000.5, 50.0}));
        EXPECT_EQ(Bench().Calls[6].args, (std::vector<double>{1.55}));
        EXPECT_EQ(CurInstrument->StaN, 1000.5);
        EXPECT_EQ(CurInstrument->StaE, 2000.25);
        EXPECT_NE(InstModelText.find("simulated"), std::string::npos);
        ASSERT_TRUE(f->btnLink->UserClick());  // disconnect
        EXPECT_EQ(CurInstrument, nullptr);
        EXPECT_EQ(f->btnLink2->Tag(), 0);
        EXPECT_EQ(f->btnLink->Caption(), "장비 연결");
        EXPECT_EQ(f->btnLink2->Caption(), "OFF");
        EXPECT_EQ(Bench().Count(SimOp::ClosePort), 1);
        EXPECT_EQ(MeasLogOpen, 0);
    }
    EXPECT_TRUE(dialogs.Calls().empty());
    // One history entry for the one station; the last set-up as typed.
    std::vector<TIpStation> history;
    ASSERT_EQ(ReadIpHistory(f->HistoryPath, history), IpRead::Ok);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].E, 2000.25);
    EXPECT_EQ(ReadSetting(settings, Setting::LASTIPN), "1000.5");
    EXPECT_EQ(f->lblLastIPE->Caption(), "2000.25");
    // One log per connection (a second in the same second gets its own name), each 220 bytes.
    const QStringList logs = QDir(QString::fromStdString(folder)).entryList({"*.log"}, QDir::Files);
    EXPECT_EQ(logs.size(), static_cast<int>(std::size(rows)));
    for (const QString& name : logs) EXPECT_EQ(FileBytes(folder + "/" + name.toStdString()).size(), 220u);
}

TEST_F(Connection, RefusalsGiveTheirMessagesAndLeaveNothingConnected)
{
    SetProject();
    struct Case {
        const char* name;
        SimOp fail;
        const char* message;
    };
    const Case cases[] = {
        {"port", SimOp::OpenPort, "통신 포트를 열 수 없습니다."},
        {"init", SimOp::InitInstrument, "측량기 기본설정을 수행하지 못했습니다."},
        {"zero station", SimOp::SetTargetHeight, "측량기 기본설정을 수행하지 못했습니다."},
    };
    for (const Case& c : cases) {
        Bench().Reset();
        InstallSimulatedWorld(*f);
        Bench().Fail(c.fail, 1);
        TypeStation("1", "2", "3", "0");
        ScriptedDialogs dialogs;
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f->btnLink->UserClick());
        ASSERT_EQ(dialogs.Calls().size(), 1u) << c.name;
        EXPECT_EQ(dialogs.Calls()[0].text, c.message);
        EXPECT_EQ(dialogs.Calls()[0].caption, "주의");
        EXPECT_EQ(CurInstrument, nullptr) << c.name;
        EXPECT_EQ(f->btnLink2->Tag(), 0);
        EXPECT_EQ(f->btnLink->Caption(), "장비 연결");
        // The port is closed exactly when it was opened.
        EXPECT_EQ(Bench().Count(SimOp::ClosePort), c.fail == SimOp::OpenPort ? 0 : 1) << c.name;
        EXPECT_EQ(Bench().Count(SimOp::Delete), 1) << c.name;
    }
}

TEST_F(Connection, AStationOrHeightRefusedAfterTheSetUpEndsTheConnection)
{
    SetProject();
    // The zero set-up calls each once; the typed station and height are the second calls.
    for (SimOp op : {SimOp::SetStation, SimOp::SetInstHeight}) {
        Bench().Reset();
        Bench().Fail(op, 1, 1);
        TypeStation("1", "2", "3", "0");
        ScriptedDialogs dialogs;
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f->btnLink->UserClick());
        ASSERT_EQ(dialogs.Calls().size(), 1u);
        EXPECT_EQ(dialogs.Calls()[0].text, "측량기를 연결하지 못했습니다.");
        EXPECT_FALSE(Connected());
        EXPECT_EQ(CurInstrument, nullptr);
        EXPECT_EQ(Bench().Count(SimOp::ClosePort), 1);
        EXPECT_FALSE(FileExists(f->HistoryPath));
    }
}

TEST_F(Connection, SokkiaSetUpFailureAsksAndYesConnects)
{
    SetProject();
    ASSERT_TRUE(f->cbMaker->UserChoose("Sokkia"));
    TypeStation("10", "20", "30", "1.5");
    for (int answer : {IDNO, IDYES}) {
        Bench().Fail(SimOp::InitInstrument, 1);
        ScriptedDialogs dialogs;
        dialogs.AnswerMessage(IDOK).AnswerMessage(answer);
        ASSERT_TRUE(f->btnLink->UserClick());
        ASSERT_EQ(dialogs.Calls().size(), 2u);
        EXPECT_EQ(dialogs.Calls()[1].text,
                  "SOKKIA POWERSET 3010 기종이면 반드시 좌표 데이터를 확인 바랍니다.\n\n계속 연결하시겠습니까 ?");
        EXPECT_EQ(Connected(), answer == IDYES);
    }
    EXPECT_EQ(CurInstrument->StaZ, 30.0);
}

TEST_F(Connection, UnknownPairNoProjectAndTheIdentification)
{
    // A settings file edited to a pair outside the table.
    SetProject();
    WriteSetting(settings, Setting::MAKER, "Acme");
    EXPECT_EQ(OpenInstrument(*f), -1);
    EXPECT_EQ(CurInstrument, nullptr);

    // Without a project nothing is written or made.
    f->ProjectFile.clear();
    std::remove(settings.c_str());
    {
        ScriptedDialogs dialogs;
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f->btnLink->UserClick());
        EXPECT_EQ(dialogs.Calls().at(0).text, "프로젝트를 먼저 설정해 주십시요!.");
        EXPECT_FALSE(FileExists(settings));
        EXPECT_TRUE(Bench().Calls.empty());
    }
    SetProject();
    // An identification text that fills the whole buffer is cut at 127 bytes.
    Bench().IdentGiven = true;
    Bench().Ident = std::string(300, 'Q');
    TypeStation("1", "2", "3", "0");
    ASSERT_TRUE(f->btnLink->UserClick());
    ASSERT_TRUE(Connected());
    EXPECT_EQ(InstModelText, std::string(127, 'Q'));
    ASSERT_TRUE(f->btnLink->UserClick());
    // Refused: the connection goes on with no text.
    Bench().Fail(SimOp::GetInstInfo, 1);
    ASSERT_TRUE(f->btnLink->UserClick());
    ASSERT_TRUE(Connected());
    EXPECT_EQ(InstModelText, "");
}

// Fault: a non-number station made the driver and left its port open with the panel disconnected.
TEST_F(Connection, AStationThatIsNoNumberMakesNoDriver)
{
    SetProject();
    for (TEdit* e : {f->edipN, f->edipE, f->edipZ, f->edipH}) {
        TypeStation("1", "2", "3", "0");
        e->UserType("12,5x");
        Bench().Calls.clear();
        ScriptedDialogs dialogs;
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f->btnLink->UserClick());
        EXPECT_EQ(dialogs.Calls().at(0).text, "Error - 138");
        EXPECT_EQ(CurInstrument, nullptr);
        EXPECT_EQ(PortOpened, 0);
        EXPECT_TRUE(Bench().Calls.empty());
    }
}

// A coefficient that is no number, which storing the panel passes over, still ends the click
// before anything is stored or opened: no connection is made with the one stored before.
TEST_F(Connection, ACoefficientThatIsNoNumberEndsTheClickBeforeAnythingIsStoredOrOpened)
{
    SetProject();
    f->edK->UserType("0.14");
    ConnectAndDisconnect();  // the settings now hold 0.14
    const std::string wait = ReadSetting(settings, Setting::WAITTIME);
    for (const char* typed : {"abc", "0.1k", ""}) {
        f->edK->UserType(typed);
        f->edMeasWaitTime->UserType("3.5");
        ExpectLinkRefused("Error - 138", typed);
        EXPECT_EQ(ReadSetting(settings, Setting::CRK), "0.14") << typed;
        EXPECT_EQ(ReadSetting(settings, Setting::WAITTIME), wait) << typed;
    }
}

// Fault: a wait of 2147484 s or more overflowed the conversion to milliseconds, and the driver was
// given -2147483648 ms; a wait that was no number ended in "Error - 138". A wait the driver cannot
// take is refused where it is typed, with its range, before anything is opened or stored; the
// largest it can take reaches it whole.
TEST_F(Connection, AMeasuringWaitTheDriverCannotTakeIsRefused)
{
    SetProject();
    f->edMeasWaitTime->UserType("2.5");
    ConnectAndDisconnect();  // the settings now hold 2.5
    for (const char* typed : {"2147484", "2147483.648", "3e9", "1e400", "-1", "-0.001", "-1e400", "abc", "nan", "2.5s", ""}) {
        f->edMeasWaitTime->UserType(typed);
        ExpectLinkRefused("측정대기 시간은 0 ~ 2147483.647 초 사이로 입력해 주세요.", typed);
        EXPECT_EQ(ReadSetting(settings, Setting::WAITTIME), "2.5") << typed;
    }
    // The program's close stores the panel: a wait refused is not what it writes (one that is no
    // number ended the close with "Error - 1" before the port was closed).
    for (const char* typed : {"2147484", "abc"}) {
        f->edMeasWaitTime->UserType(typed);
        ASSERT_NO_THROW(ASSERT_TRUE(SaveInstSettings(*f))) << typed;
        EXPECT_EQ(ReadSetting(settings, Setting::WAITTIME), "2.5") << typed;
    }
    for (auto [typed, ms] : {std::pair{"2147483.647", 2147483647.0}, {"0", 0.0}}) {
        f->edMeasWaitTime->UserType(typed);
        Bench().Calls.clear();
        ASSERT_TRUE(f->btnLink->UserClick());
        ASSERT_TRUE(Connected()) << typed;
        const SimCall* open = Bench().Last(SimOp::OpenPort);
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->args[6], ms) << typed;
        ASSERT_TRUE(f->btnLink->UserClick());
    }
}

// Fault: a reset freed the driver but the panel kept saying connected.
TEST_F(Connection, FreeingTheDriverAlwaysShowsDisconnected)
{
    SetProject();
    TypeStation("1", "2", "3", "0");
    ASSERT_TRUE(f->btnLink->UserClick());
    ASSERT_TRUE(Connected());
    ReleaseInstrument();  // as the project reset and the shut-down call it
    EXPECT_EQ(CurInstrument, nullptr);
    EXPECT_EQ(PortOpened, 0);
    EXPECT_EQ(f->btnLink2->Tag(), 0);
    EXPECT_EQ(f->btnLink2->Caption(), "OFF");
    EXPECT_EQ(f->btnLink->Caption(), "장비 연결");
    EXPECT_EQ(Bench().Count(SimOp::ClosePort), 1);
    // The next click connects again.
    ASSERT_TRUE(f->btnLink->UserClick());
    EXPECT_TRUE(Connected());
}

// Fault: a log that could not be made was silent.
TEST_F(Connection, ALogThatCannotBeMadeIsToldAndTheConnectionStands)
{
    const std::string folder = SetProject("prj-gone");
    TypeStation("1", "2", "3", "0");
    QDir(QString::fromStdString(folder)).removeRecursively();
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnLink->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].text, "측정 기록 파일을 만들 수 없습니다.\n\n측정값은 기록되지 않습니다.");
    EXPECT_TRUE(Connected());
    EXPECT_EQ(MeasLogOpen, 0);
}

TEST_F(Connection, HistoryOfAnotherVersionIsToldAndKept)
{
    SetProject();
    FILE* fp = std::fopen(f->HistoryPath.c_str(), "wb");
    const char head[24] = "V9.9";
    std::fwrite(head, 1, 24, fp);
    std::fclose(fp);
    TypeStation("1", "2", "3", "0");
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnLink->UserClick());
    EXPECT_EQ(dialogs.Calls().at(0).text, "파일 버젼이 틀립니다.");
    EXPECT_TRUE(Connected());
    EXPECT_EQ(FileBytes(f->HistoryPath).size(), 24u);
}

} // namespace
