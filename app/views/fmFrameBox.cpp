// The frame itself: construction, template, mouse messages, view state,
// overlay list and teardown.
#include "fmFrameBox.h"

#include "Dialogs.h"
#include "FilePaths.h"
#include "Format.h"

#include <QEvent>
#include <QPaintEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The north-arrow picture: 36 x 55 pixels, an arrow under an "N".
QPixmap NorthArrowPicture()
{
    QPixmap pm(36, 55);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1.5));
    QFont f;
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, 36, 16), Qt::AlignCenter, "N");
    QPolygonF left, right;
    left << QPointF(18, 18) << QPointF(8, 52) << QPointF(18, 44);
    right << QPointF(18, 18) << QPointF(28, 52) << QPointF(18, 44);
    p.setBrush(Qt::black);
    p.drawPolygon(left);
    p.setBrush(Qt::white);
    p.drawPolygon(right);
    return pm;
}

}  // namespace

TframePaintBox::TframePaintBox(QWidget *parent) : TControlOf<QFrame>(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    resize(320, 240);

    sgPaintBox = new CadNavigator(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(sgPaintBox);
    sgPaintBox->SetRectZoomEnabled(true);
    sgPaintBox->SetWheelZoomEnabled(true);
    sgPaintBox->setFocusPolicy(Qt::NoFocus);  // no auto focus
    sgPaintBox->OnMouseMove = [this](const CadMouseEvent &e) { sgPaintBoxMouseMove(e); };
    sgPaintBox->OnMouseDown = [this](const CadMouseEvent &e) { sgPaintBoxMouseDown(e); };
    // Left and right presses share one handler, which tells them apart by the event's button when
    // it picks the message.
    sgPaintBox->OnRightDown = [this](const CadMouseEvent &e) { sgPaintBoxMouseDown(e); };
    sgPaintBox->OnDblClick = [this](const CadMouseEvent &e) { sgPaintBoxDblClick(e); };
    sgPaintBox->PaintHook = [this](QPainter &p, const CadViewTransform &v) { PaintOverlayHook(p, v); };
    // The filter lets the frame see the navigator's resize and paint events, which the north
    // arrow, a postponed fit and the paint region depend on.
    sgPaintBox->installEventFilter(this);

    // Canvas texts are crisp, one colour, as the drawing calls draw them.
    canvasFont_.setPixelSize(11);
    canvasFont_.setStyleStrategy(QFont::NoAntialias);

    ImgN = new QLabel(sgPaintBox);
    ImgN->setPixmap(NorthArrowPicture());
    ImgN->setFixedSize(37, 57);
    ImgN->setAttribute(Qt::WA_TranslucentBackground);
    ImgN->hide();

    LoadTemplateAtStart();
    PlaceNorthArrow();
    sgPaintBox->update();
}

TframePaintBox::~TframePaintBox() = default;

std::string TframePaintBox::TemplatePath() { return JoinPath(ProgramFolder(), "Init.dll"); }

void TframePaintBox::Dock(QWidget *host)
{
    if (!host)
        return;
    setParent(host);
    if (!host->layout()) {
        auto *l = new QVBoxLayout(host);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
    }
    host->layout()->addWidget(this);
    // Qt hides a widget when its parent is changed, so the frame has to be shown again after the
    // move.
    show();
    // The page it comes to shows what is drawn: a drawing hidden where the frame was (the scan
    // page keeps its view blank until a station is handed over) is not carried along.
    sgPaintBox->show();
}

void TframePaintBox::LoadTemplateAtStart()
{
    CadLoadResult r = sgPaintBox->LoadFile(TemplatePath());
    // A missing template leaves the frame with no drawing, silently; a drawing
    // that is there but cannot be read is worth telling about.
    if (r.status == CadLoadStatus::Refused || r.status == CadLoadStatus::Failed)
        MessageBox(r.message, "주의", WarnFlags);
}

// Once the drawing is released this gives null, even though the navigator object still exists.
// Most methods here use it as their guard, and a successful LoadDrawing or ResetDrawing makes the
// drawing reachable again.
CadDocument *TframePaintBox::GetCADImage() { return released_ ? nullptr : sgPaintBox->Document(); }
const CadDocument *TframePaintBox::GetCADImage() const { return released_ ? nullptr : sgPaintBox->Document(); }

// The last entity is kept as an index and looked up on each call, because a pointer would dangle
// when the entity vector grows. An index outside the vector gives null. The returned pointer is
// good only until entities are added or removed.
CadEntity *TframePaintBox::LastEntity()
{
    CadDocument *doc = GetCADImage();
    if (!doc || lastEntity_ < 0 || lastEntity_ >= static_cast<int>(doc->Entities.size()))
        return nullptr;
    return &doc->Entities[lastEntity_];
}

void TframePaintBox::LoadDrawing(const std::string &fileName)
{
    sgPaintBox->hide();
    CadLoadResult r = sgPaintBox->LoadFile(fileName);
    // Shown again before the result is tested, so a failed load cannot leave the view hidden when
    // the exception leaves the method.
    sgPaintBox->show();
    if (!r.Ok())
        throw EDrawingLoad(r.message);
    lastEntity_ = -1;
    released_ = false;
    // Every successful load or reset takes a new number from the running count. KeepDrawing stores
    // it with the copy and BringBack restores it, so the number tells which drawing is in the
    // frame. Overlay marks stay here, whereas ResetDrawing clears them.
    resets_ = ++drawings_;
    ZoomExtents();
}

void TframePaintBox::ResetDrawing()
{
    CadLoadResult r = sgPaintBox->LoadFile(TemplatePath());
    if (!r.Ok())
        throw EDrawingLoad(r.message);
    lastEntity_ = -1;
    released_ = false;
    resets_ = ++drawings_;
    Overlay.clear();
    ClearCaptured();
    Refresh();
}

// Fits the drawing first and then, if marks count, widens the view where they would stand out. The
// fit is recorded by FitMarksIn, so ShowsFit can be true only for frames that have gone through
// it.
void TframePaintBox::ZoomExtents()
{
    if (!GetCADImage())
        return;
    sgPaintBox->FitToExtents();
    if (FitTakesMarks) {
        // A view with no size yet fits once it has one (the navigator fits its drawing then too).
        marksFitPending_ = sgPaintBox->width() <= 0 || sgPaintBox->height() <= 0;
        // False, because FitToExtents has just fitted the drawing itself.
        if (!marksFitPending_)
            FitMarksIn(false);
    }
    Refresh();
}

// Meant for after the marks have changed: it refits only while the view is still the one the last
// fit left, so a zoom or pan by the user is never undone.
void TframePaintBox::KeepFit()
{
    if (!FitTakesMarks || !GetCADImage() || !ShowsFit())
        return;
    if (FitMarksIn(true))
        Refresh();
}

bool TframePaintBox::ShowsFit() const
{
    const CadViewTransform &v = sgPaintBox->View();
    // Exact comparison of doubles works here because the stored centre and scale were read back
    // from this same view, so they are equal until something sets the view anew.
    return fitShown_ && v.Centre().u == fitCentre_.u && v.Centre().v == fitCentre_.v && v.Scale() == fitScale_;
}

// Returns false without touching the recorded fit when the drawing has no valid extents or the
// view has no size. Otherwise the resulting view is recorded as the fit, whether or not the marks
// changed it.
bool TframePaintBox::FitMarksIn(bool fitDrawing)
{
    // The navigator's own fit leaves this much of the view free on each side.
    constexpr double kMargin = 0.02;
    CadViewTransform &v = sgPaintBox->View();
    const int w = sgPaintBox->width(), h = sgPaintBox->height();
    v.SetViewport(w, h);
    const CadBox box = CadViewExtents(*GetCADImage(), v.Projection());
    if (!box.valid || w <= 0 || h <= 0)
        return false;
    // Starting again from the drawing's own fit lets the view close in when marks have gone; from
    // the wider view the remaining marks would pass as inside and nothing would change.
    if (fitDrawing)
        v.FitTo(box, kMargin);
    std::vector<TFitMark> marks = OverlayFitMarks();
    // Mark offsets are in pixels around the projected point. In a 1000 by 500 view the margins are
    // 20 and 10, so a mark at pixel 40 reaching 30 to the left ends at 10, outside the margin, and
    // forces a refit.
    const double mx = kMargin * w, my = kMargin * h;
    // Marks that lie inside the drawing's fit leave it as it is.
    const bool inside = std::all_of(marks.begin(), marks.end(), [&](const TFitMark &m) {
        const CadViewPoint p = v.ViewToPixel({m.u, m.v});
        return p.u + m.left >= mx && p.u + m.right <= w - mx && p.v + m.top >= my && p.v + m.bottom <= h - my;
    });
    if (!inside) {
        // The four corners of the drawing join as marks without pixel size, so the new fit still
        // holds the whole drawing and not just the marks.
        for (double u : {box.minX, box.maxX})
            for (double y : {box.minY, box.maxY})
                marks.push_back({u, y, 0, 0, 0, 0});
        const TMarkFit fit = FitMarks(marks, w, h, mx, my, v.Scale());
        if (fit.ok)
            v.SetView({fit.u, fit.v}, fit.scale);
    }
    fitShown_ = true;
    fitCentre_ = v.Centre();
    fitScale_ = v.Scale();
    return true;
}

void TframePaintBox::RotateView(int direction)
{
    if (!GetCADImage())
        return;
    sgPaintBox->SetViewDirection(direction);
    Refresh();
}

std::optional<TKeptDrawing> TframePaintBox::KeepDrawing() const
{
    const CadDocument *doc = GetCADImage();
    if (!doc)
        return std::nullopt;
    // Document and marks are copied, so later changes in the frame do not reach the kept state.
    // The width is stored for rescaling, and the fit flag is set only if the view is still an
    // untouched fit.
    TKeptDrawing k{*doc, {}, sgPaintBox->View(), static_cast<double>(width()), FitTakesMarks && ShowsFit(), resets_};
    k.Marks.reserve(Overlay.size());
    for (const auto &e : Overlay)
        k.Marks.push_back(*e);
    return k;
}

void TframePaintBox::BringBack(const TKeptDrawing &kept)
{
    if (!GetCADImage())
        return;
    // The navigator gets its own copy, so the same kept drawing can be brought back more than
    // once.
    sgPaintBox->SetDocument(std::make_unique<CadDocument>(kept.Drawing));
    lastEntity_ = -1;
    resets_ = kept.Id;
    Overlay.clear();
    for (const TTmpEntity &e : kept.Marks)
        Overlay.push_back(std::make_unique<TTmpEntity>(e));
    ClearCaptured();
    // The recorded fit belonged to the drawing just replaced. A kept fit is made anew for the
    // present size, which records it again; any other view comes back as it was.
    fitShown_ = false;
    if (kept.Fit) {
        ZoomExtents();
        return;
    }
    CadViewTransform &v = sgPaintBox->View();
    v = kept.View;
    v.SetViewport(sgPaintBox->width(), sgPaintBox->height());
    // Kept in a panel of another width: the zoom follows the width, as a moved frame's does.
    const double now = width();
    // Kept at a width of 800 and brought back at 400, the zoom factor is 0.5, so about the same
    // width of drawing stays in view.
    if (kept.Width > 0.0 && now > 0.0 && now != kept.Width)
        sgPaintBox->ZoomRelative(now / kept.Width);
    Refresh();
}

int TframePaintBox::EntityCount() const
{
    const CadDocument *doc = GetCADImage();
    return doc ? static_cast<int>(doc->EntityCount()) : 0;
}

void TframePaintBox::Refresh()
{
    // The transient image is dropped as a whole before the repaint; RefreshArea is the way to keep
    // the rest of it.
    ClearTransient();
    sgPaintBox->update();
}

void TframePaintBox::ClearTransient() { transient_ = QImage(); }

void TframePaintBox::SetShowNorthArrow(bool on)
{
    ShowNorthArrow = on;
    ImgN->setVisible(on);
    if (on) {
        PlaceNorthArrow();
        ImgN->raise();
    }
    update();
}

void TframePaintBox::PlaceNorthArrow()
{
    // Anchored to the top right: 16 pixels from the top, 19 from the right edge.
    ImgN->move(sgPaintBox->width() - 19 - ImgN->width(), 16);
}

bool TframePaintBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sgPaintBox && event->type() == QEvent::Resize) {
        PlaceNorthArrow();
        // A fit asked for while the view had no size is made up for at the first usable size;
        // ZoomExtents then clears the flag, so later resizes do not refit.
        if (marksFitPending_ && sgPaintBox->width() > 0 && sgPaintBox->height() > 0)
            ZoomExtents();
    }
    if (watched == sgPaintBox && event->type() == QEvent::Paint) {
        // The region is noted before the navigator handles the event, since the filter runs first.
        // The event is then passed on, so painting goes ahead as usual.
        paintArea_ = static_cast<QPaintEvent *>(event)->region();
        paintAreaPending_ = true;
    }
    return TControlOf<QFrame>::eventFilter(watched, event);
}

// Pairs with RestoreView around a move or resize of the frame: it notes the width and whether the
// view is an untouched fit, not the view itself.
void TframePaintBox::SaveView()
{
    if (!GetCADImage())
        return;
    SavedCentre = QPoint(sgPaintBox->width() / 2, sgPaintBox->height() / 2);
    SavedClientWidth = width();
    savedFit_ = FitTakesMarks && ShowsFit();
}

void TframePaintBox::RestoreView()
{
    if (!GetCADImage())
        return;
    // A view nobody zoomed or panned since its fit is fitted again to its new size: scaled by the
    // width alone, a drawing fitted in a tall panel would stand out of a wide, low one.
    if (savedFit_) {
        // Cleared before the fit, so a further RestoreView without a new SaveView follows the
        // width instead.
        savedFit_ = false;
        ZoomExtents();
        return;
    }
    // A frame that had no width, or has none now, gives no scale to follow.
    double now = width();
    if (SavedClientWidth <= 0.0 || now <= 0.0)
        return;
    sgPaintBox->View().SetViewport(sgPaintBox->width(), sgPaintBox->height());
    sgPaintBox->ZoomRelative(now / SavedClientWidth);
    Refresh();
}

void TframePaintBox::ClearCaptured() { Captured.clear(); }

void TframePaintBox::ReleaseDrawing()
{
    // A frame that still has an owner window keeps its drawing; the owner must be cleared before
    // this call has any effect.
    if (OwnerWindow)
        return;
    Overlay.clear();
    Captured.clear();
    sgPaintBox->ClearDocument();
    lastEntity_ = -1;
    released_ = true;
}

// ---- mouse ---------------------------------------------------------------------------

std::string TframePaintBox::MouseText(const CadMouseEvent &e) const { return FormatC("%.3f,%.3f,%d", e.x, e.y, Tag()); }

void TframePaintBox::SendMouse(unsigned msg, const std::string &text)
{
    // The text lives until the send returns; the receiver reads it during the call.
    SendMessage(OwnerWindow, msg, 0, reinterpret_cast<intptr_t>(text.c_str()));
}

void TframePaintBox::sgPaintBoxMouseMove(const CadMouseEvent &e)
{
    if (!GetCADImage())
        return;
    LastMouseText = MouseText(e);
    // A local copy is sent, so a mouse event handled during the send may change LastMouseText
    // without altering the text the receiver is reading.
    std::string text = LastMouseText;
    SendMouse((e.buttons & Qt::LeftButton) ? WM_FRAME_MOUSEDRAG : WM_FRAME_MOUSEMOVE, text);
}

void TframePaintBox::sgPaintBoxMouseDown(const CadMouseEvent &e)
{
    if (!GetCADImage())
        return;
    LastMouseText = MouseText(e);
    // Kept apart from LastMouseText because the double-click sends this position later, after
    // moves may have overwritten the other.
    LastDownText = LastMouseText;
    std::string text = LastMouseText;
    SendMouse(e.button == Qt::RightButton ? WM_FRAME_RBUTTONDOWN : WM_FRAME_MOUSEDOWN, text);
}

void TframePaintBox::sgPaintBoxDblClick(const CadMouseEvent &)
{
    if (!GetCADImage())
        return;
    // The position of the button-down before it: mouse moves since then do
    // not count (LastMouseText follows them).
    std::string text = LastDownText;
    SendMouse(WM_FRAME_DBLCLICK, text);
}

// ---- overlay -------------------------------------------------------------------------

namespace {

std::unique_ptr<TTmpEntity> NewMark(const char *kind, int count, std::string group, std::string name)
{
    auto e = std::make_unique<TTmpEntity>();
    e->Kind = kind;
    e->SetCount(count);
    // A name that sorts below a blank (empty, or a control character first) takes the group.
    if (name < std::string(" "))
        name = group;
    e->Group = std::move(group);
    e->Name = std::move(name);
    return e;
}

}  // namespace

void TframePaintBox::AddOverlayPoint(int kind, TColor colour, double x, double y, int size, std::string group,
                                     std::string name)
{
    auto e = NewMark("PT", 1, std::move(group), std::move(name));
    e->X[0] = x;
    e->Y[0] = y;
    // The point kind travels as decimal text in the mark's Text field, so a reader has to turn it
    // back into a number.
    e->Text = std::to_string(kind);
    e->Colour = colour;
    e->Size = size;
    Overlay.push_back(std::move(e));
}

void TframePaintBox::AddOverlayLine(TColor colour, int width, double x1, double y1, double x2, double y2,
                                    std::string group, std::string name)
{
    auto e = NewMark("LINE", 2, std::move(group), std::move(name));
    e->X[0] = x1;
    e->Y[0] = y1;
    e->X[1] = x2;
    e->Y[1] = y2;
    e->Colour = colour;
    e->Size = width;
    Overlay.push_back(std::move(e));
}

void TframePaintBox::AddOverlayText(std::string text, TColor colour, double x, double y, std::string group,
                                    std::string name)
{
    auto e = NewMark("TEXT", 1, std::move(group), std::move(name));
    e->X[0] = x;
    e->Y[0] = y;
    e->Z[0] = 0.0;
    e->Text = std::move(text);
    e->Colour = colour;
    Overlay.push_back(std::move(e));
}

void TframePaintBox::AddOverlayLineEndText(std::string text, TColor colour, double x1, double y1, double x2,
                                           double y2, double angle, std::string group, std::string name,
                                           bool readsOutward)
{
    auto e = NewMark("TEXT_LINE_END", 2, std::move(group), std::move(name));
    e->X[0] = x1;
    e->Y[0] = y1;
    e->X[1] = x2;
    e->Y[1] = y2;
    // The Z values are not heights for this kind of mark: the first carries the angle, the second
    // is 2 for text that reads outward and 0 otherwise.
    e->Z[0] = angle;
    e->Z[1] = readsOutward ? 2.0 : 0.0;
    e->Text = std::move(text);
    e->Colour = colour;
    Overlay.push_back(std::move(e));
}

void TframePaintBox::RemoveOverlay(const std::string &name)
{
    if (Overlay.empty())
        return;
    // "ALL" is reserved: it empties the list, so a mark of that name cannot be removed alone.
    if (name == "ALL") {
        Overlay.clear();
    } else {
        // Marks of other names keep their order, and so their painting order.
        std::erase_if(Overlay, [&](const std::unique_ptr<TTmpEntity> &e) { return e->Name == name; });
    }
    Refresh();
}

void TframePaintBox::ClearOverlay()
{
    Overlay.clear();
    Refresh();
}

// Takes the marks of these names out of the list so the caller can add their replacements, then
// EndOverlayUpdate compares old with new and repaints only what differs. Nothing is repainted
// here, so each call needs its EndOverlayUpdate; an update still open is ended first.
void TframePaintBox::BeginOverlayUpdate(std::vector<std::string> names)
{
    if (updating_)
        EndOverlayUpdate();
    auto taken = [&](const std::unique_ptr<TTmpEntity> &e) {
        return std::find(names.begin(), names.end(), e->Name) != names.end();
    };
    const auto firstTaken = std::find_if(Overlay.begin(), Overlay.end(), taken);
    // The short repaint needs the taken marks to be the last ones, since new marks go to the end.
    // Taking B from A, B, B keeps the painting order; taking it from B, A, B does not. With none
    // taken the range is empty and this is true.
    updateWasTail_ = std::all_of(firstTaken, Overlay.end(), taken);
    updateOld_.clear();
    for (auto &e : Overlay)
        if (taken(e))
            updateOld_.push_back(std::move(e));
    // Moving marks out left null pointers in the list; they must go before the size is taken as
    // the start of the new marks.
    std::erase(Overlay, nullptr);
    updateStart_ = Overlay.size();
    updating_ = true;
}

void TframePaintBox::EndOverlayUpdate()
{
    if (!updating_)
        return;
    updating_ = false;
    const std::vector<std::unique_ptr<TTmpEntity>> old = std::move(updateOld_);
    updateOld_.clear();
    // The smaller value guards the unsigned subtraction if the list was shortened meanwhile: with
    // a start of 10 and 3 marks left, the count is 0 instead of wrapping round.
    const std::size_t added = Overlay.size() - std::min(updateStart_, Overlay.size());
    // Old and new marks can be paired by position only when the order held and the counts match;
    // otherwise the whole view is repainted, unless there was nothing before and nothing now.
    if (!updateWasTail_ || added != old.size()) {
        if (added > 0 || !old.empty())
            Refresh();
        return;
    }
    QRegion changed;
    for (std::size_t i = 0; i < added; ++i) {
        const TTmpEntity &now = *Overlay[updateStart_ + i];
        if (now == *old[i])
            continue;
        // Both bounds are needed: the old one to wipe the mark from where it was, the new one to
        // paint it where it is.
        changed += MarkBounds(*old[i]);
        changed += MarkBounds(now);
    }
    if (!changed.isEmpty())
        RefreshArea(changed);
}

void TframePaintBox::RefreshArea(const QRegion &area)
{
    if (!transient_.isNull()) {
        QPainter p(&transient_);
        // Clear mode makes the pixels transparent; in the default mode, filling with a transparent
        // colour would leave them unchanged. The transient image outside the area is kept.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        for (const QRect &r : area)
            p.fillRect(r, Qt::transparent);
    }
    sgPaintBox->update(area);
}
