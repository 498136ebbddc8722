// Printing sheets: the page shown, every page of the station, every page of every listed station,
// each at true size (1 drawing unit = 1 mm), landscape, centred on the printable area; the page
// shown as DXF; the printer set-up. Without a printer chosen the document is a PDF file named in
// the save dialog. A failure abandons the whole document: no half PDF or print job stays.
#include "Fm1.h"

#include "DataGridRows.h"
#include "Dialogs.h"
#include "Failures.h"
#include "FilePaths.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

// One printer document: begun on construction, pages drawn into it, ended by Finish. Left
// unfinished it is aborted, and a PDF begun is deleted.
class PrintJob {
public:
    explicit PrintJob(std::shared_ptr<QPrinter> printer) : printer_(std::move(printer))
    {
        // Sheets are landscape; the first page takes its orientation from the document's begin.
        printer_->setPageOrientation(QPageLayout::Landscape);
        if (!painter_.begin(printer_.get()))
            throw std::runtime_error("the printer document could not be begun");
    }
    ~PrintJob()
    {
        if (finished_)
            return;
        printer_->abort();
        if (painter_.isActive())
            painter_.end();
        if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty())
            std::remove(printer_->outputFileName().toStdString().c_str());
    }
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    // The frame's drawing at true size, centred on the page; a new page first unless it is the first.
    void Page(TframePaintBox &frame)
    {
        if (pages_++ > 0 && !printer_->newPage())
            throw std::runtime_error("no new printer page");
        const TPrintRect r = frame.GetPrintRect(*printer_, false);
        if (!frame.sgPaintBox->RenderInto(painter_, QRectF(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top)))
            throw std::runtime_error("no drawing to print");
    }
    void Finish()
    {
        if (!painter_.end())
            throw std::runtime_error("the printer document could not be ended");
        finished_ = true;
    }
    int Pages() const { return pages_; }

private:
    std::shared_ptr<QPrinter> printer_;
    QPainter painter_;
    int pages_ = 0;
    bool finished_ = false;
};

// The printer of a print command: the one "인쇄 설정" chose, or a PDF file chosen now (null when
// the user cancels).
std::shared_ptr<QPrinter> PrintTargetFor(TF1 &f1)
{
    if (f1.Printer && (f1.Printer->outputFormat() == QPrinter::NativeFormat || !f1.Printer->outputFileName().isEmpty()))
        return f1.Printer;
    TSaveDialog dlg;
    dlg.DefaultExt = "pdf";
    dlg.Filter = "PDF 파일(*.pdf)|*.pdf|모든 파일(*.*)|*.*";
    dlg.FilterIndex = 1;
    dlg.InitialDir = CellEmpty(f1.ProjectFolder) ? f1.ProgramFolder : f1.ProjectFolder;
    if (!dlg.Execute())
        return nullptr;
    auto printer = f1.Printer ? f1.Printer : std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (!f1.Printer)
        printer->setPageSize(QPageSize(QPageSize::A3));
    auto pdf = std::make_shared<QPrinter>(QPrinter::HighResolution);
    pdf->setOutputFormat(QPrinter::PdfFormat);
    pdf->setPageSize(printer->pageLayout().pageSize());
    pdf->setPageMargins(printer->pageLayout().margins(), printer->pageLayout().units());
    pdf->setOutputFileName(QString::fromStdString(dlg.FileName));
    return pdf;
}

// Buttons, cursor, the frame's surface, the sheet frame and the wait panel as they were, on every
// way out of a print command.
class PrintState {
public:
    PrintState(TF1 &f1, std::initializer_list<QWidget *> disabled, std::initializer_list<QWidget *> hidden)
        : f1_(f1), disabled_(disabled), hidden_(hidden)
    {
        for (QWidget *w : disabled_)
            w->setEnabled(false);
        for (QWidget *w : hidden_)
            w->setVisible(false);
        f1_.ShowWaitPanel();
        if (PrintFrame)
            PrintFrame->SetVisible(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~PrintState()
    {
        QApplication::restoreOverrideCursor();
        for (QWidget *w : disabled_)
            w->setEnabled(true);
        for (QWidget *w : hidden_)
            w->setVisible(true);
        if (PrintFrame)
            PrintFrame->SetVisible(true);
        f1_.PrintAllState = 0;
        f1_.WaitPanelHeld = 0;
        f1_.HideWaitPanel();
    }
    PrintState(const PrintState &) = delete;
    PrintState &operator=(const PrintState &) = delete;

private:
    TF1 &f1_;
    std::vector<QWidget *> disabled_, hidden_;
};

int PageCount(const TF1 &f1) { return f1.gbPage->Tag(); }

// The page the page list chooses back in the frame once the printing built the others.
void ShowChosenPage(TF1 &f1)
{
    f1.BuildPrintSheet(std::max(0, f1.lbPageList->ItemIndex()) + 1, f1.PrintPoints);
    PrintFrame->ZoomExtents();
}

// Every page of the station shown into the document. Each page is placed from its own extents:
// an overlay may widen one page and not another.
void PrintStationPages(TF1 &f1, PrintJob &job)
{
    f1.PreparePrintDXF();
    for (int page = 1; page <= PageCount(f1); ++page) {
        f1.BuildPrintSheet(page, f1.PrintPoints);
        PrintFrame->ZoomExtents();
        job.Page(*PrintFrame);
    }
}

} // namespace

void TF1::btnPrint1Click(TObject *)
{
    try {
        if (PageCount(*this) <= 0 || !PrintFrame)
            return;
        const auto printer = PrintTargetFor(*this);
        if (!printer)
            return;
        PrintState state(*this, {btnPrint1}, {});
        PrintFrame->ZoomExtents();
        PrintJob job(printer);
        job.Page(*PrintFrame);
        job.Finish();
    } catch (...) {
        ShowMessage("Error - 181");
    }
}

void TF1::btnPrintPClick(TObject *)
{
    try {
        if (PageCount(*this) <= 0 || !PrintFrame)
            return;
        const auto printer = PrintTargetFor(*this);
        if (!printer)
            return;
        PrintState state(*this, {btnPrintP}, {});
        SetPrintPageList(static_cast<int>(PrintPoints.size()));
        PrintJob job(printer);
        PrintStationPages(*this, job);
        job.Finish();
        ShowChosenPage(*this);
    } catch (...) {
        ShowMessage("Error - 182");
    }
}

void TF1::btnPrintAllClick(TObject *)
{
    try {
        if (!PrintFrame)
            return;
        const auto printer = PrintTargetFor(*this);
        if (!printer)
            return;
        PrintState state(*this, {btnPrintAll}, {btnPrtM, btnPrintP});
        WaitPanelHeld = 1;
        PrintJob job(printer);
        for (int r = 1; r < GridStaP->RowCount(); ++r) {
            if (CellEmpty(GridStaP->Cell(3, r)))
                continue;
            GridStaP->SetRow(r);
            GridStaP->repaint();
            PrintAllState = 1;
            btnPrtMClick(btnPrtM);
            if (PrintAllState != 2 || PageCount(*this) <= 0)
                continue;
            PrintStationPages(*this, job);
        }
        if (job.Pages() == 0)
            return;  // nothing printable: no empty document
        job.Finish();
        ShowChosenPage(*this);
    } catch (...) {
        ShowMessage("Error - 183");
    }
}

void TF1::btnPrintDXFClick(TObject *)
{
    try {
        if (!PrintFrame)
            return;
        TSaveDialog dlg;
        dlg.DefaultExt = "dxf";
        dlg.Filter = "DXF 파일(*.dxf)|*.dxf|모든 파일(*.*)|*.*";
        dlg.FilterIndex = 1;
        dlg.FileName.clear();
        if (!dlg.Execute())
            return;
        PrintFrame->SaveDxf(dlg.FileName);
    } catch (...) {
        QuietFailure("btnPrintDXFClick");
    }
}

void TF1::btnPrintSetClick(TObject *)
{
    try {
        auto printer = Printer ? Printer : std::make_shared<QPrinter>(QPrinter::HighResolution);
        if (!Printer) {
            printer->setPageSize(QPageSize(QPageSize::A3));
            printer->setPageOrientation(QPageLayout::Landscape);
            if (QPrinterInfo::availablePrinters().isEmpty())
                printer->setOutputFormat(QPrinter::PdfFormat);
        }
        if (Dialogs().PrintDialog(*printer))
            Printer = printer;
    } catch (...) {
        ShowMessage("Error - 187");
    }
}
