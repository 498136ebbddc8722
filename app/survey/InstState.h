// The connected instrument as the rest of the program sees it: the driver (none until the
// connection code makes one) and its identification text. Plain C++: the measured-section files
// store both.
#ifndef SURVEY_INSTSTATE_H
#define SURVEY_INSTSTATE_H

#include <string>

// The total-station driver interface; the connection code defines and makes it.
class SurveyInstrument;

// The current driver, or none.
extern SurveyInstrument *CurInstrument;
// Identification text of the connected instrument (UTF-8); empty when unknown.
extern std::string InstModelText;

// Instrument station (N, E, Z) and instrument height of the current driver.
struct TInstStation {
    double N = 0.0, E = 0.0, Z = 0.0, H = 0.0;
};
// All 0.0 while there is no driver.
TInstStation CurInstrumentStation();

// Back as at start: no driver, no model text.
void ResetInstState();

#endif
