// The instrument panel of the project page as start-up and shut-down need it:
// the serial-port list, the maker and model lists, the instrument settings
// shown on and taken from the panel, and the last instrument set-up.
#ifndef SURVEY_INSTSETUP_H
#define SURVEY_INSTSETUP_H

#include "InstInfo.h"
#include "StringList.h"

#include <string>

class TF1;

// The twelve makers, in list order ("Geodimeter " keeps its trailing blank).
const TStringList& InstMakers();
// Models of the maker at that list index; empty outside 0..11.
TStringList InstModels(int makerIndex);

// Refills cbComPort with the machine's serial ports and the simulated one and
// selects the first; 0, or -1 when the list could not be made.
int FillComPorts(TF1& f1);
// cbModel from cbMaker's index, first model selected.
void FillModelList(TF1& f1);
// Serial defaults of the maker at cbMaker's index.
void SetDefaultComm(TF1& f1);
// INSTINFO onto the panel; the three group boxes disabled when the settings are locked.
void LoadInstSettings(TF1& f1);
// The panel into InstInfo and section INSTINFO. Throws EConvertError when the
// refraction coefficient or the wait is no number; false when a write failed.
bool SaveInstSettings(TF1& f1);
// The five last set-up texts from PROJECT (when the settings file exists) onto
// their labels, then LoadInstSettings. Any failure leaves all five blank.
void LoadLastInstSetup(TF1& f1);
// The five texts onto their labels and into PROJECT, then SaveInstSettings.
// False when a write failed.
bool SaveLastInstSetup(TF1& f1);
// cbLockInst clicked: PROJECT LOCKINST and the three group boxes.
void cbLockInstClick(TF1& f1);

// ---- shut-down of the connection (Instrument.cpp) ----
// MeasLogOpen: the measurement log is open. PortOpened: the driver's port was opened.
extern int MeasLogOpen;
extern int PortOpened;
inline int& LogOpened = MeasLogOpen;
// Closes the measurement log.
void CloseMeasLog();
// Closes the port when open and frees the driver; the instrument panel then says disconnected.
void ReleaseInstrument();

#endif
