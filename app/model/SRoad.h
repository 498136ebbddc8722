// Piece chain: a plane chain of line and arc pieces with running positions ("stations" along the
// chain, not alignment stations). Built on the fly from the halves of a design outline to project
// section points onto it, place points by position and offset, and intersect lines with it.
//
// Signed radius: > 0 the arc runs clockwise about its centre, < 0 counter-clockwise, 0 a line.
// Offsets are + on the right of the direction of travel; dir is the azimuth of that right normal.
#ifndef MODEL_SROAD_H
#define MODEL_SROAD_H

#include "TRoad.h" // Alinex records (DP4); not Alinex.h, whose CCW clashes with Geomex's
#include "TSeg.h"

#include <memory>
#include <vector>

class TSSegment {
public:
    double StaS = 0.0, StaE = 0.0;
    double SY = 0.0, SX = 0.0; // start point, y first
    double EY = 0.0, EX = 0.0; // end point, y first
    double Azm = 0.0;          // chord azimuth from start to end
    double Radius = 0.0;
    double Length = 0.0;
    double CY = 0.0, CX = 0.0; // arc centre, y first

    virtual ~TSSegment() = default;
    virtual void CalcLength() {}
    // Station of the foot of (x, y) on the piece, or NoValue when the foot is not on it.
    virtual double StaOffset(double x, double y, double &offset) { (void)x, (void)y, (void)offset; return 0.0; }
    // Point at a station (also off the piece, on its extension); true when on the piece.
    virtual bool PointAtSta(double sta, double &x, double &y, double &dir)
    {
        (void)sta, (void)x, (void)y, (void)dir;
        return false;
    }
};

class TSLine : public TSSegment {
public:
    void CalcLength() override;
    double StaOffset(double x, double y, double &offset) override;
    bool PointAtSta(double sta, double &x, double &y, double &dir) override;
};

class TSCircle : public TSSegment {
public:
    void CalcLength() override;
    double StaOffset(double x, double y, double &offset) override;
    bool PointAtSta(double sta, double &x, double &y, double &dir) override;
};

// The nearest outline point of a point: on a piece, or the joint of two pieces when the point lies
// in the fan beyond it, in the band of neither.
struct TChainNearest {
    double Sta = 0.0;        // position along the chain
    double Offset = 0.0;     // signed distance to it, + on the right
    int Index = -1;          // its piece; at a joint the piece that ends there
    bool Joint = false;      // the nearest point is the joint at the end of piece Index
    double JX = 0.0, JY = 0.0; // that joint
};

class TSRoad {
public:
    int Count = 0;
    std::vector<std::unique_ptr<TSSegment>> Pieces;
    double StartSta = 0.0;
    double TotalLength = 0.0;
    double RunLength = 0.0;

    bool AddLine(double x1, double y1, double x2, double y2, int index);
    bool AddArc(double x1, double y1, double x2, double y2, double R, double cx, double cy, int index);
    void Clear();
    void CalcStations();

    int FindSegAtSta(double sta) const;
    double FindNearestSeg(double x, double y, double &offset, int &index) const;
    // False when no piece accepts the point (or there are none).
    bool Nearest(double x, double y, TChainNearest &out) const;
    // Joints of consecutive pieces, and of the last and the first where the chain's ends meet (the
    // halves of a closed outline on the axis below). Joint k follows piece k.
    int JointCount() const;
    // The point of joint k and the right normals there of the pieces before and after it.
    void JointAt(int k, double &x, double &y, double &dirBefore, double &dirAfter) const;
    // Unit direction toward the right from the nearest outline point `at` of (x, y): the piece's
    // normal there, or in a joint's fan the line from the joint through the point (turned back
    // where the point lies on the left).
    void RightwardAt(const TChainNearest &at, double x, double y, double &ux, double &uy) const;
    int FindNearestSegNeg(double x, double y, double &sta, double &negOffset, int &index) const;
    double Project(double x, double y, double &footX, double &footY, double &offset, int &index) const;
    int PointAtStaOffset(double sta, double offset, double &footX, double &footY, double &x, double &y) const;
    int PointAtStaOffsetChk(double sta, double offset, double &footX, double &footY, double &x, double &y,
                            double &dir) const;
    void PointAtStaInRange(int first, int last, double sta, double &x, double &y, double &dir, int &index) const;
    int IntersectLineNearest(int sense, double x1, double y1, double x2, double y2, double &sta, double &x,
                             double &y, double &offset, int &index) const;
    int IntersectLineAll(int sense, int first, int last, double x1, double y1, double x2, double y2,
                         std::vector<DP4> &out) const;
    int IntersectSegNearest(double x1, double y1, double x2, double y2, double &sta, double &negOffset, int &index,
                            double &x, double &y) const;
};

// Outline chain of a section: the right half reversed, then the left half, so that it runs from
// the outer end of the right half over the crown to the outer end of the left half with the
// outside on its right. All its arcs run counter-clockwise.
void BuildOutlineChain(TSRoad &chain, const TSegList &left, const TSegList &right);

// Crossing of the segment P1-P2 nearest to P1 with the outline of the two halves.
bool CalcSectLineIntersect(const TSegList &left, const TSegList &right, double x1, double y1, double x2, double y2,
                           double &x, double &y);

#endif
