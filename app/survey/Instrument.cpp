/*
 * Connects the total station chosen on the panel and takes the connection down again. A click on
 * the link button stores the panel, and OpenInstrument reads those settings back, makes the
 * matching driver, opens its port and initialises it. The click then sends the typed station,
 * records it in the history and the last set-up, opens the measurement log and finally shows the
 * link as on. CurInstrument, PortOpened and MeasLogOpen carry the state between these steps, and
 * FreeDriver is where the driver is closed and deleted.
 */
#include "Instrument.h"

#include "FilePaths.h"
#include "Fm1.h"
#include "FmIpt.h"
#include "Format.h"
#include "InstInfo.h"
#include "InstSetup.h"
#include "PageBuild.h"
#include "SimDialog.h"
#include "TextCodec.h"

#include <QBoxLayout>
#include <QPointer>

#include <cstring>

TMeasLogFile MeasLog;

namespace {

// The window whose instrument panel shows the connection.
QPointer<TF1> LinkWindow;

// A typed measuring wait the driver cannot take: text that is no number, or a number out of its
// range (one too large to be held at all included).
bool WaitRefused(const std::string& text)
{
    double seconds = 0.0;
    return !TryStrToFloat(text, seconds) || !TInstInfo::WaitInRange(seconds);
}

// One factory can serve several models, with the adjustment telling them apart: Pentax PCS and PTS
// share CreateTPentaxV, and PCS also gets Variant 1.
struct DriverRow {
    const char* maker;
    const char* model;
    SurveyInstrument* (*factory)();
    int adjust;  // 0 none, 1 IsServo 0, 2 Variant 1, 3 Variant2 1
};

// The model texts repeat those of InstModels and are compared exactly, so a change to one list
// needs the same change in the other.
const DriverRow Drivers[] = {
    {"Leica", "TC", CreateTLeicaTC, 0},
    {"Leica", "TC 500/600", CreateTLeicaTC600, 0},
    {"Leica", "TCM/TCRM", CreateTLeicaTCRM, 0},
    {"Leica", "TCA/TCRA", CreateTLeicaTCA, 0},
    {"Leica", "TC/TCR Auto", CreateTLeicaTCR700, 0},
    {"Leica", "TPS 1200", CreateTLeicaTPS1200, 0},
    {"Leica", "TS15", CreateTLeicaTPS1200, 0},
    {"Leica", "MS50", CreateTLeicaMS50, 0},
    {"Geodimeter", "400/500", CreateTGeodimeter600, 1},
    {"Geodimeter", "600", CreateTGeodimeter600, 0},
    {"Geodimeter", "468DR", CreateTGeodi468, 0},
    {"Nikon", "DTM 300/500", CreateTNikon310, 0},
    {"Nikon", "DTM 800", CreateTNikon800, 2},
    {"Nikon", "DTM A20", CreateTNikon310, 3},
    {"Pentax", "PCS", CreateTPentaxV, 2},
    {"Pentax", "PTS", CreateTPentaxV, 0},
    {"Sokkia", "PowerSet", CreateTPowerSet, 0},
    {"Sokkia", "SRX", CreateTSokkiaSRX, 0},
    {"Sokkia", "SET 4B", CreateTPowerSet, 2},
    {"Sokkia", "Red2L", CreateTRed2L, 0},
    {"Topcon", "GTS General", CreateTTopcon701, 0},
    {"Topcon", "GTS II", CreateTTopcon201, 0},
    {"Topcon", "GTS III(2750)", CreateTTopcon300, 0},
    {"Trimble", "3600/5600 Series", CreateTGeodimeter600, 1},
    {"Trimble", "5600 Servo", CreateTGeodimeter600, 0},
    {"Wild", "TC 2000 Series", CreateTLeicaTC2000, 0},
    {"Zeiss", "Elta 40/50", CreateTElta40, 0},
    {"Zeiss", "Elta 13/RL", CreateTElta13, 0},
    {"Zeiss", "Elta CMS", CreateTElta13CMS, 0},
    {"Boif", "BTS 3000/6000", CreateTBoifBTS, 0},
    {"South", "NTS", CreateTSouthNTS, 2},
    {"HiTarget", "HTS", CreateTHiTargetHTS, 2},
};

// The port is closed while the driver object still exists, and only if it was opened. Flag and
// pointer are reset afterwards, so a later call does not close or delete the same driver twice.
void FreeDriver()
{
    if (CurInstrument && PortOpened) SurveyInstrument::ClosePort(CurInstrument);
    PortOpened = 0;
    DeleteSurveyInstrument(CurInstrument);
    CurInstrument = nullptr;
}

void Warn(const std::string& text) { MessageBox(text, "주의", WarnFlags); }

} // namespace

// Returns a new driver that the caller owns, or null when no row has both texts. For Geodimeter,
// "400/500" and "600" use the same factory, but only "400/500" has IsServo set to 0.
SurveyInstrument* CreateDriverFor(const std::string& maker, const std::string& model)
{
    for (const DriverRow& row : Drivers) {
        if (maker != row.maker || model != row.model) continue;
        SurveyInstrument* d = row.factory();
        if (!d) return nullptr;
        if (row.adjust == 1) d->IsServo = 0;
        if (row.adjust == 2) d->Variant = 1;
        if (row.adjust == 3) d->Variant2 = 1;
        return d;
    }
    return nullptr;
}

// Returns 1 on success, -1 for no matching driver or an exception, -2 when the port does not open
// and -3 when initialising fails. A failure does not free the driver: after -2 or -3 it is still
// in CurInstrument, and the caller decides whether to release it.
int OpenInstrument(TF1& f1)
{
    try {
        // The settings come from the file, not from the panel, so the panel must have been saved
        // before this call.
        InstInfo.LoadFromIni(f1.SettingsPath);
        // An earlier driver is closed and deleted first, so that its port can be opened again and
        // the pointer is not overwritten.
        if (CurInstrument) FreeDriver();
        CurInstrument = CreateDriverFor(InstInfo.MAKER, InstInfo.MODEL);
        if (!CurInstrument) return -1;
        SurveyInstrument& d = *CurInstrument;
        d.Port = InstInfo.PORT;
        d.Baud = InstInfo.BAUD;
        d.Parity = InstInfo.PARITY;
        d.DataBits = InstInfo.DATABIT;
        d.StopBits = InstInfo.STOPBIT;
        // The driver takes milliseconds: a stored wait of 2000 s becomes 2000000.
        d.WaitTime = InstInfo.WaitMilliseconds();
        d.Flow = InstInfo.FLOW;
        if (!d.OpenPort()) return -2;
        // Set before initialising, so that FreeDriver also closes the port after a -3.
        PortOpened = 1;
        // The calls run in this order and stop at the first that fails.
        if (!d.InitInstrument() || !d.SetStation(0.0, 0.0, 0.0) || !d.SetInstHeight(0.0) || !d.SetTargetHeight(0.0))
            return -3;
        d.StaN = d.StaE = d.StaZ = 0.0;
        return 1;
    } catch (...) {
        return -1;
    }
}

// The tag of btnLink2 is the connected flag that InstrumentConnected and btnIPClick test, so it is
// more than decoration.
void ShowLinkState(TF1& f1, bool connected)
{
    if (connected) {
        // btnLinkClick compares the caption with this exact text to choose between disconnecting
        // and connecting; both places must change together.
        f1.btnLink->SetCaption("연결 해제");
        f1.btnLink2->SetCaption("ON");
        f1.btnLink2->SetFontColor(clYellow);
        f1.btnLink2->SetColor(clLime);
        f1.btnLink2->SetTag(1);
    } else {
        f1.btnLink->SetCaption("장비 연결");
        f1.btnLink2->SetCaption("OFF");
        f1.btnLink2->SetFontColor(clWhite);
        f1.btnLink2->SetColor(RGBColor(69, 64, 60));
        f1.btnLink2->SetTag(0);
    }
}

// The driver alone is not enough: it exists while btnLinkClick is still setting up, before the tag
// becomes 1.
bool InstrumentConnected(const TF1& f1) { return CurInstrument && f1.btnLink2->Tag() == 1; }

void ReleaseInstrument(TF1& f1)
{
    FreeDriver();
    ShowLinkState(f1, false);
}

void ReleaseInstrument()
{
    FreeDriver();
    // A driver freed by the reset or the shut-down leaves no window saying it is connected.
    if (LinkWindow) ShowLinkState(*LinkWindow, false);
}

void CloseMeasLog()
{
    MeasLog.Close();
    MeasLogOpen = 0;
}

// Only a wrong file version is reported to the user; other results of the append pass silently.
void SaveIpHistory(TF1& f1, double N, double E, double Z)
{
    if (AppendIpHistory(f1.HistoryPath, {N, E, Z}) == IpSave::WrongVersion) Warn("파일 버젼이 틀립니다.");
}

// The header is built from f1.LastSetup, so that must already hold the new set-up. If the file
// cannot be made, the user is warned, MeasLogOpen stays 0 and the connection goes on without a
// log.
void OpenMeasLog(TF1& f1, const DateTimeParts& when)
{
    if (MeasLogOpen) CloseMeasLog();
    const std::string header =
        LogHeaderBlock(f1.LastSetup[0], f1.LastSetup[1], f1.LastSetup[2], f1.LastSetup[3], f1.LastSetup[4]);
    if (MeasLog.Open(NewLogPath(f1.ProjectFolder, when), header)) {
        MeasLogOpen = 1;
        return;
    }
    Warn("측정 기록 파일을 만들 수 없습니다.\n\n측정값은 기록되지 않습니다.");
}

void TF1::WireInstrumentPanel()
{
    // A QPointer becomes null when the window is destroyed, which is why ReleaseInstrument tests
    // it before use.
    LinkWindow = this;
    btnLink->OnClick = [this](TObject*) { btnLinkClick(); };
    btnIP->OnClick = [this](TObject*) { btnIPClick(); };
    // The simulated instrument's own settings, beside the port list.
    btnSim = PageBuild::Button(AdvGroupBox3, "btnSim", "측량기 시뮬레이터");
    if (auto* lay = qobject_cast<QBoxLayout*>(AdvGroupBox3->layout()))
        lay->insertWidget(lay->indexOf(cbComPort) + 1, btnSim);
    btnSim->OnClick = [this](TObject*) { btnSimClick(); };
    ShowLinkState(*this, false);
    // Replaces the caption ShowLinkState has just set. Neither is the disconnect caption, so the
    // first click connects.
    btnLink->SetCaption("연  결");
    InstallSimulatedWorld(*this);
}

void TF1::btnLinkClick(TObject*)
{
    try {
        if (btnLink->Caption() == "연결 해제") {
            if (MeasLogOpen) CloseMeasLog();
            ReleaseInstrument(*this);
            return;
        }
        if (NoProject()) {
            Warn("프로젝트를 먼저 설정해 주십시요!.");
            return;
        }
        if (WaitRefused(edMeasWaitTime->Text())) {
            Warn("측정대기 시간은 0 ~ 2147483.647 초 사이로 입력해 주세요.");
            edMeasWaitTime->setFocus();
            return;
        }
        // A coefficient that is no number ends the click before anything is stored or opened.
        (void)StrToFloat(edK->Text());
        // Must come before OpenInstrument, which reads these settings back from the file.
        SaveInstSettings(*this);
        // The station is read before anything is made, so a typing error leaves no port open.
        const double N = StrToFloat(edipN->Text()), E = StrToFloat(edipE->Text()), Z = StrToFloat(edipZ->Text()),
                     H = StrToFloat(edipH->Text());
        const int code = OpenInstrument(*this);
        if (code < 0) {
            const char* text = code == -1   ? "지원하지 않는 기종이 선택되었습니다."
                               : code == -2 ? "통신 포트를 열 수 없습니다."
                               : code == -3 ? "측량기 기본설정을 수행하지 못했습니다."
                                            : "측량기를 연결하지 못했습니다.";
            Warn(text);
            // Only a failed initialisation of a Sokkia can be continued, on the user's yes. Its
            // driver and open port are then kept for the steps below; any other failure releases
            // them.
            const bool goOn =
                code == -3 && InstInfo.MAKER == "Sokkia" &&
                MessageBox("SOKKIA POWERSET 3010 기종이면 반드시 좌표 데이터를 확인 바랍니다.\n\n계속 연결하시겠습니까 ?",
                           "주의", QuestionFlags) == IDYES;
            if (!goOn) {
                ReleaseInstrument(*this);
                return;
            }
        }
        if (!CurInstrument) {
            ShowLinkState(*this, false);
            return;
        }
        // SetStation takes E before N, unlike SaveIpHistory and the station fields, so the
        // arguments must not be reordered to match.
        if (!CurInstrument->SetStation(E, N, Z) || !CurInstrument->SetInstHeight(H)) {
            ReleaseInstrument(*this);
            Warn("측량기를 연결하지 못했습니다.");
            return;
        }
        // CurInstrumentStation reports these fields to the rest of the program.
        CurInstrument->StaN = N;
        CurInstrument->StaE = E;
        CurInstrument->StaZ = Z;
        char info[128] = {};
        // The driver's text is not trusted to end inside the buffer.
        InstModelText = CurInstrument->GetInstInfo(info) ? std::string(info, strnlen(info, 127)) : std::string();
        SaveIpHistory(*this, N, E, Z);
        // One reading of the clock serves the last set-up and the log's file name, so the two
        // agree.
        const DateTimeParts now = DecodeDateTime(Now());
        LastSetup = {FormatDateTime("yyyy-mm-dd", now), FormatDateTime("hh:nn:ss", now), edipN->Text(),
                     edipE->Text(), edipZ->Text()};
        SaveLastInstSetup(*this);
        OpenMeasLog(*this, now);
        // Comes last, so the link shows as on only after every step above has run without an
        // exception.
        ShowLinkState(*this, true);
    } catch (...) {
        MessageBox("Error - 138", "주의", WarnFlags);
    }
}

void TF1::btnIPClick(TObject*)
{
    try {
        if (NoProject()) {
            Warn("프로젝트를 먼저 설정해 주십시요!.");
            return;
        }
        // The typed station is sent only while connecting, so a point picked during a connection
        // would not reach the instrument.
        if (btnLink2->Tag() == 1) {
            Warn("장비가 연결된 상태입니다.\n\n장비 해제 후 사용하십시요!");
            return;
        }
        TFIpt dlg(this);
        dlg.HistoryPath = HistoryPath;
        dlg.LoadIpt();
        // Closing with OK but no row selected leaves the typed station as it was. A picked point
        // is written with four decimals, 1234.5 as 1234.5000, and is used at the next connection.
        if (dlg.ShowModal() == mrOk && dlg.SelRow >= 1) {
            edipN->SetText(FormatFloat("0.0000", dlg.SelN));
            edipE->SetText(FormatFloat("0.0000", dlg.SelE));
            edipZ->SetText(FormatFloat("0.0000", dlg.SelZ));
        }
    } catch (...) {
        MessageBox("Error - 38", "주의", WarnFlags);
    }
}

void TF1::btnSimClick(TObject*)
{
    try {
        ShowSimulatorDialog(*this);
    } catch (...) {
        MessageBox("Error - 139", "주의", WarnFlags);
    }
}
