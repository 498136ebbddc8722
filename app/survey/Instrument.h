// The connection of the total station: the current driver, its making by maker and model, the
// connect and disconnect command of the instrument panel, the measurement log of the connection
// and the instrument-station history.
#ifndef SURVEY_INSTRUMENT_H
#define SURVEY_INSTRUMENT_H

#include "InstState.h"
#include "Instrex.h"
#include "SurveyFiles.h"

#include <string>

class TF1;

// CurInstrument (InstState.h) is made by OpenInstrument and freed by ReleaseInstrument;
// InstModelText holds at most 127 bytes of the driver's identification.
// The measurement log of the connection; MeasLogOpen (InstSetup.h) is set while it is open.
extern TMeasLogFile MeasLog;

// The driver of a maker and model as the settings file names them (blanks around the maker
// removed), with its adjustment made; null when the pair is not in the table.
SurveyInstrument* CreateDriverFor(const std::string& maker, const std::string& model);

// 1 connected and set up; -1 maker or model not in the table; -2 port not opened; -3 set-up failed.
int OpenInstrument(TF1& f1);

// The caption bar's mark and the link button as connected or not.
void ShowLinkState(TF1& f1, bool connected);
// Whether the program holds a connected driver.
bool InstrumentConnected(const TF1& f1);

// Closes the port when open, frees the driver; the window whose panel shows the connection (the
// last one built) then says disconnected.
void ReleaseInstrument(TF1& f1);

// Appends the station to the history file; a file of another version is told and left alone.
void SaveIpHistory(TF1& f1, double N, double E, double Z);

// Closes an open log and opens a new one in the project folder named by `when`, with the header of
// the last set-up texts. A log that cannot be made is told: the connection stands without it.
void OpenMeasLog(TF1& f1, const DateTimeParts& when);

#endif
