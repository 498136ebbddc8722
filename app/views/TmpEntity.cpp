/*
 * Sizes an entity's coordinate arrays together, discarding whatever they held.
 */
#include "TmpEntity.h"

void TTmpEntity::SetCount(int n)
{
    if (n < 0)
        n = 0;
    Count = n;
    X.assign(n, 0.0);
    Y.assign(n, 0.0);
    Z.assign(n, 0.0);
    W.assign(n, 0.0);
}
