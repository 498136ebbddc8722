// Measuring through the connected instrument, as the survey pages call it: one reading reduced to
// a world point (with the settings and the prism of the manual page), one point measured into a
// record and the log, the program's wait; and the manual page's measure and register steps.
#ifndef SURVEY_MEASURE_H
#define SURVEY_MEASURE_H

#include "Dialogs.h"
#include "Records.h"

#include <cstdint>
#include <string>

class TF1;

// 1 while automatic measuring runs: MeasurePoint then reads the target and shows no page offsets.
extern int AutoRunning;

// HD, ZD of a reading with the correction of the instrument settings in memory.
void CalcHdZd(TF1& f1, double sd, double v, double& hd, double& zd);
// 1 with the point computed; -1 without a driver, for a refused or unusable reading, or on failure
// ("SurveyAPt" shown). The prism height and radius are those of the manual page when it is shown.
int SurveyAPt(TF1& f1, int n, double& sd, double& hz, double& v, double& hd, double& zd, double& e, double& nn,
              double& z, double& ph, double& pr);
// One reading into `p` (reset first) and one record into the open log; 1 measured, 0 not.
int SHV(TF1& f1, TTunPnt& p);
// The wait that keeps the window responsive; ends across the wrap of the tick counter.
void WaitMs(TF1& f1, int ms);

// One reading reduced against the current targets and shown on the page; 1 measured, -1 not.
int MeasurePoint(TF1& f1, int index);
// The reading in CurTunPnt reduced at `sta` and `layer` (with the second section's point) and shown
// on the page, as a reading just taken is.
void ReduceAndShowReading(TF1& f1, double sta, int layer);
// CurTunPnt was reduced just now against the design as it is (atNominal: its offsets looked up at its
// nominal station, as blast marking reduces).
void ReadingReduced(TF1& f1, bool atNominal);
// Before the reading is registered: when the design has changed since it was reduced (a section
// registered again, a table applied), reduced again the same way, and shown again when it is the
// manual page's (ofThePage).
void ReduceReadingAgainIfDesignChanged(TF1& f1, bool ofThePage);
// The reading whose result 측정 결과 shows, when the design has changed since it was reduced: reduced
// again and shown (drawn too when it is the manual page's), a reading already saved included, which
// stays registered no more.
void ShowReadingAgainIfDesignChanged(TF1& f1, bool ofThePage);
// 측정 결과 was emptied: no reading is shown again.
void ForgetShownReading();
// 측정's labels of the program's targets, as a station typed there shows them; `made` false: none
// (the station in its box has no target).
void ShowProgramTargetsOnMeasPage(TF1& f1, bool made);
// The current point(s) appended to the measured-point grid(s), which are redrawn.
void RegisterPoint(TF1& f1);
// The grid (the second section's with `second`) was written to its file and emptied: the last
// reading of it is in the file now and is registered no more, as before the first reading.
void ReadingSaved(bool second);
// A command's questions about the points of the two grids, before it empties or replaces them. 예
// saves a grid's points at once, and they stay in it as the file's; nothing is emptied while the
// command may still be cancelled at a later question or dialog: LetGo empties the grids answered
// once it goes through.
class TPointsOffer {
public:
    // Asks `question` when the grid (the second section's with `second`) holds points: 예 saves
    // them with the save command of `tag`, 아니요 lets them go. False when the command must go no
    // further (a save cancelled, refused or failed, or Cancel where `flags` offer it).
    bool Ask(TF1& f1, bool second, const char* question, int tag, unsigned flags = QuestionFlags);
    // The question a station change asks, with Cancel, about the points in no file
    // (GridHoldsPointsInNoFile) of the grid; points as a file holds them are not asked about.
    bool AskInNoFile(TF1& f1, bool second);
    // AskInNoFile about the grid, and with `second` the second section's grid too.
    bool AskGrids(TF1& f1, bool second);
    // Before a command that empties the grid, and with `second` the second section's grid too,
    // whatever they hold (a station change): points in no file are asked about with `flags`; a
    // file's points as it holds them, those saved at an earlier question among them, are let go
    // unasked, for they are in it and a second 예 would only write them again.
    bool AskBeforeEmptying(TF1& f1, bool second, unsigned flags);
    // The grids answered (예 or 아니요) emptied.
    void LetGo(TF1& f1) const;

private:
    bool answered_[2] = {false, false};
};
// AskInNoFile about the grid and with `second` the second section's grid too, emptying nothing: for
// a command that empties them itself once it goes through (the project reset). False when one
// still holds such points and the command must go no further.
bool OfferToSaveOrCancel(TF1& f1, bool second);
// AskInNoFile about the grid (the second section's with `second`) alone, emptying nothing: a
// measured-section file replaces its points once its open goes through.
bool OfferPointsInNoFile(TF1& f1, bool second = false);
// Before the program closes: the question for each grid holding points in no file. 예 saves them,
// 아니요 leaves them to go with the program; false (the program stays open, the points kept) on
// 취소 or Esc and when a save was cancelled, refused or failed.
bool OfferPointsBeforeClose(TF1& f1);
void ShowMeasOffsets(TF1& f1);

// The target's section in the section view: its centre cross (for the second target, shifted by
// the difference of the offsets, when secondView), the section made current, the station line.
void DrawMeasTarget(TF1& f1, bool secondView);
// The program's targets as they were, put back when this goes out of scope: a page draws a target
// of its own without taking the program's from another page that may still use it.
class KeepProgramTargets {
public:
    KeepProgramTargets();
    ~KeepProgramTargets();
    KeepProgramTargets(const KeepProgramTargets&) = delete;
    KeepProgramTargets& operator=(const KeepProgramTargets&) = delete;

private:
    TSel2Meas main_, second_;
    int valid_;
};

// The manual page's drawing made again from its station box and layer as the design gives them
// now (with the grid's points when they are of that station and layer), once it has drawn one. The
// program's target is made again only when it is of that station and layer; another page's stays.
void RedrawManualMeasuringView(TF1& f1);
// Whether the grid's points (none, or all) are of the manual page's station and layer: its drawing
// is then the data page's too.
bool ManualViewIsOfTheGrid(TF1& f1);
// The manual page has drawn nothing (another project, another window): it draws again only once it
// has made its own drawing.
void ForgetManualMeasuringView();
// The manual page's target at the height of edMeasSta in a vertical shaft.
void SetMeasureHeight(TF1& f1);

// The message of a refused target at height h of a vertical shaft.
std::string HeightTargetFailureText(int code, double h);

#endif
