// Small builders the pages of every folder are made with: each makes a named
// control (the name is what tests and the settings find it by), and a few lay
// out the common page shapes. Kept in one place so that every page looks and
// behaves alike.
#ifndef PLATFORM_PAGEBUILD_H
#define PLATFORM_PAGEBUILD_H

#include "Containers.h"
#include "StringGrid.h"

#include <initializer_list>
#include <string>

class QBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace PageBuild {

// A page `name` with the tab text `caption`, added at the end of `pager`.
TPage* AddPage(TPager* pager, const std::string& name, const std::string& caption);

// A pager inside `host`, taking the stretch of `layout`.
TPager* NestedPager(QWidget* host, QBoxLayout* layout, const std::string& name);

template <class T>
T* Named(T* control, const char* name)
{
    control->SetName(name);
    return control;
}

TLabel* Label(QWidget* parent, const char* name, const char* caption);
TCheckBox* Check(QWidget* parent, const char* name, const char* caption, bool checked = false);
TButton* Button(QWidget* parent, const char* name, const char* caption);
// A framed group whose children stand one above the other (see AddTo).
TGroupBox* Group(QWidget* parent, const char* name, const char* caption);
TEdit* Edit(QWidget* parent, const char* name, const char* text = "");
TComboBox* Combo(QWidget* parent, const char* name, const TStringList& items = {});
// Makes a label or a list that shows section names take the width its layout gives, never the
// width of a name: a long name (the files keep 255 bytes) would push the page's tools out of
// view. The text is cut at the control's edge.
void NameWidth(QWidget* control);

// A grid with one fixed header row holding `headers`; `cols` columns in all.
TStringGrid* Grid(QWidget* parent, const char* name, int cols, std::initializer_list<const char*> headers);

// A panel a drawing frame docks into.
TPanel* Host(QWidget* parent, const char* name);

// A column `width` pixels wide holding `content`, which scrolls up and down
// when the window is lower than the content: the controls keep their size
// instead of being squeezed together.
QScrollArea* ScrollingColumn(QWidget* parent, QWidget* content, int width);

// A page split into a column of tools on the left (a scrolling column) and the
// views on the right.
struct PageColumns {
    QVBoxLayout* tools;
    QVBoxLayout* views;
};
PageColumns Columns(QWidget* page, int toolWidth = 330);

// Adds `control` below the others in a group made by Group.
void AddTo(QWidget* group, QWidget* control);

// Where more tools go on a page: the tools column of a page made by Columns,
// else the page's own box layout (one is made when it has none).
QBoxLayout* ToolColumn(QWidget* page);

// Two host panels one above the other behind a splitter, taking the stretch of `views`.
TSplitter* SplitViews(QWidget* page, QVBoxLayout* views, const char* name, TPanel* top, TPanel* bottom);

} // namespace PageBuild

#endif
