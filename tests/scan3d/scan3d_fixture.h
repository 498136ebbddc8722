// Alignments, section tables and offset tables the 3D tests build on, and independent checks of
// where a 3D point stands.
#ifndef SCAN3D_TEST_FIXTURE_H
#define SCAN3D_TEST_FIXTURE_H

#include "../model/model_fixture.h"

#include "Axis3D.h"
#include "ModelGlobals.h"

#include <string>
#include <vector>

// Line due north from (E 0, N 0) to station 100, then a right-hand circle of radius 100 about
// (E 100, N 100) to station 100 + 50 pi (E 100, N 200); grade line z = 10 + 0.01 sta.
inline void CurvedAlignment()
{
    Road = CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    ASSERT_TRUE(Road->AddCircle(100, 0, 100, 100 + 50 * kPi, 100, 200, 100, -1));
    ASSERT_TRUE(Road->AddLineV(0, 10, 300, 13, 1));
}

// Due north from (E 0, N 0), stations 0 to `length`, level at z = 10.
inline void StraightAlignment(double length = 100)
{
    Road = CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, length, 0, length, -1));
    ASSERT_TRUE(Road->AddLineV(0, 10, length, 10, 0));
}

inline void Offsets(const std::vector<TOffSeg> &rows)
{
    OffTable.Clear();
    for (const TOffSeg &r : rows)
        OffTable.AddRow(r);
}

inline void SectionRows(const std::vector<TSelSeg> &rows)
{
    SelTable.Clear();
    for (const TSelSeg &r : rows)
        SelTable.AddRow(r);
}

// Where a point stands against the alignment, found from its plan position: the station and
// offset of its foot, and its height above the profile.
struct AlignmentPlace {
    double sta = 0.0, offset = 0.0, height = 0.0;
};
inline AlignmentPlace PlaceOf(double E, double N, double Z, double profileAt0 = 10.0, double grade = 0.01)
{
    AlignmentPlace p;
    int idx = -1;
    p.sta = Road->CalcStation(E, N, p.offset, idx);
    p.height = Z - (profileAt0 + grade * p.sta);
    return p;
}

#endif
