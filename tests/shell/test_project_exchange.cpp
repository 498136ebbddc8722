// The exchange set of a project: the reduced alignment writers, the
// descriptor as an INI reader sees it, the DXF block of a section-of-station
// file, and export and import as the user runs them through their dialogs.
#include "ExchangeCommands.h"
#include "FmExp.h"
#include "FmImp.h"
#include "IPRecords.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "IniProfile.h"
#include "ProjectCommands.h"
#include "ProjectExchange.h"
#include "SectFile.h"
#include "SectSelect.h"
#include "ShellTestSupport.h"
#include "TRoad.h"
#include "TextCodec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>

namespace {

using RoadPtr = std::unique_ptr<TRoad, void (*)(TRoad*)>;
RoadPtr NewRoad() { return RoadPtr(CreateTRoad(), DeleteTRoad); }

// A folder of its own under the program folder.
std::string Folder(const std::string& name)
{
    const std::string folder = JoinPath(ProgramFolder(), name);
    std::filesystem::remove_all(folder);
    ForceDirectories(folder);
    return folder;
}

// A clothoid IP report of three IPs whose inner one turns left.
const char* const kClothoidReport = "IP1  (1000.0000,2000.0000)   STA = 500.0000\r\n"
                                    "IP2  (1100.0000,2100.0000)\t R = -300.0000  RL = 50.5000\r\n"
                                    "\t CL1 = 40.0000 A1 = 109.5445 CL2 = 30.0000 A2 = 94.8683\r\n"
                                    "\t TL1 = 80.1000  TL2 = 70.2000\r\n"
                                    "\t BTC (1050.1000,2050.2000)   STA = 560.0000\r\n"
                                    "\t BC   (1060.0000,2060.0000)   STA = 600.0000\r\n"
                                    "\t EC   (1070.0000,2070.0000)   STA = 650.5000\r\n"
                                    "\t ETC  (1080.0000,2080.0000)   STA = 680.5000\r\n"
                                    "IP3  (1200.0000,2300.0000)   STA = 800.0000\r\n";

// Line north 0-100, a concentric line 100-150, a right quarter circle of radius 50.
void AddThreeElements(TRoad& road)
{
    road.AddLine(0, 0, 0, 100, 0, 100, -1);
    road.AddLineCS(100, 0, 100, 150, 0, 150, 500, 100, 0, 100, 150, 0, 150, 0, 125);
    road.AddCircle(150, 0, 150, 150 + 25 * 3.14159265358979, 50, 200, 50, -1);
    road.CalcLength();
}

TEST(ProjectExchangeFiles, ReducedAlignmentWritersMatchHandWrittenFiles)
{
    const std::string folder = Folder("reduced");
    RoadPtr road = NewRoad();
    AddThreeElements(*road);
    ASSERT_TRUE(HasConcentricElement(road.get()));
    const std::string four = JoinPath(folder, "four.rod"), three = JoinPath(folder, "three.rod");
    ASSERT_TRUE(WriteLinearV21(road.get(), four, 4));
    ASSERT_TRUE(WriteLinearV21(road.get(), three, 3));
    // The concentric element is left out and the count says two.
    EXPECT_EQ(ReadBytes(four), "Route V2.1\r\n2\r\n"
                               "Line\r\n0.0000,0.0000,0.0000,100.0000,100.0000,0.0000,0.000000,1.000000\r\n"
                               "Circle\r\n150.0000,150.0000,0.0000,228.5398,200.0000,50.0000,50.0000,150.0000,"
                               "50.0000,1.000000\r\n");
    EXPECT_EQ(ReadBytes(three), "Route V2.1\r\n2\r\n"
                                "Line\r\n0.000,0.000,0.000,100.000,100.000,0.000,0.000000,1.000000\r\n"
                                "Circle\r\n150.000,150.000,0.000,228.540,200.000,50.000,50.000,150.000,"
                                "50.000,1.000000\r\n");

    // Without concentric elements the four-decimal file is the library's own file.
    RoadPtr plain = NewRoad();
    plain->AddLine(0, 0, 0, 100, 0, 100, -1);
    plain->AddCircle(100, 0, 100, 100 + 25 * 3.14159265358979, 50, 150, 50, -1);
    const std::string own = JoinPath(folder, "own.rod");
    ASSERT_EQ(plain->WriteLinear(own.c_str()), 1);
    ASSERT_TRUE(WriteLinearV21(plain.get(), four, 4));
    EXPECT_EQ(ReadBytes(four), ReadBytes(own));

    // Nothing to write: no file.
    RoadPtr empty = NewRoad();
    const std::string none = JoinPath(folder, "none.rod");
    EXPECT_FALSE(WriteLinearV21(empty.get(), none, 4));
    EXPECT_FALSE(WriteLinearV21(nullptr, none, 3));
    EXPECT_FALSE(FileExists(none));
    EXPECT_FALSE(WriteLinearV21(road.get(), JoinPath(folder, "no/such/folder.rod"), 4));
}

// The descriptor as python3's configparser reads it (CP949): "section|key|value" lines in file order.
std::vector<std::string> IniLines(const std::string& path)
{
    const std::string script =
        "import configparser,sys\n"
        "c=configparser.RawConfigParser(strict=True)\n"
        "c.optionxform=str\n"
        "c.read(sys.argv[1],encoding='cp949')\n"
        "for s in c.sections():\n"
        "  for k,v in c.items(s): sys.stdout.buffer.write(('%s|%s|%s\\n'%(s,k,v)).encode('utf-8'))\n";
    const std::string scriptPath = JoinPath(ExtractFileDir(path), "read_ini.py");
    WriteBytes(scriptPath, script);
    std::vector<std::string> lines;
    FILE* p = popen(("python3 '" + scriptPath + "' '" + path + "'").c_str(), "r");
    if (!p) return lines;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) {
        std::string line(buf.data());
        if (!line.empty() && line.back() == '\n') line.pop_back();
        lines.push_back(line);
    }
    EXPECT_EQ(pclose(p), 0) << "configparser refused the descriptor";
    return lines;
}

TEST(ProjectExchangeFiles, AnIniReaderFindsTheTableKeysWithTheStoragePrefix)
{
    const std::string folder = Folder("descriptor");
    const TExportPaths paths = ExportPathsOf(JoinPath(folder, "터널.cpr"));
    EXPECT_EQ(paths.Rod, JoinPath(folder, "터널.ROD"));
    EXPECT_EQ(paths.IPT, JoinPath(folder, "터널.IPT"));
    // Names met twice are written once; names that would read back as other keys are left out.
    const TDescriptorWrite w = WriteExchangeDescriptor(
        paths, "저장소 카드", {"표준", "B", "표준", "x=y", "[z", ";c", " pad", "pad "}, {});
    EXPECT_TRUE(w.Ok);
    EXPECT_EQ(w.LeftOut, (std::vector<std::string>{"x=y", "[z", ";c", " pad", "pad "}));
    const std::string card = "\\저장소 카드\\";
    EXPECT_EQ(IniLines(paths.Descriptor),
              (std::vector<std::string>{
                  "Project|Name|터널.cpr", "Project|RightWidth|0.0000", "Project|LeftWidth|0.0000",
                  "Line|File|" + card + "터널.ROD", "Elevation|File|" + card + "터널.ELE",
                  "Selsect|File|" + card + "터널.SEL", "Offset|File|" + card + "터널.OFF",
                  "Section|File|" + card + "터널.SEC", "Section|표준|" + card + "터널.SEC",
                  "Section|B|" + card + "터널.SEC", "LineDesk|File|" + paths.Rod, "ElevationDesk|File|" + paths.Ele,
                  "SelsectDesk|File|" + paths.Sel, "OffsetDesk|File|" + paths.Off,
                  "SectionDesk|File|" + paths.Sec}));
    // The file itself is CP949.
    EXPECT_NE(ReadBytes(paths.Descriptor).find(Utf8ToCp949("터널.cpr")), std::string::npos);

    // Prefixes of the storage locations.
    for (const auto& [location, prefix] : std::vector<std::pair<std::string, std::string>>{
             {"", "\\My Documents\\"}, {"My Documents", "\\My Documents\\"}, {"Data", "\\Data\\"}})
        EXPECT_EQ(DevicePrefix(location), prefix);

    // Exported again with section drawings onto the same descriptor: SECTION lands in
    // the existing Section, and the first export's section-name keys stay.
    TExportPaths second = paths;
    second.Ele.clear();
    const TDescriptorWrite again = WriteExchangeDescriptor(
        second, "Data", {"표준"}, {{0, 0, "표준", "C:\\dwg\\표준.dxf"}, {0, 0, "C=1", "/d/c.dxf"}});
    EXPECT_EQ(again.LeftOut, (std::vector<std::string>{"C=1"}));
    const std::vector<std::string> lines = IniLines(paths.Descriptor);
    auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
    EXPECT_TRUE(has("Section|표준|\\Data\\표준.dxf"));
    EXPECT_TRUE(has("Section|B|" + card + "터널.SEC")) << "a key of the first export stays";
    EXPECT_TRUE(has("Elevation|File|" + card + "터널.ELE")) << "not written again, kept";
    EXPECT_TRUE(has("Line|File|\\Data\\터널.ROD"));
}

TEST(ProjectExchangeFiles, DescriptorEntriesAreFoundInItsOwnFolderWhateverTheirCase)
{
    const std::string folder = Folder("moved");
    const std::string cpr = JoinPath(folder, "set.cpr");
    WriteBytes(cpr, "[Project]\r\nName=set.cpr\r\n[LineDesk]\r\nFile=C:\\old\\place\\SET.ROD\r\n"
                    "[ElevationDesk]\r\nFile=/elsewhere/set.ELE\r\n[SectionDesk]\r\nFile=SET.SEC\r\n"
                    "[SelsectDesk]\r\nFile=\r\n");
    WriteBytes(JoinPath(folder, "set.rod"), "x");
    WriteBytes(JoinPath(folder, "set.ipt"), "x");
    WriteBytes(JoinPath(folder, "SET.sec"), "x");
    const TDescriptorRead d = ReadExchangeDescriptor(cpr);
    EXPECT_EQ(d.Name, "set.cpr");
    EXPECT_EQ(d.Rod, JoinPath(folder, "set.rod"));
    EXPECT_EQ(d.Sec, JoinPath(folder, "SET.sec"));
    EXPECT_EQ(d.Ele, JoinPath(folder, "set.ELE")) << "missing: the path into the folder all the same";
    const bool found[5] = {true, false, false, true, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(d.Found[i], found[i]) << i;
    EXPECT_EQ(DerivedComponent(d.Rod, "ipt"), JoinPath(folder, "set.ipt"));
    EXPECT_EQ(DerivedComponent(d.Ele, "vpt"), "");
    EXPECT_EQ(DerivedComponent("ab", "ipt"), "");
}

struct SelCase {
    const char* name;
    std::string text;  // UTF-8, converted to CP949
    bool gaveUp;
    std::vector<std::pair<std::string, std::string>> rows;  // drawing paths relative to the file's folder
};

TEST(ProjectExchangeFiles, DxfBlocksOfSectionOfStationFiles)
{
    const std::string folder = Folder("sel");
    const std::string head = "Shaftwise section of station data file\r\n0.0000\r\n100.0000,A\r\nEnd\r\n";
    const std::string longName(300, 'n');
    const std::string cutInside = std::string(254, 'k') + "가나";  // 255 bytes would end inside 가
    const std::vector<SelCase> cases = {
        {"first line per section wins", head + "DXF\r\n0.0000\r\n50.0000,A,C:\\d\\a.dxf\r\n100.0000,A,b.dxf\r\n"
                                               "/ comment\r\n\r\n150.0000,B,/x/B.DXF\r\nEnd\r\n",
         false, {{"A", "a.dxf"}, {"B", "B.DXF"}}},
        {"no DXF block", head, false, {}},
        {"block after two end lines", head + "End\r\nDXF\r\n0\r\n10,A,a.dxf\r\nEnd\r\n", true, {}},
        {"a line without a section name is skipped",
         head + "DXF\r\n0\r\n10\r\n20,,x.dxf\r\n30,C\r\n40,D,d.dxf\r\nEnd\r\n", false, {{"C", ""}, {"D", "d.dxf"}}},
        {"a name no section can have is passed over",
         head + "DXF\r\n0\r\n10,A" + std::string(1, '\0') + "B,a.dxf\r\n20,C,c.dxf\r\n", false, {{"C", "c.dxf"}}},
        {"over-long names cut at a character",
         head + "DXF\r\n0\r\n10," + longName + ",a.dxf\r\n20," + cutInside + ",b.dxf\r\n", false,
         {{std::string(255, 'n'), "a.dxf"}, {std::string(254, 'k'), "b.dxf"}}},
    };
    for (const SelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = JoinPath(folder, "t.sel");
        WriteBytes(path, Utf8ToCp949(c.text));
        const TSelDxfRows rows = ReadSelDxfRows(path);
        EXPECT_TRUE(rows.Opened);
        EXPECT_EQ(rows.GaveUp, c.gaveUp);
        std::vector<std::pair<std::string, std::string>> want = c.rows;
        // Paths are re-based into the file's folder up to the first row without one.
        bool rebase = true;
        for (auto& [name, drawing] : want) {
            rebase = rebase && !drawing.empty();
            if (rebase) drawing = JoinPath(folder, drawing);
        }
        EXPECT_EQ(rows.Rows, want);
    }
    EXPECT_FALSE(ReadSelDxfRows(JoinPath(folder, "missing.sel")).Opened);
}

} // namespace

namespace {

class ExchangeCommands : public ::testing::Test {
protected:
    OwnProgramFolder home;
    void SetUp() override
    {
        FreshSettingsFile();
        ChooseMode(dialogs, 0);
        f.FormShow();
        f.ProjectFile = JoinPath(ProgramFolder(), "p.tpf");
        f.ProjectName = "p";
        calls = dialogs.Calls().size();
    }
    void TearDown() override
    {
        EXPECT_EQ(dialogs.Pending(), 0u) << "scripted answers left over";
        ResetProgramState();
    }

    std::vector<std::string> Messages() const
    {
        std::vector<std::string> t;
        for (std::size_t i = calls; i < dialogs.Calls().size(); ++i)
            if (dialogs.Calls()[i].kind == DialogKind::Message) t.push_back(dialogs.Calls()[i].text);
        return t;
    }

    // Line north 0-100 and a right circle to 257.08, a profile, two sections,
    // two section-per-station rows, one of them with a drawing.
    static void MakeDesign()
    {
        DeleteTRoad(Road);
        Road = CreateTRoad();
        Road->AddLine(0, 0, 0, 100, 0, 100, -1);
        Road->AddCircle(100, 0, 100, 257.0796327, 100, 200, 100, -1);
        Road->AddLineV(0, 50, 257, 55, 1.94552529);
        Road->CalcLength();
        ClearSectList();
        TSeg line, arc;
        line.SetLine(0, 5, -3, 3);
        SectList[FindSectIndex("표준", true)]->Insert(0, -1, 1, line, -1);
        line.SetLine(0, 6, 4, 2);
        SectList[FindSectIndex("B", true)]->Insert(0, -1, 1, line, 1);
        SelTable.Add(0, 100, "표준", "/d/표준.dxf");
        SelTable.Add(100, 257, "B", "");
        SectDxfList.push_back({0, 0, "표준", "/d/표준.dxf"});
    }

    // Offsets as their apply makes them: a zero row, then one at 200.
    static void TwoOffsetRows()
    {
        OffTable.Clear();
        OffTable.Add(0, 0, 0, 0);
        OffTable.Add(200, -1.5, 0.75, 0);
    }

    // 내보내기 through its dialog: the picked descriptor, a storage location and a version.
    void Export(const std::string& cpr, int location, int version, int messages = 1)
    {
        dialogs.AnswerModal(mrNone, [location, version](TForm& form) {
            auto& d = dynamic_cast<TFExp&>(form);
            EXPECT_EQ(d.edtPrj->Text(), "");
            EXPECT_EQ(d.ComboBox1->ItemIndex(), 0);
            EXPECT_EQ(d.ComboBox2->ItemIndex(), 0);
            EXPECT_TRUE(d.AdvGlassButton9->UserClick());
            EXPECT_TRUE(d.ComboBox1->UserChoose(location));
            EXPECT_TRUE(d.ComboBox2->UserChoose(version));
            EXPECT_TRUE(d.AdvGlowButton1->UserClick());
        });
        dialogs.AnswerFile(cpr);
        for (int i = 0; i < messages; ++i) dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f.btnExport->UserClick());
    }

    // 가져오기 through its dialog filled from a descriptor.
    void ImportDescriptor(const std::string& cpr, int messages = 0)
    {
        dialogs.AnswerModal(mrNone, [](TForm& form) {
            auto& d = dynamic_cast<TFImp&>(form);
            EXPECT_TRUE(d.AdvGlassButton9->UserClick());
            EXPECT_TRUE(d.AdvGlowButton1->UserClick());
        });
        dialogs.AnswerFile(cpr);
        for (int i = 0; i < messages; ++i) dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f.btnImport->UserClick());
    }

    // 가져오기 of an IP report alone, read as IP type `type`; the answers go to its questions.
    void ImportIPReportFile(const std::string& ipt, int type, std::vector<int> answers)
    {
        ProjectUnsaved = 0;
        f.ProjectChanged = 0;
        dialogs.AnswerModal(mrNone, [type](TForm& form) {
            auto& d = dynamic_cast<TFImp&>(form);
            EXPECT_TRUE(d.edtPrj->UserType("in.cpr"));
            EXPECT_TRUE(d.AdvGlassButton3->UserClick());
            EXPECT_TRUE(d.cbIPType->UserChoose(type));
            EXPECT_TRUE(d.AdvGlowButton1->UserClick());
        });
        dialogs.AnswerFile(ipt);
        for (int answer : answers) dialogs.AnswerMessage(answer);
        calls = dialogs.Calls().size();
        ASSERT_TRUE(f.btnImport->UserClick());
    }

    // The IP grid's cells, header row included.
    std::vector<std::vector<std::string>> IPCells() const
    {
        std::vector<std::vector<std::string>> cells;
        for (int r = 0; r < f.HIPGrid->RowCount(); ++r) {
            cells.emplace_back();
            for (int c = 0; c < f.HIPGrid->ColCount(); ++c) cells.back().push_back(f.HIPGrid->Cell(c, r));
        }
        return cells;
    }

    void TypeIPRows(const std::vector<std::vector<std::string>>& rows)
    {
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                f.HIPGrid->SetCell(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
    }

    TF1 f;
    ScriptedDialogs dialogs;
    std::size_t calls = 0;
};

TEST_F(ExchangeCommands, ExportResetImportReproducesTheDesignFromACopiedSet)
{
    MakeDesign();
    const std::string folder = Folder("export");
    const std::string cpr = JoinPath(folder, "set.cpr");
    Export(cpr, 1, 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "선형파일 쓰기 성공\n종단파일 쓰기 성공\n이격파일 쓰지 않음 (이격 자료가 없습니다)"
                                 "\n단면파일 쓰기 성공\n단면선택파일 쓰기 성공\nIP 파일 쓰기 실패"
                                 "\n\n파일 내보내기 완료.")
        << "no offsets: nothing to write; an alignment not made from IPs has no IP file";
    EXPECT_EQ(dialogs.Calls().back().caption, "주의");
    EXPECT_EQ(GetPrivateProfileString("Line", "File", "", 1024, cpr), Utf8ToCp949("\\저장소 카드\\set.ROD"));
    EXPECT_NE(ReadBytes(JoinPath(folder, "set.SEC")).find("Tunnel V7.5 section data file"), std::string::npos);

    // What the design answers before it goes.
    std::vector<std::array<double, 3>> points;
    for (double sta : {0.0, 55.5, 100.0, 180.25, 257.0}) {
        double e = 0, n = 0, dir = 0;
        int idx = 0;
        Road->CalcStaCoord(sta, e, n, dir, idx);
        points.push_back({e, n, Road->CalcElev(sta)});
    }

    // The set moves to another folder with its names in other letter case.
    const std::string other = Folder("copied");
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"set.cpr", "Set.CPR"}, {"set.ROD", "set.rod"}, {"set.ELE", "SET.ele"}, {"set.SEC", "set.sec"},
             {"set.SEL", "Set.Sel"}})
        std::filesystem::copy_file(JoinPath(folder, from), JoinPath(other, to));
    std::filesystem::remove_all(folder);

    ResetProject(f);
    ProjectUnsaved = 0;
    f.ProjectChanged = 0;
    calls = dialogs.Calls().size();
    ImportDescriptor(JoinPath(other, "Set.CPR"));
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    ASSERT_NE(Road, nullptr);
    ASSERT_EQ(Road->N, 2);
    EXPECT_EQ(Road->VN, 1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double sta = std::array{0.0, 55.5, 100.0, 180.25, 257.0}[i];
        double e = 0, n = 0, dir = 0;
        int idx = 0;
        Road->CalcStaCoord(sta, e, n, dir, idx);
        // Stations and coordinates went through 4 decimals: 1 mm covers it.
        EXPECT_NEAR(e, points[i][0], 1e-3) << sta;
        EXPECT_NEAR(n, points[i][1], 1e-3) << sta;
        EXPECT_NEAR(Road->CalcElev(sta), points[i][2], 1e-3) << sta;
    }
    ASSERT_EQ(SectCount, 2);
    EXPECT_EQ(SectList[0]->Name, "B");
    EXPECT_EQ(SectList[1]->Name, "표준");
    // Shotcrete outlines: one piece on the left of 표준, one on the right of B.
    EXPECT_EQ(GetSectSegCount(FindSectIndex("표준", false), 1, 0), 1);
    EXPECT_EQ(GetSectSegCount(FindSectIndex("B", false), 1, 0), 1);
    ASSERT_EQ(SelTable.Count, 2);
    EXPECT_EQ(SelTable.Rows[0]->SectName, "표준");
    EXPECT_EQ(SelTable.Rows[1]->StaTo, 257.0);
    // The drawing is looked for beside the set.
    EXPECT_EQ(SelTable.Rows[0]->DxfName, JoinPath(other, "표준.dxf"));
    ASSERT_EQ(SectDxfList.size(), 1u);
    EXPECT_EQ(SectDxfList[0].DxfName, JoinPath(other, "표준.dxf"));
    // Named after the descriptor, beside the files it was imported from (the descriptor gives a
    // bare name, which put the project in no folder), unsaved, nothing written under that name.
    EXPECT_EQ(f.ProjectFile, JoinPath(other, "set"));
    EXPECT_EQ(f.ProjectName, "set");
    EXPECT_EQ(f.ProjectFolder, other);
    EXPECT_EQ(f.LabelPrjName->Caption(), "set");
    EXPECT_EQ(f.LabelPrjName->Hint(), other);
    EXPECT_EQ(ProjectUnsaved, 1);
    EXPECT_FALSE(FileExists(f.ProjectFile));
    EXPECT_FALSE(FileExists("set"));
    EXPECT_EQ(f.GridHA->Cell(0, 2), "단곡선") << "the element table shows the imported alignment";
    EXPECT_EQ(f.SectGrid->Cell(0, 1), "B");
    EXPECT_EQ(f.lblIPType->Tag(), 0);
}

// A section named longer than the measured files hold goes out and comes back whole with its
// station row; the import, which reads the section file and the station file, says so once.
TEST_F(ExchangeCommands, ALongSectionNameComesBackWholeAndTheImportSaysSoOnce)
{
    MakeDesign();
    const std::string longName(150, 'L');
    TSeg line;
    line.SetLine(0, 5, -3, 3);
    SectList[FindSectIndex(longName, true)]->Insert(0, -1, 1, line, -1);
    SelTable.Add(257, 257.05, longName, "");
    const std::string cpr = JoinPath(Folder("long"), "set.cpr");
    Export(cpr, 1, 0);
    ResetProject(f);
    ProjectUnsaved = 0;
    f.ProjectChanged = 0;
    calls = dialogs.Calls().size();
    ImportDescriptor(cpr, 1);
    EXPECT_EQ(Messages(), std::vector<std::string>{LongSectNamesMessage({longName})});
    ASSERT_EQ(SectCount, 3);
    EXPECT_EQ(SectList[1]->Name, longName);
    ASSERT_EQ(SelTable.Count, 3);
    EXPECT_EQ(SelTable.Rows[2]->SectName, longName);
}

TEST_F(ExchangeCommands, ExportRefusalsAndSummaries)
{
    const std::string folder = Folder("refusals");
    const std::string cpr = JoinPath(folder, "r.cpr");
    auto files = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    };

    f.ProjectFile.clear();
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnExport->UserClick());
    EXPECT_EQ(Messages().back(), "프로젝트를 먼저 설정해 주십시요!.");
    f.ProjectFile = "/p/r.tpf";
    f.ProjectName = " ";
    ASSERT_TRUE(f.btnExport->UserClick());  // no name: nothing, not even the dialog
    f.ProjectName = "r";
    dialogs.AnswerModal(mrCancel);
    ASSERT_TRUE(f.btnExport->UserClick());
    dialogs.AnswerModal(mrNone, [](TForm& form) { dynamic_cast<TFExp&>(form).AdvGlowButton1Click(); });
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnExport->UserClick());
    EXPECT_EQ(Messages().back(), "내보내기 폴더/프로젝트명을 먼저 설정해 주십시요!.");
    EXPECT_TRUE(files().empty());

    // A concentric element cannot go to the older versions: nothing is written.
    Road = CreateTRoad();
    AddThreeElements(*Road);
    for (int version : {2, 3}) {
        Export(cpr, 0, version);
        EXPECT_EQ(Messages().back(), "선택된 버젼은 동심원 선형을 지원하지 않습니다.\n\n내보내기를 취소합니다.");
        EXPECT_TRUE(files().empty());
    }

    // No alignment at all: the other files still go, the alignment's line says it failed.
    DeleteTRoad(Road);
    Road = nullptr;
    TSeg s;
    s.SetLine(0, 5, -3, 3);
    SectList[FindSectIndex("a=b", true)]->Insert(0, -1, 1, s, -1);
    Export(cpr, 0, 3);
    EXPECT_EQ(Messages().back(), std::string("선형파일 쓰기 실패\n종단파일 쓰기 실패\n이격파일 쓰지 않음 (이격 자료가 없습니다)") +
                                     "\n단면파일 쓰기 성공\n단면선택파일 쓰기 실패\nIP 파일 쓰기 실패" +
                                     "\n단면 \"a=b\": 이름을 목록 파일의 키로 쓸 수 없어 목록에서 뺐습니다."
                                     "\n\n파일 내보내기 완료.");
    EXPECT_EQ(files(), (std::vector<std::string>{"r.SEC", "r.cpr"}));
    // Versions above 0 write the outline-only section layout.
    EXPECT_EQ(ReadBytes(JoinPath(folder, "r.SEC")).rfind("Tunnel V3.0 section data file", 0), 0u);
    // The descriptor is complete all the same.
    for (const char* section : {"LineDesk", "ElevationDesk", "SelsectDesk", "OffsetDesk", "SectionDesk"})
        EXPECT_NE(GetPrivateProfileString(section, "File", "", 1024, cpr), "") << section;
}

// Without offsets no offset file is written, and the summary said "이격파일 쓰기 성공": it says
// none was written, and names an older file of the name that stays, which the descriptor still
// points to.
TEST_F(ExchangeCommands, AnExportWithoutOffsetsSaysNoOffsetFileIsWritten)
{
    MakeDesign();
    TwoOffsetRows();
    const std::string folder = Folder("nooffsets");
    const std::string cpr = JoinPath(folder, "n.cpr"), off = JoinPath(folder, "n.OFF");
    const auto offsetLine = [this] {
        const std::string text = Messages().back();
        const std::size_t at = text.find("\n이격파일");
        return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
    };
    Export(cpr, 0, 0);
    EXPECT_EQ(offsetLine(), "이격파일 쓰기 성공");
    const std::string written = ReadBytes(off);
    ASSERT_FALSE(written.empty());

    OffTable.Clear();
    Export(cpr, 0, 0);
    EXPECT_EQ(offsetLine(), "이격파일 쓰지 않음 (이격 자료가 없습니다. 같은 이름의 이전 파일이 그대로 있습니다)");
    EXPECT_EQ(ReadBytes(off), written);
    std::filesystem::remove(off);
    Export(cpr, 0, 0);
    EXPECT_EQ(offsetLine(), "이격파일 쓰지 않음 (이격 자료가 없습니다)");
    EXPECT_FALSE(std::filesystem::exists(off));
}

// A project imported under the bare name of its descriptor was in no folder: what the program
// writes "into the project folder" went into its working directory. It goes beside the first file
// imported, or with none into the folder 신 규 starts in, until a save places it.
TEST_F(ExchangeCommands, AProjectImportedUnderABareNameHasAFolder)
{
    const std::string folder = Folder("bare");
    const std::string off = JoinPath(folder, "x.OFF");
    WriteBytes(off, "Tunnel OFFSET File\r\n0.0000\r\nEND\r\n");
    const auto import = [this](const std::string& offsets) {
        ProjectUnsaved = 0;
        f.ProjectChanged = 0;
        dialogs.AnswerModal(mrNone, [offsets](TForm& form) {
            auto& d = dynamic_cast<TFImp&>(form);
            EXPECT_TRUE(d.edtPrj->UserType("site.cpr"));
            d.edtOff->SetText(offsets);
            EXPECT_TRUE(d.AdvGlowButton1->UserClick());
        });
        ASSERT_TRUE(f.btnImport->UserClick());
    };
    import(off);
    EXPECT_EQ(f.ProjectFile, JoinPath(folder, "site"));
    EXPECT_EQ(f.ProjectFolder, folder);
    EXPECT_EQ(f.LabelPrjName->Hint(), folder);
    import("");
    EXPECT_EQ(f.ProjectFolder, DefaultProjectFolder());
    EXPECT_TRUE(DirectoryExists(DefaultProjectFolder()));
    EXPECT_EQ(f.ProjectName, "site");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ExchangeCommands, ConcentricArcListGoesOutWithTheAlignmentAndComesBackIntoItsGrid)
{
    Road = CreateTRoad();
    AddThreeElements(*Road);
    f.cbArcGrid2->SetChecked(true);
    const std::vector<std::vector<std::string>> rows = {{"BP", "0", "0"}, {"IP1", "100", "0", "500"}, {"EP", "200", "100"}};
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) f.ArcGrid2->SetCell(int(c), int(r) + 1, rows[r][c]);
    f.edIPArcSSta2->SetText("12.5");
    const std::string folder = Folder("cs");
    Export(JoinPath(folder, "cs.cpr"), 0, 1);
    const std::string rod = ReadBytes(JoinPath(folder, "cs.ROD"));
    const std::string tail = "CS\r\n12.5\r\n3\r\nBP,0,0\r\nIP1,100,0,500\r\nEP,200,100\r\n";
    ASSERT_GE(rod.size(), tail.size());
    EXPECT_EQ(rod.substr(rod.size() - tail.size()), tail);

    ResetProject(f);
    EXPECT_FALSE(f.cbArcGrid2->Checked());
    ProjectUnsaved = 0;
    f.ProjectChanged = 0;
    calls = dialogs.Calls().size();
    ImportDescriptor(JoinPath(folder, "cs.cpr"));
    ASSERT_NE(Road, nullptr);
    EXPECT_TRUE(HasConcentricElement(Road));
    EXPECT_TRUE(f.cbArcGrid2->Checked());
    EXPECT_FALSE(f.ArcGrid2->isHidden());
    EXPECT_EQ(f.edIPArcSSta2->Text(), "12.5");
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < 4; ++c)
            EXPECT_EQ(f.ArcGrid2->Cell(int(c), int(r) + 1), c < rows[r].size() ? rows[r][c] : "") << r << c;
}

TEST_F(ExchangeCommands, ARefusedComponentKeepsItsPartOfTheProject)
{
    MakeDesign();
    const int elements = Road->N;
    const std::string folder = Folder("bad");
    const std::string rod = JoinPath(folder, "bad.rod"), ele = JoinPath(folder, "bad.ele"),
                      sec = JoinPath(folder, "bad.sec"), sel = JoinPath(folder, "bad.sel");
    WriteBytes(rod, "Route V9\r\n1\r\n");
    WriteBytes(ele, "Elevation\r\n");
    WriteBytes(sec, "not a section file\r\n");
    WriteBytes(sel, "not a station file\r\n");

    // Unsaved work is asked about, also when only the temporary file holds it.
    f.ProjectChanged = 1;
    dialogs.AnswerMessage(IDNO);
    ASSERT_TRUE(f.btnImport->UserClick());
    EXPECT_EQ(Messages().back(), "열려진 프로젝트를 저장하지 않았습니다.\n\n새로운 프로젝트를 가져오겠습니까 ? ");

    dialogs.AnswerMessage(IDYES);
    dialogs.AnswerModal(mrNone, [](TForm& form) {
        auto& d = dynamic_cast<TFImp&>(form);
        EXPECT_TRUE(d.edtPrj->UserType("bad.cpr"));
        for (TButton* b : {d.AdvGlassButton8, d.AdvGlassButton7, d.AdvGlassButton6, d.AdvGlassButton5})
            EXPECT_TRUE(b->UserClick());
        EXPECT_EQ(EditFontColor(d.edtRod), clBlack);
        // A drawing typed for a section whose name is longer than the record holds.
        EXPECT_TRUE(d.SelGrid->UserEditCell(0, 1, std::string(300, 'n')));
        EXPECT_TRUE(d.SelGrid->UserEditCell(1, 1, "/d/long.dxf"));
        EXPECT_TRUE(d.AdvGlowButton1->UserClick());
    });
    for (const std::string& path : {rod, ele, sec, sel}) dialogs.AnswerFile(path);
    for (int i = 0; i < 6; ++i) dialogs.AnswerMessage(IDOK);
    calls = dialogs.Calls().size();
    ASSERT_TRUE(f.btnImport->UserClick());
    EXPECT_EQ(Messages(), (std::vector<std::string>{"열려진 프로젝트를 저장하지 않았습니다.\n\n새로운 프로젝트를 가져오겠습니까 ? ",
                                                    "선형 파일 가져오기를 실패했습니다.", "종단 파일 가져오기를 실패했습니다.",
                                                    "단면 파일이 아닙니다.", "단면 파일 가져오기를 실패했습니다.",
                                                    "단면 선택 파일이 아닙니다.",
                                                    "단면 선택 파일 가져오기를 실패했습니다."}));
    ASSERT_NE(Road, nullptr);
    EXPECT_EQ(Road->N, elements);
    EXPECT_EQ(Road->VN, 1);
    EXPECT_EQ(SectCount, 2);
    EXPECT_EQ(SelTable.Count, 2);
    ASSERT_EQ(SectDxfList.size(), 1u);
    EXPECT_EQ(SectDxfList[0].SectName, std::string(255, 'n')) << "cut to the record's field";
    EXPECT_EQ(f.ProjectFile, JoinPath(folder, "bad"));
    EXPECT_EQ(ProjectUnsaved, 1);

    // A profile without any alignment gets an empty one to live in.
    DeleteTRoad(Road);
    Road = nullptr;
    RoadPtr source = NewRoad();
    source->AddLineV(0, 10, 100, 12, 2);
    ASSERT_EQ(source->WriteElevation(ele.c_str()), 1);
    ProjectUnsaved = 0;
    f.ProjectChanged = 0;
    dialogs.AnswerModal(mrNone, [](TForm& form) {
        auto& d = dynamic_cast<TFImp&>(form);
        EXPECT_TRUE(d.edtPrj->UserType("only.cpr"));
        EXPECT_TRUE(d.AdvGlassButton7->UserClick());
        EXPECT_TRUE(d.AdvGlowButton1->UserClick());
    });
    dialogs.AnswerFile(ele);
    calls = dialogs.Calls().size();
    ASSERT_TRUE(f.btnImport->UserClick());
    EXPECT_TRUE(Messages().empty());
    ASSERT_NE(Road, nullptr);
    EXPECT_EQ(Road->N, 0);
    EXPECT_EQ(Road->VN, 1);
    EXPECT_NEAR(Road->CalcElev(50), 11.0, 1e-9);
}

TEST_F(ExchangeCommands, AnInfiniteStationIsRefusedOnImportAndNeverExported)
{
    // A station "1e400" was read as infinity, exported as "inf" and imported again as 0.
    MakeDesign();
    TwoOffsetRows();
    const std::string folder = Folder("inf");
    const std::string sel = JoinPath(folder, "inf.sel"), off = JoinPath(folder, "inf.off");
    WriteBytes(sel, "Shaftwise section of station data file\r\n0\r\n100,B\r\n1e400,B\r\nEnd\r\n");
    WriteBytes(off, "Tunnel OFFSET File\r\n0\r\n1e400,0.5,2\r\nEND\r\n");
    ProjectUnsaved = 0;
    f.ProjectChanged = 0;
    dialogs.AnswerModal(mrNone, [](TForm& form) {
        auto& d = dynamic_cast<TFImp&>(form);
        EXPECT_TRUE(d.edtPrj->UserType("inf.cpr"));
        for (TButton* b : {d.AdvGlassButton4, d.AdvGlassButton5}) EXPECT_TRUE(b->UserClick());
        EXPECT_TRUE(d.AdvGlowButton1->UserClick());
    });
    for (const std::string& path : {off, sel}) dialogs.AnswerFile(path);
    for (int i = 0; i < 2; ++i) dialogs.AnswerMessage(IDOK);
    calls = dialogs.Calls().size();
    ASSERT_TRUE(f.btnImport->UserClick());
    EXPECT_EQ(Messages(), (std::vector<std::string>{"지반고/좌우 옵셋 파일 가져오기를 실패했습니다.",
                                                    "단면 선택 파일 가져오기를 실패했습니다."}));
    ASSERT_EQ(SelTable.Count, 2);
    EXPECT_EQ(SelTable.Rows[1]->StaTo, 257.0);
    ASSERT_EQ(OffTable.Count, 2);
    EXPECT_EQ(OffTable.Rows[1]->Sta, 200.0);

    // Tables that hold one anyway (a damaged project file can give them) write neither file.
    SelTable.Rows[1]->StaTo = std::numeric_limits<double>::infinity();
    OffTable.Rows[1]->HOff = std::numeric_limits<double>::quiet_NaN();
    const std::string cpr = JoinPath(folder, "out.cpr");
    calls = dialogs.Calls().size();
    Export(cpr, 0, 0);
    EXPECT_EQ(Messages().back(), "선형파일 쓰기 성공\n종단파일 쓰기 성공\n이격파일 쓰기 실패\n단면파일 쓰기 성공"
                                 "\n단면선택파일 쓰기 실패\nIP 파일 쓰기 실패\n\n파일 내보내기 완료.");
    EXPECT_FALSE(FileExists(JoinPath(folder, "out.SEL")));
    EXPECT_FALSE(FileExists(JoinPath(folder, "out.OFF")));
}

// A section a .sec export could not hold (a display line only, in V3.0, which holds outlines
// only) was written with empty blocks and lost at the next export without a word. The export
// writes what the file can hold and names in its summary each section it leaves out, wholly or
// in part.
TEST_F(ExchangeCommands, TheExportNamesTheSectionsItsSectionFileCannotHold)
{
    MakeDesign();
    TSeg line;
    line.SetLine(0, 2, -2, 2);
    SectList[FindSectIndex("표시선만", true)]->Insert(1, -1, 1, line, -1);
    line.SetLine(0, -1, 3, -1);
    SectList[FindSectIndex("B", false)]->Insert(2, -1, 1, line, 1);
    const std::string folder = Folder("partial");
    const std::string cpr = JoinPath(folder, "set.cpr");
    calls = dialogs.Calls().size();
    Export(cpr, 0, 1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "선형파일 쓰기 성공\n종단파일 쓰기 성공\n이격파일 쓰지 않음 (이격 자료가 없습니다)\n단면파일 쓰기 성공"
                             "\n단면 \"B\": V3.0 단면파일은 외곽선만 담으므로 바닥선은 쓰지 않았습니다."
                             "\n단면 \"표시선만\": V3.0 단면파일은 외곽선만 담으므로 표시선뿐인 이 단면은 쓰지 않았습니다."
                             "\n단면선택파일 쓰기 성공\nIP 파일 쓰기 실패\n\n파일 내보내기 완료.");
    EXPECT_EQ(dialogs.Calls().back().caption, "주의");
    // The file holds the two outlines, and says so in its count.
    const std::string sec = ReadBytes(JoinPath(folder, "set.SEC"));
    EXPECT_EQ(sec.rfind("Tunnel V3.0 section data file\r\n2\r\n", 0), 0u) << sec;
    EXPECT_EQ(sec.find(Utf8ToCp949("#표시선만")), std::string::npos);
    // V7.5 holds every section whole: nothing to name.
    calls = dialogs.Calls().size();
    Export(cpr, 0, 0);
    EXPECT_EQ(Messages().back(), "선형파일 쓰기 성공\n종단파일 쓰기 성공\n이격파일 쓰지 않음 (이격 자료가 없습니다)"
                                 "\n단면파일 쓰기 성공\n단면선택파일 쓰기 성공\nIP 파일 쓰기 실패\n\n파일 내보내기 완료.");
}

TEST_F(ExchangeCommands, OffsetsIPDataAndVIPsGoOutAndComeBack)
{
    MakeDesign();
    // The file keeps the first row's station only: its offsets are zero.
    TwoOffsetRows();
    // An alignment made from the clothoid IP grid sends its IP report.
    f.lblIPType->SetTag(1);
    f.cbIPType->SetItemIndex(0);
    IPList.resize(2);
    IPList[0].N = 1000, IPList[0].E = 2000, IPList[0].Sta = 500;
    IPList[1].N = 1100, IPList[1].E = 2100, IPList[1].Sta = 700;
    const std::string folder = Folder("outin");
    const std::string cpr = JoinPath(folder, "set.cpr");
    Export(cpr, 0, 0);
    EXPECT_EQ(Messages().back(), "선형파일 쓰기 성공\n종단파일 쓰기 성공\n이격파일 쓰기 성공\n단면파일 쓰기 성공"
                                 "\n단면선택파일 쓰기 성공\nIP 파일 쓰기 성공\n\n파일 내보내기 완료.");
    EXPECT_EQ(ReadBytes(JoinPath(folder, "set.OFF")),
              "Tunnel OFFSET File\r\n0.0000\r\n200.0000,0.7500,-1.5000\r\nEND\r\n");
    EXPECT_EQ(ReadBytes(JoinPath(folder, "set.IPT")).rfind("IP1  (1000.0000,2000.0000)   STA = 500.0000\r\n", 0), 0u);
    // Ovoid IPs send the IPT2 file of the grid; an alignment typed as elements sends none.
    const std::vector<std::vector<std::string>> ips = {
        {"BP", "1000", "2000"}, {"IP1", "1100", "2100", "300", "100", "100"}, {"EP", "1200", "2300"}};
    for (std::size_t r = 0; r < ips.size(); ++r)
        for (std::size_t c = 0; c < ips[r].size(); ++c)
            f.HIPGrid->SetCell(static_cast<int>(c), static_cast<int>(r) + 1, ips[r][c]);
    f.edIPSSta->SetText("500");
    std::filesystem::remove(JoinPath(folder, "set.IPT"));
    for (int mark : {2, 0}) {
        f.lblIPType->SetTag(mark);
        Export(cpr, 0, 0);
        EXPECT_NE(Messages().back().find(mark == 2 ? "IP 파일 쓰기 성공" : "IP 파일 쓰기 실패"), std::string::npos) << mark;
        EXPECT_EQ(FileExists(JoinPath(folder, "set.IPT")), true) << mark;
    }

    // Back in: offsets replace the table, a clothoid report with turning signs
    // gives positive radii, the VIP list fills its grid.
    const std::string ipt = JoinPath(folder, "in.ipt"), vpt = JoinPath(folder, "in.vpt");
    WriteBytes(ipt, kClothoidReport);
    WriteBytes(vpt, "V1  (100,50)\r\nV2  (200,52)  Curve L = 40\r\nV3  (300,51)\r\n");
    OffTable.Clear();
    f.cbIPType->SetItemIndex(2);
    ProjectUnsaved = 0;
    f.ProjectChanged = 0;
    auto import = [&](const std::string& off, std::vector<int> answers) {
        dialogs.AnswerModal(mrNone, [](TForm& form) {
            auto& d = dynamic_cast<TFImp&>(form);
            EXPECT_TRUE(d.edtPrj->UserType("in.cpr"));
            for (TButton* b : {d.AdvGlassButton4, d.AdvGlassButton3, d.AdvGlassButton10}) EXPECT_TRUE(b->UserClick());
            EXPECT_TRUE(d.cbIPType->UserChoose(0));
            EXPECT_TRUE(d.AdvGlowButton1->UserClick());
        });
        for (const std::string& path : {off, ipt, vpt}) dialogs.AnswerFile(path);
        for (int answer : answers) dialogs.AnswerMessage(answer);
        calls = dialogs.Calls().size();
        ASSERT_TRUE(f.btnImport->UserClick());
    };
    // The IP grid holds the exported IPs: laying it out for the report asks first.
    const std::string askType = "현재 자료가 있습니다. IP유형을 바꾸면 자료가 모두 삭제 됩니다.\n\n IP 유형을 바꾸겠습니까 ?";
    import(JoinPath(folder, "set.OFF"), {IDYES});
    EXPECT_EQ(Messages(), std::vector<std::string>{askType});
    ASSERT_EQ(OffTable.Count, 2);
    EXPECT_DOUBLE_EQ(OffTable.Rows[1]->Sta, 200.0);
    EXPECT_DOUBLE_EQ(OffTable.Rows[1]->HOff, -1.5);
    EXPECT_EQ(f.cbIPType->ItemIndex(), 0);
    EXPECT_EQ(f.HIPGrid->Cell(3, 0), "R");
    EXPECT_EQ(f.HIPGrid->Cell(0, 2), "IP2");
    EXPECT_EQ(f.HIPGrid->Cell(3, 2), "300.0000");
    EXPECT_EQ(f.VGrid->Cell(3, 2), "40");

    // A refused offset file is said so and the offsets stay.
    const std::string bad = JoinPath(folder, "bad.off");
    WriteBytes(bad, "Tunnel OFFSET File\r\n1000,0.5,2\r\n1100,1\r\nEND\r\n");
    ProjectUnsaved = 0;
    f.ProjectChanged = 0;
    // The IP report is of the type the page now shows: it replaces the list without a question.
    import(bad, {IDOK});
    EXPECT_EQ(Messages(), (std::vector<std::string>{"지반고/좌우 옵셋 파일 가져오기를 실패했습니다."}));
    ASSERT_EQ(OffTable.Count, 2);
    EXPECT_DOUBLE_EQ(OffTable.Rows[1]->VOff, 0.75);
}

TEST_F(ExchangeCommands, TheImportDialogReadsADescriptorAndListsTheSectionDrawings)
{
    MakeDesign();
    const std::string folder = Folder("dialog");
    const std::string cpr = JoinPath(folder, "d.cpr");
    Export(cpr, 0, 0);
    WriteBytes(JoinPath(folder, "d.ipt"), "x");  // found by the alignment file's name
    dialogs.AnswerModal(mrCancel, [&](TForm& form) {
        auto& d = dynamic_cast<TFImp&>(form);
        EXPECT_EQ(d.Caption(), "프로젝트 가져오기");
        EXPECT_EQ(d.cbIPType->ItemIndex(), 0);
        EXPECT_EQ(d.SelGrid->RowCount(), 10);
        EXPECT_TRUE(d.AdvGlassButton9->UserClick());
        EXPECT_EQ(d.edtPrj->Text(), "d.cpr");
        EXPECT_EQ(d.edtRod->Text(), JoinPath(folder, "d.ROD"));
        EXPECT_EQ(EditFontColor(d.edtRod), clBlack);
        EXPECT_EQ(d.edtOff->Text(), JoinPath(folder, "d.OFF"));
        EXPECT_EQ(EditFontColor(d.edtOff), clRed) << "not written, so missing";
        EXPECT_EQ(d.edtIP->Text(), JoinPath(folder, "d.ipt"));
        EXPECT_EQ(d.edtVIP->Text(), "");
        // Both intervals listed (B without a drawing), the grid ending with an empty row.
        EXPECT_EQ(d.SelGrid->RowCount(), 4);
        EXPECT_EQ(d.SelGrid->Cell(0, 2), "B");
        EXPECT_EQ(d.SelGrid->Cell(1, 2), "");
        EXPECT_EQ(d.SelGrid->Cell(0, 1), "표준");
        EXPECT_EQ(d.SelGrid->Cell(1, 1), JoinPath(folder, "표준.dxf"));
        TColor brush = 0, font = 0;
        d.SelGrid->CellColors(1, 1, brush, font);
        EXPECT_EQ(font, clRed);
        WriteBytes(JoinPath(folder, "표준.dxf"), "0\nEOF\n");
        d.SelGrid->CellColors(1, 1, brush, font);
        EXPECT_EQ(font, clBlack);
        // The drawing cell is picked with its own button.
        EXPECT_TRUE(d.SelGrid->UserEllipsisClick(1, 1));
        EXPECT_EQ(d.SelGrid->Cell(1, 1), "/else/where.dxf");
    });
    dialogs.AnswerFile(cpr).AnswerFile("/else/where.dxf");
    const std::size_t before = SectDxfList.size();
    ASSERT_TRUE(f.btnImport->UserClick());
    EXPECT_EQ(SectDxfList.size(), before) << "a cancelled import changes nothing";
    EXPECT_EQ(f.ProjectFile, JoinPath(ProgramFolder(), "p.tpf"));
}

} // namespace

TEST_F(ExchangeCommands, DecliningTheNewIPLayoutOnImportKeepsTheIPGridAsItWas)
{
    MakeDesign();
    // A cubic-parabola IP list in its own layout.
    ASSERT_TRUE(f.cbIPType->UserChoose(1));
    TypeIPRows({{"BP", "0", "0"}, {"IP1", "500", "0", "300.0000", "60"}, {"IP2", "600", "400", "200.0000", "40"},
                {"EP", "900", "500"}});
    f.edIPSSta->SetText("0");
    const auto before = IPCells();

    // A clothoid report of three IPs, imported as the clothoid type.
    const std::string ipt = JoinPath(Folder("decline"), "in.ipt");
    WriteBytes(ipt, kClothoidReport);
    ImportIPReportFile(ipt, 0, {IDNO});
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "현재 자료가 있습니다. IP유형을 바꾸면 자료가 모두 삭제 됩니다.\n\n IP 유형을 바꾸겠습니까 ?"});
    // Neither the clothoid parameters in the X column nor the report's rows over the kept ones.
    EXPECT_EQ(f.cbIPType->ItemIndex(), 1);
    EXPECT_EQ(IPCells(), before);
    EXPECT_EQ(f.edIPSSta->Text(), "0");
}

// The question is about a change of type: a report of the type the page shows
// replaces the IP list without one, and none of the old rows stays behind it.
TEST_F(ExchangeCommands, ImportingAnIPReportOfTheSameTypeAsksNothing)
{
    MakeDesign();
    TypeIPRows({{"BP", "0", "0"}, {"IP1", "500", "0", "300.0000", "60", "60"},
                {"IP2", "600", "400", "200.0000", "40", "40"}, {"IP3", "700", "450", "250.0000"}, {"EP", "900", "500"}});
    const std::string ipt = JoinPath(Folder("same"), "in.ipt");
    WriteBytes(ipt, kClothoidReport);
    ImportIPReportFile(ipt, 0, {});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(f.cbIPType->ItemIndex(), 0);
    const std::vector<std::vector<std::string>> report = {
        {"BP", "1000", "2000", "", "", "", ""},
        {"IP2", "1100", "2100", "300.0000", "109.5445", "94.8683", ""},
        {"EP", "1200", "2300", "", "", "", ""},
        {"", "", "", "", "", "", ""},
        {"", "", "", "", "", "", ""}};
    const auto cells = IPCells();
    ASSERT_GE(cells.size(), 6u);
    EXPECT_EQ(std::vector<std::vector<std::string>>(cells.begin() + 1, cells.begin() + 6), report);
    EXPECT_EQ(f.edIPSSta->Text(), "500");
}
