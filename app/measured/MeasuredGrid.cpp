#include "MeasuredGrid.h"

#include "CellTable.h"
#include "DesignFingerprint.h"
#include "Dialogs.h"
#include "FilePaths.h"
#include "Fm1.h"
#include "Format.h"
#include "MeasGridDraw.h"
#include "MeasTarget.h"
#include "ModelGlobals.h"
#include "Reduction.h"
#include "Sect.h"
#include "SectSelect.h"
#include "StringGrid.h"
#include "ViewContext.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <cmath>

namespace {

// A row the readers reach: columns 3 and 4 both hold text.
bool HoldsPoint(const TStringGrid *grid, int row)
{
    return !CellEmpty(grid->Cell(3, row)) && !CellEmpty(grid->Cell(4, row));
}

// Runs a grid operation; any failure shows its text.
template <class F> void Guarded(const char *failure, F &&body)
{
    try {
        body();
    } catch (...) {
        ShowMessage(failure);
    }
}

// Columns 1 to 4 of the row: all filled (2), some (1), none (0).
int PointCells(const TStringGrid *grid, int row)
{
    int filled = 0;
    for (int c = 1; c <= 4; ++c)
        filled += !CellEmpty(grid->Cell(c, row));
    return filled == 4 ? 2 : filled > 0 ? 1 : 0;
}

// The complete rows from row 1 down to the first row that is not. With passBlank an empty row
// (the blank row of "한줄 삽입") is passed over instead; a row typed in part ends them either way.
void ReadGridPoints(const TStringGrid *grid, std::vector<TTunPnt> &pnts, bool passBlank)
{
    for (int r = 1; r < grid->RowCount(); ++r) {
        const int cells = PointCells(grid, r);
        if (cells == 2)
            pnts.push_back(ReadTunPntRow(grid, r));
        else if (!passBlank || cells != 0)
            break;
    }
}

void WritePointRow(TStringGrid *grid, int row, const TTunPnt &p)
{
    WriteGridRowTexts(grid, row, TunPntRowTexts(p));
}

// Kept on the grid itself (each main window has its own grids): the grid's cells as a file holds
// them, taken when it was filled from the file or written to it; none while its points are in no
// file (registered, handed over).
constexpr const char *CellsInFile = "cellsInFile";

TStringGrid *MeasuredGrid(TF1 &f1, bool second) { return second ? f1.DataGrid2nd : f1.DataGrid; }

// Columns 1 to 29 of every row down to the last one holding any text. The row numbers follow the
// rows, and empty rows the grid adds below its points change nothing a file would hold.
QString PointCellsText(const TStringGrid *grid)
{
    int last = grid->RowCount() - 1;
    const auto rowEmpty = [grid](int r) {
        for (int c = 1; c < grid->ColCount(); ++c)
            if (!grid->Cell(c, r).empty())
                return false;
        return true;
    };
    while (last >= 1 && rowEmpty(last))
        --last;
    std::string all;
    for (int r = 1; r <= last; ++r) {
        for (int c = 1; c < grid->ColCount(); ++c)
            all += grid->Cell(c, r) + '\t';
        all += '\n';
    }
    return QString::fromStdString(all);
}

// Kept on DataGrid: the grid's points as the areas shown were computed of them (AreasOfKey), none
// while the labels show no areas; set while the grid is rewritten with the same points in another
// order, which changes no area (AreasPaused); and set once the grid's changes are followed.
constexpr const char *AreasOf = "areasOf";
// The design the areas shown were computed against (its fingerprint).
constexpr const char *AreasDesign = "areasDesign";
constexpr const char *AreasPaused = "areasPaused";
constexpr const char *AreasFollowed = "areasFollowed";

std::array<TLabel *, 4> AreaLabels(const TF1 &f1) { return {f1.lblRF, f1.lblRC, f1.lblCADRF, f1.lblCADRC}; }

void ShowNoAreas(TF1 &f1)
{
    f1.DataGrid->setProperty(AreasOf, QVariant());
    for (TLabel *l : AreaLabels(f1))
        if (l)
            l->SetCaption("0");
}

// The grid's rows (columns 1 on) as a set: what the areas are computed of, whatever their order.
QString AreasOfKey(const TStringGrid *grid)
{
    QStringList rows = PointCellsText(grid).split('\n');
    rows.sort();
    return rows.join('\n');
}

// After a change of the grid's cells or rows: the areas shown go when the points are no longer
// those they were computed of.
void AreasFollowPoints(TF1 &f1)
{
    const TStringGrid *grid = f1.DataGrid;
    const QVariant of = grid->property(AreasOf);
    if (!of.isValid() || grid->property(AreasPaused).toBool())
        return;
    if (of.toString() != AreasOfKey(grid))
        ShowNoAreas(f1);
}

// While one lives the grid is rewritten, its areas looked at only afterwards.
class AreasPause {
public:
    explicit AreasPause(TF1 &f1) : f1_(f1) { f1_.DataGrid->setProperty(AreasPaused, true); }
    ~AreasPause()
    {
        f1_.DataGrid->setProperty(AreasPaused, false);
        AreasFollowPoints(f1_);
    }
    AreasPause(const AreasPause &) = delete;
    AreasPause &operator=(const AreasPause &) = delete;

private:
    TF1 &f1_;
};

} // namespace

void AreasShownOfGridPoints(TF1 &f1)
{
    TStringGrid *grid = f1.DataGrid;
    grid->setProperty(AreasOf, AreasOfKey(grid));
    grid->setProperty(AreasDesign, QVariant::fromValue<qulonglong>(DesignNow(f1)));
    if (grid->property(AreasFollowed).toBool())
        return;
    grid->setProperty(AreasFollowed, true);
    QAbstractItemModel *model = grid->model();
    const auto follow = [&f1] { AreasFollowPoints(f1); };
    QObject::connect(model, &QAbstractItemModel::dataChanged, grid,
                     [&f1](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                         // The row numbers and the cells' colours are no part of a point.
                         if (to.column() < 1 || (!roles.isEmpty() && !roles.contains(Qt::DisplayRole) &&
                                                 !roles.contains(Qt::EditRole)))
                             return;
                         (void)from;
                         AreasFollowPoints(f1);
                     });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, grid, follow);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, grid, follow);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, grid, follow);
    // Not modelReset: the grid's model is reset as the window is taken down, its labels gone.
    QObject::connect(model, &QAbstractItemModel::layoutChanged, grid, follow);
}

void AreasFollowDesign(TF1 &f1)
{
    const QVariant of = f1.DataGrid->property(AreasOf);
    if (of.isValid() && f1.DataGrid->property(AreasDesign).toULongLong() != DesignNow(f1))
        ShowNoAreas(f1);
}

void MarkGridPointsInNoFile(TF1 &f1, bool second, bool inNoFile)
{
    TStringGrid *grid = MeasuredGrid(f1, second);
    grid->setProperty(CellsInFile, inNoFile ? QVariant() : QVariant(PointCellsText(grid)));
}

bool GridHoldsPointsInNoFile(TF1 &f1, bool second)
{
    const QVariant inFile = MeasuredGrid(f1, second)->property(CellsInFile);
    return GridHoldsPoints(f1, second) &&
           (!inFile.isValid() || inFile.toString() != PointCellsText(MeasuredGrid(f1, second)));
}

void GridToTunPnts(TF1 &f1, std::vector<TTunPnt> &pnts)
{
    Guarded("Error - 91", [&] { ReadGridPoints(f1.DataGrid, pnts, false); });
}

void Grid2ndToTunPnts(TF1 &f1, std::vector<TTunPnt> &pnts)
{
    Guarded("Error - 91", [&] { ReadGridPoints(f1.DataGrid2nd, pnts, false); });
}

void ClearDataGrid(TF1 &f1, bool second)
{
    Guarded("Error - 94", [&] {
        TStringGrid *grid = second ? f1.DataGrid2nd : f1.DataGrid;
        grid->ClearRows(1, grid->RowCount() - 1);
        grid->SetRowCount(2);
        grid->viewport()->update();
    });
    MarkGridPointsInNoFile(f1, second, false);
    (second ? f1.DataGrid2ndTarget : f1.DataGridTarget) = TGridTarget{};
    // The areas shown were of the points gone.
    if (!second)
        ShowNoAreas(f1);
}

void TunPntsToGrid(TF1 &f1, const std::vector<TTunPnt> &pnts, bool append)
{
    // Rewritten, the grid is compared with the same file's cells as before: points written back in
    // another order are changed. A caller filling it from a file says so afterwards.
    // The target stays as well, and the areas shown: a caller filling the grid with other points
    // says whose they are.
    // Shown areas stay while the points are the same (reversed, sorted): they are looked at once
    // the grid is written.
    const QVariant inFile = f1.DataGrid->property(CellsInFile);
    const QVariant areasOf = f1.DataGrid->property(AreasOf);
    const TGridTarget target = f1.DataGridTarget;
    const std::array<TLabel *, 4> areas = AreaLabels(f1);
    std::string shown[4];
    for (int i = 0; i < 4; ++i)
        shown[i] = areas[i] ? areas[i]->Caption() : std::string();
    const AreasPause pause(f1);
    Guarded("Error - 92", [&] {
        TStringGrid *grid = f1.DataGrid;
        int row = 1;
        if (!append) {
            ClearDataGrid(f1, false);
            grid->setProperty(CellsInFile, inFile);
            grid->setProperty(AreasOf, areasOf);
            f1.DataGridTarget = target;
            for (int i = 0; i < 4; ++i)
                if (areas[i])
                    areas[i]->SetCaption(shown[i]);
        } else {
            while (row < grid->RowCount() && !CellEmpty(grid->Cell(10, row)))
                ++row;
            if (row >= grid->RowCount())
                grid->AddRow();
        }
        for (const TTunPnt &p : pnts) {
            grid->SetCell(0, row, std::to_string(row));
            WritePointRow(grid, row, p);
            if (++row >= grid->RowCount())
                grid->AddRow();
        }
    });
}

void AddTunPntToGrid(TF1 &f1, bool second, const TTunPnt &p, const TGridTarget &target)
{
    if (!GridHoldsPoints(f1, second))
        (second ? f1.DataGrid2ndTarget : f1.DataGridTarget) = target;
    Guarded("Error - 93", [&] {
        TStringGrid *grid = second ? f1.DataGrid2nd : f1.DataGrid;
        int row = 1;
        while (row < grid->RowCount() && !(CellEmpty(grid->Cell(3, row)) && CellEmpty(grid->Cell(4, row))))
            ++row;
        if (row >= grid->RowCount())
            grid->AddRow();
        WritePointRow(grid, row, p);
        for (int r = 1; r < grid->RowCount(); ++r)
            grid->SetCell(0, r, std::to_string(r));
    });
    MarkGridPointsInNoFile(f1, second, true);
}

int GridGapRow(TF1 &f1, bool second)
{
    const TStringGrid *grid = second ? f1.DataGrid2nd : f1.DataGrid;
    int end = 1;
    while (end < grid->RowCount() && PointCells(grid, end) == 2)
        ++end;
    // A row typed in part (a point without its break distance) ends the points as it always has.
    if (end >= grid->RowCount() || PointCells(grid, end) != 0)
        return 0;
    for (int r = end + 1; r < grid->RowCount(); ++r)
        if (HoldsPoint(grid, r))
            return end;
    return 0;
}

bool NameGridGapRow(TF1 &f1, bool second)
{
    const int row = GridGapRow(f1, second);
    if (row == 0)
        return false;
    MessageBox(RowToCheckText(row), "주의", WarnFlags);
    return true;
}

std::vector<TTunPnt> GridPoints(TF1 &f1, bool second)
{
    std::vector<TTunPnt> pnts;
    if (second)
        Grid2ndToTunPnts(f1, pnts);
    else
        GridToTunPnts(f1, pnts);
    return pnts;
}

std::vector<TTunPnt> AllGridPoints(TF1 &f1, bool second)
{
    std::vector<TTunPnt> pnts;
    Guarded("Error - 91", [&] { ReadGridPoints(second ? f1.DataGrid2nd : f1.DataGrid, pnts, true); });
    return pnts;
}

bool GridHoldsPoints(TF1 &f1, bool second) { return !GridPoints(f1, second).empty() || GridGapRow(f1, second) != 0; }

TGridTarget GridTarget(TF1 &f1, bool second)
{
    if (!GridHoldsPoints(f1, second))
        return {};
    const TGridTarget &kept = second ? f1.DataGrid2ndTarget : f1.DataGridTarget;
    if (kept.Set)
        return kept;
    TGridTarget made;
    double sta = 0.0;
    int layer = -1;
    made.Set = PointsPlace(AllGridPoints(f1, second), sta, layer) &&
               MakeMeasuringTarget(f1, layer, sta, false, made.Target) == Sel2MeasBuilt;
    return made.Set ? made : TGridTarget{};
}

void SetGridTarget(TF1 &f1, bool second, const TSel2Meas &target, bool secondSide)
{
    TGridTarget &kept = second ? f1.DataGrid2ndTarget : f1.DataGridTarget;
    kept.Set = true;
    kept.Target = target;
    kept.Second = secondSide;
}

std::string GridTargetText(const TGridTarget &t, bool shaft)
{
    if (!t.Set)
        return "없음";
    return PlaceText(t.Target.Sta, t.Target.Layer, shaft) + ", 단면 " + t.Target.SectName +
           (t.Second ? ", 이중 단면" : "");
}

bool GridTakesTarget(TF1 &f1, bool second, const TGridTarget &incoming, const std::string &what,
                     const std::string &refused)
{
    const TGridTarget held = GridTarget(f1, second);
    if (!held.Set || SamePointsTarget(held, incoming))
        return true;
    MessageBox(std::string(second ? "이중 측점" : "측정 데이터") + "의 측점과 측정 대상이 다릅니다.\n\n" +
                   (second ? "이중 측점: " : "측정 데이터: ") + GridTargetText(held, IsShaft != 0) + "\n" + what +
                   ": " + GridTargetText(incoming, IsShaft != 0) + "\n\n" + refused,
               "주의", WarnFlags);
    return false;
}

bool GridTargetLists(TF1 &f1, bool second, const std::string &refused, TDesignLists &lists)
{
    const TGridTarget t = GridTarget(f1, second);
    if (!t.Set) {
        lists = TDesignLists{};
        MessageBox(std::string(GridHoldsPoints(f1, second) ? "측점의 측정 대상을 만들지 못했습니다."
                                                           : "측정 데이터가 없습니다.") +
                       "\n\n" + refused,
                   "주의", WarnFlags);
        return false;
    }
    if (TargetDesignLists(t.Target, f1.SettingsPath, lists))
        return true;
    MessageBox("측점을 측정한 단면이 등록되어 있지 않습니다.\n\n측점: " + GridTargetText(t, IsShaft != 0) +
                   "\n\n" + refused,
               "주의", WarnFlags);
    return false;
}

int MakeMeasuringTarget(const TF1 &f1, int layer, double sta, bool second, TSel2Meas &target)
{
    const int code = MakeSel2Meas(layer, &target, sta, second, IsShaft != 0, f1.SettingsPath);
    if (code == Sel2MeasBuilt && IsShaft) {
        // A shaft's target has no offsets or elevations of an alignment.
        target.HOff = target.VOff = target.Elev = target.CentElev = 0.0;
        target.AlignN = target.AlignE = target.CentN = target.CentE = 0.0;
    }
    return code;
}

namespace {

// Whether the points lie on the outline of the target's section and layer as registered now.
bool PointsLieOnTargetOutline(const std::vector<TTunPnt> &pnts, const TSel2Meas &target,
                              const std::string &settingsPath)
{
    TDesignLists lists;
    return TargetDesignLists(target, settingsPath, lists) && PointsLieOnOutline(pnts, lists.OutL, lists.OutR);
}

} // namespace

std::string SectionChangedText(const std::vector<TTunPnt> &pnts, const TSel2Meas &target, bool shaft,
                               const std::string &settingsPath, const std::string &refused)
{
    std::vector<TTunPnt> reduced;
    for (const TTunPnt &p : pnts)
        if (p.pie >= 0 && std::fabs(p.TargetSta - target.Sta) <= 0.001 && p.Which == target.Layer)
            reduced.push_back(p);
    if (reduced.empty() || PointsLieOnTargetOutline(reduced, target, settingsPath))
        return "";
    return "측점을 측정한 단면이 측정한 뒤에 바뀌었습니다.\n\n측점: " + PlaceText(target.Sta, target.Layer, shaft) +
           "\n단면: " + target.SectName +
           "\n\n측정 데이터의 [재계산]으로 측점을 지금의 단면에 맞출 수 있습니다.\n\n" + refused;
}

bool GridPointsTarget(TF1 &f1, bool second, const std::string &refused, TSel2Meas &target)
{
    const std::vector<TTunPnt> pnts = GridPoints(f1, second);
    const TGridTarget own = GridTarget(f1, second);
    if (!own.Set) {
        const TSel2Meas &program = second ? CurSel2Meas2nd : CurSel2Meas;
        // Points registered before any target was set are written with it as they always were;
        // no points, nothing is written with it.
        if (pnts.empty() || LayerText(program.Layer).empty()) {
            target = program;
            return true;
        }
        const std::string mixed = MixedPointsText(pnts, IsShaft != 0, refused);
        MessageBox(!mixed.empty() ? mixed : "측점의 측정 대상을 만들지 못했습니다.\n\n" + refused, "주의", WarnFlags);
        return false;
    }
    // A file holds one measured section: rows changed to another station or layer do not join it.
    std::string other = MixedPointsText(pnts, IsShaft != 0, refused);
    if (other.empty())
        other = TargetMismatchText(pnts, own.Target, IsShaft != 0, refused);
    if (!other.empty()) {
        MessageBox(other, "주의", WarnFlags);
        return false;
    }
    TDesignLists lists;
    if (!GridTargetLists(f1, second, refused, lists))
        return false;
    // A section registered again since (another shape under the same name): the file must not name
    // a section its points were not reduced against.
    const std::string changed = SectionChangedText(pnts, own.Target, IsShaft != 0, f1.SettingsPath, refused);
    if (!changed.empty()) {
        MessageBox(changed, "주의", WarnFlags);
        return false;
    }
    // Where the design still gives their station that section on that side, the file gets its
    // offsets, elevations and extent as they are now (the points were re-reduced with them by 재계산);
    // the time they were measured stays.
    TSel2Meas now;
    if (MakeMeasuringTarget(f1, own.Target.Layer, own.Target.Sta, own.Second, now) == Sel2MeasBuilt &&
        now.SectName == own.Target.SectName) {
        std::copy(own.Target.Date, own.Target.Date + 6, now.Date);
        target = now;
    } else {
        target = own.Target;
    }
    return true;
}

void AddRegSta(TF1 &f1, const std::string &path, bool second)
{
    AddRegSta(f1, path, second ? CurSel2Meas2nd : CurSel2Meas);
}

void AddRegSta(TF1 &f1, const std::string &path, const TSel2Meas &t)
{
    Guarded("Error - 99", [&] {
        TStringGrid *grid = f1.GridRegSta;
        // A file written again (a second run over the same stations) keeps its one row, now naming
        // what was written last.
        int row = 1;
        while (row < grid->RowCount() && !CellEmpty(grid->Cell(0, row)) && grid->Cell(3, row) != path)
            ++row;
        if (row >= grid->RowCount())
            grid->AddRow();
        grid->SetCell(0, row, FormatFloat("0.000", t.Sta));
        if (!LayerText(t.Layer).empty())
            grid->SetCell(1, row, LayerText(t.Layer));
        grid->SetCell(2, row, t.SectName);
        grid->SetCell(3, row, path);
    });
}

void UnlistMissingRegSta(TF1 &f1, const std::string &path)
{
    if (FileExists(path))
        return;
    Guarded("Error - 99", [&] {
        TStringGrid *grid = f1.GridRegSta;
        for (int row = grid->RowCount() - 1; row >= 1; --row) {
            if (grid->Cell(3, row) != path)
                continue;
            // The list keeps one row below its header, empty.
            if (grid->RowCount() > 2)
                grid->RemoveRows(row, 1);
            else
                grid->ClearRows(row, 1);
        }
    });
}

bool CurrentReduceMode(const TF1 &f1, TReduceMode &mode)
{
    double n = 0.0, e = 0.0;
    if (IsShaft && !(f1.ed_cpt_n && f1.ed_cpt_e && TryStrToFloat(f1.ed_cpt_n->Text(), n) &&
                     TryStrToFloat(f1.ed_cpt_e->Text(), e)))
        return false;
    mode = ProgramReduceMode(n, e);
    return true;
}

std::uint64_t DesignNow(const TF1 &f1)
{
    TReduceMode mode;
    if (!CurrentReduceMode(f1, mode))
        mode = ProgramReduceMode();
    return DesignFingerprint(mode, f1.SettingsPath);
}

TGridRowTexts GridRowTexts(const TStringGrid *grid, int row)
{
    TGridRowTexts t;
    if (!grid)
        return t;
    for (int c = 0; c < DataGridColumns; ++c)
        t[c] = grid->Cell(c, row);
    return t;
}

TTunPnt ReadTunPntRow(const TStringGrid *grid, int row) { return TunPntFromRowTexts(GridRowTexts(grid, row)); }

void WriteGridRowTexts(TStringGrid *grid, int row, const TGridRowTexts &texts)
{
    if (!grid)
        return;
    for (int c = 1; c < DataGridColumns; ++c)
        grid->SetCell(c, row, texts[c]);
}

int HitTestDataGridPoint(TF1 &f1, double x, double y)
{
    const TStringGrid *grid = f1.DataGrid;
    if (!grid || !SectionFrame)
        return -1;
    double px = 0.0, py = 0.0;
    if (!SectionFrame->DrawingToScreen(px, py, x, y))
        return -1;
    for (int r = 1; r < grid->RowCount(); ++r) {
        // The blank row of "한줄 삽입" is passed over, as the drawing passes over it: every point
        // drawn can be picked. A row typed in part ends the rows as it always has.
        if (PointCells(grid, r) == 0)
            continue;
        if (!HoldsPoint(grid, r))
            break;
        double qx = 0.0, qy = 0.0;
        if (!SectionFrame->DrawingToScreen(qx, qy, LenientFloat(grid->Cell(3, r)), LenientFloat(grid->Cell(25, r))))
            return -1;
        const double dx = qx - px, dy = qy - py;
        if (dx * dx + dy * dy < 25.0) {
            // Dragged, the point is reduced against its section: said now, once, when that is no
            // longer registered.
            TDesignLists lists;
            return !GridTarget(f1, false).Set || GridTargetLists(f1, false, "측점을 옮기지 않았습니다.", lists) ? r : -1;
        }
    }
    return -1;
}

void MoveTunPntToMouse(TF1 &f1, double x, double y)
{
    TStringGrid *grid = f1.DataGrid;
    const int row = f1.MouseEditRow;
    // Negative: no pick. Row 0 is the header (the row before the first pick),
    // and a row without a point (the grid reloaded since the press) has
    // nothing to move: writing there would make a point up.
    if (!grid || row < 1 || row >= grid->RowCount() || !HoldsPoint(grid, row))
        return;
    grid->SetRow(row);
    TReduceMode mode;
    if (!CurrentReduceMode(f1, mode))
        return;
    // The point keeps its own station (nominal station plus its difference) and is reduced against
    // the section it was measured against, as registered now; the press refused a point without.
    const TGridTarget target = GridTarget(f1, false);
    TDesignLists lists;
    if (!target.Set || !TargetDesignLists(target.Target, f1.SettingsPath, lists))
        return;
    const double nominal = target.Target.Sta;
    const double sta = nominal + LenientFloat(grid->Cell(2, row));
    double e = 0.0, n = 0.0, z = 0.0;
    if (!CalcSectNEZ(e, n, sta, x, y, z, mode, TTargetSide{nominal, target.Second}))
        return;
    TTunPnt p;
    p.SetMeasured(0.0, 0.0, 0.0, e, n, z, 0.0, 0.0);
    p.TargetSta = nominal;
    p.Which = LeadingInt(grid->Cell(29, row));
    if (ReducePointAgainst(&p, false, target.Second, lists.Ref(), mode) < 0)
        return;
    WriteGridRowTexts(grid, row, ReducedTunPntRowTexts(p, nominal));
    // Only the moved row's marks and the joins beside it change: the views
    // repaint just there, so the point keeps up with the mouse.
    RedrawDataGridChanges(f1.ViewContext());
    grid->SetRow(row);
    grid->viewport()->update();
}
