// The vertical-shaft coordinate grid of the standard-section page: saved as comma-separated text,
// and the point of a selected row marked in the three views.
#include "FilePaths.h"
#include "Fm1.h"
#include "Format.h"
#include "TextCodec.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <fstream>

namespace {

// Marker kinds of the views' canvases.
constexpr int FilledCircle = 14, FilledSquare = 15;

// Every cell of the grid, hidden columns included, one row a line.
bool SaveAllCells(const TStringGrid& g, const std::string& path)
{
    // Binary mode keeps the explicit CR LF row ends as written; text mode on Windows would add a
    // second CR.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (int r = 0; r < g.RowCount(); ++r) {
        for (int c = 0; c < g.ColCount(); ++c) {
            std::string cell = g.Cell(c, r);
            // A cell holding a separator, quote or line feed is wrapped in quotes and its inner
            // quotes are doubled, so 5",a is written as "5"",a" and still reads back as one field.
            if (cell.find_first_of(",\"\n") != std::string::npos) {
                std::string q = "\"";
                for (char ch : cell) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
                cell = q + "\"";
            }
            out << (c ? "," : "") << cell;
        }
        out << "\r\n";
    }
    // The flush pushes out buffered text first, so a write that fails only at the end still
    // returns false.
    return static_cast<bool>(out.flush());
}

bool Blank(const std::string& s) { return Trim(s).empty(); }

} // namespace

void TF1::AdvGlassButton1Click(TObject*)
{
    try {
        TSaveDialog& d = SaveDialog1;
        d.InitialDir = Blank(ProjectFolder) ? ::ProgramFolder() : ProjectFolder;
        d.DefaultExt = "csv";
        d.Filter = "엑셀 쉼표분리 파일(*.csv)|*.csv|모든 파일(*.*)|*.*";
        d.FilterIndex = 1;
        d.FileName = "";
        if (!d.Execute()) return;
        if (!SaveAllCells(*GridOrthoNez, d.FileName)) {
            MessageBox(d.FileName + " 파일을 열 수 없습니다.", "주의", WarnFlags);
            return;
        }
        MessageBox("자료를 저장했습니다", "확인", InfoFlags);
    } catch (...) {
        ShowMessage("Error - 140");
    }
}

// Reads the columns as FillOrthoGrid lays them out: 0 number, 1 N, 2 E, 3 Z, 4 section X, 5
// section Y. Row 0 is the heading.
void TF1::GridOrthoNezSelectCell(TObject*, int, int ARow, bool&)
{
    try {
        if (ARow < 1) return;
        // The views are refreshed before the blank test, so selecting an empty row refreshes them
        // too but marks nothing.
        for (TframePaintBox* v : {PlanFrame, ProfileFrame, SectionFrame})
            if (v) v->Refresh();
        const TStringGrid& g = *GridOrthoNez;
        if (Blank(g.Cell(4, ARow)) || Blank(g.Cell(5, ARow))) return;
        const double x = LenientFloat(g.Cell(4, ARow)), y = LenientFloat(g.Cell(5, ARow));
        // The plan and profile markers need the world cells as well; without them only the section
        // view is marked.
        if (!Blank(g.Cell(1, ARow)) && !Blank(g.Cell(2, ARow)) && !Blank(g.Cell(3, ARow))) {
            const double n = LenientFloat(g.Cell(1, ARow)), e = LenientFloat(g.Cell(2, ARow));
            const double z = LenientFloat(g.Cell(3, ARow));
            // The plan takes east as its horizontal coordinate, so the grid's N, E order is
            // swapped here.
            if (PlanFrame) PlanFrame->PaintMarker(clBlue, FilledCircle, e, n, 8);
            if (ProfileFrame) ProfileFrame->PaintMarker(clBlue, FilledCircle, x, z, 8);
        }
        if (SectionFrame) SectionFrame->PaintMarker(clLime, FilledSquare, x, y, 12);
    } catch (...) {
        ShowMessage("Error - 1257");
    }
}
