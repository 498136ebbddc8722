// Overlay marks replaced in place: what is repainted, the order the marks end
// in, and that the screen after a repaint of part of the view shows what a
// view painted whole would.
#include "FrameTestSupport.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records the areas of a widget's paint events.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget *w) : w_(w) { w_->installEventFilter(this); }
    ~PaintRecorder() override { w_->removeEventFilter(this); }
    PaintRecorder(const PaintRecorder &) = delete;
    PaintRecorder &operator=(const PaintRecorder &) = delete;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            areas.push_back(static_cast<QPaintEvent *>(e)->region());
        return false;
    }
    // The paints since the last call, once the pending events ran.
    std::vector<QRegion> Take()
    {
        QApplication::processEvents();
        return std::exchange(areas, {});
    }
    std::vector<QRegion> areas;

private:
    QWidget *w_;
};

// A set of marks named "M": a point, a line, a text and a line-end text, each
// moved by the case's offsets.
struct Marks {
    double pt = 0, line = 0, text = 0, end = 0;
    std::string label = "12.345";
};

void AddMarks(TframePaintBox &f, const Marks &m)
{
    f.AddOverlayPoint(14, clRed, -60 + m.pt, 40, 8, "M", "M");
    f.AddOverlayLine(clBlue, 0, -60, -40, -30 + m.line, -20, "M", "M");
    f.AddOverlayText("Text", clBlack, 40 + m.text, 40, "M", "M");
    f.AddOverlayLineEndText(m.label, clRed, 30, -30, 50 + m.end, -50, 30, "M", "M", false);
}

void Replace(TframePaintBox &f, const Marks &m)
{
    f.BeginOverlayUpdate({"M"});
    AddMarks(f, m);
    f.EndOverlayUpdate();
}

std::vector<TTmpEntity> Copy(const TframePaintBox &f)
{
    std::vector<TTmpEntity> out;
    for (const auto &e : f.Overlay)
        out.push_back(*e);
    return out;
}

// What the navigator shows now: what its paints so far left on the screen.
QImage Shown(const DockedFrame &d)
{
    QApplication::processEvents();
    QWidget *nav = d->sgPaintBox;
    const QPoint at = nav->mapTo(nav->window(), QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(nav->window()->winId(), at.x(), at.y(), nav->width(), nav->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The same marks painted whole on a frame of their own.
QImage PaintedWhole(const TframePaintBox &f, int w, int h, double scale)
{
    DockedFrame twin(w, h);
    twin.SetView(0, 0, scale);
    for (const auto &e : f.Overlay)
        twin->Overlay.push_back(std::make_unique<TTmpEntity>(*e));
    return twin.Render().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// The pixels where two sets of marks, each painted alone, differ.
std::vector<QPoint> Differing(const Marks &a, const Marks &b)
{
    DockedFrame fa(400, 300), fb(400, 300);
    AddMarks(*fa, a);
    AddMarks(*fb, b);
    const QImage ia = fa.Render(), ib = fb.Render();
    std::vector<QPoint> out;
    for (int y = 0; y < ia.height(); ++y)
        for (int x = 0; x < ia.width(); ++x)
            if (ia.pixel(x, y) != ib.pixel(x, y))
                out.emplace_back(x, y);
    return out;
}

TEST(OverlayUpdate, OnlyTheBoxesOfChangedMarksAreRepainted)
{
    DockedFrame d(400, 300);
    PaintRecorder paints(d->sgPaintBox);
    const auto whole = QRegion(d->sgPaintBox->rect());
    struct Case {
        const char *what;
        Marks now;
        std::function<void()> before;  // done to the overlay before the update
        std::vector<std::pair<double, double>> untouched;  // drawing points left as they are
        bool all;                      // the whole view repainted
    } cases[] = {
        {"nothing changed", {}, nullptr, {}, false},
        {"the point moved", {10, 0, 0, 0}, nullptr, {{40, 40}, {-45, -30}}, false},
        {"the line's end moved", {10, 8, 0, 0}, nullptr, {{40, 40}, {-50, 40}}, false},
        {"the text moved", {10, 8, -15, 0}, nullptr, {{-50, 40}, {60, -60}}, false},
        {"the label's line end moved", {10, 8, -15, 20}, nullptr, {{40, 40}, {-50, 40}}, false},
        {"the label's text changed", {10, 8, -15, 20, "7"}, nullptr, {{40, 40}}, false},
        {"a mark of another name added on top", {10, 8, -15, 20, "7"},
         [&] { d->AddOverlayPoint(14, clBlue, 0, 0, 4, "K", "K"); }, {}, true},
    };
    AddMarks(*d, {});
    paints.Take();
    Marks shown;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before) {
            c.before();
            paints.Take();
        }
        Replace(*d, c.now);
        const std::vector<QRegion> got = paints.Take();
        const std::vector<QPoint> changed = Differing(shown, c.now);
        shown = c.now;
        if (!c.all && changed.empty()) {
            EXPECT_TRUE(got.empty());
            continue;
        }
        ASSERT_EQ(got.size(), 1u);
        if (c.all) {
            EXPECT_EQ(got[0], whole);
            continue;
        }
        EXPECT_NE(got[0], whole);
        // Every pixel that changed is repainted; the marks that did not change are not.
        int missed = 0;
        for (const QPoint &p : changed)
            missed += !got[0].contains(p);
        EXPECT_EQ(missed, 0) << "of " << changed.size();
        for (auto [x, y] : c.untouched)
            EXPECT_FALSE(got[0].contains(d.Px(x, y))) << x << "," << y;
    }
    // The marks now lie after the other one, as removing and adding them would leave them.
    ASSERT_EQ(d->Overlay.size(), 5u);
    EXPECT_EQ(d->Overlay[0]->Name, "K");

    // A mark fewer: all of the view again; nothing replaced by nothing: no repaint.
    d->BeginOverlayUpdate({"M"});
    d->AddOverlayPoint(14, clRed, -60, 40, 8, "M", "M");
    d->EndOverlayUpdate();
    auto got = paints.Take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], whole);
    d->BeginOverlayUpdate({"nothing"});
    d->EndOverlayUpdate();
    EXPECT_TRUE(paints.Take().empty());
}

TEST(OverlayUpdate, TheMarksEndAsRemovingAndAddingThemWould)
{
    // Marks of two names interleaved with others; the update names both.
    const auto fill = [](TframePaintBox &f, double shift) {
        f.AddOverlayPoint(14, clRed, 0, 0, 4, "A", "A");
        f.AddOverlayPoint(14, clRed, 1 + shift, 0, 4, "Y", "Y");
        f.AddOverlayPoint(14, clRed, 2, 0, 4, "B", "B");
        f.AddOverlayLine(clBlue, 0, 0, 0, 3 + shift, 3, "N", "N");
    };
    DockedFrame updated, removed;
    fill(*updated, 0);
    fill(*removed, 0);
    updated->BeginOverlayUpdate({"Y", "N"});
    updated->AddOverlayPoint(14, clRed, 1.5, 0, 4, "Y", "Y");
    updated->AddOverlayLine(clBlue, 0, 0, 0, 3.5, 3, "N", "N");
    updated->EndOverlayUpdate();
    removed->RemoveOverlay("Y");
    removed->RemoveOverlay("N");
    removed->AddOverlayPoint(14, clRed, 1.5, 0, 4, "Y", "Y");
    removed->AddOverlayLine(clBlue, 0, 0, 0, 3.5, 3, "N", "N");
    EXPECT_EQ(Copy(*updated), Copy(*removed));
    std::vector<std::string> names;
    for (const auto &e : updated->Overlay)
        names.push_back(e->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "Y", "N"}));
}

TEST(OverlayUpdate, AfterARepaintOfPartOfTheViewTheScreenShowsTheWholePicture)
{
    constexpr int kW = 400, kH = 300;
    constexpr double kScale = 2.0;
    DockedFrame d(kW, kH);
    d.SetView(0, 0, kScale);
    // Crowded marks, as many measured points are: labels overlap their neighbours.
    const auto row = [&](TframePaintBox &f, int i, double out) {
        const double a = -1.2 + 0.08 * i, r = 40 + out;
        const double x = r * std::sin(a), y = r * std::cos(a);
        f.AddOverlayPoint(14, i % 2 ? clRed : clBlue, x, y, 8, "M", "M");
        f.AddOverlayLine(clBlue, 0, 40 * std::sin(a), 40 * std::cos(a), x, y, "M", "M");
        f.AddOverlayText(std::to_string(i), clBlack, x, y, "M", "M");
        f.AddOverlayLineEndText(std::to_string(i) + ".0000", clRed, 40 * std::sin(a), 40 * std::cos(a), x, y,
                                90 - a * 57.3, "M", "M", i % 2 == 0);
    };
    // A long label whose line ends far from the moved row runs across it.
    const auto across = [](TframePaintBox &f) {
        f.AddOverlayLineEndText("0123456789.0123456789", clBlack, -90, 42, -70, 42, 0, "M", "M", true);
    };
    across(*d);
    for (int i = 0; i < 30; ++i)
        row(*d, i, 3);
    // The whole overlay painted at once leaves a copy over the view, as the drawings do.
    d->sgPaintBoxPaint();
    ASSERT_EQ(Shown(d), PaintedWhole(*d, kW, kH, kScale));
    const int escapement = d->CanvasFontEscapement();
    ASSERT_NE(escapement, 0) << "the last mark is a turned text";

    PaintRecorder paints(d->sgPaintBox);
    for (double out : {6.0, -4.0, 12.0}) {
        SCOPED_TRACE(out);
        d->BeginOverlayUpdate({"M"});
        across(*d);
        for (int i = 0; i < 30; ++i)
            row(*d, i, i == 14 ? out : 3);
        d->EndOverlayUpdate();
        const QImage shown = Shown(d);
        const std::vector<QRegion> got = paints.Take();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_NE(got[0], QRegion(d->sgPaintBox->rect())) << "only part of the view";
        EXPECT_EQ(shown, PaintedWhole(*d, kW, kH, kScale));
        // The marks not painted still leave the canvas font as painting them would.
        EXPECT_EQ(d->CanvasFontEscapement(), escapement);
    }
}
