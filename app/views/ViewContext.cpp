// Small readers of the main window's controls shared by the view drawings.
#include "ViewContext.h"

#include "Controls.h"
#include "Format.h"
#include "StringGrid.h"

bool PageShown(const TPage *page)
{
    // A page without a pager counts as not shown, so both pointers are tested before the pager is
    // asked for its active page.
    return page && page->Pager() && page->Pager()->ActivePage() == page;
}

double EditNumber(const TEdit *edit) { return edit ? LenientFloat(edit->Text()) : 0.0; }

std::string GridCell(const TStringGrid *grid, int col, int row) { return grid ? grid->Cell(col, row) : std::string(); }

TColor OverBreakColour(const TViewContext &ctx) { return ctx.btnYeogul ? ctx.btnYeogul->Color() : clBlue; }

TColor UnderBreakColour(const TViewContext &ctx) { return ctx.btnMigul ? ctx.btnMigul->Color() : clRed; }

// Without the over-break panel, or with a Tag other than 1 on it, the answer is false.
bool PointLabelsAreRowNumbers(const TViewContext &ctx) { return ctx.btnYeogul && ctx.btnYeogul->Tag() == 1; }
