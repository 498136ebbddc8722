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
    // A missing key keeps the value the record is made with, so the panel and the driver agree.
    const TInstInfo d;
    const auto Int = [&](const SettingKey& key, std::int32_t def) { return ReadSettingInt(path, key, std::to_string(def)); };
    this->MAKERNO = Int(Setting::MAKERNO, d.MAKERNO);
    this->MODELNO = Int(Setting::MODELNO, d.MODELNO);
    this->MAKER = ReadSetting(path, Setting::MAKER, d.MAKER);
    this->MODEL = ReadSetting(path, Setting::MODEL, d.MODEL);
    this->PORT = Int(Setting::PORT, d.PORT);
    this->BAUD = Int(Setting::BAUD, d.BAUD);
    this->DATABIT = Int(Setting::DATABIT, d.DATABIT);
    this->STOPBIT = Int(Setting::STOPBIT, d.STOPBIT);
    const std::string parity = ReadSetting(path, Setting::PARITY, std::string(1, d.PARITY));
    this->PARITY = parity.empty() ? '\0' : parity[0];
    this->FLOW = Int(Setting::FLOW, d.FLOW);
    this->ISCR = Int(Setting::ISCR, d.ISCR);
    this->CRK = LeadingFloat(ReadSetting(path, Setting::CRK, FloatToStr(d.CRK)));
    this->WAITTIME = LeadingFloat(ReadSetting(path, Setting::WAITTIME, FloatToStr(d.WAITTIME)));
    ValueToIndex();
}

std::int32_t TInstInfo::WaitMilliseconds() const
{
    return static_cast<std::int32_t>(std::trunc(WAITTIME * 1000.0));
}
