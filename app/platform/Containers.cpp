/*
 * Builds the containers pages are made of and lets a listener veto splitter moves. A drag is
 * reported after Qt has moved the panes, so a refusal puts back the sizes held in lastSizes_, if
 * there are any. UserMoveTo asks first and moves on consent. Both go through Ask.
 */
#include "Containers.h"

TGroupBox::TGroupBox(QWidget* parent, const std::string& caption) : TControlOf<QGroupBox>(parent)
{
    SetCaption(caption);
}

TSplitter::TSplitter(Qt::Orientation orientation, QWidget* parent) : TControlOf<QSplitter>(orientation, parent)
{
    setChildrenCollapsible(false);
    // A drag by the user: ask, and put the panes back when refused.
    connect(this, &QSplitter::splitterMoved, this, [this](int, int) {
        if (restoring_) return;
        if (Ask(FirstSize())) {
            lastSizes_ = sizes();
        } else if (!lastSizes_.isEmpty()) {
            restoring_ = true;
            setSizes(lastSizes_);
            restoring_ = false;
        }
    });
}

int TSplitter::FirstSize() const
{
    const QList<int> s = sizes();
    return s.isEmpty() ? 0 : s.first();
}

bool TSplitter::Ask(int size)
{
    bool accept = true;
    int newSize = size;
    if (OnCanResize) OnCanResize(this, newSize, accept);
    return accept;
}

bool TSplitter::UserMoveTo(int size)
{
    if (!UserCanReach() || count() < 2) return false;
    if (!Ask(size)) return false;
    QList<int> s = sizes();
    int total = 0;
    for (int v : s) total += v;
    s[0] = size;
    // With sizes 100, 200 and 50 and 150 asked for, the total is 350; the second pane gets 350 -
    // 150 - 50 = 150 and the third keeps its 50.
    s[1] = std::max(0, total - size - [&] {
        int rest = 0;
        for (int i = 2; i < s.size(); ++i) rest += s[i];
        return rest;
    }());
    restoring_ = true;
    setSizes(s);
    restoring_ = false;
    lastSizes_ = sizes();
    return true;
}
