/*
 * Reads a finite number out of a box's text, or warns the user and returns false.
 */
#include "StationBox.h"

#include "Dialogs.h"
#include "Format.h"
#include "ModelGlobals.h"

#include <cmath>

bool StationOfBox(const std::string& text, double& station, const std::string& what, bool whole)
{
    // Parsed into a local so that a refused text leaves `station` unchanged.
    double value = 0.0;
    const bool number = whole ? TryStrToFloat(text, value) : TryLeadingFloat(text, value);
    if (number && std::isfinite(value)) {
        station = value;
        return true;
    }
    const std::string name = !what.empty() ? what : IsShaft ? "높이" : "스테이션";
    MessageBox(name + " 값이 숫자가 아닙니다.", "주의", WarnFlags);
    return false;
}
