/*
 * Holds the two program-wide IP lists, empties them together, and resets a record's computed
 * values while its typed ones stay.
 */
#include "IPRecords.h"

std::vector<tagIP> IPList;
std::vector<tagIPSub> IPSubList;

void ResetAlignmentGlobals()
{
    IPList.clear();
    IPSubList.clear();
}

void tagIP::ClearComputed()
{
    tagIP fresh;
    fresh.Name = std::move(Name);
    fresh.Type = std::move(Type);
    fresh.N = N;
    fresh.E = E;
    fresh.R = R;
    fresh.R2 = R2;
    fresh.A1 = A1;
    fresh.A2 = A2;
    *this = std::move(fresh);
}
