// Export of a frame: its drawing as DXF, a picture of what it shows, and the
// printer rectangle of its drawing at true size.
#include "fmFrameBox.h"

#include "CadFile.h"
#include "Dialogs.h"
#include "FilePaths.h"

#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <cmath>

// Writes the frame's drawing to a file and works out where it belongs on a printed page.
// ExportView is led by the kind: 1 writes the document itself as DXF, 3 saves the picture from
// GrabView as JPEG, and another kind gets an empty name here and false there. SaveDxf takes the
// name as given and reports the outcome in a message box.
std::string TframePaintBox::ExportFileName(const std::string &fileName, int kind)
{
    if (kind == 1)
        return ChangeFileExt(fileName, ".DXF");
    if (kind == 3)
        return ChangeFileExt(fileName, ".JPG");
    return {};
}

QImage TframePaintBox::GrabView()
{
    QImage img(size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // The navigator fills the frame: the drawing with grid, scale bar and
    // overlay, then the north arrow where it floats.
    QImage view = sgPaintBox->RenderImage(sgPaintBox->size(), true);
    p.drawImage(sgPaintBox->geometry().topLeft(), view);
    if (ShowNorthArrow && ImgN->isVisibleTo(this) && !ImgN->pixmap().isNull())
        p.drawPixmap(sgPaintBox->geometry().topLeft() + ImgN->geometry().topLeft(), ImgN->pixmap());
    return img;
}

bool TframePaintBox::ExportView(const std::string &fileName, int kind)
{
    const CadDocument *doc = GetCADImage();
    if (!doc)
        return false;
    std::string name = ExportFileName(fileName, kind);
    if (kind == 1)
        return WriteDxfFile(*doc, name);
    if (kind == 3) {
        QImage img = GrabView();
        return img.save(QString::fromStdString(name), "JPEG", 90);
    }
    return false;
}

bool TframePaintBox::SaveDxf(const std::string &fileName)
{
    const CadDocument *doc = GetCADImage();
    if (!doc)
        return false;
    bool ok = WriteDxfFile(*doc, fileName);
    MessageBox(ok ? "DXF 저장 완료" : "DXF 저장 실패", "주의", MB_OK | MB_TOPMOST | MB_TASKMODAL);
    return ok;
}

TPrintRect TframePaintBox::GetPrintRect(QPrinter &printer, bool portrait)
{
    // The orientation has to be set before the page is measured below, and the printer keeps it
    // afterwards.
    printer.setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    const CadDocument *doc = GetCADImage();
    if (!doc)
        return {};
    CadBox box = doc->Extents();
    // A drawing unit counts as one millimetre, and fractions are dropped. At 254 dots per inch a
    // width of 180.6 becomes 180 and then 1800 dots; on a printable width of 2000 it runs from 100
    // to 1900. A drawing larger than the page gets a negative left or top.
    double w = std::trunc(box.maxX - box.minX), h = std::trunc(box.maxY - box.minY);
    double dpmmX = printer.resolution() / 25.4, dpmmY = printer.resolution() / 25.4;
    double pw = std::ceil(w * dpmmX), ph = std::ceil(h * dpmmY);
    QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    double PW = page.width(), PH = page.height();
    int left = static_cast<int>(std::trunc((PW - pw) * 0.5));
    int top = static_cast<int>(std::trunc((PH - ph) * 0.5));
    int right = static_cast<int>(std::trunc((PW - pw) * 0.5 + pw));
    int bottom = static_cast<int>(std::trunc((PH - ph) * 0.5 + ph));
    return {left, top, right, bottom};
}
