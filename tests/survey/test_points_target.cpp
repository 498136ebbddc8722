// The points of 측정 데이터 belong to the target they were measured or read against: their station,
// layer and section (a second section's file: the second section, with its offsets). Every edit,
// area, save and drawing takes that section as registered now, whatever the program's target, the
// outline loaded last or the section the station table gives the station today.
#include "points_target_fixture.h"

namespace {

using namespace points_target;

// The double section, and marking's readings: general and slope tunnels.
class SecondSectionFile : public PointsTarget {};
class MarkingReading : public PointsTarget {};

} // namespace

INSTANTIATE_TEST_SUITE_P(Modes, PointsTarget, ::testing::Values(wmTunnel, wmSlope, wmShaft), ModeName);
INSTANTIATE_TEST_SUITE_P(Modes, SecondSectionFile, ::testing::Values(wmTunnel, wmSlope), ModeName);
INSTANTIATE_TEST_SUITE_P(Modes, MarkingReading, ::testing::Values(wmTunnel, wmSlope), ModeName);

// Fault: with X_2nd.TMF on 측정 데이터 (labels and view of the second section, rows of -0.5), 재계산
// turned the rows into +0.2 against the first section, a typed 여굴량 was placed outside the first
// section's outline, a typed 스테이션 차 moved the point onto it, the height above the bottom line
// came from its bottom line, mouse editing reduced against it, and 단면적 took whatever outline was
// loaded last. Each is against the second section now, and the save names it with its breaks.
TEST_P(SecondSectionFile, IsEditedAgainstTheSecondSection)
{
    const std::string x = MeasureFile("100", "X", true);
    const double second = kRA + kOver - kRB;
    const std::size_t before = dialogs.Calls().size();
    OpenOnDataPage(Second(x));
    EXPECT_EQ(f->lblSectNameDT->Caption(), "B");
    ExpectBreaks(second);
    EXPECT_EQ(dialogs.Calls().size(), before) << Last();

    Recalc();
    ExpectBreaks(second);
    EXPECT_EQ(f->lblSectNameDT->Caption(), "B");

    ASSERT_TRUE(f->DataGrid->UserEditCell(1, 2, "0.3"));
    EXPECT_NEAR(Radius(2), kRB + 0.3, kTol);
    EXPECT_NEAR(Num(26, 2), Num(25, 2) - kBtB, kTol);  // above B's bottom line
    ASSERT_TRUE(f->DataGrid->UserEditCell(2, 2, "0.5"));
    EXPECT_NEAR(Radius(2), kRB + 0.3, kTol);
    EXPECT_NEAR(Num(13, 2), 100.5, kTol);

    // Dragged to 6.4 from the centre, straight out to the right.
    f->MouseEditRow = 3;
    MoveTunPntToMouse(*f, kRB + 0.4, 0.0);
    EXPECT_NEAR(Num(1, 3), 0.4, kTol);
    EXPECT_NEAR(Num(26, 3), -kBtB, kTol);

    // 단면적 against B, whatever a visit to 측정, another file or the lists did since.
    const double want = DrawnUnder("B");
    ASSERT_GT(want, 1.0);
    EXPECT_NEAR(Area(), want, 1e-3);
    f->pSurv->SetActivePage(f->pSurvMan);
    f->pSurv->SetActivePage(f->pSurvData);
    CircleHalves(kRA, 0.0, SegL, SegR);  // what 단면's 보 기 or another file leaves in the lists
    EXPECT_NEAR(Area(), want, 1e-3);

    const std::string saved = JoinPath(folder, "Y.TMF");
    dialogs.AnswerFile(saved, 1).AnswerMessage(IDOK);
    ASSERT_TRUE(f->AdvGlassButton16->UserClick());
    EXPECT_EQ(Last(), "터널측점을 저장했습니다.");
    TMeasSection back;
    ASSERT_EQ(LoadTMF(saved, f->WorkMode, back), 4);
    EXPECT_EQ(back.Target.SectName, "B");
    EXPECT_NEAR(back.Points[1].rdoff, 0.3, kTol);
    EXPECT_NEAR(back.Points[0].rdoff, second, kTolBreak);
    const std::size_t shown = dialogs.Calls().size();
    OpenOnDataPage(saved);
    EXPECT_EQ(dialogs.Calls().size(), shown) << "the saved file opens clean: " << Last();
}

// Fault: 측정 파일 추가 열기 of X_2nd.TMF onto X.TMF was taken, and its points were shown, sorted and
// saved under the other section's name. It is refused with both named; the grid stays.
TEST_P(SecondSectionFile, IsNotAddedToTheFirstSectionsPoints)
{
    const std::string x = MeasureFile("100", "X", true);
    OpenOnDataPage(x);
    const std::vector<std::string> before = Cells();
    dialogs.AnswerMessage(IDOK);
    OpenTMF(*f, Second(x), true, false);
    EXPECT_EQ(Last(), "측정 단면이 일치하지 않습니다.\n\n측정 데이터: " + Place("100.000") + ", 단면 A\n파일: " +
                          Place("100.000") + ", 단면 B, 이중 단면\n\n추가하지 않았습니다.");
    EXPECT_EQ(Cells(), before);
    // The first section's file of the same station still joins.
    OpenTMF(*f, x, true, false);
    EXPECT_EQ(Rows(false), 8);
}

// Fault: F9 on 측정 after a reading of 발파점 마킹 in 측정 모드 registered the blast reading in the
// first grid and the last F5's second reading again in the second grid, and F7 wrote that duplicate.
TEST_P(SecondSectionFile, ABlastReadingHasNoSecondTwin)
{
    ASSERT_TRUE(f->cbDblSectM->UserClick());
    SetTarget("100");
    MeasureAndRegister(1);
    ASSERT_TRUE(f->btnMeas->UserClick());  // F5: a second reading waits
    MarkAndMeasureAt("100");
    f->pSurv->SetActivePage(f->pSurvMan);
    ASSERT_TRUE(f->btnReg->UserClick());  // F9
    EXPECT_EQ(Rows(false), 2);
    EXPECT_EQ(Rows(true), 1);
}

// Fault: with 이중단면 측정 unticked, the second grid kept its points through 적 용 at another
// station (only the first grid was asked about), and the next F7 wrote them as that station's _2nd
// file. Both grids are asked about; a second grid of another station than the first is never
// written beside it, but on its own.
TEST_P(SecondSectionFile, TheSecondGridIsAskedAboutAndWrittenUnderItsOwnStation)
{
    const std::string other = MeasureFile("90", "K90", false, 2);
    ASSERT_TRUE(f->cbDblSectM->UserClick());
    SetTarget("100");
    MeasureAndRegister(2);
    ASSERT_TRUE(f->cbDblSectM->UserClick());  // unticked
    const std::size_t before = dialogs.Calls().size();
    dialogs.AnswerMessage(IDNO).AnswerMessage(IDCANCEL);
    f->edMeasSta->UserType("150");
    ASSERT_TRUE(f->AdvGlowButton15->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), before + 2);
    EXPECT_EQ(dialogs.Calls()[before].text, "측점이 있습니다. 저장할까요 ?");
    EXPECT_EQ(dialogs.Calls()[before + 1].text, "이중 측점이 있습니다. 저장할까요 ?");
    // Kept, both: the command was cancelled.
    EXPECT_EQ(Rows(false), 2);
    EXPECT_EQ(Rows(true), 2);
    EXPECT_EQ(CurSel2Meas.Sta, 100.0) << "the new station is not set while points are kept";

    // A file of another station opened on the data page beside them (아니요 lets the first grid's
    // go): F7 writes the file's points, says why the second grid's wait, and writes them under
    // their own station on the next F7.
    f->pSurv->SetActivePage(f->pSurvData);
    dialogs.AnswerMessage(IDNO);
    OpenTMF(*f, other, false, false);
    f->pSurv->SetActivePage(f->pSurvMan);
    const std::string m = JoinPath(folder, "M.TMF");
    dialogs.AnswerFile(m).AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnSave->UserClick());
    EXPECT_EQ(Last(), "이중 측점(" + Place("100.000") +
                          ", 단면 B, 이중 단면)은 측점과 스테이션이 달라 함께 저장하지 않았습니다.\n\n[파일 저장  F7]을 다시 "
                          "누르면 따로 저장합니다.");
    EXPECT_FALSE(FileExists(Second(m)));
    EXPECT_EQ(Rows(true), 2);
    const std::string n = JoinPath(folder, "N.TMF");
    dialogs.AnswerFile(n);
    ASSERT_TRUE(f->btnSave->UserClick());
    TMeasSection back;
    ASSERT_EQ(LoadTMF(Second(n), f->WorkMode, back), 2);
    EXPECT_EQ(back.Target.Sta, 100.0);
    EXPECT_EQ(back.Target.SectName, "B");
    EXPECT_EQ(Rows(true), 0);
}

// Fault: an offset step at the station where the second section begins (0.5 from 100) made a
// correct X_2nd.TMF open with "[절대 주의] … [좌표 오류]": the check read the first side's offsets.
TEST_P(SecondSectionFile, OpensCleanWithAnOffsetStepWhereItBegins)
{
    OffTable.Add(0, 0.0, 0.0, 0.0);
    OffTable.Add(100, 0.0, 0.0, 0.0);
    OffTable.Add(100, 0.5, 0.0, 0.0);
    OffTable.Add(200, 0.5, 0.0, 0.0);
    const std::string x = MeasureFile("100", "X", true);
    const std::size_t before = dialogs.Calls().size();
    OpenOnDataPage(Second(x));
    EXPECT_EQ(dialogs.Calls().size(), before) << Last();
    const double first = Num(1, 1);
    Recalc();
    EXPECT_NEAR(Num(1, 1), first, kTol);
}

// Fault: 측정 데이터 held a file of 90 (section A) and 측정 set 150 (section B) and measured; 재계산 was
// then refused, while a typed 여굴량, mouse editing, Enter or Insert below a point were placed against
// 150. Every one of them is against the file's own section at its own station.
TEST_P(PointsTarget, AnotherStationMeasuredMeanwhileLeavesTheFilesPointsTheirs)
{
    const std::string file = MeasureFile("90", "H90", false);
    OpenOnDataPage(file);
    f->pSurv->SetActivePage(f->pSurvMan);
    f->edMeasSta->UserType("150");
    ASSERT_TRUE(f->btnMeas->UserClick());  // F5 makes the target of 150 the program's
    ASSERT_EQ(CurSel2Meas.SectName, "B");
    f->pSurv->SetActivePage(f->pSurvData);
    EXPECT_EQ(f->edCurSta->Text(), "90.000") << "the page names its grid's points";
    EXPECT_EQ(f->lblSectNameDT->Caption(), "A");

    Recalc();
    ExpectBreaks(kOver);
    ASSERT_TRUE(f->DataGrid->UserEditCell(1, 2, "0.3"));
    EXPECT_NEAR(Radius(2), kRA + 0.3, kTol);
    EXPECT_NEAR(Num(13, 2), 90.0, kTol);
    // 중심거리: from the shaft's centre, or across the axis (no offsets here).
    EXPECT_NEAR(Num(15, 2), IsShaft ? kRA + 0.3 : Num(24, 2), 2 * kTol);
    f->MouseEditRow = 1;
    MoveTunPntToMouse(*f, 0.0, kRA + 0.6);
    EXPECT_NEAR(Num(1, 1), 0.6, kTol);
    EXPECT_NEAR(Num(13, 1), 90.0, kTol);
    // Enter in the empty row under the last point, and Insert below row 1: copies 0.1 further out.
    const int last = f->DataGrid->RowCount() - 1;
    ASSERT_TRUE(f->DataGrid->UserSelectCell(1, last));
    ASSERT_TRUE(f->DataGrid->UserPressEnter());
    EXPECT_NEAR(Radius(last), Radius(last - 1) + 0.1, kTol);
    EXPECT_NEAR(Num(13, last), 90.0, 0.01);
    ASSERT_TRUE(f->DataGrid->UserInsertRow(2));
    EXPECT_NEAR(Num(1, 2), 0.7, kTol);
    EXPECT_NEAR(Radius(2), kRA + 0.7, kTol);
}

// Fault: with the station table changed since the file was measured (its station now lies in B), a
// typed 여굴량 0.3 was placed 0.3 outside B, 재계산 reduced every row against B, and the save wrote a
// file naming A with breaks against B. The file's section is A, as registered now.
TEST_P(PointsTarget, AStationTableChangedSinceKeepsTheFilesSection)
{
    const std::string file = MeasureFile("90", "H90", false);
    OpenOnDataPage(file);
    SelTable.Clear();
    SelTable.Add(0, 80, "A", "");
    SelTable.Add(80, 200, "B", "");
    ASSERT_TRUE(f->DataGrid->UserEditCell(1, 2, "0.3"));
    EXPECT_NEAR(Radius(2), kRA + 0.3, kTol);
    ASSERT_TRUE(f->DataGrid->UserEditCell(1, 2, FormatFloat("0.0000", kOver)));
    Recalc();
    ExpectBreaks(kOver);
    const std::string saved = JoinPath(folder, "S.TMF");
    dialogs.AnswerFile(saved, 1).AnswerMessage(IDOK);
    ASSERT_TRUE(f->AdvGlassButton16->UserClick());
    EXPECT_EQ(Last(), "터널측점을 저장했습니다.");
    ASSERT_TRUE(f->btnArea->UserClick());
    ASSERT_GT(LeadingFloat(f->lblCADRF->Caption()), 0.0);
    // F5 at 90 meanwhile says what is the matter and both ways out; 적 용 empties the grid.
    f->pSurv->SetActivePage(f->pSurvMan);
    f->edMeasSta->UserType("90");
    const int readings = Bench().Count(SimOp::MeasureSHV);
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnMeas->UserClick());
    EXPECT_EQ(Last(), "측점을 측정한 단면이 지금 설계의 단면과 다릅니다.\n\n측점: " + Place("90.000") +
                          "\n측점을 측정한 단면: A\n지금 설계의 단면: B\n\n[파일 저장  F7]로 측점을 저장하거나 [적 용]으로 "
                          "측정 데이터를 비운 뒤 측정하십시오.\n\n측정하지 않았습니다.");
    EXPECT_EQ(Bench().Count(SimOp::MeasureSHV), readings);
    // S.TMF holds them as they stand: 적 용 lets them go unasked.
    const std::size_t asked = dialogs.Calls().size();
    ASSERT_TRUE(f->AdvGlowButton15->UserClick());
    EXPECT_EQ(dialogs.Calls().size(), asked) << Last();
    EXPECT_EQ(Rows(false), 0);
    // 측정 데이터 names the new target over its emptied grid, and no areas of the points gone.
    EXPECT_EQ(f->lblSectNameDT->Caption(), "B");
    for (TLabel* l : {f->lblRF, f->lblRC, f->lblCADRF, f->lblCADRC}) EXPECT_EQ(l->Caption(), "0");
    ASSERT_TRUE(f->btnMeas->UserClick());
    EXPECT_EQ(Bench().Count(SimOp::MeasureSHV), readings + 1);
    EXPECT_EQ(CurSel2Meas.SectName, "B");
    // The table set back, the file opens clean.
    SelTable.Clear();
    SelTable.Add(0, 100, "A", "");
    SelTable.Add(100, 200, "B", "");
    const std::size_t shown = dialogs.Calls().size();
    OpenOnDataPage(saved);
    EXPECT_EQ(dialogs.Calls().size(), shown) << Last();
    EXPECT_EQ(f->lblSectNameDT->Caption(), "A");
    ExpectBreaks(kOver);
}

// Where the section of the grid's points is no longer registered, every edit is refused with a
// message saying so, and nothing changes.
TEST_P(PointsTarget, EditsOfPointsWhoseSectionIsGoneAreRefused)
{
    const std::string file = MeasureFile("90", "H90", false);
    OpenOnDataPage(file);
    ASSERT_TRUE(DeleteSect(FindSectIndex("A", false)));
    const std::vector<std::string> before = Cells();
    const std::string gone = "측점을 측정한 단면이 등록되어 있지 않습니다.\n\n측점: " + Place("90.000") + ", 단면 A\n\n";

    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnRecalc->UserClick());
    EXPECT_EQ(Last(), gone + "재계산하지 않았습니다.");
    dialogs.AnswerMessage(IDOK);
    EXPECT_FALSE(f->DataGrid->UserEditCell(1, 2, "0.3"));
    EXPECT_EQ(Last(), gone + "계산하지 않았습니다.");
    f->DataGrid->UserCancelEdit();
    dialogs.AnswerMessage(IDOK);
    f->DataGrid->UserInsertRow(2);
    EXPECT_EQ(Last(), gone + "측점을 추가하지 않았습니다.");
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnArea->UserClick());
    EXPECT_EQ(Last(), gone + "면적을 계산하지 않았습니다.");
    dialogs.AnswerMessage(IDOK);
    const double x = Num(3, 1), y = Num(25, 1);
    SectionFrame->sgPaintBox->View().SetView({x, y}, 10.0);
    EXPECT_EQ(HitTestDataGridPoint(*f, x, y), -1);
    EXPECT_EQ(Last(), gone + "측점을 옮기지 않았습니다.");
    EXPECT_EQ(Cells(), before);
}

// The F5 refusal names the way out: after the measured section was registered again, 재계산 on 측정
// 데이터 (then F5 measures); with a second section's file there, that it holds the second section's
// points, which claims no design change.
TEST_P(PointsTarget, TheRefusalOfAReadingSaysWhatIsTheMatterAndTheWayOut)
{
    SetTarget("90");
    MeasureAndRegister(2);
    RegisterAgain("A", kRA + 0.2, kBtA);
    const int readings = Bench().Count(SimOp::MeasureSHV);
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnMeas->UserClick());
    EXPECT_EQ(Last(), "측점을 측정한 단면이 측정한 뒤에 바뀌었습니다.\n\n측점: " + Place("90.000") +
                          "\n단면: A\n\n측정 데이터의 [재계산]으로 측점을 지금의 단면에 맞출 수 있습니다.\n\n측정하지 "
                          "않았습니다.");
    EXPECT_EQ(Bench().Count(SimOp::MeasureSHV), readings);
    f->pSurv->SetActivePage(f->pSurvData);
    Recalc();
    ExpectBreaks(kOver - 0.2);
    f->pSurv->SetActivePage(f->pSurvMan);
    ASSERT_TRUE(f->btnMeas->UserClick());
    EXPECT_EQ(Bench().Count(SimOp::MeasureSHV), readings + 1);
}

TEST_P(SecondSectionFile, AReadingBesideASecondSectionsFileSaysSo)
{
    const std::string x = MeasureFile("100", "X", true);
    ASSERT_TRUE(f->cbDblSectM->UserClick());  // unticked
    OpenOnDataPage(Second(x));
    f->pSurv->SetActivePage(f->pSurvMan);
    const int readings = Bench().Count(SimOp::MeasureSHV);
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnMeas->UserClick());
    EXPECT_EQ(Last(), "측정 데이터에 이중 단면의 측점이 있습니다.\n\n측정 데이터: " + Place("100.000") +
                          ", 단면 B, 이중 단면\n측정 대상: " + Place("100.000") +
                          ", 단면 A\n\n측정 데이터의 측점을 저장하거나 [적 용]으로 측정 데이터를 비운 뒤 "
                          "측정하십시오.\n\n측정하지 않았습니다.");
    EXPECT_EQ(Bench().Count(SimOp::MeasureSHV), readings);
}

// Fault: 측정 drew a second section's file's points over the first section, and 측정 데이터 kept that
// drawing under the second section's label; it also brought back an older drawing of points no
// longer in its grid.
TEST_P(SecondSectionFile, EachPageDrawsOnlyItsOwnPoints)
{
    const auto marks = [] {
        std::size_t n = 0;
        for (const auto& e : SectionFrame->Overlay) n += e->Kind == "PT" && (e->Name == "DG_Y" || e->Name == "DG_M");
        return n;
    };
    const std::string h90 = MeasureFile("90", "H90", false, 5);
    const std::string x = MeasureFile("100", "X", true);
    ASSERT_TRUE(f->cbDblSectM->UserClick());  // unticked
    OpenOnDataPage(Second(x));
    ASSERT_EQ(marks(), 4u);
    // 측정 shows its own station's section, the first there, without the second's points.
    f->edMeasSta->UserType("100");
    f->pSurv->SetActivePage(f->pSurvMan);
    EXPECT_EQ(marks(), 0u) << "the first section's drawing holds none of the second's points";
    f->pSurv->SetActivePage(f->pSurvData);
    EXPECT_EQ(marks(), 4u);
    EXPECT_EQ(f->lblSectNameDT->Caption(), "B");

    // h90's five points, then one point of 80 registered on 측정, 85 typed without Enter.
    OpenOnDataPage(h90);
    ASSERT_EQ(marks(), 5u);
    SetTarget("80");  // h90's points, as the file holds them, go unasked
    MeasureAndRegister(1);
    f->edMeasSta->UserType("85");
    f->pSurv->SetActivePage(f->pSurvData);
    EXPECT_EQ(Rows(false), 1);
    EXPECT_EQ(marks(), 1u);
}

// The save writes the points' own target with the design values as they are now where the design
// still gives their station that section (offsets changed and 재계산 since), and keeps the time
// they were measured.
TEST_P(PointsTarget, ASaveGivesTheTargetTodaysDesignValuesAndKeepsItsTime)
{
    SetTarget("90");
    MeasureAndRegister(2);
    const TGridTarget registered = GridTarget(*f, false);
    ASSERT_TRUE(registered.Set);
    OffTable.Add(0, 0.3, 0.1, 0.0);
    OffTable.Add(200, 0.3, 0.1, 0.0);
    f->pSurv->SetActivePage(f->pSurvData);
    Recalc();
    const std::string file = JoinPath(folder, "T.TMF");
    dialogs.AnswerFile(file, 1).AnswerMessage(IDOK);
    ASSERT_TRUE(f->AdvGlassButton16->UserClick());
    TMeasSection back;
    ASSERT_EQ(LoadTMF(file, f->WorkMode, back), 2);
    EXPECT_EQ(back.Target.HOff, IsShaft ? 0.0 : 0.3);
    EXPECT_EQ(back.Target.VOff, IsShaft ? 0.0 : 0.1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(back.Target.Date[i], registered.Target.Date[i]) << i;
    const std::size_t shown = dialogs.Calls().size();
    OpenOnDataPage(file);
    EXPECT_EQ(dialogs.Calls().size(), shown) << Last();
}

// A reading taken elsewhere (발파점 마킹 in 측정 모드) is not registered into points whose section was
// registered again since they were reduced: one file would hold two shapes.
TEST_P(MarkingReading, JoinsNoPointsOfASectionRegisteredAgain)
{
    SetTarget("90");
    MeasureAndRegister(1);
    MarkAndMeasureAt("90");
    RegisterAgain("A", kRA + 0.2, kBtA);
    f->pSurv->SetActivePage(f->pSurvMan);
    f->edMeasSta->UserType("95");  // the box shows another station: the reading is the blast page's
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnReg->UserClick());
    EXPECT_EQ(Last(), "측점을 측정한 단면이 측정한 뒤에 바뀌었습니다.\n\n측점: " + Place("90.000") +
                          "\n단면: A\n\n측정 데이터의 [재계산]으로 측점을 지금의 단면에 맞출 수 있습니다.\n\n등록하지 "
                          "않았습니다.");
    EXPECT_EQ(Rows(false), 1);
}

// Fault: F7 whose TIN companion could not be written said "터널측점을 저장하지 못했습니다." though
// the TMF file was written whole. The file that failed is named, and the TMF file is listed under
// 측점선택 as every file written is.
TEST_P(PointsTarget, F7NamesTheTinCompanionThatCouldNotBeWritten)
{
    SetTarget("90");
    MeasureAndRegister(2);
    const std::string file = JoinPath(folder, "T90.TMF");
    ForceDirectories(ChangeFileExt(file, ".TIN"));  // a folder of its name in the way
    dialogs.AnswerFile(file).AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnSave->UserClick());
    EXPECT_EQ(Last(), ChangeFileExt(file, ".TIN") + " 파일을 저장하지 못했습니다.\n\n" + file + " 파일은 저장했습니다.");
    TMeasSection written;
    EXPECT_EQ(LoadTMF(file, f->WorkMode, written), 2);
    EXPECT_EQ(Rows(false), 2) << "the points stay until both files are written";
    EXPECT_TRUE(GridHoldsPointsInNoFile(*f, false));
    EXPECT_EQ(f->GridRegSta->Cell(3, 1), file);
    EXPECT_EQ(f->GridRegSta->Cell(0, 1), "90.000");
}

// Fault: a correct TMF or TIN of A at 100, where a transition zone begins that cannot be built (no
// section after it), opened with "후 단면이 없습니다.": the file was put against both sides of its
// station. It is put against its own side only.
TEST_P(PointsTarget, AFileIsCheckedOnlyAgainstItsOwnSideOfTheStation)
{
    const std::string file = MeasureFile("100", "Z100", false, 3);
    SelTable.Clear();
    SelTable.Add(0, 100, "A", "");
    SelTable.Add(100, 150, "변화구간", "");
    for (const bool tin : {false, true}) {
        SCOPED_TRACE(tin ? "TIN" : "TMF");
        const std::size_t shown = dialogs.Calls().size();
        f->pSurv->SetActivePage(f->pSurvData);
        OpenTMF(*f, tin ? ChangeFileExt(file, ".TIN") : file, false, tin);
        EXPECT_EQ(dialogs.Calls().size(), shown) << Last();
        EXPECT_EQ(Rows(false), 3);
        EXPECT_EQ(f->lblSectNameDT->Caption(), "A");
    }
}
