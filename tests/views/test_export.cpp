// View export: DXF and JPG files of a frame, the save commands through the
// dialog service, the section view's temporary measured-point layers, and the
// printer rectangle of a drawing.
#include "FrameTestSupport.h"

#include "CadFile.h"
#include "FilePaths.h"
#include "ScriptedDialogs.h"
#include "ViewExport.h"

#include <QImageReader>
#include <QMarginsF>
#include <QPrinter>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A fresh folder for one test's files.
std::string Folder(const std::string &name)
{
    // The old folder goes first, so a file left by an earlier run cannot satisfy a FileExists
    // check. Removing a folder that does not exist is not an error.
    std::string dir = JoinPath(ProgramFolder(), name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string ReadAll(const std::string &path)
{
    // Binary mode keeps line ends as they are stored. A file that cannot be opened reads as an
    // empty string, so a comparison with known text fails instead of stopping the test.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int Count(const CadDocument &doc, const std::string &layer)
{
    int n = 0;
    // The layer name must match exactly; each comparison adds 0 or 1.
    for (const auto &e : doc.Entities)
        n += e.layer == layer;
    return n;
}

// The measured points as the section view's DXF save adds them.
void AddMeasured(TframePaintBox &f)
{
    // Two entities go on the over-break layer and one on the under-break layer. The section test
    // counts them as 2 and 1 in the written file, so a change here must be carried over there.
    f.AddPoint(255, 0, 1, 2, 0, OverBreakDxfLayer);
    f.AddText("0.120", 0, 1, 2, 0, 0.2, 0, 0, "Tahoma", 255, 0, OverBreakDxfLayer);
    f.AddPoint(16711680, 0, -1, 2, 0, UnderBreakDxfLayer);
}

}  // namespace

TEST(FrameExport, DxfOfTheDrawingUnderItsForcedExtensionWithoutTheOverlay)
{
    std::string dir = Folder("export-dxf");
    DockedFrame d;
    d->AddLine(255, 0, 0, 0, 0, 10, 5, 0, "T-E");
    d->AddText("단면", 0, 1, 1, 0, 0.5, 0, 0, "Tahoma", 0, 0, "0");
    d->AddOverlayText("overlay", 255, 3, 3, "G", "");
    d->AddOverlayLine(255, 1, 0, 0, 100, 100, "G", "");

    // The first case replaces a foreign extension, the second adds one to a name that has none.
    // Kind 1 selects DXF.
    struct Case {
        std::string typed, written;
    } cases[] = {{"plan.txt", "plan.DXF"}, {"plan2", "plan2.DXF"}};
    for (const Case &c : cases) {
        ASSERT_TRUE(d->ExportView(JoinPath(dir, c.typed), 1)) << c.typed;
        EXPECT_FALSE(FileExists(JoinPath(dir, c.typed)));
        CadLoadResult r = LoadCadFile(JoinPath(dir, c.written));
        ASSERT_TRUE(r.Ok()) << r.message;
        // The line and the text make two; either overlay item in the file would raise the count.
        EXPECT_EQ(r.document->Entities.size(), 2u);
        EXPECT_EQ(Count(*r.document, "T-E"), 1);
        const CadLayer *te = r.document->FindLayer("T-E");
        ASSERT_NE(te, nullptr);
        // The frame takes colours with red in the low byte, so the 255 given to AddLine is red.
        // Rgb() has red in the high byte, which makes the same colour 0xFF0000.
        EXPECT_EQ(te->colour.Rgb(), 0xFF0000u);
        for (const auto &e : r.document->Entities) {
            // As gives null for the line, so the comparison applies to the text alone and shows
            // that Korean characters survive writing and reading.
            if (const auto *t = e.As<CadText>()) {
                EXPECT_EQ(t->text, "단면");
            }
        }
    }
    EXPECT_FALSE(d->ExportView(JoinPath(dir, "other"), 2));
    EXPECT_TRUE(fs::is_empty(dir) == false);
}

TEST(FrameExport, JpgIsAPictureOfWhatTheFrameShows)
{
    std::string dir = Folder("export-jpg");
    DockedFrame d(640, 480);
    // The corners run in a zigzag, lower pair then upper pair, each from left to right. Going
    // round the outline instead would give a bow tie, as in a DXF SOLID.
    d->AddSolid(255, 0, {-60, -10, 0}, {-20, -10, 0}, {-60, 10, 0}, {-20, 10, 0}, "A");  // filled red
    d->AddOverlayPoint(15, 16711680, 40, 40, 40, "G", "");  // a filled blue square of 40 pixels
    d->SetShowGrid(true);
    // Kind 3 writes a JPG, and the typed .png gives way to the forced extension.
    ASSERT_TRUE(d->ExportView(JoinPath(dir, "view.png"), 3));
    QImage jpg(QString::fromStdString(JoinPath(dir, "view.JPG")));
    ASSERT_FALSE(jpg.isNull());
    EXPECT_EQ(jpg.size(), QSize(640, 480));
    EXPECT_EQ(QImageReader(QString::fromStdString(JoinPath(dir, "view.JPG"))).format(), "jpeg");
    QImage shown = d->GrabView();
    // Probe pixels inside the overlay square, in the drawing's red solid and on
    // the white background: the picture holds what the view shows.
    auto close = [](QColor a, QColor b) {
        // JPEG is lossy, so each channel may be off by up to 39: a red of 220 still passes for
        // 255, while white does not pass for red or blue.
        return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
               std::abs(a.blue() - b.blue()) < 40;
    };
    for (QPoint p : {d.Px(40, 40), d.Px(-50, 0), QPoint(630, 470)}) {
        QColor want = shown.pixelColor(p);
        EXPECT_TRUE(close(jpg.pixelColor(p), want)) << p.x() << "," << p.y();
    }
    // The grabbed view served as the reference above, so its own colours are pinned here exactly.
    // Otherwise two equally wrong pictures would agree.
    EXPECT_EQ(shown.pixelColor(d.Px(40, 40)), QColor(0, 0, 255));
    EXPECT_EQ(shown.pixelColor(d.Px(-50, 0)), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(QPoint(630, 470)), QColor(255, 255, 255));
}

TEST(FrameExport, SaveDxfTellsWhetherItWrote)
{
    std::string dir = Folder("save-dxf");
    DockedFrame d;
    d->AddLine(255, 0, 0, 0, 0, 1, 1, 0, "A");
    ScriptedDialogs dialogs;
    // One answer for each call below, because a failed save shows a message too.
    dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK);
    EXPECT_TRUE(d->SaveDxf(JoinPath(dir, "sheet.dxf")));  // the name as it is
    EXPECT_TRUE(FileExists(JoinPath(dir, "sheet.dxf")));
    // The missing folder makes the write fail; SaveDxf returns false instead of creating it.
    EXPECT_FALSE(d->SaveDxf(JoinPath(dir, "no-folder/sheet.dxf")));
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_EQ(dialogs.Calls()[0].text, "DXF 저장 완료");
    EXPECT_EQ(dialogs.Calls()[1].text, "DXF 저장 실패");
    EXPECT_EQ(dialogs.Calls()[1].caption, "주의");
}

// ---- the save commands ---------------------------------------------------------------

TEST(ViewSave, DxfSaveAsksForANameAndReportsOnlyAWrittenFile)
{
    std::string dir = Folder("view-save");
    DockedFrame d;
    d->AddLine(255, 0, 0, 0, 0, 1, 1, 0, "A");
    ScriptedDialogs dialogs;
    // Answers are listed in the order the command asks: first the file name, then the closing
    // message.
    dialogs.AnswerFile(JoinPath(dir, "plan.txt")).AnswerMessage(IDOK);
    EXPECT_TRUE(SaveViewDxf(d.frame, dir));
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    const FileDialogRequest &req = dialogs.Calls()[0].file;
    EXPECT_TRUE(req.save);
    EXPECT_EQ(req.filter, "DXF 파일(*.dxf)|*.dxf|모든 파일(*.*)|*.*");
    EXPECT_EQ(req.defaultExt, "dxf");
    EXPECT_EQ(req.initialDir, dir);
    EXPECT_TRUE(req.options & ofOverwritePrompt);
    EXPECT_EQ(dialogs.Calls()[1].text, "DXF 를 저장했습니다.");
    EXPECT_EQ(dialogs.Calls()[1].caption, "확인");
    EXPECT_TRUE(FileExists(JoinPath(dir, "plan.DXF")));

    // Cancel: nothing written, nothing said.  No project: the program folder.
    ScriptedDialogs cancelled;
    // This script is created while the first is still alive, and the calls that follow are
    // recorded here. It holds no message answer, since a cancelled save ends after the file
    // dialog.
    cancelled.CancelFile();
    EXPECT_FALSE(SaveViewDxf(d.frame, ""));
    ASSERT_EQ(cancelled.Calls().size(), 1u);
    EXPECT_EQ(cancelled.Calls()[0].file.initialDir, ProgramFolder());
}

TEST(ViewSave, AnExistingFileUnderTheForcedNameIsAskedAbout)
{
    std::string dir = Folder("view-overwrite");
    std::string existing = JoinPath(dir, "plan.DXF");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // command looks for the file.
    std::ofstream(existing) << "keep me";
    DockedFrame d;
    d->AddLine(255, 0, 0, 0, 0, 1, 1, 0, "A");
    {
        ScriptedDialogs dialogs;
        // The dialog's own overwrite prompt concerns plan.txt, which does not exist. The command
        // has to ask about plan.DXF itself, and after a No it shows no further message.
        dialogs.AnswerFile(JoinPath(dir, "plan.txt")).AnswerMessage(IDNO);
        EXPECT_FALSE(SaveViewDxf(d.frame, dir));
        ASSERT_EQ(dialogs.Calls().size(), 2u);
        EXPECT_NE(dialogs.Calls()[1].text.find(existing), std::string::npos);
        // The mask leaves just the button set, so an icon or default button in the flags does not
        // matter.
        EXPECT_EQ(dialogs.Calls()[1].flags & MB_TYPEMASK, unsigned(MB_YESNO));
        EXPECT_EQ(ReadAll(existing), "keep me");
    }
    {
        ScriptedDialogs dialogs;
        dialogs.AnswerFile(JoinPath(dir, "plan.txt")).AnswerMessage(IDYES).AnswerMessage(IDOK);
        EXPECT_TRUE(SaveViewDxf(d.frame, dir));
        // The old text would not load as a drawing, so a good load shows that the file was
        // replaced.
        EXPECT_TRUE(LoadCadFile(existing).Ok());
    }
    {
        // The name the dialog itself asked about is not asked about twice.
        ScriptedDialogs dialogs;
        dialogs.AnswerFile(existing).AnswerMessage(IDOK);
        EXPECT_TRUE(SaveViewDxf(d.frame, dir));
        EXPECT_EQ(dialogs.Calls().size(), 2u);
    }
}

TEST(ViewSave, NothingWrittenIsReportedAsAFailure)
{
    std::string dir = Folder("view-nodrawing");
    DockedFrame d;
    // ReleaseDrawing does nothing while OwnerWindow is set, so this relies on the frame having no
    // owner.
    d->ReleaseDrawing();  // no drawing
    ScriptedDialogs dialogs;
    dialogs.AnswerFile(JoinPath(dir, "plan.dxf")).AnswerMessage(IDOK);
    EXPECT_FALSE(SaveViewDxf(d.frame, dir));
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_EQ(dialogs.Calls()[1].text, "DXF 저장 실패");
    EXPECT_FALSE(FileExists(JoinPath(dir, "plan.DXF")));

    ScriptedDialogs jpg;
    jpg.AnswerFile(JoinPath(dir, "plan.jpg")).AnswerMessage(IDOK);
    EXPECT_FALSE(SaveViewJpg(d.frame, dir));
    ASSERT_EQ(jpg.Calls().size(), 2u);
    EXPECT_EQ(jpg.Calls()[0].file.filter, "JPG 파일(*.jpg)|*.jpg|모든 파일(*.*)|*.*");
    EXPECT_EQ(jpg.Calls()[1].text, "JPG 저장 실패");
}

TEST(ViewSave, JpgSaveWritesThePicture)
{
    std::string dir = Folder("view-jpg");
    DockedFrame d;
    ScriptedDialogs dialogs;
    // Nothing is added to the frame: an empty drawing still gives a picture, unlike the released
    // drawing in the test above.
    dialogs.AnswerFile(JoinPath(dir, "sect")).AnswerMessage(IDOK);
    EXPECT_TRUE(SaveViewJpg(d.frame, dir));
    EXPECT_EQ(dialogs.Calls()[1].text, "JPG 그림을 저장했습니다.");
    EXPECT_FALSE(QImage(QString::fromStdString(JoinPath(dir, "sect.JPG"))).isNull());
}

TEST(ViewSave, SectionDxfCarriesTheMeasuredPointsOnlyInTheFile)
{
    std::string dir = Folder("view-section");
    DockedFrame d;
    d->AddLine(0, 0, -5, 0, 0, 5, 0, 0, "T-E");
    d->AddOverlayPoint(14, 255, 1, 2, 6, "DG", "");  // the points as the view shows them
    const int before = d->EntityCount();
    int added = 0;
    ScriptedDialogs dialogs;
    dialogs.AnswerFile(JoinPath(dir, "section.dxf")).AnswerMessage(IDOK);
    // The callback puts the points into the view's own frame before the file is written, and the
    // command takes them out afterwards. It must run exactly once, or the counts in the file would
    // double.
    EXPECT_TRUE(SaveViewDxf(d.frame, dir, [&](TframePaintBox &f) {
        ++added;
        AddMeasured(f);
    }));
    EXPECT_EQ(added, 1);
    CadLoadResult r = LoadCadFile(JoinPath(dir, "section.DXF"));
    ASSERT_TRUE(r.Ok());
    // The point and its text. The overlay mark on DG is not written, so the callback is the one
    // source of these entities.
    EXPECT_EQ(Count(*r.document, "DG_Y"), 2);
    EXPECT_EQ(Count(*r.document, "DG_M"), 1);
    EXPECT_EQ(Count(*r.document, "T-E"), 1);
    EXPECT_NE(r.document->FindLayer("DG_Y"), nullptr);
    // Afterwards the view is as it was: no temporary layers, its own drawing
    // and its overlay untouched.
    EXPECT_EQ(d->EntityCount(), before);
    // The layers themselves must go, not just their entities, or they would turn up in the next
    // save.
    EXPECT_EQ(d->GetCADImage()->FindLayer("DG_Y"), nullptr);
    EXPECT_EQ(d->GetCADImage()->FindLayer("DG_M"), nullptr);
    EXPECT_EQ(d->Overlay.size(), 1u);

    // A failure while adding the points is reported as the command's error,
    // and the temporary layers go all the same.
    ScriptedDialogs failing;
    failing.AnswerFile(JoinPath(dir, "section2.dxf")).AnswerMessage(IDOK);
    // The throw comes after the points are added, so there is something to clean up. The exception
    // must not leave SaveViewDxf, which turns it into a message and returns false.
    EXPECT_FALSE(SaveViewDxf(d.frame, dir, [](TframePaintBox &f) {
        AddMeasured(f);
        throw std::runtime_error("grid");
    }));
    EXPECT_EQ(failing.Calls()[1].text, "Error - 145");
    EXPECT_EQ(d->EntityCount(), before);
}

// ---- printer rectangle ------------------------------------------------------------------

TEST(FrameExport, PrintRectIsTheDrawingAtTrueSizeCentredOnThePage)
{
    DockedFrame d;
    d->AddLine(255, 0, 0, 0, 0, 297.9, 210.2, 0, "A");
    const double scale = d->sgPaintBox->View().Scale();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The pixel counts below hold for this resolution alone.
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A3));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    TPrintRect r = d->GetPrintRect(printer, false);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    // The extent of 297.9 counts as 297 whole millimetres: 297 / 25.4 * 600 = 7015.75, hence 7016.
    // The full 297.9 would give 7037. Likewise 210.2 counts as 210, and 4960.63 becomes 4961.
    EXPECT_EQ(r.Right - r.Left, 7016);  // 297 mm at 600 dpi, rounded up
    EXPECT_EQ(r.Bottom - r.Top, 4961);  // 210 mm
    // Read after GetPrintRect, because that call turns the page to landscape and so swaps its
    // width and height.
    QRect page = printer.pageLayout().paintRectPixels(600);
    // The left gap is compared with the right one. An odd number of spare pixels cannot be halved
    // evenly, hence the allowance of 1.
    EXPECT_LE(std::abs(r.Left - (page.width() - r.Right)), 1);
    EXPECT_LE(std::abs(r.Top - (page.height() - r.Bottom)), 1);
    EXPECT_EQ(d->sgPaintBox->View().Scale(), scale);  // the view is not touched
    // The same wide drawing with true as the second argument turns the page to portrait.
    d->GetPrintRect(printer, true);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}
