// Marking (setting out) the points of the measured-point grid: the selected row once, or a run of
// rows with a pause between them, the instrument turned toward each and optionally reading once.
#include "AutoRun.h"
#include "Fm1.h"
#include "Format.h"
#include "InstState.h"
#include "Instrex.h"
#include "TextCodec.h"
#include "Measure.h"
#include "MeasuredGrid.h"
#include "PageBuild.h"
#include "Reduction.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace PageBuild;

namespace {

void Warn(const std::string& text) { MessageBox(text, "주의", WarnFlags); }

// Columns of DataGrid the marking reads.
enum : int { ColStaDiff = 2, ColX = 3, ColZ = 4, ColN = 10, ColE = 11, ColZStored = 12, ColSta = 13, ColY = 25 };

// A row with any of these three cells empty is passed over by a run and refused in single-row
// marking, so partly filled rows never turn the instrument.
bool RowHoldsPoint(const TStringGrid* g, int row)
{
    return !CellEmpty(g->Cell(ColStaDiff, row)) && !CellEmpty(g->Cell(ColX, row)) && !CellEmpty(g->Cell(ColZ, row));
}

double CellNumber(const TStringGrid* g, int col, int row) { return LenientFloat(g->Cell(col, row)); }

// World position of the row's point from its station and section position; false when none.
bool RowPosition(TF1& f1, int row, double& n, double& e, double& z)
{
    const TStringGrid* g = f1.DataGrid;
    TReduceMode mode;
    // When no current mode can be had, the program's own reduction mode stands in, so the row is
    // still computed.
    if (!CurrentReduceMode(f1, mode)) mode = ProgramReduceMode();
    // The outputs go in as e before n, and z comes after the section coordinates; swapping them
    // would compile, as all are doubles. Only a result of 1 counts as a position.
    return CalcSectNEZ(e, n, CellNumber(g, ColSta, row), CellNumber(g, ColX, row), CellNumber(g, ColY, row), z,
                       mode) == 1;
}

// The reading's values and its status are both dropped: a failed reading does not end a run, and
// nothing is written to the grid, the log or CurTunPnt. SurveyAPt takes the prism from the manual
// page only while that page is shown, and uses zero height and radius otherwise.
void ReadOnce(TF1& f1)
{
    double sd, hz, v, hd, zd, e, n, z, ph, pr;
    SurveyAPt(f1, 1, sd, hz, v, hd, zd, e, n, z, ph, pr);
}

} // namespace

void TF1::BuildMarking()
{
    gbMarking = Group(pSurvData, "gbMarking", " 마킹 ");
    auto* rows = new QHBoxLayout;
    edtStartNo = Edit(gbMarking, "edtStartNo", "1");
    edtEndNo = Edit(gbMarking, "edtEndNo", "1");
    // An interval of 0 selects single-row marking; a run over the two row numbers needs a value
    // above 0.
    edtInc = Edit(gbMarking, "edtInc", "0");
    for (TEdit* e : {edtStartNo, edtEndNo, edtInc}) e->setMaximumWidth(50);
    rows->addWidget(edtStartNo);
    rows->addWidget(new TLabel(gbMarking, "~"));
    rows->addWidget(edtEndNo);
    rows->addWidget(edtInc);
    rows->addWidget(new TLabel(gbMarking, "초  간격 으로"));
    rows->addStretch(1);
    static_cast<QVBoxLayout*>(gbMarking->layout())->addLayout(rows);
    auto* commands = new QHBoxLayout;
    cbMeasure = Check(gbMarking, "cbMeasure", "측정", true);
    btnMarking = Button(gbMarking, "btnMarking", "마킹");
    btnStop = Button(gbMarking, "btnStop", "중지");
    commands->addWidget(cbMeasure);
    commands->addWidget(btnMarking);
    commands->addWidget(btnStop);
    static_cast<QVBoxLayout*>(gbMarking->layout())->addLayout(commands);
    ToolColumn(pSurvData)->addWidget(gbMarking);
    btnMarking->OnClick = [this](TObject* s) { btnMarkingClick(s); };
    btnStop->OnClick = [this](TObject* s) { btnStopClick(s); };
}

void TF1::btnMarkingClick(TObject*)
{
    // The driver pointer is tested as well as the link button's tag, because it is dereferenced
    // just below.
    if (btnLink2->Tag() == 0 || !CurInstrument) {
        Warn("측량기를 연결해 주세요");
        return;
    }
    if (CurInstrument->IsServo == 0) {
        Warn("마킹 할 수 없는 장비입니다");
        return;
    }
    btnMarking->SetCaption("마킹 중..");
    btnMarking->repaint();
    // Disabled for the whole run: the loop pumps events, so a second click could otherwise start
    // another run inside this one.
    btnMarking->SetEnabled(false);
    // A Stop left down from before would end the new run at its first check.
    btnStop->SetDown(false);
    btnStop->repaint();
    try {
        // The interval chooses the branch. With 3, 5 and 10 in the fields, rows 3, 4 and 5 are
        // taken with 10000 ms after each; with an interval of 0 the row numbers are ignored and
        // the grid's selected row is used. A start above the end marks nothing.
        const int pause = LeadingInt(edtInc->Text());
        const int first = LeadingInt(edtStartNo->Text());
        const int last = LeadingInt(edtEndNo->Text());
        // Events are processed before the button is read, so a click still waiting in the queue
        // counts at once. The run shares the window's thread, and a click is handled only while
        // events are pumped.
        const auto stopped = [this] {
            QCoreApplication::processEvents();
            return btnStop->Down();
        };
        double n = 0.0, e = 0.0, z = 0.0;
        if (pause > 0) {
            for (int row = first; row <= last; ++row) {
                if (stopped()) break;
                // Skipped rows cost no pause, since the wait comes only after a row that was
                // turned to.
                if (!RowHoldsPoint(DataGrid, row)) continue;
                DataGrid->SetCol(ColX);
                DataGrid->SetRow(row);
                if (stopped()) break;
                const bool placed = RowPosition(*this, row, n, e, z);
                if (stopped()) break;
                if (!placed) continue;
                AutoMoveToByNEZ(*this, n, e, z);
                if (stopped()) break;
                if (cbMeasure->Checked()) ReadOnce(*this);
                if (stopped()) break;
                // The pause is added to the time of the turn and the reading, and follows the last
                // row too. The wait pumps events, so a Stop pressed during it is seen by the check
                // after it.
                WaitMs(*this, pause * 1000);
                if (stopped()) break;
            }
        } else {
            const int row = DataGrid->Row();
            // The computed position only tells that the row can be placed; the turn goes to the
            // coordinates stored with the point.
            if (row >= 1 && RowHoldsPoint(DataGrid, row) && RowPosition(*this, row, n, e, z)) {
                AutoMoveToByNEZ(*this, CellNumber(DataGrid, ColN, row), CellNumber(DataGrid, ColE, row),
                                CellNumber(DataGrid, ColZStored, row));
                if (cbMeasure->Checked()) ReadOnce(*this);
            }
        }
    } catch (...) {
        // A failure ends the marking quietly; the buttons are reset below as after any end.
        btnStop->SetDown(false);
    }
    // Reached after a full run, a stop or an exception alike, so the button cannot stay disabled.
    btnMarking->SetEnabled(true);
    btnMarking->SetCaption("마킹");
    btnMarking->repaint();
    btnStop->SetDown(false);
}

// Only raises the flag that the run polls; the run releases the button when it ends. Pressing
// again does not take the stop back.
void TF1::btnStopClick(TObject*)
{
    if (!btnStop->Down()) btnStop->SetDown(true);
}
