// The project reset: the program back to "no project loaded".
//
// The pages' controls are reset from one table, by the names the pages give
// them, so that each page's folder builds its controls and the reset finds
// them where they are.
#include "ProjectCommands.h"

#include "AlignmentInput.h"
#include "FilePaths.h"
#include "Fm1.h"
#include "Format.h"
#include "InstSetup.h"
#include "ModelGlobals.h"
#include "SectionEditing.h"
#include "TRoad.h"
#include "fmFrameBox.h"

#include <QPlainTextEdit>

#include <cstdlib>

namespace {

enum class TReset {
    Text,     // edit text or label caption
    Hint,
    Index,    // combo box or radio group item index
    Check,
    Uncheck,
    Clear,    // grid: every cell of the data rows; header and counts stay
    Items,    // combo box: every item and the text; list box: every item
    Results,  // memo: the one line "계산결과"
    TagZero,  // label Tag
};

struct TResetRow {
    const char* name;
    TReset how;
    const char* value = "";
};

// In page order: project, alignment, coordinates, sections, survey, measured data, 3D, areas, print.
// The instrument panel's maker, model, correction, wait and last set-up are the surveyor's
// instrument, kept in the settings and stored again at the close, not the project's: set back to
// the first maker, whose models the list then did not hold, they made the next 연 결 fail and the
// close store that pair. Only the station typed for this project goes.
const TResetRow ResetTable[] = {
    {"LabelPrjName", TReset::Text},
    {"edipN", TReset::Text, "0"}, {"edipE", TReset::Text, "0"}, {"edipZ", TReset::Text, "0"},
    {"edipH", TReset::Text, "0"},

    {"edIPSSta", TReset::Text, "0"}, {"edIPArcSSta", TReset::Text, "0"}, {"cbIPType", TReset::Index, "0"},
    {"lblIPType", TReset::TagZero}, {"HIPGrid", TReset::Clear}, {"ArcGrid", TReset::Clear},
    {"cbArcGrid2", TReset::Uncheck}, {"edIPArcSSta2", TReset::Text, "0"}, {"GridHA", TReset::Clear},
    {"ArcGrid2", TReset::Clear}, {"GridSE", TReset::Clear}, {"VGrid", TReset::Clear}, {"LGrid", TReset::Clear},

    {"edtSsta", TReset::Text, "0"}, {"edtEsta", TReset::Text, "0"}, {"edtLOffset", TReset::Text, "0"},
    {"edtROffset", TReset::Text, "0"}, {"cbStaType", TReset::Index, "0"}, {"edtInterval", TReset::Text, "20"},
    {"cbUseOff", TReset::Uncheck}, {"GridSta", TReset::Clear},
    {"edT", TReset::Text}, {"edS", TReset::Text}, {"edO", TReset::Text}, {"edN", TReset::Text}, {"edE", TReset::Text},
    {"edZ", TReset::Text}, {"lblType", TReset::Text}, {"lblNN1", TReset::Text}, {"lblEE1", TReset::Text},
    {"lblZZ1", TReset::Text}, {"edtSta", TReset::Text}, {"edtOffset", TReset::Text}, {"Memo1", TReset::Results},
    {"lblType2", TReset::Text}, {"lblSta2", TReset::Text}, {"lblOff2", TReset::Text}, {"lblZZ2", TReset::Text},
    {"edtN", TReset::Text}, {"edtE", TReset::Text},
    {"edtSta4Pt", TReset::Text}, {"edtOff4Pt", TReset::Text}, {"edtW4Pt", TReset::Text}, {"edtH4Pt", TReset::Text},
    {"edtA4Pt", TReset::Text}, {"rgA4Pt", TReset::Index, "0"},
    {"lblSE", TReset::Text}, {"lblSN", TReset::Text}, {"lblME", TReset::Text}, {"lblMN", TReset::Text},
    {"lblEA", TReset::Text}, {"lblNA", TReset::Text}, {"lblEB", TReset::Text}, {"lblNB", TReset::Text},
    {"lblEC", TReset::Text}, {"lblNC", TReset::Text}, {"lblED", TReset::Text}, {"lblND", TReset::Text},
    {"lblSZ", TReset::Text}, {"lblMZ", TReset::Text}, {"lblZA", TReset::Text}, {"lblZB", TReset::Text},
    {"lblZC", TReset::Text}, {"lblZD", TReset::Text}, {"Memo2", TReset::Results},

    // The six outline grids are emptied by the section editor itself (their row numbers stay).
    {"edtSectName", TReset::Text},
    {"edESectThick", TReset::Text, "0.0000"}, {"SectGrid", TReset::Clear}, {"GridSectDXF", TReset::Clear},
    {"GridSel", TReset::Clear}, {"GridSelSect", TReset::Clear}, {"GridSectDXF2", TReset::Clear},
    {"GridOffSec", TReset::Clear}, {"cbOffSlope", TReset::Uncheck},

    {"edMeasSta", TReset::Text, "0"}, {"cbStaList", TReset::Items}, {"lblMeasSectName", TReset::Text},
    {"lblMeasSectName", TReset::Hint}, {"lblMinX", TReset::Hint, "0.0"}, {"lblMinY", TReset::Hint, "0.0"},
    {"lblMaxX", TReset::Hint, "0.0"}, {"lblMaxY", TReset::Hint, "0.0"},
    {"lblCenterOff", TReset::Text, "0.000"}, {"lblEleOff", TReset::Text, "0.000"}, {"lblAEle", TReset::Text, "0.000"},
    {"lblTEle", TReset::Text, "0.000"}, {"lblCenterOff", TReset::Hint, "0.000"}, {"lblEleOff", TReset::Hint, "0.000"},
    {"lblAEle", TReset::Hint, "0.000"}, {"lblTEle", TReset::Hint, "0.000"},
    // lblN, lblE, lblZ show the current measured point: see ResetProject.
    {"lblRealSta", TReset::Text, "0.0000"}, {"lblStaOff", TReset::Text, "0.0000"},
    {"lblRealEOff", TReset::Text, "0.0000"}, {"lblRealCOff", TReset::Text, "0.0000"}, {"lblBTH", TReset::Text, "-"},
    {"lblX", TReset::Text, "0.0000"}, {"lblY", TReset::Text, "0.0000"}, {"edPrismH", TReset::Text, "0.0"},
    {"edPrismR", TReset::Text, "0.0"}, {"lblBTH2", TReset::Text, "-"}, {"lblRdOff2", TReset::Text, "-"},
    {"lblARd2", TReset::Text, "-"}, {"lblMsg2nd", TReset::Text, " "}, {"lblMsgA2nd", TReset::Text, " "},

    {"edCurSta", TReset::Text, "0"}, {"lblSectNameDT", TReset::Text}, {"DataGrid", TReset::Clear}, {"DataGrid2nd", TReset::Clear},
    {"lblRF", TReset::Text, "0.000"}, {"lblRC", TReset::Text, "0.000"}, {"lblCADRF", TReset::Text, "0.000"},
    {"lblCADRC", TReset::Text, "0.000"},
    {"GridRegSta", TReset::Clear}, {"lblCenterOff2", TReset::Text, "0.000"}, {"lblEleOff2", TReset::Text, "0.000"},
    {"lblAEle2", TReset::Text, "0.000"}, {"lblTEle2", TReset::Text, "0.000"}, {"edtStartNo", TReset::Text, "1"},
    {"edtEndNo", TReset::Text, "1"}, {"edtInc", TReset::Text, "0"},

    {"edAutoSSta", TReset::Text, "0"}, {"edAutoESta", TReset::Text, "0"}, {"edAutoISta", TReset::Text, "1"},
    {"edAutoStart", TReset::Text, "0"}, {"edAutoEnd", TReset::Text, "0"}, {"edAutoTol", TReset::Text, "1"},
    {"edAutoCnt", TReset::Text, "1"}, {"edAutoOffset", TReset::Text, "0"}, {"edAutoInc", TReset::Text, "1"},
    {"edAutoFN", TReset::Text}, {"lblASta", TReset::Text, "0.000"}, {"lblMsgA", TReset::Text, " "},
    {"lblAStaDiff", TReset::Text, "0.000"}, {"lblARd", TReset::Text, "0.000"}, {"lbAutoNoFile", TReset::Items},

    {"edBLSta", TReset::Text}, {"cbStaList4", TReset::Items}, {"lblCenterOffBL", TReset::Text, "0.000"},
    {"lblEleOffBL", TReset::Text, "0.000"}, {"lblAEleBL", TReset::Text, "0.000"}, {"lblTEleBL", TReset::Text, "0.000"},
    {"ed_bl_start", TReset::Text, "0.0"}, {"ed_bl_end", TReset::Text, "0.0"}, {"ed_bl_offset", TReset::Text, "0.0"},
    {"ed_bl_inc", TReset::Text, "1.0"}, {"lblN0", TReset::Text, "0.000"}, {"lblE0", TReset::Text, "0.000"},
    {"lblZ0", TReset::Text, "0.000"}, {"lblN1", TReset::Text, "0.000"}, {"lblE1", TReset::Text, "0.000"},
    {"lblZ1", TReset::Text, "0.000"}, {"GridBL", TReset::Clear}, {"cbMeasureBL", TReset::Check},
    {"edtStartNoBL", TReset::Text, "1"}, {"edtEndNoBL", TReset::Text, "1"}, {"edtIncBL", TReset::Text, "0"},

    {"cbStaBase", TReset::Uncheck}, {"ed_pd_sta", TReset::Text, "0.000"}, {"ed_pd_start", TReset::Text, "0.0"},
    {"ed_pd_end", TReset::Text, "0.0"}, {"ed_pd_offset", TReset::Text, "0.0"}, {"ed_pd_inc", TReset::Text, "1.0"},
    {"lblCenterOffPD", TReset::Text, "0.000"}, {"lblEleOffPD", TReset::Text, "0.000"},
    {"lblAElePD", TReset::Text, "0.000"}, {"lblTElePD", TReset::Text, "0.000"},

    {"GridSta3D", TReset::Clear}, {"edSSta3D", TReset::Text}, {"edESta3D", TReset::Text}, {"edInc3D", TReset::Text},
    {"GridArea", TReset::Clear}, {"GridStaA", TReset::Clear}, {"lbl_AY", TReset::Text, "0.000"},
    {"lbl_AM", TReset::Text, "0.000"}, {"lbl_AA", TReset::Text, "0.000"}, {"lbl_AY2", TReset::Text, "0.000"},
    {"lbl_AM2", TReset::Text, "0.000"}, {"cbYeogul", TReset::Check}, {"cbCad", TReset::Check},
    {"edT1", TReset::Text}, {"edT2", TReset::Text}, {"edT3", TReset::Text}, {"edT4", TReset::Text},
    {"edT5", TReset::Text}, {"GridStaP", TReset::Clear},
};

template <class T> T* Find(TF1& f1, const char* name) { return f1.findChild<T*>(name); }

void Apply(TF1& f1, const TResetRow& row)
{
    auto* w = Find<QWidget>(f1, row.name);
    if (!w) return;  // not on its page yet
    switch (row.how) {
    case TReset::Text:
        if (auto* e = dynamic_cast<TEdit*>(w)) e->SetText(row.value);
        else if (auto* l = dynamic_cast<TLabel*>(w)) l->SetCaption(row.value);
        break;
    case TReset::Hint: w->setToolTip(ToQ(row.value)); break;
    case TReset::Index:
        if (auto* c = dynamic_cast<TComboBox*>(w)) c->SetItemIndex(std::atoi(row.value));
        else if (auto* r = dynamic_cast<TRadioGroup*>(w)) r->SetItemIndex(std::atoi(row.value));
        break;
    case TReset::Check:
    case TReset::Uncheck:
        if (auto* b = dynamic_cast<TCheckBox*>(w)) b->SetChecked(row.how == TReset::Check);
        break;
    case TReset::Clear:
        if (auto* g = dynamic_cast<TStringGrid*>(w)) g->ClearRows(1, g->RowCount() - 1);
        break;
    case TReset::Items:
        if (auto* c = dynamic_cast<TComboBox*>(w)) c->Clear();
        else if (auto* l = dynamic_cast<TListBox*>(w)) l->Clear();
        break;
    case TReset::Results:
        if (auto* m = dynamic_cast<QPlainTextEdit*>(w)) m->setPlainText("계산결과");
        break;
    case TReset::TagZero:
        if (auto* l = dynamic_cast<TLabel*>(w)) l->SetTag(0);
        break;
    }
}

} // namespace

void ResetProject(TF1& f1)
{
    try {
        // The design, the instrument and every list that belongs to a project.
        ClearSectList();
        DeleteTRoad(Road);
        Road = nullptr;
        ReleaseInstrument();
        OffTable.Clear();
        SelTable.Clear();
        SuperElevTable.Clear();
        SectDxfList.clear();
        ResetZoneState();
        for (TSegList* l : {&SegL, &SegR, &SegL_BT, &SegR_BT, &SegL_AD, &SegR_AD}) l->clear();
        // The print page's points and pages go too: printing every page must not
        // print the previous project's station.
        f1.PrintPoints.clear();
        f1.SetPrintPageList(0);
        // Nothing is measured in the next project: registering passes the points by, as at start.
        CurTunPnt.Init();
        CurTunPnt.err_no = -10000;
        CurTunPnt2nd.err_no = -10000;
        // The grids are emptied below: their points' targets go with them.
        f1.DataGridTarget = f1.DataGrid2ndTarget = TGridTarget{};
        // The views back to their template drawing; the export frame keeps its own.
        for (TframePaintBox* frame : {PlanFrame, ProfileFrame, SectionFrame, Frame3D, PrintFrame})
            if (frame) frame->ResetDrawing();
        ClearSectEditor(f1);
        // No page keeps a drawing of the project that goes.
        ForgetSectionViewPages(&f1);

        // The pages' fields to their starting values.
        for (const TResetRow& row : ResetTable) Apply(f1, row);
        if (FileExists(f1.PicturePath)) f1.Image1->LoadFromFile(f1.PicturePath);
        // The IP grid's columns follow the type the box now shows: rows typed
        // next must not be read under another type's columns.
        SetIPGridColumns(*f1.HIPGrid, f1.cbIPType->ItemIndex());
        f1.cbIPType->SetTag(f1.cbIPType->ItemIndex());
        // The concentric arcs show only while their input is checked.
        for (QWidget* w : std::initializer_list<QWidget*>{f1.ArcGrid2, f1.lblArcGrid2, f1.edIPArcSSta2, f1.bbArcGrid2})
            w->setVisible(f1.cbArcGrid2->Checked());
        if (auto* g = Find<TStringGrid>(f1, "GridOffSec")) g->SetCell(1, 0, "종단 이격(m)");
        const std::string& four = f1.NumFormat[4];
        for (auto [name, value] : {std::pair{"lblN", CurTunPnt.n}, {"lblE", CurTunPnt.e}, {"lblZ", CurTunPnt.z}})
            if (auto* l = Find<TLabel>(f1, name)) l->SetCaption(FormatFloat(four, value));
        const bool stationBase = f1.cbStaBase->Checked();
        if (auto* e = Find<QWidget>(f1, "ed_pd_sta")) e->setEnabled(stationBase);
        if (auto* c = Find<QWidget>(f1, "cbSelSect")) c->setEnabled(!stationBase);
    } catch (...) {
        ShowMessage("Error - 171");
    }
}
