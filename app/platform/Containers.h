// Containers the pages are built of: a framed group box and a splitter whose
// moves can be refused.
#ifndef PLATFORM_CONTAINERS_H
#define PLATFORM_CONTAINERS_H

#include "Controls.h"

#include <QSplitter>

class TGroupBox : public TControlOf<QGroupBox> {
public:
    explicit TGroupBox(QWidget* parent = nullptr, const std::string& caption = {});
    std::string Caption() const { return FromQ(title()); }
    void SetCaption(const std::string& caption) { setTitle(ToQ(caption)); }
};

// A splitter between two panes. Every move, by the user or by UserMoveTo,
// first asks OnCanResize with the new size of the first pane; a refused move
// leaves the panes as they were.
class TSplitter : public TControlOf<QSplitter> {
public:
    explicit TSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);
    // The size of the first pane, in pixels.
    int FirstSize() const;
    // Drags the splitter so that the first pane gets `size` pixels; true when accepted.
    bool UserMoveTo(int size);

    std::function<void(TObject* Sender, int& NewSize, bool& Accept)> OnCanResize;

private:
    bool Ask(int size);
    QList<int> lastSizes_;
    bool restoring_ = false;
};

#endif
