// Instrument and serial-port settings of the total station, kept twice: as the
// item indices of the lists on the instrument page and as the values the driver
// needs. Stored as section INSTINFO of the settings file.
#ifndef SURVEY_INSTINFO_H
#define SURVEY_INSTINFO_H

#include <cstdint>
#include <string>

class TInstInfo {
public:
    TInstInfo() = default;

    // Page side: item indices and texts.
    std::int32_t MAKERNO = 0;       // maker list index (0 "Leica" .. 11 "HiTarget")
    std::int32_t MODELNO = 0;       // model list index within that maker
    std::string PortText = "COM1";  // port as listed on the page; never stored
    std::int32_t BaudIndex = 3;     // index into BaudRates
    std::int32_t DataBitIndex = 1;  // 0: 7 bits, 1: 8 bits
    std::int32_t StopBitIndex = 0;  // 0: 1 bit, 1: 2 bits
    std::int32_t ParityIndex = 0;   // 0 None, 1 Odd, 2 Even
    std::int32_t FlowIndex = 2;     // 0 Software, 1 Hardware, 2 None

    // Stored values.
    std::string MAKER = "Leica";
    std::string MODEL = "TC";
    std::int32_t PORT = 1;       // serial port number (1 for COM1)
    std::int32_t BAUD = 9600;    // bits per second
    std::int32_t DATABIT = 8;    // 7 or 8
    std::int32_t STOPBIT = 1;    // 1 or 2
    char PARITY = 'N';           // 'N', 'O', 'E'; '\0' when the file held none
    std::int32_t FLOW = 2;       // 0 software, 1 hardware, 2 none
    std::int32_t ISCR = 0;       // 1: earth-curvature and refraction correction applied
    double CRK = 0.13;           // refraction coefficient K
    double WAITTIME = 2000.0;    // measuring wait, s

    static constexpr int BaudRateCount = 12;
    static const std::int32_t BaudRates[BaudRateCount];

    // Stored values from the item indices.
    void IndexToValue();
    // Item indices from the stored values; PortText is left alone.
    void ValueToIndex();

    // Writes the thirteen keys of INSTINFO, one write each; false when any
    // write failed (the failure is also told through the settings handler).
    bool SaveToIni(const std::string& path) const;
    // Reads the thirteen keys (80-byte buffers; a missing key reads as empty, that is 0 or no
    // parity letter, MAKER and MODEL "Leica" and "TC"), then ValueToIndex, and PortText from PORT.
    // A stored wait the driver cannot take reads as 0, as a missing one does.
    void LoadFromIni(const std::string& path);

    // The driver's measuring wait: WAITTIME s in whole milliseconds, truncated; 0 for a wait the
    // driver cannot take.
    std::int32_t WaitMilliseconds() const;
    // Whether a wait of `seconds` is one the driver can take: a number from 0 up to the largest
    // whole number of milliseconds its field holds (2147483.647 s).
    static bool WaitInRange(double seconds);
};

// Port of the simulated total station, always offered after the machine's ports.
inline constexpr const char* SimulatedPortName = "SIM1";

// PORT of a port text and back. "COM12" is 12; the machine's serial devices ("ttyS0", "ttyUSB0",
// "ttyACM0", "ttyAMA0", "rfcomm0") and the simulated port "SIM1" are numbered in ranges of their
// own above 1000, so that the text made from the number names the same port. A text of no known
// form is 0, and 0 (or a number of no range) gives the empty text.
std::int32_t PortNumberOf(const std::string& portText);
std::string PortTextOf(std::int32_t port);

// The program-wide instrument settings.
extern TInstInfo InstInfo;

#endif
