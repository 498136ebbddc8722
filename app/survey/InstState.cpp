/*
 * Holds the program's current driver pointer and model text; resetting only drops the pointer,
 * while FreeDriver in Instrument.cpp deletes the driver.
 */
#include "InstState.h"

#include "Instrex.h"

SurveyInstrument *CurInstrument = nullptr;
std::string InstModelText;

TInstStation CurInstrumentStation()
{
    if (!CurInstrument) return {};
    return {CurInstrument->StaN, CurInstrument->StaE, CurInstrument->StaZ, CurInstrument->InstHeight};
}

void ResetInstState()
{
    CurInstrument = nullptr;
    InstModelText.clear();
}
