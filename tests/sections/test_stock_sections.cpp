// The stock section database items shipped in resources/SECTDB: the files are
// what make_sectdb writes, and each is an outline a user could have typed:
// halves from the crown on the axis, unbroken, arcs of at most 180 degrees, and
// whole again after the trip through the outline grids.
#include "BinaryIO.h"
#include "SectDb.h"
#include "SectGrid.h"
#include "StockSections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const std::string kResources = std::string(GALLERIX_TEST_DATA) + "/../../../resources";

constexpr double kJoint = 1e-9;  // metres: pieces built to meet, meet
constexpr double kGrid = 1e-4;   // metres: the grids show coordinates with 4 decimals

// Each piece starts where the one before ends, within `tol`.
bool Unbroken(const TSegList &half, double tol)
{
    for (std::size_t k = 1; k < half.size(); ++k)
        if (std::hypot(half[k].SX - half[k - 1].EX, half[k].SY - half[k - 1].EY) > tol) return false;
    return true;
}

TEST(StockSections, TheShippedFilesAreTheTable)
{
    const std::vector<TStockItem> items = StockSectionItems();
    ASSERT_EQ(items.size(), 17u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].Name, StockSectItems[i]);
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(LoadFile(SectDbItemPath(kResources, items[i].Name), bytes)) << items[i].Name;
        EXPECT_EQ(bytes, SectDbBytes(items[i].Left, items[i].Right)) << items[i].Name << ": run make_sectdb";
    }
}

TEST(StockSections, EachIsAnOutlineAUserCouldType)
{
    for (const TStockItem &item : StockSectionItems())
        for (int side : {-1, 1}) {
            const TSegList &half = side < 0 ? item.Left : item.Right;
            const std::string where = item.Name + (side < 0 ? " left" : " right");
            ASSERT_GE(half.size(), 2u) << where;
            EXPECT_EQ(half.front().SX, 0.0) << where;
            EXPECT_GT(half.front().SY, 3.0) << where;
            EXPECT_TRUE(Unbroken(half, kJoint)) << where;
            for (const TSeg &p : half) {
                EXPECT_GE(side * p.SX, -kJoint) << where;
                EXPECT_GE(side * p.EX, -kJoint) << where;
            }
            // Through the grid as the catalogue shows it, and read back as the apply reads it.
            for (TAngleUnit unit : {auDEG, auDMS}) {
                TSectTable t;
                ShowSectRows(t, side, unit, half);
                EXPECT_TRUE(CheckArcAngles(t, unit)) << where;
                TSegList back;
                ReadSectRows(t, side, unit, back);
                ASSERT_EQ(back.size(), half.size()) << where;
                for (std::size_t k = 0; k < half.size(); ++k)
                    for (auto [a, b] : {std::pair{back[k].SX, half[k].SX}, {back[k].SY, half[k].SY},
                                        {back[k].EX, half[k].EX}, {back[k].EY, half[k].EY}})
                        EXPECT_NEAR(a, b, kGrid) << where << " piece " << k;
                EXPECT_TRUE(CheckSegContinuity(back)) << where;
            }
        }
}

TEST(StockSections, HalvesMirrorEachOther)
{
    const std::vector<TStockItem> items = StockSectionItems();
    const auto mirrored = [](const TSegList &a, const TSegList &b) {
        if (a.size() != b.size()) return false;
        for (std::size_t k = 0; k < a.size(); ++k)
            if (std::fabs(a[k].SX + b[k].SX) > kJoint || std::fabs(a[k].SY - b[k].SY) > kJoint ||
                std::fabs(a[k].EX + b[k].EX) > kJoint || std::fabs(a[k].EY - b[k].EY) > kJoint)
                return false;
        return true;
    };
    for (std::size_t i = 0; i < 15; ++i) EXPECT_TRUE(mirrored(items[i].Left, items[i].Right)) << items[i].Name;
    // The section widened on one side, and its mirror image.
    EXPECT_FALSE(mirrored(items[15].Left, items[15].Right));
    EXPECT_TRUE(mirrored(items[15].Left, items[16].Right));
    EXPECT_TRUE(mirrored(items[15].Right, items[16].Left));
    EXPECT_LT(items[15].Left.back().EX, -items[15].Right.back().EX);
}

} // namespace
