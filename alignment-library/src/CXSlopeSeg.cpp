// Alinex: one cross-slope section (parts outward from the axis: width m, slope %, step m).
#include "Alinex.h"
#include "TRoad.h"

#include <cmath>

namespace {
// Distances this close to a part end are the end (2^-23).
constexpr double kEdgeTol = 1.1920928955078125e-07;
} // namespace

// An empty section has Count 0 and null arrays; CalcHeight and GetWidth then answer
// ALINEX_NOVALUE.
CXSlopeSeg::CXSlopeSeg() : Sta(ALINEX_NOVALUE), Count(0), Width(nullptr), DZ(nullptr), Slope(nullptr) {}

CXSlopeSeg::~CXSlopeSeg()
{
    delete[] Width;
    delete[] DZ;
    delete[] Slope;
}

// Resizing discards the old parts: the new arrays start at zero. A count of zero or less changes
// nothing.
void CXSlopeSeg::SetCount(int n)
{
    if (n <= 0)
        return;
    double *w = new double[static_cast<size_t>(n)]();
    double *dz = new double[static_cast<size_t>(n)]();
    double *sl = new double[static_cast<size_t>(n)]();
    delete[] Width;
    delete[] DZ;
    delete[] Slope;
    Width = w;
    DZ = dz;
    Slope = sl;
    Count = n;
}

// Walks outward, summing heights. With widths 3 and 2, slopes -2 and -4 and no steps, x = 4 gives
// -0.06 - 0.04 = -0.10. A part's step counts only from its outer end, so a joint returns the
// height after the step.
double CXSlopeSeg::CalcHeight(double x)
{
    if (Count < 1)
        return ALINEX_NOVALUE;
    double xs = 0.0, zs = 0.0;
    double xeLast = 0.0, zeLast = 0.0;
    for (int i = 0; i < Count; ++i) {
        xeLast += Width[i];
        zeLast += Width[i] * Slope[i] / 100.0 + DZ[i];
    }
    // Beyond the outer edge the height stays level at the edge's value.
    if (x > xeLast)
        return zeLast;
    for (int i = 0; i < Count; ++i) {
        const double xe = xs + Width[i];
        const double ze = zs + Width[i] * Slope[i] / 100.0 + DZ[i];
        if (std::fabs(xs - x) < kEdgeTol)
            return zs;
        if (std::fabs(xe - x) < kEdgeTol)
            return ze;
        if (xs < x && x < xe)
            return zs + Slope[i] * 0.01 * (x - xs);
        xs = xe;
        zs = ze;
    }
    return 0.0;
}

double CXSlopeSeg::GetWidth(int k)
{
    if (Count <= 0 || k >= Count)
        return ALINEX_NOVALUE;
    // Zero or a negative k means the full width; k = 1 adds parts 0 and 1.
    const int last = k <= 0 ? Count - 1 : k;
    double w = 0.0;
    for (int i = 0; i <= last; ++i)
        w += Width[i];
    return w;
}
