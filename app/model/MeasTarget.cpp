// Measuring target of a station.
#include "MeasTarget.h"

#include "ChangeZone.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "SectExtent.h"
#include "SectSelect.h"
#include "TRoad.h"

#include <cmath>

// Goes from the certain cases to the doubtful one: the second section stands after the step, a
// station without a step has no "after", and an only section is judged by which end of its
// interval lies at the station.
bool TargetAfterOffsetStep(double sta, bool second)
{
    if (second)
        return true;
    if (!OffTable.StepAt(sta))
        return false;
    std::string name, dxf;
    const int row = SelTable.GetSectAtSta(sta, name, dxf, false);
    // Looks for the interval holding the station, then for one beginning there as a second
    // section. If both exist, this is the first of two and stands before the step.
    if (row < 0 || SelTable.GetSectAtSta(sta, name, dxf, true) >= 0)
        return false;
    const TSelSeg &own = *SelTable.Rows[static_cast<std::size_t>(row)];
    // For an only interval from 100 to 200 with a step at each end, station 100 gives true here
    // and station 200 gives false below; the offsets taken are those inside the interval. A
    // station more than 0.001 from both ends falls through to the offset table.
    if (std::fabs(own.StaFrom - sta) < 0.001)
        return true;
    if (std::fabs(own.StaTo - sta) < 0.001)
        return false;
    // Where the section table cannot tell, the offset table's own row rather than the nothing
    // before it.
    return OffTable.BeginsWithStepAt(sta);
}

// The side of the step is decided at targetSta, not at sta, so points measured slightly before or
// behind the target (99.98 or 100.02 for a target at 100) are reduced with the same side as the
// target itself.
int TargetOffsets(double sta, double targetSta, bool second, double &hOff, double &vOff)
{
    return OffTable.GetOffForTarget(sta, targetSta, TargetAfterOffsetStep(targetSta, second), hOff, vOff);
}

// The checks run from the alignment to the set-out and the first that fails gives the code.
// Results are gathered in locals and copied only after the last check, so a target refused by a
// check holds just what Init left and the layer.
int MakeSel2Meas(int layer, TSel2Meas *target, double station, bool second, bool isShaft,
                 const std::string &settingsPath)
{
    if (!target)
        return Sel2MeasOtherFailure;
    target->Init();
    target->Layer = layer;
    try {
        // A shaft never touches Road, which may be null there. For the other case this test is
        // what allows the later uses of Road without a null check.
        if (!isShaft && (!Road || Road->GetSegIndex(station) < 0))
            return Sel2MeasOffAlignment;
        std::string name, dxf;
        if (SelTable.GetSectAtSta(station, name, dxf, second) < 0)
            return Sel2MeasNoInterval;
        const int index = FindSectIndex(name, false);
        if (index < 0)
            return Sel2MeasNoSection;
        // The zone has no fixed outline, so it must be built for this layer and station before its
        // pieces are counted and its extent is taken below.
        if (index == ZoneSectIndex && !CalcChangeZoneSect(layer, station, settingsPath))
            return Sel2MeasNoSection;
        if (GetSectSegCount(index, layer, 0) <= 0)
            return Sel2MeasNoOutline;
        double elev = 0.0;
        if (!isShaft) {
            if (Road->N <= 0)
                return Sel2MeasNoHorizontal;
            if (Road->VN <= 0)
                return Sel2MeasNoVertical;
            elev = Road->CalcElev(station);
            // NoValue is a marker handed back as it is, not a computed result, so an exact
            // comparison is right.
            if (elev == NoValue)
                return Sel2MeasNoElevation;
        }
        double minX, minY, maxX, maxY;
        CalcSectExtent(name, layer, minX, minY, maxX, maxY);
        double hOff = 0.0, vOff = 0.0;
        // A station the offset table does not cover is not refused: the target then stands on the
        // alignment itself, with both offsets 0.
        if (OffTable.Count > 0 && !TargetOffsets(station, station, second, hOff, vOff))
            hOff = vOff = 0.0;
        // In a shaft these stay 0, as does the elevation, so CentElev below is then just the
        // vertical offset.
        double E0 = 0.0, N0 = 0.0, E = 0.0, N = 0.0;
        if (!isShaft) {
            int idx;
            if (Road->SetOut(station, hOff, E0, N0, E, N, idx) != 1)
                return Sel2MeasSetOutFailed;
        }
        target->Sta = station;
        // The whole name, so that the target finds its section; a measured file that cannot hold
        // it is refused when it would be written (MeasFileNameRefusal).
        target->SectName = name;
        target->Layer = layer;
        target->MinX = minX;
        target->MinY = minY;
        target->MaxX = maxX;
        target->MaxY = maxY;
        target->AlignN = N0;
        target->AlignE = E0;
        target->CentN = N;
        target->CentE = E;
        target->HOff = hOff;
        target->VOff = vOff;
        target->Elev = elev;
        target->CentElev = elev + vOff;
        target->SetDateTimeNow();
        return Sel2MeasBuilt;
    } catch (...) {
        return Sel2MeasOtherFailure;
    }
}

// Offsets and extent are not compared here: stations 100.0000 and 100.0005 with equal layer,
// section and side are one target even if the design changed between them. SameTargetDesign
// answers that other question.
bool SamePointsTarget(const TGridTarget &a, const TGridTarget &b)
{
    if (!a.Set || !b.Set)
        return a.Set == b.Set;
    return std::fabs(a.Target.Sta - b.Target.Sta) <= 0.001 && a.Target.Layer == b.Target.Layer &&
           a.Target.SectName == b.Target.SectName && a.Second == b.Second;
}

// Compares exactly, without the 0.001 of SamePointsTarget: the same calculation on an unchanged
// design gives the same doubles, so the smallest difference is a change.
bool SameTargetDesign(const TSel2Meas &a, const TSel2Meas &b)
{
    return a.Sta == b.Sta && a.SectName == b.SectName && a.Layer == b.Layer && a.MinX == b.MinX &&
           a.MinY == b.MinY && a.MaxX == b.MaxX && a.MaxY == b.MaxY && a.AlignN == b.AlignN &&
           a.AlignE == b.AlignE && a.CentN == b.CentN && a.CentE == b.CentE && a.HOff == b.HOff &&
           a.VOff == b.VOff && a.Elev == b.Elev && a.CentElev == b.CentElev;
}

int DesignTargetOfFile(const TSel2Meas &file, bool isShaft, const std::string &settingsPath, TSel2Meas &design,
                       bool &second)
{
    // A shaft has no second side to tell apart, so its offsets always count as fitting.
    const auto sameOffsets = [&](const TSel2Meas &t) {
        return isShaft || (std::fabs(t.HOff - file.HOff) <= 0.001 && std::fabs(t.VOff - file.VOff) <= 0.001);
    };
    // Which side names the file's section is told from the table alone: a file is put against its
    // own side only, so that a transition zone beside its station that cannot be built (and says
    // so) has no say in it.
    std::string nameFirst, nameAfter, dxf;
    const bool firstNamed = SelTable.GetSectAtSta(file.Sta, nameFirst, dxf, false) >= 0 && nameFirst == file.SectName;
    const bool afterNamed =
        !isShaft && SelTable.GetSectAtSta(file.Sta, nameAfter, dxf, true) >= 0 && nameAfter == file.SectName;
    TSel2Meas first, after;
    int code = Sel2MeasOtherFailure;
    // The first side is also made when neither side names the file's section, so that there is a
    // code to report at the end.
    if (firstNamed || !afterNamed)
        code = MakeSel2Meas(file.Layer, &first, file.Sta, false, isShaft, settingsPath);
    const bool firstNames = code == Sel2MeasBuilt && first.SectName == file.SectName;
    const int afterCode =
        afterNamed ? MakeSel2Meas(file.Layer, &after, file.Sta, true, false, settingsPath) : Sel2MeasOtherFailure;
    const bool afterNames = afterCode == Sel2MeasBuilt && after.SectName == file.SectName;
    // The first section wins a tie, as it always has; the second where only its offsets fit.
    second = afterNames && (!firstNames || (!sameOffsets(first) && sameOffsets(after)));
    // Example: both sides name the section, the first has HOff 0.000, the second 0.200 and the
    // file 0.200, with equal VOff: only the second fits and is taken. If both or neither fitted,
    // the first would be.
    if (second) {
        design = after;
        return Sel2MeasBuilt;
    }
    design = first;
    if (firstNames)
        return Sel2MeasBuilt;
    // Only the second side named the section and it could not be used, so its code is the one that
    // explains the failure; the first side was not made at all.
    if (!firstNamed && afterNamed)
        return afterCode < 0 ? afterCode : Sel2MeasOtherFailure;
    // A code of Sel2MeasBuilt can arrive here when the target was built for another section than
    // the file names; it must not be returned as a success.
    return code < 0 ? code : Sel2MeasOtherFailure;
}

// The texts begin with a blank because they are put behind the station. Sel2MeasOtherFailure and
// any unlisted code get the default text.
std::string TargetFailureText(int code, const std::string &command)
{
    switch (code) {
    case -1: return " 스테이션별 단면이 없습니다.[" + command + "]";
    case -2: return " 단면이 없습니다.";
    case -3: return " 단면 타입이 없습니다.";
    case -4: return " 평면 선형이 없습니다.";
    case -5: return " 종단 선형이 없습니다.";
    case -6: return " 종단 선형에 선택된 스테이션이 없습니다.";
    case -7: return " 평면 선형에 선택된 스테이션이 없습니다.";
    case -8: return " 평면 선형에 없습니다.";
    default: return " 단면 선택 오류";
    }
}
