// The print page: the station list (files checked against the design), the sheet of the chosen
// station with its areas, the observation date and instrument station applied to the list, the
// print mode and shield switch, the page list and one-page mode, the DXF print panel, the swatches.
#include "Fm1.h"

#include "AreaCommands.h"
#include "AreaTable.h"
#include "BreakArea.h"
#include "CalcArea.h"
#include "DataGridRows.h"
#include "Dialogs.h"
#include "Failures.h"
#include "FilePaths.h"
#include "FmPrtData.h"
#include "Format.h"
#include "MeasFiles.h"
#include "MeasTarget.h"
#include "MeasText.h"
#include "MeasuredOpen.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "PrintCommands.h"
#include "SectSelect.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <QDateTime>
#include <QDateTimeEdit>

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char *Caution = "주의";
constexpr const char *DateFormat = "yyyy-MM-dd HH:mm:ss";

// Row 0 is the header and column 3 holds the file path, so the blank row kept under the last file
// does not count as listed and the apply commands pass it by.
bool Listed(const TStringGrid *g, int row) { return row >= 1 && row < g->RowCount() && !CellEmpty(g->Cell(3, row)); }

// The list's date text of a target: year of four digits, no leading zeros.
std::string TargetDateText(const TSel2Meas &t)
{
    // A year up to 99 counts from 2000 and a larger one is taken as it stands: 24 and 2024 both
    // give 2024. The fields 24, 3, 5, 9, 7, 0 become "2024-3-5 9:7:0".
    const int year = t.Date[0] > 99 ? t.Date[0] : 2000 + t.Date[0];
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d-%d-%d %d:%d:%d", year, t.Date[1], t.Date[2], t.Date[3], t.Date[4], t.Date[5]);
    return buf;
}

// The sheet frame hidden behind the wait panel while a page is built; both put back on every way
// out unless the print-all command holds them.
class SheetWait {
public:
    // With held true neither the constructor nor the destructor touches the panel or the frame;
    // whoever holds them must put them back.
    SheetWait(TF1 &f1, bool held) : f1_(f1), held_(held)
    {
        if (held_)
            return;
        f1_.ShowWaitPanel();
        if (PrintFrame)
            PrintFrame->SetVisible(false);
    }
    // Runs on early returns and exceptions as well. The frame is shown before the panel goes, the
    // reverse of the constructor's order.
    ~SheetWait()
    {
        if (held_)
            return;
        if (PrintFrame)
            PrintFrame->SetVisible(true);
        f1_.HideWaitPanel();
    }
    // A copy would run the destructor a second time and take the wait panel down while the first
    // guard still needs it.
    SheetWait(const SheetWait &) = delete;
    SheetWait &operator=(const SheetWait &) = delete;

private:
    // Held by reference, so the form must outlive the guard; the guards are locals of the form's
    // own methods.
    TF1 &f1_;
    // Fixed at construction, so both ends of the guard take the same branch even if the form's
    // state changes in between.
    bool held_;
};

double Number(const std::string &text)
{
    // Text that does not parse counts as 0, so an instrument cell without a number prints as zero
    // instead of stopping the sheet.
    double v = 0.0;
    return TryStrToFloat(text, v) ? v : 0.0;
}

// The sheet's areas of PrintPoints against PrintSegL / PrintSegR into PrintAreas: quick under and
// over, drawing-based under and over; -1 for those that cannot be computed.
void ComputePrintAreas(TF1 &f1)
{
    // The order is quick under, quick over, drawing under, drawing over. BuildPrintSheet prints
    // its "not computed" text for a negative value, so -1 must stay distinct from a true area of
    // 0.
    double areas[4] = {-1, -1, -1, -1};
    try {
        // Sorting works on a copy because PrintPoints must keep its order: the point table numbers
        // and pages the points by their position there.
        std::vector<TTunPnt> sorted = f1.PrintPoints;
        SortByOutlinePosition(sorted);
        // The result gates the two methods separately. A profile that is fully reduced but does
        // not fit still gets the quick areas, while its drawing-based ones stay -1.
        const int r = CheckProfileCross(sorted, nullptr);
        if (r != ProfileNoneReduced && r != ProfileSomeUnreduced)
            CalcBreakArea(sorted, areas[0], areas[1], OutlineLoopOf(f1.PrintSegL, f1.PrintSegR));
        // Unreduced points leave nothing to measure on the drawing either.
        if (r == ProfileFit) {
            TSCalcArea calc(f1.PrintSegL, f1.PrintSegR, sorted);
            double under = 0, over = 0;
            if (calc.Calc(under, over) == 1) {
                areas[2] = under;
                areas[3] = over;
            }
        }
    } catch (...) {
        // All four are reset, because the quick pair may already be filled when the drawing-based
        // step throws. The message is kept back while PrintAllState is set, so a run over many
        // stations does not stop at it.
        std::fill(std::begin(areas), std::end(areas), -1.0);
        if (f1.PrintAllState == 0)
            MessageBox("면적을 계산할 수 없습니다!", Caution, WarnFlags);
    }
    // Copied on failure too, so the areas of the station opened before never appear on this sheet.
    std::copy(std::begin(areas), std::end(areas), f1.PrintAreas);
}

} // namespace

// This compares text and does not parse a date. An empty cell fails, and so does "2000-0-0 0:0:0",
// the list text of an all-zero date, since '-' sorts before '1'. Other text can pass without being
// a date, so GridStaPClickCell still parses it.
bool ValidPrintDate(const std::string &cell) { return cell > "2000-01-01 00:00:00"; }

// ---- the station list ------------------------------------------------------------------------

void TF1::btnTMFOpenPClick(TObject *)
{
    try {
        std::vector<std::string> files;
        if (!ChooseMeasuredFiles(*this, files))
            return;
        SavedMeasState saved;
        // The instrument station of the last TMF or TIN file read carries over to TUN files.
        FileIPN = PrintIP[0], FileIPE = PrintIP[1], FileIPZ = PrintIP[2], FileIPH = PrintIP[3];
        InstModelText = PrintInstModel;
        TStringGrid *g = GridStaP;
        // New files go after those already listed: the scan stops at the first row with an empty
        // station cell, and a row is added when the grid is full.
        int row = 1;
        while (row < g->RowCount() && !CellEmpty(g->Cell(0, row)))
            ++row;
        if (row >= g->RowCount())
            g->AddRow();
        // With the points gone, the mode and page handlers do not rebuild a sheet until a station
        // is opened again.
        PrintPoints.clear();
        // Runs once for each file listed and takes the target from CurSel2Meas. The row is
        // captured by reference, so it moves on from file to file. The columns written here (0
        // station, 1 layer, 2 section, 3 path, 4 date, 5 to 8 instrument station, 9 model) are
        // read by number in the other handlers, so a changed layout must be changed there too.
        ListChosenFiles(*this, files, [&](const std::string &path, bool) {
            const TSel2Meas &t = CurSel2Meas;
            g->SetCell(0, row, FormatFloat("0.000", t.Sta));
            g->SetCell(1, row, LayerWord(t.Layer));
            g->SetCell(2, row, t.SectName);
            g->SetCell(3, row, path);
            g->SetCell(4, row, TargetDateText(t));
            const double ip[] = {FileIPN, FileIPE, FileIPZ, FileIPH};
            for (int i = 0; i < 4; ++i)
                g->SetCell(5 + i, row, FormatFloat("0.0000", ip[i]));
            g->SetCell(9, row, InstModelText);
            // Keeps one blank row below the last file, where the next opening starts.
            if (++row >= g->RowCount())
                g->AddRow();
        }, [g] { g->repaint(); });
    } catch (...) {
        PrintPoints.clear();
        ShowMessage("Error - 180");
    }
}

void TF1::btnClearPClick(TObject *)
{
    try {
        if (PrintFrame) {
            PrintFrame->ResetDrawing();
            PrintFrame->Refresh();
        }
        GridStaP->ClearRows(1, GridStaP->RowCount() - 1);
        // Two rows are the header and one blank row, the state in which btnTMFOpenPClick finds its
        // first free row at 1.
        GridStaP->SetRowCount(2);
        PrintPoints.clear();
        gbPage->SetTag(0);
    } catch (...) {
        ShowMessage("Error - 179");
    }
}

void TF1::GridStaPDblClickCell(TObject *, int ARow, int)
{
    // The header row is passed over. btnPrtMClick opens the grid's current row and is not told
    // ARow.
    if (ARow > 0)
        btnPrtMClick(btnPrtM);
}

void TF1::GridStaPGridHint(TObject *, int ARow, int ACol, std::string &HintStr)
{
    HintStr.clear();
    if (ARow < 1 || ARow >= GridStaP->RowCount())
        return;
    // From the section column on, the hint is the date; on the station column it is the full path.
    // The layer column, and a date that fails the check, give no hint.
    if (ACol >= 2 && ValidPrintDate(GridStaP->Cell(4, ARow)))
        HintStr = GridStaP->Cell(4, ARow);
    else if (ACol == 0)
        HintStr = GridStaP->Cell(3, ARow);
}

void TF1::GridStaPClickCell(TObject *, int ARow, int)
{
    try {
        if (ARow < 1 || ARow >= GridStaP->RowCount() || !ValidPrintDate(GridStaP->Cell(4, ARow)))
            return;
        const QString text = QString::fromStdString(GridStaP->Cell(4, ARow));
        // The first format reads the unpadded text of TargetDateText, the second the padded text
        // that btnDateApplyClick writes.
        QDateTime when = QDateTime::fromString(text, "yyyy-M-d H:m:s");
        if (!when.isValid())
            when = QDateTime::fromString(text, DateFormat);
        if (when.isValid()) {
            pDT1->setDateTime(when);
            return;
        }
        // Reached by text that passes ValidPrintDate but is no date, such as "2024-13-5 0:0:0"
        // with its month 13. The cell takes the current time; the date picker keeps its value.
        MessageBox("날짜에 이상이 있습니다.\n\n오늘 날짜로 수정합니다.", Caution, WarnFlags);
        GridStaP->SetCell(4, ARow, QDateTime::currentDateTime().toString(DateFormat).toStdString());
    } catch (...) {
        QuietFailure("GridStaPClickCell");
    }
}

void TF1::btnDateApplyClick(TObject *)
{
    try {
        const std::string date = pDT1->dateTime().toString(DateFormat).toStdString();
        // TIN rows keep the date they were listed with; blank rows are left blank.
        for (int r = 1; r < GridStaP->RowCount(); ++r)
            if (Listed(GridStaP, r) && UpperExtension(GridStaP->Cell(3, r)) != ".TIN")
                GridStaP->SetCell(4, r, date);
        // The current station is opened again so that its sheet shows the new date, which
        // BuildPrintSheet takes from the picker.
        if (Listed(GridStaP, GridStaP->Row()))
            btnPrtMClick(btnPrtM);
    } catch (...) {
        QuietFailure("btnDateApplyClick");
    }
}

void TF1::btnIPPrtDataClick(TObject *)
{
    try {
        TFPrtData dlg(this);
        dlg.ShowPanel(1);
        // The order must match PrintIP and the grid columns 5 to 8, as one index runs through all
        // three.
        TEdit *edits[] = {dlg.edtN, dlg.edtE, dlg.edtZ, dlg.edtIH};
        for (int i = 0; i < 4; ++i)
            edits[i]->SetText(FormatFloat("0.0000", PrintIP[i]));
        dlg.edtInstInfo->SetText(PrintInstModel);
        if (dlg.ShowModal() != mrOk)
            return;
        // Gathered locally first, so a conversion that throws leaves AppliedIP and the list as
        // they were.
        double values[4];
        for (int i = 0; i < 4; ++i)
            values[i] = StrToFloat(edits[i]->Text());  // the dialog let only numbers through
        std::copy(std::begin(values), std::end(values), AppliedIP);
        AppliedInstModel = dlg.edtInstInfo->Text();
        // Created only after the dialog has closed, so the wait panel does not stand behind an
        // open dialog.
        SheetWait wait(*this, false);
        for (int r = 1; r < GridStaP->RowCount(); ++r) {
            if (!Listed(GridStaP, r) || UpperExtension(GridStaP->Cell(3, r)) == ".TIN")
                continue;
            for (int i = 0; i < 4; ++i)
                GridStaP->SetCell(5 + i, r, FormatFloat("0.0000", AppliedIP[i]));
            GridStaP->SetCell(9, r, AppliedInstModel);
        }
        const int row = GridStaP->Row();
        // The values come from the row's cells and not from AppliedIP, so a selected TIN row,
        // skipped above, prints its own. They also carry the four decimals of the list: 12.34567
        // prints as 12.3457.
        if (Listed(GridStaP, row)) {
            for (int i = 0; i < 4; ++i)
                PrintIP[i] = Number(GridStaP->Cell(5 + i, row));
            PrintInstModel = GridStaP->Cell(9, row);
            BuildPrintSheet(1, PrintPoints);
        }
    } catch (...) {
        QuietFailure("btnIPPrtDataClick");
    }
}

// ---- the sheet of the chosen station --------------------------------------------------------

void TF1::btnPrtMClick(TObject *)
{
    // Tells the normal end whether this call raised the panel, so that it does not take down one
    // held by another command.
    bool waitShown = false;
    try {
        const int row = GridStaP->Row();
        if (row < 1 || row >= GridStaP->RowCount())
            return;
        // A blank row or a vanished file ends here, before the points of the station now shown are
        // dropped.
        const std::string path = GridStaP->Cell(3, row);
        if (CellEmpty(path) || !FileExists(path))
            return;
        SavedMeasState saved;
        PrintPoints.clear();
        const std::string ext = UpperExtension(path);
        int date[6] = {};
        // Whatever is neither TMF nor TIN is read as TUN, unknown extensions included.
        const bool isTun = ext != ".TMF" && ext != ".TIN";
        if (ext == ".TMF") {
            ReadTMF(*this, path, PrintPoints);
        } else if (ext == ".TIN") {
            ReadTIN(*this, path, PrintPoints);
        } else {
            if (PrintAllState == 0)
                MessageBox("TUN 파일을 적용시 데이타의 적합성 확인을 하며\n\n필요시 데이터 값을 재계산 합니다.\n\n"
                           "데이타 값에 주의를 바랍니다.!",
                           "TUN 파일 열기", WarnFlags);
            // A failed read may leave some points behind; clearing them lets the empty check below
            // end the command.
            if (ReadTUN(path, PrintPoints, date) <= 0)
                PrintPoints.clear();
        }
        if (PrintPoints.empty())
            return;

        // The design target the file is of, at its station, and its side of the station.
        const TTunPnt &first = PrintPoints.front();
        TSel2Meas work;
        bool second = false;
        const int code = AreaFileDesignTarget(*this, PrintPoints, isTun, work, second);
        // The design has a section at the station, only not the file's.
        const bool otherSection = isTun ? code >= 0 && !CellEmpty(TunSectName) && TunSectName != work.SectName
                                        : code == Sel2MeasOtherFailure;
        const std::string staText = "Sta: " + FloatToStr(first.TargetSta);
        if (otherSection) {
            MessageBox("스테이션 단면이 다릅니다!", Caution, WarnFlags);
            return;
        }
        if (code < 0) {
            MessageBox(staText + TargetFailureText(code, "OpenTUN"), Caution, WarnFlags);
            return;
        }
        TDesignLists design;
        // The current outline and the print members are replaced only after this has succeeded.
        if (!TargetDesignLists(work, SettingsPath, design)) {
            MessageBox(staText + " 해당 스테이션 단면이 없습니다!", Caution, WarnFlags);
            return;
        }
        // The check reduces against the current outline.
        SegL = design.OutL;
        SegR = design.OutR;
        // A TUN file holds section positions and break distances but no foot points or outline
        // positions: they are taken from the re-reduction, or its break lines would run to the
        // section origin and no area could be computed.
        const std::string report = RecalcTunPnts(*this, PrintPoints, isTun ? 1 : 0, work, second);
        if (!CellEmpty(report))
            MessageBox(report, "절대 주의", WarnFlags);
        // A TMF or TIN file takes its target from CurSel2Meas. A TUN file takes the design target
        // found above, with the date that ReadTUN returned separately.
        TSel2Meas target = CurSel2Meas;
        if (isTun) {
            target = work;
            std::copy(std::begin(date), std::end(date), target.Date);
        }
        // BuildPrintSheet gets only the page and the points as arguments; target, side, outline,
        // areas and instrument station are read from the form, so they must all be set before that
        // call.
        PrintTarget = target;
        PrintSecondSide = second;
        PrintSegL = design.OutL;
        PrintSegR = design.OutR;

        // A nonzero WaitPanelHeld means another command controls the panel and the frame, and they
        // are left alone.
        if (WaitPanelHeld == 0) {
            ShowWaitPanel();
            if (PrintFrame)
                PrintFrame->SetVisible(false);
            waitShown = true;
        }
        SetPrintPageList(static_cast<int>(PrintPoints.size()));
        // Needs PrintTarget, and must come before BuildPrintSheet, which lays the Temp.DXF written
        // here under the section.
        PreparePrintDXF();

        // In either print mode: a turn to the tunnel mode shows them.
        ComputePrintAreas(*this);
        // Taken from the list and not from the file just read, so values applied through
        // btnIPPrtDataClick win.
        for (int i = 0; i < 4; ++i)
            PrintIP[i] = Number(GridStaP->Cell(5 + i, row));
        PrintInstModel = GridStaP->Cell(9, row);
        BuildPrintSheet(1, PrintPoints);
        // Moves from 1 to 2 only once the sheet is built; the early returns above leave it at 1.
        if (PrintAllState == 1)
            PrintAllState = 2;
        if (PrintFrame)
            PrintFrame->ZoomExtents();
        if (waitShown) {
            if (PrintFrame)
                PrintFrame->SetVisible(true);
            HideWaitPanel();
        }
    } catch (...) {
        // The exception may come before or after the panel went up, so the frame and panel are
        // restored either way unless they are held.
        if (WaitPanelHeld == 0) {
            if (PrintFrame)
                PrintFrame->SetVisible(true);
            HideWaitPanel();
        }
        ShowMessage("Error - 178");
    }
}

void TF1::btnSTADIFFClick(TObject *Sender)
{
    try {
        // The handler works on whichever panel sent the click, so one method can serve several
        // swatches; a sender that is no panel gives null. The sheet takes the new colour at its
        // next build, through PrintSheetContext.
        auto *swatch = dynamic_cast<TPanel *>(static_cast<QObject *>(Sender));
        if (!swatch)
            return;
        TColor colour = swatch->Color();
        if (Dialogs().ColorDialog(colour))
            swatch->SetColor(colour);
    } catch (...) {
        QuietFailure("btnSTADIFFClick");
    }
}

void TF1::cbEpClick(TObject *)
{
    try {
        if (!PrintFrame)
            return;
        // All five boxes are passed whichever was clicked. Only layer visibility changes, so
        // nothing is rebuilt, and BuildPrintSheet calls this handler itself to apply the boxes to
        // a new sheet.
        ShowSheetSectionLayers(*PrintFrame, cbEp->Checked(), cbSp->Checked(), cbLp->Checked(), cbBTp->Checked(),
                               cbADp->Checked());
        PrintFrame->Refresh();
    } catch (...) {
        ShowMessage("Error - 139");
    }
}

// ---- mode, pages, one-page mode -------------------------------------------------------------

void TF1::rgPrtModeClick(TObject *)
{
    try {
        if (PrintPoints.empty())
            return;
        SheetWait wait(*this, false);
        // The list goes back to its first entry because the rebuild below starts at page 1.
        if (lbPageList->Count() > 0)
            lbPageList->SetItemIndex(0);
        BuildPrintSheet(1, PrintPoints);
    } catch (...) {
        ShowMessage("Error - 1770");
    }
}

void TF1::lbPageListClick(TObject *)
{
    try {
        // With all data on one page there is no page to choose.
        if (chkAllData->Checked())
            return;
        if (PrintPoints.empty()) {
            MessageBox("데이터가 없습니다.", "인쇄", WarnFlags);
            return;
        }
        if (lbPageList->ItemIndex() < 0)
            return;
        SheetWait wait(*this, false);
        // The list counts from 0 and the sheet from 1: entry 2 is page 3.
        BuildPrintSheet(lbPageList->ItemIndex() + 1, PrintPoints);
    } catch (...) {
        ShowMessage("Error - 177");
    }
}

void TF1::chkAllDataClick(TObject *)
{
    try {
        const bool one = chkAllData->Checked();
        // The controls follow the box even without data; only the rebuild below needs points.
        btnPrintP->SetEnabled(!one);
        btnPrintAll->SetEnabled(!one);
        if (one && lbPageList->Count() > 0)
            lbPageList->SetItemIndex(0);
        lbPageList->SetEnabled(!one);
        if (PrintPoints.empty())
            return;
        SheetWait wait(*this, false);
        // With nothing selected the index is -1, which the maximum turns into page 1.
        BuildPrintSheet(std::max(0, lbPageList->ItemIndex()) + 1, PrintPoints);
    } catch (...) {
        ShowMessage("Error - 177");
    }
}

// ---- the DXF print panel --------------------------------------------------------------------

namespace {

void ShowDxfPanel(TF1 &f1)
{
    // The button's checked state is the single source: it picks the visible panel here and the
    // overlay file in BuildPrintSheet.
    const bool down = f1.btnDXFnTMF->isChecked();
    f1.gbDXFPrt->SetVisible(down);
    f1.gbStaPrt->SetVisible(!down);
}

} // namespace

void TF1::btnDXFnTMFClick(TObject *)
{
    try {
        ShowDxfPanel(*this);
    } catch (...) {
        ShowMessage("Error - 186");
    }
}

void TF1::AdvGlowButton25Click(TObject *)
{
    try {
        // Must come before ShowDxfPanel, which reads this state.
        btnDXFnTMF->setChecked(false);
        ShowDxfPanel(*this);
    } catch (...) {
        ShowMessage("Error - 186");
    }
}

void TF1::btnDXFAddClick(TObject *)
{
    try {
        TOpenDialog dlg;
        dlg.InitialDir = ProjectFolder;
        dlg.Filter = "DXF 파일(*.dxf)|*.dxf|모든 파일(*.*)|*.*";
        dlg.FilterIndex = 1;
        if (!dlg.Execute())
            return;
        edDXF->SetText(ExtractFileName(dlg.FileName));
        // The edit shows only the file name; the hint carries the full path, which BuildPrintSheet
        // opens as the overlay.
        edDXF->SetHint(dlg.FileName);
    } catch (...) {
        ShowMessage("Error - 184");
    }
}

void TF1::btnDXFTMFClick(TObject *)
{
    try {
        TOpenDialog dlg;
        dlg.InitialDir = ProgramFolder;
        dlg.Filter = "터널측정파일 (*.tmf)|*.tmf|모든 파일 (*.*)|*.*";
        dlg.FilterIndex = 1;
        if (!dlg.Execute())
            return;
        edDXFTMF->SetText(ExtractFileName(dlg.FileName));
        edDXFTMF->SetHint(dlg.FileName);
        SheetWait wait(*this, false);
        SavedMeasState saved;
        PrintPoints.clear();
        const int n = ReadTMF(*this, dlg.FileName, PrintPoints) > 0 ? static_cast<int>(PrintPoints.size()) : 0;
        if (n > 0) {
            PrintTarget = CurSel2Meas;
            // The file's own section on its side of the station; none when it is no longer
            // registered, rather than the last station's.
            TSel2Meas design;
            // Only the side of the station is wanted from this call. On failure it is set to
            // false, so a value from an earlier station does not stay.
            if (AreaFileDesignTarget(*this, PrintPoints, false, design, PrintSecondSide) < 0)
                PrintSecondSide = false;
            TDesignLists own;
            TargetDesignLists(PrintTarget, SettingsPath, own);
            PrintSegL = own.OutL;
            PrintSegR = own.OutR;
            ComputePrintAreas(*this);
            // There is no list row behind this file, so the instrument station comes straight from
            // what the read left in the file globals.
            PrintIP[0] = FileIPN, PrintIP[1] = FileIPE, PrintIP[2] = FileIPZ, PrintIP[3] = FileIPH;
            PrintInstModel = InstModelText;
        }
        SetPrintPageList(n);
        // Also called when nothing was read: with no points the sheet is the template with its
        // titles.
        BuildPrintSheet(1, PrintPoints);
    } catch (...) {
        ShowMessage("Error - 185");
    }
}
