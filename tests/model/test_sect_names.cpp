// Section names and the files that keep them: what a typed name, a name read from a file and a
// measured file's target may hold, how a long name is quoted and warned of, and that a measuring
// target keeps its section's whole name.
#include "TextCodec.h"
#include "model_fixture.h"

#include <string>
#include <vector>

namespace {

std::string Korean(int characters)  // two CP949 bytes each
{
    std::string s;
    for (int k = 0; k < characters; ++k) s += "단";
    return s;
}

bool Has(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

TEST(SectNameLimits, TypedNamesReadNamesAndMeasuredFilesEachHaveTheirLimit)
{
    struct Case {
        const char *what;
        std::string name;
        bool kept;         // read from a file: the project file holds it whole
        bool typed;        // typed: every file, the measured ones included, holds it whole
        const char *says;  // part of the refusal of the first limit that fails
    };
    const Case cases[] = {
        {"99 bytes", std::string(99, 'N'), true, true, ""},
        {"100 bytes", std::string(100, 'N'), true, false, "99 바이트(한글 49자)"},
        {"49 Korean", Korean(49), true, true, ""},
        {"50 Korean", Korean(50), true, false, "100 바이트"},
        {"150 bytes", std::string(150, 'N'), true, false, "150 바이트"},
        {"255 bytes", std::string(255, 'N'), true, false, "99 바이트"},
        {"127 Korean", Korean(127), true, false, "254 바이트"},
        {"256 bytes", std::string(256, 'N'), false, false, "255 바이트(한글 127자)"},
        {"128 Korean", Korean(128), false, false, "256 바이트"},
        {"a NUL inside", std::string("A\0B", 3), false, false, "0x00"},
        {"an en dash", "A\u20131", false, false, "U+2013"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string kept = SectNameStoredRefusal(c.name);
        const std::string typed = SectNameFileRefusal(c.name);
        EXPECT_EQ(kept.empty(), c.kept) << kept;
        EXPECT_EQ(typed.empty(), c.typed) << typed;
        EXPECT_TRUE(Has(c.kept ? typed : kept, c.says)) << (c.kept ? typed : kept);
        // The measured files refuse exactly the names longer than their field, saying both lengths.
        const std::string measured = MeasFileNameRefusal(c.name);
        const bool fitsMeasured = Utf8ToCp949(c.name).size() <= SectNameMaxBytes;
        EXPECT_EQ(measured.empty(), fitsMeasured) << measured;
        if (!fitsMeasured) {
            EXPECT_TRUE(Has(measured, std::to_string(Utf8ToCp949(c.name).size()) + " 바이트라")) << measured;
            EXPECT_TRUE(Has(measured, "99 바이트(한글 49자)")) << measured;
            EXPECT_TRUE(Has(measured, "NEZ")) << measured;
        }
    }
    // A drawing's name with a NUL is refused as a section's is: a fixed field would end it there.
    EXPECT_EQ(NameFileRefusal(std::string("a\0b.dxf", 7)), "파일에 쓸 수 없는 바이트가 있습니다: 0x00");
    EXPECT_EQ(NameFileRefusal("터널 B.dxf"), "");
}

TEST(SectNameLimits, ALongNameIsQuotedByBothEnds)
{
    const std::string shortName = "표준단면 A-1";
    EXPECT_EQ(QuotedName(shortName), "\"" + shortName + "\"");
    // Two names that differ only at their end stay apart, and neither makes a wide box.
    const std::string a = std::string(148, 'N') + "-1", b = std::string(148, 'N') + "-2";
    EXPECT_NE(QuotedName(a), QuotedName(b));
    EXPECT_TRUE(Has(QuotedName(a), "…NNNNNNNNNN-1\""));
    EXPECT_LT(QuotedName(a).size(), 50u);
    // Korean text is cut between characters only.
    const std::string k = QuotedName(Korean(60) + "끝");
    EXPECT_TRUE(IsValidUtf8(k)) << k;
    EXPECT_TRUE(Has(k, "단단단끝\"")) << k;
}

TEST(SectNameLimits, TheReadWarningNamesEveryLongSectionOnce)
{
    const std::string first = std::string(150, 'A'), second = Korean(60);
    const std::string text = LongSectNamesMessage({"짧은 단면", first, second, std::string(99, 'B')});
    EXPECT_TRUE(Has(text, QuotedName(first) + " (150 바이트)")) << text;
    EXPECT_TRUE(Has(text, QuotedName(second) + " (120 바이트)")) << text;
    EXPECT_FALSE(Has(text, "짧은 단면")) << text;
    EXPECT_FALSE(Has(text, std::string(99, 'B'))) << text;
    EXPECT_TRUE(Has(text, "99 바이트(한글 49자)")) << text;
    EXPECT_EQ(LongSectNamesMessage({"A", std::string(99, 'N')}), "");
    // A long list names ten and counts the others.
    std::vector<std::string> many;
    for (char c = 'a'; c < 'a' + 13; ++c) many.push_back(std::string(120, c));
    const std::string capped = LongSectNamesMessage(many);
    EXPECT_TRUE(Has(capped, QuotedName(many[9]))) << capped;
    EXPECT_FALSE(Has(capped, QuotedName(many[10]))) << capped;
    EXPECT_TRUE(Has(capped, "외 3개")) << capped;
}

using SectNames = ModelTest;

TEST_F(SectNames, SectionsReadWithLongNamesAreKeptAndWarnedOfOnce)
{
    const std::string longName(150, 'L');
    EXPECT_GE(AddCircleSection(longName, 0, 5.0), 0);
    EXPECT_GE(AddCircleSection("A", 0, 5.0), 0);
    EXPECT_EQ(FindSectIndex(std::string(255, 'M'), true), 2);
    ASSERT_EQ(SectCount, 3);
    EXPECT_TRUE(messages.empty());
    // Longer than the project file keeps: refused with the limit.
    EXPECT_EQ(FindSectIndex(std::string(256, 'M'), true), -1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(Has(messages[0].first, "256 바이트")) << messages[0].first;
    EXPECT_EQ(SectCount, 3);

    messages.clear();
    WarnOfLongSectNames();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].second, "주의");
    EXPECT_TRUE(Has(messages[0].first, QuotedName(longName))) << messages[0].first;
    EXPECT_TRUE(Has(messages[0].first, QuotedName(std::string(255, 'M')))) << messages[0].first;
    ClearSectList();
    AddCircleSection("A", 0, 5.0);
    messages.clear();
    WarnOfLongSectNames();
    EXPECT_TRUE(messages.empty());
}

// The target was made with the name cut to 99 bytes: it then named no section, so the section of
// a long name could not be drawn, measured against or checked.
TEST_F(SectNames, AMeasuringTargetKeepsItsSectionsWholeName)
{
    const std::string longName = std::string(140, 'L') + "-끝";
    AddCircleSection(longName, 1, 5.0);
    SelTable.Add(0, 100, longName, "");
    Road = CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    ASSERT_TRUE(Road->AddLineV(0, 50, 100, 50, 0));
    TSel2Meas t;
    ASSERT_EQ(MakeSel2Meas(1, &t, 40, false, false, ""), Sel2MeasBuilt);
    EXPECT_EQ(t.SectName, longName);
    EXPECT_EQ(FindSectIndex(t.SectName, false), 0);
    EXPECT_EQ(t.MaxY, 5.0);
    EXPECT_TRUE(messages.empty());
}

} // namespace
