// Helpers of the frame tests: a frame docked on a panel with a known view, a
// recording owner window, pixel probes.
#pragma once

#include "Controls.h"
#include "fmFrameBox.h"

#include <QApplication>
#include <QColor>
#include <QImage>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Owner window that keeps every message with its text.
class RecordingOwner : public TMessageReceiver {
public:
    std::vector<std::pair<unsigned, std::string>> got;
    void Dispatch(TMessage &m) override
    {
        got.emplace_back(m.Msg, m.LParam ? reinterpret_cast<const char *>(m.LParam) : "");
    }
};

// A panel holding a frame of `w` x `h` pixels whose view shows the drawing
// point (cx, cy) in its middle at `scale` pixels per drawing unit: the
// drawing point (x, y) lies at pixel (w/2 + scale (x - cx), h/2 - scale (y - cy)).
struct DockedFrame {
    std::unique_ptr<TPanel> panel;
    TframePaintBox *frame = nullptr;

    explicit DockedFrame(int w = 400, int h = 300, int tag = 1)
    {
        panel = std::make_unique<TPanel>();
        panel->resize(w, h);
        frame = new TframePaintBox();
        frame->Dock(panel.get());
        frame->SetTag(tag);
        panel->show();
        QApplication::processEvents();
        SetView(0.0, 0.0, 2.0);
    }
    void SetView(double cx, double cy, double scale)
    {
        auto &v = frame->sgPaintBox->View();
        v.SetViewport(frame->sgPaintBox->width(), frame->sgPaintBox->height());
        v.SetView({cx, cy}, scale);
    }
    TframePaintBox &operator*() const { return *frame; }
    TframePaintBox *operator->() const { return frame; }
    QImage Render() const { return frame->sgPaintBox->RenderImage(); }
    // The pixel a drawing point lies in.
    QPoint Px(double x, double y) const
    {
        double px = -1, py = -1;
        frame->DrawingToScreen(px, py, x, y);
        return QPoint(static_cast<int>(px), static_cast<int>(py));
    }
};

// True when a pixel of `colour` lies within `r` pixels of p.
inline bool Near(const QImage &img, QPoint p, QColor colour, int r = 1)
{
    for (int y = p.y() - r; y <= p.y() + r; ++y)
        for (int x = p.x() - r; x <= p.x() + r; ++x)
            if (img.valid(x, y) && QColor(img.pixel(x, y)) == colour)
                return true;
    return false;
}

inline QColor Pixel(const QImage &img, int x, int y) { return QColor(img.pixel(x, y)); }
