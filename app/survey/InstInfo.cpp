#include "InstInfo.h"

#include "Format.h"
#include "Settings.h"
#include "TextCodec.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

TInstInfo InstInfo;

const std::int32_t TInstInfo::BaudRates[TInstInfo::BaudRateCount] = {1200,  2400,  4800,   9600,   14400,  19200,
                                                                     38400, 56000, 57600, 115200, 128000, 256000};

namespace {

// A port text counts as empty when it sorts below four blanks, byte by byte.
bool EmptyText(const std::string& s)
{
    return std::strcmp(s.c_str(), "    ") < 0;
}

// Port families and the base of their numbers: a port is its family's name followed by its number
// below 1000, and PORT is the base plus that number. Windows' "COMn" keeps n; the machine's serial
// devices and the simulated instrument's port each get a range of their own.
struct PortFamily {
    const char* prefix;
    std::int32_t base;
};
constexpr PortFamily PortFamilies[] = {
    {"COM", 0},       {"ttyS", 1000},   {"ttyUSB", 2000}, {"ttyACM", 3000},
    {"ttyAMA", 4000}, {"rfcomm", 5000}, {"SIM", 9000},
};
constexpr std::int32_t PortsPerFamily = 1000;

} // namespace

std::int32_t PortNumberOf(const std::string& portText)
{
    for (const PortFamily& f : PortFamilies) {
        const std::string_view prefix(f.prefix);
        if (portText.size() <= prefix.size() || portText.size() > prefix.size() + 3 ||
            portText.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::int32_t n = 0;
        for (std::size_t i = prefix.size(); i < portText.size(); ++i) {
            const char c = portText[i];
            if (c < '0' || c > '9') return 0;
            n = n * 10 + (c - '0');
        }
        return f.base + n;
    }
    return 0;
}

std::string PortTextOf(std::int32_t port)
{
    if (port <= 0) return "";
    for (const PortFamily& f : PortFamilies)
        if (port >= f.base && port < f.base + PortsPerFamily) return f.prefix + std::to_string(port - f.base);
    return "";
}

void TInstInfo::IndexToValue()
{
    if (EmptyText(PortText)) PortText = "COM" + std::to_string(PORT);
    BAUD = (BaudIndex >= 0 && BaudIndex < BaudRateCount) ? BaudRates[BaudIndex] : 9600;
    PARITY = ParityIndex == 1 ? 'O' : ParityIndex == 2 ? 'E' : 'N';
    DATABIT = DataBitIndex == 0 ? 7 : 8;
    STOPBIT = StopBitIndex == 0 ? 1 : 2;
    FLOW = FlowIndex;
}

void TInstInfo::ValueToIndex()
{
    BaudIndex = 3;
    for (int i = 0; i < BaudRateCount; ++i)
        if (BaudRates[i] == BAUD) BaudIndex = i;
    ParityIndex = PARITY == 'O' ? 1 : PARITY == 'E' ? 2 : 0;
    DataBitIndex = DATABIT == 7 ? 0 : 1;
    StopBitIndex = STOPBIT == 1 ? 0 : 1;
    FlowIndex = FLOW;
}

bool TInstInfo::SaveToIni(const std::string& path) const
{
    SettingsWriteBatch batch;
    WriteSetting(path, Setting::MAKERNO, std::to_string(this->MAKERNO));
    WriteSetting(path, Setting::MODELNO, std::to_string(this->MODELNO));
    WriteSetting(path, Setting::MAKER, this->MAKER);
    WriteSetting(path, Setting::MODEL, this->MODEL);
    WriteSetting(path, Setting::PORT, std::to_string(this->PORT));
    WriteSetting(path, Setting::BAUD, std::to_string(this->BAUD));
    WriteSetting(path, Setting::DATABIT, std::to_string(this->DATABIT));
    WriteSetting(path, Setting::STOPBIT, std::to_string(this->STOPBIT));
    WriteSetting(path, Setting::PARITY, this->PARITY ? std::string(1, this->PARITY) : std::string());
    WriteSetting(path, Setting::FLOW, std::to_string(this->FLOW));
    WriteSetting(path, Setting::ISCR, std::to_string(this->ISCR));
    WriteSetting(path, Setting::CRK, FloatToStr(this->CRK));
    WriteSetting(path, Setting::WAITTIME, FloatToStr(this->WAITTIME));
    return batch.Failures() == 0;
}

void TInstInfo::LoadFromIni(const std::string& path)
{
    // A missing key reads as its empty default: without the section every number is 0 and there is
    // no parity letter, as a first start has always looked.
    this->MAKERNO = ReadSettingInt(path, Setting::MAKERNO);
    this->MODELNO = ReadSettingInt(path, Setting::MODELNO);
    this->MAKER = ReadSetting(path, Setting::MAKER);
    this->MODEL = ReadSetting(path, Setting::MODEL);
    this->PORT = ReadSettingInt(path, Setting::PORT);
    this->BAUD = ReadSettingInt(path, Setting::BAUD);
    this->DATABIT = ReadSettingInt(path, Setting::DATABIT);
    this->STOPBIT = ReadSettingInt(path, Setting::STOPBIT);
    const std::string parity = ReadSetting(path, Setting::PARITY);
    this->PARITY = parity.empty() ? '\0' : parity[0];
    this->FLOW = ReadSettingInt(path, Setting::FLOW);
    this->ISCR = ReadSettingInt(path, Setting::ISCR);
    // A number that is not finite keeps the key's default, so that it is never written back as one.
    this->CRK = ReadSettingFloat(path, Setting::CRK);
    this->WAITTIME = ReadSettingFloat(path, Setting::WAITTIME);
    if (!WaitInRange(this->WAITTIME)) this->WAITTIME = 0.0;
    ValueToIndex();
    // The port is kept only as its number; its text comes back from it.
    this->PortText = PortTextOf(this->PORT);
}

bool TInstInfo::WaitInRange(double seconds)
{
    return std::isfinite(seconds) && seconds >= 0.0 &&
           std::trunc(seconds * 1000.0) <= static_cast<double>(std::numeric_limits<std::int32_t>::max());
}

std::int32_t TInstInfo::WaitMilliseconds() const
{
    return WaitInRange(WAITTIME) ? static_cast<std::int32_t>(std::trunc(WAITTIME * 1000.0)) : 0;
}
