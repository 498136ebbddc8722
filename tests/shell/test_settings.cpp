// The settings file: every key with its section and default, writes that keep
// the rest of the file, and failed writes that are told.
#include "IniProfile.h"
#include "Settings.h"
#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

struct KeyDefault {
    const char* section;
    const char* key;
    const char* def;
};

// The keys as the program's settings file has always held them.
const KeyDefault Expected[] = {
    {"PROJECT", "FOLDER", ""}, {"PROJECT", "NAME", ""}, {"PROJECT", "FILE", ""},
    {"PROJECT", "LIST1", ""}, {"PROJECT", "LIST2", ""}, {"PROJECT", "LIST3", ""}, {"PROJECT", "LIST4", ""},
    {"PROJECT", "LIST5", ""}, {"PROJECT", "LIST6", ""}, {"PROJECT", "LIST7", ""}, {"PROJECT", "LIST8", ""},
    {"PROJECT", "LIST9", ""}, {"PROJECT", "LASTDATE", ""}, {"PROJECT", "LASTTIME", ""},
    {"PROJECT", "LASTIPN", ""}, {"PROJECT", "LASTIPE", ""}, {"PROJECT", "LASTIPZ", ""},
    {"PROJECT", "LOCKINST", "0"},
    {"DISPLAY", "NorthView_rod", "1"}, {"DISPLAY", "NorthView_ele", "0"}, {"DISPLAY", "NorthView_sec", "0"},
    {"DISPLAY", "ScaleBarView_rod", "1"}, {"DISPLAY", "ScaleBarView_ele", "0"}, {"DISPLAY", "ScaleBarView_sec", "0"},
    {"DISPLAY", "GridView_rod", "1"}, {"DISPLAY", "GridView_ele", "0"}, {"DISPLAY", "GridView_sec", "0"},
    {"DISPLAY", "SZ_rod", "0"}, {"DISPLAY", "SZ_ele", "0"}, {"DISPLAY", "SZ_sec", "0"},
    {"DISPLAY", "INC_rod", "0"}, {"DISPLAY", "INC_ele", "0"}, {"DISPLAY", "INC_sec", "0"},
    {"DISPLAY", "GridSelDI", "0"}, {"DISPLAY", "PRTINT_TBM", "0"}, {"DISPLAY", "GAP", "1"},
    {"DISPLAY", "FP_rod", "3"}, {"DISPLAY", "FP_ele", "3"}, {"DISPLAY", "FP_3d", "3"},
    {"DISPLAY", "TH_rod", "5"}, {"DISPLAY", "TH_ele", "5"}, {"DISPLAY", "TH_3d", "-1"},
    {"DISPLAY", "ML_3d", "0.5"}, {"DISPLAY", "ML_3d_CNT", "150"}, {"DISPLAY", "ML_VARCNT", "-1"},
    {"DISPLAY", "YG_NO", "0"},
    {"PRINT", "T1", "__"}, {"PRINT", "T2", "__"}, {"PRINT", "T3", "__"}, {"PRINT", "T4", "__"}, {"PRINT", "T5", "__"},
    {"PRINT", "STADIFFCOLOR", "255"}, {"PRINT", "YGCOLOR", "0"}, {"PRINT", "MGCOLOR", "0"},
    {"PRINT", "TECOLOR", "0"}, {"PRINT", "TSCOLOR", "16711680"}, {"PRINT", "TLCOLOR", "255"},
    {"PRINT", "CLCOLOR", "0"}, {"PRINT", "STADIFFVIEW", "0"}, {"PRINT", "DXFVIEW", "0"},
    {"PRINT", "E_VIEW", "0"}, {"PRINT", "S_VIEW", "0"}, {"PRINT", "L_VIEW", "0"}, {"PRINT", "BT_VIEW", "0"},
    {"PRINT", "AD_VIEW", "0"}, {"PRINT", "PRTSCALE", "0"}, {"PRINT", "PRTCX", "0"}, {"PRINT", "PRTCY", "0"},
    {"PRINT", "PRTPTSIZERATE", "100"}, {"PRINT", "PG_DATA_CNT", "28"},
    {"INSTINFO", "MAKERNO", "0"}, {"INSTINFO", "MODELNO", "0"}, {"INSTINFO", "MAKER", "Leica"},
    {"INSTINFO", "MODEL", "TC"}, {"INSTINFO", "PORT", ""}, {"INSTINFO", "BAUD", ""}, {"INSTINFO", "DATABIT", ""},
    {"INSTINFO", "STOPBIT", ""}, {"INSTINFO", "PARITY", ""}, {"INSTINFO", "FLOW", ""}, {"INSTINFO", "ISCR", ""},
    {"INSTINFO", "CRK", ""}, {"INSTINFO", "WAITTIME", ""},
    {"SETSTALIST", "INC", "0.0"}, {"SETSTALIST", "INCCHAIN", "20"}, {"SETSTALIST", "ISSELSECT", "1"},
};

const SettingKey* Find(const std::string& section, const std::string& key)
{
    for (const SettingKey& k : AllSettingKeys())
        if (section == k.Section && key == k.Key) return &k;
    return nullptr;
}

TEST(Settings, EveryKeyReadsItsDefaultFromAMissingFile)
{
    OwnProgramFolder home;
    const std::string file = FreshSettingsFile();
    EXPECT_EQ(AllSettingKeys().size(), std::size(Expected));
    for (const KeyDefault& e : Expected) {
        const SettingKey* k = Find(e.section, e.key);
        ASSERT_NE(k, nullptr) << e.section << " " << e.key;
        EXPECT_EQ(ReadSetting(file, *k), e.def) << e.key;
    }
    // Buffers: 10 bytes for the lock and the station-list keys, 80 for the instrument.
    WriteBytes(file, "[PROJECT]\nLOCKINST=123456789012\n[INSTINFO]\nMAKER=" + std::string(100, 'm') + "\n");
    EXPECT_EQ(ReadSetting(file, Setting::LOCKINST), "123456789");
    EXPECT_EQ(ReadSetting(file, Setting::MAKER), std::string(79, 'm'));
}

TEST(Settings, WritesGoUnderTheirSectionAndKeepUnknownLines)
{
    OwnProgramFolder home;
    const std::string file = FreshSettingsFile();
    WriteBytes(file,
               "; kept comment\r\n"
               "[OTHER]\r\n"
               "Unknown=value with = sign\r\n"
               "\r\n"
               "[display]\r\n"
               "northview_rod=0\r\n"
               "Mystery=42\r\n");
    EXPECT_TRUE(WriteSettingFlag(file, Setting::NorthView_rod, true));
    EXPECT_TRUE(WriteSetting(file, Setting::T1, "제목 하나"));
    EXPECT_TRUE(WriteSetting(file, Setting::LASTIPN, ""));
    EXPECT_TRUE(WriteSetting(file, Setting::INCCHAIN, "25"));
    // The existing key keeps its spelling; new sections are appended; an empty value stays as "key=".
    const std::string expected =
        "; kept comment\r\n"
        "[OTHER]\r\n"
        "Unknown=value with = sign\r\n"
        "\r\n"
        "[display]\r\n"
        "northview_rod=1\r\n"
        "Mystery=42\r\n"
        "[PRINT]\r\n"
        "T1=제목 하나\r\n"
        "[PROJECT]\r\n"
        "LASTIPN=\r\n"
        "[SETSTALIST]\r\n"
        "INCCHAIN=25\r\n";
    EXPECT_EQ(ReadBytes(file), expected);
    // Names match without regard to case: "List2" is LIST2.
    EXPECT_TRUE(WritePrivateProfileString("PROJECT", "List2", "b.tpf", file));
    EXPECT_EQ(ReadSetting(file, RecentListKey(2)), "b.tpf");
}

TEST(Settings, FlagsAreReadThroughTheirLeadingNumber)
{
    OwnProgramFolder home;
    const std::string file = FreshSettingsFile();
    WriteBytes(file, "[DISPLAY]\nNorthView_ele=2\nScaleBarView_ele=-1\nGridView_ele=yes\nSZ_ele=12.5m\nINC_ele=abc\n");
    const TViewFlags f = ReadViewFlags(file, TViewKind::Profile);
    EXPECT_TRUE(f.NorthArrow);   // 2 >= 1
    EXPECT_FALSE(f.ScaleBar);    // -1 < 1
    EXPECT_FALSE(f.Grid);        // no number: 0
    EXPECT_DOUBLE_EQ(f.ScaleBarLength, 12.5);
    EXPECT_DOUBLE_EQ(f.GridStep, 0.0);
}

// A decimal setting that is not finite reads as its default: read as infinity it reached the views
// (a grid step or scale bar of no end) and was written back as "INF".
TEST(Settings, ADecimalThatIsNotFiniteReadsAsItsDefault)
{
    OwnProgramFolder home;
    const std::string file = FreshSettingsFile();
    for (const char* bad : {"1e400", "-1e309", "inf", "-Infinity", "nan", " 1E999 m", "1.#INF", "-1.#INF",
                            "1.#IND", "1.#QNAN", "-1.#IND00"}) {
        SCOPED_TRACE(bad);
        WriteBytes(file, std::string("[DISPLAY]\nSZ_ele=") + bad + "\nINC_ele=" + bad + "\nGAP=" + bad + "\n");
        const TViewFlags f = ReadViewFlags(file, TViewKind::Profile);
        EXPECT_EQ(f.ScaleBarLength, 0.0);  // the keys' default "0"
        EXPECT_EQ(f.GridStep, 0.0);
        EXPECT_EQ(ReadSettingFloat(file, Setting::GAP), 1.0);
        EXPECT_EQ(ReadSettingFloat(file, Setting::GAP, "2.5"), 2.5);
    }
    // Any other value reads as before: its leading number, 0 for none.
    WriteBytes(file, "[DISPLAY]\nGAP=1.7976931348623157e308\nSZ_ele=abc\nINC_ele=-2.5x\n");
    EXPECT_EQ(ReadSettingFloat(file, Setting::GAP), 1.7976931348623157e308);
    EXPECT_EQ(ReadViewFlags(file, TViewKind::Profile).ScaleBarLength, 0.0);
    EXPECT_EQ(ReadViewFlags(file, TViewKind::Profile).GridStep, -2.5);
}

// A whole-number setting holding a value that is not finite keeps its default too: read through
// its digits, "1.#INF" turned a flag on.
TEST(Settings, AWholeNumberThatIsNotFiniteReadsAsItsDefault)
{
    OwnProgramFolder home;
    const std::string file = FreshSettingsFile();
    for (const char* bad : {"1.#INF", "-1.#IND", "1.#QNAN", "1e400", "inf", "nan"}) {
        SCOPED_TRACE(bad);
        WriteBytes(file, std::string("[DISPLAY]\nNorthView_ele=") + bad + "\nGridView_ele=" + bad + "\n");
        const TViewFlags f = ReadViewFlags(file, TViewKind::Profile);
        EXPECT_FALSE(f.NorthArrow);  // the key's default "0"
        EXPECT_FALSE(f.Grid);
        EXPECT_EQ(ReadSettingInt(file, Setting::GridView_ele, "7"), 7);
    }
    WriteBytes(file, "[DISPLAY]\nNorthView_ele=2\nGridView_ele=1.5\n");
    EXPECT_EQ(ReadSettingInt(file, Setting::NorthView_ele), 2);
    EXPECT_EQ(ReadSettingInt(file, Setting::GridView_ele, "7"), 1);
}

// A reader with a range keeps the default for a number outside it as for one that is not finite;
// a box shows the stored text itself when it would be read.
TEST(Settings, NumbersOutsideTheirReadersRangeReadAsTheDefault)
{
    OwnProgramFolder home;
    const std::string file = FreshSettingsFile();
    WriteBytes(file, "[DISPLAY]\nFP_3d=12\nML_3d_CNT=1.#INF\nGAP=-0.5\nTH_3d=2.50\nINC_rod=1e400\n");
    EXPECT_EQ(ReadSettingInt(file, Setting::FP_3d, "3", 0, 8), 3);
    EXPECT_EQ(ReadSettingInt(file, Setting::FP_3d, "3", 0, 12), 12);
    EXPECT_EQ(ReadSettingInt(file, Setting::ML_3d_CNT, "150", 1, 1000), 150);
    EXPECT_EQ(ReadSettingFloat(file, Setting::GAP, "1", 0, 10), 1.0);
    EXPECT_EQ(ReadSettingFloat(file, Setting::GAP, "1", -1, 10), -0.5);
    EXPECT_EQ(ReadSettingNumberText(file, Setting::TH_3d, "-1", false, 0.001, 100), "2.50");
    EXPECT_EQ(ReadSettingNumberText(file, Setting::TH_3d, "-1", false, 3, 100), "-1");
    EXPECT_EQ(ReadSettingNumberText(file, Setting::INC_rod, "100", false, 0, 1e300), "100");
    EXPECT_EQ(ReadSettingNumberText(file, Setting::ML_3d_CNT, "150", true, 1, 1000), "150");
    EXPECT_EQ(ReadSettingNumberText(file, Setting::ML_3d, "0.5", false, 0.001, 100), "0.5");  // missing
}

TEST(Settings, ViewFlagsDefaultToPlanOnAndTheOthersOff)
{
    OwnProgramFolder home;
    const std::string file = FreshSettingsFile();
    EXPECT_EQ(ReadViewFlags(file, TViewKind::Plan), (TViewFlags{true, true, true, 0.0, 0.0}));
    EXPECT_EQ(ReadViewFlags(file, TViewKind::Profile), TViewFlags{});
    EXPECT_EQ(ReadViewFlags(file, TViewKind::Section), TViewFlags{});
    // The section view reads and writes the _sec keys.
    ASSERT_TRUE(WriteViewFlags(file, TViewKind::Section, {true, false, true, 3.0, 4.0}));
    EXPECT_EQ(ReadBytes(file), "[DISPLAY]\nNorthView_sec=1\nScaleBarView_sec=0\nGridView_sec=1\n");
    EXPECT_EQ(ReadViewFlags(file, TViewKind::Section), (TViewFlags{true, false, true, 0.0, 0.0}));
}

TEST(Settings, AFailedWriteIsTold)
{
    OwnProgramFolder home;
    std::vector<std::string> told;
    SettingsFailureHandler previous =
        SetSettingsFailureHandler([&](const std::string& file, const SettingKey& key) {
            told.push_back(file + " " + key.Key);
        });
    const std::string bad = UnwritablePath();
    EXPECT_FALSE(WriteSetting(bad, Setting::GAP, "2"));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], bad + " GAP");
    // In a batch: told once, at its end, for the first key lost.
    told.clear();
    {
        SettingsWriteBatch batch;
        EXPECT_FALSE(WriteSetting(bad, Setting::T1, "a"));
        EXPECT_FALSE(WriteViewFlags(bad, TViewKind::Plan, {}));
        EXPECT_TRUE(told.empty());
        EXPECT_EQ(batch.Failures(), 4);
    }
    EXPECT_EQ(told, std::vector<std::string>{bad + " T1"});
    // A good write tells nothing.
    told.clear();
    EXPECT_TRUE(WriteSetting(FreshSettingsFile(), Setting::GAP, "2"));
    EXPECT_TRUE(told.empty());
    SetSettingsFailureHandler(previous);
}

} // namespace
