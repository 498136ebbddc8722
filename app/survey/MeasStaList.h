// The measuring-station lists of the measuring and blasting pages.
#ifndef SURVEY_MEASSTALIST_H
#define SURVEY_MEASSTALIST_H

class TF1;

// Refills cbStaList and cbStaList4 with the stations from start to end ("0.000"),
// with `sectionsOnly` only those the section-per-station table gives a section
// (when it has rows), and keeps the three values in section SETSTALIST.
// Without an alignment, or for an interval above 0 and below 0.001, it says so
// and changes nothing but (for the interval) the emptied lists.
void FillMeasStaList(TF1& f1, int chainInterval, bool sectionsOnly, double startSta, double endSta,
                     double interval);

#endif
