// The file commands of the section page, its catalogue of stock sections, its
// DXF page and the section-per-station page, driven through their controls
// with every message, file and folder answered by the dialog responder.
#include "FilePaths.h"
#include "Fm1.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "SectDb.h"
#include "SectFile.h"
#include "SectionEditing.h"
#include "SectionFiles.h"
#include "SectionStations.h"
#include "TRoad.h"
#include "ShellTestSupport.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"
#include "model_fixture.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kTolM = 1e-4;  // metres: pieces go through the outline grids' four decimals

const std::string kData = GALLERIX_SECTIONS_TEST_DATA;

class SectionFilePages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShowWithProject(f, dialogs, wmTunnel);
        ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pSection->PageIndex()));
        QApplication::processEvents();
        ASSERT_NE(SectionFrame, nullptr);
        shownBefore = dialogs.Calls().size();
    }
    void TearDown() override
    {
        EXPECT_EQ(dialogs.Pending(), 0u);
        ResetProgramState();
    }

    std::vector<std::string> Shown() const
    {
        std::vector<std::string> texts;
        for (std::size_t i = shownBefore; i < dialogs.Calls().size(); ++i)
            if (dialogs.Calls()[i].kind == DialogKind::Message) texts.push_back(dialogs.Calls()[i].text);
        return texts;
    }
    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const auto &s : SectList) names.push_back(s->Name);
        return names;
    }
    static TSeg Piece(const std::string &name, int layer, int side, int index)
    {
        TSeg p;
        EXPECT_EQ(SectList.at(FindSectIndex(name, false))->GetSeg(layer, p, side, index), 1);
        return p;
    }
    // The hidden file commands come out with a right double click on their spot of the panel.
    void RevealFileCommands()
    {
        const QPointF p(726, 5);
        QMouseEvent e(QEvent::MouseButtonDblClick, p, f.AdvPanel9->mapToGlobal(p), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
        QApplication::sendEvent(f.AdvPanel9, &e);
        ASSERT_TRUE(f.btnOpenSec->Visible());
    }
    std::string Temp(const std::string &name) const { return JoinPath(ProgramFolder(), name); }

    TF1 f;
    // The section page's own lists: outline (0), display line (1), bottom line (2).
    TSegList &PageL(int kind = 0) { return EditorSectList(f, kind, -1); }
    TSegList &PageR(int kind = 0) { return EditorSectList(f, kind, 1); }
    ScriptedDialogs dialogs;
    std::size_t shownBefore = 0;
};

// ---- "*.SEC 열기" and "DB 제원 저장" ----------------------------------------------------------

TEST_F(SectionFilePages, OpenSecReplacesTheSectionsOnlyWhenTheFileIsRead)
{
    RevealFileCommands();
    AddCircleSection("읽을 단면", 1, 5.0);
    const std::string file = Temp("open.sec");
    ASSERT_EQ(WriteSectFileV75(file), 1);
    ClearSectList();
    AddCircleSection("있던 단면", 0, 3.0);

    // A file that is no section file: the sections stay, and the user is told twice.
    const std::string bad = Temp("bad.sec");
    WriteBytes(bad, "Not a section file\r\n1\r\n");
    dialogs.AnswerFile(bad).AnswerMessage(IDOK).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnOpenSec->UserClick());
    EXPECT_EQ(Shown(), (std::vector<std::string>{NotSectFileMessage, SectImportFailed}));
    EXPECT_EQ(Names(), std::vector<std::string>{"있던 단면"});

    // A file that ends inside its counts is refused the same way.
    WriteBytes(bad, ReadBytes(file).substr(0, 40));
    dialogs.AnswerFile(bad).AnswerMessage(IDOK).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnOpenSec->UserClick());
    EXPECT_EQ(Names(), std::vector<std::string>{"있던 단면"});

    // A good file replaces them and is listed.
    dialogs.AnswerFile(file);
    ASSERT_TRUE(f.btnOpenSec->UserClick());
    EXPECT_EQ(Names(), std::vector<std::string>{"읽을 단면"});
    EXPECT_EQ(f.SectGrid->Cell(0, 1), "읽을 단면");
    EXPECT_EQ(f.btnOpenSec->Hint(), file);
}

// A section file naming a section with more bytes than the measured files' target holds: the
// section was refused with its name. Now every section is read and listed, the page says once
// which ones the measured files cannot name, and the drawing list can name that section.
TEST_F(SectionFilePages, OpenSecKeepsALongNameSaysSoOnceAndTheDrawingListTakesIt)
{
    RevealFileCommands();
    const std::string longName(150, 'L');
    AddCircleSection("A", 1, 5.0);
    AddCircleSection(longName, 1, 5.0);
    const std::string file = Temp("long.sec");
    ASSERT_EQ(WriteSectFileV75(file), 1);
    ClearSectList();
    dialogs.AnswerFile(file).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnOpenSec->UserClick());
    EXPECT_EQ(Shown(), std::vector<std::string>{LongSectNamesMessage({"A", longName})});
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", longName}));
    EXPECT_EQ(f.SectGrid->Cell(0, 2), longName);

    ASSERT_TRUE(f.pSectionInfo->UserSelectPage(f.pSectCAD->PageIndex()));
    ASSERT_TRUE(f.GridSectDXF->UserEditCell(0, 1, longName));
    ASSERT_TRUE(f.GridSectDXF->UserEditCell(1, 1, JoinPath(kData, "sections.dxf")));
    ASSERT_TRUE(f.AdvGlowButton30->UserClick());
    ASSERT_EQ(SectDxfList.size(), 1u);
    EXPECT_EQ(SectDxfList[0].SectName, longName);
    // A typed name of that length that names no section is still refused.
    ASSERT_TRUE(f.GridSectDXF->UserEditCell(0, 2, std::string(150, 'M')));
    ASSERT_TRUE(f.GridSectDXF->UserEditCell(1, 2, JoinPath(kData, "sections.dxf")));
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlowButton30->UserClick());
    EXPECT_NE(Shown().back().find("99 바이트"), std::string::npos) << Shown().back();
    EXPECT_EQ(SectDxfList.size(), 1u);
}

TEST_F(SectionFilePages, SaveSectDbWritesTheOutlineBesideTheOpenedFileAndSaysWhenItCannot)
{
    RevealFileCommands();
    CircleHalves(5.0, 0.0, PageL(), PageR());
    // Beside the last opened section file, as its ".001".
    f.btnOpenSec->SetHint(Temp("site.sec"));
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnSaveSectDB->UserClick());
    const std::string item = Temp("site.001");
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find("DB 제원을 저장했습니다."), std::string::npos);
    TSegList left, right;
    std::vector<std::uint8_t> bytes;
    const std::string text = ReadBytes(item);
    bytes.assign(text.begin(), text.end());
    ASSERT_EQ(ReadSectDbBytes(bytes, left, right), TSectDbStatus::Read);
    EXPECT_EQ(left.size(), PageL().size());
    EXPECT_EQ(right.size(), PageR().size());

    // A folder that is a file: the failure is told, not a success.
    f.btnOpenSec->SetHint(JoinPath(UnwritablePath(), "x.sec"));
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnSaveSectDB->UserClick());
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_NE(Shown()[1].find("DB 제원 저장을 실패했습니다."), std::string::npos);
}

// ---- the catalogue ---------------------------------------------------------------------------

TEST_F(SectionFilePages, TheCatalogueShowsEveryStockItemAndLoadsTheChosenOne)
{
    EXPECT_FALSE(f.btnReadSectDB->Visible());
    ASSERT_TRUE(f.pSectionInfo->UserSelectPage(f.pSectDB->PageIndex()));
    EXPECT_TRUE(f.btnReadSectDB->Visible());
    QListWidget &list = *f.AdvSmoothImageListBox1;
    ASSERT_EQ(list.count(), 17);
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(FromQ(list.item(i)->text()), StockSectItems[i]);
        EXPECT_FALSE(list.item(i)->icon().isNull());
    }

    // Nothing chosen: asked for a choice, the grids stay.
    f.GridL->SetCell(1, 1, "직선");
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnReadSectDB->UserClick());
    EXPECT_EQ(f.GridL->Cell(1, 1), "직선");

    // The chosen item fills both outline grids and the current lists, with the advice first.
    list.setCurrentRow(3);
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnReadSectDB->UserClick());
    EXPECT_EQ(Shown().back(), SectDbAdvice);
    TSegList left, right;
    std::vector<std::uint8_t> bytes;
    const std::string text = ReadBytes(SectDbItemPath(f.ProgramFolder, StockSectItems[3]));
    bytes.assign(text.begin(), text.end());
    ASSERT_EQ(ReadSectDbBytes(bytes, left, right), TSectDbStatus::Read);
    ASSERT_EQ(PageL().size(), left.size());
    ASSERT_EQ(PageR().size(), right.size());
    for (std::size_t k = 0; k < right.size(); ++k) {
        EXPECT_NEAR(PageR()[k].EX, right[k].EX, 1e-4) << k;  // through the grids' four decimals
        EXPECT_NEAR(PageR()[k].EY, right[k].EY, 1e-4) << k;
    }
    EXPECT_FALSE(f.GridL->Cell(1, 1).empty());

    // Leaving the catalogue hides its button again.
    ASSERT_TRUE(f.pSectionInfo->UserSelectPage(f.pSectCAD->PageIndex()));
    EXPECT_FALSE(f.btnReadSectDB->Visible());
}

TEST_F(SectionFilePages, AMissingOrDamagedStockItemIsToldAndTheGridsStay)
{
    ASSERT_TRUE(f.pSectionInfo->UserSelectPage(f.pSectDB->PageIndex()));
    f.AdvSmoothImageListBox1->setCurrentRow(0);
    const std::string path = SectDbItemPath(f.ProgramFolder, StockSectItems[0]);
    const std::string good = ReadBytes(path);
    ASSERT_FALSE(good.empty());
    // The item is the program folder's, which the later tests use: it is put
    // back however this test ends.
    struct PutBack {
        std::string path, bytes;
        ~PutBack() { WriteBytes(path, bytes); }
    } putBack{path, good};
    WriteBytes(path, good.substr(0, 30));
    dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnReadSectDB->UserClick());
    EXPECT_EQ(Shown().back(), DamagedSectDbMessage);
    EXPECT_TRUE(PageR().empty());
    std::remove(path.c_str());
    dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnReadSectDB->UserClick());
    EXPECT_EQ(Shown().back(), NoSectDbMessage);
}

// ---- the DXF page ----------------------------------------------------------------------------

struct DxfCase {
    QRadioButton *TF1::*kind;
    int layer;
    std::vector<std::vector<double>> right;  // per piece: kind (0 arc), SX, SY, EX, EY, radius
};

TEST_F(SectionFilePages, SectionsAreTakenFromTheDrawingLayersAndRegistered)
{
    ASSERT_TRUE(f.pSectionInfo->UserSelectPage(f.pSectCAD->PageIndex()));
    const double s60 = std::sqrt(3.0) / 2.0, shoulder = 2 * s60 + 3;
    const DxfCase cases[] = {
        // Shotcrete: an open polyline left to right, drawn twice.
        {&TF1::rbdxf1, 1, {{0, 0, 5, 5, 0, 5}, {1, 5, 0, 5, -2, 0}}},
        // Excavation on a lower-case layer: closed, right to left, the floor crossing the axis.
        {&TF1::rbdxf0, 0, {{0, 0, 5.3, 5.3, 0, 5.3}, {1, 5.3, 0, 5.3, -2.3, 0}, {1, 5.3, -2.3, 0, -2.3, 0}}},
        // Lining: a three-centred arch right to left.
        {&TF1::rbdxf2, 2, {{0, 0, 5, 5 * s60, 2.5, 5}, {0, 5 * s60, 2.5, shoulder, 1, 3}, {1, shoulder, 1, shoulder, -1.5, 0}}},
    };
    ASSERT_TRUE(f.GridSectDXF->UserEditCell(0, 1, "표준"));
    ASSERT_TRUE(f.GridSectDXF->UserEditCell(1, 1, JoinPath(kData, "sections.dxf")));
    ASSERT_TRUE(f.GridSectDXF->UserSelectCell(1, 1));
    ASSERT_TRUE(f.btnSectDxfView->UserClick());
    EXPECT_EQ(f.GridSectDXF->Hint(), "1");
    for (const DxfCase &c : cases) {
        SCOPED_TRACE(c.layer);
        (f.*c.kind)->click();
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f.AdvGlowButton31->UserClick());
        EXPECT_NE(Shown().back().find("표준 으로 등록되었습니다."), std::string::npos) << Shown().back();
        const int index = FindSectIndex("표준", false);
        ASSERT_GE(index, 0);
        for (int side : {-1, 1}) {
            ASSERT_EQ(SectList[index]->SegCount(c.layer, side), static_cast<int>(c.right.size()));
            for (std::size_t k = 0; k < c.right.size(); ++k) {
                const TSeg p = Piece("표준", c.layer, side, static_cast<int>(k));
                const std::vector<double> &w = c.right[k];
                EXPECT_EQ(p.Kind, static_cast<int>(w[0])) << k;
                EXPECT_NEAR(p.SX, side * w[1], kTolM) << k;
                EXPECT_NEAR(p.SY, w[2], kTolM) << k;
                EXPECT_NEAR(p.EX, side * w[3], kTolM) << k;
                EXPECT_NEAR(p.EY, w[4], kTolM) << k;
                if (p.Kind == 0) {
                    EXPECT_NEAR(p.Radius, w[5], kTolM) << k;
                }
            }
        }
    }
}

TEST_F(SectionFilePages, WhatTheDxfPageRefuses)
{
    ASSERT_TRUE(f.pSectionInfo->UserSelectPage(f.pSectCAD->PageIndex()));
    // Nothing viewed yet: the command ends with its error.
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlowButton31->UserClick());
    EXPECT_EQ(Shown().back(), "Error - 116");
    // A row viewed without a name: the name is asked for.
    ASSERT_TRUE(f.GridSectDXF->UserSelectCell(1, 3));
    ASSERT_TRUE(f.btnSectDxfView->UserClick());
    EXPECT_EQ(f.GridSectDXF->Hint(), "3");
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlowButton31->UserClick());
    EXPECT_EQ(Shown().back(), "단면명을 먼저 설정해 주십시요!.");

    ASSERT_TRUE(f.GridSectDXF->UserEditCell(0, 1, "한쪽"));
    ASSERT_TRUE(f.GridSectDXF->UserEditCell(1, 1, JoinPath(kData, "one_side.dxf")));
    ASSERT_TRUE(f.GridSectDXF->UserSelectCell(1, 1));
    ASSERT_TRUE(f.btnSectDxfView->UserClick());
    // Only a right half on T-S; a line but no polyline on T-E: nothing is registered.
    for (QRadioButton *TF1::*kind : {&TF1::rbdxf1, &TF1::rbdxf0}) {
        (f.*kind)->click();
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f.AdvGlowButton31->UserClick());
        EXPECT_EQ(FindSectIndex("한쪽", false), -1);
    }
    const auto shown = Shown();
    EXPECT_NE(shown[shown.size() - 2].find("T-S"), std::string::npos) << shown[shown.size() - 2];
    EXPECT_NE(shown.back().find("T-E"), std::string::npos) << shown.back();

    // A name longer than the files hold is refused before the grids are filled,
    // and the list with it is not applied.
    const std::string tooLong(SectNameMaxBytes + 1, 'N');
    ASSERT_TRUE(f.GridSectDXF->UserEditCell(0, 2, tooLong));
    ASSERT_TRUE(f.GridSectDXF->UserEditCell(1, 2, JoinPath(kData, "sections.dxf")));
    ASSERT_TRUE(f.GridSectDXF->UserSelectCell(1, 2));
    ASSERT_TRUE(f.btnSectDxfView->UserClick());
    f.rbdxf1->click();
    dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlowButton31->UserClick());
    EXPECT_NE(Shown().back().find("99 바이트"), std::string::npos) << Shown().back();
    EXPECT_TRUE(SectList.empty());
    EXPECT_EQ(f.GridR->Cell(1, 1), "");
    ASSERT_TRUE(f.AdvGlowButton30->UserClick());
    EXPECT_NE(Shown().back().find("99 바이트"), std::string::npos) << Shown().back();
    EXPECT_TRUE(SectDxfList.empty());
}

TEST_F(SectionFilePages, ApplyKeepsTheDrawingListAndTheFolderMovesOnlyDrawingsThatAreThere)
{
    ASSERT_TRUE(f.pSectionInfo->UserSelectPage(f.pSectCAD->PageIndex()));
    // A folder of this test's own, holding one of the two drawings only.
    const std::string other = JoinPath(ProgramFolder(), "drawings");
    std::filesystem::remove_all(other);
    ForceDirectories(other);
    WriteBytes(JoinPath(other, "sections.dxf"), ReadBytes(JoinPath(kData, "sections.dxf")));
    ASSERT_TRUE(f.GridSectDXF->UserEditCell(0, 1, "A"));
    ASSERT_TRUE(f.GridSectDXF->UserEditCell(1, 1, JoinPath(kData, "sections.dxf")));
    ASSERT_TRUE(f.GridSectDXF->UserEditCell(0, 2, "B"));
    ASSERT_TRUE(f.GridSectDXF->UserEditCell(1, 2, JoinPath(kData, "one_side.dxf")));
    dialogs.AnswerFolder(other);
    ASSERT_TRUE(f.GridSectDXF->UserDblClickCell(1, 2));
    EXPECT_EQ(dialogs.Calls().back().caption, "폴더 바꾸기");
    EXPECT_EQ(f.GridSectDXF->Cell(1, 1), JoinPath(other, "sections.dxf"));
    EXPECT_EQ(f.GridSectDXF->Cell(1, 2), JoinPath(kData, "one_side.dxf"));

    ASSERT_TRUE(f.AdvGlowButton30->UserClick());
    ASSERT_EQ(SectDxfList.size(), 2u);
    EXPECT_EQ(SectDxfList[0].SectName, "A");
    EXPECT_EQ(SectDxfList[0].DxfName, JoinPath(other, "sections.dxf"));
    EXPECT_EQ(SectDxfList[1].DxfName, JoinPath(kData, "one_side.dxf"));
}

TEST_F(SectionFilePages, TheSurveyPagesDxfBoxShowsTheDrawingTheGridNamesBehindTheSection)
{
    AddCircleSection("A", 1, 5.0);
    CurSectName = "A";
    CurSectLayer = 1;
    // Typed on the DXF page, not applied yet: the grid is what names the drawing.
    ASSERT_TRUE(f.GridSectDXF->UserEditCell(0, 1, "B"));
    ASSERT_TRUE(f.GridSectDXF->UserEditCell(1, 1, JoinPath(kData, "one_side.dxf")));
    ASSERT_TRUE(f.GridSectDXF->UserEditCell(0, 2, "A"));
    ASSERT_TRUE(f.GridSectDXF->UserEditCell(1, 2, JoinPath(kData, "sections.dxf")));
    ASSERT_TRUE(SectDxfList.empty());
    ASSERT_TRUE(f.Pager1->UserSelectPage(f.pSurvey->PageIndex()));
    const auto drawingLayers = [] {
        int lining = 0;
        if (const CadDocument *doc = SectionFrame->GetCADImage())
            for (const CadEntity &e : doc->Entities) lining += e.layer == "T-L";
        return lining;
    };
    ASSERT_TRUE(f.cbDXF->UserClick());
    EXPECT_EQ(f.GridSectDXF->Hint(), "2");
    EXPECT_EQ(drawingLayers(), 1);
    // Off again: the section alone.
    ASSERT_TRUE(f.cbDXF->UserClick());
    EXPECT_EQ(drawingLayers(), 0);
}

// ---- 구간별 단면 / 이격량 ---------------------------------------------------------------------

class SectionsPerStation : public SectionFilePages {
protected:
    void SetUp() override
    {
        SectionFilePages::SetUp();
        AddCircleSection("A", 1, 5.0);
        AddCircleSection("B", 0, 4.0);
        SectDxfList.push_back({0, 0, "A", JoinPath(kData, "sections.dxf")});
        MakeSectNameList(f);
        ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pSectSta->PageIndex()));
        shownBefore = dialogs.Calls().size();
    }
    void TypeRow(int row, const std::string &from, const std::string &to, const std::string &name)
    {
        ASSERT_TRUE(f.GridSel->UserEditCell(0, row, from));
        ASSERT_TRUE(f.GridSel->UserEditCell(1, row, to));
        ASSERT_TRUE(f.GridSel->UserEditCell(2, row, name));
    }
};

TEST_F(SectionsPerStation, TheListsShowTheRegisteredSectionsAndTheirDrawings)
{
    EXPECT_EQ(f.GridSelSect->Cell(0, 1), "A");
    EXPECT_EQ((std::vector<std::string>{f.GridSelSect->Cell(1, 1), f.GridSelSect->Cell(2, 1), f.GridSelSect->Cell(3, 1)}),
              (std::vector<std::string>{"N", "Y", "N"}));
    EXPECT_EQ(f.GridSelSect->Cell(0, 2), "B");
    EXPECT_EQ(f.GridSectDXF2->Cell(0, 1), "A");
    EXPECT_EQ(f.GridSectDXF2->Cell(1, 1), "sections.dxf");
    EXPECT_EQ(f.GridSectDXF->Cell(1, 1), JoinPath(kData, "sections.dxf"));
    EXPECT_EQ(f.GridSel->Cell(0, 0), "시작 스테이션");
}

TEST_F(SectionsPerStation, ApplyFillsTheTableWithDrawingNamesAndABadCellLeavesItWhole)
{
    TypeRow(1, "100", "150", "A");
    TypeRow(2, "150", "200", "B");
    // A section that is not registered, and a station that is no number, are refused as typed;
    // the station is said to be none, and its editor stays open with the text: the apply then
    // takes nothing until it is mended or dropped.
    EXPECT_FALSE(f.GridSel->UserEditCell(2, 3, "없는 단면"));
    dialogs.AnswerMessage(IDOK);
    EXPECT_FALSE(f.GridSel->UserEditCell(0, 3, "이백"));
    EXPECT_EQ(Shown(), std::vector<std::string>{"시작 스테이션 값이 숫자가 아닙니다."});
    ASSERT_TRUE(f.btnSelSectApply->UserClick());
    EXPECT_EQ(SelTable.Count, 0);
    EXPECT_EQ(f.GridSel->EditorText(), "이백");
    EXPECT_EQ(Shown().size(), 1u) << "said once";
    f.GridSel->UserCancelEdit();
    ASSERT_TRUE(f.btnSelSectApply->UserClick());
    ASSERT_EQ(SelTable.Count, 2);
    EXPECT_EQ(SelTable.Rows[0]->SectName, "A");
    EXPECT_EQ(SelTable.Rows[0]->DxfName, "sections.dxf");
    EXPECT_EQ(SelTable.Rows[1]->StaFrom, 150.0);
    EXPECT_EQ(SelTable.Rows[1]->StaTo, 200.0);
    EXPECT_EQ(SelTable.Rows[1]->DxfName, "");
    EXPECT_EQ(f.GridSel->Cell(1, 2), "200.000");

    // A pasted cell that is no number: "Error - 35", and the table keeps every row it had.
    TypeRow(3, "200", "250", "A");
    f.GridSel->SetCell(1, 2, "x");
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnSelSectApply->UserClick());
    EXPECT_EQ(Shown().back(), "Error - 35");
    ASSERT_EQ(SelTable.Count, 2);
    EXPECT_EQ(SelTable.Rows[1]->StaTo, 200.0);
}

// The apply shows the table anew, so a row it cannot take would vanish unseen:
// it is named, nothing is applied, and the rows stay as typed; leaving the
// page with its question answered Yes keeps the page instead.
TEST_F(SectionsPerStation, APartlyFilledRowIsNamedAndTheRowsStayAsTyped)
{
    ASSERT_EQ(f.GridSel->RowCount(), 2);
    TypeRow(1, "100", "150", "A");
    EXPECT_EQ(f.GridSel->RowCount(), 3) << "typing into the last row offers the next";
    ASSERT_TRUE(f.btnSelSectApply->UserClick());
    ASSERT_EQ(SelTable.Count, 1);

    ASSERT_TRUE(f.GridSel->UserEditCell(1, 2, "200"));  // its start comes from the row above; no section
    ASSERT_TRUE(f.GridSel->UserEditCell(2, 3, "B"));
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnSelSectApply->UserClick());
    EXPECT_EQ(Shown(), std::vector<std::string>{"2 번째 줄의 데이터를 확인하시오"});
    ASSERT_EQ(SelTable.Count, 1);
    EXPECT_EQ(SelTable.Rows[0]->StaTo, 150.0);
    EXPECT_EQ(f.GridSel->Cell(1, 2), "200");
    EXPECT_EQ(f.GridSel->Cell(2, 3), "B");

    dialogs.AnswerMessage(IDYES).AnswerMessage(IDOK);
    f.pBaseDataEd->UserSelectPage(f.pSection->PageIndex());
    EXPECT_EQ(f.pBaseDataEd->ActivePage(), f.pSectSta);
    EXPECT_EQ(Shown().back(), "2 번째 줄의 데이터를 확인하시오");
    EXPECT_EQ(f.GridSel->Cell(1, 2), "200");

    // Mended, the rows apply.
    ASSERT_TRUE(f.GridSel->UserEditCell(2, 2, "B"));
    ASSERT_TRUE(f.GridSel->UserEditCell(0, 3, "200"));
    ASSERT_TRUE(f.GridSel->UserEditCell(1, 3, "250"));
    ASSERT_TRUE(f.btnSelSectApply->UserClick());
    EXPECT_EQ(SelTable.Count, 3);
}

// The grid that went deaf: a start typed into the empty row, Tab, then a click
// on another cell or 적 용. The empty end was refused as no number, its editor
// lost the keyboard, every cell ignored typing from then on and the start was
// gone unseen. An empty cell is no malformed number: the row is one typed in
// part, named by 적 용 with nothing applied and the rows kept as typed. An end
// emptied (F2, everything selected, Backspace, Enter) is empty, not the old
// value behind a refused editor.
TEST_F(SectionsPerStation, AnEmptyCellIsNoMalformedNumberItsRowIsNamedByApply)
{
    TypeRow(1, "100", "150", "A");
    ASSERT_TRUE(f.btnSelSectApply->UserClick());
    ASSERT_EQ(SelTable.Count, 1);
    const struct {
        const char *name;
        std::function<void()> leave;
    } ways[] = {
        {"a click on another cell", [&] { EXPECT_TRUE(f.GridSel->UserClickCell(0, 1)); }},
        {"적 용", [&] { EXPECT_TRUE(f.btnSelSectApply->UserClick()); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        shownBefore = dialogs.Calls().size();
        ASSERT_TRUE(f.GridSel->UserEditCell(0, 2, "150"));
        ASSERT_TRUE(f.GridSel->UserStartEdit(1, 2));  // Tab opens the end's editor, empty
        ASSERT_EQ(f.GridSel->Cell(0, 2), "150.000");  // the start as the row above ends
        if (std::string(way.name) == "적 용") dialogs.AnswerMessage(IDOK);
        way.leave();
        EXPECT_FALSE(f.GridSel->IsEditing());
        EXPECT_EQ(f.GridSel->Cell(0, 2), "150.000");
        EXPECT_EQ(f.GridSel->Cell(1, 2), "");
        // The grid edits on.
        ASSERT_TRUE(f.GridSel->UserEditCell(1, 2, "200"));
        ASSERT_TRUE(f.GridSel->UserEditCell(1, 2, ""));
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f.btnSelSectApply->UserClick());
        const std::vector<std::string> named(way.name == std::string("적 용") ? 2 : 1, "2 번째 줄의 데이터를 확인하시오");
        EXPECT_EQ(Shown(), named);
        ASSERT_EQ(SelTable.Count, 1);
        EXPECT_EQ(f.GridSel->Cell(0, 2), "150.000");
    }

    // An end emptied in a row applied before.
    ASSERT_TRUE(f.GridSel->UserEditCell(0, 2, ""));
    ASSERT_TRUE(f.GridSel->UserEditCell(1, 1, ""));
    EXPECT_EQ(f.GridSel->Cell(1, 1), "");
    shownBefore = dialogs.Calls().size();
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnSelSectApply->UserClick());
    EXPECT_EQ(Shown(), std::vector<std::string>{"1 번째 줄의 데이터를 확인하시오"});
    EXPECT_EQ(SelTable.Rows[0]->StaTo, 150.0);
}

TEST_F(SectionsPerStation, DistanceInputTurnsEndsIntoLengthsAndBack)
{
    TypeRow(1, "100", "150", "A");
    TypeRow(2, "150", "210", "B");
    ASSERT_TRUE(f.cbDistanceInput->UserClick());
    EXPECT_EQ(f.GridSel->Cell(1, 0), "거리");
    EXPECT_EQ(f.GridSel->Cell(1, 2), "60.000");
    ASSERT_TRUE(f.btnSelSectApply->UserClick());
    ASSERT_EQ(SelTable.Count, 2);
    EXPECT_EQ(SelTable.Rows[1]->StaTo, 210.0);
    ASSERT_TRUE(f.cbDistanceInput->UserClick());
    EXPECT_EQ(f.GridSel->Cell(1, 0), "종료 스테이션");
    EXPECT_EQ(f.GridSel->Cell(1, 2), "210.000");
}

// A start and a length whose end overflows: the apply took an infinite end, and
// every project save failed from then on. The row is named, the table and the
// grid stay as they were, and the project saves.
TEST_F(SectionsPerStation, AnEndBeyondTheDoubleRangeIsNamedAndTheProjectStillSaves)
{
    ASSERT_TRUE(f.cbDistanceInput->UserClick());
    TypeRow(1, "100", "50", "A");
    ASSERT_TRUE(f.btnSelSectApply->UserClick());
    ASSERT_EQ(SelTable.Count, 1);
    // The length first: its start would come from the row above.
    ASSERT_TRUE(f.GridSel->UserEditCell(1, 2, "1e308"));
    ASSERT_TRUE(f.GridSel->UserEditCell(0, 2, "1e308"));
    ASSERT_TRUE(f.GridSel->UserEditCell(2, 2, "B"));
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnSelSectApply->UserClick());
    EXPECT_EQ(Shown(), std::vector<std::string>{"2 번째 줄의 데이터를 확인하시오"});
    ASSERT_EQ(SelTable.Count, 1);
    EXPECT_EQ(SelTable.Rows[0]->StaTo, 150.0);
    EXPECT_EQ(f.GridSel->Cell(1, 2), "1e308");
    // Switched to end input, the row would show an end the cell cannot hold: named, nothing switched.
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.cbDistanceInput->UserClick());
    EXPECT_TRUE(f.cbDistanceInput->Checked());
    EXPECT_EQ(f.GridSel->Cell(1, 0), "거리");
    EXPECT_EQ(Shown().back(), "2 번째 줄의 데이터를 확인하시오");
    EXPECT_EQ(f.SaveProject(Temp("far.tpf")), 1);
}

TEST_F(SectionsPerStation, ResetEmptiesTheSectionGridsAndTheOffsetsOnItsOwn)
{
    TypeRow(1, "100", "150", "A");
    f.GridOffSec->SetCell(0, 1, "100");
    ASSERT_TRUE(f.AdvGlowButton38->UserClick());
    EXPECT_EQ(f.GridSel->Cell(0, 1), "");
    EXPECT_EQ(f.GridSelSect->Cell(0, 1), "");
    EXPECT_EQ(f.GridSectDXF2->Cell(0, 1), "");
    EXPECT_EQ(f.GridOffSec->Cell(0, 1), "100");
    ASSERT_TRUE(f.AdvGlowButton32->UserClick());
    EXPECT_EQ(f.GridOffSec->Cell(0, 1), "");
}

TEST_F(SectionsPerStation, TheStationMarkGoesWhereTheTypedNumberPutsTheInterval)
{
    // An alignment along north from station 0 at (E 500, N 1000).
    Road = CreateTRoad();
    Road->AddLine(0, 500, 1000, 300, 500, 1300, -1);
    Road->CalcLength();
    const auto markNorth = [] {
        for (const auto &e : PlanFrame->Overlay)
            if (e->Name == "_StaPT" && e->Kind != "TEXT") return e->Y[0];
        return -1.0;
    };
    TypeRow(1, "100", "150", "A");
    ASSERT_TRUE(f.GridSel->UserClickCell(1, 1));
    EXPECT_NEAR(markNorth(), 1150.0, kTolM);
    // In distance input column 1 is a length: the mark is at the interval's end, not at station 50.
    ASSERT_TRUE(f.cbDistanceInput->UserClick());
    ASSERT_EQ(f.GridSel->Cell(1, 1), "50.000");
    ASSERT_TRUE(f.GridSel->UserClickCell(0, 1));
    EXPECT_NEAR(markNorth(), 1100.0, kTolM);
    ASSERT_TRUE(f.GridSel->UserClickCell(1, 1));
    EXPECT_NEAR(markNorth(), 1150.0, kTolM);
    ASSERT_TRUE(f.GridSel->UserEditCell(1, 1, "80"));
    EXPECT_NEAR(markNorth(), 1180.0, kTolM);
}

// The program's state is put back however a test ends, so that the next one
// starts from nothing.
class SectionsPerStationShaft : public ::testing::Test {
protected:
    void TearDown() override { ResetProgramState(); }
};

// A vertical shaft: heights typed from the top down are kept from the bottom up.
TEST_F(SectionsPerStationShaft, TopDownHeightsAreKeptBottomUpAndShownEitherWay)
{
    TF1 f;
    ScriptedDialogs dialogs;
    ShowWithProject(f, dialogs, wmShaft);
    AddCircleSection("A", 1, 2.0);
    AddCircleSection("B", 1, 3.0);
    MakeSectNameList(f);
    ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pSectSta->PageIndex()));
    ASSERT_TRUE(f.cbE2SInput->Checked());
    EXPECT_EQ(f.GridSel->Cell(0, 0), "상단 높이");
    const auto rows = [&f](int n) {
        std::vector<std::vector<std::string>> out;
        for (int r = 1; r <= n; ++r) out.push_back({f.GridSel->Cell(0, r), f.GridSel->Cell(1, r), f.GridSel->Cell(2, r)});
        return out;
    };
    for (const auto &[row, cells] : {std::pair{1, std::vector<std::string>{"30", "20", "A"}}, {2, {"20", "10", "B"}}})
        for (int c = 0; c < 3; ++c) ASSERT_TRUE(f.GridSel->UserEditCell(c, row, cells[c]));
    ASSERT_TRUE(f.btnSelSectApply->UserClick());
    ASSERT_EQ(SelTable.Count, 2);
    EXPECT_EQ((std::vector<double>{SelTable.Rows[0]->StaFrom, SelTable.Rows[0]->StaTo}), (std::vector<double>{10, 20}));
    EXPECT_EQ(SelTable.Rows[0]->SectName, "B");
    EXPECT_EQ((std::vector<double>{SelTable.Rows[1]->StaFrom, SelTable.Rows[1]->StaTo}), (std::vector<double>{20, 30}));
    EXPECT_EQ(rows(2), (std::vector<std::vector<std::string>>{{"30.000", "20.000", "A"}, {"20.000", "10.000", "B"}}));
    // Bottom-up: the lowest interval first under the swapped headers.
    ASSERT_TRUE(f.cbE2SInput->UserClick());
    EXPECT_EQ(f.GridSel->Cell(0, 0), "하단 높이");
    EXPECT_EQ(f.GridSel->Cell(1, 0), "상단 높이");
    EXPECT_EQ(rows(2), (std::vector<std::vector<std::string>>{{"10.000", "20.000", "B"}, {"20.000", "30.000", "A"}}));
    EXPECT_EQ(dialogs.Pending(), 0u);
}


// An empty row inserted into applied rows, then an input-mode switch: the
// top-down switch kept only the rows above it (the rows below were gone, and
// 적 용 or 예 on leaving the page stored the short table), and distance input
// converted only the rows above it (the rows below kept their end stations
// under "거리", and closing the gap applied overlapping intervals). The switch
// now names the row as 적 용 does, and neither the grid nor the box changes;
// 적 용 and 예 name it too, 아니요 shows the applied table again, and once the
// gap is closed the switch takes every row.
TEST_F(SectionsPerStationShaft, AnEmptyRowInsertedThenAnInputSwitchIsNamedAndChangesNothing)
{
    using Rows = std::vector<std::vector<std::string>>;
    const struct Case {
        const char *name;
        int mode;
        std::vector<std::string> sections;
        Rows typed;     // typed and applied, in the order of the grid
        Rows switched;  // the grid after the switch, once the gap is closed
        std::vector<std::vector<double>> table;  // the table applied after it: from, to
    } cases[] = {
        {"shaft, 상단-->하단 입력 방식", wmShaft, {"S1", "S2"},
         {{"150", "100", "S2"}, {"100", "60", "S1"}, {"60", "30", "S1"}},
         {{"30.000", "60.000", "S1"}, {"60.000", "100.000", "S1"}, {"100.000", "150.000", "S2"}},
         {{30, 60}, {60, 100}, {100, 150}}},
        {"general, 거리 입력 방식", wmTunnel, {"A", "B", "C"},
         {{"0", "100", "A"}, {"100", "200", "B"}, {"200", "391.2", "C"}},
         {{"0.000", "100.000", "A"}, {"100.000", "100.000", "B"}, {"200.000", "191.200", "C"}},
         {{0, 100}, {100, 200}, {200, 391.2}}},
    };
    const auto run = [](const Case &k) {
        TF1 f;
        ScriptedDialogs dialogs;
        ShowWithProject(f, dialogs, k.mode);
        for (const std::string &name : k.sections) AddCircleSection(name, 1, 3.0);
        MakeSectNameList(f);
        ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pSectSta->PageIndex()));
        TCheckBox *box = k.mode == wmShaft ? f.cbE2SInput : f.cbDistanceInput;
        const bool ticked = box->Checked();
        const auto grid = [&f](int n) {
            Rows out;
            for (int r = 0; r <= n; ++r) out.push_back({f.GridSel->Cell(0, r), f.GridSel->Cell(1, r), f.GridSel->Cell(2, r)});
            return out;
        };
        const auto table = [] {
            std::vector<std::vector<double>> out;
            for (const auto &row : SelTable.Rows) out.push_back({row->StaFrom, row->StaTo});
            return out;
        };
        const auto messages = [&dialogs] {
            std::vector<std::string> texts;
            for (const DialogCall &c : dialogs.Calls())
                if (c.kind == DialogKind::Message && c.text.find("번째 줄") != std::string::npos) texts.push_back(c.text);
            return texts;
        };
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) ASSERT_TRUE(f.GridSel->UserEditCell(c, r + 1, k.typed[r][c]));
        ASSERT_TRUE(f.btnSelSectApply->UserClick());
        const auto applied = table();
        ASSERT_EQ(applied.size(), 3u);

        ASSERT_TRUE(f.GridSel->UserInsertRow(2));
        const Rows before = grid(5);
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(box->UserClick());
        EXPECT_EQ(messages(), std::vector<std::string>{"2 번째 줄의 데이터를 확인하시오"});
        EXPECT_EQ(box->Checked(), ticked) << "the box as it was";
        EXPECT_EQ(grid(5), before) << "the grid as it was, headers included";
        // 적 용 and 예 on leaving the page name the row and store nothing; 아니요 leaves it.
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f.btnSelSectApply->UserClick());
        dialogs.AnswerMessage(IDYES).AnswerMessage(IDOK);
        f.pBaseDataEd->UserSelectPage(f.pSection->PageIndex());
        EXPECT_EQ(f.pBaseDataEd->ActivePage(), f.pSectSta);
        EXPECT_EQ(messages().size(), 3u);
        EXPECT_EQ(table(), applied);
        EXPECT_EQ(grid(5), before);
        dialogs.AnswerMessage(IDNO);
        ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pSection->PageIndex()));
        ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pSectSta->PageIndex()));
        EXPECT_EQ(table(), applied);
        EXPECT_EQ(f.GridSel->Cell(0, 3), k.typed[2][0] + ".000") << "the applied rows shown again, no gap";

        // The gap closed, the switch takes every row, and the apply stores them all.
        ASSERT_TRUE(f.GridSel->UserInsertRow(2));
        ASSERT_TRUE(f.GridSel->UserDeleteRow(2));
        ASSERT_TRUE(box->UserClick());
        EXPECT_EQ(box->Checked(), !ticked);
        const Rows after = grid(3);
        EXPECT_EQ(Rows(after.begin() + 1, after.end()), k.switched);
        ASSERT_TRUE(f.btnSelSectApply->UserClick());
        EXPECT_EQ(table().size(), k.table.size());
        for (std::size_t i = 0; i < k.table.size() && i < table().size(); ++i) {
            EXPECT_NEAR(table()[i][0], k.table[i][0], 1e-9) << i;
            EXPECT_NEAR(table()[i][1], k.table[i][1], 1e-9) << i;
        }
        EXPECT_EQ(messages().size(), 3u);
        EXPECT_EQ(dialogs.Pending(), 0u);
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        run(k);
        ResetProgramState();
    }
}

} // namespace
