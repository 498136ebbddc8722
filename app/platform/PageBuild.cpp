/*
 * Builds the controls and layouts that pages are made of. The control makers take a parent but
 * mostly leave placing to the caller, who adds the control to a layout, for instance with AddTo
 * for a group. Columns and SplitViews arrange a whole page: tools in a scrolling column on the
 * left, views on the right.
 */
#include "PageBuild.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace PageBuild {

TPage* AddPage(TPager* pager, const std::string& name, const std::string& caption)
{
    auto* page = new TPage(name, caption);
    pager->AddPage(page);
    return page;
}

TPager* NestedPager(QWidget* host, QBoxLayout* layout, const std::string& name)
{
    auto* pager = new TPager(host);
    pager->SetName(name);
    layout->addWidget(pager, 1);
    return pager;
}

TLabel* Label(QWidget* parent, const char* name, const char* caption)
{
    return Named(new TLabel(parent, caption), name);
}

void NameWidth(QWidget* control)
{
    // The width hint is disregarded, so a long text cannot widen the column; the vertical policy
    // is kept.
    control->setSizePolicy(QSizePolicy::Ignored, control->sizePolicy().verticalPolicy());
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // Sizes the box for four characters and an icon instead of its longest item.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(4);
    }
}

TCheckBox* Check(QWidget* parent, const char* name, const char* caption, bool checked)
{
    auto* box = Named(new TCheckBox(parent, caption), name);
    // Set before the caller can connect a handler, so the initial state does not reach one.
    box->SetChecked(checked);
    return box;
}

TButton* Button(QWidget* parent, const char* name, const char* caption)
{
    return Named(new TButton(parent, caption), name);
}

TGroupBox* Group(QWidget* parent, const char* name, const char* caption)
{
    auto* group = Named(new TGroupBox(parent, caption), name);
    // A layout built with the group as its parent installs itself there; AddTo needs it.
    new QVBoxLayout(group);
    return group;
}

TEdit* Edit(QWidget* parent, const char* name, const char* text)
{
    return Named(new TEdit(parent, text), name);
}

TComboBox* Combo(QWidget* parent, const char* name, const TStringList& items)
{
    auto* combo = Named(new TComboBox(parent), name);
    combo->SetItems(items);
    return combo;
}

TStringGrid* Grid(QWidget* parent, const char* name, int cols, std::initializer_list<const char*> headers)
{
    // Two rows: the fixed heading row 0 and one row for data.
    auto* grid = Named(new TStringGrid(parent, cols, 2), name);
    grid->SetFixedRows(1);
    int c = 0;
    for (const char* h : headers) grid->SetCell(c++, 0, h);
    return grid;
}

TPanel* Host(QWidget* parent, const char* name)
{
    auto* panel = Named(new TPanel(parent), name);
    panel->SetColor(RGBColor(24, 26, 30));
    panel->setMinimumSize(50, 50);
    return panel;
}

QScrollArea* ScrollingColumn(QWidget* parent, QWidget* content, int width)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    // The scroll area takes ownership of the content, whose layout has to be in place by now, as
    // Columns sees to.
    scroll->setWidget(content);
    // See-through, as the column was before it scrolled: the page shows behind it.
    scroll->viewport()->setAutoFillBackground(false);
    // Must come after setWidget, which switches background filling on for the widget it is given.
    content->setAutoFillBackground(false);
    // Room for the scroll bar beside the column, so that it never covers it.
    scroll->setFixedWidth(width + scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    return scroll;
}

PageColumns Columns(QWidget* page, int toolWidth)
{
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);
    // Made without a parent, as ScrollingColumn hands it to the scroll area.
    auto* left = new QWidget;
    auto* tools = new QVBoxLayout(left);
    tools->setContentsMargins(0, 0, 0, 0);
    row->addWidget(ScrollingColumn(page, left, toolWidth));
    auto* views = new QVBoxLayout;
    // Stretch 1 gives the views all the width that the fixed-width tool column leaves.
    row->addLayout(views, 1);
    return {tools, views};
}

// The group must already have a layout, as one from Group does.
void AddTo(QWidget* group, QWidget* control) { group->layout()->addWidget(control); }

QBoxLayout* ToolColumn(QWidget* page)
{
    auto* own = qobject_cast<QBoxLayout*>(page->layout());
    // The new layout installs itself on the page, so a second call finds it and returns the same
    // one.
    if (!own) return new QVBoxLayout(page);
    // Columns: a row whose first item is the fixed-width tools widget.
    if (qobject_cast<QHBoxLayout*>(own) && own->count() > 0)
        if (QWidget* left = own->itemAt(0)->widget())
            if (auto* tools = qobject_cast<QVBoxLayout*>(left->layout())) return tools;
    return own;
}

TSplitter* SplitViews(QWidget* page, QVBoxLayout* views, const char* name, TPanel* top, TPanel* bottom)
{
    auto* splitter = Named(new TSplitter(Qt::Vertical, page), name);
    // The order of adding decides the places, first on top; the splitter becomes the parent of
    // both panels.
    splitter->addWidget(top);
    splitter->addWidget(bottom);
    // Starting heights, shared out in the ratio 7 to 5 when the real height differs: 600 pixels
    // give about 350 and 250.
    splitter->setSizes({420, 300});
    views->addWidget(splitter, 1);
    return splitter;
}

} // namespace PageBuild
