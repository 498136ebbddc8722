// Instrex: the total-station drivers as the program calls them.
//
// Units and signs, fixed once here:
//   distances m; StaN, StaE, StaZ the station, InstHeight the tilting axis above the station mark.
//   MeasureSHV answers the slope distance (m), the horizontal circle reading (degrees, used as the
//   azimuth clockwise from north) and the vertical angle (degrees: a zenith angle when IsVaZenith,
//   else an elevation angle above the horizon).
//   AutoMoveTo takes the horizontal and the zenith angle as packed D.MMSS numbers.
//
// No driver for a real instrument is built here: every factory gives the simulated total station of
// InstrexSim.h, which keeps the make and model the factory stands for.
#ifndef INSTREX_H
#define INSTREX_H

#include <cstdint>
#include <string>

class SurveyInstrument {
public:
    virtual ~SurveyInstrument() = default;

    // The operations, in their slot order. Each answers non-zero on success.
    virtual int OpenPort() = 0;
    virtual int InitInstrument() = 0;
    virtual int MeasureSHV(double& sd, double& hz, double& v) = 0;
    // Writes a NUL-terminated identification text into the caller's 128-byte buffer.
    virtual int GetInstInfo(char* buffer) = 0;
    virtual int SetInstHeight(double height) = 0;
    virtual double GetInstHeight() = 0;
    virtual int SetTargetHeight(double height) = 0;
    virtual int AutoMoveTo(double hzDms, double zenithDms, int mode) = 0;
    virtual int SetStation(double e, double n, double z) = 0;

    // Closes the driver's port; called only after OpenPort succeeded.
    static void ClosePort(SurveyInstrument* driver);
    // A setting of the library, not of one driver: true when vertical angles are zenith angles.
    static bool IsVaZenith();

    // Make and model the factory stands for ("Leica", "TC").
    virtual std::string Make() const = 0;
    virtual std::string Model() const = 0;

    // Fields the program reads and writes directly, in this order.
    std::int32_t Variant = 0;
    std::int32_t IsServo = 1;     // non-zero: the instrument can be turned
    std::int32_t WaitTime = 0;    // measuring wait, ms
    std::int32_t Port = 0, Baud = 0, DataBits = 0, StopBits = 0;
    char Parity = 'N';
    std::int32_t Flow = 2;        // 0 software, 1 hardware, 2 none
    double StaN = 0.0, StaE = 0.0, StaZ = 0.0;
    double InstHeight = 0.0, TargetHeight = 0.0;
    std::int32_t Variant2 = 0;

protected:
    virtual void DoClosePort() = 0;
};

// Frees a driver made by a factory; null is allowed.
void DeleteSurveyInstrument(SurveyInstrument* driver);

// The factories, one per driver of the library; null is failure.
SurveyInstrument* CreateTLeicaTC();
SurveyInstrument* CreateTLeicaTC600();
SurveyInstrument* CreateTLeicaTCRM();
SurveyInstrument* CreateTLeicaTCA();
SurveyInstrument* CreateTLeicaTCR700();
SurveyInstrument* CreateTLeicaTPS1200();
SurveyInstrument* CreateTLeicaMS50();
SurveyInstrument* CreateTGeodimeter600();
SurveyInstrument* CreateTGeodi468();
SurveyInstrument* CreateTNikon310();
SurveyInstrument* CreateTNikon800();
SurveyInstrument* CreateTPentaxV();
SurveyInstrument* CreateTPowerSet();
SurveyInstrument* CreateTSokkiaSRX();
SurveyInstrument* CreateTRed2L();
SurveyInstrument* CreateTTopcon701();
SurveyInstrument* CreateTTopcon201();
SurveyInstrument* CreateTTopcon300();
SurveyInstrument* CreateTLeicaTC2000();
SurveyInstrument* CreateTElta40();
SurveyInstrument* CreateTElta13();
SurveyInstrument* CreateTElta13CMS();
SurveyInstrument* CreateTBoifBTS();
SurveyInstrument* CreateTSouthNTS();
SurveyInstrument* CreateTHiTargetHTS();

#endif
