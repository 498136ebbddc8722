/*
 * Moves the instrument and serial-port choices between the panel's lists, the global InstInfo and
 * the settings file. Loading runs from file to InstInfo to lists, and saving runs the other way,
 * with IndexToValue turning list positions into the values that are stored. The last set-up texts
 * take a parallel path through f1.LastSetup, its labels and their own keys. The port list has to
 * be filled before LoadInstSettings, which looks the stored port up in it. The lock only disables
 * the group boxes; saving still stores what they show.
 */
#include "InstSetup.h"

#include "Failures.h"
#include "Fm1.h"
#include "FilePaths.h"
#include "Format.h"
#include "InstInfo.h"
#include "Settings.h"

#include <QSerialPortInfo>

#include <limits>

// OpenMeasLog sets this to 1 once the file is open, and CloseMeasLog sets it back to 0.
int MeasLogOpen = 0;
// OpenInstrument sets this after OpenPort succeeds. FreeDriver closes the port only when it is
// set, then clears it.
int PortOpened = 0;

namespace {

// These values are positions in InstMakers, so both lists must keep the same order.
enum { MakerLeica, MakerGeodimeter, MakerNikon, MakerPentax, MakerSokkia, MakerTopcon,
       MakerTrimble, MakerWild, MakerZeiss, MakerBoif, MakerSouth, MakerHiTarget };

void EnableInstGroups(TF1& f1, bool on)
{
    f1.AdvGroupBox1->SetEnabled(on);
    f1.AdvGroupBox2->SetEnabled(on);
    f1.AdvGroupBox3->SetEnabled(on);
}

// Read from the file at each call, so cbLockInstClick has to store the flag before this can see
// it.
bool SettingsLocked(const TF1& f1) { return ReadSettingInt(f1.SettingsPath, Setting::LOCKINST) == 1; }


} // namespace

const TStringList& InstMakers()
{
    // A maker's position is stored as MAKERNO. Inserting a name before others would make saved
    // settings point at the wrong maker.
    static const TStringList makers{"Leica", "Geodimeter ", "Nikon", "Pentax", "Sokkia", "Topcon",
                                    "Trimble", "Wild", "Zeiss", "Boif", "South", "HiTarget"};
    return makers;
}

TStringList InstModels(int makerIndex)
{
    // The position in each list is stored as MODELNO, and the text is what CreateDriverFor
    // matches. An index of -1, with no maker selected, gets the empty list.
    switch (makerIndex) {
    case MakerLeica:
        return {"TC", "TC 500/600", "TCM/TCRM", "TCA/TCRA", "TC/TCR Auto", "TPS 1200", "TS15", "MS50"};
    case MakerGeodimeter:
        return {"400/500", "600", "468DR"};
    case MakerNikon:
        return {"DTM 300/500", "DTM 800", "DTM A20"};
    case MakerPentax:
        return {"PCS", "PTS"};
    case MakerSokkia:
        return {"PowerSet", "SRX", "SET 4B", "Red2L"};
    case MakerTopcon:
        return {"GTS General", "GTS II", "GTS III(2750)"};
    case MakerTrimble:
        return {"3600/5600 Series", "5600 Servo"};
    case MakerWild:
        return {"TC 2000 Series"};
    case MakerZeiss:
        return {"Elta 40/50", "Elta 13/RL", "Elta CMS"};
    case MakerBoif:
        return {"BTS 3000/6000"};
    case MakerSouth:
        return {"NTS"};
    case MakerHiTarget:
        return {"HTS"};
    default:
        return {};
    }
}

int FillComPorts(TF1& f1)
{
    try {
        f1.cbComPort->ClearItems();
        for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
            f1.cbComPort->AddItem(FromQ(port.portName()));
        // Added on every refill, so a machine without serial ports still gets one entry, which is
        // then selected.
        f1.cbComPort->AddItem(SimulatedPortName);
        if (f1.cbComPort->Items().Count() > 0) f1.cbComPort->SetItemIndex(0);
        return 0;
    } catch (...) {
        return -1;
    }
}

void FillModelList(TF1& f1)
{
    // A failure goes to QuietFailure and is not thrown on, so LoadInstSettings carries on with the
    // rest of the panel.
    try {
        f1.cbModel->ClearItems();
        f1.cbModel->SetItems(InstModels(f1.cbMaker->ItemIndex()));
        if (f1.cbModel->Items().Count() > 0) f1.cbModel->SetItemIndex(0);
    } catch (...) {
        QuietFailure("FillModelList");
    }
}

// Starts from 9600 baud, no parity, 8 data bits, 1 stop bit and no flow control, then overrides by
// maker. Topcon ends at 1200 with hardware flow control, Zeiss at 9600 with 2 stop bits. Only the
// lists change here; InstInfo and the file follow at the next SaveInstSettings.
void SetDefaultComm(TF1& f1)
{
    const int maker = f1.cbMaker->ItemIndex();
    f1.cbBaud->SetItemIndex(f1.cbBaud->Items().IndexOf("9600"));
    f1.cbParity->SetItemIndex(0);    // None
    f1.cbDataBit->SetItemIndex(1);   // 8
    f1.cbStopBit->SetItemIndex(0);   // 1
    f1.cbFlowCtrl->SetItemIndex(2);  // None
    if (maker == MakerPentax || maker == MakerSokkia) f1.cbBaud->SetItemIndex(f1.cbBaud->Items().IndexOf("1200"));
    if (maker == MakerTopcon) {
        f1.cbBaud->SetItemIndex(f1.cbBaud->Items().IndexOf("1200"));
        f1.cbFlowCtrl->SetItemIndex(1);  // Hardware
    }
    if (maker == MakerZeiss) f1.cbStopBit->SetItemIndex(1);  // 2
}

void LoadInstSettings(TF1& f1)
{
    InstInfo.LoadFromIni(f1.SettingsPath);
    EnableInstGroups(f1, true);
    f1.cbMaker->SetItemIndex(InstInfo.MAKERNO);
    // The model list depends on the maker just selected, and filling it selects the first model.
    // The stored model index must therefore be set afterwards or it would be lost.
    FillModelList(f1);
    f1.cbModel->SetItemIndex(InstInfo.MODELNO);
    // The first port is the fallback when the stored one is not listed, for instance an unplugged
    // USB adapter. The next save then stores that first port.
    if (f1.cbComPort->Items().Count() > 0) f1.cbComPort->SetItemIndex(0);
    const int port = f1.cbComPort->Items().IndexOf(InstInfo.PortText);
    if (port >= 0) f1.cbComPort->SetItemIndex(port);
    f1.cbBaud->SetItemIndex(InstInfo.BaudIndex);
    f1.cbDataBit->SetItemIndex(InstInfo.DataBitIndex);
    f1.cbStopBit->SetItemIndex(InstInfo.StopBitIndex);
    f1.cbParity->SetItemIndex(InstInfo.ParityIndex);
    f1.cbFlowCtrl->SetItemIndex(InstInfo.FlowIndex);
    f1.rCR->SetItemIndex(InstInfo.ISCR);
    f1.edK->SetText(FloatToStr(InstInfo.CRK));
    f1.edMeasWaitTime->SetText(FloatToStr(InstInfo.WAITTIME));
    if (SettingsLocked(f1)) EnableInstGroups(f1, false);
}

bool SaveInstSettings(TF1& f1)
{
    EnableInstGroups(f1, true);
    InstInfo.MAKERNO = f1.cbMaker->ItemIndex();
    InstInfo.MODELNO = f1.cbModel->ItemIndex();
    InstInfo.PortText = f1.cbComPort->Text();
    // The number is taken from the text, not from the list position, which changes with the ports
    // present. "COM3" gives 3 and "ttyUSB0" gives 2000.
    InstInfo.PORT = PortNumberOf(InstInfo.PortText);
    InstInfo.BaudIndex = f1.cbBaud->ItemIndex();
    InstInfo.DataBitIndex = f1.cbDataBit->ItemIndex();
    InstInfo.StopBitIndex = f1.cbStopBit->ItemIndex();
    InstInfo.ParityIndex = f1.cbParity->ItemIndex();
    InstInfo.FlowIndex = f1.cbFlowCtrl->ItemIndex();
    InstInfo.MAKER = f1.cbMaker->Text();
    InstInfo.MODEL = f1.cbModel->Text();
    InstInfo.ISCR = f1.rCR->ItemIndex();
    // A coefficient that is no number is refused at the connection and never stored; the
    // program's close, which stores the panel too, goes on without it.
    double k = 0.0;
    if (TryStrToFloat(f1.edK->Text(), k)) InstInfo.CRK = k;
    // A wait the driver cannot take (no number, or out of its range) is refused at the connection
    // and never stored.
    double wait = 0.0;
    if (TryStrToFloat(f1.edMeasWaitTime->Text(), wait) && TInstInfo::WaitInRange(wait)) InstInfo.WAITTIME = wait;
    // SaveToIni writes values, not indices, so the conversion must come first. Baud index 0
    // becomes 1200 and stop-bit index 1 becomes 2.
    InstInfo.IndexToValue();
    const bool ok = InstInfo.SaveToIni(f1.SettingsPath);
    if (SettingsLocked(f1)) EnableInstGroups(f1, false);
    return ok;
}

namespace {

// The order matches LastSetupKeys and f1.LastSetup: date, time, N, E, Z. One loop index addresses
// all three, so they must change together.
std::array<TLabel*, 5> LastSetupLabels(TF1& f1)
{
    return {f1.lblLastDate, f1.lblLastTime, f1.lblLastIPN, f1.lblLastIPE, f1.lblLastIPZ};
}

const std::array<const SettingKey*, 5>& LastSetupKeys()
{
    static const std::array<const SettingKey*, 5> keys{&Setting::LASTDATE, &Setting::LASTTIME, &Setting::LASTIPN,
                                                       &Setting::LASTIPE, &Setting::LASTIPZ};
    return keys;
}

} // namespace

void LoadLastInstSetup(TF1& f1)
{
    const auto labels = LastSetupLabels(f1);
    // Clears texts and labels together, so a load that fails halfway leaves no partial set-up
    // behind.
    const auto blank = [&] {
        for (std::size_t i = 0; i < 5; ++i) {
            f1.LastSetup[i].clear();
            labels[i]->SetCaption("");
        }
    };
    try {
        blank();
        // The station's N, E and Z are numbers kept as typed: one that is not finite keeps the key's
        // default, so that it is neither shown nor written back (to the settings and the log).
        constexpr double inf = std::numeric_limits<double>::infinity();
        if (FileExists(f1.SettingsPath))
            for (std::size_t i = 0; i < 5; ++i) {
                const SettingKey& key = *LastSetupKeys()[i];
                // Entries 0 and 1 are date and time, read as plain text; entries 2 to 4 go through
                // the number check.
                f1.LastSetup[i] = i < 2 ? ReadSetting(f1.SettingsPath, key)
                                        : ReadSettingNumberText(f1.SettingsPath, key, key.Default, false, -inf, inf);
            }
        for (std::size_t i = 0; i < 5; ++i) labels[i]->SetCaption(f1.LastSetup[i]);
        // Runs even without a settings file. It sits inside the try, so an exception from it also
        // blanks the last set-up.
        LoadInstSettings(f1);
    } catch (...) {
        blank();
    }
}

// The caller fills f1.LastSetup first; labels and file are both written from it.
bool SaveLastInstSetup(TF1& f1)
{
    const auto labels = LastSetupLabels(f1);
    SettingsWriteBatch batch;
    for (std::size_t i = 0; i < 5; ++i) {
        labels[i]->SetCaption(f1.LastSetup[i]);
        WriteSetting(f1.SettingsPath, *LastSetupKeys()[i], f1.LastSetup[i]);
    }
    SaveInstSettings(f1);
    return batch.Failures() == 0;
}

void cbLockInstClick(TF1& f1)
{
    try {
        const bool locked = f1.cbLockInst->Checked();
        // Stored before the boxes change, because loading and saving the panel take the lock state
        // from the file.
        WriteSettingFlag(f1.SettingsPath, Setting::LOCKINST, locked);
        EnableInstGroups(f1, !locked);
    } catch (...) {
        MessageBox("Error - 130", "주의", WarnFlags);
    }
}

