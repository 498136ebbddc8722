// Intersection-point records of the horizontal alignment input and the
// program-wide lists the IP reports read.
//
//   points (E, N) in metres; radii in metres, signed once the alignment is
//   computed (positive turning clockwise); stations in metres
#ifndef ALIGNMENT_IPRECORDS_H
#define ALIGNMENT_IPRECORDS_H

#include <array>
#include <string>
#include <vector>

// Element types of an IP and of the element table's column 0.
namespace ElemText {
inline constexpr const char* Line = "직선";
inline constexpr const char* Circle = "단곡선";
inline constexpr const char* Clothoid = "클로소이드";
inline constexpr const char* Ovoid = "난형곡선";
inline constexpr const char* Cubic = "3차포물선";
inline constexpr const char* Sine = "사인";
inline constexpr const char* Subway = "지하철";
inline constexpr const char* CubicCS = "3차포물선CS";
inline constexpr const char* ClothoidCS = "클로소이드CS";
inline constexpr const char* LineCS = "직선CS";
inline constexpr const char* CircleCS = "단곡선CS";
}  // namespace ElemText

// One IP of the clothoid/ovoid (type 0) and cubic-parabola (type 1) input.
// Name to R2 come from the grid; the rest is zeroed and filled by the
// computation of the alignment.
struct tagIP {
    std::string Name;
    std::string Type;   // ElemText: Line, Circle, Clothoid, Ovoid, Cubic, or empty
    double N = 0.0;
    double E = 0.0;
    double R = 0.0;     // signed by the computation for simple, clothoid and cubic IPs
    double R2 = 0.0;    // second radius of an ovoid
    double A1 = 0.0;    // entering clothoid parameter; type 1: the parabola's X
    double A2 = 0.0;    // exit clothoid parameter
    double Straight = 0.0;  // straight from the previous element's end to BTC
    double CL1 = 0.0, CL2 = 0.0;  // transition lengths
    double RL = 0.0;              // arc length
    double TL1 = 0.0, TL2 = 0.0;  // tangent lengths BTC-IP and IP-ETC
    double BCE = 0.0, BTCE = 0.0, ECE = 0.0, ETCE = 0.0;
    double BCN = 0.0, BTCN = 0.0, ECN = 0.0, ETCN = 0.0;
    double Sta = 0.0;  // station of BTC; first record: start station; last: end station

    void ClearComputed();
};

// One IP of the subway input: 38 numbers, by the index names below.
struct tagIPSub {
    enum Field : int {
        N = 0, E = 1,
        Rv = 2,          // radius of the computed curve
        Straight = 3,    // straight before BTC
        CL1 = 4, CL2 = 5,
        A2 = 6, A1 = 7,
        RL = 8, TL1 = 9, TL2 = 10,
        BCE = 11, BTCE = 12, ECE = 13, ETCE = 14,
        BCN = 15, BTCN = 16, ECN = 17, ETCN = 18,
        StartSta = 19,   // station where this IP's elements start
        REntered = 20,   // R as typed (absolute, then signed)
        L1 = 21, L2 = 22,  // L as typed, entering and exit side
        AOuter = 23,     // A'
        BInner = 24,     // B
        Gauge = 25,      // D
        IPSta = 26,
        IA = 27,         // D.MMSS
        BTCSta = 28, BC0Sta = 29, BCSta = 30, ECSta = 31, EC0Sta = 32, ETCSta = 33,
        Lc = 34,         // derived transition length
        Shift = 35,      // p of Rc
        Count = 38
    };
    std::array<double, Count> F{};
    double& operator[](int i) { return F.at(static_cast<std::size_t>(i)); }
    double operator[](int i) const { return F.at(static_cast<std::size_t>(i)); }
};

// The records of the last conversion of the IP grid, read by the IP reports.
extern std::vector<tagIP> IPList;
extern std::vector<tagIPSub> IPSubList;
// Both lists emptied, as at start.
void ResetAlignmentGlobals();

#endif
