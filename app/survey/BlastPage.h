// What the blasting page's sources share: the blast points of GridBL and the reduction mode they
// are placed with; and the design-value groups the blasting and standard-section pages both show.
#ifndef SURVEY_BLASTPAGE_H
#define SURVEY_BLASTPAGE_H

#include "Reduction.h"

#include <string>

class QBoxLayout;
class QGridLayout;
class TGroupBox;
class QWidget;
class TF1;
class TLabel;
class TStringGrid;
class TEdit;

// Row `row` (1 or more) holds a blast point: neither its X nor its Y cell is empty.
bool BlastRowHoldsPoint(const TStringGrid& g, int row);
// The project's reduction mode (in a shaft with the centre of its edits).
TReduceMode BlastReduceMode(const TF1& f1);
// The blasting station (in a shaft: height) of edBLSta; a text that holds no number is refused
// with a message and false.
bool BlastStation(const TF1& f1, double& station);
// The page's drawing made again from its station box and layer as the design gives them now, with
// the blast points: the program's target is made again only when it is of that station and layer.
void RedrawBlastView(TF1& f1);
// Numbers the blast points from row 1 to the first row without one, then draws them.
void RenumberGridBL(TF1& f1);

// A grid layout under whatever a group made by PageBuild::Group holds already.
QGridLayout* GroupGrid(TGroupBox* g);

// The fields of a standard-point request in rows 0 and 1 of a group's grid: the first limit and
// the spacing, then the second limit and the offset. The limits start captioned as heights.
struct TLimitNames {
    const char *FirstLabel, *SecondLabel, *First, *Second, *Spacing, *Offset;
    const char *SpacingCaption, *OffsetCaption;
};
// The page's members that receive the controls.
struct TLimitFields {
    TLabel *&FirstLabel, *&SecondLabel;
    TEdit *&First, *&Second, *&Spacing, *&Offset;
};
void LimitFieldRows(TGroupBox* g, QGridLayout* grid, const TLimitNames& names, const TLimitFields& out);

// The groups " 이격 " (중심선, 지반고) and " 계획고 " (선형중심, 터널중심) of a page side by side, with
// the labels lblCenterOff<suffix>, lblEleOff<suffix>, lblAEle<suffix> and lblTEle<suffix> showing
// "000.000".
struct TDesignLabels {
    TLabel *CenterOff = nullptr, *EleOff = nullptr, *AEle = nullptr, *TEle = nullptr;
};
QBoxLayout* DesignValueGroups(QWidget* page, const std::string& suffix, TDesignLabels& out);

#endif
