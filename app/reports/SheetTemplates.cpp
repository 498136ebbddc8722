// Print-sheet templates.
//
// Layout (mm, origin lower left): border 5 mm in; title strip at the top; the section area on the
// left with the station-difference strip across its top; on the right the values of the station
// above the point table of 28 rows.
#include "SheetTemplates.h"

#include <string>

namespace {

constexpr const char *Style = "Tahoma";

// Column centres and edges of the point table.
constexpr double TableLeft = 275.0, TableRight = 410.0;
constexpr double TableBottom = 10.0, RowPitch = 5.0;
constexpr double TableTop = TableBottom + SheetTableRows * RowPitch; // 150
constexpr double HeaderTop = TableTop + 7.0;

// Collects a drawing piece by piece. Each line or text names its layer and registers it on the
// way, so callers need not declare layers first.
struct Builder {
    CadDocument doc = CadDocument::MakeEmpty();

    Builder()
    {
        // Text entities refer to this style by name, so it is in the document before the first of
        // them.
        CadTextStyle st;
        st.name = Style;
        st.fontFile = "tahoma.ttf";
        st.faceName = Style;
        doc.Styles.push_back(st);
    }

    void Layer(const std::string &name, int aci = 7)
    {
        doc.AddLayer(name, CadColor::FromIndex(aci));
    }
    void Line(const std::string &layer, double x1, double y1, double x2, double y2)
    {
        Layer(layer);
        CadEntity e;
        e.layer = layer;
        e.data = CadLine{{x1, y1, 0.0}, {x2, y2, 0.0}};
        doc.Entities.push_back(e);
    }
    void Rect(const std::string &layer, double l, double b, double r, double t)
    {
        // Four separate line entities, not one closed outline. The arguments are left, bottom,
        // right, top.
        Line(layer, l, b, r, b);
        Line(layer, r, b, r, t);
        Line(layer, r, t, l, t);
        Line(layer, l, t, l, b);
    }
    // Left-aligned on its baseline at (x, y), or centred (middle) on it.
    void Text(const std::string &layer, const std::string &text, double x, double y, double h, bool centred = false)
    {
        Layer(layer);
        CadText t;
        t.text = text;
        t.insert = {x, y, 0.0};
        // DXF anchors text with a non-default alignment at this second point, so both points are
        // set alike and the centred case needs only its two codes.
        t.align = {x, y, 0.0};
        t.height = h;
        t.style = Style;
        if (centred) {
            t.hAlign = 1;
            t.vAlign = 2;
        }
        CadEntity e;
        e.layer = layer;
        e.data = t;
        doc.Entities.push_back(e);
    }
};

// Holds pointers to string literals only, so it can be returned and copied freely.
struct Labels {
    const char *title;
    const char *station;
    const char *alignment;
    const char *tableTunnel[6];
};

Labels LabelsOf(TSheetKind kind)
{
    switch (kind) {
    case TSheetKind::Shield:
        return {"쉴드터널 단면 측량 성과표", "측 점", "선형 좌표",
                {"No", "여굴량", "X", "Y", "Sta.차", "표고"}};
    case TSheetKind::Shaft:
        return {"수직구 단면 측량 성과표", "측정 높이", "중심 좌표",
                {"No", "여굴량", "중심거리", "방향각", "높이차", "표고"}};
    // Tunnel comes here, as would a value outside the enum. Shield differs from it in the title
    // alone.
    default:
        return {"터널 단면 측량 성과표", "측 점", "선형 좌표",
                {"No", "여굴량", "X", "Y", "Sta.차", "표고"}};
    }
}

} // namespace

// The extension says nothing of the content: what is written under these names is DXF. The loader
// and the writing program both take the name from here, so the two stay in step.
const char *SheetTemplateName(TSheetKind kind)
{
    switch (kind) {
    case TSheetKind::Shield: return "rezezo.dll";
    case TSheetKind::Shaft: return "zoruza.dll";
    default: return "vondo.dll";
    }
}

const std::vector<std::string> &SheetTextLayers()
{
    // Has to match the layers MakeSheetTemplate puts its single placeholders on; a value added
    // there needs its layer here too.
    static const std::vector<std::string> layers = {
        "T1",   "T2",   "TMAN", "TMAN2", "TMAN3", "TSTA", "TSNAME", "AN",    "AE",      "AZ",      "TN",
        "TE",   "TZ",   "OC",   "OE",    "DDT",   "IP_N", "IP_E",   "IP_Z",  "IP_H",    "TPS_MODEL", "DRD",
        "RD_Y", "RD_M", "RD_CADY", "RD_CADM", "TBM_N", "TBM_E", "TBM_Z"};
    return layers;
}

CadDocument MakeSheetTemplate(TSheetKind kind)
{
    const Labels lab = LabelsOf(kind);
    Builder b;
    const double h = 2.5, small = 2.2;

    // Border and title strip.
    b.Rect("BORDER", 5, 5, SheetWidth - 5, SheetHeight - 5);
    b.Line("BORDER", 5, 270, SheetWidth - 5, 270);
    b.Text("LABEL", lab.title, 210, 283, 6.0, true);
    b.Text("LABEL", "공사명 :", 10, 276, h);
    b.Text("T1", "__", 30, 276, h);
    b.Text("LABEL", "프로젝트 :", 10, 284, h);
    b.Text("T2", "__", 30, 284, h);
    b.Text("LABEL", "측량자 :", 300, 286, h);
    b.Text("TMAN", "__", 325, 286, h);
    b.Text("LABEL", "시공자 :", 300, 280, h);
    b.Text("TMAN2", "__", 325, 280, h);
    b.Text("LABEL", "감독자 :", 300, 274, h);
    b.Text("TMAN3", "__", 325, 274, h);

    // Section area, and the station-difference strip across its top.
    b.Rect("FRAME1", 10, 10, 268, 265);
    // Shares the top and side edges of FRAME1 and takes its upper 50 mm.
    b.Rect("FRAME2", 10, 215, 268, 265);
    b.Line("BORDER", 272, 5, 272, 270);

    // Values of the station: label at the left, value from x = 330.
    const double lx = 276, vx = 330;
    // The baseline of the next row. The lambda holds it by reference and moves it down 4.6 mm per
    // call, so the order of the calls is the order on the sheet.
    double y = 262;
    const auto row = [&](const char *label, const char *layer) {
        if (label)
            b.Text("LABEL", label, lx, y, small);
        b.Text(layer, "-", vx, y, small);
        y -= 4.6;
    };
    row(lab.station, "TSTA");
    row("단면 종류", "TSNAME");
    row("측정 일자", "DDT");
    // The joined string is a temporary that lives until the call ends, long enough for its pointer
    // to be used in `row`.
    row((std::string(lab.alignment) + " N").c_str(), "AN");
    row((std::string(lab.alignment) + " E").c_str(), "AE");
    row("계획고", "AZ");
    row("터널 중심 N", "TN");
    row("터널 중심 E", "TE");
    row("터널 중심고", "TZ");
    // Only the label changes for a shaft; the layer stays, so a value is found under the same name
    // in all three templates.
    row(kind == TSheetKind::Shaft ? "중심 E" : "평면 이격", "OC");
    row(kind == TSheetKind::Shaft ? "중심 N" : "종단 이격", "OE");
    row("기계점 N", "IP_N");
    row("기계점 E", "IP_E");
    row("기계점 Z", "IP_Z");
    row("기계고", "IP_H");
    row("관측 장비", "TPS_MODEL");
    row("평균 여굴량", "DRD");
    row("쉴드 중심 N", "TBM_N");
    row("쉴드 중심 E", "TBM_E");
    row("쉴드 중심 Z", "TBM_Z");
    // Areas: labels on RD_T (hidden in point mode), values on their own layers.
    const double ay = y;
    // After the twenty rows above, y stands at 262 - 20 * 4.6 = 170, and the area values go at
    // 165.4. The table header begins at 157, so there is room for one more row but not for two.
    b.Text("RD_T", "여굴 면적", lx, ay, small);
    b.Text("RD_T", "미굴 면적", lx + 34, ay, small);
    b.Text("RD_T", "도면 여굴", lx + 68, ay, small);
    b.Text("RD_T", "도면 미굴", lx + 102, ay, small);
    b.Text("RD_Y", "-", lx, ay - 4.6, small);
    b.Text("RD_M", "-", lx + 34, ay - 4.6, small);
    b.Text("RD_CADY", "-", lx + 68, ay - 4.6, small);
    b.Text("RD_CADM", "-", lx + 102, ay - 4.6, small);

    // Point table: frame, header labels by mode, column lines, row lines, one text per row and column.
    b.Rect("FRAME_DATA", TableLeft, TableBottom, TableRight, TableTop);
    // Runs round the table and its header together, 7 mm higher than FRAME_DATA, which takes in
    // the rows alone.
    b.Rect("LABEL", TableLeft, TableBottom, TableRight, HeaderTop);
    const double colWidth = (TableRight - TableLeft) / 6.0;
    const char *pointMode[6] = {"No", "수평각", "사거리", "N", "E", "Z"};
    for (int c = 0; c < 6; ++c) {
        // Columns are 135 / 6 = 22.5 mm wide, so the first is centred at 275 + 11.25 = 286.25.
        const double cx = TableLeft + colWidth * (c + 0.5);
        if (c > 0)
            b.Line("LABEL", TableLeft + colWidth * c, TableBottom, TableLeft + colWidth * c, HeaderTop);
        // Both header sets are written at the same place on layers of their own, and overlap
        // unless one of the two is hidden.
        b.Text("DT_1", lab.tableTunnel[c], cx, TableTop + 3.5, small, true);
        b.Text("DT_2", pointMode[c], cx, TableTop + 3.5, small, true);
    }
    // Stops one short of the row count: the line under the last row is the bottom edge of the
    // frame.
    for (int r = 1; r < SheetTableRows; ++r)
        b.Line("FRAME_HLINE", TableLeft, TableTop - r * RowPitch, TableRight, TableTop - r * RowPitch);
    for (int r = 1; r <= SheetTableRows; ++r) {
        // Rows count from the top: row 1 is centred at 147.5, row 28 at 12.5.
        const double cy = TableTop - (r - 0.5) * RowPitch;
        // Layers D1 to D6 each get 28 texts, so the layer tells the column and the number in the
        // text tells the row. The six texts of PointTableRow follow the same column order.
        for (int c = 0; c < 6; ++c)
            b.Text("D" + std::to_string(c + 1), std::to_string(r), TableLeft + colWidth * (c + 0.5), cy, small, true);
    }
    // `doc` is a member of a local, not a local itself, so a plain return would copy the whole
    // drawing.
    return std::move(b.doc);
}
