/*
 * Fills a grid with the instrument stations read from a history file, lets one be picked, and
 * writes the list back on acceptance. HistoryPath has to be set before LoadIpt, and SaveIpt writes
 * to the same path. Selecting a row records its number and coordinates in SelRow, SelN, SelE and
 * SelZ, where SelRow -1 means that no usable row is recorded. A double click and the apply button
 * both end in CloseWithOk, which saves before it sets mrOk.
 */
#include "FmIpt.h"

#include "Format.h"
#include "SurveyFiles.h"
#include "TextCodec.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {
void Warn(const std::string& text) { MessageBox(text, "주의", WarnFlags); }
} // namespace

TFIpt::TFIpt(QWidget* owner) : TForm(owner)
{
    SetCaption("기계점 목록");
    setWindowFlag(Qt::FramelessWindowHint, true);
    auto* l = new QVBoxLayout(this);
    AdvPanel1 = new TPanel(this, "기계점 목록");
    AdvPanel1->SetName("AdvPanel1");
    AdvPanel1->setFixedHeight(24);
    l->addWidget(AdvPanel1);
    GridNEZ = new TStringGrid(this, 4, 20);
    GridNEZ->SetName("GridNEZ");
    GridNEZ->SetFixedRows(1);
    GridNEZ->SetFixedCols(1);
    GridNEZ->Cells(1, 0) = "N";
    GridNEZ->Cells(2, 0) = "E";
    GridNEZ->Cells(3, 0) = "Z";
    GridNEZ->SetOptions(goRowSelect);
    GridNEZ->SetAllowInsertRow(true);
    GridNEZ->SetAllowDeleteRow(true);
    // A station's row shows its own number, kept through rows inserted and deleted above it.
    GridNEZ->SetRowNumbers(true, [this](const TStringGrid&, int row) { return RowComplete(row); });
    l->addWidget(GridNEZ, 1);
    auto* buttons = new QHBoxLayout;
    AdvGlowButton1 = new TButton(this, "적 용");
    AdvGlowButton1->SetName("AdvGlowButton1");
    AdvGlowButton2 = new TButton(this, "취 소");
    AdvGlowButton2->SetName("AdvGlowButton2");
    buttons->addWidget(AdvGlowButton1);
    buttons->addWidget(AdvGlowButton2);
    l->addLayout(buttons);
    // Sets the grid's minimum width first, so that the sizeHint below already counts it.
    FitColumns();
    resize(std::max(420, sizeHint().width()), 420);

    // Index i gives i decimals: 0 is "0", 1 is "0.0", 4 is "0.0000".
    for (int i = 0; i < 10; ++i)
        NumFormat[i] = i == 0 ? "0" : "0." + std::string(i, '0');
    GridNEZ->OnSelectCell = [this](TObject*, int c, int r, bool& can) { GridNEZSelectCell(c, r, can); };
    GridNEZ->OnDblClickCell = [this](TObject*, int r, int c) { GridNEZDblClickCell(r, c); };
    AdvGlowButton1->OnClick = [this](TObject*) { AdvGlowButton1Click(); };
    AdvGlowButton2->OnClick = [this](TObject*) { AdvGlowButton2Click(); };
}

void TFIpt::FitColumns()
{
    // Whole coordinates: a national-grid northing with its four decimals, and a sign, fits every
    // column (Qt leaves a focus margin each side of a cell's text and a grid line).
    const QFontMetrics fm(GridNEZ->font());
    const int margin = 2 * (GridNEZ->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, GridNEZ) + 1) + 8;
    GridNEZ->SetColWidths(0, fm.horizontalAdvance("0000") + margin);
    const int coordinate = fm.horizontalAdvance("-0000000.0000") + margin;
    for (int c = 1; c <= 3; ++c) GridNEZ->SetColWidths(c, coordinate);
    // The scroll bar's width is counted in from the start, so its appearing on a long list does
    // not cover the Z column.
    int width = 2 * GridNEZ->frameWidth() + GridNEZ->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < 4; ++c) width += GridNEZ->ColWidths(c);
    GridNEZ->setMinimumWidth(width);
}

void TFIpt::LoadIpt()
{
    std::vector<TIpStation> stations;
    const IpRead result = ReadIpHistory(HistoryPath, stations);
    if (result == IpRead::WrongVersion) Warn("파일 버젼이 틀립니다.");
    if (result != IpRead::Ok) return;
    // SetRowCount(2) keeps row 1, so its old cells must be emptied here.
    GridNEZ->ClearRows(1, GridNEZ->RowCount() - 1);
    GridNEZ->SetRowCount(2);
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        GridNEZ->Cells(0, row) = std::to_string(row);
        // The grid text is what SaveIpt later converts, so coordinates go back to the file rounded
        // to four decimals: 12.34567 returns as 12.3457.
        GridNEZ->Cells(1, row) = FormatFloat(NumFormat[4], stations[i].N);
        GridNEZ->Cells(2, row) = FormatFloat(NumFormat[4], stations[i].E);
        GridNEZ->Cells(3, row) = FormatFloat(NumFormat[4], stations[i].Z);
        // Leaves one blank row after the last station: three stations fill rows 1 to 3 and row 4
        // stays empty, which SaveIpt skips.
        GridNEZ->AddRow();
    }
}

// Tests for filled cells only, not for numbers: "abc" passes here and fails in RowStation. The
// heading row passes too, so callers check for row 0 themselves.
bool TFIpt::RowComplete(int row) const
{
    for (int c = 1; c <= 3; ++c)
        if (SortsBelowOneBlank(GridNEZ->Cell(c, row))) return false;
    return true;
}

bool TFIpt::RowStation(int row, double& n, double& e, double& z) const
{
    return row > 0 && RowComplete(row) && TryStrToFloat(Trim(GridNEZ->Cell(1, row)), n) &&
           TryStrToFloat(Trim(GridNEZ->Cell(2, row)), e) && TryStrToFloat(Trim(GridNEZ->Cell(3, row)), z);
}

bool TFIpt::SaveIpt()
{
    std::vector<TIpStation> stations;
    for (int row = 1; row < GridNEZ->RowCount(); ++row) {
        // RowStation answers false for blank and non-numeric rows alike; this test comes first so
        // that a blank row is skipped instead of failing the save.
        if (!RowComplete(row)) continue;
        TIpStation s;
        if (!RowStation(row, s.N, s.E, s.Z)) return false;
        stations.push_back(s);
    }
    if (stations.empty()) return true;
    return WriteIpHistory(HistoryPath, stations);
}

void TFIpt::GridNEZSelectCell(int, int ARow, bool&)
{
    SelRow = -1;
    if (ARow <= 0 || !RowComplete(ARow)) return;
    if (RowStation(ARow, SelN, SelE, SelZ)) {
        SelRow = ARow;
    } else {
        // RowStation converts N, E and Z in turn, so a bad Z can leave this row's N and E behind.
        SelN = SelE = SelZ = 0.0;
    }
}

void TFIpt::GridNEZDblClickCell(int ARow, int)
{
    if (ARow <= 0 || !RowComplete(ARow)) return;
    if (!RowStation(ARow, SelN, SelE, SelZ)) {
        SelN = SelE = SelZ = 0.0;
        Warn("선택된 기계점이 없습니다.");
        return;
    }
    SelRow = ARow;
    CloseWithOk();
}

void TFIpt::AdvGlowButton1Click()
{
    // With nothing recorded, the grid's current row is tried instead.
    if (SelRow < 0) {
        const int row = GridNEZ->Row();
        if (row <= 0) {
            SelN = SelE = SelZ = 0.0;
            Warn("선택된 기계점이 없습니다.");
            return;
        }
        if (!RowStation(row, SelN, SelE, SelZ)) {
            SelN = SelE = SelZ = 0.0;
            Warn("선택된 기계점이 없습니다.");
            return;
        }
        SelRow = row;
    }
    CloseWithOk();
}

void TFIpt::AdvGlowButton2Click() { SetModalResult(mrCancel); }

void TFIpt::CloseWithOk()
{
    if (!SaveIpt()) {
        Warn("숫자가 아닌 기계점이 있어 목록을 저장하지 못했습니다.");
        return;
    }
    SetModalResult(mrOk);
}
