// The print sheet of a station: the template with its placeholders filled, the section, points,
// centre cross, station-difference chart and shield deviation drawn at the sheet's placement, the
// point table paged or on one page; the page list; the DXF overlay of the section's drawing.
#include "Fm1.h"

#include "AreaTable.h"
#include "ChangeZone.h"
#include "CircleFit.h"
#include "DataGridRows.h"
#include "FilePaths.h"
#include "Format.h"
#include "Geomex.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "PrintCommands.h"
#include "Reduction.h"
#include "Sect.h"
#include "SectExtent.h"
#include "Settings.h"
#include "SheetDraw.h"
#include "SheetLayout.h"
#include "SheetLoad.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <QDateTimeEdit>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace {

double Number(const std::string &text)
{
    double v = 0.0;
    return TryStrToFloat(text, v) ? v : 0.0;
}

// The label size in percent: a number that is not finite ("1e400", "inf") keeps the key's default,
// any other text that is no number gives 0.
double LabelRateSetting(const std::string &text)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    if (!SettingNumber(text, false, -inf, inf))
        return LenientFloat(Setting::PRTPTSIZERATE.Default);
    double v = 0.0;
    return TryStrToFloat(text, v) ? v : 0.0;
}

// Three decimals serve stations and areas, four serve coordinates, offsets and the mean deviation.
std::string F3(double v) { return FormatFloat("0.000", v); }
std::string F4(double v) { return FormatFloat("0.0000", v); }

// Bounding box of the LINE entities of a layer, or none when it has none.
std::optional<TBox> LineBox(TframePaintBox &f, const char *layer)
{
    // The captured list belongs to the frame and is shared by all searches, so it is emptied
    // before and after; otherwise the lines of another layer would widen the box.
    f.ClearCaptured();
    f.CaptureLayerEntities(layer, "LINE");
    if (f.Captured.empty())
        return std::nullopt;
    // The box starts inside out, so the first vertex sets all four sides. The upper sides need
    // lowest(), as min() of a double is the smallest positive number and would spoil negative
    // coordinates.
    TBox b{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
           std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (const auto &e : f.Captured)
        for (int i = 0; i < e->Count; ++i) {
            b.Left = std::min(b.Left, e->X[i]);
            b.Right = std::max(b.Right, e->X[i]);
            b.Bottom = std::min(b.Bottom, e->Y[i]);
            b.Top = std::max(b.Top, e->Y[i]);
        }
    f.ClearCaptured();
    return b;
}

// The first TEXT of a layer: its column position (the alignment point when justified) and codes.
struct TColumnText {
    double X = 0.0;
    int HJust = 0, VJust = 0;
};
std::optional<TColumnText> FirstText(TframePaintBox &f, const std::string &layer)
{
    f.ClearCaptured();
    f.CaptureLayerEntities(layer, "TEXT");
    if (f.Captured.empty())
        return std::nullopt;
    const auto &t = *f.Captured.front();
    TColumnText c;
    // For a TEXT the frame keeps the two justification codes in the Z array as doubles, hence the
    // rounding. If either code is nonzero, the text hangs on its second point, X[1].
    c.HJust = static_cast<int>(std::lround(t.Z[0]));
    c.VJust = static_cast<int>(std::lround(t.Z[1]));
    c.X = (c.HJust != 0 || c.VJust != 0) ? t.X[1] : t.X[0];
    f.ClearCaptured();
    return c;
}

// The settings file's rows per page, said once per odd value met in a run.
int ReadRowsPerPage(const std::string &settings)
{
    // Kept between calls, so rebuilding the sheet does not repeat the message. An odd value is
    // reported again only after a different odd value has been met.
    static std::string lastNoticed;
    const std::string text = ReadSetting(settings, Setting::PG_DATA_CNT);
    bool replaced = false;
    const int rows = RowsPerPageSetting(text, replaced);
    if (replaced && text != lastNoticed) {
        lastNoticed = text;
        MessageBox("페이지당 데이터 수(PG_DATA_CNT) \"" + text + "\"를 쓸 수 없어 28로 인쇄합니다.", "주의", WarnFlags);
    }
    return rows;
}

} // namespace

TSheetContext PrintSheetContext(TF1 &f1)
{
    TSheetContext c;
    // May be null; the placement below is then left at its defaults.
    c.Frame = PrintFrame;
    c.Colours = {f1.btnSTADIFF->Color(), f1.btnYeogul->Color(), f1.btnMigul->Color(), f1.btnTE->Color(),
                 f1.btnTS->Color(),      f1.btnTL->Color(),     f1.btnCL->Color()};
    c.RowNumberLabels = ReadSettingInt(f1.SettingsPath, Setting::YG_NO) == 1;
    c.Shaft = IsShaft != 0;
    c.ShaftAngleDMS = Number(f1.ed_cpt_a->Text());
    // Uses the extents that BuildPrintSheet stores in PrintTarget, so the context must be made
    // after that step.
    c.DesignHeight = std::fabs(f1.PrintTarget.MaxY - f1.PrintTarget.MinY);
    c.RowsPerPage = f1.RowsPerPage;
    // The setting is a percentage: 150 becomes the factor 1.5.
    c.LabelRate = LabelRateSetting(ReadSetting(f1.SettingsPath, Setting::PRTPTSIZERATE)) / 100.0;
    // Pointers to the form's own lists, not copies: the context must not outlive the form, and the
    // drawing follows whatever outline the form holds at that moment.
    c.Left = &f1.PrintSegL;
    c.Right = &f1.PrintSegR;
    if (PrintFrame) {
        // The placement is read back from the frame, so BuildPrintSheet has to write it there
        // before asking for a context.
        c.Place.SheetX = PrintFrame->InsertBoxCentreX;
        c.Place.SheetY = PrintFrame->InsertBoxCentreY;
        c.Place.DataX = PrintFrame->InsertDrawingCentreX;
        c.Place.DataY = PrintFrame->InsertDrawingCentreY;
        c.Place.ScaleX = PrintFrame->InsertScaleX;
        c.Place.ScaleY = PrintFrame->InsertScaleY;
    }
    return c;
}

void TF1::SetPrintPageList(int pointCount)
{
    // The tag carries the number of pages and stands at 0 while the list is being refilled.
    gbPage->SetTag(0);
    lbPageList->Clear();
    const int n = PrintPageCount(pointCount, RowsPerPage);
    for (int i = 1; i <= n; ++i)
        lbPageList->AddItem(std::to_string(i));
    if (n > 0)
        lbPageList->SetItemIndex(0);
    gbPage->SetTag(n);
}

void TF1::PreparePrintDXF()
{
    const std::string temp = JoinPath(ProgramFolder, "Temp.DXF");
    // BuildPrintSheet takes the presence of this file as the sign that there is an overlay.
    // Removing it first keeps an earlier station's drawing off this sheet when one of the returns
    // below is taken.
    if (FileExists(temp))
        std::remove(temp.c_str());
    if (!cbDXFP->Checked() || !ExportFrame)
        return;
    const int index = FindSectIndex(PrintTarget.SectName, false);
    if (index < 0)
        return;
    // The section of the change zone depends on the station, so it is computed for this one first;
    // other sections skip the call.
    if (index == ZoneSectIndex && !CalcChangeZoneSect(PrintTarget.Layer, PrintTarget.Sta, SettingsPath))
        return;
    ExportFrame->ResetDrawing();
    // The list ends at its first blank name. The first row with the section's name decides, even
    // if its drawing file is missing.
    for (int r = 1; r < GridSectDXF->RowCount(); ++r) {
        if (CellEmpty(GridSectDXF->Cell(0, r)))
            break;
        if (GridSectDXF->Cell(0, r) != PrintTarget.SectName)
            continue;
        const std::string drawing = GridSectDXF->Cell(1, r);
        if (FileExists(drawing))
            ExportFrame->LoadDrawing(drawing);
        break;
    }
    ExportFrame->ZoomExtents();
    // These layers are taken out before the export. The second zoom then fits the view to what
    // remains, as the view is what gets exported.
    for (const char *l : {"T-E", "T-S", "T-L", "_EXA", "_SHA", "_LIA", "_EXB", "_SHB", "_LIB"})
        ExportFrame->DeleteLayerEntities(l);
    ExportFrame->ZoomExtents();
    ExportFrame->ExportView(temp, 1);
    // The export frame was only a workplace and is left empty.
    ExportFrame->ResetDrawing();
}

void TF1::BuildPrintSheet(int page, const std::vector<TTunPnt> &pnts)
{
    if (!PrintFrame)
        return;
    TframePaintBox &f = *PrintFrame;
    // Read again for every sheet, so a changed setting counts from the next build on.
    RowsPerPage = ReadRowsPerPage(SettingsPath);

    const bool shaft = IsShaft != 0;
    double shaftN = 0.0, shaftE = 0.0, shaftAngle = 0.0;
    if (shaft) {
        shaftN = Number(ed_cpt_n->Text());
        shaftE = Number(ed_cpt_e->Text());
        shaftAngle = DMSToDEG(Number(ed_cpt_a->Text()));
    }
    // A shaft takes precedence: with IsShaft set, the shield box does not change the template.
    const TSheetKind kind = shaft ? TSheetKind::Shaft : (cbTBM->Checked() ? TSheetKind::Shield : TSheetKind::Tunnel);
    // Every build starts over from the template. A template that fails to load ends the build
    // before any title is stored.
    if (!LoadSheetTemplate(PrintFrame, kind))
        return;

    {
        // The inner braces close the batch before the drawing starts. The three arrays below run
        // in parallel: key, edit and layer of the same title.
        SettingsWriteBatch batch;
        const SettingKey *keys[] = {&Setting::T1, &Setting::T2, &Setting::T3, &Setting::T4, &Setting::T5};
        TEdit *edits[] = {edT1, edT2, edT3, edT4, edT5};
        const char *layers[] = {"T1", "T2", "TMAN", "TMAN2", "TMAN3"};
        for (int i = 0; i < 5; ++i) {
            WriteSetting(SettingsPath, *keys[i], edits[i]->Text());
            f.ReplaceLayerText(layers[i], "", edits[i]->Text());
        }
        // The title is stored with the project it belongs to, and under that project's own key.
        // StoredProjectTitle looks for the key first and falls back on this pair only when the
        // project file matches.
        WriteSetting(SettingsPath, PrintTitleProject, ProjectFile);
        WriteProjectTitle(SettingsPath, ProjectFile, edT2->Text());
    }
    // Past this point there is at least one point, which the divisions by n below rely on.
    if (pnts.empty()) {
        f.ZoomExtents();
        return;
    }
    const bool pointMode = rgPrtMode->ItemIndex() == 1;
    const bool dxfMode = btnDXFnTMF->isChecked();
    // In DXF mode the overlay is the file chosen by the user, whose full path is in the hint;
    // otherwise it is the one PreparePrintDXF exported.
    const std::string overlay = dxfMode ? edDXF->Hint() : JoinPath(ProgramFolder, "Temp.DXF");

    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    const TSectArcLabels arc = CalcSectExtent(PrintTarget.SectName, PrintTarget.Layer, minX, minY, maxX, maxY);
    if (arc.Valid) {
        // The captions also serve as storage: the shield step below reads radius and centre back
        // from them.
        lblTbmR->SetCaption(FloatToStr(arc.R));
        lblTbmCX->SetCaption(FloatToStr(arc.CX));
        lblTbmCY->SetCaption(FloatToStr(arc.CY));
    }
    // Stored for PrintSheetContext, which derives the design height from them.
    PrintTarget.MinX = minX, PrintTarget.MinY = minY, PrintTarget.MaxX = maxX, PrintTarget.MaxY = maxY;

    // The section area; a template without its frame gives its extents less a margin.
    TBox area;
    if (const auto b = LineBox(f, "FRAME1")) {
        area = *b;
    } else {
        const CadBox e = f.GetCADImage()->Extents();
        constexpr double margin = 10.0;
        area = {e.minX + margin, e.minY + margin, e.maxX - margin, e.maxY - margin};
    }
    std::optional<TBox> chart;
    if (cbStaDiff->Checked())
        if (const auto b = LineBox(f, "FRAME2")) {
            // The chart takes the strip above the lower edge of FRAME2 and the section keeps the
            // rest. With the area's top at 250 and FRAME2 starting at 200, the chart runs from 200
            // to 250 and the section ends at 200.
            chart = TBox{area.Left, b->Bottom, b->Right, area.Top};
            area.Top = b->Bottom;
        }

    // The table on one page needs its box and columns; without them it stays paged.
    const int n = static_cast<int>(pnts.size());
    std::optional<TBox> tableBox;
    TColumnText columns[6];
    bool onePage = false;
    // The template is searched only when the points overflow a page or one page is asked for.
    if (chkAllData->Checked() || n > RowsPerPage) {
        tableBox = LineBox(f, "FRAME_DATA");
        bool all = tableBox.has_value();
        for (int k = 0; k < 6 && all; ++k) {
            const auto t = FirstText(f, "D" + std::to_string(k + 1));
            if (t)
                columns[k] = *t;
            else
                all = false;
        }
        // One page also needs at least a full page of points. At 28 rows, 20 points stay in the
        // template's own table, while 28 or 100 get rows drawn to fit.
        onePage = all && chkAllData->Checked() && n >= RowsPerPage;
    }

    // The two layers exclude each other: DT_1 belongs to the tunnel mode, DT_2 to the point mode.
    f.ShowLayer("DT_1", pointMode ? 0 : 1);
    f.ShowLayer("DT_2", pointMode ? 1 : 0);
    if (pointMode)
        for (const char *l : {"RD_T", "RD_Y", "RD_M"})
            f.ShowLayer(l, 0);
    // These frames only mark out areas for the measuring above and are not meant to print.
    f.ShowLayer("FRAME1", 0);
    f.ShowLayer("FRAME2", 0);

    // Scale and centre.
    double s = std::fabs(Number(edScale->Text()));
    if (s < 0.0001)
        s = 0.0;
    TSheetPlacement place;
    // Without a usable overlay file the section is placed by its own extents in the other branch,
    // so a missing drawing does not stop the sheet.
    if ((cbDXFP->Checked() || dxfMode) && !CellEmpty(overlay) && FileExists(overlay)) {
        if (s > 0) {
            // With a scale given, the area moves so that its centre lies on the entered point, its
            // size unchanged. From centre (100, 150) to fields (110, 140) the shift is 10 and -10.
            const double dx = Number(edCX->Text()) - area.CentreX(), dy = Number(edCY->Text()) - area.CentreY();
            area = {area.Left + dx, area.Bottom + dy, area.Right + dx, area.Top + dy};
        }
        f.InsertDrawing(overlay, area.Left, area.Bottom, area.Right, area.Top, s);
        // InsertDrawing leaves the placement it used in the frame's fields; taking it from there
        // keeps the section and points in register with the overlay.
        place = {f.InsertBoxCentreX, f.InsertBoxCentreY, f.InsertDrawingCentreX, f.InsertDrawingCentreY,
                 f.InsertScaleX,     f.InsertScaleY,     1.0};
    } else {
        // Starts from the design extents and grows with the points, so a point outside the outline
        // still falls within the box.
        TBox data{minX, minY, maxX, maxY};
        for (const TTunPnt &p : pnts) {
            data.Left = std::min(data.Left, p.sect_x);
            data.Right = std::max(data.Right, p.sect_x);
            data.Bottom = std::min(data.Bottom, p.sect_y);
            data.Top = std::max(data.Top, p.sect_y);
        }
        place = PlaceSection(area, data, s, Number(edCX->Text()), Number(edCY->Text()));
    }
    // Written back so that both branches leave the frame in the same state for PrintSheetContext
    // just below.
    f.InsertBoxCentreX = place.SheetX;
    f.InsertBoxCentreY = place.SheetY;
    f.InsertDrawingCentreX = place.DataX;
    f.InsertDrawingCentreY = place.DataY;
    f.InsertScaleX = place.ScaleX;
    f.InsertScaleY = place.ScaleY;
    f.InsertScaleZ = 1.0;
    lblScl->SetCaption(ScaleLabel(place));
    // The fields now show the centre really used. The next build reads them again, so the sheet
    // keeps its position when a scale is given.
    edCX->SetText(F4(place.SheetX));
    edCY->SetText(F4(place.SheetY));

    const TSheetContext c = PrintSheetContext(*this);

    // The shield: a circle that cannot be fitted leaves its centre "-" and the rest of the sheet.
    if (cbTBM->Checked()) {
        std::vector<double> xs, ys;
        for (const TTunPnt &p : pnts) {
            xs.push_back(p.sect_x);
            ys.push_back(p.sect_y);
        }
        double radius = 0, cx = 0, cy = 0;
        try {
            // The fit runs in section coordinates; CalcSectNEZ then turns the fitted centre into
            // N, E and Z at the station. Only ECircleFit is handled here, and other exceptions go
            // to the caller.
            FitTBMCircle(n, xs.data(), ys.data(), radius, cx, cy);
            double E = 0, N = 0, Z = 0;
            CalcSectNEZ(E, N, PrintTarget.Sta, cx, cy, Z, ProgramReduceMode(shaftN, shaftE), PrintSecondSide);
            f.ReplaceLayerText("TBM_N", "", F4(N));
            f.ReplaceLayerText("TBM_E", "", F4(E));
            f.ReplaceLayerText("TBM_Z", "", F4(Z));
            // The deviation is drawn only against a design arc; a radius caption of 0 or no number
            // leaves it out.
            if (Number(lblTbmR->Caption()) > 0.001)
                DrawSheetTBM(c, Number(lblTbmCX->Caption()), Number(lblTbmCY->Caption()), cx, cy);
        } catch (const ECircleFit &) {
            for (const char *l : {"TBM_N", "TBM_E", "TBM_Z"})
                f.ReplaceLayerText(l, "", NotComputed);
        }
    }

    DrawSheetCenterLine(c, minX, minY, maxX, maxY);
    double leftLength = 0.0, rightLength = 0.0;
    // Also returns the lengths of both sides, so it must run before the chart, whose width stands
    // for their sum. With a sum of 0.1 or less the chart is left out.
    DrawSheetSection(c, PrintTarget.SectName, PrintTarget.Layer, leftLength, rightLength);
    DrawSheetPoints(c, -1, pnts);
    if (chart && leftLength + rightLength > 0.1)
        DrawSheetStaDiff(c, -1, pnts, leftLength + rightLength, chart->Left, chart->Top, chart->Right,
                         chart->Bottom);

    // Placeholders.
    f.ReplaceLayerText("TSTA", "", F3(PrintTarget.Sta));
    const char *layerText = PrintTarget.Layer == 0 ? "굴착" : (PrintTarget.Layer == 1 ? "쇼크리트" : "라이닝");
    f.ReplaceLayerText("TSNAME", "", layerText);
    (PrintTarget.Layer == 0 ? cbEp : (PrintTarget.Layer == 1 ? cbSp : cbLp))->SetChecked(true);
    const char *ipLayers[] = {"IP_N", "IP_E", "IP_Z", "IP_H"};
    for (int i = 0; i < 4; ++i)
        f.ReplaceLayerText(ipLayers[i], "", F4(PrintIP[i]));
    if (!pointMode) {
        // The layers go over first, then under, while PrintAreas holds under first, hence the
        // crossed indexes 1, 0, 3, 2. An area of -1 prints as not computed, one of 0 as 0.000.
        const char *areaLayers[] = {"RD_Y", "RD_M", "RD_CADY", "RD_CADM"};
        const double areas[] = {PrintAreas[1], PrintAreas[0], PrintAreas[3], PrintAreas[2]};
        for (int i = 0; i < 4; ++i)
            f.ReplaceLayerText(areaLayers[i], "", areas[i] < 0 ? std::string(NotComputed) : F3(areas[i]));
    }
    f.ReplaceLayerText("AN", "", F4(PrintTarget.AlignN));
    f.ReplaceLayerText("AE", "", F4(PrintTarget.AlignE));
    f.ReplaceLayerText("AZ", "", F4(PrintTarget.Elev));
    f.ReplaceLayerText("TN", "", F4(PrintTarget.CentN));
    f.ReplaceLayerText("TE", "", F4(PrintTarget.CentE));
    f.ReplaceLayerText("TZ", "", F4(PrintTarget.CentElev));
    // On a shaft sheet these two places show the shaft centre's E and N instead of the horizontal
    // and vertical offsets.
    f.ReplaceLayerText("OC", "", F4(shaft ? shaftE : PrintTarget.HOff));
    f.ReplaceLayerText("OE", "", F4(shaft ? shaftN : PrintTarget.VOff));
    // The printed date is the picker's, without the time, and not the one held in PrintTarget.
    f.ReplaceLayerText("DDT", "", pDT1->date().toString("yyyy-MM-dd").toStdString());

    // The point table.
    const TPrintMode mode = pointMode ? TPrintMode::Point : TPrintMode::Tunnel;
    const auto row = [&](int i) { return PointTableRow(i, pnts[i], mode, shaft, shaftE, shaftN, shaftAngle); };
    if (onePage) {
        // The template's own row lines and texts are hidden because rows of another height are
        // drawn in their place.
        f.ShowLayer("FRAME_HLINE", 0);
        for (int k = 1; k <= 6; ++k)
            f.ShowLayer("D" + std::to_string(k), 0);
        const double h = (tableBox->Top - tableBox->Bottom) / n;
        double textY = tableBox->Top - h / 2, lineY = tableBox->Top - h;
        for (int i = 0; i < n; ++i) {
            const auto texts = row(i);
            // Each column keeps its own X, but the justification of the first column is used for
            // all six.
            for (int k = 0; k < 6; ++k)
                f.AddText(texts[k], columns[0].HJust, columns[k].X, textY, 0, 0.55 * h, 0, columns[0].VJust, "Tahoma",
                          0, 0, "0");
            f.AddLine(0, 0, tableBox->Left, lineY, 0, tableBox->Right, lineY, 0, "0");
            textY -= h;
            lineY -= h;
        }
    } else {
        // Page 2 of 40 points at 28 rows covers indexes 28 to 39 and fills rows 1 to 12. A page
        // past the end gives an empty range, and a page of 0 or less takes all the points.
        const int first = page <= 0 ? 0 : std::min(n, (page - 1) * RowsPerPage);
        const int end = page <= 0 ? n : std::min(n, page * RowsPerPage);
        int k = 1;
        for (int i = first; i < end; ++i, ++k) {
            const auto texts = row(i);
            // A cell is found by its layer, D1 to D6, and by the row number that the template
            // holds there as text.
            for (int col = 0; col < 6; ++col)
                f.ReplaceLayerText("D" + std::to_string(col + 1), std::to_string(k), texts[col]);
        }
        // Rows left over are overwritten with a blank, or the template's row numbers would print.
        for (; k <= RowsPerPage; ++k)
            for (int col = 0; col < 6; ++col)
                f.ReplaceLayerText("D" + std::to_string(col + 1), std::to_string(k), " ");
    }

    // The mean runs over all points of the station, not just those on this page, so every page
    // shows the same value.
    double sum = 0.0;
    for (const TTunPnt &p : pnts)
        sum += p.rdoff;
    f.ReplaceLayerText("DRD", "", F4(sum / n));
    f.ReplaceLayerText("TPS_MODEL", "", PrintInstModel);
    // Comes after all drawing and after the box of the target's layer was ticked above, so the
    // layer boxes apply to everything now on the sheet.
    cbEpClick(nullptr);
    f.ZoomExtents();
}
