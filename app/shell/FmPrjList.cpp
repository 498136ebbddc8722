/*
 * Builds a fixed-size modal picker of projects and hands the caller a file path. The constructor
 * lays out the grid and buttons and wires their events to the handlers; filling the rows is left
 * to the caller. Double click and the apply button both end in Choose, which stores the path
 * before closing with mrOk. Cancelling leaves SelectedFile untouched, so the modal result must be
 * checked before the path is used.
 */
#include "FmPrjList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

TFPrjList::TFPrjList(QWidget* owner) : TForm(owner)
{
    setObjectName("FPrjList");
    SetCaption("프로젝트 리스트");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Closing only hides the form, so SelectedFile can still be read afterwards.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(903, 287);
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(clBlack));
    setPalette(p);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    Grid = new TStringGrid(this, 2, 2);
    Grid->SetName("Grid");
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(0);
    Grid->SetOptions(0);  // a list to choose from, not to edit
    Grid->SetCell(0, 0, "프로젝트");
    Grid->SetCell(1, 0, "프로젝트 파일");
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Grid->SetColWidths(0, 200);
    Grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    AdvGlowButton1 = new TButton(this, "적 용");
    AdvGlowButton1->SetName("AdvGlowButton1");
    AdvGlowButton2 = new TButton(this, "취 소");
    AdvGlowButton2->SetName("AdvGlowButton2");
    buttons->addWidget(AdvGlowButton1);
    buttons->addWidget(AdvGlowButton2);
    layout->addLayout(buttons);

    Grid->OnDblClickCell = [this](TObject*, int row, int col) { GridDblClickCell(row, col); };
    AdvGlowButton1->OnClick = [this](TObject*) { AdvGlowButton1Click(); };
    AdvGlowButton2->OnClick = [this](TObject*) { AdvGlowButton2Click(); };
    FormCreate();
}

void TFPrjList::FormCreate() { SelectedFile.clear(); }

void TFPrjList::Choose(int row)
{
    // Cells are addressed column first: column 1 holds the file path, column 0 only the name
    // shown.
    SelectedFile = Grid->Cell(1, row);
    SetModalResult(mrOk);
}

void TFPrjList::GridDblClickCell(int ARow, int) { Choose(ARow); }

void TFPrjList::AdvGlowButton1Click() { Choose(Grid->Row()); }

void TFPrjList::AdvGlowButton2Click() { SetModalResult(mrCancel); }
