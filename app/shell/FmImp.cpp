/*
 * Builds the import dialog and fills its paths, either one at a time through PickClick or together
 * from a descriptor through AdvGlassButton9Click. Both ways take their file name from Pick, which
 * shares one open dialog among all the buttons and grid cells. A section-of-station path also
 * leads to LoadSelDxfImp, which lists section names and drawings in SelGrid. The results stay in
 * the public controls, with the modal result telling acceptance from cancel.
 */
#include "FmImp.h"

#include "Failures.h"
#include "FilePaths.h"
#include "DialogParts.h"
#include "ProjectExchange.h"
#include "TextCodec.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {

constexpr const char* DescriptorFilter = "프로젝트 파일(*.cpr)|*.cpr|모든 파일(*.*)|*.*";
constexpr const char* DxfFilter = "DXF 파일(*.DXF)|*.DXF|모든 파일(*.*)|*.*";

// "" or a single blank: nothing named.
bool BlankEmpty(const std::string& text) { return CompareBytes(text, "  ") < 0; }

void ShowPath(TEdit* edit, const std::string& path)
{
    // The colour records whether the file existed when the path was filled in. Nothing here renews
    // it if the file appears or vanishes later.
    SetEditFontColor(edit, FileExists(path) ? clBlack : clRed);
    edit->SetText(path);
}

} // namespace

// Works on a copy of the edit's palette and changes only the Text role, so the other colours stay.
// EditFontColor reads the same role back.
void SetEditFontColor(TEdit* edit, TColor color)
{
    QPalette p = edit->palette();
    p.setColor(QPalette::Text, ToQColor(color));
    edit->setPalette(p);
}

TColor EditFontColor(const TEdit* edit) { return FromQColor(edit->palette().color(QPalette::Text)); }

TFImp::TFImp(QWidget* owner) : TForm(owner)
{
    QVBoxLayout* layout = DialogFrame(*this, "FImp", "프로젝트 가져오기", 658, 529);

    // Each row carries the addresses of the two members it fills, so one loop can create the
    // controls and still leave them reachable by name. The table order is the order on screen, not
    // that of the button numbers.
    struct Row {
        const char* label;
        const char* edit;
        const char* button;
        TEdit** editMember;
        TButton** buttonMember;
    };
    const Row rows[] = {
        {"프로제트 이름", "edtPrj", "AdvGlassButton9", &edtPrj, &AdvGlassButton9},
        {"선형 데이타 파일", "edtRod", "AdvGlassButton8", &edtRod, &AdvGlassButton8},
        {"종단 데이타 파일", "edtEle", "AdvGlassButton7", &edtEle, &AdvGlassButton7},
        {"지반고/좌우 옵셋 파일", "edtOff", "AdvGlassButton4", &edtOff, &AdvGlassButton4},
        {"단면 데이타 파일", "edtSec", "AdvGlassButton6", &edtSec, &AdvGlassButton6},
        {"구간별 단면 파일", "edtSel", "AdvGlassButton5", &edtSel, &AdvGlassButton5},
        {"선형 IP 파일", "edtIP", "AdvGlassButton3", &edtIP, &AdvGlassButton3},
        {"종단 VIP 파일", "edtVIP", "AdvGlassButton10", &edtVIP, &AdvGlassButton10},
    };
    auto* fields = new QGridLayout;
    int r = 0;
    for (const Row& row : rows) {
        *row.editMember = new TEdit(this);
        (*row.editMember)->SetName(row.edit);
        *row.buttonMember = new TButton(this, "…");
        (*row.buttonMember)->SetName(row.button);
        (*row.buttonMember)->setFixedWidth(28);
        fields->addWidget(new TLabel(this, row.label), r, 0);
        fields->addWidget(*row.editMember, r, 1);
        fields->addWidget(*row.buttonMember, r, 2);
        ++r;
    }
    // After the eight table rows r is 8, so the IP type lands directly below them. A row added to
    // the table moves it down by itself.
    cbIPType = new TComboBox(this);
    cbIPType->SetName("cbIPType");
    // The selection is known by its index, so reordering these items changes what a stored or
    // compared index means.
    cbIPType->SetItems({"클로소이드", "3차 포물선", "지하철"});
    cbIPType->SetItemIndex(0);
    fields->addWidget(new TLabel(this, "IP 유형 선택"), r, 0);
    fields->addWidget(cbIPType, r, 1);
    layout->addLayout(fields);

    SelGrid = new TStringGrid(this, 2, 10);
    SelGrid->SetName("SelGrid");
    SelGrid->SetFixedRows(1);
    SelGrid->SetFixedCols(0);
    SelGrid->SetOptions(goEditing);
    SelGrid->SetCell(0, 0, "단면");
    SelGrid->SetCell(1, 0, "단면 DXF");
    SelGrid->SetColWidths(0, 150);
    SelGrid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(SelGrid, 1);

    OkCancelRow(*this, layout, AdvGlowButton1, AdvGlowButton2);

    // The handlers capture only this and read the edit pointers at the click. The last argument of
    // PickClick chooses the black or red marking, which the IP and VIP paths go without.
    AdvGlassButton9->OnClick = [this](TObject*) { AdvGlassButton9Click(); };
    AdvGlassButton8->OnClick = [this](TObject*) { PickClick(edtRod, "선형 파일(*.rod)|*.rod|모든 파일(*.*)|*.*", true); };
    AdvGlassButton7->OnClick = [this](TObject*) {
        PickClick(edtEle, "종단선형 파일(*.ele)|*.ele|모든 파일(*.*)|*.*", true);
    };
    AdvGlassButton4->OnClick = [this](TObject*) {
        PickClick(edtOff, "GL/Ele 옵셋 파일(*.off)|*.off|모든 파일(*.*)|*.*", true);
    };
    AdvGlassButton6->OnClick = [this](TObject*) {
        PickClick(edtSec, "단면 데이타 파일(*.sec)|*.sec|모든 파일(*.*)|*.*", true);
    };
    AdvGlassButton5->OnClick = [this](TObject*) {
        PickClick(edtSel, "구간별 단면 파일(*.sel)|*.sel|모든 파일(*.*)|*.*", true);
    };
    AdvGlassButton3->OnClick = [this](TObject*) { PickClick(edtIP, "평면 IP 파일(*.ipt)|*.ipt|모든 파일(*.*)|*.*", false); };
    AdvGlassButton10->OnClick = [this](TObject*) {
        PickClick(edtVIP, "종단 VIP 파일(*.vpt)|*.vpt|모든 파일(*.*)|*.*", false);
    };
    SelGrid->OnGetEditorType = [this](TObject*, int c, int row, TEditorType& e) { SelGridGetEditorType(c, row, e); };
    SelGrid->OnEllipsClick = [this](TObject*, int c, int row, std::string& v) { SelGridEllipsClick(c, row, v); };
    // This event passes the row before the column, while the two grid events above pass the column
    // first. Swapping them would still compile, as both are int.
    SelGrid->OnGetCellColor = [this](TObject*, int row, int c, TColor& b, TColor& f) {
        SelGridGetCellColor(row, c, b, f);
    };
    AdvGlowButton1->OnClick = [this](TObject*) { AdvGlowButton1Click(); };
    AdvGlowButton2->OnClick = [this](TObject*) { AdvGlowButton2Click(); };
}

// Returns true only when a name was chosen. On a cancel or an empty name path is left untouched,
// so callers can drop out without losing what they show.
bool TFImp::Pick(const char* filter, std::string& path)
{
    OpenDialog1.Filter = filter;
    OpenDialog1.FilterIndex = 1;
    // Filter, extension and name are set anew on each call because the same dialog serves every
    // file type. Otherwise the last pick of one type would carry over into the next.
    OpenDialog1.DefaultExt.clear();
    OpenDialog1.FileName.clear();
    if (!OpenDialog1.Execute() || OpenDialog1.FileName.empty()) return false;
    path = OpenDialog1.FileName;
    return true;
}

void TFImp::PickClick(TEdit* edit, const char* filter, bool colour)
{
    std::string path;
    if (!Pick(filter, path)) return;
    if (colour) ShowPath(edit, path);
    else edit->SetText(path);
    // The grid belongs to the section-of-station file, so a new file there replaces its rows at
    // once. The other edits leave the grid alone.
    if (edit == edtSel) LoadSelDxfImp(*this, edtSel->Text());
}

void TFImp::AdvGlassButton9Click()
{
    std::string descriptor;
    if (!Pick(DescriptorFilter, descriptor)) return;
    // Old values go only after a descriptor was picked, so a cancel keeps the dialog as it stood.
    // The IP and VIP edits are not in this list because both are overwritten at the end.
    for (TEdit* e : {edtPrj, edtRod, edtEle, edtOff, edtSec, edtSel}) e->SetText("");
    // Row 0 holds the headings and is kept: with 10 rows, 9 are cleared starting from row 1.
    // Clearing here also keeps drawings of the previous project from staying when the new one
    // names no usable section-of-station file.
    SelGrid->ClearRows(1, SelGrid->RowCount() - 1);
    const TDescriptorRead d = ReadExchangeDescriptor(descriptor);
    // This edit receives the project name from the descriptor, not a path, and so gets no
    // existence colour.
    edtPrj->SetText(d.Name);
    ShowPath(edtRod, d.Rod);
    ShowPath(edtEle, d.Ele);
    ShowPath(edtOff, d.Off);
    ShowPath(edtSec, d.Sec);
    ShowPath(edtSel, d.Sel);
    if (!BlankEmpty(edtSel->Text()) && FileExists(edtSel->Text())) LoadSelDxfImp(*this, edtSel->Text());
    // Both names are derived from the alignment and profile edits, so those must be filled first.
    // They are set as plain text, with no check that the files exist.
    edtIP->SetText(DerivedComponent(edtRod->Text(), "ipt"));
    edtVIP->SetText(DerivedComponent(edtEle->Text(), "vpt"));
}

void TFImp::SelGridGetEditorType(int ACol, int ARow, TEditorType& AEditor)
{
    // Only the drawing column below the heading gets the button editor. Elsewhere AEditor keeps
    // the value it came with.
    if (ACol == 1 && ARow >= 1) AEditor = edEditBtn;
}

void TFImp::SelGridEllipsClick(int, int, std::string& Value)
{
    std::string path;
    // Value changes only after a successful pick, so cancelling keeps the drawing already in the
    // cell.
    if (Pick(DxfFilter, path)) Value = path;
}

void TFImp::SelGridGetCellColor(int ARow, int ACol, TColor&, TColor& FontColor)
{
    // Existence is tested each time the grid asks for a colour, unlike the edits, which keep
    // theirs from the moment of filling.
    if (ACol == 1 && ARow >= 1) FontColor = FileExists(SelGrid->Cell(1, ARow)) ? clBlack : clRed;
}

// Paths are not checked here: a missing file is shown in red but does not hold back mrOk.
void TFImp::AdvGlowButton1Click() { SetModalResult(mrOk); }

void TFImp::AdvGlowButton2Click() { SetModalResult(mrCancel); }

// Replaces the rows below the heading with the name and drawing pairs of the file, for both the
// single pick and the descriptor.
void LoadSelDxfImp(TFImp& dlg, const std::string& path)
{
    try {
        TStringGrid& grid = *dlg.SelGrid;
        grid.ClearRows(1, grid.RowCount() - 1);
        const TSelDxfRows block = ReadSelDxfRows(path);
        // The old rows are already cleared at this point, so a file that did not open or was given
        // up leaves them blank, with the row count unchanged.
        if (!block.Opened || block.GaveUp) return;
        grid.SetRowCount(2);
        int row = 1;
        for (const auto& [name, drawing] : block.Rows) {
            grid.SetCell(0, row, name);
            grid.SetCell(1, row, drawing);
            ++row;
            // The grid grows after each pair, so the next one always has a row to go into and one
            // blank row remains at the end. Three pairs give 2 + 3 = 5 rows: the heading, the
            // pairs and the blank one.
            grid.SetRowCount(grid.RowCount() + 1);
        }
    } catch (...) {
        // A section-of-station file that cannot be listed only leaves the grid empty.
        QuietFailure("LoadSelDxfImp");
    }
}
