// Alinex: station of many plan points near one another, as TRoad::CalcStation gives it.
//
//   s station (m), o offset (m, positive right of increasing station); points as (E, N)
#ifndef ALINEX_TSTATIONINDEX_H
#define ALINEX_TSTATIONINDEX_H

#include "Alinex.h"
#include "TRoad.h"

#include <unordered_map>
#include <vector>

// CalcStation for many points near one another, as a point cloud has them: the elements' reach
// discs are taken once, and for each cell of a plan grid that a point falls in, the elements in
// the order of the nearest their disc comes to the cell. An element whose disc lies farther than
// the best offset found is not asked. The answers (station, offset, element, no-value) are
// exactly CalcStation's. Made for the road as it is: after its elements change, make a new index.
class ALINEX_API TStationIndex {
public:
    explicit TStationIndex(TRoad &road, double cellSize = 25.0);
    ~TStationIndex();
    TStationIndex(const TStationIndex &) = delete;
    TStationIndex &operator=(const TStationIndex &) = delete;
    double CalcStation(double E, double N, double &offset, int &idx);

private:
    struct TDisc {
        double cE, cN, r;
        bool known;
    };
    struct TCell {
        std::vector<double> bound;
        std::vector<int> index;
    };
    // Cells kept at most; points of further cells take the plain search.
    static constexpr size_t kMaxCells = 200000;
    // What the search of a line, arc or clothoid takes from the element alone, taken once.
    struct TPrepared;
    const TCell *CellAt(double E, double N);
    double Ask(size_t i, double E, double N, double &offset);

    TRoad *road_;
    double size_;
    double e0_ = 0.0, n0_ = 0.0;
    std::vector<TDisc> discs_;
    std::vector<TPrepared> prepared_;
    std::unordered_map<unsigned long long, TCell> cells_;
    unsigned long long lastKey_ = 0;
    const TCell *last_ = nullptr;
};

#endif
