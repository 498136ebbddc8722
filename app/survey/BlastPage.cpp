// The blasting page: the blasting station and layer as the measuring target, the blast points of
// GridBL (typed, read from a .bla file or computed from the design outline) and their drawing.
#include "AutoRun.h"
#include "BlastFile.h"
#include "BlastPage.h"
#include "BinaryIO.h"
#include "ChangeZone.h"
#include "Fm1.h"
#include "Format.h"
#include "Geomex.h"
#include "Measure.h"
#include "MeasGridDraw.h"
#include "MeasTarget.h"
#include "MeasuredGrid.h"
#include "ModelBinding.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "PageBuild.h"
#include "Reduction.h"
#include "SectSelect.h"
#include "Sect.h"
#include "StationBox.h"
#include "TextCodec.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace PageBuild;

namespace {

// The open and save dialogs of the blast-point file start alike.
void BlastFileDialog(TFileDialog& d, const std::string& folder)
{
    d.InitialDir = folder;
    d.DefaultExt = "bla";
    d.Filter = "발파점 파일(*.bla)|*.bla";
    d.FilterIndex = 1;
    d.FileName = "";
}

void Warn(const std::string& text) { MessageBox(text, "주의", WarnFlags); }

enum : int { ColNo = 0, ColX = 1, ColY = 2, ColSta = 5 };

} // namespace

bool BlastRowHoldsPoint(const TStringGrid& g, int row)
{
    return row >= 1 && !SortsBelowOneBlank(g.Cell(ColX, row)) && !SortsBelowOneBlank(g.Cell(ColY, row));
}

TReduceMode BlastReduceMode(const TF1& f1)
{
    TReduceMode mode;
    if (!CurrentReduceMode(f1, mode)) mode = ProgramReduceMode();
    return mode;
}

QGridLayout* GroupGrid(TGroupBox* g)
{
    auto* l = new QGridLayout;
    static_cast<QVBoxLayout*>(g->layout())->addLayout(l);
    return l;
}

void LimitFieldRows(TGroupBox* g, QGridLayout* grid, const TLimitNames& n, const TLimitFields& f)
{
    f.FirstLabel = Label(g, n.FirstLabel, "상단 한계 높이 [m]");
    f.SecondLabel = Label(g, n.SecondLabel, "하단 한계 높이 [m]");
    f.First = Edit(g, n.First, "0.0");
    f.Second = Edit(g, n.Second, "0.0");
    f.Spacing = Edit(g, n.Spacing, "1.0");
    f.Offset = Edit(g, n.Offset, "0.0");
    grid->addWidget(f.FirstLabel, 0, 0);
    grid->addWidget(f.First, 0, 1);
    grid->addWidget(new TLabel(g, n.SpacingCaption), 0, 2);
    grid->addWidget(f.Spacing, 0, 3);
    grid->addWidget(f.SecondLabel, 1, 0);
    grid->addWidget(f.Second, 1, 1);
    grid->addWidget(new TLabel(g, n.OffsetCaption), 1, 2);
    grid->addWidget(f.Offset, 1, 3);
}

QBoxLayout* DesignValueGroups(QWidget* page, const std::string& suffix, TDesignLabels& out)
{
    auto* l = new QHBoxLayout;
    const auto group = [&](const char* caption, const char* first, const char* second, const char* n1,
                           const char* n2, TLabel*& l1, TLabel*& l2) {
        TGroupBox* g = Group(page, ("gb" + std::string(n1) + suffix).c_str(), caption);
        auto* gl = GroupGrid(g);
        l1 = Label(g, ("lbl" + std::string(n1) + suffix).c_str(), "000.000");
        l2 = Label(g, ("lbl" + std::string(n2) + suffix).c_str(), "000.000");
        gl->addWidget(new TLabel(g, first), 0, 0);
        gl->addWidget(l1, 0, 1);
        gl->addWidget(new TLabel(g, second), 1, 0);
        gl->addWidget(l2, 1, 1);
        l->addWidget(g);
    };
    group(" 이격 ", "중심선", "지반고", "CenterOff", "EleOff", out.CenterOff, out.EleOff);
    group(" 계획고 ", "선형중심", "터널중심", "AEle", "TEle", out.AEle, out.TEle);
    return l;
}

void TF1::BuildBlastPage()
{
    auto* column = ToolColumn(pSurvBalpa);
    column->setSpacing(3);

    // The blasting station and the station lists.
    auto* top = new QHBoxLayout;
    auto* station = Group(pSurvBalpa, "gbBLSta", "스테이션");
    auto* sh = new QHBoxLayout;
    edBLSta = Edit(station, "edBLSta", "0.000");
    edBLSta->setAlignment(Qt::AlignRight);
    AdvGlassButton40 = Button(station, "AdvGlassButton40", "적용");
    sh->addWidget(edBLSta, 1);
    sh->addWidget(AdvGlassButton40);
    static_cast<QVBoxLayout*>(station->layout())->addLayout(sh);
    AdvGroupBox22 = Group(pSurvBalpa, "AdvGroupBox22", " 측점 목록 ");
    cbStaList4 = Combo(AdvGroupBox22, "cbStaList4");
    AddTo(AdvGroupBox22, cbStaList4);
    AdvGroupBox23 = Group(pSurvBalpa, "AdvGroupBox23", " 설정 ");
    AdvGlassButton32 = Button(AdvGroupBox23, "AdvGlassButton32", "...");
    AddTo(AdvGroupBox23, AdvGlassButton32);
    AdvGlassButton32->setMaximumWidth(40);
    edBLSta->setMinimumWidth(90);
    top->addWidget(station, 5);
    top->addWidget(AdvGroupBox22, 4);
    top->addWidget(AdvGroupBox23, 0);
    column->addLayout(top);

    // Section and layer, then the offsets and design elevations of the blasting station.
    auto* sect = Group(pSurvBalpa, "gbBLSect", "단면");
    auto* sr = new QHBoxLayout;
    lblBLSectName = Label(sect, "lblBLSectName", "단면이름");
    NameWidth(lblBLSectName);
    rb_bl_esl = Named(new TRadioGroup(sect, ""), "rb_bl_esl");
    rb_bl_esl->SetItems(TStringList{"굴착", "쇼크리트", "라이닝"});
    rb_bl_esl->SetItemIndex(1);
    // The three layers side by side: the page is narrow and tall enough already.
    static_cast<QBoxLayout*>(rb_bl_esl->layout())->setDirection(QBoxLayout::LeftToRight);
    rb_bl_esl->setFlat(true);
    sr->addWidget(lblBLSectName, 1);
    sr->addWidget(rb_bl_esl, 2);
    static_cast<QVBoxLayout*>(sect->layout())->addLayout(sr);
    column->addWidget(sect);
    TDesignLabels design;
    QBoxLayout* designGroups = DesignValueGroups(pSurvBalpa, "BL", design);
    lblCenterOffBL = design.CenterOff;
    lblEleOffBL = design.EleOff;
    lblAEleBL = design.AEle;
    lblTEleBL = design.TEle;
    column->addLayout(designGroups);

    // Standard points of the outline into the grid.
    auto* std = Group(pSurvBalpa, "gbBLStd", " 표준 단면 ");
    auto* sg = GroupGrid(std);
    LimitFieldRows(std, sg, {"Label52", "Label61", "ed_bl_start", "ed_bl_end", "ed_bl_inc", "ed_bl_offset", "간격", "여굴 옵셋"},
                   {Label52, Label61, ed_bl_start, ed_bl_end, ed_bl_inc, ed_bl_offset});
    cbIsAngB = Check(std, "cbIsAngB", "표준단면 각도계산");
    btnBlast = Button(std, "btnBlast", "표준 단면 계산");
    sg->addWidget(cbIsAngB, 2, 0, 1, 2);
    sg->addWidget(btnBlast, 2, 2, 1, 2);
    column->addWidget(std);

    // The blast points and their file.
    auto* files = new QHBoxLayout;
    AdvGlowButton45 = Button(pSurvBalpa, "AdvGlowButton45", "열기");
    AdvGlowButton46 = Button(pSurvBalpa, "AdvGlowButton46", "저장");
    files->addWidget(new TLabel(pSurvBalpa, "발파점"), 1);
    files->addWidget(AdvGlowButton45);
    files->addWidget(AdvGlowButton46);
    column->addLayout(files);
    GridBL = Grid(pSurvBalpa, "GridBL", 6, {"No", "X", "Y", "dX", "dY", "실스테이션"});
    GridBL->SetRowCount(100);
    GridBL->SetOptions(GridBL->Options() | goEditing);
    GridBL->SetAllowInsertRow(true);
    GridBL->SetAllowDeleteRow(true);
    GridBL->SetEnterAdvances(true);
    GridBL->SetEnterAppendsRow(true);
    GridBL->setMinimumHeight(170);
    // Every row holding a point shows its own number, whatever was inserted or deleted above it.
    GridBL->SetRowNumbers(true, BlastRowHoldsPoint);
    for (int c = 0; c < 6; ++c) GridBL->SetColWidths(c, c == 0 ? 30 : c == ColSta ? 86 : 66);
    column->addWidget(GridBL, 1);

    // Marking.
    auto* marking = Group(pSurvBalpa, "gbBLMarking", " 마킹 ");
    auto* mg = GroupGrid(marking);
    edtStartNoBL = Edit(marking, "edtStartNoBL", "1");
    edtEndNoBL = Edit(marking, "edtEndNoBL", "1");
    edtIncBL = Edit(marking, "edtIncBL", "0");
    mg->addWidget(new TLabel(marking, "시작 번호"), 0, 0);
    mg->addWidget(edtStartNoBL, 0, 1);
    mg->addWidget(new TLabel(marking, "종료 번호"), 0, 2);
    mg->addWidget(edtEndNoBL, 0, 3);
    mg->addWidget(new TLabel(marking, "간격 [초]"), 0, 4);
    mg->addWidget(edtIncBL, 0, 5);
    cbMeasureBL = Check(marking, "cbMeasureBL", "측정 모드 ", true);
    btnMarkingBL = Button(marking, "btnMarkingBL", "마킹");
    btnStopBL = Button(marking, "btnStopBL", "중지");
    mg->addWidget(cbMeasureBL, 1, 0, 1, 2);
    mg->addWidget(btnMarkingBL, 1, 2, 1, 2);
    mg->addWidget(btnStopBL, 1, 4, 1, 2);
    column->addWidget(marking);

    // Where the point lies, and where the measured spot lies.
    auto* coords = new QHBoxLayout;
    const auto coordGroup = [this](const char* name, const char* caption, TLabel*& n, TLabel*& e, TLabel*& z,
                                   const char* nn, const char* en, const char* zn) {
        auto* g = Group(pSurvBalpa, name, caption);
        auto* gl = GroupGrid(g);
        n = Label(g, nn, "0.0");
        e = Label(g, en, "0.0");
        z = Label(g, zn, "0.0");
        int r = 0;
        for (auto [c, v] : {std::pair{"N", n}, {"E", e}, {"Z", z}}) {
            gl->addWidget(new TLabel(g, c), r, 0);
            gl->addWidget(v, r++, 1);
        }
        return g;
    };
    coords->addWidget(coordGroup("gbBLFind", "찾을 좌표", lblN0, lblE0, lblZ0, "lblN0", "lblE0", "lblZ0"));
    coords->addWidget(coordGroup("gbBLMeas", "측정 좌표", lblN1, lblE1, lblZ1, "lblN1", "lblE1", "lblZ1"));
    column->addLayout(coords);

    // The handlers.
    AdvGlassButton32->OnClick = [this](TObject* s) { btnStaListClick(s); };
    cbStaList4->OnChange = [this](TObject* s) { cbStaList4Change(s); };
    AdvGlassButton40->OnClick = [this](TObject* s) { AdvGlassButton40Click(s); };
    QObject::connect(edBLSta, &QLineEdit::returnPressed, edBLSta, [this] { edBLStaKeyDown(edBLSta, 13); });
    rb_bl_esl->OnClick = [this](TObject* s) { rb_bl_eslClick(s); };
    cbIsAngB->OnClick = [this](TObject* s) { cbIsAngBClick(s); };
    btnBlast->OnClick = [this](TObject* s) { btnBlastClick(s); };
    AdvGlowButton45->OnClick = [this](TObject* s) { AdvGlowButton45Click(s); };
    AdvGlowButton46->OnClick = [this](TObject* s) { AdvGlowButton46Click(s); };
    btnMarkingBL->OnClick = [this](TObject* s) { btnMarkingBLClick(s); };
    btnStopBL->OnClick = [this](TObject* s) { btnStopBLClick(s); };
    // Only the section position is typed; the rest is the program's.
    GridBL->OnCanEditCell = [](TObject*, int, int ACol, bool& can) { can = ACol == ColX || ACol == ColY; };
    GridBL->OnCellValidate = [this](TObject* s, int c, int r, std::string& v, bool& ok) {
        GridBLCellValidate(s, c, r, v, ok);
    };
    GridBL->OnAutoInsertRow = [this](TObject* s, int r) { GridBLAutoInsertRow(s, r); };
    GridBL->OnAutoDeleteRow = [this](TObject* s, int r) { GridBLAutoDeleteRow(s, r); };
    // Enter on the last cell appends a row: the grid says so by moving on past the old last row.
    GridBL->OnAutoAdvance = [this](TObject* s, int, int r) {
        if (r == GridBL->RowCount() - 1 && SortsBelowOneBlank(GridBL->Cell(ColX, r))) GridBLAutoAddRow(s, r);
    };
    GridBL->OnSelectCell = [this](TObject* s, int c, int r, bool& can) { GridBLSelectCell(s, c, r, can); };
    GridBL->OnClickCell = [this](TObject* s, int r, int c) { GridBLClickCell(s, r, c); };
}

// ---- the blasting station ----

bool BlastStation(const TF1& f1, double& station) { return StationOfBox(f1.edBLSta->Text(), station); }

namespace {

// The target's section and design values on the page.
void ShowBlastLabels(TF1& f1, const TSel2Meas& t)
{
    f1.lblBLSectName->SetCaption(t.SectName);
    if (IsShaft) return;
    f1.lblCenterOffBL->SetCaption(FormatFloat("0.000", t.HOff));
    f1.lblEleOffBL->SetCaption(FormatFloat("0.000", t.VOff));
    f1.lblAEleBL->SetCaption(FormatFloat("0.000", t.Elev));
    f1.lblTEleBL->SetCaption(FormatFloat("0.000", t.CentElev));
}

} // namespace

void TF1::SetBL()
{
    try {
        const int layer = rb_bl_esl->ItemIndex();
        // Refused before the labels are emptied: the previous station stays the target, shown.
        double sta = 0.0;
        if (!BlastStation(*this, sta)) return;
        lblBLSectName->SetCaption("");
        for (TLabel* l : {lblCenterOffBL, lblEleOffBL, lblAEleBL, lblTEleBL}) l->SetCaption("0.000");
        const int code = MakeMeasuringTarget(*this, layer, sta, false, CurSel2Meas);
        if (code < 0) {
            Warn(IsShaft ? HeightTargetFailureText(code, sta) : FloatToStr(sta) + TargetFailureText(code, "SetBL"));
            return;
        }
        Sel2Meas2ndValid = 0;
        ShowBlastLabels(*this, CurSel2Meas);
        DrawMeasTarget(*this, false);
    } catch (...) {
        ShowMessage("Error - 164");
    }
}

void RedrawBlastView(TF1& f1)
{
    double sta = 0.0;
    const int layer = f1.rb_bl_esl->ItemIndex();
    TSel2Meas t;
    if (!TryLeadingFloat(f1.edBLSta->Text(), sta) || MakeMeasuringTarget(f1, layer, sta, false, t) != Sel2MeasBuilt) {
        // The design gives the station no section any more: nothing of it is drawn.
        if (SectionFrame) SectionFrame->ResetDrawing();
        return;
    }
    // The program's target of this station and layer is made again as the design gives it now;
    // another page's (of another station) stays the program's, and the page draws its own.
    const bool own = CurSel2Meas.Sta == sta && CurSel2Meas.Layer == layer && !CurSel2Meas.SectName.empty();
    if (own) {
        CurSel2Meas = t;
        Sel2Meas2ndValid = 0;
        ShowBlastLabels(f1, t);
        DrawMeasTarget(f1, false);
    } else {
        const KeepProgramTargets program;
        CurSel2Meas = t;
        Sel2Meas2ndValid = 0;
        DrawMeasTarget(f1, false);
    }
    DrawBlastPoints(f1.ViewContext());
}

void TF1::cbStaList4Change(TObject*)
{
    try {
        if (cbStaList4->ItemIndex() < 0) return;
        edBLSta->SetText(cbStaList4->Text());
        SetBL();
    } catch (...) {
        ShowMessage("Error - 102");
    }
}

void TF1::edBLStaKeyDown(TObject*, int Key)
{
    try {
        if (Key == 13) SetBL();
    } catch (...) {
        ShowMessage("Error - 200");
    }
}

void TF1::AdvGlassButton40Click(TObject*)
{
    try {
        SetBL();
    } catch (...) {
        ShowMessage("Error - 201");
    }
}

void TF1::rb_bl_eslClick(TObject*)
{
    try {
        SetBL();
    } catch (...) {
        ShowMessage("Error - 2011");
    }
}

void TF1::cbIsAngBClick(TObject*)
{
    const bool angles = cbIsAngB->Checked();
    Label52->SetCaption(angles ? "시작 각도 [dms]" : "상단 한계 높이 [m]");
    Label61->SetCaption(angles ? "종료 각도 [dms]" : "하단 한계 높이 [m]");
}

// ---- the grid ----

void RenumberGridBL(TF1& f1)
{
    try {
        TStringGrid& g = *f1.GridBL;
        for (int r = 1; r < g.RowCount() && BlastRowHoldsPoint(g, r); ++r) g.SetCell(ColNo, r, std::to_string(r));
        DrawBlastPoints(f1.ViewContext());
    } catch (...) {
        ShowMessage("Error - 126");
    }
}

void TF1::GridBLCellValidate(TObject*, int ACol, int ARow, std::string& Value, bool& Valid)
{
    try {
        if (ARow < 1 || (ACol != ColX && ACol != ColY)) return;
        const std::string v = Trim(Value);
        // A point keeps both its numbers: a cell emptied (by Delete, Backspace, a cut) is no
        // number, refused and said so as any other, or the point would lose its place and be
        // passed over unseen. An editor opened on an empty cell and left empty changes nothing.
        Valid = v.empty() ? Trim(GridBL->TextBeforeEdit()).empty() : IsNum(v.c_str());
        if (!Valid) {
            Warn(Trim(GridBL->Cell(ACol, 0)) + " 값이 숫자가 아닙니다.");
            return;
        }
        Value = v;
        GridBL->SetCell(ACol, ARow, v);
        RenumberGridBL(*this);
    } catch (...) {
        ShowMessage("Error - 125");
    }
}

void TF1::GridBLAutoAddRow(TObject*, int)
{
    try {
        RenumberGridBL(*this);
    } catch (...) {
        ShowMessage("Error - 123");
    }
}

void TF1::GridBLAutoInsertRow(TObject*, int)
{
    try {
        RenumberGridBL(*this);
    } catch (...) {
        ShowMessage("Error - 124");
    }
}

void TF1::GridBLAutoDeleteRow(TObject*, int)
{
    try {
        RenumberGridBL(*this);
    } catch (...) {
        ShowMessage("Error - 122");
    }
}

namespace {

// The row becomes the marking start; its point's world position is shown and marked in red.
void ShowBlastTarget(TF1& f1, int row)
{
    f1.edtStartNoBL->SetText(std::to_string(row));
    for (TLabel* l : {f1.lblN0, f1.lblE0, f1.lblZ0}) l->SetCaption("");
    for (TLabel* l : {f1.lblN1, f1.lblE1, f1.lblZ1}) l->SetCaption("0.0");
    const TStringGrid& g = *f1.GridBL;
    // A row without its position has no point to show.
    if (!BlastRowHoldsPoint(g, row)) return;
    const double x = LenientFloat(g.Cell(ColX, row)), y = LenientFloat(g.Cell(ColY, row));
    // Nor has a station that is no number (it is told when applied or marked, not at a click).
    double sta = 0.0;
    if (!TryLeadingFloat(f1.edBLSta->Text(), sta)) return;
    double e = 0.0, n = 0.0, z = 0.0;
    if (CalcSectNEZ(e, n, sta, x, y, z, BlastReduceMode(f1)) != 1) return;
    f1.lblN0->SetCaption(FormatFloat("0.0000", n));
    f1.lblE0->SetCaption(FormatFloat("0.0000", e));
    f1.lblZ0->SetCaption(FormatFloat("0.0000", z));
    for (TLabel* l : {f1.lblN0, f1.lblE0, f1.lblZ0, f1.lblN1, f1.lblE1, f1.lblZ1}) l->repaint();
    if (SectionFrame) {
        SectionFrame->RemoveOverlay("BL2");
        SectionFrame->AddOverlayPoint(14, clRed, x, y, 8, "BL2", "BL2");
        SectionFrame->sgPaintBoxPaint();
    }
}

} // namespace

void TF1::GridBLSelectCell(TObject*, int, int ARow, bool&)
{
    try {
        if (ARow < 1 || LeadingInt(edtIncBL->Text()) >= 1) return;
        ShowBlastTarget(*this, ARow);
    } catch (...) {
        ShowMessage("Error - 197");
    }
}

void TF1::GridBLClickCell(TObject*, int ARow, int ACol)
{
    try {
        bool can = true;
        GridBLSelectCell(GridBL, ACol, ARow, can);
    } catch (...) {
        ShowMessage("Error - 198");
    }
}

namespace {

// The grid refilled under the row highlighted: 시작 번호 and 찾을 좌표 follow the point now there, as a
// click on it would show it, so that a marking never aims at a point no longer listed.
void ShowHighlightedRow(TF1& f1)
{
    bool can = true;
    f1.GridBLSelectCell(f1.GridBL, f1.GridBL->Col(), f1.GridBL->Row(), can);
}

} // namespace

// ---- standard points into the grid ----

void TF1::btnBlastClick(TObject*)
{
    try {
        const std::string name = lblBLSectName->Caption();
        const int layer = rb_bl_esl->ItemIndex();
        double sta = 0.0;
        if (!BlastStation(*this, sta)) return;
        const int index = FindSectIndex(name, false);
        const bool zone = index == ZoneSectIndex;
        const bool usable = index >= 0 && layer >= 0 && (!zone || CalcChangeZoneSect(layer, sta, SettingsPath) == 1);
        if (usable) TakeSectLists(index, layer);
        if (!usable || (SegL.empty() && SegR.empty())) {
            Warn("해당 스테이션 단면이 없습니다!");
            return;
        }
        std::vector<TTunPnt> pts;
        const int n = StdPointsRequest(*this, name, layer, sta, LenientFloat(ed_bl_offset->Text()),
                                       LenientFloat(ed_bl_inc->Text()), LenientFloat(ed_bl_start->Text()),
                                       LenientFloat(ed_bl_end->Text()), cbIsAngB->Checked(), pts, false);
        if (n < 0) return;
        GridBL->ClearRows(1, GridBL->RowCount() - 1);
        GridBL->SetRowCount(2);
        for (int k = 1; k <= n; ++k) {
            const TTunPnt& p = pts[k - 1];
            GridBL->SetCell(ColNo, k, std::to_string(k));
            GridBL->SetCell(ColX, k, FormatFloat("0.0000", p.sect_x));
            GridBL->SetCell(ColY, k, FormatFloat("0.0000", p.sect_y));
            GridBL->AddRow();
        }
        DrawBlastPoints(ViewContext());
        ShowHighlightedRow(*this);
    } catch (...) {
        ShowMessage("Error - 103");
    }
}

// ---- the blast-point file ----

void TF1::AdvGlowButton46Click(TObject*)
{
    try {
        TSaveDialog& d = SaveDialog1;
        BlastFileDialog(d, ProjectFolder);
        d.Options |= ofOverwritePrompt;
        const bool chosen = d.Execute() && !d.FileName.empty();
        d.Options &= ~ofOverwritePrompt;
        if (!chosen) return;
        std::vector<std::pair<std::string, std::string>> cells;
        for (int r = 1; r < GridBL->RowCount(); ++r) cells.emplace_back(GridBL->Cell(ColX, r), GridBL->Cell(ColY, r));
        // Written whole or not at all: an older file of the name stays as it was.
        if (!SaveTextFile(d.FileName, BlastFileText(cells))) ShowMessage("Error - 121");
    } catch (...) {
        ShowMessage("Error - 121");
    }
}

void TF1::AdvGlowButton45Click(TObject*)
{
    try {
        TOpenDialog& d = OpenDialog1;
        BlastFileDialog(d, ProjectFolder);
        if (!d.Execute() || d.FileName.empty()) return;
        std::vector<TBlastPoint> pts;
        const int result = ReadBlastFile(d.FileName, pts);
        if (result == BlastCannotOpen) {
            MessageBox("파일을 열 수 없습니다.", "확인", InfoFlags);
            return;
        }
        if (result == BlastNotBlast) {
            MessageBox("발파점 파일이 아닙니다.", "확인", InfoFlags);
            return;
        }
        // The grid is replaced only by a file that is one: its measured columns go with it.
        GridBL->ClearRows(1, GridBL->RowCount() - 1);
        GridBL->SetRowCount(2);
        int n = 1;
        for (const TBlastPoint& p : pts) {
            GridBL->SetCell(ColNo, n, std::to_string(n));
            GridBL->SetCell(ColX, n, FloatToStr(p.x));
            GridBL->SetCell(ColY, n, FloatToStr(p.y));
            if (++n >= GridBL->RowCount()) GridBL->AddRow();
        }
        ShowHighlightedRow(*this);
        if (result == BlastBadLine) ShowMessage("Error - 120");
    } catch (...) {
        ShowMessage("Error - 120");
    }
}
