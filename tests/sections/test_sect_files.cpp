// The section files without the pages: the section data file in both layouts
// (byte fixtures written from the layout, round trips, one hand-written file
// per reader branch), halves chained from the axis, database items (sizes,
// offsets, damage) and the section-of-station file.
#include "BinaryIO.h"
#include "FilePaths.h"
#include "FileSizeLimit.h"
#include "Format.h"
#include "Geomex.h"
#include "ModelGlobals.h"
#include "SectChain.h"
#include "SectDb.h"
#include "SectFile.h"
#include "SectGrid.h"
#include "SectOffset.h"
#include "SectStaFile.h"
#include "StockSections.h"
#include "TextCodec.h"
#include "model_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kTolFile = 1e-6;  // metres and radians: the files hold 6 decimals
const std::string kName = "단면";
const std::string kNameCp949 = "\xB4\xDC\xB8\xE9";

std::string Path(const std::string &name) { return JoinPath(ProgramFolder(), name); }

void Write(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string Read(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lines joined with CR LF, each ended by it.
std::string CrLf(const std::vector<std::string> &lines)
{
    std::string out;
    for (const std::string &l : lines) out += l + "\r\n";
    return out;
}

TSeg Line(double sx, double sy, double ex, double ey)
{
    TSeg p;
    p.SetLine(sx, sy, ex, ey);
    return p;
}

TSeg Arc(double r, double cx, double cy, double a1Deg, double a2Deg)
{
    TSeg p;
    p.SetArc(r, cx, cy, a1Deg * kPi / 180.0, a2Deg * kPi / 180.0);
    return p;
}

// The test section: a shotcrete outline (crown arc R 5 and a wall on each side),
// a display line on the right and a bottom line on both sides, each half from
// the axis outward.
void AddTestSection(const std::string &name)
{
    TSect &s = *SectList[FindSectIndex(name, true)];
    s.InsertSeg(-1, 1, Arc(5, 0, 0, 0, 90), 1);
    s.InsertSeg(-1, 1, Line(5, 0, 5, -2), 1);
    s.InsertSeg(-1, 1, Arc(5, 0, 0, 360, 270), -1);
    s.InsertSeg(-1, 1, Line(-5, 0, -5, -2), -1);
    s.InsertDisplaySeg(-1, 1, Line(0, 3, 2, 3), 1);
    s.InsertBottomSeg(-1, 1, Line(0, -2, 5, -2), 1);
    s.InsertBottomSeg(-1, 1, Line(0, -2, -5, -2), -1);
}

void ExpectSamePiece(const TSeg &got, const TSeg &want, const std::string &where, double tolerance = kTolFile)
{
    EXPECT_EQ(got.Kind, want.Kind) << where;
    for (auto [g, w, what] : {std::tuple{got.SX, want.SX, "SX"}, {got.SY, want.SY, "SY"}, {got.EX, want.EX, "EX"},
                              {got.EY, want.EY, "EY"}, {got.CX, want.CX, "CX"}, {got.CY, want.CY, "CY"},
                              {got.Radius, want.Radius, "R"}, {got.SAzm, want.SAzm, "SAzm"},
                              {got.EAzm, want.EAzm, "EAzm"}})
        EXPECT_NEAR(g, w, tolerance) << where << " " << what;
}

// The middle of an arc of a half, from its centre, radius, start azimuth and
// sweep: right arcs run clockwise (growing azimuth), left ones counter-clockwise.
std::pair<double, double> HalfWayPoint(const TSeg &arc, int side)
{
    double sweep = std::fmod(side > 0 ? arc.EAzm - arc.SAzm : arc.SAzm - arc.EAzm, 2 * kPi);
    if (sweep < 0) sweep += 2 * kPi;
    const double a = arc.SAzm + side * sweep / 2;
    return {arc.CX + arc.Radius * std::sin(a), arc.CY + arc.Radius * std::cos(a)};
}

// The pieces of one list of a section.
TSegList Pieces(const TSect &s, int lineKind, int layer, int side)
{
    TSegList out;
    TSeg p;
    for (int k = 0; s.Get(lineKind, layer, p, side, k) == 1; ++k) out.push_back(p);
    return out;
}

const TSect *ReadSect(const TSectFileRead &read, const std::string &name)
{
    for (const auto &s : read.Sections)
        if (s->Name == name) return s.get();
    return nullptr;
}

std::vector<std::string> Texts(const TSectFileRead &read)
{
    std::vector<std::string> t;
    for (const auto &m : read.Messages) t.push_back(m.Text);
    return t;
}

std::vector<TSect *> Raw(const TSectFileRead &read)
{
    std::vector<TSect *> raw;
    for (const auto &s : read.Sections) raw.push_back(s.get());
    return raw;
}

// A path no file can be written at: its folder is a regular file.
std::string UnwritablePath(const std::string &name)
{
    Write(Path("not-a-folder"), "x");
    return JoinPath(Path("not-a-folder"), name);
}

using SectFileTest = ModelTest;

// ---- writers ------------------------------------------------------------------------------

const std::string kV75 = CrLf({
    "Tunnel V7.5 section data file",
    "1",
    "#" + kNameCp949, "Excavation", "0",
    "#" + kNameCp949, "Shotcrete", "7",
    "Line", "-1,5.000000,-2.000000,5.000000,0.000000,0.000000,0.000000,R",
    "Arc", "5.000000,0.000000,0.000000,0.000000,90.000000,R,5.000000,0.000000,0.000000,5.000000",
    "Arc", "5.000000,0.000000,0.000000,90.000000,180.000000,L,0.000000,5.000000,-5.000000,0.000000",
    "Line", "-1,-5.000000,0.000000,-5.000000,-2.000000,0.000000,0.000000,L",
    "LA", "-1,2.000000,3.000000,0.000000,3.000000,0.000000,0.000000,R",
    "LB", "-1,5.000000,-2.000000,0.000000,-2.000000,0.000000,0.000000,R",
    "LB", "-1,0.000000,-2.000000,-5.000000,-2.000000,0.000000,0.000000,L",
    "#" + kNameCp949, "Lining", "0",
    "End",
});

const std::string kV30 = CrLf({
    "Tunnel V3.0 section data file",
    "1",
    "#" + kNameCp949, "Excavation", "0",
    "#" + kNameCp949, "Shotcrete", "4",
    "Line", "-1,5.000000,-2.000000,5.000000,0.000000,0.000000,0.000000",
    // The right crown starts a second past the top: 90.0003 degrees as D.MMSS.
    "Arc", "5.000000,0.000000,0.000000,0.000000,90.000108",
    "Arc", "5.000000,0.000000,0.000000,90.000000,180.000000",
    "Line", "-1,-5.000000,0.000000,-5.000000,-2.000000,0.000000,0.000000",
    "#" + kNameCp949, "Lining", "0",
    "End",
});

TEST_F(SectFileTest, BothLayoutsMatchTheirFixturesByteForByte)
{
    AddTestSection(kName);
    // A section without pieces is not written.
    FindSectIndex("빈 단면", true);
    ASSERT_EQ(WriteSectFileV75(Path("a.sec")), 1);
    EXPECT_EQ(Read(Path("a.sec")), kV75);
    ASSERT_EQ(WriteSectFileV30(Path("b.sec")), 1);
    EXPECT_EQ(Read(Path("b.sec")), kV30);
}

TEST_F(SectFileTest, EachPieceKindGetsItsDataLine)
{
    struct Case {
        const char *what;
        TSeg piece;
        int side;
        std::string v30, v75;
    };
    const Case cases[] = {
        {"right arc 30..120", Arc(2, 1, 1, 30, 120), 1, "2.000000,1.000000,1.000000,330.000000,60.000000",
         "2.000000,1.000000,1.000000,330.000000,60.000000,R"},
        {"right arc through 200", Arc(2, 0, 0, 150, 200), 1, "2.000000,0.000000,0.000000,250.000000,300.000000",
         "2.000000,0.000000,0.000000,250.000000,300.000000,R"},
        {"left arc 330..240", Arc(2, 0, 0, 330, 240), -1, "2.000000,0.000000,0.000000,120.000000,210.000000",
         "2.000000,0.000000,0.000000,120.000000,210.000000,L"},
        {"right crown arc", Arc(5, 0, 0, 0, 45), 1, "5.000000,0.000000,0.000000,45.000000,90.000108",
         "5.000000,0.000000,0.000000,45.000000,90.000000,R"},
        {"left crown arc", Arc(5, 0, 0, 360, 315), -1, "5.000000,0.000000,0.000000,90.000000,135.000000",
         "5.000000,0.000000,0.000000,90.000000,135.000000,L"},
        {"right line", Line(0, 6, 3, 5), 1, "-1,3.000000,5.000000,0.000000,6.000000,0.000000,0.000000",
         "-1,3.000000,5.000000,0.000000,6.000000,0.000000,0.000000,R"},
        {"left line", Line(0, 6, -3, 5), -1, "-1,0.000000,6.000000,-3.000000,5.000000,0.000000,0.000000",
         "-1,0.000000,6.000000,-3.000000,5.000000,0.000000,0.000000,L"},
    };
    for (const Case &c : cases) {
        ClearSectList();
        SectList.push_back(new TSect);
        SectList.back()->Name = "S, 1";  // a comma in a name is written as it stands
        SectCount = 1;
        SectList.back()->InsertSeg(-1, 0, c.piece, c.side);
        const std::string v30 = SectFileText(SectList, TSectLayout::V30);
        const std::string v75 = SectFileText(SectList, TSectLayout::V75);
        EXPECT_NE(v30.find("\r\n#S, 1\r\nExcavation\r\n1\r\n" + std::string(c.piece.Kind ? "Line" : "Arc") + "\r\n" +
                           c.v30 + "\r\n#"),
                  std::string::npos)
            << c.what << "\n" << v30;
        // The points follow in V7.5, each half read from the axis outward.
        const std::string points =
            c.piece.Kind ? "" : FormatC(",%.6f,%.6f,%.6f,%.6f", c.side > 0 ? c.piece.EX : c.piece.SX,
                                        c.side > 0 ? c.piece.EY : c.piece.SY, c.side > 0 ? c.piece.SX : c.piece.EX,
                                        c.side > 0 ? c.piece.SY : c.piece.EY);
        EXPECT_NE(v75.find("\r\n" + c.v75 + points + "\r\n#"), std::string::npos) << c.what << "\n" << v75;
    }
}

TEST_F(SectFileTest, OnlySectionsWithPiecesAreWrittenAndNothingMeansNoFile)
{
    Write(Path("old.sec"), "old");
    FindSectIndex("A", true);
    EXPECT_EQ(WriteSectFileV75(Path("old.sec")), 0);
    EXPECT_EQ(WriteSectFileV30(Path("old.sec")), 0);
    EXPECT_EQ(Read(Path("old.sec")), "old");
    std::remove(Path("none.sec").c_str());
    EXPECT_EQ(WriteSectFileV30(Path("none.sec")), 0);
    EXPECT_FALSE(FileExists(Path("none.sec")));
    // A display line alone: V7.5 writes its elements; V3.0 holds none of it (see below).
    SectList[0]->InsertDisplaySeg(-1, 2, Line(0, 1, 1, 1), 1);
    EXPECT_EQ(SectFileText(SectList, TSectLayout::V30), "");
    EXPECT_EQ(SectFileText(SectList, TSectLayout::V75),
              CrLf({"Tunnel V7.5 section data file", "1", "#A", "Excavation", "0", "#A", "Shotcrete", "0", "#A",
                    "Lining", "1", "LA", "-1,1.000000,1.000000,0.000000,1.000000,0.000000,0.000000,R", "End"}));
}

// A section a save could not hold was written with empty blocks (only display or bottom lines
// saved as V3.0, which holds outlines only; a damaged V7.5 file whose pieces the writer leaves
// out) and vanished at the next save without a word. A save leaves such a section out of the
// file, so that the count is of sections that come back, and names it, and every section it
// holds only in part, with what it leaves out.
TEST_F(SectFileTest, ASaveNamesTheSectionsItCannotHoldAndWritesWhatItCan)
{
    // "A" an outline and a bottom line; "B" a display line only; "C" an outline piece under a
    // millimetre only; "D" no piece at all; "E" an outline arc of 200 degrees, wholly on its side
    // (each layout gives it back the short way round); "F" a line across the axis, which only
    // V3.0 cuts there. A save named "E" for a piece across the axis too, which it holds not.
    SectList[FindSectIndex("A", true)]->Insert(0, -1, 1, Line(0, 5, 4, 2), 1);
    SectList[FindSectIndex("A", false)]->Insert(2, -1, 1, Line(0, -1, 4, -1), 1);
    SectList[FindSectIndex("B", true)]->Insert(1, -1, 0, Line(0, 3, -2, 3), -1);
    SectList[FindSectIndex("C", true)]->Insert(0, -1, 1, Line(0, 5, 0.0004, 5), 1);
    FindSectIndex("D", true);
    SectList[FindSectIndex("E", true)]->Insert(0, -1, 1, Arc(2, 5, 0, 280, 120), 1);
    SectList[FindSectIndex("F", true)]->Insert(0, -1, 1, Line(-1, 5, 4, 2), 1);
    struct Case {
        TSectLayout layout;
        std::vector<std::string> written, lines;
    };
    const Case cases[] = {
        {TSectLayout::V30,
         {"A", "E", "F"},
         {"단면 \"A\": V3.0 단면파일은 외곽선만 담으므로 바닥선은 쓰지 않았습니다.",
          "단면 \"B\": V3.0 단면파일은 외곽선만 담으므로 표시선뿐인 이 단면은 쓰지 않았습니다.",
          "단면 \"C\": 길이 1mm 이상인 요소가 없어 쓰지 않았습니다.", "단면 \"D\": 요소가 없어 쓰지 않았습니다.",
          "단면 \"E\": V3.0 단면파일에 쓴 그대로 다시 읽히지 않습니다 (180도를 넘는 호).",
          "단면 \"F\": V3.0 단면파일에 쓴 그대로 다시 읽히지 않습니다 (축을 넘는 요소)."}},
        {TSectLayout::V75,
         {"A", "B", "E", "F"},
         {"단면 \"C\": 길이 1mm 이상인 요소가 없어 쓰지 않았습니다.", "단면 \"D\": 요소가 없어 쓰지 않았습니다.",
          "단면 \"E\": V7.5 단면파일에 쓴 그대로 다시 읽히지 않습니다 (180도를 넘는 호)."}},
    };
    for (const Case &c : cases) {
        const char *what = c.layout == TSectLayout::V75 ? "V7.5" : "V3.0";
        std::vector<TSectLeftOut> leftOut;
        const std::string first = SectFileText(SectList, c.layout, &leftOut);
        EXPECT_EQ(LeftOutLines(leftOut, c.layout), c.lines) << what;
        // The count is of the sections written, each of which comes back and is written again.
        const std::string head = CrLf({c.layout == TSectLayout::V75 ? "Tunnel V7.5 section data file"
                                                                     : "Tunnel V3.0 section data file",
                                       std::to_string(c.written.size())});
        EXPECT_EQ(first.rfind(head + "#", 0), 0u) << what;
        TSectFileRead read;
        ASSERT_EQ(ReadSectText(first, read), 1) << what;
        std::vector<std::string> names;
        for (const auto &sect : read.Sections) names.push_back(sect->Name);
        EXPECT_EQ(names, c.written) << what;
        std::vector<TSectLeftOut> again;
        const std::string second = SectFileText(Raw(read), c.layout, &again);
        for (const TSectLeftOut &l : again) EXPECT_FALSE(l.Whole || l.Changes) << what << " " << l.Name;
        // What was named changed once, what was not (the sections before "E") not at all.
        EXPECT_EQ(second.substr(0, second.find("#E")), first.substr(0, first.find("#E"))) << what;
        TSectFileRead secondRead;
        ASSERT_EQ(ReadSectText(second, secondRead), 1) << what;
        EXPECT_EQ(SectFileText(Raw(secondRead), c.layout), second) << what;
    }
    // Nothing the layout can hold: no file, and the save says why.
    ClearSectList();
    SectList[FindSectIndex("B", true)]->Insert(2, -1, 0, Line(0, -1, -2, -1), -1);
    Write(Path("kept.sec"), "kept");
    std::vector<TSectLeftOut> leftOut;
    EXPECT_EQ(WriteSectFileV30(Path("kept.sec"), &leftOut), 0);
    EXPECT_EQ(Read(Path("kept.sec")), "kept");
    EXPECT_EQ(LeftOutLines(leftOut, TSectLayout::V30),
              std::vector<std::string>{"단면 \"B\": V3.0 단면파일은 외곽선만 담으므로 바닥선뿐인 이 단면은 쓰지 않았습니다."});
    EXPECT_EQ(WriteSectFileV75(Path("kept.sec"), &leftOut), 1);
    EXPECT_TRUE(leftOut.empty());
}

// The V7.5 reader took an arc whose two points have one azimuth from its centre (one of them off
// its circle) as a piece of no sweep, which no save could write: a damaged file whose pieces were
// all such lost its section at the next save. An arc of no sweep is no piece in either layout.
TEST_F(SectFileTest, AnArcOfNoSweepIsNoPieceInEitherLayout)
{
    for (const auto &[header, arc] : {std::pair{"Tunnel V7.5 section data file", "5,0,0,90,90,R,0,5,0,6"},
                                      {"Tunnel V7.5 section data file", "5,0,0,90,90,L,0,5,0,6"},
                                      {"Tunnel V7.5 section data file", "5,3,0,0,0,R,8,0,9,0"},
                                      {"Tunnel V3.0 section data file", "5,3,0,45,45"}}) {
        TSectFileRead read;
        ASSERT_EQ(ReadSectText(CrLf({header, "2", "#A", "Shotcrete", "1", "Line", std::string("-1,0,5,4,2,0,0") +
                                         (std::string(header).find("V7") != std::string::npos ? ",R" : ""),
                                     "#B", "Shotcrete", "1", "Arc", arc}),
                               read),
                  1)
            << arc;
        ASSERT_EQ(read.Sections.size(), 2u) << arc;
        EXPECT_EQ(read.Sections[1]->Recount(-1), 0) << arc;
        // Saved, the section without a piece is named, not written as empty blocks.
        std::vector<TSectLeftOut> leftOut;
        const std::string text = SectFileText(Raw(read), TSectLayout::V75, &leftOut);
        EXPECT_EQ(text.find("#B"), std::string::npos) << arc;
        EXPECT_EQ(LeftOutLines(leftOut, TSectLayout::V75),
                  std::vector<std::string>{"단면 \"B\": 요소가 없어 쓰지 않았습니다."})
            << arc;
    }
}

// The fields of the data line after the first element keyword of a file.
std::vector<std::string> FirstDataFields(const std::string &text, const std::string &keyword)
{
    const std::size_t at = text.find("\r\n" + keyword + "\r\n");
    if (at == std::string::npos) return {};
    const std::size_t start = at + keyword.size() + 4;
    std::vector<std::string> f;
    std::stringstream fields(text.substr(start, text.find("\r\n", start) - start));
    for (std::string x; std::getline(fields, x, ',');) f.push_back(x);
    return f;
}

// An angle was packed with seconds to six decimals and then cut to the file's six decimals, so
// 37 deg 46' 59.996" was written 37.466000 (60 seconds): it read back as 37 deg 47' and the next
// save wrote 37.470000. The seconds are rounded to the hundredths the file keeps, carrying into
// the minutes and degrees.
TEST_F(SectFileTest, AnAngleJustUnderAWholeMinuteIsWrittenWithTheMinuteCarried)
{
    struct Case {
        const char *what;
        int side;
        double d, m, s;  // the section angle
        const char *written;
    };
    const Case cases[] = {
        {"59.996 seconds", 1, 37, 46, 59.996, "37.470000"},
        {"59.994 seconds", 1, 37, 46, 59.994, "37.465999"},
        {"into the degree", 1, 12, 59, 59.996, "13.000000"},
        {"59.996 seconds, left", -1, 137, 46, 59.996, "137.470000"},
        {"into the degree, left", -1, 179, 59, 59.996, "180.000000"},
        {"59.999 seconds past 180", 1, 200, 59, 59.999, "201.000000"},
        {"into 360, left", -1, 359, 59, 59.996, "360.000000"},
        {"0.004 seconds", -1, 250, 10, 0.004, "250.100000"},
    };
    for (const Case &c : cases) {
        // An arc whose first written angle is the case's: a right one is
        // written end first and runs clockwise, a left one start first and
        // counter-clockwise (section angles count the other way round).
        const double theta = c.d + c.m / 60.0 + c.s / 3600.0;
        const double a = std::fmod(450.0 - theta, 360.0);
        ClearSectList();
        SectList[FindSectIndex("A", true)]->Insert(
            0, -1, 0, c.side > 0 ? Arc(2, 10, 0, a - 20, a) : Arc(2, -10, 0, a, a - 20), c.side);
        for (TSectLayout layout : {TSectLayout::V75, TSectLayout::V30}) {
            const std::string what = std::string(c.what) + (layout == TSectLayout::V75 ? " V7.5" : " V3.0");
            const std::string written = SectFileText(SectList, layout);
            const std::vector<std::string> f = FirstDataFields(written, "Arc");
            ASSERT_GE(f.size(), 5u) << what;
            EXPECT_EQ(f[3], c.written) << what;
            TSectFileRead read;
            ASSERT_EQ(ReadSectText(written, read), 1) << what;
            EXPECT_EQ(SectFileText(Raw(read), layout), written) << what;
        }
    }
}

// A left arc typed by its interior angle across the top of its own circle keeps an azimuth below
// zero, and the first save wrote its angle past 450 (568.165842), the second within a turn
// (208.165842). An azimuth is taken within a turn before it is made a section angle: a left
// piece's angle lies in 90-450, a right piece's in 0-360, and the first save is the second.
TEST_F(SectFileTest, AnAzimuthOutsideATurnIsWrittenAsTheAngleOfItsPointWithinOne)
{
    struct Case {
        const char *what;
        int side;
        TSeg arc, withinATurn;  // the same arc, its azimuths within 0-360 degrees
    };
    const Case cases[] = {
        {"left, ending below zero", -1, Arc(2, -5, 0, 30, -60), Arc(2, -5, 0, 30, 300)},
        {"left, wholly below zero", -1, Arc(2, -5, 0, -100, -150), Arc(2, -5, 0, 260, 210)},
        {"left, past a turn", -1, Arc(2, -5, 0, 420, 380), Arc(2, -5, 0, 60, 20)},
        {"right, past a turn and a quarter", 1, Arc(2, 5, 0, 400, 470), Arc(2, 5, 0, 40, 110)},
        {"right, below zero", 1, Arc(2, 5, 0, -200, -150), Arc(2, 5, 0, 160, 210)},
    };
    for (const Case &c : cases)
        for (TSectLayout layout : {TSectLayout::V75, TSectLayout::V30}) {
            const std::string what = std::string(c.what) + (layout == TSectLayout::V75 ? " V7.5" : " V3.0");
            ClearSectList();
            SectList[FindSectIndex("A", true)]->Insert(0, -1, 0, c.withinATurn, c.side);
            const std::string want = SectFileText(SectList, layout);
            ClearSectList();
            SectList[FindSectIndex("A", true)]->Insert(0, -1, 0, c.arc, c.side);
            const std::string written = SectFileText(SectList, layout);
            EXPECT_EQ(written, want) << what;
            const std::vector<std::string> f = FirstDataFields(written, "Arc");
            ASSERT_GE(f.size(), 5u) << what;
            for (int k : {3, 4}) {
                const double angle = LeadingFloat(f[k]);
                EXPECT_GE(angle, c.side < 0 ? 90.0 : 0.0) << what << " " << f[k];
                EXPECT_LE(angle, c.side < 0 ? 450.0 : 360.0) << what << " " << f[k];
            }
            TSectFileRead read;
            ASSERT_EQ(ReadSectText(written, read), 1) << what;
            EXPECT_EQ(SectFileText(Raw(read), layout), written) << what;
        }
}

TEST_F(SectFileTest, AWriteThatFailsSaysSoAndKeepsTheOldFile)
{
    AddTestSection(kName);
    EXPECT_EQ(WriteSectFileV75(UnwritablePath("a.sec")), 0);
    EXPECT_EQ(WriteSectFileV30(UnwritablePath("a.sec")), 0);
    Write(Path("kept.sec"), "kept");
    {
        const FileSizeLimit limit(64);
        EXPECT_EQ(WriteSectFileV75(Path("kept.sec")), 0);
    }
    EXPECT_EQ(Read(Path("kept.sec")), "kept");
}

// ---- reading back -------------------------------------------------------------------------

TEST_F(SectFileTest, HalvesComeBackFromTheAxisOutwardInBothLayouts)
{
    AddTestSection(kName);
    AddCircleSection("원형", 0, 4.5, 1.0);  // two arcs a half, the lower one ending on the axis
    const TSect *want = SectList[FindSectIndex(kName, false)];
    const TSect *circle = SectList[FindSectIndex("원형", false)];
    for (TSectLayout layout : {TSectLayout::V75, TSectLayout::V30}) {
        const bool v75 = layout == TSectLayout::V75;
        TSectFileRead read;
        ASSERT_EQ(ReadSectText(SectFileText(SectList, layout), read), 1);
        EXPECT_TRUE(read.Messages.empty()) << Texts(read).front();
        ASSERT_EQ(read.Sections.size(), 2u);
        const TSect *got = ReadSect(read, kName);
        const TSect *gotCircle = ReadSect(read, "원형");
        ASSERT_TRUE(got && gotCircle);
        for (int kind = 0; kind < (v75 ? 3 : 1); ++kind)
            for (int side : {-1, 1})
                for (auto [g, w, layer] : {std::tuple{got, want, 1}, {gotCircle, circle, 0}}) {
                    const TSegList a = Pieces(*g, kind, layer, side), b = Pieces(*w, kind, layer, side);
                    ASSERT_EQ(a.size(), b.size()) << (v75 ? "V7.5" : "V3.0") << " kind " << kind << " side " << side;
                    for (std::size_t k = 0; k < a.size(); ++k)
                        ExpectSamePiece(a[k], b[k], std::string(v75 ? "V7.5" : "V3.0") + " kind " +
                                                        std::to_string(kind) + " side " + std::to_string(side) +
                                                        " piece " + std::to_string(k));
                }
        if (!v75) {  // outlines only
            EXPECT_TRUE(Pieces(*got, 1, 1, 1).empty());
            EXPECT_TRUE(Pieces(*got, 2, 1, -1).empty());
        }
    }
}

TEST_F(SectFileTest, HeaderAndCountBranches)
{
    struct Case {
        const char *what;
        std::string text;
        int result;
        std::vector<std::string> messages;
        std::vector<std::string> sections;
    };
    const std::string block = "#A\r\nShotcrete\r\n1\r\nLine\r\n-1,0,1,2,1,0,0,R\r\n";
    const Case cases[] = {
        {"no header", "Tunnel V7.5 section file\r\n1\r\n" + block, 0, {NotSectFileMessage}, {}},
        {"empty file", "", 0, {NotSectFileMessage}, {}},
        {"count 0", "Tunnel V7.5 section data file\r\n0\r\n" + block, 0, {NoSectionsMessage}, {}},
        {"no count", "Tunnel V7.5 section data file\r\n", 0, {NoSectionsMessage}, {}},
        {"count 2.9 reads 2: six top lines",
         "x section data V7\r\n 2.9\r\n\r\n" + block + "\r\n\r\n\r\n#B\r\nLining\r\n0\r\n#C\r\nLining\r\n0\r\n", 1, {},
         {"A", "B"}},
        {"End ends the reading", "Tunnel V7.5 section data file\r\n3\r\nend\r\n" + block, 0, {NoSectionsMessage}, {}},
        {"a blank before End does not", "Tunnel V7.5 section data file\r\n3\r\n End\r\n" + block, 1, {}, {"A"}},
        {"LF alone ends lines", "Tunnel V7.5 section data file\n1\n#A\nShotcrete\n1\nLine\n-1,0,1,2,1,0,0,R\nEnd\n",
         1, {}, {"A"}},
        {"a header without V7 is V3.0", "Old section data\r\n1\r\n#A\r\nShotcrete\r\n1\r\nLA\r\n-1,0,1,2,1,0,0\r\n", 1,
         {}, {"A"}},
        // A count that is no finite number refuses the file, naming the number: "1.#INF" was read
        // as 1, "1e400" as a count without end.
        {"count 1.#INF", "Tunnel V7.5 section data file\r\n1.#INF\r\n" + block, 0,
         {"단면 파일 형태가 틀립니다.\n\n2 번째 줄: 단면 수 \"1.#INF\" 값이 숫자가 아닙니다."}, {}},
        {"count 1e400", "Tunnel V7.5 section data file\r\n1e400\r\n" + block, 0,
         {"단면 파일 형태가 틀립니다.\n\n2 번째 줄: 단면 수 \"1e400\" 값이 숫자가 아닙니다."}, {}},
        {"count -1.#IND", "Tunnel V7.5 section data file\r\n-1.#IND\r\n" + block, 0,
         {"단면 파일 형태가 틀립니다.\n\n2 번째 줄: 단면 수 \"-1.#IND\" 값이 숫자가 아닙니다."}, {}},
        // A block's count likewise, wherever the block stands: read through its digits, "1.#INF"
        // took one element and left the rest of the block without a word.
        {"a second block's count 1.#INF",
         "Tunnel V7.5 section data file\r\n2\r\n" + block +
             "#B\r\nShotcrete\r\n1.#INF\r\nLine\r\n-1,0,1,2,1,0,0,R\r\nLine\r\n-1,0,1,-2,1,0,0,L\r\nEnd\r\n",
         0, {"단면 파일 형태가 틀립니다.\n\n10 번째 줄: 단면 \"B\" Shotcrete 요소 수 \"1.#INF\" 값이 숫자가 아닙니다."}, {}},
        {"block count 1e400 in V3.0",
         "Tunnel V3.0 section data file\r\n1\r\n#A\r\nExcavation\r\n1e400\r\nLine\r\n-1,0,1,2,1,0,0\r\n", 0,
         {"단면 파일 형태가 틀립니다.\n\n5 번째 줄: 단면 \"A\" Excavation 요소 수 \"1e400\" 값이 숫자가 아닙니다."}, {}},
        {"block count inf", "Tunnel V7.5 section data file\r\n1\r\n#A\r\nShotcrete\r\ninf\r\n", 0,
         {"단면 파일 형태가 틀립니다.\n\n5 번째 줄: 단면 \"A\" Shotcrete 요소 수 \"inf\" 값이 숫자가 아닙니다."}, {}},
        // A count that is a number with more after it is read as ever.
        {"block count 1.0", "Tunnel V7.5 section data file\r\n1\r\n#A\r\nShotcrete\r\n1.0\r\nLine\r\n-1,0,1,2,1,0,0,R\r\n",
         1, {}, {"A"}},
    };
    for (const Case &c : cases) {
        TSectFileRead read;
        EXPECT_EQ(ReadSectText(c.text, read), c.result) << c.what;
        EXPECT_EQ(Texts(read), c.messages) << c.what;
        std::vector<std::string> names;
        for (const auto &s : read.Sections) names.push_back(s->Name);
        EXPECT_EQ(names, c.sections) << c.what;
    }
    // V3.0 reads "LA" as a line of the outline; a missing file is 0 without a message.
    TSectFileRead read;
    ASSERT_EQ(ReadSectText(cases[8].text, read), 1);
    EXPECT_EQ(Pieces(*read.Sections[0], 0, 1, 1).size(), 1u);
    EXPECT_EQ(ReadSectFile(Path("missing.sec"), read), 0);
    EXPECT_TRUE(read.Messages.empty());
}

// Fault: a file holding sections, one of whose block counts was damaged ("1.#INF"), was refused
// with "단면이 없습니다." as if it held none. As the RAW and TUN readers do, the refusal says the
// file is damaged, and names the number as written, with its line and block.
TEST_F(SectFileTest, ADamagedCountIsNamedAsWritten)
{
    const std::string header = "Tunnel V7.5 section data file\r\n";
    const std::string a = "#A\r\nShotcrete\r\n1\r\nLine\r\n-1,0,1,2,1,0,0,R\r\n";
    const struct {
        const char *what;
        std::string text;
        std::string message;
    } cases[] = {
        {"a second block's count 1.#INF",
         header + "2\r\n" + a + "#B\r\nShotcrete\r\n1.#INF\r\nLine\r\n-1,0,1,2,1,0,0,R\r\nEnd\r\n",
         "단면 파일 형태가 틀립니다.\n\n10 번째 줄: 단면 \"B\" Shotcrete 요소 수 \"1.#INF\" 값이 숫자가 아닙니다."},
        {"a first block's count 1e400 in V3.0",
         "Tunnel V3.0 section data file\r\n1\r\n#A\r\nExcavation\r\n 1e400 \r\nLine\r\n-1,0,1,2,1,0,0\r\n",
         "단면 파일 형태가 틀립니다.\n\n5 번째 줄: 단면 \"A\" Excavation 요소 수 \"1e400\" 값이 숫자가 아닙니다."},
        {"a block's count inf", header + "1\r\n#A\r\nLining\r\ninf\r\n",
         "단면 파일 형태가 틀립니다.\n\n5 번째 줄: 단면 \"A\" Lining 요소 수 \"inf\" 값이 숫자가 아닙니다."},
        {"the count of sections -1.#IND", header + "-1.#IND\r\n" + a,
         "단면 파일 형태가 틀립니다.\n\n2 번째 줄: 단면 수 \"-1.#IND\" 값이 숫자가 아닙니다."},
        {"the count of sections 1e400", header + "1e400\r\n" + a,
         "단면 파일 형태가 틀립니다.\n\n2 번째 줄: 단면 수 \"1e400\" 값이 숫자가 아닙니다."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TSectFileRead read;
        EXPECT_EQ(ReadSectText(c.text, read), 0);
        EXPECT_EQ(Texts(read), std::vector<std::string>{c.message});
        EXPECT_TRUE(read.Sections.empty());
    }
    // A file with no section at all still says so.
    TSectFileRead read;
    EXPECT_EQ(ReadSectText(header + "0\r\n" + a, read), 0);
    EXPECT_EQ(Texts(read), std::vector<std::string>{NoSectionsMessage});
    // Read through the model's message seam, the file's sections stay as they were.
    ClearSectList();
    AddCircleSection("K", 1, 2.0);
    const std::string file = Path("damaged.sec");
    {
        std::ofstream out(file, std::ios::binary);
        out << cases[0].text;
    }
    EXPECT_EQ(ReadSectFile(file), 0);
    EXPECT_EQ(messages, (std::vector<std::pair<std::string, std::string>>{{cases[0].message, "주의"}}));
    ASSERT_EQ(SectCount, 1);
    EXPECT_EQ(SectList[0]->Name, "K");
}

TEST_F(SectFileTest, V30Elements)
{
    struct Case {
        const char *what;
        std::vector<std::string> elements;  // keyword and data lines
        TSegList left, right;
        bool over180 = false;
    };
    const Case cases[] = {
        {"an arc keyword in capitals or with a blank is a line, skipped",
         {"ARC", "5,0,0,0,90", "Arc ", "5,0,0,0,90"}, {}, {}},
        {"a line whose first field is not -1 is skipped", {"Line", "1,0,1,2,1,0,0"}, {}, {}},
        {"an arc from 45 to 135 about the axis is cut at the top",
         {"Arc", "2,0,0,45,135"},
         {Arc(2, 0, 0, 360, 315)},
         {Arc(2, 0, 0, 0, 45)}},
        {"a line across the axis is cut there", {"Line", "-1,-2,5,2,5,0,0"}, {Line(0, 5, -2, 5)}, {Line(0, 5, 2, 5)}},
        // Each part shorter than a piece, the line not: it was dropped whole.
        {"a line a millimetre long across the axis stays whole on its longer part's side",
         {"Line", "-1,-0.0004,5,0.0008,5,0,0"},
         {},
         {Line(-0.0004, 5, 0.0008, 5)}},
        {"tiny coordinates are 0; near the axis is no crossing",
         {"Line", "-1,0.00000005,3,0.00005,-0.00000009,0,0"},
         {},
         {Line(0, 3, 0.00005, 0)}},
        {"an arc over 180 degrees is read and told", {"Arc", "1,3,0,270,100"}, {}, {}, true},
        // A circle typed as two half circles: its right half came back as a
        // second left one, dropped, with the message of an arc over 180 degrees.
        {"half circles from the axis to the axis lie on the side of their middle",
         {"Arc", "6,0,0,270,90.000108", "Arc", "6,0,0,90,270"},
         {Arc(6, 0, 0, 360, 180)},
         {Arc(6, 0, 0, 0, 180)}},
        // About (-3, 1) from (0, -3) to (0, 5) counter-clockwise: through (2, 1).
        {"an arc from the axis to the axis about a centre off it",
         {"Arc", "5,-3,1,306.521163,53.074837"},
         {},
         {Arc(5, -3, 1, 36.869898, 143.130102)}},
        {"the rest of that circle, over 180 degrees, is told", {"Arc", "5,-3,1,53.074837,306.521163"}, {}, {}, true},
        // The top of a right arc is written a second past it: with a radius of
        // 300 that is 1.6 mm over the axis, which made a piece of its own.
        {"a crown of radius 300 reaches the axis, not over it",
         {"Arc", "300,0,-290,89,90.000108"},
         {},
         {Arc(300, 0, -290, 0, 1)}},
    };
    for (const Case &c : cases) {
        std::vector<std::string> lines = {"Tunnel V3.0 section data file", "1", "#A", "Excavation",
                                          std::to_string(c.elements.size() / 2)};
        lines.insert(lines.end(), c.elements.begin(), c.elements.end());
        TSectFileRead read;
        ASSERT_EQ(ReadSectText(CrLf(lines), read), 1) << c.what;
        EXPECT_EQ(Texts(read), c.over180 ? std::vector<std::string>{ArcOver180Message} : std::vector<std::string>{})
            << c.what;
        if (c.over180) {
            ASSERT_FALSE(read.Messages.empty()) << c.what;
            EXPECT_EQ(read.Messages[0].Caption, "CAUTION");
            EXPECT_EQ(Pieces(*read.Sections[0], 0, 0, -1).size() + Pieces(*read.Sections[0], 0, 0, 1).size(), 1u);
            continue;
        }
        for (int side : {-1, 1}) {
            const TSegList got = Pieces(*read.Sections[0], 0, 0, side), &want = side < 0 ? c.left : c.right;
            ASSERT_EQ(got.size(), want.size()) << c.what << " side " << side;
            for (std::size_t k = 0; k < got.size(); ++k) ExpectSamePiece(got[k], want[k], c.what);
        }
    }
    // Snapped coordinates are exactly 0.
    TSectFileRead read;
    ASSERT_EQ(ReadSectText(CrLf({"Tunnel V3.0 section data file", "1", "#A", "Excavation", "1", "Line",
                                 "-1,0.00000005,3,0.00005,-0.00000009,0,0"}),
                           read),
              1);
    const TSegList right = Pieces(*read.Sections[0], 0, 0, 1);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0].SX, 0.0);
    EXPECT_EQ(right[0].EY, 0.0);
}

// A packed section angle the given seconds from the top (counter-clockwise: positive to the left).
std::string SecondsFromTheTop(int seconds)
{
    const int total = 90 * 3600 + seconds;
    return FormatC("%d.%02d%02d", total / 3600, total % 3600 / 60, total % 60);
}

// Another writer's crown of radius 300 whose right arc ended at 90.000300, 3" past the top, read
// with a 4.4 mm sliver over the axis whose azimuths were put at the top; saved, the sliver was
// written "90.000000,90.000000", which read back as a left half circle from (0, 6) to (0, -594).
// The mend made the crossing an angle (1e-4 rad, 20.6"), which at R 2000 is 0.2 m of arc: an arc
// across the top from 20" right of it to 20" left came back as no piece, one from 20" right
// running 60" left lost its right part, and the crown's sliver of 14.5 mm at R 300 was cut off.
// An arc about a centre on the axis is cut at the top; a part shorter than a millimetre is
// dropped, every other comes back on its own side, and from the second save on the file stays.
TEST_F(SectFileTest, AV30ArcOverTheTopLosesNoPartOfAMillimetreOrMoreAtAnyRadius)
{
    struct Crossing {
        const char *what;
        int first, second;  // seconds from the top, counter-clockwise: negative right of it
    };
    for (double r : {0.3, 5.0, 300.0, 2000.0, 100000.0})
        for (int k : {0, 1, 2, 3, 5, 8, 10, 20, 30, 60}) {
            const Crossing crossings[] = {
                {"right crown past the top", -3600, k},
                {"left crown past the top", -k, 3600},
                {"across the top", -k, k},
                {"from right of the top, three times as far left", -k, 3 * k},
            };
            for (const Crossing &c : crossings) {
                if (c.first == c.second) continue;
                const std::string what = FormatC("R %g, %s, %d\" to %d\"", r, c.what, c.first, c.second);
                const std::string data = FormatC("%.6f,0,%.6f,", r, 6 - r) + SecondsFromTheTop(c.first) + "," +
                                         SecondsFromTheTop(c.second);
                TSectFileRead read;
                ASSERT_EQ(ReadSectText(CrLf({"Tunnel V3.0 section data file", "1", "#A", "Excavation", "1", "Arc", data}),
                                       read),
                          1)
                    << what;
                EXPECT_TRUE(read.Messages.empty()) << what;
                const TSect &got = *read.Sections[0];
                // The parts either side of the top, each from the top outward, and their chords.
                const auto chord = [r](int seconds) { return 2 * r * std::sin(seconds / 7200.0 * kPi / 180.0); };
                const int rightPart = std::max(0, std::min(c.second, 0) - c.first);
                const int leftPart = std::max(0, c.second - std::max(c.first, 0));
                // Both parts under a millimetre but the arc not: it stays whole on its longer part's side.
                const bool whole = chord(rightPart) < 0.001 && chord(leftPart) < 0.001 && chord(c.second - c.first) >= 0.001;
                for (int side : {1, -1}) {
                    const int part = side > 0 ? rightPart : leftPart;
                    const TSegList pieces = Pieces(got, 0, 0, side);
                    if (whole) {
                        const bool longer = side > 0 ? rightPart >= leftPart : leftPart > rightPart;
                        ASSERT_EQ(pieces.size(), longer ? 1u : 0u) << what << " side " << side;
                        if (longer) {
                            EXPECT_NEAR(pieces[0].Length, r * (c.second - c.first) / 3600.0 * kPi / 180.0, 1e-6) << what;
                        }
                        continue;
                    }
                    if (part == 0 || chord(part) < 0.001) {
                        EXPECT_TRUE(pieces.empty()) << what << " side " << side;
                        continue;
                    }
                    ASSERT_EQ(pieces.size(), 1u) << what << " side " << side;
                    const double a = -(side > 0 ? c.first : c.second) / 3600.0;  // the far end's azimuth in degrees
                    ExpectSamePiece(pieces[0], side > 0 ? Arc(r, 0, 6 - r, 0, a) : Arc(r, 0, 6 - r, 360, 360 + a),
                                    what + " side " + std::to_string(side), kTolFile + 3e-8 * r);
                    EXPECT_NEAR(pieces[0].Length, r * part / 3600.0 * kPi / 180.0, 1e-6 + 3e-8 * r) << what;
                }
                for (TSectLayout layout : {TSectLayout::V30, TSectLayout::V75}) {
                    const std::string written = SectFileText(Raw(read), layout);
                    // Both parts under a millimetre: nothing to write.
                    if (read.Sections[0]->Recount(0) == 0) {
                        EXPECT_EQ(written, "") << what;
                        continue;
                    }
                    TSectFileRead again;
                    ASSERT_EQ(ReadSectText(written, again), 1) << what;
                    EXPECT_EQ(SectFileText(Raw(again), layout), written) << what;
                    EXPECT_EQ(again.Sections[0]->Recount(0), read.Sections[0]->Recount(0)) << what;
                }
            }
        }
    // No sweep: nothing is read...
    for (const char *data : {"300,0,-294,90,90", "300,0,-294,90,90.000108", "300,0,-294,89.595959,90.000001"}) {
        TSectFileRead read;
        ASSERT_EQ(ReadSectText(CrLf({"Tunnel V3.0 section data file", "1", "#A", "Excavation", "1", "Arc", data}), read),
                  1)
            << data;
        EXPECT_TRUE(read.Messages.empty()) << data;
        EXPECT_EQ(read.Sections[0]->Recount(-1), 0) << data;
    }
    // ... nor written, in either layout. The sliver an earlier reading left, its azimuths at the top,
    // is written with the angles of its points: a piece of 4.4 mm, not a half circle.
    TSect &s = *SectList[FindSectIndex("A", true)];
    s.Insert(0, -1, 0, Arc(300, 0, -294, 0, 1), 1);
    s.Insert(0, -1, 0, Arc(300, 0, -294, 0, 0), 1);
    s.Insert(0, -1, 0, Arc(300, 0, -294, 360, 360), -1);
    TSeg sliver;
    sliver.SetArcFrom3Pts(300, 0, -294, 0, 6, -0.0043633, 6);
    sliver.SAzm = sliver.EAzm = 2 * kPi;
    s.Insert(0, -1, 1, sliver, -1);
    const std::string v30 = SectFileText(SectList, TSectLayout::V30);
    EXPECT_EQ(v30, CrLf({"Tunnel V3.0 section data file", "1", "#A", "Excavation", "1", "Arc",
                         "300.000000,0.000000,-294.000000,89.000000,90.000108", "#A", "Shotcrete", "1", "Arc",
                         "300.000000,0.000000,-294.000000,90.000000,90.000300", "#A", "Lining", "0", "End"}));
    TSectFileRead read;
    ASSERT_EQ(ReadSectText(v30, read), 1);
    const TSegList left = Pieces(*read.Sections[0], 0, 1, -1);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NEAR(left[0].Length, 0.0043633, 1e-6);
    const std::string v75 = SectFileText(SectList, TSectLayout::V75);
    EXPECT_NE(v75.find("\r\nExcavation\r\n1\r\nArc\r\n300.000000,0.000000,-294.000000,89.000000,90.000000,R,"),
              std::string::npos)
        << v75;
}

// A crown read with two pieces from the top of one half (another writer's V3.0 left arc starting
// 5" right of the top, R 300, cut at the axis: a 7 mm right part beside the right arc) was saved
// with those two pieces in turns, at every save and in both layouts, and every save named the
// section for an arc over 180 degrees and a piece across the axis, holding neither. The chain of
// a half broke the tie at the top by the order in the file, which the writers reverse for the
// right half. From the second save on each file is the one before, whichever arcs pass the top,
// V3.0 and V7.5 alike and each saved as the other; only a V3.0 save of a V7.5 arc still reaching
// across the axis names the section, for that.
TEST_F(SectFileTest, ACrownWithTwoPiecesFromTheTopOfAHalfIsSavedTheSameFromTheSecondSaveOn)
{
    struct Past {
        const char *what;
        bool right, left;
    };
    const Past pasts[] = {{"right arc past the top", true, false},
                          {"left arc past the top", false, true},
                          {"both arcs past the top", true, true}};
    const std::string acrossLine = "단면 \"A\": V3.0 단면파일에 쓴 그대로 다시 읽히지 않습니다 (축을 넘는 요소).";
    for (double r : {0.3, 300.0, 100000.0})
        for (int k : {1, 5, 21, 3600})
            for (const Past &past : pasts)
                for (bool v75 : {false, true}) {
                    const std::string what =
                        FormatC("R %g, %d\" %s, ", r, k, past.what) + (v75 ? "V7.5" : "V3.0");
                    // Seconds from the top: the right arc from 1 degree right of it, the left one to 1 degree left.
                    const int r1 = -3600, r2 = past.right ? k : 0, l1 = past.left ? -k : 0, l2 = 3600;
                    const std::string circle = FormatC("%.6f,0,%.6f,", r, 6 - r);
                    const auto point = [r](int seconds) {
                        const double t = (90 + seconds / 3600.0) * kPi / 180;
                        return FormatC("%.6f,%.6f", r * std::cos(t), 6 - r + r * std::sin(t));
                    };
                    std::string right = circle + SecondsFromTheTop(r1) + "," + SecondsFromTheTop(r2);
                    std::string left = circle + SecondsFromTheTop(l1) + "," + SecondsFromTheTop(l2);
                    if (v75) {
                        right += ",R," + point(r1) + "," + point(r2);
                        left += ",L," + point(l1) + "," + point(l2);
                    }
                    TSectFileRead read;
                    ASSERT_EQ(ReadSectText(CrLf({v75 ? "Tunnel V7.5 section data file" : "Tunnel V3.0 section data file",
                                                 "1", "#A", "Excavation", "2", "Arc", right, "Arc", left, "End"}),
                                           read),
                              1)
                        << what;
                    for (TSectLayout a : {TSectLayout::V30, TSectLayout::V75})
                        for (TSectLayout b : {TSectLayout::V30, TSectLayout::V75}) {
                            const std::string how = what + (a == TSectLayout::V75 ? ", saved V7.5" : ", saved V3.0") +
                                                    (b == TSectLayout::V75 ? " and V7.5" : " and V3.0");
                            // Six saves, a and b in turns. Only the first V3.0 save of a V7.5 arc
                            // reaching across the axis names the section, for that.
                            std::vector<std::string> saves;
                            std::vector<TSectFileRead> reads(6);
                            std::vector<TSect *> sects = Raw(read);
                            int named = -1;
                            bool savedV30 = false;
                            for (int n = 0; n < 6; ++n) {
                                const TSectLayout layout = n % 2 == 0 ? a : b;
                                std::vector<TSectLeftOut> leftOut;
                                saves.push_back(SectFileText(sects, layout, &leftOut));
                                for (const std::string &line : LeftOutLines(leftOut, layout)) {
                                    EXPECT_TRUE(v75 && layout == TSectLayout::V30 && !savedV30 && line == acrossLine)
                                        << how << " save " << n + 1 << ": " << line;
                                    named = n;
                                }
                                savedV30 = savedV30 || layout == TSectLayout::V30;
                                ASSERT_EQ(ReadSectText(saves.back(), reads[n]), 1) << how << " save " << n + 1;
                                sects = Raw(reads[n]);
                            }
                            // From the second save on (after the one that named what it could not
                            // hold) each file is the one before; in turns, from the second of each
                            // layout on, as each layout holds what the other gave it.
                            for (int n = a == b ? named + 2 : std::max(3, named + 3); n < 6; ++n) {
                                EXPECT_EQ(saves[n], saves[n - (a == b ? 1 : 2)]) << how << " save " << n + 1;
                            }
                        }
                }
}

// V3.0 crowns of two arcs about one centre on the axis, one running past the top by nearly the
// other's whole length, each read from a V3.0 file and saved three times in either layout. Every
// save was to be the first again with nothing named; instead the first save named the section
// with no reason and the second changed it:
// - an arc reaching past the axis by less than its tolerance is taken whole, starting a hair
//   below the top, and the chain put it after the other arc from the top; the file writes both
//   starts at the top, and read back the shorter came first;
// - two pieces 1.3 micrometres apart were written 1 micrometre apart and read back as one;
// - at R 18 649 an arc of 1.8 mm had both its written angles within the rounding allowed for
//   either end, took the first for both, and was read back as no arc;
// - a piece of 1.04 mm over the top by 0.23 mm was written with its start angle at the top and
//   read back turning 0.81 mm, no piece: a save writes no element the reader makes none of, as
//   it writes none shorter than a millimetre.
TEST_F(SectFileTest, ACrownOneOfWhoseArcsRunsPastTheTopIsSavedAsItIsRead)
{
    struct Crown {
        double r;
        int right1, right2, left1, left2;  // hundredths of a second from the top, counter-clockwise
    };
    const Crown crowns[] = {
        {57.7126, -7, 49954, 0, 49963},
        {0.417303, -3700, 127700, -129900, 226200},
        {0.792713, -872, 31641, 0, 31675},
        {18649.2, -2, 10228, 0, 10228},
        {2385.14, -2, 7, 0, 7},
    };
    const auto angle = [](int hundredths) {
        const int total = 90 * 360000 + hundredths;
        return FormatC("%d.%02d%02d%02d", total / 360000, total % 360000 / 6000, total % 6000 / 100, total % 100);
    };
    for (const Crown &c : crowns)
        for (bool mirrored : {false, true}) {
            // The mirror image: each arc on the other half, its angles about the axis the other way round.
            const int r1 = mirrored ? -c.left2 : c.right1, r2 = mirrored ? -c.left1 : c.right2;
            const int l1 = mirrored ? -c.right2 : c.left1, l2 = mirrored ? -c.right1 : c.left2;
            const std::string circle = FormatC("%.6f,0,%.6f,", c.r, 6 - c.r);
            TSectFileRead read;
            // A wall on each side, so that a crown the file cannot hold leaves its section in the file.
            ASSERT_EQ(ReadSectText(CrLf({"Tunnel V3.0 section data file", "1", "#A", "Excavation", "4", "Line",
                                         "-1,5.000000,0.000000,5.000000,-2.000000,0.000000,0.000000", "Arc",
                                         circle + angle(r1) + "," + angle(r2), "Arc",
                                         circle + angle(l1) + "," + angle(l2), "Line",
                                         "-1,-5.000000,0.000000,-5.000000,-2.000000,0.000000,0.000000", "End"}),
                                  read),
                      1);
            for (TSectLayout layout : {TSectLayout::V75, TSectLayout::V30}) {
                const std::string what = FormatC("R %g %d..%d, %d..%d ", c.r, r1, r2, l1, l2) +
                                         (layout == TSectLayout::V75 ? "V7.5" : "V3.0");
                std::vector<TSect *> sects = Raw(read);
                std::vector<std::string> saves;
                std::vector<TSectFileRead> reads(3);
                for (int n = 0; n < 3; ++n) {
                    std::vector<TSectLeftOut> leftOut;
                    saves.push_back(SectFileText(sects, layout, &leftOut));
                    for (const std::string &line : LeftOutLines(leftOut, layout))
                        ADD_FAILURE() << what << " save " << n + 1 << ": " << line;
                    ASSERT_EQ(ReadSectText(saves.back(), reads[n]), 1) << what << " save " << n + 1;
                    sects = Raw(reads[n]);
                }
                for (int n = 1; n < 3; ++n) EXPECT_EQ(saves[n], saves[0]) << what << " save " << n + 1;
            }
        }
}

TEST_F(SectFileTest, V75ElementsAndBlocks)
{
    const std::string text = CrLf({
        "Tunnel V7.5 section data file", "3",
        "#A", "Lining", "2",
        "Spline",  // unknown: skipped alone, counts as an element
        "LB", "-1,-4,-1,0,-1,0,0,r",  // a lower-case side mark is the left
        "#B", "Shotcrete ", "1",  // a blank after the word: the layer before stays
        "Line", "-1,1,0,3,0,0,0,R",
        "#C", "Excavation", "0",  // no element: the section is made all the same
        "End",
    });
    TSectFileRead read;
    ASSERT_EQ(ReadSectText(text, read), 1);
    ASSERT_EQ(read.Sections.size(), 3u);
    TSect &a = *read.Sections[0], &b = *read.Sections[1], &c = *read.Sections[2];
    ASSERT_EQ(Pieces(a, 2, 2, -1).size(), 1u);
    ExpectSamePiece(Pieces(a, 2, 2, -1)[0], Line(-4, -1, 0, -1), "a bottom line runs the way the file gives it");
    EXPECT_EQ(a.Recount(2), 1);
    EXPECT_EQ(b.Recount(2), 1);  // still lining
    ExpectSamePiece(Pieces(b, 0, 2, 1)[0], Line(1, 0, 3, 0), "right line, start written second");
    EXPECT_EQ(c.Name, "C");
    EXPECT_EQ(c.Recount(-1), 0);
}

TEST_F(SectFileTest, ATransitionZoneBlockIsSkippedWithAMessage)
{
    const std::string text = CrLf({"Tunnel V7.5 section data file", "2", "#변화구간", "Shotcrete", "1", "Line",
                                   "-1,0,1,2,1,0,0,R", "#A", "Shotcrete", "1", "Line", "-1,0,1,2,1,0,0,R", "End"});
    TSectFileRead read;
    ASSERT_EQ(ReadSectText(Utf8ToCp949(text), read), 1);
    EXPECT_EQ(Texts(read), std::vector<std::string>{ZoneBlockMessage});
    ASSERT_EQ(read.Sections.size(), 1u);
    EXPECT_EQ(read.Sections[0]->Name, "A");
    // Through the section list: no section index 20001 is ever written to.
    Write(Path("zone.sec"), Utf8ToCp949(text));
    EXPECT_EQ(ReadSectFile(Path("zone.sec")), 1);
    EXPECT_EQ(SectCount, 1);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(SectFileTest, DamagedLinesAreReadWithinTheirBounds)
{
    const std::string zeros(400, '0');
    const std::string text = CrLf({
        "Tunnel V7.5 section data file", "1",
        "#" + std::string(SectNameMaxBytes, 'N'), "Shotcrete", "999999999",
        "Line", "-1,1,0,3",                          // too few fields: passed over
        "Arc", "5,0,0,0,90,R,5,0,0",                 // too few fields: passed over
        "Line", "-1,0." + zeros + ",2." + zeros + "1,1." + zeros + ",2,0,0,R",  // long numbers read whole
        "Arc",                                       // the file ends inside the block
    });
    TSectFileRead read;
    ASSERT_EQ(ReadSectText(text, read), 1);
    ASSERT_EQ(read.Sections.size(), 1u);
    EXPECT_EQ(read.Sections[0]->Name.size(), SectNameMaxBytes);
    const TSegList right = Pieces(*read.Sections[0], 0, 1, 1);
    ASSERT_EQ(right.size(), 1u);
    ExpectSamePiece(right[0], Line(0, 2, 1, 2), "the long line");
    // A block cut before its count, and a huge section count, end with the file.
    TSectFileRead cut;
    EXPECT_EQ(ReadSectText(CrLf({"Tunnel V7.5 section data file", "1e300", "#A", "Shotcrete"}), cut), 0);
    EXPECT_EQ(Texts(cut), std::vector<std::string>{NoSectionsMessage});
}

// ---- section names --------------------------------------------------------------------------
// A name longer than the measured-section files hold is read and written back whole; a name no
// file can give back (a NUL inside, more than the project file keeps) is refused at read as a
// character outside CP949 is.

// One block per layer, a line piece on the right in the shotcrete block only.
std::vector<std::string> NameBlocks(const std::string &nameCp949)
{
    return {"#" + nameCp949, "Excavation", "0", "#" + nameCp949,         "Shotcrete",
            "1",             "Line",       "-1,2.000000,1.000000,0.000000,1.000000,0.000000,0.000000,R",
            "#" + nameCp949, "Lining",     "0"};
}

std::string V75Named(const std::vector<std::string> &names)
{
    std::vector<std::string> lines{"Tunnel V7.5 section data file", std::to_string(names.size())};
    for (const std::string &n : names)
        for (const std::string &l : NameBlocks(n)) lines.push_back(l);
    lines.push_back("End");
    return CrLf(lines);
}

std::string LongKorean()  // 150 CP949 bytes
{
    std::string s;
    for (int k = 0; k < 74; ++k) s += "단";
    return s + "-1";
}

// The section file of a section named with 150 bytes was refused at read for the name: the
// sections could not be taken back from the program's own file.
TEST_F(SectFileTest, ASectionFileWithALongNameReadsWholeAndWritesTheSameBytes)
{
    const std::string name = LongKorean();
    const std::string file = V75Named({"A", Utf8ToCp949(name)});
    TSectFileRead read;
    ASSERT_EQ(ReadSectText(file, read), 1);
    EXPECT_TRUE(read.Messages.empty());
    ASSERT_EQ(read.Sections.size(), 2u);
    EXPECT_EQ(read.Sections[1]->Name, name);
    // Through the section list and back out, byte for byte.
    Write(Path("long.sec"), file);
    ASSERT_EQ(ReadSectFile(Path("long.sec")), 1);
    ASSERT_EQ(SectCount, 2);
    EXPECT_EQ(SectList[1]->Name, name);
    EXPECT_EQ(SectList[1]->Count(0, 1, 1), 1);
    ASSERT_EQ(WriteSectFileV75(Path("again.sec")), 1);
    EXPECT_EQ(Read(Path("again.sec")), file);
    EXPECT_TRUE(messages.empty());
}

// A name with a NUL inside was kept whole by this reader ("A\0B") while the project file and the
// station table cut it ("A"): the section and its rows then named different sections.
TEST_F(SectFileTest, ASectionFileNameNoFileCanGiveBackIsRefusedWithItsBlock)
{
    struct Case {
        const char *what;
        std::string nameCp949;
        const char *says;
    };
    const Case cases[] = {
        {"a NUL inside", std::string("A\0B", 3), "0x00"},
        {"longer than the project file keeps", std::string(256, 'N'), "255 바이트(한글 127자)"},
        {"a byte that is no CP949 character", "A\x80", "U+FFFD"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TSectFileRead read;
        ASSERT_EQ(ReadSectText(V75Named({c.nameCp949, "B"}), read), 1);
        ASSERT_EQ(read.Sections.size(), 1u);
        EXPECT_EQ(read.Sections[0]->Name, "B");
        ASSERT_EQ(read.Messages.size(), 1u);  // once, though three blocks carry the name
        EXPECT_NE(read.Messages[0].Text.find(c.says), std::string::npos) << read.Messages[0].Text;
        EXPECT_EQ(read.Messages[0].Caption, "주의");
    }
    // A file of that one section holds no section.
    TSectFileRead none;
    EXPECT_EQ(ReadSectText(V75Named({std::string("A\0B", 3)}), none), 0);
}

TEST_F(SectFileTest, AStationFileWithALongNameReadsWholeAndWritesTheSameBytes)
{
    const std::string name = LongKorean();
    const std::string longest(SectNameStoredMaxBytes, 'N');
    const std::string file =
        CrLf({"Shaftwise section of station data file", "0.0000", "100.0000," + Utf8ToCp949(name),
              "200.0000," + longest, "End", "DXF", "0.0000", "100.0000," + Utf8ToCp949(name) + ",a.dxf",
              "200.0000," + longest + ",", "End"});
    Write(Path("long.sel"), file);
    ASSERT_EQ(ReadSectStaFile(Path("long.sel")), 1);
    ASSERT_EQ(SelTable.Count, 2);
    EXPECT_EQ(SelTable.Rows[0]->SectName, name);
    EXPECT_EQ(SelTable.Rows[0]->DxfName, "a.dxf");
    EXPECT_EQ(SelTable.Rows[1]->SectName, longest);
    ASSERT_EQ(WriteSectStaFile(Path("again.sel")), 1);
    EXPECT_EQ(Read(Path("again.sel")), file);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SectFileTest, AStationFileNamingASectionNoFileCanGiveBackIsRefusedWhole)
{
    for (const std::string &bad : {std::string("A\0B", 3), std::string(256, 'N')}) {
        SCOPED_TRACE(bad.size());
        SelTable.Clear();
        SelTable.Add(0, 10, "K", "");
        messages.clear();
        Write(Path("bad.sel"),
              CrLf({"Shaftwise section of station data file", "0", "5,A", "10," + bad, "End"}));
        EXPECT_EQ(ReadSectStaFile(Path("bad.sel")), 0);
        ASSERT_EQ(SelTable.Count, 1);
        EXPECT_EQ(SelTable.Rows[0]->SectName, "K");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].second, "주의");
    }
    EXPECT_NE(messages[0].first.find("256 바이트"), std::string::npos) << messages[0].first;
}

TEST_F(SectFileTest, ReadingAddsToTheSectionListOnlyWhenRead)
{
    AddCircleSection("A", 1, 5.0);
    Write(Path("bad.sec"), "not a section file\r\n");
    EXPECT_EQ(ReadSectFile(Path("bad.sec")), 0);
    EXPECT_EQ(messages, (std::vector<std::pair<std::string, std::string>>{{NotSectFileMessage, "주의"}}));
    EXPECT_EQ(SectCount, 1);
    EXPECT_EQ(SectList[0]->Recount(1), 4);
    // A name already there gets the pieces appended; new names go in name order.
    Write(Path("good.sec"), CrLf({"Tunnel V7.5 section data file", "2", "#B", "Lining", "1", "Line",
                                  "-1,0,1,2,1,0,0,R", "#A", "Shotcrete", "1", "Line", "-1,0,-5,2,-5,0,0,R", "End"}));
    EXPECT_EQ(ReadSectFile(Path("good.sec")), 1);
    ASSERT_EQ(SectCount, 2);
    EXPECT_EQ(SectList[0]->Name, "A");
    EXPECT_EQ(SectList[0]->Recount(1), 5);
    EXPECT_EQ(SectList[1]->Name, "B");
}

// ---- the program's own sections through both layouts --------------------------------------

// The cells of a grid: rows from row 1, columns from column 1.
TSectTable Table(const std::vector<std::vector<std::string>> &rows)
{
    TSectTable t(static_cast<int>(rows.size()) + 2);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            t.SetCell(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c]);
    return t;
}

TSegList Typed(int side, const std::vector<std::vector<std::string>> &rows)
{
    TSegList list;
    ReadSectRows(Table(rows), side, auDEG, list);
    return list;
}

// A half as registration stores it after showing it in a grid (as the
// thickness offset does): four decimals, angles to six.
TSegList ThroughGrid(const TSegList &half, int side)
{
    TSectTable t;
    ShowSectRows(t, side, auDMS, half);
    TSegList list;
    ReadSectRows(t, side, auDMS, list);
    return list;
}

using Rows = std::vector<std::vector<std::string>>;

// A section as a surveyor makes it on the section page: the shotcrete outline
// typed (angles in degrees) or loaded, excavation and lining by thickness (0.3
// and -0.25), and, where the ends of a layer's outline lie either side of the
// axis, its default bottom lines (from the outer end to the axis).
void AddSectionLayers(const std::string &name, const TSegList &left, const TSegList &right)
{
    TSect &s = *SectList[FindSectIndex(name, true)];
    for (auto [layer, t] : {std::pair{0, 0.3}, {1, 0.0}, {2, -0.25}}) {
        TSegList l = left, r = right;
        if (t != 0.0) {
            OffsetSectHalf(l, -1, t);
            OffsetSectHalf(r, 1, t);
            l = ThroughGrid(l, -1);
            r = ThroughGrid(r, 1);
        }
        for (const TSeg &p : l) s.Insert(0, -1, layer, p, -1);
        for (const TSeg &p : r) s.Insert(0, -1, layer, p, 1);
        TSectTable lb, rb;
        if (!AddDefaultBottomRows(lb, rb, l.back(), r.back()).Crossed) continue;
        for (const TSeg &p : Typed(-1, {{lb.Cell(1, 1), "", "", lb.Cell(4, 1), lb.Cell(5, 1), lb.Cell(6, 1), lb.Cell(7, 1)}}))
            s.Insert(2, -1, layer, p, -1);
        for (const TSeg &p : Typed(1, {{rb.Cell(1, 1), "", "", rb.Cell(4, 1), rb.Cell(5, 1), rb.Cell(6, 1), rb.Cell(7, 1)}}))
            s.Insert(2, -1, layer, p, 1);
    }
}

void AddTypedSection(const std::string &name, const Rows &leftRows, const Rows &rightRows)
{
    AddSectionLayers(name, Typed(-1, leftRows), Typed(1, rightRows));
}

// The stock outlines the program ships, as loading one into the grids gives them.
void AddStockSections()
{
    for (const TStockItem &item : StockSectionItems())
        AddSectionLayers(item.Name, ThroughGrid(item.Left, -1), ThroughGrid(item.Right, 1));
}

// A horseshoe: crown arc by its angles, wall arc by its interior angle, ending
// at (-+4.7505, -1.8809), and a display line broken in two with an arc.
void AddHorseshoe(const std::string &name)
{
    AddTypedSection(name, {{"호", "5.5", "", "0", "1.5", "", "", "0", "90"}, {"호", "8", "25", "2.5", "1.5"}},
                    {{"호", "5.5", "", "0", "1.5", "", "", "0", "90"}, {"호", "8", "25", "-2.5", "1.5"}});
    TSect &s = *SectList[FindSectIndex(name, false)];
    for (const TSeg &p : Typed(-1, {{"직선", "", "", "-5", "1.5", "-3", "1.5"}, {"직선", "", "", "-2", "1.5", "-1", "1.5"}}))
        s.Insert(1, -1, 1, p, -1);
    for (const TSeg &p : Typed(1, {{"호", "1", "", "0", "4", "", "", "0", "90"}, {"직선", "", "", "2", "1.5", "5", "1.5"}}))
        s.Insert(1, -1, 1, p, 1);
}

// A horseshoe closed by an invert about a centre on the axis, typed by an
// interior angle of four decimals meant to reach the axis, so that it ends a
// hair beside it (8.7e-6 m inside, or 1.2e-6 m over it).
void AddHorseshoeWithInvert(const std::string &name, const std::string &radius, const std::string &angle,
                            const std::string &cy)
{
    AddTypedSection(name,
                    {{"호", "5.5", "", "0", "1.5", "", "", "0", "90"}, {"호", "8", "25", "2.5", "1.5"},
                     {"호", radius, angle, "0", cy}},
                    {{"호", "5.5", "", "0", "1.5", "", "", "0", "90"}, {"호", "8", "25", "-2.5", "1.5"},
                     {"호", radius, angle, "0", cy}});
}

// An invert typed by its angles to `end` degrees: to 179.9999 its end, 2.3e-5 m
// from the axis, is put onto it; to 180.0005 it goes 0.11 mm across the axis.
void AddInvertToTheAxis(const std::string &name, const std::string &end)
{
    AddTypedSection(name, {{"호", "12.9455", "", "0", "10", "", "", "157.9681", end}},
                    {{"호", "12.9455", "", "0", "10", "", "", "157.9681", end}});
}

// Halves ending a hair across the axis (0.5 mm): an arc about a centre off the
// axis, which meets it 3 degrees before the bottom of its circle, and a line
// after a crown.
void AddAcrossTheAxis(const std::string &arcName, const std::string &lineName)
{
    AddTypedSection(arcName, {{"호", "14.1016", "", "0.75", "10.3674", "", "", "150", "176.9533"}},
                    {{"호", "14.1016", "", "-0.75", "10.3674", "", "", "150", "176.9533"}});
    AddTypedSection(lineName, {{"호", "5", "", "0", "0", "", "", "0", "90"}, {"직선", "", "", "-5", "0", "0.0005", "-2"}},
                    {{"호", "5", "", "0", "0", "", "", "0", "90"}, {"직선", "", "", "5", "0", "-0.0005", "-2"}});
}

// A wall arc typed by its interior angle to end 3.9e-5 m above the springing
// line, where its circle meets that line only some 1.2 mm further on, then a
// line down from the springing line.
void AddWallOntoTheSpringingLine(const std::string &name)
{
    AddTypedSection(name,
                    {{"호", "6.0377", "", "-0.0000", "2.4318", "", "", "0", "55.3606"},
                     {"호", "3.7399", "122.7472", "-1.8905", "3.7379"},
                     {"직선", "", "", "-2.0140", "-0.0000", "-2.0140", "-1.5"}},
                    {{"호", "6.0377", "", "0", "2.4318", "", "", "0", "55.3606"},
                     {"호", "3.7399", "122.7472", "1.8905", "3.7379"},
                     {"직선", "", "", "2.0140", "-0.0000", "2.0140", "-1.5"}});
}

// An outline typed to end 0.008 mm across the axis on the springing line, so
// that its default bottom lines run from there to the axis: no length at all.
void AddBottomLinesOfNoLength(const std::string &name)
{
    AddTypedSection(name,
                    {{"호", "4.5987", "", "-0.0000", "2.1497", "", "", "0", "61.4160"},
                     {"호", "5.5452", "38.8753", "0.8312", "1.6968"},
                     {"호", "15.5000", "17.3601", "-0.0000", "15.5000"}},
                    {{"호", "4.5987", "", "0", "2.1497", "", "", "0", "61.4160"},
                     {"호", "5.5452", "38.8753", "-0.8312", "1.6968"},
                     {"호", "15.5000", "17.3601", "0", "15.5000"}});
}

// A circle typed as a surveyor types one: one arc of 180 degrees a half, the
// left one's centre typed "-0" as when the right half is mirrored by hand.
void AddTypedCircle(const std::string &name)
{
    AddTypedSection(name, {{"호", "6", "180", "-0", "0"}}, {{"호", "6", "180", "0", "0"}});
}

// A flat crown: an arc of radius 300 down to 1 degree, then the wall.
void AddFlatCrown(const std::string &name)
{
    AddTypedSection(name,
                    {{"호", "300", "", "0", "-290", "", "", "0", "1"}, {"직선", "", "", "-5.2357", "9.9543", "-5.2357", "0"}},
                    {{"호", "300", "", "0", "-290", "", "", "0", "1"}, {"직선", "", "", "5.2357", "9.9543", "5.2357", "0"}});
}

// Three arcs meant tangent (radii 5.8, 4.2 and 1 to 60, 100 and 140 degrees),
// typed by their interior angles with centres of four decimals, so that they
// are tangent only to a tenth of a millimetre or so.
void AddFourDecimalArch(const std::string &name)
{
    AddTypedSection(name,
                    {{"호", "5.8", "60", "0", "0"}, {"호", "4.2", "40", "-1.3856", "0.8"}, {"호", "1", "40", "-4.537", "0.2443"}},
                    {{"호", "5.8", "60", "0", "0"}, {"호", "4.2", "40", "1.3856", "0.8"}, {"호", "1", "40", "4.537", "0.2443"}});
}

// The same V7.5 text with the two points of every arc listed the other way round.
std::string ArcsTurnedRound(const std::string &v75)
{
    std::istringstream in(v75);
    std::string out, line, keyword;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (keyword == "Arc" || keyword == "AA" || keyword == "AB") {
            std::vector<std::string> f;
            std::stringstream fields(line);
            for (std::string x; std::getline(fields, x, ',');) f.push_back(x);
            if (f.size() == 10) {
                std::swap(f[6], f[8]);
                std::swap(f[7], f[9]);
                line = f[0];
                for (std::size_t k = 1; k < f.size(); ++k) line += "," + f[k];
            }
        }
        keyword = line;
        out += line + "\r\n";
    }
    return out;
}

// A piece of the half `side` as a layout gives it back: an arc end whose
// azimuth does not name its point (one put onto the axis by the arc setter
// keeps the azimuth it was computed from) comes back with the azimuth of its
// point, in the same turn. Through V3.0 an end across the axis (by less than a
// millimetre here, which the reader drops) comes back where the piece meets
// the axis, and so does an arc end within 0.0001 of it; an arc end within
// 0.0001 of the springing line (its circle meeting the line further on than a
// millimetre here) comes back on the line, with the azimuth of its point.
TSeg AsGivenBack(TSeg p, int side, TSectLayout layout)
{
    const bool v30 = layout == TSectLayout::V30;
    if (p.Kind != 0) {
        for (auto [x, y] : {std::pair{&p.SX, &p.SY}, {&p.EX, &p.EY}})
            if (v30 && side * *x <= -0.0001) {
                const double ox = p.SX + p.EX - *x, oy = p.SY + p.EY - *y;  // the other end
                *y -= *x * (oy - *y) / (ox - *x);
                *x = 0.0;
            }
        return p;
    }
    for (auto [x, y, a] : {std::tuple{&p.SX, &p.SY, &p.SAzm}, {&p.EX, &p.EY, &p.EAzm}}) {
        if (v30 && *x != 0.0 && (std::fabs(*x) < 0.0001 || side * *x < 0)) {
            *x = 0.0;
            *y = p.CY - std::copysign(std::sqrt(p.Radius * p.Radius - p.CX * p.CX), p.CY - *y);
        }
        if (getDist(p.CX + p.Radius * std::sin(*a), p.CY + p.Radius * std::cos(*a), *x, *y) > 1e-9)
            *a += std::remainder(getAZM(p.CX, p.CY, *x, *y) - *a, 2 * kPi);
        if (v30 && std::fabs(*y) < 0.0001) *y = 0.0;
    }
    return p;
}

// A .sec export then import of a project gave other sections: arcs listed
// the other way came back with azimuths of the other way round (drawn and
// written as the rest of their circle), and default bottom lines came back
// turned round. Through V3.0 a circle typed as two half circles lost its right
// half (read as a second left one, with the message of an arc over 180
// degrees), and a crown of radius 300 gained a piece of 1.6 mm at the crown.
// The thickness layers of arcs typed with centres of four decimals had joining
// lines under a millimetre, which a read drops, so a second save differed.
// A "-0.000000" came back through V3.0 as "0.000000". A half typed to end a
// hair across the axis (0.1 to 0.5 mm) came back through V3.0 cut at the axis,
// the part across dropped, so a second save wrote another angle or point. A
// wall arc ending 3.9e-5 m above the springing line was written in V3.0 with
// the angle of a point off its circle, which moved 1.5 seconds at each save;
// default bottom lines of no length were written in V7.5, and the reader,
// dropping them, gave the block a count of two fewer at the second save.
TEST_F(SectFileTest, TheProgramsOwnSectionsComeBackByteForByteInBothLayouts)
{
    AddHorseshoe("마제형");
    AddCircleSection("원형", 2, 6.0);
    AddTypedCircle("반원 둘");
    AddFlatCrown("평탄 천단");
    AddFourDecimalArch("네 자리");
    AddHorseshoeWithInvert("인버트 안", "14.6713", "18.8924", "12");
    AddHorseshoeWithInvert("인버트 너머", "12.3326", "22.6559", "9.5");
    AddInvertToTheAxis("축까지", "179.9999");
    AddInvertToTheAxis("축 너머", "180.0005");
    AddAcrossTheAxis("축 너머 벽", "축 너머 직선");
    AddWallOntoTheSpringingLine("기준선 위 벽");
    AddBottomLinesOfNoLength("길이 없는 하단선");
    AddStockSections();
    for (TSectLayout layout : {TSectLayout::V75, TSectLayout::V30}) {
        const bool v75 = layout == TSectLayout::V75;
        const char *what = v75 ? "V7.5" : "V3.0";
        const std::string written = SectFileText(SectList, layout);
        TSectFileRead read;
        ASSERT_EQ(ReadSectText(written, read), 1) << what;
        EXPECT_TRUE(read.Messages.empty()) << what << ": " << Texts(read).front();
        EXPECT_EQ(SectFileText(Raw(read), layout), written) << what;
        // Every piece comes back as it was (V3.0: the outlines), bottom lines
        // from their outer end, each end with the azimuth of its point. V3.0
        // holds angles, not points: to 0.01 seconds, some 5e-8 radians, which
        // puts a point up to 3e-8 R off, and one within 0.0001 of the axis onto it.
        for (const TSect *want : SectList) {
            const TSect *got = ReadSect(read, want->Name);
            ASSERT_TRUE(got) << what << " " << want->Name;
            for (int kind = 0; kind < (v75 ? 3 : 1); ++kind)
                for (int layer = 0; layer < 3; ++layer)
                    for (int side : {-1, 1}) {
                        const std::string where = std::string(what) + " " + want->Name + " kind " +
                                                  std::to_string(kind) + " layer " + std::to_string(layer) + " side " +
                                                  std::to_string(side);
                        const TSegList a = Pieces(*got, kind, layer, side);
                        // A piece shorter than a millimetre is none to the reader, and is not written.
                        TSegList b;
                        for (const TSeg &p : Pieces(*want, kind, layer, side))
                            if (const TSeg q = AsGivenBack(p, side, layout); getDist(q.SX, q.SY, q.EX, q.EY) >= 0.001)
                                b.push_back(q);
                        ASSERT_EQ(a.size(), b.size()) << where;
                        for (std::size_t k = 0; k < a.size(); ++k)
                            ExpectSamePiece(a[k], b[k], where + " #" + std::to_string(k),
                                            v75 ? kTolFile : kTolFile + 3e-8 * b[k].Radius);
                    }
        }
    }
    TSectFileRead read;
    ASSERT_EQ(ReadSectText(SectFileText(SectList, TSectLayout::V75), read), 1);
    const TSeg leftBottom = Pieces(*ReadSect(read, "마제형"), 2, 1, -1).at(0);
    EXPECT_NEAR(leftBottom.SX, -4.7505, kTolFile);
    EXPECT_NEAR(leftBottom.SY, -1.8809, kTolFile);
    // The circle's halves, each checked by its middle (from the centre, the
    // radius and the start azimuth a quarter turn on the half's way), which the
    // end points on the axis cannot tell.
    for (TSectLayout layout : {TSectLayout::V75, TSectLayout::V30}) {
        TSectFileRead circle;
        ASSERT_EQ(ReadSectText(SectFileText(SectList, layout), circle), 1);
        for (int side : {-1, 1}) {
            const TSegList half = Pieces(*ReadSect(circle, "반원 둘"), 0, 1, side);
            ASSERT_EQ(half.size(), 1u) << side;
            const auto [x, y] = HalfWayPoint(half[0], side);
            EXPECT_NEAR(x, side * 6.0, kTolFile) << side;
            EXPECT_NEAR(y, 0.0, kTolFile) << side;
        }
    }
}

TEST_F(SectFileTest, ArcsListedTheOtherWayReadAsTheSamePieces)
{
    // The four quarter arcs of a circle of radius 6, each listed end first.
    AddCircleSection("원", 1, 6.0);
    const std::string asWritten = SectFileText(SectList, TSectLayout::V75);
    const std::string turned = ArcsTurnedRound(asWritten);
    ASSERT_NE(turned, asWritten);
    TSectFileRead a, b;
    ASSERT_EQ(ReadSectText(asWritten, a), 1);
    ASSERT_EQ(ReadSectText(turned, b), 1);
    for (int side : {-1, 1}) {
        const TSegList pa = Pieces(*a.Sections[0], 0, 1, side), pb = Pieces(*b.Sections[0], 0, 1, side);
        ASSERT_EQ(pa.size(), 2u);
        ASSERT_EQ(pb.size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) EXPECT_EQ(std::memcmp(&pa[k], &pb[k], sizeof(TSeg)), 0) << side << " #" << k;
    }
    // The right crown, from the points: S (0, 6), E (6, 0), azimuths 0 and 90 degrees.
    const TSeg crown = Pieces(*b.Sections[0], 0, 1, 1).at(0);
    EXPECT_NEAR(crown.SX, 0.0, kTolFile);
    EXPECT_NEAR(crown.SY, 6.0, kTolFile);
    EXPECT_NEAR(crown.EX, 6.0, kTolFile);
    EXPECT_NEAR(crown.SAzm, 0.0, 1e-12);
    EXPECT_NEAR(crown.EAzm, kPi / 2, 1e-12);
    // Saved as V3.0 they are quarter arcs again, read back without a word.
    const std::string v30 = SectFileText(Raw(b), TSectLayout::V30);
    EXPECT_EQ(v30, SectFileText(SectList, TSectLayout::V30));
    TSectFileRead c;
    ASSERT_EQ(ReadSectText(v30, c), 1);
    EXPECT_TRUE(c.Messages.empty());
    // The whole horseshoe, arcs listed either way, gives the same file again.
    ClearSectList();
    AddHorseshoe("마제형");
    const std::string horseshoe = SectFileText(SectList, TSectLayout::V75);
    TSectFileRead d;
    ASSERT_EQ(ReadSectText(ArcsTurnedRound(horseshoe), d), 1);
    EXPECT_EQ(SectFileText(Raw(d), TSectLayout::V75), horseshoe);
}

// A display line drawn as a half circle bulging toward the axis came back
// through V7.5 as the other half circle (left, centre (-3, 1), middle (-2, 1)
// read back with its middle at (-4, 1)). The points of a half circle leave its
// way round open; angles naming the points each its own, as this program
// writes them, settle it. Listed otherwise (the points turned round, angles
// naming neither point), the file's order decides: the side mark starts a left
// piece at its first point and a right one at its second, each turning its half's way.
TEST_F(SectFileTest, AHalfCircleComesBackTheWayItsAnglesGoWhereTheyNameItsPoints)
{
    struct Case {
        const char *what;
        int kind, side;
        TSeg arc;
        double midX, midY;  // centre plus or minus the radius across
    };
    const Case cases[] = {
        {"left display line toward the axis", 1, -1, Arc(1, -3, 1, 180, 0), -2, 1},
        {"left display line away from it", 1, -1, Arc(1, -3, 1, 360, 180), -4, 1},
        {"right display line toward the axis", 1, 1, Arc(1, 3, 1, 180, 360), 2, 1},
        {"right display line away from it", 1, 1, Arc(1, 3, 1, 0, 180), 4, 1},
        {"right bottom line toward the axis", 2, 1, Arc(0.5, 2, -3, 180, 360), 1.5, -3},
        {"left outline toward the axis, chained from its upper end", 0, -1, Arc(1, -3, 1, 180, 0), -2, 1},
    };
    for (const Case &c : cases) {
        ClearSectList();
        SectList[FindSectIndex("D", true)]->Insert(c.kind, -1, 1, c.arc, c.side);
        const std::string written = SectFileText(SectList, TSectLayout::V75);
        for (const std::string &text : {written, ArcsTurnedRound(written)}) {
            const bool turned = text != written;
            const std::string what = std::string(c.what) + (turned ? ", points turned round" : "");
            TSectFileRead read;
            ASSERT_EQ(ReadSectText(text, read), 1) << what;
            const TSegList half = Pieces(*read.Sections[0], c.kind, 1, c.side);
            ASSERT_EQ(half.size(), 1u) << what;
            // Turned round, the other half circle of the same circle.
            const auto [x, y] = HalfWayPoint(half[0], c.side);
            EXPECT_NEAR(x, turned ? 2 * c.arc.CX - c.midX : c.midX, kTolFile) << what;
            EXPECT_NEAR(y, turned ? 2 * c.arc.CY - c.midY : c.midY, kTolFile) << what;
            const std::string again = SectFileText(Raw(read), TSectLayout::V75);
            if (!turned) {
                EXPECT_EQ(again, written) << what;
            }
            TSectFileRead second;
            ASSERT_EQ(ReadSectText(again, second), 1) << what;
            EXPECT_EQ(SectFileText(Raw(second), TSectLayout::V75), again) << what;
        }
    }
    // Angles naming neither point: the file's order too.
    const std::string text = CrLf({"Tunnel V7.5 section data file", "1", "#D", "Shotcrete", "1", "AA",
                                   "1,-3,1,10,20,L,-3,0,-3,2"});
    TSectFileRead read;
    ASSERT_EQ(ReadSectText(text, read), 1);
    const TSegList half = Pieces(*read.Sections[0], 1, 1, -1);
    ASSERT_EQ(half.size(), 1u);
    EXPECT_NEAR(HalfWayPoint(half[0], -1).first, -2, kTolFile);
}

// A writer listing a half circle's angles start first, not counter-clockwise as the layout
// does, lost the right half of a circle through V7.5: the written angles turned the piece
// marked "R" into a second left half (through x = -6), and a V3.0 save then lost a half
// altogether. Angles that do not name the points each its own leave it to the file's order:
// one half comes back on each side. Listed with the points start first as well, the file's
// order (and the angles, where they name the points each its own) puts the "R" piece through
// x = -6 and the "L" one through x = 6: the circle is whole all the same, and a V3.0 save,
// which takes the sides from the points, has each half on its own side.
TEST_F(SectFileTest, AV75CircleOfTwoHalvesComesBackWholeWhicheverWayItsAnglesAreListed)
{
    struct Case {
        const char *what;
        std::string right, left;  // data lines of the two half circles of radius 6 about (0, 0)
        double rightX, leftX;     // where the middle of each comes back
    };
    const Case cases[] = {
        {"counter-clockwise", "6,0,0,270,90,R,0,-6,0,6", "6,0,0,90,270,L,0,6,0,-6", 6, -6},
        {"start first", "6,0,0,90,270,R,0,-6,0,6", "6,0,0,90,270,L,0,6,0,-6", 6, -6},
        {"counter-clockwise, points start first", "6,0,0,270,90,R,0,6,0,-6", "6,0,0,90,270,L,0,-6,0,6", -6, 6},
        {"start first, points start first", "6,0,0,90,270,R,0,6,0,-6", "6,0,0,90,270,L,0,-6,0,6", -6, 6},
    };
    for (const Case &c : cases) {
        TSectFileRead read;
        ASSERT_EQ(ReadSectText(CrLf({"Tunnel V7.5 section data file", "1", "#A", "Shotcrete", "2", "Arc", c.right,
                                     "Arc", c.left}),
                               read),
                  1)
            << c.what;
        const std::string v75 = SectFileText(Raw(read), TSectLayout::V75);
        TSectFileRead viaV75, viaV30;
        ASSERT_EQ(ReadSectText(v75, viaV75), 1) << c.what;
        EXPECT_EQ(SectFileText(Raw(viaV75), TSectLayout::V75), v75) << c.what;
        ASSERT_EQ(ReadSectText(SectFileText(Raw(viaV75), TSectLayout::V30), viaV30), 1) << c.what;
        for (const TSectFileRead *r : {&read, &viaV75, &viaV30})
            for (int side : {-1, 1}) {
                const std::string what = std::string(c.what) + (r == &read ? "" : r == &viaV75 ? ", via V7.5" : ", via V3.0") +
                                         " side " + std::to_string(side);
                const TSegList half = Pieces(*r->Sections[0], 0, 1, side);
                ASSERT_EQ(half.size(), 1u) << what;
                const auto [x, y] = HalfWayPoint(half[0], side);
                EXPECT_NEAR(x, r == &viaV30 ? side * 6.0 : side > 0 ? c.rightX : c.leftX, kTolFile) << what;
                EXPECT_NEAR(y, 0.0, kTolFile) << what;
            }
    }
}

// Another writer listing a right piece start first (a left one end first), points and angles
// alike, had every arc under a half turn read as the rest of its circle: the right crown of R 6
// "6,0,0,90,0,R,0,6,6,0" came back as 270 degrees through the left half and the invert, and its
// V3.0 save read back with the caution of an arc over 180 degrees. An arc of up to 179 degrees
// comes back as that arc on its marked side whichever order its points and angles are listed
// in; an arc this program writes a hair over a half turn (a thickness layer's) comes back as
// written, and so does every save after.
TEST_F(SectFileTest, AnotherWritersArcUnderAHalfTurnComesBackAsThatArcWhicheverWayItIsListed)
{
    TSectFileRead crown;
    ASSERT_EQ(ReadSectText(CrLf({"Tunnel V7.5 section data file", "1", "#A", "Excavation", "1", "Arc",
                                 "6,0,0,90,0,R,0,6,6,0", "End"}),
                           crown),
              1);
    ASSERT_EQ(Pieces(*crown.Sections[0], 0, 0, 1).size(), 1u);
    ExpectSamePiece(Pieces(*crown.Sections[0], 0, 0, 1)[0], Arc(6, 0, 0, 0, 90), "the issue's crown");
    SectList[FindSectIndex("A", true)]->Insert(0, -1, 0, Arc(6, 0, 0, 0, 90), 1);
    const std::string v30 = SectFileText(Raw(crown), TSectLayout::V30);
    EXPECT_EQ(v30, SectFileText(SectList, TSectLayout::V30));
    TSectFileRead viaV30;
    ASSERT_EQ(ReadSectText(v30, viaV30), 1);
    EXPECT_TRUE(viaV30.Messages.empty());

    // An arc of the half `side` about (cx, 2) from azimuth a (degrees) its half's way by `sweep`:
    // its middle lies at side * 2 R from the axis, whatever the radius.
    for (double r : {0.3, 6.0, 100000.0})
        for (double sweep : {1.0, 90.0, 179.0})
            for (int side : {-1, 1})
                for (bool pointsStartFirst : {false, true})
                    for (bool anglesStartFirst : {false, true}) {
                        const std::string what =
                            FormatC("R %g, %g degrees, side %d, points ", r, sweep, side) +
                            (pointsStartFirst ? "start" : "end") + " first, angles " +
                            (anglesStartFirst ? "start" : "end") + " first";
                        const double mid = side * 75.0, a1 = mid - side * sweep / 2, a2 = mid + side * sweep / 2;
                        const double cx = side * 2 * r - r * std::sin(mid * kPi / 180), cy = 2.0;
                        const TSeg arc = Arc(r, cx, cy, a1, a2);
                        // The packed section angle of an azimuth.
                        const auto angle = [](double azimuthDeg) {
                            return FormatC("%.6f", DEGToDMS(std::fmod(450.0 - azimuthDeg, 360.0), 2));
                        };
                        const std::string s = FormatC("%.6f,%.6f", arc.SX, arc.SY), e = FormatC("%.6f,%.6f", arc.EX, arc.EY);
                        const std::string data = FormatC("%.6f,%.6f,%.6f,", r, cx, cy) +
                                                 (anglesStartFirst ? angle(a1) + "," + angle(a2) : angle(a2) + "," + angle(a1)) +
                                                 (side > 0 ? ",R," : ",L,") + (pointsStartFirst ? s + "," + e : e + "," + s);
                        TSectFileRead read;
                        ASSERT_EQ(ReadSectText(CrLf({"Tunnel V7.5 section data file", "1", "#A", "Excavation", "1", "Arc",
                                                     data, "End"}),
                                               read),
                                  1)
                            << what;
                        EXPECT_TRUE(Pieces(*read.Sections[0], 0, 0, -side).empty()) << what;
                        const TSegList half = Pieces(*read.Sections[0], 0, 0, side);
                        ASSERT_EQ(half.size(), 1u) << what;
                        const auto [x, y] = HalfWayPoint(half[0], side);
                        EXPECT_NEAR(x, side * 2 * r, 1e-6 + 3e-8 * r) << what;
                        EXPECT_NEAR(y, cy + r * std::cos(mid * kPi / 180), 1e-6 + 3e-8 * r) << what;
                        EXPECT_NEAR(half[0].Length, r * sweep * kPi / 180, 1e-6 + 3e-8 * r) << what;
                    }

    // This program's own arcs a hair either side of a half turn, each side, by itself and after a line.
    for (double sweep : {179.6, 180.0, 180.4})
        for (int side : {-1, 1})
            for (bool afterALine : {false, true}) {
                const std::string what = FormatC("own arc of %g degrees, side %d", sweep, side) + (afterALine ? ", after a line" : "");
                ClearSectList();
                const double a1 = side * 10.0, a2 = a1 + side * sweep;
                const TSeg arc = Arc(2, side * 3.0, 1, a1, a2);
                TSect &sect = *SectList[FindSectIndex("A", true)];
                if (afterALine) sect.Insert(0, -1, 1, Line(0, 4, arc.SX, arc.SY), side);
                sect.Insert(0, -1, 1, arc, side);
                const std::string written = SectFileText(SectList, TSectLayout::V75);
                TSectFileRead read;
                ASSERT_EQ(ReadSectText(written, read), 1) << what;
                const TSegList half = Pieces(*read.Sections[0], 0, 1, side);
                ASSERT_EQ(half.size(), afterALine ? 2u : 1u) << what;
                const auto [x, y] = HalfWayPoint(half.back(), side);
                const auto [wx, wy] = HalfWayPoint(arc, side);
                EXPECT_NEAR(x, wx, kTolFile) << what;
                EXPECT_NEAR(y, wy, kTolFile) << what;
                EXPECT_EQ(SectFileText(Raw(read), TSectLayout::V75), written) << what;
            }
}

// A display circle about a drain pipe beside the axis, typed as two half circles, came back
// through V7.5 as two west halves: the reading forced a half circle onto the side its mark
// names, while a half of the left display line may well reach across the axis; and the two
// halves of one circle changed places at each save. Every half circle this program writes
// comes back as written, wherever it lies: centre on the axis, nearer to it than the radius
// (either side) or farther; bulging toward the axis, away from it, up or down; in an outline,
// a display or a bottom line; first in its block or after another piece; in three layers.
// V3.0 gives back the outlines that do not reach across the axis, which it has no marks for.
TEST_F(SectFileTest, EveryHalfCircleThisProgramWritesComesBackAsWritten)
{
    // The issue's file, as the last build wrote it, reads as a whole circle and saves the same.
    const std::string drain = CrLf({"Tunnel V7.5 section data file", "1", "#A", "Excavation", "0", "#A", "Shotcrete",
                                    "2", "AA",
                                    "0.300000,-0.200000,-1.000000,90.000000,270.000000,L,-0.200000,-0.700000,-0.200000,-1.300000",
                                    "AA",
                                    "0.300000,-0.200000,-1.000000,270.000000,90.000000,L,-0.200000,-1.300000,-0.200000,-0.700000",
                                    "#A", "Lining", "0", "End"});
    TSectFileRead read;
    ASSERT_EQ(ReadSectText(drain, read), 1);
    const TSegList circle = Pieces(*read.Sections[0], 1, 1, -1);
    ASSERT_EQ(circle.size(), 2u);
    EXPECT_NEAR(HalfWayPoint(circle[0], -1).first, -0.5, kTolFile);
    EXPECT_NEAR(HalfWayPoint(circle[1], -1).first, 0.1, kTolFile);
    EXPECT_EQ(SectFileText(Raw(read), TSectLayout::V75), drain);

    struct Bulge {
        const char *what;
        double start, end;  // azimuths in degrees of a right half; a left one is mirrored
    };
    const Bulge bulges[] = {{"toward the axis", 180, 360}, {"away from it", 0, 180}, {"up", 270, 450}, {"down", 90, 270}};
    for (int kind : {0, 1, 2})
        for (int side : {-1, 1})
            for (double across : {0.0, 0.5, -0.5, 2.0})  // centre x in radii, toward the half's side
                for (const Bulge &b : bulges)
                    for (bool first : {true, false}) {
                        const std::string what = FormatC("kind %d, side %d, centre %g R across, ", kind, side, across) +
                                                 b.what + (first ? ", first" : ", after a line");
                        ClearSectList();
                        TSect &s = *SectList[FindSectIndex("H", true)];
                        std::vector<TSeg> halves;
                        for (int layer : {0, 1, 2}) {
                            const double r = 1.5 + 0.3 * layer, cx = side * across * r, cy = 2.0;
                            const TSeg half = side > 0 ? Arc(r, cx, cy, b.start, b.end)
                                                       : Arc(r, cx, cy, 360 - b.start, 360 - b.end);
                            if (!first) s.Insert(kind, -1, layer, Line(0, 8, side * 0.5, 8 + layer), side);
                            s.Insert(kind, -1, layer, half, side);
                            halves.push_back(half);
                        }
                        for (TSectLayout layout : {TSectLayout::V75, TSectLayout::V30}) {
                            const bool v30 = layout == TSectLayout::V30;
                            // V3.0 holds outlines, and only the ones on their own side of the axis.
                            if (v30 && (kind != 0 || across < 1)) continue;
                            const std::string where = what + (v30 ? " V3.0" : " V7.5");
                            const std::string written = SectFileText(SectList, layout);
                            TSectFileRead back;
                            ASSERT_EQ(ReadSectText(written, back), 1) << where;
                            EXPECT_EQ(SectFileText(Raw(back), layout), written) << where;
                            for (int layer : {0, 1, 2}) {
                                const TSeg &want = halves[layer];
                                bool found = false;
                                for (const TSeg &got : Pieces(*back.Sections[0], kind, layer, side))
                                    if (got.Kind == 0) {
                                        found = true;
                                        const auto [x, y] = HalfWayPoint(got, side);
                                        const auto [wx, wy] = HalfWayPoint(want, side);
                                        EXPECT_NEAR(x, wx, kTolFile) << where << " layer " << layer;
                                        EXPECT_NEAR(y, wy, kTolFile) << where << " layer " << layer;
                                    }
                                EXPECT_TRUE(found) << where << " layer " << layer;
                            }
                        }
                    }
}

// A V7.5 arc whose written angle was no finite number ("1e400") gave a piece
// with NaN azimuths, which both layouts wrote as "-nan"; "inf" and "nan" as the
// C library prints them read as no number, 0, and made a piece through the
// origin. A written angle is taken only when it is a finite number naming its
// point, else the points decide; any other number field that is no finite
// number drops its element. No NaN or infinity is read or written.
TEST_F(SectFileTest, NumbersThatAreNoFiniteNumberNeverReachAPieceOrAFile)
{
    const char *v75 = "Tunnel V7.5 section data file", *v30 = "Tunnel V3.0 section data file";
    // Each field's part: n a number the element needs, a a V7.5 angle (passed over), i a number
    // the reader ignores, m the side mark.
    struct Element {
        const char *what, *header, *keyword;
        std::vector<std::string> fields;
        std::string parts;
    };
    const Element elements[] = {
        {"V7.5 arc", v75, "Arc", {"5", "0", "0", "0", "90", "R", "5", "0", "0", "5"}, "nnnaamnnnn"},
        {"V7.5 line", v75, "Line", {"-1", "3", "5", "0", "5", "0", "0", "R"}, "innnniim"},
        {"V3.0 arc", v30, "Arc", {"5", "0", "0", "0", "90"}, "nnnnn"},
        {"V3.0 line", v30, "Line", {"-1", "3", "5", "0", "5", "0", "0"}, "nnnnnii"},
    };
    const char *forms[] = {"1e400", "-1e400", "1.#INF", "-1.#INF", "1.#IND", "1.#QNAN", "1.#SNAN", "1.#INF00",
                           "inf",   "-inf",   "+inf",   "INF",     "Inf",    "nan",     "-nan",    "NaN",
                           "NAN",   "Infinity", "-INFINITY", "nan(0x8000)", " inf"};
    const auto read = [](const Element &e, const std::vector<std::string> &fields, TSectFileRead &r) {
        std::string data;
        for (const std::string &f : fields) data += (data.empty() ? "" : ",") + f;
        return ReadSectText(CrLf({e.header, "1", "#A", "Shotcrete", "1", e.keyword, data}), r);
    };
    for (const Element &e : elements) {
        TSectFileRead clean;
        ASSERT_EQ(read(e, e.fields, clean), 1) << e.what;
        const TSegList whole = Pieces(*clean.Sections.at(0), 0, 1, 1);
        ASSERT_EQ(whole.size(), 1u) << e.what;
        for (std::size_t i = 0; i < e.fields.size(); ++i) {
            if (e.parts[i] == 'm') continue;
            for (const char *form : forms) {
                const std::string what = std::string(e.what) + " field " + std::to_string(i + 1) + " " + form;
                std::vector<std::string> fields = e.fields;
                fields[i] = form;
                TSectFileRead r;
                ASSERT_EQ(read(e, fields, r), 1) << what;
                TSect &s = *r.Sections.at(0);
                if (e.parts[i] == 'n') {
                    EXPECT_EQ(s.Recount(-1), 0) << what;
                } else {
                    const TSegList right = Pieces(s, 0, 1, 1);
                    ASSERT_EQ(right.size(), 1u) << what;
                    EXPECT_EQ(s.Recount(-1), 1) << what;
                    ExpectSamePiece(right[0], whole[0], what);
                }
                for (TSectLayout layout : {TSectLayout::V75, TSectLayout::V30})
                    for (const char *word : {"nan", "inf"})
                        EXPECT_EQ(SectFileText(Raw(r), layout).find(word), std::string::npos) << what << " " << word;
            }
        }
    }
}

// A piece holding a number that is no finite one (the binary project file keeps doubles as they
// are, so a damaged one can give one) was written as "inf" or "nan". A save writes no such piece
// and names it; the rest of its section is written.
TEST_F(SectFileTest, APieceHoldingANumberThatIsNoFiniteOneIsNeverWritten)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    TSeg farLine = Line(0, 5, 4, 2), nanArc = Arc(5, 0, 0, 0, 90), hugeArc = Arc(5, 0, 0, 0, 90);
    farLine.EX = inf;
    nanArc.EAzm = nan;
    hugeArc.CX = 1e308, hugeArc.Radius = 1e308;  // finite numbers whose sums are not
    TSect &s = *SectList[FindSectIndex("A", true)];
    s.Insert(0, -1, 1, Line(0, 5, -4, 2), -1);
    for (const TSeg &p : {farLine, nanArc, hugeArc}) s.Insert(0, -1, 1, p, 1);
    s.Insert(1, -1, 1, farLine, 1);
    SectList[FindSectIndex("B", true)]->Insert(0, -1, 0, nanArc, 1);
    for (TSectLayout layout : {TSectLayout::V75, TSectLayout::V30}) {
        const char *what = layout == TSectLayout::V75 ? "V7.5" : "V3.0";
        std::vector<TSectLeftOut> leftOut;
        const std::string text = SectFileText(SectList, layout, &leftOut);
        for (const char *word : {"nan", "inf"}) EXPECT_EQ(text.find(word), std::string::npos) << what << " " << word;
        TSectFileRead read;
        ASSERT_EQ(ReadSectText(text, read), 1) << what;
        ASSERT_EQ(read.Sections.size(), 1u) << what;
        EXPECT_EQ(Pieces(*read.Sections[0], 0, 1, -1).size(), 1u) << what;
        const std::vector<std::string> lines = LeftOutLines(leftOut, layout);
        ASSERT_EQ(lines.size(), 2u) << what;
        EXPECT_EQ(lines[0].rfind(layout == TSectLayout::V75 ? "단면 \"A\": 숫자가 아닌 값이 든 요소 4개는 쓰지 않았습니다."
                                                           : "단면 \"A\": 숫자가 아닌 값이 든 요소 3개는 쓰지 않았습니다.",
                                 0),
                  0u)
            << what << " " << lines[0];
        EXPECT_EQ(lines[1], "단면 \"B\": 숫자가 아닌 값이 든 요소 1개는 쓰지 않았습니다. 이 단면은 쓰지 않았습니다.") << what;
    }
}

TEST(SectChain, AnArcIsPutTheWayItsHalfTurns)
{
    struct Case {
        const char *what;
        TSeg arc;
        int side;
        bool against;
    };
    const Case cases[] = {
        {"right crown clockwise", Arc(5, 0, 0, 0, 90), 1, false},
        {"left crown counter-clockwise", Arc(5, 0, 0, 360, 270), -1, false},
        {"right arc counter-clockwise", Arc(5, 0, 0, 90, 0), 1, true},
        {"left arc clockwise", Arc(5, 0, 0, 270, 360), -1, true},
        {"right arc across azimuth 0", Arc(5, 1, 0, 350, 10), 1, false},
        {"right half circle bulging right", Arc(5, 0, 0, 0, 180), 1, false},
        {"right half circle given from below", Arc(5, 0, 0, 180, 360), 1, true},
        {"left half circle bulging left", Arc(5, 0, 0, 360, 180), -1, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ArcTurnsAgainstSide(c.arc.CX, c.arc.CY, c.arc.SX, c.arc.SY, c.arc.EX, c.arc.EY, c.side), c.against)
            << c.what;
        TSeg p = c.arc;
        OrientArcToSide(p, c.side);
        // Afterwards it turns the half's way, its azimuths naming its points.
        EXPECT_FALSE(ArcTurnsAgainstSide(p.CX, p.CY, p.SX, p.SY, p.EX, p.EY, c.side)) << c.what;
        for (auto [x, y, a] : {std::tuple{p.SX, p.SY, p.SAzm}, {p.EX, p.EY, p.EAzm}}) {
            EXPECT_NEAR(x, p.CX + p.Radius * std::sin(a), 1e-9) << c.what;
            EXPECT_NEAR(y, p.CY + p.Radius * std::cos(a), 1e-9) << c.what;
        }
        EXPECT_NEAR(p.SX, c.against ? c.arc.EX : c.arc.SX, 1e-12) << c.what;
    }
}

// ---- chaining -----------------------------------------------------------------------------

TEST(SectChain, AHalfIsWalkedFromItsCrownOutwardWhateverItsOrder)
{
    // A closed right half: crown arc, wall, floor back to the axis, given backwards and out of order.
    const TSeg crown = Arc(5, 0, 0, 0, 90), wall = Line(5, 0, 5, -2), floor = Line(5, -2, 0, -2);
    TSeg crownBack = crown, wallBack = wall;
    SwapSegEnds(crownBack);
    SwapSegEnds(wallBack);
    const TSegList chain = ChainHalfFromAxis({floor, crownBack, wallBack, Line(3, 3, 3, 3.0005)});
    ASSERT_EQ(chain.size(), 3u);  // the piece shorter than a millimetre is left out
    ExpectSamePiece(chain[0], crown, "crown, start at the top again");
    // Turned round, an arc's azimuths go with its points: it is the same arc.
    EXPECT_NEAR(crownBack.SAzm, kPi / 2, 1e-12);
    EXPECT_NEAR(crownBack.EAzm, 0.0, 1e-12);
    EXPECT_NEAR(chain[0].SAzm, 0.0, 1e-12);
    EXPECT_NEAR(chain[0].EAzm, kPi / 2, 1e-12);
    ExpectSamePiece(chain[1], wall, "wall");
    ExpectSamePiece(chain[2], floor, "floor");
}

// Two pieces from the top of a crown (a sliver of 7 mm the reader cut from the other half's arc,
// and the half's own arc) were chained in the order they came in, which the file writers reverse
// for the right half: each save swapped them. Every order gives one chain, the shorter first.
TEST(SectChain, PiecesFromOnePointOfTheAxisGiveOneChainWhateverTheirOrder)
{
    const TSeg sliver = Arc(300, 0, -294, 0, 5.0 / 3600), crown = Arc(300, 0, -294, 0, 1);
    const TSeg wall = Line(crown.EX, crown.EY, crown.EX, -2);
    TSegList pieces = {wall, crown, sliver};
    std::sort(pieces.begin(), pieces.end(), [](const TSeg &a, const TSeg &b) { return a.Length < b.Length; });
    do {
        const TSegList chain = ChainHalfFromAxis(pieces);
        ASSERT_EQ(chain.size(), 3u);
        ExpectSamePiece(chain[0], sliver, "sliver");
        ExpectSamePiece(chain[1], crown, "crown");
        ExpectSamePiece(chain[2], wall, "wall");
    } while (std::next_permutation(pieces.begin(), pieces.end(),
                                   [](const TSeg &a, const TSeg &b) { return a.Length < b.Length; }));
}

TEST(SectChain, JoinsWithinTheToleranceAndRepeatedPiecesOnce)
{
    const TSeg a = Line(0, 5, 3, 4), b = Line(3, 4, 5, 0), far = Line(5.01, 0, 5, -2);
    TChainRule rule;
    rule.JoinTolerance = AxisTolerance;
    // A second polyline repeating the first adds nothing; a piece 1 cm away is not reached.
    const TSegList chain = ChainHalfFromAxis({a, b, a, b, far}, rule);
    ASSERT_EQ(chain.size(), 2u);
    ExpectSamePiece(chain[1], b, "b");
    // Without a tolerance every piece is taken, nearest first.
    EXPECT_EQ(ChainHalfFromAxis({far, b, a}).size(), 3u);
    // No piece on the axis: the chain starts at the end nearest to it.
    const TSegList off = ChainHalfFromAxis({Line(4, 1, 2, 1), Line(6, 1, 4, 1)});
    ASSERT_EQ(off.size(), 2u);
    EXPECT_DOUBLE_EQ(off[0].SX, 2.0);
    EXPECT_DOUBLE_EQ(off[1].EX, 6.0);
}

// ---- database items -----------------------------------------------------------------------

TEST(SectDbItem, SizesAndOffsetsArePinned)
{
    EXPECT_EQ(SectDbBytes({}, {}).size(), 28u);
    TSeg p;
    p.Kind = 0;
    p.AzmMode = 1;
    double TSeg::*const fields[12] = {&TSeg::SX, &TSeg::SY,     &TSeg::EX,   &TSeg::EY,   &TSeg::CX,     &TSeg::CY,
                                      &TSeg::Radius, &TSeg::SAzm, &TSeg::EAzm, &TSeg::Angle, &TSeg::Length, &TSeg::SortKey};
    const double values[12] = {1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5, 11.5, 12.5};
    for (int k = 0; k < 12; ++k) p.*fields[k] = values[k];
    TSeg line;
    line.SetLine(0, 0, 1, 0);
    const std::vector<std::uint8_t> bytes = SectDbBytes({p}, {line, line});
    ASSERT_EQ(bytes.size(), 340u);  // 20 + 4 + 104 + 4 + 208
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(bytes.data()), 20), std::string("V1.0") + std::string(16, '\0'));
    const auto i32 = [&](std::size_t at) {
        std::int32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    const auto f64 = [&](std::size_t at) {
        double v;
        std::memcpy(&v, bytes.data() + at, 8);
        return v;
    };
    EXPECT_EQ(i32(20), 1);
    EXPECT_EQ(i32(24), 0);  // kind: arc
    EXPECT_EQ(i32(28), 1);  // arc flag
    for (int k = 0; k < 12; ++k) EXPECT_EQ(f64(24 + 8 + 8 * k), values[k]) << "field at " << 8 + 8 * k;
    EXPECT_EQ(i32(128), 2);
    EXPECT_EQ(i32(132), 1);  // kind: line
    EXPECT_EQ(f64(132 + 88), 1.0);  // length
}

TEST(SectDbItem, RoundTripIsExact)
{
    TSegList left, right;
    TSeg byAngle;
    byAngle.SetArcEx(5.25, 0, 1.5, 0, 1.1, 1.1);  // given by its interior angle
    right = {byAngle, Arc(5.25, 0, 1.5, 63.02, 97), Line(5.1, 0.3, 5.1, -2.7)};
    left = {Arc(5.25, 0, 1.5, 360, 271.7)};
    TSegList l, r;
    ASSERT_EQ(ReadSectDbBytes(SectDbBytes(left, right), l, r), TSectDbStatus::Read);
    ASSERT_EQ(l.size(), 1u);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(std::memcmp(l.data(), left.data(), sizeof(TSeg)), 0);
    EXPECT_EQ(std::memcmp(r.data(), right.data(), 3 * sizeof(TSeg)), 0);
    // Item names with blanks and Korean text are used as they stand.
    EXPECT_EQ(SectDbItemPath("/p", "단면-5 (3)L"), "/p/SECTDB/단면-5 (3)L.001");
}

TEST(SectDbItem, VersionsCountsAndDamage)
{
    TSegList left = {Line(0, 0, -1, 0)}, right = {Line(0, 0, 1, 0)};
    const TSegList keptL = left, keptR = right;
    std::vector<std::uint8_t> bytes = SectDbBytes({}, {Line(0, 0, 2, 0)});
    std::memcpy(bytes.data(), "v1.0", 4);  // lower case is accepted
    TSegList l = left, r = right;
    ASSERT_EQ(ReadSectDbBytes(bytes, l, r), TSectDbStatus::Read);
    EXPECT_TRUE(l.empty());
    EXPECT_EQ(r.size(), 1u);
    std::memcpy(bytes.data(), "V1.1", 4);
    EXPECT_EQ(ReadSectDbBytes(bytes, left, right), TSectDbStatus::BadVersion);
    // A negative count is an empty half.
    bytes = SectDbBytes({}, {});
    const std::int32_t minus = -5;
    std::memcpy(bytes.data() + 20, &minus, 4);
    ASSERT_EQ(ReadSectDbBytes(bytes, l, r), TSectDbStatus::Read);
    EXPECT_TRUE(l.empty() && r.empty());
    // Counts beyond the file, and every cut of a full file, leave the lists as they were.
    bytes = SectDbBytes({}, {});
    const std::int32_t huge = 0x7fffffff;
    std::memcpy(bytes.data() + 24, &huge, 4);
    EXPECT_EQ(ReadSectDbBytes(bytes, left, right), TSectDbStatus::Damaged);
    const std::vector<std::uint8_t> full = SectDbBytes({Line(0, 0, -1, 0)}, {Line(0, 0, 1, 0), Line(1, 0, 2, 0)});
    for (std::size_t n = 0; n < full.size(); ++n)
        EXPECT_EQ(ReadSectDbBytes(std::vector<std::uint8_t>(full.begin(), full.begin() + n), left, right),
                  TSectDbStatus::Damaged)
            << n;
    EXPECT_EQ(std::memcmp(left.data(), keptL.data(), sizeof(TSeg)), 0);
    EXPECT_EQ(std::memcmp(right.data(), keptR.data(), sizeof(TSeg)), 0);
}

TEST(SectDbItem, AWriteThatFailsIsReported)
{
    EXPECT_EQ(WriteSectDB(UnwritablePath("x.001"), {}, {}), 0);
    EXPECT_EQ(WriteSectDB(Path("x.001"), {}, {Line(0, 0, 1, 0)}), 1);
    EXPECT_EQ(Read(Path("x.001")).size(), 132u);
}

// A piece's double that is not finite is a damaged item (read before, it reached the grids and the
// section); a piece holding one writes no item, and an older one is kept.
TEST(SectDbItem, ANumberThatIsNotFiniteIsDamageAndIsNeverWritten)
{
    const std::vector<std::uint8_t> good = SectDbBytes({Line(0, 0, -1, 0)}, {Line(0, 0, 1, 0)});
    for (int field = 0; field < 12; ++field)
        for (const double bad : {INFINITY, -INFINITY, NAN}) {
            SCOPED_TRACE(std::to_string(field) + " " + std::to_string(bad));
            std::vector<std::uint8_t> bytes = good;
            std::memcpy(bytes.data() + 24 + 104 + 4 + 8 + 8 * field, &bad, 8);  // a field of the right piece
            TSegList l = {Line(0, 0, -3, 0)}, r;
            EXPECT_EQ(ReadSectDbBytes(bytes, l, r), TSectDbStatus::Damaged);
            EXPECT_EQ(l.size(), 1u);
            TSeg piece = Line(0, 0, 1, 0);
            double *v[] = {&piece.SX, &piece.SY, &piece.EX, &piece.EY, &piece.CX, &piece.CY,
                           &piece.Radius, &piece.SAzm, &piece.EAzm, &piece.Angle, &piece.Length, &piece.SortKey};
            *v[field] = bad;
            EXPECT_TRUE(SectDbBytes({}, {piece}).empty());
            ASSERT_EQ(WriteSectDB(Path("kept.001"), {}, {Line(0, 0, 1, 0)}), 1);
            EXPECT_EQ(WriteSectDB(Path("kept.001"), {}, {piece}), 0);
            EXPECT_EQ(Read(Path("kept.001")).size(), 132u);
        }
}

// ---- section-of-station file --------------------------------------------------------------

TEST_F(SectFileTest, SectionOfStationExampleMatchesAndReadsBack)
{
    SelTable.Add(100, 250.5, "A-1", "");
    SelTable.Add(250.5, 480.25, "B-2", "터널 B.dxf");
    const std::string want = CrLf({"Shaftwise section of station data file", "100.0000", "250.5000,A-1",
                                   "480.2500,B-2", "End", "DXF", "100.0000", "250.5000,A-1,",
                                   "480.2500,B-2,\xC5\xCD\xB3\xCE B.dxf", "End"});
    ASSERT_EQ(WriteSectStaFile(Path("a.sel")), 1);
    EXPECT_EQ(Read(Path("a.sel")), want);
    SelTable.Clear();
    ASSERT_EQ(ReadSectStaFile(Path("a.sel")), 1);
    ASSERT_EQ(SelTable.Count, 2);
    for (auto [k, from, to, name, dxf] : {std::tuple{0, 100.0, 250.5, "A-1", ""}, {1, 250.5, 480.25, "B-2", "터널 B.dxf"}}) {
        EXPECT_EQ(SelTable.Rows[k]->StaFrom, from);
        EXPECT_EQ(SelTable.Rows[k]->StaTo, to);
        EXPECT_EQ(SelTable.Rows[k]->SectName, name);
        EXPECT_EQ(SelTable.Rows[k]->DxfName, dxf);
    }
    // An empty table writes nothing.
    SelTable.Clear();
    std::remove(Path("none.sel").c_str());
    EXPECT_EQ(WriteSectStaFile(Path("none.sel")), 0);
    EXPECT_FALSE(FileExists(Path("none.sel")));
    EXPECT_EQ(WriteSectStaFile(UnwritablePath("x.sel")), 0);
}

TEST_F(SectFileTest, SectionOfStationRowsAndDrawings)
{
    TSel t;
    std::string message;
    // Rows start where the one before ends; a DXF line goes to the first row holding
    // its station (an end station is its own row's); a comma cuts a name.
    ASSERT_EQ(ReadSectStaText(CrLf({"x section of station y", "100", "250.5,A,1", "", "480.25,B", "ending",
                                    "DXF", "100", "250.5,A,a.dxf", "300,B,b.dxf,z", "999,C,c.dxf", "e"}),
                              t, message),
              1);
    ASSERT_EQ(t.Count, 2);
    EXPECT_EQ(t.Rows[0]->SectName, "A");
    EXPECT_EQ(t.Rows[0]->DxfName, "a.dxf");
    EXPECT_EQ(t.Rows[1]->StaFrom, 250.5);
    EXPECT_EQ(t.Rows[1]->DxfName, "b.dxf");
    // Without a DXF part the rows have no drawing; the end of the file ends a list.
    ASSERT_EQ(ReadSectStaText("section of station\n5\n10,A\n", t, message), 1);
    ASSERT_EQ(t.Count, 1);
    EXPECT_EQ(t.Rows[0]->DxfName, "");
    // Not such a file: told, and the program's table stays.
    SelTable.Add(1, 2, "K", "");
    Write(Path("bad.sel"), "Section of Station\r\n1\r\n");
    EXPECT_EQ(ReadSectStaFile(Path("bad.sel")), 0);
    EXPECT_EQ(messages, (std::vector<std::pair<std::string, std::string>>{{NotSectStaFileMessage, "주의"}}));
    EXPECT_EQ(SelTable.Count, 1);
    EXPECT_EQ(SelTable.Rows[0]->SectName, "K");
}

TEST_F(SectFileTest, AStationFileWithAnInfiniteStationIsRefusedAndNoneIsWritten)
{
    // Read as infinity, such a station was written back as "inf" and then read as 0.
    const std::vector<std::string> good = {"Shaftwise section of station data file", "100", "250.5,A", "480.25,B",
                                           "End", "DXF", "100", "250.5,A,a.dxf", "480.25,B,b.dxf", "End"};
    for (std::size_t line : {1u, 2u, 3u, 7u, 8u})
        for (const std::string bad : {"1e400", "-1e400", "inf", "NAN", "1.#INF", "-1.#INF", "1.#IND", "1.#QNAN"}) {
            SCOPED_TRACE(std::to_string(line) + " " + bad);
            std::vector<std::string> lines = good;
            const std::size_t comma = lines[line].find(',');
            lines[line] = bad + (comma == std::string::npos ? "" : lines[line].substr(comma));
            SelTable.Clear();
            SelTable.Add(0, 10, "K", "");
            messages.clear();
            Write(Path("inf.sel"), CrLf(lines));
            EXPECT_EQ(ReadSectStaFile(Path("inf.sel")), 0);
            ASSERT_EQ(SelTable.Count, 1);
            EXPECT_EQ(SelTable.Rows[0]->SectName, "K");
            EXPECT_TRUE(messages.empty());
        }
    // A station that is no number still reads as 0, as before.
    TSel t;
    std::string message;
    ASSERT_EQ(ReadSectStaText(CrLf({"section of station", "start", "x,A", "End"}), t, message), 1);
    ASSERT_EQ(t.Count, 1);
    EXPECT_EQ(t.Rows[0]->StaFrom, 0.0);
    EXPECT_EQ(t.Rows[0]->StaTo, 0.0);

    // A table holding such a station (from a damaged project file) writes no file.
    for (const double bad : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        SelTable.Clear();
        SelTable.Add(0, 10, "A", "");
        SelTable.Add(10, bad, "B", "");
        std::remove(Path("inf.sel").c_str());
        EXPECT_EQ(WriteSectStaFile(Path("inf.sel")), 0);
        EXPECT_FALSE(FileExists(Path("inf.sel")));
    }
}

} // namespace




