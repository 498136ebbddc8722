// Design-section pieces (setters, orientation builders), sections and the section list order.
#include "model_fixture.h"

#include "TextCodec.h"

namespace {
struct LineCase {
    const char *what;
    double x1, y1, x2, y2;
    int result;
    double sx, sy, ex, ey; // expected piece (unused when result is 0)
};
} // namespace

TEST(ModelPieces, LineBuilderOrientsAboutTheOrigin)
{
    const LineCase cases[] = {
        {"on the axis, downwards", 0, 5, 0, -2, -1, 0, 5, 0, -2},
        {"on the axis, given upwards", 0, -2, 0, 5, -1, 0, 5, 0, -2},
        {"straddling the axis within 0.0001", -0.00005, 1, 0.00005, 1, -1, 0.00005, 1, -0.00005, 1},
        {"right crown line", 1, 5, 2, 4.5, 1, 1, 5, 2, 4.5},
        {"right crown line given outside in", 2, 4.5, 1, 5, 1, 1, 5, 2, 4.5},
        {"left crown line", -2, 4.5, -1, 5, -1, -1, 5, -2, 4.5},
        {"crossing the axis", -1, 0, 2, 0, 0, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        TSeg s;
        s.SortKey = 42.0; // marker: a refused piece stays as it was
        EXPECT_EQ(MakeSectLineSeg(s, c.x1, c.y1, c.x2, c.y2), c.result) << c.what;
        if (c.result == 0) {
            EXPECT_EQ(s.SortKey, 42.0) << c.what;
            continue;
        }
        EXPECT_EQ(s.Kind, 1) << c.what;
        EXPECT_NEAR(s.SX, c.sx, 1e-12) << c.what;
        EXPECT_NEAR(s.SY, c.sy, 1e-12) << c.what;
        EXPECT_NEAR(s.EX, c.ex, 1e-12) << c.what;
        EXPECT_NEAR(s.EY, c.ey, 1e-12) << c.what;
        EXPECT_NEAR(s.Length, std::hypot(c.ex - c.sx, c.ey - c.sy), 1e-12) << c.what;
        EXPECT_EQ(s.SortKey, 0.0) << c.what;
    }
}

TEST(ModelPieces, ArcBuilderOrientsAboutItsCentre)
{
    TSeg l, r, axis;
    EXPECT_EQ(MakeSectArcSeg(l, 5, 0, 0, 0, 5, -3, 4), -1);
    EXPECT_EQ(l.SAzm, 2 * kPi);
    EXPECT_NEAR(l.EAzm, 2 * kPi - std::atan2(3.0, 4.0), 1e-12); // 5.6397
    EXPECT_EQ(l.SX, 0.0);
    EXPECT_EQ(l.SY, 5.0);
    EXPECT_NEAR(l.EX, -3, 1e-12);
    EXPECT_NEAR(l.Length, 5 * std::atan2(3.0, 4.0), 1e-12);
    EXPECT_EQ(l.AzmMode, 1);
    EXPECT_EQ(MakeSectArcSeg(r, 5, 0, 0, 3, 4, 0, 5), 1);
    EXPECT_EQ(r.SAzm, 0.0);
    EXPECT_NEAR(r.EAzm, std::atan2(3.0, 4.0), 1e-12); // 0.6435
    EXPECT_EQ(MakeSectArcSeg(axis, 5, 0, 0, 0, 5, 0, -5), -1);
    EXPECT_EQ(axis.SAzm, 2 * kPi);
    EXPECT_EQ(axis.EAzm, kPi);
    EXPECT_EQ(axis.EX, 0.0); // snapped
    EXPECT_NEAR(axis.Length, 5 * kPi, 1e-12);
    TSeg keep;
    keep.Radius = 3;
    EXPECT_EQ(MakeSectArcSeg(keep, 5, 0, 0, -3, 4, 3, 4), 0);
    EXPECT_EQ(keep.Radius, 3);
}

TEST(ModelPieces, SettersSnapKeepAndMeasure)
{
    // An end point 0.00004 from the axis: SetArc snaps it to the axis, SetArcEx keeps it.
    const double a = std::asin(0.00004 / 10.0);
    TSeg s;
    s.SetArc(10, 0, 0, a, kPi / 2);
    EXPECT_EQ(s.SX, 0.0);
    EXPECT_EQ(s.AzmMode, 1);
    s.SetArcEx(10, 0, 0, a, kPi / 2, 1.25);
    EXPECT_NEAR(s.SX, 0.00004, 1e-12);
    EXPECT_EQ(s.AzmMode, 0);
    EXPECT_EQ(s.Angle, 1.25);
    // An arc sweeping 270 degrees gets the length of the complementary 90.
    s.SetArc(2, 0, 0, 0, 3 * kPi / 2);
    EXPECT_NEAR(s.Length, 2 * kPi / 2, 1e-12);
    s.SetArcFrom3Pts(5, 0, 0, 0.00004, 5, 5, 0);
    EXPECT_EQ(s.SX, 0.00004);
    EXPECT_NEAR(s.EAzm, kPi / 2, 1e-12);
    s.SetLine(0, 0, 3, 4);
    EXPECT_EQ(s.Length, 5.0);
    EXPECT_EQ(s.Radius, 0.0);
    EXPECT_EQ(s.Angle, 0.0);
    EXPECT_EQ(s.Kind, 1);
}

TEST_F(ModelTest, SectionListKeepsCp949ByteOrder)
{
    // "똠" lies outside the common syllable block: its CP949 code (8C 63) sorts before "가"
    // (B0 A1), while in UTF-8 "가" (EA B0 80) comes first.
    ASSERT_LT(CompareBytes("가", "똠"), 0);
    ASSERT_GT(CompareBytes(Utf8ToCp949("가"), Utf8ToCp949("똠")), 0);
    EXPECT_EQ(FindSectIndex("가", true), 0);
    EXPECT_EQ(FindSectIndex("똠", true), 0);
    EXPECT_EQ(FindSectIndex("B", true), 0);
    EXPECT_EQ(FindSectIndex("A", true), 0);
    EXPECT_EQ(FindSectIndex("C", true), 2);
    EXPECT_EQ(FindSectIndex("a", true), 3);
    EXPECT_EQ(FindSectIndex("AB", true), 1);
    std::vector<std::string> names;
    for (int i = 0; i < SectCount; ++i)
        names.push_back(SectList[i]->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "AB", "B", "C", "a", "똠", "가"}));
    EXPECT_EQ(SectCount, 7);
    EXPECT_EQ(FindSectIndex("B", true), 2); // existing: nothing created
    EXPECT_EQ(FindSectIndex("D", false), -1);
    EXPECT_EQ(FindSectIndex("변화구간", true), ZoneSectIndex);
    EXPECT_EQ(FindSectIndex("변화구간", false), ZoneSectIndex);
    EXPECT_EQ(SectCount, 7);
    EXPECT_TRUE(DeleteSect(0));
    EXPECT_EQ(SectCount, 6);
    EXPECT_EQ(SectList[0]->Name, "AB");
    EXPECT_FALSE(DeleteSect(6));
}

TEST(ModelSect, ListNumberingFollowsTheFileOrder)
{
    // (line kind, side, layer) -> list
    EXPECT_EQ(TSect::ListIndex(0, -1, 1), 0);  // outline left shotcrete
    EXPECT_EQ(TSect::ListIndex(0, -1, 0), 1);  // outline left excavation
    EXPECT_EQ(TSect::ListIndex(0, 1, 2), 5);   // outline right lining
    EXPECT_EQ(TSect::ListIndex(2, -1, 1), 6);  // bottom line comes before the display line
    EXPECT_EQ(TSect::ListIndex(1, 1, 0), 16);  // display line right excavation
    EXPECT_EQ(TSect::ListIndex(0, 0, 0), -1);
    EXPECT_EQ(TSect::ListIndex(3, 1, 0), -1);
}

TEST(ModelSect, InsertGetCountClear)
{
    TSect s;
    TSeg line, arc;
    line.SetLine(0, 5, -1, 4);
    line.Length = 99; // recomputed on insertion
    arc.SetArc(5, 0, 0, 2 * kPi, 1.5 * kPi);
    arc.Length = -1;
    EXPECT_EQ(s.InsertSeg(-1, 0, line, -1), 1);
    EXPECT_EQ(s.InsertSeg(0, 0, arc, -1), 1); // before the first
    EXPECT_EQ(s.InsertSeg(-1, -1, line, -1), -1);
    EXPECT_EQ(s.InsertSeg(-1, 0, line, 0), 1); // side 0: stored nowhere
    EXPECT_EQ(s.InsertSeg(-1, 3, line, 1), 1);
    EXPECT_EQ(s.InsertBottomSeg(-1, 0, line, -1), 1);
    EXPECT_EQ(s.InsertDisplaySeg(-1, 1, line, 1), 1);
    EXPECT_EQ(s.SegCount(0, -1), 2);
    TSeg out;
    ASSERT_EQ(s.GetSeg(0, out, -1, 0), 1);
    EXPECT_EQ(out.Kind, 0);
    EXPECT_NEAR(out.Length, 5 * kPi / 2, 1e-12);
    ASSERT_EQ(s.GetSeg(0, out, -1, 1), 1);
    EXPECT_NEAR(out.Length, std::sqrt(2.0), 1e-12);
    EXPECT_EQ(s.GetSeg(0, out, -1, 2), -1);
    EXPECT_EQ(s.GetSeg(3, out, -1, 0), -1);
    EXPECT_EQ(s.SegCount(3, -1), -1);
    EXPECT_EQ(s.SegCount(0, 0), -1);
    EXPECT_EQ(s.PieceCounts[1], 2); // left excavation outline
    EXPECT_EQ(s.PieceCounts[7], 1); // left excavation bottom line
    EXPECT_EQ(s.PieceCounts[15], 1); // right shotcrete display line

    EXPECT_EQ(s.Recount(0), 3);
    EXPECT_EQ(s.Recount(-1), 3); // outline and bottom line of 0, display line of 1
    EXPECT_EQ(s.Recount(5), 0);
    s.InsertSeg(-1, 0, line, 1);
    s.InsertSeg(-1, 2, line, -1);
    EXPECT_EQ(s.RecountOutline(0, 0), 3);
    EXPECT_EQ(s.RecountOutline(-1, -1), 3);
    EXPECT_EQ(s.RecountOutline(3, 1), 0);
    EXPECT_EQ(s.RecountDisplay(1, 1), 1);

    s.Name = "X";
    s.ClearSegs(0, 0);
    EXPECT_EQ(s.SegCount(0, -1), 0);
    EXPECT_EQ(s.SegCount(0, 1), 0);
    EXPECT_EQ(s.SegCount(2, -1), 1);
    EXPECT_EQ(s.BottomSegCount(0, -1), 1);
    s.ClearSegs(-1, 2);
    EXPECT_EQ(s.SegCount(2, -1), 0);
    EXPECT_EQ(s.Name, "X");
    s.ClearSegs(-1, -1);
    EXPECT_EQ(s.Name, "");
    EXPECT_EQ(s.Recount(-1), 0);
}

TEST(ModelSect, RecountOfABottomLineOnlySection)
{
    TSect s;
    TSeg line;
    line.SetLine(-1, -1, 0, -1);
    s.InsertBottomSeg(-1, 0, line, -1);
    EXPECT_EQ(s.Recount(-1), 1);
    EXPECT_EQ(s.RecountBottom(0, -1), 1);
    EXPECT_EQ(s.RecountOutline(-1, 0), 0);
}
