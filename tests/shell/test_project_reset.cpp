// The project reset: every control of every page back to its starting value,
// the design and the views emptied, and a second reset changing nothing more.
#include "ProjectCommands.h"
#include "ShellTestSupport.h"
#include "TRoad.h"

#include <QComboBox>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// Numbered: a grid whose fixed column 0 numbers its rows; the rest is cleared.
enum class Want { Text, Hint, Index, Checked, Unchecked, Cleared, Numbered, TagZero, Hidden, Enabled, Disabled, NoItems };

// One expectation about one control, found by its object name. A control has one row per property:
// "ed_pd_sta" stands twice, once for its text "0.000" and once for being disabled. The table
// drives Dirty, Snapshot and the first test alike, so a new row is filled, compared and checked
// without further code.
struct Row {
    const char* name;
    // Chooses the check made after the reset, and in Dirty also the opposite state to set
    // beforehand.
    Want want;
    // Read for Text, Hint and Index rows only. Left out in a Text or Hint row it demands an empty
    // string; an Index row needs a whole number here, as std::stoi throws on anything else.
    const char* value = "";
};

// The starting state of the pages, as a reset leaves them.
const Row ResetTable[] = {
    // project page and its instrument panel
    {"LabelPrjName", Want::Text, ""},
    // (the instrument's own settings stay: ProjectCommands.TheInstrumentPanelKeepsTheInstrument...)
    {"edipN", Want::Text, "0"}, {"edipE", Want::Text, "0"}, {"edipZ", Want::Text, "0"}, {"edipH", Want::Text, "0"},
    // horizontal alignment
    {"edIPSSta", Want::Text, "0"}, {"edIPArcSSta", Want::Text, "0"}, {"cbIPType", Want::Index, "0"},
    {"lblIPType", Want::TagZero}, {"HIPGrid", Want::Cleared}, {"ArcGrid", Want::Cleared},
    {"cbArcGrid2", Want::Unchecked}, {"ArcGrid2", Want::Hidden}, {"lblArcGrid2", Want::Hidden},
    {"edIPArcSSta2", Want::Hidden}, {"bbArcGrid2", Want::Hidden}, {"edIPArcSSta2", Want::Text, "0"},
    {"GridHA", Want::Cleared}, {"ArcGrid2", Want::Cleared}, {"GridSE", Want::Cleared},
    // vertical alignment
    {"VGrid", Want::Cleared}, {"LGrid", Want::Cleared},
    // coordinates
    {"edtSsta", Want::Text, "0"}, {"edtEsta", Want::Text, "0"}, {"edtLOffset", Want::Text, "0"},
    {"edtROffset", Want::Text, "0"}, {"cbStaType", Want::Index, "0"}, {"edtInterval", Want::Text, "20"},
    {"cbUseOff", Want::Unchecked}, {"GridSta", Want::Cleared},
    {"edT", Want::Text}, {"edS", Want::Text}, {"edO", Want::Text}, {"edN", Want::Text}, {"edE", Want::Text},
    {"edZ", Want::Text}, {"lblType", Want::Text}, {"lblNN1", Want::Text}, {"lblEE1", Want::Text},
    {"lblZZ1", Want::Text}, {"edtSta", Want::Text}, {"edtOffset", Want::Text}, {"Memo1", Want::Text, "계산결과"},
    {"lblType2", Want::Text}, {"lblSta2", Want::Text}, {"lblOff2", Want::Text}, {"lblZZ2", Want::Text},
    {"edtN", Want::Text}, {"edtE", Want::Text},
    {"edtSta4Pt", Want::Text}, {"edtOff4Pt", Want::Text}, {"edtW4Pt", Want::Text}, {"edtH4Pt", Want::Text},
    {"edtA4Pt", Want::Text}, {"rgA4Pt", Want::Index, "0"},
    {"lblSE", Want::Text}, {"lblSN", Want::Text}, {"lblME", Want::Text}, {"lblMN", Want::Text}, {"lblEA", Want::Text},
    {"lblNA", Want::Text}, {"lblEB", Want::Text}, {"lblNB", Want::Text}, {"lblEC", Want::Text}, {"lblNC", Want::Text},
    {"lblED", Want::Text}, {"lblND", Want::Text}, {"lblSZ", Want::Text}, {"lblMZ", Want::Text}, {"lblZA", Want::Text},
    {"lblZB", Want::Text}, {"lblZC", Want::Text}, {"lblZD", Want::Text}, {"Memo2", Want::Text, "계산결과"},
    // sections
    {"GridL", Want::Numbered}, {"GridR", Want::Numbered}, {"GridL_AD", Want::Numbered},
    {"GridR_AD", Want::Numbered}, {"GridL_BT", Want::Numbered}, {"GridR_BT", Want::Numbered},
    {"edtSectName", Want::Text},
    {"edESectThick", Want::Text, "0.0000"}, {"SectGrid", Want::Cleared}, {"GridSectDXF", Want::Cleared},
    {"GridSel", Want::Cleared}, {"GridSelSect", Want::Cleared}, {"GridSectDXF2", Want::Cleared},
    {"GridOffSec", Want::Cleared}, {"cbOffSlope", Want::Unchecked},
    // manual measuring
    {"edMeasSta", Want::Text, "0"}, {"cbStaList", Want::NoItems}, {"lblMeasSectName", Want::Text},
    {"lblMeasSectName", Want::Hint}, {"lblMinX", Want::Hint, "0.0"}, {"lblMinY", Want::Hint, "0.0"},
    {"lblMaxX", Want::Hint, "0.0"}, {"lblMaxY", Want::Hint, "0.0"},
    {"lblCenterOff", Want::Text, "0.000"}, {"lblEleOff", Want::Text, "0.000"}, {"lblAEle", Want::Text, "0.000"},
    {"lblTEle", Want::Text, "0.000"}, {"lblCenterOff", Want::Hint, "0.000"}, {"lblEleOff", Want::Hint, "0.000"},
    {"lblAEle", Want::Hint, "0.000"}, {"lblTEle", Want::Hint, "0.000"},
    {"lblN", Want::Text, "0.0000"}, {"lblE", Want::Text, "0.0000"}, {"lblZ", Want::Text, "0.0000"},
    {"lblRealSta", Want::Text, "0.0000"}, {"lblStaOff", Want::Text, "0.0000"}, {"lblRealEOff", Want::Text, "0.0000"},
    {"lblRealCOff", Want::Text, "0.0000"}, {"lblBTH", Want::Text, "-"}, {"lblX", Want::Text, "0.0000"},
    {"lblY", Want::Text, "0.0000"}, {"edPrismH", Want::Text, "0.0"}, {"edPrismR", Want::Text, "0.0"},
    {"lblBTH2", Want::Text, "-"}, {"lblRdOff2", Want::Text, "-"}, {"lblARd2", Want::Text, "-"},
    {"lblMsg2nd", Want::Text, " "}, {"lblMsgA2nd", Want::Text, " "},
    // measured data
    {"edCurSta", Want::Text, "0"}, {"lblSectNameDT", Want::Text}, {"DataGrid", Want::Cleared}, {"lblRF", Want::Text, "0.000"},
    {"lblRC", Want::Text, "0.000"}, {"lblCADRF", Want::Text, "0.000"}, {"lblCADRC", Want::Text, "0.000"},
    {"GridRegSta", Want::Cleared}, {"lblCenterOff2", Want::Text, "0.000"}, {"lblEleOff2", Want::Text, "0.000"},
    {"lblAEle2", Want::Text, "0.000"}, {"lblTEle2", Want::Text, "0.000"}, {"edtStartNo", Want::Text, "1"},
    {"edtEndNo", Want::Text, "1"}, {"edtInc", Want::Text, "0"},
    // automatic measuring
    {"edAutoSSta", Want::Text, "0"}, {"edAutoESta", Want::Text, "0"}, {"edAutoISta", Want::Text, "1"},
    {"edAutoStart", Want::Text, "0"}, {"edAutoEnd", Want::Text, "0"}, {"edAutoTol", Want::Text, "1"},
    {"edAutoCnt", Want::Text, "1"}, {"edAutoOffset", Want::Text, "0"}, {"edAutoInc", Want::Text, "1"},
    {"edAutoFN", Want::Text}, {"lblASta", Want::Text, "0.000"}, {"lblMsgA", Want::Text, " "},
    {"lblAStaDiff", Want::Text, "0.000"}, {"lblARd", Want::Text, "0.000"},
    // blasting
    {"edBLSta", Want::Text}, {"cbStaList4", Want::NoItems}, {"lblCenterOffBL", Want::Text, "0.000"},
    {"lblEleOffBL", Want::Text, "0.000"}, {"lblAEleBL", Want::Text, "0.000"}, {"lblTEleBL", Want::Text, "0.000"},
    {"ed_bl_start", Want::Text, "0.0"}, {"ed_bl_end", Want::Text, "0.0"}, {"ed_bl_offset", Want::Text, "0.0"},
    {"ed_bl_inc", Want::Text, "1.0"}, {"lblN0", Want::Text, "0.000"}, {"lblE0", Want::Text, "0.000"},
    {"lblZ0", Want::Text, "0.000"}, {"lblN1", Want::Text, "0.000"}, {"lblE1", Want::Text, "0.000"},
    {"lblZ1", Want::Text, "0.000"}, {"GridBL", Want::Cleared}, {"cbMeasureBL", Want::Checked},
    {"edtStartNoBL", Want::Text, "1"}, {"edtEndNoBL", Want::Text, "1"}, {"edtIncBL", Want::Text, "0"},
    // standard section
    {"cbStaBase", Want::Unchecked}, {"ed_pd_sta", Want::Text, "0.000"}, {"ed_pd_sta", Want::Disabled},
    {"cbSelSect", Want::Enabled}, {"ed_pd_start", Want::Text, "0.0"}, {"ed_pd_end", Want::Text, "0.0"},
    {"ed_pd_offset", Want::Text, "0.0"}, {"ed_pd_inc", Want::Text, "1.0"}, {"lblCenterOffPD", Want::Text, "0.000"},
    {"lblEleOffPD", Want::Text, "0.000"}, {"lblAElePD", Want::Text, "0.000"}, {"lblTElePD", Want::Text, "0.000"},
    // 3D page, areas, print page
    {"GridSta3D", Want::Cleared}, {"edSSta3D", Want::Text}, {"edESta3D", Want::Text}, {"edInc3D", Want::Text},
    {"GridArea", Want::Cleared}, {"GridStaA", Want::Cleared}, {"lbl_AY", Want::Text, "0.000"},
    {"lbl_AM", Want::Text, "0.000"}, {"lbl_AA", Want::Text, "0.000"}, {"lbl_AY2", Want::Text, "0.000"},
    {"lbl_AM2", Want::Text, "0.000"}, {"cbYeogul", Want::Checked}, {"cbCad", Want::Checked},
    {"edT1", Want::Text}, {"edT2", Want::Text}, {"edT3", Want::Text}, {"edT4", Want::Text}, {"edT5", Want::Text},
    {"GridStaP", Want::Cleared},
};

// The shown text of a control of any kind.
std::string TextOf(QWidget* w)
{
    // The widget type decides where the text comes from. The widget must not be null: the casts
    // would pass a null through to objectName() below. Callers test for null or have matched the
    // type first.
    if (auto* e = dynamic_cast<TEdit*>(w)) return e->Text();
    if (auto* l = dynamic_cast<TLabel*>(w)) return l->Caption();
    if (auto* m = dynamic_cast<QPlainTextEdit*>(w)) return FromQ(m->toPlainText());
    if (auto* c = dynamic_cast<TComboBox*>(w)) return c->Text();
    // The failure is recorded without stopping the test. It is needed because the empty string
    // returned next would match a row that expects "", and a Text row naming a grid would pass
    // unnoticed.
    ADD_FAILURE() << FromQ(w->objectName()) << " has no text";
    return {};
}

int IndexOf(QWidget* w)
{
    if (auto* c = dynamic_cast<TComboBox*>(w)) return c->ItemIndex();
    if (auto* r = dynamic_cast<TRadioGroup*>(w)) return r->ItemIndex();
    ADD_FAILURE() << FromQ(w->objectName()) << " has no item index";
    // -2 lies below -1, Qt's index for no selection, so it cannot be mistaken for a real answer.
    return -2;
}

// True when no cell from row 1 down and from firstCol rightwards holds text. Callers pass 1 for
// numbered grids, whose column 0 stays filled. A grid with only row 0 counts as cleared, so the
// row count has to be checked separately.
bool Cleared(TStringGrid& g, int firstCol = 0)
{
    // Row 0 holds the headings, which a reset keeps.
    for (int r = 1; r < g.RowCount(); ++r)
        for (int c = firstCol; c < g.ColCount(); ++c)
            if (!g.Cell(c, r).empty()) return false;
    return true;
}

// Something in every control, as a used project leaves them.
void Dirty(TF1& f)
{
    // A control with several rows is filled once per row, which does no harm, since each pass
    // writes the same kind of content again.
    for (const Row& row : ResetTable) {
        auto* w = f.findChild<QWidget*>(row.name);
        // Skipped quietly here; the first test reports a missing control by name.
        if (!w) continue;
        if (auto* e = dynamic_cast<TEdit*>(w)) e->SetText("x");
        else if (auto* l = dynamic_cast<TLabel*>(w)) {
            l->SetCaption("x");
            l->SetHint("x");
            // Any value but 0 will do: the TagZero row can then tell a reset tag from one never
            // touched.
            l->SetTag(7);
        } else if (auto* m = dynamic_cast<QPlainTextEdit*>(w)) m->setPlainText("x\ny");
        else if (auto* c = dynamic_cast<TComboBox*>(w)) {
            // The new item goes last and is selected. With three items present the index becomes
            // 3, so an Index row expecting 0 proves that the reset moved it, and a NoItems row has
            // something to remove.
            c->AddItem("x");
            c->SetItemIndex(c->count() - 1);
        } else if (auto* r = dynamic_cast<TRadioGroup*>(w)) r->SetItemIndex(1);
        else if (auto* b = dynamic_cast<TCheckBox*>(w)) b->SetChecked(row.want != Want::Checked);
        else if (auto* g = dynamic_cast<TStringGrid*>(w)) {
            // Grows short grids to 50 rows and leaves longer ones alone. The first test asks for
            // at least 50 rows afterwards, so a reset that shrinks a grid to clear it is caught.
            g->SetRowCount(std::max(g->RowCount(), 50));
            // Fills a sample of the rows: with 50 rows these are 1, 8, 15, 22, 29, 36 and 43.
            // Numbered grids start at column 1, since the test expects their row numbers to
            // survive.
            for (int r = 1; r < g->RowCount(); r += 7)
                for (int c = row.want == Want::Numbered ? 1 : 0; c < g->ColCount(); ++c) g->SetCell(c, r, "x");
        }
        // These three set the opposite of the expected state, so that a reset which leaves the
        // state alone fails. They come after the filling and work on any widget type.
        if (row.want == Want::Disabled) w->setEnabled(true);
        if (row.want == Want::Enabled) w->setEnabled(false);
        if (row.want == Want::Hidden) w->setVisible(true);
    }
}

// Every control of the table as text, to compare two states.
std::vector<std::string> Snapshot(TF1& f)
{
    // One string per table row, in table order, so two snapshots can be compared element by
    // element and a differing index leads back to its row.
    std::vector<std::string> s;
    for (const Row& row : ResetTable) {
        auto* w = f.findChild<QWidget*>(row.name);
        // Hint, a bar, then e or d for enabled and h or v for hidden. A hidden, enabled grid
        // without a hint, cleared at 50 rows, ends up as "|eh50c". A missing control gives "?",
        // and the casts below then all fail on the null pointer and add nothing.
        std::string v = w ? FromQ(w->toolTip()) + "|" + (w->isEnabled() ? "e" : "d") + (w->isHidden() ? "h" : "v") : "?";
        // Grids are reduced to their row count and c or f for cleared or filled; the cell texts
        // are not kept.
        if (auto* g = dynamic_cast<TStringGrid*>(w)) v += std::to_string(g->RowCount()) + (Cleared(*g, row.want == Want::Numbered ? 1 : 0) ? "c" : "f");
        else if (dynamic_cast<TCheckBox*>(w)) v += dynamic_cast<TCheckBox*>(w)->Checked() ? "1" : "0";
        else if (dynamic_cast<TRadioGroup*>(w)) v += std::to_string(IndexOf(w));
        else if (dynamic_cast<TEdit*>(w) || dynamic_cast<TLabel*>(w) || dynamic_cast<QPlainTextEdit*>(w) ||
                 dynamic_cast<TComboBox*>(w))
            v += TextOf(w);
        s.push_back(v);
    }
    return s;
}

class ProjectReset : public ::testing::Test {
protected:
    // Declared before the window, so it is constructed first and destroyed last.
    OwnProgramFolder home;
    void SetUp() override
    {
        // The fresh settings and the choice of mode have to be in place before FormShow runs.
        FreshSettingsFile();
        ChooseMode(dialogs, 0);
        f.FormShow();
    }
    // The tests write globals such as Road, SelTable and ZoneLayer, which outlive the fixture.
    // TearDown runs after a failed assertion too, and while the window still exists.
    void TearDown() override { ResetProgramState(); }
    TF1 f;
    ScriptedDialogs dialogs;
};

// Dirtying comes first, otherwise a control that the reset forgets would pass on its untouched
// starting value.
TEST_F(ProjectReset, EveryControlOfEveryPageIsBackAtItsStart)
{
    Dirty(f);
    ResetProject(f);
    for (const Row& row : ResetTable) {
        // Adds the control's name to each failure below, which would otherwise show only the two
        // values.
        SCOPED_TRACE(row.name);
        auto* w = f.findChild<QWidget*>(row.name);
        if (!w) {
            ADD_FAILURE() << "no control named " << row.name;
            // The checks below dereference the widget, so only this row is given up and the rest
            // still run.
            continue;
        }
        // The casts here are to references: a row whose check does not suit its control's type
        // throws std::bad_cast instead of reading through a null pointer.
        switch (row.want) {
        // Compared exactly: " " for "lblMsgA" is one blank, not an empty label.
        case Want::Text: EXPECT_EQ(TextOf(w), row.value); break;
        case Want::Hint: EXPECT_EQ(FromQ(w->toolTip()), row.value); break;
        case Want::Index: EXPECT_EQ(IndexOf(w), std::stoi(row.value)); break;
        case Want::Checked: EXPECT_TRUE(dynamic_cast<TCheckBox&>(*w).Checked()); break;
        case Want::Unchecked: EXPECT_FALSE(dynamic_cast<TCheckBox&>(*w).Checked()); break;
        case Want::Cleared: {
            auto& g = dynamic_cast<TStringGrid&>(*w);
            EXPECT_TRUE(Cleared(g));
            // Holds because Dirty raised every such grid to 50 rows or more.
            EXPECT_GE(g.RowCount(), 50) << "a grid keeps its rows";
            break;
        }
        case Want::Numbered: {
            auto& g = dynamic_cast<TStringGrid&>(*w);
            EXPECT_TRUE(Cleared(g, 1));
            for (int r = 1; r <= 11; ++r) EXPECT_EQ(g.Cell(0, r), std::to_string(r)) << "row numbers stay";
            break;
        }
        case Want::TagZero: EXPECT_EQ(dynamic_cast<TLabel&>(*w).Tag(), 0); break;
        // isHidden() asks whether the control itself was hidden. A control on a tab that is not
        // showing is also not visible, so !isVisible() would pass without any reset.
        case Want::Hidden: EXPECT_TRUE(w->isHidden()); break;
        case Want::Enabled: EXPECT_TRUE(w->isEnabled()); break;
        case Want::Disabled: EXPECT_FALSE(w->isEnabled()); break;
        case Want::NoItems: EXPECT_EQ(dynamic_cast<QComboBox&>(*w).count(), 0); break;
        }
    }
    // Cleared never looks at row 0, so one heading is checked here by its text.
    EXPECT_EQ(dynamic_cast<TStringGrid*>(f.findChild<QWidget*>("GridOffSec"))->Cell(1, 0), "종단 이격(m)");
}

TEST_F(ProjectReset, TheDesignGoesAndTheProjectNameStays)
{
    // Every part of the design gets at least one entry, so each emptiness check below has
    // something to disprove it.
    Road = CreateTRoad();
    FindSectIndex("A", true);
    SelTable.Add(0, 10, "A", "");
    OffTable.Add(0, 1, 1, 0);
    SuperElevTable.Add(0, 1, 1, 1, 1);
    SectDxfList.push_back({});
    SegL.push_back({});
    // The reset value is -1, not 0, so both 0 and this 1 would fail.
    ZoneLayer = 1;
    f.ProjectFile = "/p/a.tpf";
    f.ProjectName = "a";
    // Both change marks are set to 1 and must still be 1 afterwards: a reset does not make the
    // project count as saved.
    ProjectUnsaved = 1;
    f.ProjectChanged = 1;
    ResetProject(f);
    EXPECT_EQ(Road, nullptr);
    EXPECT_EQ(SectCount, 0);
    EXPECT_TRUE(SectList.empty());
    // One sum covers three tables; a failure does not tell which of them kept its entry.
    EXPECT_EQ(SelTable.Count + OffTable.Count + SuperElevTable.Count, 0);
    EXPECT_TRUE(SectDxfList.empty());
    EXPECT_TRUE(SegL.empty());
    EXPECT_EQ(ZoneLayer, -1);
    EXPECT_EQ(f.ProjectFile, "/p/a.tpf");
    EXPECT_EQ(f.ProjectName, "a");
    EXPECT_EQ(ProjectUnsaved, 1);
    EXPECT_EQ(f.ProjectChanged, 1);
}

// The print page's point list and its pages belong to the project: left over,
// "모든 페이지" and "전체 페이지 인쇄" printed the previous project's station.
TEST_F(ProjectReset, ResetLeavesNoPrintPointsNorPrintPages)
{
    f.PrintPoints.resize(40);
    f.SetPrintPageList(40);
    // Without these two preconditions the test would pass even if no page list had been built.
    // ASSERT stops here, as the later checks would then mean nothing.
    ASSERT_GT(f.gbPage->Tag(), 0);
    ASSERT_GT(f.lbPageList->Count(), 0);
    ResetProject(f);
    EXPECT_TRUE(f.PrintPoints.empty());
    EXPECT_EQ(f.gbPage->Tag(), 0);
    EXPECT_EQ(f.lbPageList->Count(), 0);
}

TEST_F(ProjectReset, TwoResetsLeaveWhatOneLeaves)
{
    Dirty(f);
    ResetProject(f);
    // Taken by value before the second reset, so it keeps the state after the first. Comparing
    // with it also covers properties that a row does not check, such as the enabled state of a
    // Text row.
    const std::vector<std::string> once = Snapshot(f);
    ResetProject(f);
    EXPECT_EQ(Snapshot(f), once);
    EXPECT_TRUE(dialogs.Failures().empty());
}

} // namespace
