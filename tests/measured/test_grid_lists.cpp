// The measured-point grids of the main window as lists of points: where the writers put the rows,
// where the reader stops, the clear, the single-point add and the registered files.
#include "Fm1.h"
#include "MeasuredGrid.h"
#include "ModelCommon.h"
#include "ShellTestSupport.h"
#include "meas_fixture.h"

#include <QApplication>

namespace {

class GridLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        FreshSettingsFile();
        ChooseMode(dialogs, wmTunnel);
        f.FormShow();
    }
    void TearDown() override { ResetProgramState(); }

    static TTunPnt Point(int k)
    {
        TTunPnt p;
        p.TargetSta = 50.0;
        p.Which = 1;
        p.e = 100.0 + k, p.n = 200.0 + k, p.z = 50.0 + k;
        p.sta = 50.25, p.diff_sta = 0.25;
        p.rdoff = 0.1 * k;
        p.sect_x = k, p.sect_y = 2.0 * k;
        p.pie = k, p.pie_dist = 1.5 * k;
        return p;
    }
    std::vector<TTunPnt> Read()
    {
        std::vector<TTunPnt> pnts;
        GridToTunPnts(f, pnts);
        return pnts;
    }

    OwnProgramFolder home;
    TF1 f;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(GridLists, WriteReplacesOrAppendsAndAnEmptyRowFollows)
{
    TunPntsToGrid(f, {Point(1), Point(2)}, false);
    EXPECT_EQ(f.DataGrid->RowCount(), 4);  // header, two points, the empty row after them
    EXPECT_EQ(f.DataGrid->Cell(0, 2), "2");
    EXPECT_EQ(f.DataGrid->Cell(11, 2), "102.0000");
    // Appending starts at the first row without N and never overwrites.
    TunPntsToGrid(f, {Point(3)}, true);
    EXPECT_EQ(f.DataGrid->RowCount(), 5);
    EXPECT_EQ(f.DataGrid->Cell(0, 3), "3");
    std::vector<TTunPnt> pnts = Read();
    ASSERT_EQ(pnts.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(pnts[k].e, 101.0 + k);
        EXPECT_EQ(pnts[k].pie, k + 1);
        EXPECT_EQ(pnts[k].Which, 1);
    }
    // A full grid: the points go after its last row.
    for (int c = 1; c < 30; ++c) f.DataGrid->SetCell(c, 4, "1");
    TunPntsToGrid(f, {Point(4)}, true);
    EXPECT_EQ(f.DataGrid->RowCount(), 7);
    EXPECT_EQ(f.DataGrid->Cell(11, 5), "104.0000");
    // Replacing starts again at row 1.
    TunPntsToGrid(f, {Point(7)}, false);
    EXPECT_EQ(f.DataGrid->RowCount(), 3);
    ASSERT_EQ(Read().size(), 1u);
}

TEST_F(GridLists, ReaderStopsAtTheFirstIncompleteRow)
{
    TTunPnt none = Point(2);
    none.rdoff = NoValue;  // written with an empty break-distance column
    TunPntsToGrid(f, {Point(1), none, Point(3)}, false);
    EXPECT_EQ(f.DataGrid->Cell(1, 2), "");
    EXPECT_EQ(Read().size(), 1u);
    // The list is appended to, not emptied.
    std::vector<TTunPnt> pnts(2);
    GridToTunPnts(f, pnts);
    EXPECT_EQ(pnts.size(), 3u);
    ClearDataGrid(f, false);
    EXPECT_EQ(f.DataGrid->RowCount(), 2);
    EXPECT_TRUE(Read().empty());
}

TEST_F(GridLists, AddOnePointFillsTheFirstFreeRowAndNumbersAll)
{
    ClearDataGrid(f, true);
    AddTunPntToGrid(f, true, Point(1));
    EXPECT_EQ(f.DataGrid2nd->RowCount(), 2);  // row 1 filled, no empty row after it
    AddTunPntToGrid(f, true, Point(2));
    EXPECT_EQ(f.DataGrid2nd->RowCount(), 3);
    EXPECT_EQ(f.DataGrid2nd->Cell(0, 2), "2");
    std::vector<TTunPnt> second;
    Grid2ndToTunPnts(f, second);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[1].e, 102.0);
    EXPECT_TRUE(Read().empty());  // the main grid is another grid
}

TEST_F(GridLists, RegisteredFilesTakeTheTargetOfTheirSection)
{
    CurSel2Meas.Sta = 1234.5;
    CurSel2Meas.Layer = 2;
    CurSel2Meas.SectName = "본선A";
    CurSel2Meas2nd.Sta = 1234.5;
    CurSel2Meas2nd.Layer = 7;  // no layer text
    CurSel2Meas2nd.SectName = "본선B";
    AddRegSta(f, "/data/a.TMF", false);
    AddRegSta(f, "/data/b.TMF", true);
    EXPECT_EQ(f.GridRegSta->Cell(0, 1), "1234.500");
    EXPECT_EQ(f.GridRegSta->Cell(1, 1), "라이닝");
    EXPECT_EQ(f.GridRegSta->Cell(2, 1), "본선A");
    EXPECT_EQ(f.GridRegSta->Cell(3, 1), "/data/a.TMF");
    EXPECT_EQ(f.GridRegSta->Cell(1, 2), "");
    EXPECT_EQ(f.GridRegSta->Cell(2, 2), "본선B");
    EXPECT_EQ(f.GridRegSta->Cell(0, 0), "등록 스테이션");
}
