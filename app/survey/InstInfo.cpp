#include "InstInfo.h"

#include "Format.h"
#include "Settings.h"
#include "TextCodec.h"

#include <cmath>
#include <cstring>

TInstInfo InstInfo;

const std::int32_t TInstInfo::BaudRates[TInstInfo::BaudRateCount] = {1200,  2400,  4800,   9600,   14400,  19200,
                                                                     38400, 56000, 57600, 115200, 128000, 256000};

namespace {

// A port text counts as empty when it sorts below four blanks, byte by byte.
bool EmptyText(const std::string& s)
{
    return std::strcmp(s.c_str(), "    ") < 0;
}

} // namespace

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
    this->CRK = LeadingFloat(ReadSetting(path, Setting::CRK));
    this->WAITTIME = LeadingFloat(ReadSetting(path, Setting::WAITTIME));
    ValueToIndex();
}

std::int32_t TInstInfo::WaitMilliseconds() const
{
    return static_cast<std::int32_t>(std::trunc(WAITTIME * 1000.0));
}
