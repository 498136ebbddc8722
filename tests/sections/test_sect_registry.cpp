// Registered sections without the page: kind labels, names, storing pieces
// into a section, the list's entries and deleting entries.
#include "ModelGlobals.h"
#include "SectRegistry.h"
#include "model_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SectLabels, NineLabelsNameTheLayerAndLineKind)
{
    const char *labels[3][3] = {{"굴착", "쇼크리트", "라이닝"},
                                {"굴착_표시", "쇼크리트_표시", "라이닝_표시"},
                                {"굴착_바닥", "쇼크리트_바닥", "라이닝_바닥"}};
    for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) {
            EXPECT_EQ(SectKindLabel(l, k), labels[k][l]);
            int layer = -1, kind = -1;
            ASSERT_TRUE(ParseSectKindLabel(labels[k][l], layer, kind));
            EXPECT_EQ(layer, l);
            EXPECT_EQ(kind, k);
            EXPECT_EQ(SectLabelLayer(labels[k][l]), l);
        }
    int layer = 0, kind = 0;
    for (const char *other : {"", "굴착_", "바닥", "굴착 "}) EXPECT_FALSE(ParseSectKindLabel(other, layer, kind)) << other;
    EXPECT_EQ(SectKindLabel(3, 0), "");
    EXPECT_EQ(SectLabelLayer(""), -1);
    EXPECT_EQ(SectLabelLayer("바닥"), -1);
}

TEST(SectNames, EmptyAndReservedNamesAreRefused)
{
    EXPECT_EQ(SectNameRefusal(""), NoSectNameMessage);
    EXPECT_EQ(SectNameRefusal("\t"), NoSectNameMessage);
    EXPECT_NE(SectNameRefusal("변화구간").find("변화구간"), std::string::npos);
    for (const char *ok : {"A-1", "표준단면", " ", "변화구간2"}) EXPECT_EQ(SectNameRefusal(ok), "") << ok;
    // An en dash has no form in the files' code page: the message names it.
    const std::string dash = SectNameRefusal("A\u20131");
    EXPECT_NE(dash.find("\u2013"), std::string::npos) << dash;
    EXPECT_NE(dash.find("U+2013"), std::string::npos) << dash;
    // A name longer than the files keep: the message says the limit.
    EXPECT_EQ(SectNameRefusal(std::string(99, 'N')), "");
    EXPECT_NE(SectNameRefusal(std::string(100, 'N')).find("99 바이트"), std::string::npos);
}

class Store : public ModelTest {
protected:
    TSect &Section() { return *SectList[FindSectIndex("S", true)]; }
    TSegList left, right;
    int asked = 0;
    std::function<bool()> Answer(bool yes)
    {
        return [this, yes] {
            ++asked;
            return yes;
        };
    }
};

TEST_F(Store, PiecesAreAppendedOrReplacedAfterTheQuestion)
{
    CircleHalves(5, 0, left, right);
    TSect &s = Section();
    // One piece there already: appended to, without a question.
    TSeg one;
    one.SetLine(0, -5, 2, -5);
    s.InsertSeg(-1, 1, one, 1);
    EXPECT_EQ(StoreSectPieces(s, 1, 0, left, right, Answer(false)), TStoreResult::Stored);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(s.Count(0, 1, 1), 3);
    EXPECT_EQ(s.Count(0, 1, -1), 2);
    // Two or more: No keeps them, Yes replaces them.
    EXPECT_EQ(StoreSectPieces(s, 1, 0, {}, {one}, Answer(false)), TStoreResult::Declined);
    EXPECT_EQ(s.Count(0, 1, 1), 3);
    EXPECT_EQ(StoreSectPieces(s, 1, 0, {}, {one}, Answer(true)), TStoreResult::Stored);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(s.Count(0, 1, 1), 1);
    EXPECT_EQ(s.Count(0, 1, -1), 0);
    // Other layers and line kinds are left alone.
    EXPECT_EQ(StoreSectPieces(s, 2, 2, left, {}, Answer(false)), TStoreResult::Stored);
    EXPECT_EQ(s.Count(2, 2, -1), 2);
    EXPECT_EQ(s.Count(0, 1, 1), 1);
}

TEST_F(Store, OutlinesAndBottomLinesMustJoinUpDisplayLinesNeedNot)
{
    TSeg a, b;
    a.SetLine(0, 5, 3, 5);
    b.SetLine(3.5, 5, 3.5, 0);  // 0.5 m on
    TSect &s = Section();
    EXPECT_EQ(StoreSectPieces(s, 0, 0, {a, b}, {}, Answer(true)), TStoreResult::LeftGap);
    EXPECT_EQ(StoreSectPieces(s, 0, 2, {}, {a, b}, Answer(true)), TStoreResult::RightGap);
    EXPECT_EQ(StoreSectPieces(s, 0, 2, {a}, {a, b}, Answer(true)), TStoreResult::RightGap);
    EXPECT_EQ(s.Recount(-1), 0);
    EXPECT_EQ(StoreSectPieces(s, 0, 1, {a, b}, {}, Answer(true)), TStoreResult::Stored);
    EXPECT_EQ(StoreSectPieces(s, 0, 0, {}, {}, Answer(true)), TStoreResult::Empty);
    EXPECT_EQ(asked, 0);
}

TEST_F(Store, EntriesAndDeletion)
{
    CircleHalves(5, 0, left, right);
    AddCircleSection("B", 1, 5);
    AddSection("A", 0, left, right, left, right);
    StoreSectPieces(*SectList[FindSectIndex("A", false)], 2, 1, {}, right, {});
    const auto entries = SectListEntries();
    ASSERT_EQ(entries.size(), 2u);
    using E = std::pair<std::string, std::string>;
    EXPECT_EQ(entries[0], (std::vector<E>{{"A", "굴착"}, {"A", "라이닝_표시"}, {"A", "굴착_바닥"}}));
    EXPECT_EQ(entries[1], (std::vector<E>{{"B", "쇼크리트"}}));
    // One of several entries: the section stays; its last: the section goes.
    EXPECT_TRUE(DeleteSectPieces("A", "굴착_바닥"));
    EXPECT_EQ(GetSectSegCount(FindSectIndex("A", false), 0, 2), 0);
    EXPECT_FALSE(DeleteSectPieces("A", "굴착_"));
    EXPECT_FALSE(DeleteSectPieces("C", "굴착"));
    EXPECT_TRUE(DeleteSectPieces("B", "쇼크리트"));
    EXPECT_EQ(FindSectIndex("B", false), -1);
    EXPECT_EQ(SectCount, 1);
    // The transition zone is emptied, never indexed.
    ZoneLayer = 1;
    ZoneSegL = left;
    ZoneSectBefore = "A";
    EXPECT_TRUE(DeleteSectPieces("변화구간", "쇼크리트"));
    EXPECT_EQ(ZoneLayer, -1);
    EXPECT_TRUE(ZoneSegL.empty());
    EXPECT_EQ(ZoneSectBefore, "");
    EXPECT_EQ(SectCount, 1);
}

} // namespace
