// The stock outlines.
#include "StockSections.h"

#include "SectDb.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A right half built piece by piece from the crown, each arc running clockwise
// from where the last piece ends.
class THalf {
public:
    // The crown: an arc about (0, cy) from the top to `toDeg`.
    THalf &Crown(double r, double cy, double toDeg)
    {
        TSeg p;
        p.SetArc(r, 0.0, cy, 0.0, toDeg * kDeg);
        pieces_.push_back(p);
        return *this;
    }
    // An arc of radius r joining the last arc without a kink, to `toDeg`.
    THalf &Tangent(double r, double toDeg)
    {
        const TSeg &last = pieces_.back();
        const double a = last.EAzm;
        const double cx = last.EX - r * std::sin(a), cy = last.EY - r * std::cos(a);
        TSeg p;
        p.SetArc(r, cx, cy, a, toDeg * kDeg);
        pieces_.push_back(p);
        return *this;
    }
    // The invert: the arc joining the last arc without a kink and ending on the axis below.
    THalf &Invert()
    {
        const TSeg &last = pieces_.back();
        return Tangent(last.EX / std::sin(last.EAzm), 180.0);
    }
    THalf &LineTo(double x, double y)
    {
        TSeg p;
        p.SetLine(pieces_.back().EX, pieces_.back().EY, x, y);
        pieces_.push_back(p);
        return *this;
    }
    // A wall straight down to the floor height y, then the floor to the axis.
    THalf &WallAndFloor(double y) { return LineTo(pieces_.back().EX, y).LineTo(0.0, y); }
    THalf &Wall(double y) { return LineTo(pieces_.back().EX, y); }

    const TSegList &Pieces() const { return pieces_; }

private:
    TSegList pieces_;
};

// The left half as the mirror image of a right half.
TSegList Mirror(const TSegList &right)
{
    TSegList left;
    for (const TSeg &p : right) {
        TSeg m;
        if (p.Kind == 0)
            m.SetArc(p.Radius, -p.CX, p.CY, kTwoPi - p.SAzm, kTwoPi - p.EAzm);
        else
            m.SetLine(-p.SX, p.SY, -p.EX, p.EY);
        left.push_back(m);
    }
    return left;
}

TStockItem Symmetric(const char *name, const THalf &right)
{
    return {name, Mirror(right.Pieces()), right.Pieces()};
}

} // namespace

std::vector<TStockItem> StockSectionItems()
{
    // Three-centred arch whose wide left shoulder widens the left half.
    const THalf narrow = THalf().Crown(5.5, 0, 60).Tangent(3.0, 90).Wall(-1.5);
    const THalf wide = THalf().Crown(5.5, 0, 40).Tangent(6.5, 90).Wall(-1.5);
    std::vector<TStockItem> items = {
        // 1: one radius, straight walls.
        Symmetric(StockSectItems[0], THalf().Crown(5.6, 0, 90).Wall(-2.0)),
        Symmetric(StockSectItems[1], THalf().Crown(6.1, 0, 90).Wall(-2.4)),
        // 2: three-centred arch, straight walls.
        Symmetric(StockSectItems[2], narrow),
        Symmetric(StockSectItems[3], THalf().Crown(6.0, 0, 55).Tangent(3.5, 90).Wall(-1.8)),
        Symmetric(StockSectItems[4], THalf().Crown(6.5, 0, 50).Tangent(4.0, 90).Wall(-2.0)),
        // 3: horseshoe with an invert.
        Symmetric(StockSectItems[5], THalf().Crown(5.3, 0, 105).Tangent(1.2, 150).Invert()),
        // 4: three-centred arches, with an invert or a flat floor.
        Symmetric(StockSectItems[6], THalf().Crown(5.8, 0, 60).Tangent(4.2, 100).Tangent(1.0, 140).Invert()),
        Symmetric(StockSectItems[7], THalf().Crown(6.2, 0, 58).Tangent(4.6, 100).Tangent(1.0, 140).Invert()),
        Symmetric(StockSectItems[8], THalf().Crown(6.6, 0, 55).Tangent(5.0, 102).Tangent(1.2, 140).Invert()),
        Symmetric(StockSectItems[9], THalf().Crown(7.0, 0, 55).Tangent(5.2, 100).Tangent(1.2, 145).Invert()),
        Symmetric(StockSectItems[10], THalf().Crown(7.4, 0, 52).Tangent(5.6, 100).Tangent(1.5, 145).Invert()),
        Symmetric(StockSectItems[11], THalf().Crown(5.8, 0, 60).Tangent(4.2, 95).WallAndFloor(-2.0)),
        Symmetric(StockSectItems[12], THalf().Crown(6.6, 0, 55).Tangent(5.0, 95).WallAndFloor(-2.2)),
        // 5: circles, and a section widened on one side.
        Symmetric(StockSectItems[13], THalf().Crown(3.55, 0, 90).Tangent(3.55, 180)),
        Symmetric(StockSectItems[14], THalf().Crown(4.05, 0, 90).Tangent(4.05, 180)),
        {StockSectItems[15], Mirror(wide.Pieces()), narrow.Pieces()},
        {StockSectItems[16], Mirror(narrow.Pieces()), wide.Pieces()},
    };
    return items;
}
