// 좌표계산: coordinate and station find, the station coordinate list with its
// CSV, and the corners of a four-cornered structure; every result is marked on
// the plan and profile views as "_CALC".
#include "AlignmentInput.h"

#include "Alinex.h"
#include "CoordRows.h"
#include "FilePaths.h"
#include "Fm1.h"
#include "Format.h"
#include "Geomex.h"
#include "ModelGlobals.h"
#include "StationList.h"
#include "TRoad.h"
#include "TextCodec.h"
#include "fmFrameBox.h"

#include <fstream>

namespace {

// The one tag handed over with every mark drawn here and given to RemoveOverlay to take them away
// again; a mark added under another name would outlive the next calculation.
constexpr const char* kCalc = "_CALC";
// TColor holds red in its lowest byte, so 255 is full red.
constexpr TColor kRed = 255, kBlack = 0;

void Warn(const std::string& text) { MessageBox(text, "주의", WarnFlags); }

bool Blank(const TEdit* e) { return Trim(e->Text()).empty(); }

std::string F4(double v) { return FormatFloat("0.0000", v); }

// Takes the old marks off both views without repainting; callers add the new marks first and then
// refresh.
void RemoveCalcMarks()
{
    for (TframePaintBox* frame : {PlanFrame, ProfileFrame})
        if (frame) frame->RemoveOverlay(kCalc);
}

// The axes depend on the view: the plan takes east as x and north as y, the profile takes station
// as x and elevation as y. A view that does not exist is passed over.
void CalcPoint(TframePaintBox* frame, double x, double y)
{
    if (frame) frame->AddOverlayPoint(14, kRed, x, y, 10, kCalc, kCalc);
}

void RefreshViews()
{
    for (TframePaintBox* frame : {PlanFrame, ProfileFrame})
        if (frame) frame->Refresh();
}

// The alignment check of the page's commands: false after its message.
bool RoadUsable()
{
    // The null test has to come first, since the next test reads through the pointer.
    if (!Road) {
        Warn("도로 선형이 없습니다.");
        return false;
    }
    if (!Road->IsValid) {
        Warn("오류가 있는 선형입니다.");
        return false;
    }
    return true;
}

// A memo's lines into a text file chosen in the save dialog; a file that
// cannot be written is said so.
void SaveMemo(TF1& f1, TMemo& memo, const std::string& fileName)
{
    TSaveDialog& d = f1.SaveDialog1;
    d.InitialDir = f1.ProjectFolder.empty() ? f1.ProgramFolder : f1.ProjectFolder;
    d.DefaultExt = "txt";
    d.Filter = "계산결과 파일(*.txt)|*.txt|모든 파일(*.*)|*.*";
    d.FilterIndex = 1;
    d.FileName = fileName;
    if (!d.Execute() || d.FileName.empty()) return;
    std::string text;
    // Lines are converted from UTF-8 to code page 949 and end in CR LF. The stream is opened in
    // binary mode so that Windows does not turn that ending into CR CR LF.
    for (int i = 0; i < memo.Lines().Count(); ++i) text += Utf8ToCp949(memo.Lines()[i]) + "\r\n";
    std::ofstream out(d.FileName, std::ios::binary | std::ios::trunc);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing before the test flushes the buffer, so a write that fails at the last moment is
    // reported as well as a file that would not open.
    out.close();
    if (!out) Warn(ExtractFileName(d.FileName) + " 파일을 열 수 없습니다.");
}

std::string ProjectBaseName(const TF1& f1) { return ChangeFileExt(f1.ProjectName, ""); }

}  // namespace

// ---- 좌표 찾기 ----

void FindCoord(TF1& f1)
{
    // The old result is blanked before any check, so a missing input or a failed calculation
    // cannot leave earlier figures beside the new input. Road must not be null here; the click
    // handler tests it through RoadUsable.
    for (TLabel* l : {f1.lblType, f1.lblNN1, f1.lblEE1, f1.lblZZ1}) l->SetCaption("");
    if (Blank(f1.edtSta) || Blank(f1.edtOffset)) return;
    const double s = StrToFloat(f1.edtSta->Text()), o = StrToFloat(f1.edtOffset->Text());
    double e0, n0, e, n, z, dir;
    const int idx = Road->CalcStaCoord(s, o, e0, n0, e, n, z, dir);
    // The index is used on Segs below, so both ends of its range are checked before anything is
    // shown.
    if (idx < 0 || idx >= static_cast<int>(Road->Segs.size())) {
        f1.Memo1->Lines().Add("계산 실패 - 선형 없음");
        return;
    }
    // The elevation delivered by CalcStaCoord is replaced by the one CalcElev gives for the
    // station.
    z = Road->CalcElev(s);
    const std::string kind = Road->Segs[static_cast<std::size_t>(idx)]->Name;
    // A station without elevation still gets its plan result; the Z texts stay blank and the
    // profile gets no mark.
    const bool hasZ = z != ALINEX_NOVALUE;
    f1.lblType->SetCaption(kind);
    f1.lblNN1->SetCaption(F4(n));
    f1.lblEE1->SetCaption(F4(e));
    f1.lblZZ1->SetCaption(hasZ ? F4(z) : "");
    f1.edT->SetText(kind);
    // The station and offset fields are emptied because they were the input here; the shared
    // result row keeps just what was calculated. FindStation empties N and E instead.
    f1.edS->SetText("");
    f1.edO->SetText("");
    f1.edN->SetText(f1.lblNN1->Caption());
    f1.edE->SetText(f1.lblEE1->Caption());
    f1.edZ->SetText(f1.lblZZ1->Caption());
    for (const std::string& line :
         {"스테이션 : " + f1.edtSta->Text(), "옵셋 : " + f1.edtOffset->Text(), "선형 : " + kind,
          "N : " + f1.lblNN1->Caption(), "E : " + f1.lblEE1->Caption(), "Z : " + f1.lblZZ1->Caption(),
          std::string(20, '-')})
        f1.Memo1->Lines().Add(line);
    // Old marks go before new ones are added, as both carry the same tag and a later removal would
    // take the new ones too.
    RemoveCalcMarks();
    CalcPoint(PlanFrame, e, n);
    if (hasZ) CalcPoint(ProfileFrame, s, z);
    RefreshViews();
}

void FindStation(TF1& f1)
{
    for (TLabel* l : {f1.lblType2, f1.lblSta2, f1.lblOff2, f1.lblZZ2}) l->SetCaption("");
    if (Blank(f1.edtN) || Blank(f1.edtE)) return;
    const double n = StrToFloat(f1.edtN->Text()), e = StrToFloat(f1.edtE->Text());
    double o = 0.0;
    int idx = -1;
    // East is passed before north. The station is the return value, while the offset and the
    // segment index come back through the last two arguments.
    const double s = Road->CalcStation(e, n, o, idx);
    if (s == ALINEX_NOVALUE) {
        f1.Memo1->Lines().Add("계산 실패 - 선형 없음");
        return;
    }
    if (idx < 0 || idx >= static_cast<int>(Road->Segs.size())) return;
    const double z = Road->CalcElev(s);
    const bool hasZ = z != ALINEX_NOVALUE;
    const std::string kind = Road->Segs[static_cast<std::size_t>(idx)]->Name;
    f1.lblType2->SetCaption(kind);
    f1.lblSta2->SetCaption(FormatFloat("0.000", s));
    f1.lblOff2->SetCaption(F4(o));
    f1.lblZZ2->SetCaption(hasZ ? F4(z) : "");
    f1.edT->SetText(kind);
    f1.edS->SetText(f1.lblSta2->Caption());
    f1.edO->SetText(f1.lblOff2->Caption());
    f1.edN->SetText("");
    f1.edE->SetText("");
    f1.edZ->SetText(f1.lblZZ2->Caption());
    for (const std::string& line :
         {"N : " + f1.edtN->Text(), "E : " + f1.edtE->Text(), "Z : " + f1.lblZZ2->Caption(),
          "스테이션 : " + f1.lblSta2->Caption(), "옵셋 : " + f1.lblOff2->Caption(), "선형 : " + kind,
          std::string(20, '-')})
        f1.Memo1->Lines().Add(line);
    RemoveCalcMarks();
    // The plan mark stands on the typed point itself, not on its foot on the alignment; the
    // profile mark uses the station found.
    CalcPoint(PlanFrame, e, n);
    if (hasZ) CalcPoint(ProfileFrame, s, z);
    RefreshViews();
}

void TF1::AdvGlowButton12Click(TObject*)
{
    // Exceptions from the calculation, such as one raised while reading a number, end here as a
    // numbered message and do not leave the event handler.
    try {
        if (RoadUsable()) FindCoord(*this);
    } catch (...) {
        ShowMessage("Error - 27");
    }
}

void TF1::AdvGlowButton13Click(TObject*)
{
    try {
        if (RoadUsable()) FindStation(*this);
    } catch (...) {
        ShowMessage("Error - 28");
    }
}

void TF1::AdvGlowButton14Click(TObject*)
{
    try {
        SaveMemo(*this, *Memo1, ProjectBaseName(*this));
    } catch (...) {
        ShowMessage("Error - 157");
    }
}

// ---- 4 각 구조물 ----

void CalcRectCorners(TF1& f1)
{
    if (!Road) return;
    if (Road->N == 0) {
        Warn("선형이 없습니다.");
        return;
    }
    TRectInput in;
    double angle;
    // Five texts must convert before anything is calculated. The first bad one stops the chain,
    // and the labels still show the previous result.
    if (!TryStrToFloat(f1.edtSta4Pt->Text(), in.Sta) || !TryStrToFloat(f1.edtOff4Pt->Text(), in.Offset) ||
        !TryStrToFloat(f1.edtW4Pt->Text(), in.Width) || !TryStrToFloat(f1.edtH4Pt->Text(), in.Length) ||
        !TryStrToFloat(f1.edtA4Pt->Text(), angle)) {
        Warn("숫자가 틀립니다");
        return;
    }
    // RectCorners adds this angle to azimuths in radians, so either way of typing it is converted
    // here.
    in.Angle = f1.rgA4Pt->ItemIndex() == 0 ? DEGToRAD(angle) : DMSToRAD(angle);
    in.Mode = f1.rb4Pt->ItemIndex() == 0 ? rectDeflection : rectCentre;
    TRectCorners r;
    if (!RectCornersOnRoad(*Road, in, r)) {
        Warn("스테이션이 틀립니다.");
        return;
    }
    // Ties a calculated point to its name and its three labels. The order S, M, A, B, C, D is
    // shared by the headings and by the station and elevation arrays below, so a change to one
    // must be made in the others.
    struct Shown {
        const char* name;
        TPlanPoint p;
        TLabel *n, *e, *z;
    };
    const Shown points[] = {{"S", r.S, f1.lblSN, f1.lblSE, f1.lblSZ}, {"M", r.M, f1.lblMN, f1.lblME, f1.lblMZ},
                            {"A", r.A, f1.lblNA, f1.lblEA, f1.lblZA}, {"B", r.B, f1.lblNB, f1.lblEB, f1.lblZB},
                            {"C", r.C, f1.lblNC, f1.lblEC, f1.lblZC}, {"D", r.D, f1.lblND, f1.lblED, f1.lblZD}};
    for (const Shown& s : points) {
        s.n->SetCaption(F4(s.p.N));
        s.e->SetCaption(F4(s.p.E));
    }
    TMemo& memo = *f1.Memo2;
    memo.Lines().Add(in.Mode == rectDeflection ? "편각회전 계산결과" : "중심각회전 계산결과");
    memo.Lines().Add("스테이션 : " + f1.edtSta4Pt->Text());
    memo.Lines().Add("중심옵셋 : " + f1.edtOff4Pt->Text());
    memo.Lines().Add("폭 : " + f1.edtW4Pt->Text());
    memo.Lines().Add("길이 : " + f1.edtH4Pt->Text());
    memo.Lines().Add("교각 : " + f1.edtA4Pt->Text());
    memo.Lines().Add(std::string(17, '-'));
    const char* heads[] = {"STA좌표[N,E] (", "중심좌표[N,E] (", "A 좌표[N,E] (", "B 좌표[N,E] (", "C 좌표[N,E] (",
                           "D 좌표[N,E] ("};
    // The coordinates are read back from the captions, so the loop that sets the captions has to
    // run before this one.
    for (int i = 0; i < 6; ++i)
        memo.Lines().Add(heads[i] + points[i].n->Caption() + ", " + points[i].e->Caption() + ")");
    memo.Lines().Add(std::string(17, '='));

    double sta[6], z[6];
    bool hasZ[6];
    for (int i = 0; i < 6; ++i) {
        // ElevationBelow fills the station and elevation just when it returns true; hasZ therefore
        // guards each later use of these two arrays.
        hasZ[i] = ElevationBelow(*Road, points[i].p, sta[i], z[i]);
        // A label without an elevation is hidden, not blanked, and comes back with the next
        // calculation that finds one.
        points[i].z->SetVisible(hasZ[i]);
        if (hasZ[i]) points[i].z->SetCaption(F4(z[i]));
    }
    if (PlanFrame) {
        PlanFrame->RemoveOverlay(kCalc);
        for (const Shown& s : points) CalcPoint(PlanFrame, s.p.E, s.p.N);
        // One line joins the road point S to the centre M, and four more close the outline A, B,
        // C, D and back to A.
        const std::pair<TPlanPoint, TPlanPoint> lines[] = {{r.S, r.M}, {r.A, r.B}, {r.B, r.C}, {r.C, r.D}, {r.D, r.A}};
        for (auto [p, q] : lines) PlanFrame->AddOverlayLine(kRed, 0, p.E, p.N, q.E, q.N, kCalc, kCalc);
        // Starts at 1, so S gets a point but no letter on the plan. The profile loop starts at 0
        // and does letter S.
        for (int i = 1; i < 6; ++i)
            PlanFrame->AddOverlayText(points[i].name, kBlack, points[i].p.E, points[i].p.N, kCalc, kCalc);
    }
    if (ProfileFrame) {
        ProfileFrame->RemoveOverlay(kCalc);
        for (int i = 0; i < 6; ++i) {
            if (!hasZ[i]) continue;
            CalcPoint(ProfileFrame, sta[i], z[i]);
            ProfileFrame->AddOverlayText(points[i].name, kBlack, sta[i], z[i], kCalc, kCalc);
        }
    }
    RefreshViews();
}

void TF1::AdvGlowButton19Click(TObject*)
{
    try {
        if (RoadUsable()) CalcRectCorners(*this);
    } catch (...) {
        ShowMessage("Error - 29");
    }
}

void TF1::AdvGlowButton18Click(TObject*)
{
    try {
        SaveMemo(*this, *Memo2, "");
    } catch (...) {
        ShowMessage("Error - 157");
    }
}

// ---- 좌표 리스트 ----

namespace {

// Hides the side-point columns 5 to 8 when their distance is not positive, and the offset columns
// 12 and 13 when offsets are off. Columns 9 to 11 hold the segment index, the change label and the
// plain station, which serve the calculation and stay out of sight.
void HideStaColumns(TF1& f1, double left, double right)
{
    TStringGrid& g = *f1.GridSta;
    const auto hide = [&](std::initializer_list<int> cols) {
        for (int c : cols)
            if (c < g.ColCount()) g.HideColumn(c);
    };
    if (left <= 0) hide({5, 6});
    if (right <= 0) hide({7, 8});
    if (!f1.cbUseOff->Checked()) hide({12, 13});
    hide({9, 10, 11});
}

// Called before a rebuild so that columns hidden under earlier settings can return; HideStaColumns
// then hides what the current settings call for.
void ShowAllStaColumns(TStringGrid& g)
{
    for (int c = 0; c < g.ColCount(); ++c) g.UnHideColumn(c);
}

}  // namespace

// Fills the grid with stations alone and returns true when that was done. A refused input returns
// false with the old rows already cleared, and the caller must then not go on to the coordinates.
bool BuildStaListGrid(TF1& f1)
{
    if (!Road) return false;
    if (Road->N < 1) {
        Warn("선형이 없습니다.");
        return false;
    }
    TStringGrid& g = *f1.GridSta;
    ShowAllStaColumns(g);
    g.ClearRows(1, g.RowCount() - 1);
    g.SetRowCount(2);
    for (const TEdit* e : {f1.edtSsta, f1.edtEsta, f1.edtInterval, f1.edtROffset, f1.edtLOffset})
        if (Blank(e)) {
            Warn("자료를 모두 입력해 주세요");
            return false;
        }
    double start, end, interval, right, left;
    int chain;
    if (!TryStrToFloat(f1.edtSsta->Text(), start) || !TryStrToFloat(f1.edtEsta->Text(), end) ||
        !TryStrToFloat(f1.edtInterval->Text(), interval) || !TryStrToFloat(f1.edtROffset->Text(), right) ||
        !TryStrToFloat(f1.edtLOffset->Text(), left) || !TryStrToInt(Trim(f1.edtInterval2->Text()), chain)) {
        Warn("입력 자료에 이상이 있습니다.\n 다시 입력해 주세요");
        return false;
    }
    // FillStaRows drops a station closer than 0.001 to the one kept above it, so a finer step
    // would be thinned out again: 0.0005 is refused, 0.001 passes. Zero and negative steps are not
    // refused here but go on to MakeStaList.
    if (interval > 0 && interval < 0.001) {
        Warn("계산 간격이 너무 작습니다.\n 다시 입력해 주세요");
        return false;
    }
    std::vector<double> stations;
    MakeStaList(f1, chain, stations, start, end, interval);
    const int style = f1.cbStaType->ItemIndex();
    // One row for the headers and one empty row at the end: 5 stations give 7 rows, with data in
    // rows 1 to 5.
    g.SetRowCount(static_cast<int>(stations.size()) + 2);
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        g.SetCell(0, r, FormatSta(f1, 3, style, stations[i]));
        // Column 0 is the station as formatted for reading; column 11 is the same station as a
        // plain number, from which FillStaRows calculates.
        g.SetCell(11, r, F4(stations[i]));
    }
    HideStaColumns(f1, left, right);
    g.update();
    return true;
}

// Calculates on a copy of the grid and writes the result back. It needs the station list of
// BuildStaListGrid, with columns 0 and 11 filled.
void FillStaCoordGrid(TF1& f1)
{
    if (!Road) return;
    if (Road->N < 1) {
        Warn("선형이 없습니다.");
        return;
    }
    TStringGrid& g = *f1.GridSta;
    ShowAllStaColumns(g);
    TStaGridInput in;
    in.Right = StrToFloat(f1.edtROffset->Text());
    in.Left = StrToFloat(f1.edtLOffset->Text());
    in.Style = f1.cbStaType->ItemIndex();
    in.UseOff = f1.cbUseOff->Checked();
    TCellTable rows = TableOf(g);
    FillStaRows(rows, *Road, OffTable, in);
    g.SetColCount(rows.ColCount());
    // The data rows are emptied before the new row count is set, as FillStaRows may return fewer
    // rows than it was given. Row 0 keeps its headers.
    g.ClearRows(1, g.RowCount() - 1);
    g.SetRowCount(rows.RowCount());
    // After the clearing, this writes the cells that hold text and any header that changed, and
    // leaves equal cells alone.
    for (int r = 0; r < rows.RowCount(); ++r)
        for (int c = 0; c < rows.ColCount(); ++c)
            if (g.Cell(c, r) != rows.Cell(c, r)) g.SetCell(c, r, rows.Cell(c, r));
    HideStaColumns(f1, in.Left, in.Right);
    g.resizeColumnsToContents();
    g.update();
}

bool WriteStaListCsv(TF1& f1, const std::string& fileName)
{
    TStringGrid& g = *f1.GridSta;
    std::vector<bool> hidden;
    // The hidden state is read at the moment of saving, so the file carries the columns the user
    // sees.
    for (int c = 0; c < g.ColCount(); ++c) hidden.push_back(g.IsHiddenColumn(c));
    const std::string text = StaListCsvText(TableOf(g), hidden);
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) {
        MessageBox("File was not opened", "Error", MB_OK | MB_ICONERROR | MB_TOPMOST | MB_TASKMODAL);
        return false;
    }
    return true;
}

void TF1::AdvGlowButton10Click(TObject*)
{
    bool built = false;
    try {
        if (!RoadUsable()) return;
        // Ticking offsets with an empty offset table does not stop the command. The box is cleared
        // first because the steps below read it again, and the list is then made without offsets.
        if (cbUseOff->Checked() && OffTable.Count == 0) {
            cbUseOff->SetChecked(false);
            Warn("이격량이 없습니다.");
        }
        // The two steps have separate try blocks, so a failure tells by its number which one it
        // came from. The flag stays false if building throws.
        built = BuildStaListGrid(*this);
    } catch (...) {
        ShowMessage("Error - 22");
    }
    // Coordinates only for a list that was built: a refused input says so once.
    if (!built) return;
    try {
        FillStaCoordGrid(*this);
    } catch (...) {
        ShowMessage("Error - 24");
    }
}

void TF1::AdvGlowButton21Click(TObject*)
{
    try {
        if (!RoadUsable()) return;
        if (cbUseOff->Checked() && OffTable.Count == 0) {
            cbUseOff->SetChecked(false);
            Warn("이격량이 없습니다.");
        }
        // Lists the stations alone, leaving the coordinates uncalculated, so the result of the
        // call is not needed.
        BuildStaListGrid(*this);
    } catch (...) {
        ShowMessage("Error - 22");
    }
}

void TF1::AdvGlowButton20Click(TObject*)
{
    try {
        TSaveDialog& d = SaveDialog1;
        d.InitialDir = ProjectFolder.empty() ? ProgramFolder : ProjectFolder;
        d.DefaultExt = "csv";
        d.Filter = "엑셀 쉼표분리 파일(*.csv)|*.csv|모든 파일(*.*)|*.*";
        d.FilterIndex = 1;
        d.FileName = ProjectBaseName(*this);
        if (!d.Execute() || d.FileName.empty()) return;
        WriteStaListCsv(*this, d.FileName);
    } catch (...) {
        ShowMessage("Error - 23");
    }
}

namespace {

// Puts the first and last station of the road into the range fields. Unless always is set, a field
// is replaced just when its text is exactly "0"; "0.0" or a typed station stays.
void StationDefaults(TF1& f1, bool always)
{
    if (!Road || Road->N < 1) return;
    if (always || f1.edtSsta->Text() == "0") f1.edtSsta->SetText(FormatFloat("0.000", Road->Segs.front()->Sta1));
    if (always || f1.edtEsta->Text() == "0") f1.edtEsta->SetText(FormatFloat("0.000", Road->Segs.back()->Sta2));
}

}  // namespace

void TF1::AdvPanel2Enter(TObject*)
{
    try {
        StationDefaults(*this, false);
    } catch (...) {
        ShowMessage("Error - 25");
    }
}

void TF1::pCoordListShow(TObject*)
{
    try {
        StationDefaults(*this, false);
    } catch (...) {
        ShowMessage("Error - 65");
    }
}

void TF1::pCoordListHide(TObject*)
{
    // Marks belong to this page, so they leave both views when it is hidden.
    RemoveCalcMarks();
    RefreshViews();
}

void TF1::edtSstaDblClick(TObject*)
{
    try {
        // A double click restores the road's first station whatever the field holds, unlike
        // StationDefaults.
        if (Road && Road->N >= 1) edtSsta->SetText(FormatFloat("0.000", Road->Segs.front()->Sta1));
    } catch (...) {
        ShowMessage("Error - 127");
    }
}

void TF1::edtEstaDblClick(TObject*)
{
    try {
        if (Road && Road->N >= 1) edtEsta->SetText(FormatFloat("0.000", Road->Segs.back()->Sta2));
    } catch (...) {
        ShowMessage("Error - 128");
    }
}

void TF1::GridStaSelectCell(TObject*, int, int ARow, bool&)
{
    try {
        // Selections can arrive before the views or a road exist, and row 0 holds headers; none of
        // these has a point to mark.
        if (!FramesCreated || !Road || Road->N < 1 || ARow < 1) return;
        TStringGrid& g = *GridSta;
        const auto filled = [&](int c) { return Filled(g.Cell(c, ARow)); };
        const auto num = [&](int c) { return LenientFloat(g.Cell(c, ARow)); };
        // A row without calculated coordinates leaves the marks of the previous selection
        // standing.
        if (!filled(1) || !filled(2)) return;
        // Columns 14 to 16 exist once a calculation with offsets has widened the grid; ticking the
        // box alone does not add them.
        const bool offsets = cbUseOff->Checked() && g.ColCount() > 16;
        RemoveCalcMarks();
        // Column 2 is east and column 1 north, so they are swapped to give x before y.
        CalcPoint(PlanFrame, num(2), num(1));
        if (offsets && filled(14) && filled(15)) CalcPoint(PlanFrame, num(15), num(14));
        if (PlanFrame) PlanFrame->Refresh();
        if (Road->VN > 0 && filled(11) && filled(3)) {
            CalcPoint(ProfileFrame, num(11), num(3));
            // The offset centre is drawn at the same station as the road point and differs just in
            // elevation.
            if (offsets && filled(16)) CalcPoint(ProfileFrame, num(11), num(16));
            if (ProfileFrame) ProfileFrame->Refresh();
        }
    } catch (...) {
        ShowMessage("Error - 26");
    }
}
