// Transition-zone section.
#include "ChangeZone.h"

#include "Fingerprint.h"
#include "Format.h"
#include "Geomex.h"
#include "IniProfile.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "SectOutline.h"
#include "SectSelect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace {
const char *const kCaption = "주의";

int Fail(const std::string &text)
{
    ModelShowMessage(text, kCaption);
    return 0;
}

double TotalLength(const TSegList &l, const TSegList &r)
{
    double sum = 0.0;
    for (const TSeg &s : l)
        sum += s.Length;
    for (const TSeg &s : r)
        sum += s.Length;
    return sum;
}

// One step per 0.02 m of the longer of the two sections' lines; -1 when either has none.
long StepCountFromLengths(int before, int after, int layer, int lineKind)
{
    TSegList bl, br, al, ar;
    if (GetSectSegList(before, layer, lineKind, bl, br) < 1 || GetSectSegList(after, layer, lineKind, al, ar) < 1)
        return -1;
    const double steps = std::max(TotalLength(bl, br), TotalLength(al, ar)) / 0.02;
    if (!(steps < static_cast<double>(MaxZoneSteps)))
        return MaxZoneSteps; // also for a length that is not a number
    return static_cast<long>(steps);
}

// Interpolates corresponding samples linearly by station; false when linexy fails (code 0 for x,
// 1 for y in `which`).
bool Interpolate(const std::vector<tag3d0> &b, const std::vector<tag3d0> &a, double from, double to, double sta,
                 std::vector<tag3d0> &out, int &which)
{
    for (std::size_t i = 0; i < b.size(); ++i) {
        double v, x, y;
        if (!linexy(from, b[i].x, to, a[i].x, sta - from, 1, v, x)) {
            which = 0;
            return false;
        }
        if (!linexy(from, b[i].y, to, a[i].y, sta - from, 1, v, y)) {
            which = 1;
            return false;
        }
        out.push_back({x, y, sta});
    }
    return true;
}

void Join(const std::vector<tag3d0> &pts, TSegList &out)
{
    for (std::size_t i = 1; i < pts.size(); ++i) {
        TSeg s;
        s.SetLine(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y);
        out.push_back(s);
    }
}

void BuildBottomLine(int before, int after, int layer, double from, double to, double sta)
{
    const long n = StepCountFromLengths(before, after, layer, 2);
    if (n < 1)
        return;
    std::vector<tag3d0> bl, br, al, ar, il, ir;
    if (SampleSectOutline(before, layer, static_cast<int>(n), bl, br, true) < 1 ||
        SampleSectOutline(after, layer, static_cast<int>(n), al, ar, true) < 1)
        return;
    if (bl.empty() || br.empty() || al.empty() || ar.empty() || bl.size() != al.size() || br.size() != ar.size())
        return;
    int which = 0;
    if (!Interpolate(bl, al, from, to, sta, il, which) || !Interpolate(br, ar, from, to, sta, ir, which))
        return;
    Join(il, ZoneSegL_BT);
    Join(ir, ZoneSegR_BT);
}

// What the kept zone section was built from besides its layer and station. A table applied or a
// section registered since must not leave readings reduced against the old outline.
std::uint64_t KeptZoneDesign = 0;

void AddPieces(TFingerprint &f, int sect, int layer, int lineKind)
{
    TSegList l, r;
    f.Add(GetSectSegList(sect, layer, lineKind, l, r));
    for (const TSegList *list : {&l, &r}) {
        f.Add(static_cast<int>(list->size()));
        for (const TSeg &s : *list)
            f.Add(s);
    }
}

// The zone's interval and neighbours as the table gives them at `sta`, their outline and bottom
// line of `layer`, and the step setting's text; 0 when the table holds no zone there.
std::uint64_t ZoneDesign(int layer, double sta, const std::string &stepKey)
{
    double from = 0.0, to = 0.0;
    if (!SelTable.FindStartByName(sta, ZoneSectName, from) || !SelTable.FindEndByName(sta, ZoneSectName, to))
        return 0;
    std::string nameBefore, nameAfter, dxf;
    SelTable.GetSectAtSta(from - 0.01, nameBefore, dxf, false);
    SelTable.GetSectAtSta(to + 0.01, nameAfter, dxf, false);
    TFingerprint f;
    f.Add(from);
    f.Add(to);
    f.Add(nameBefore);
    f.Add(nameAfter);
    for (const std::string *name : {&nameBefore, &nameAfter}) {
        const int sect = FindSectIndex(*name, false);
        f.Add(sect);
        AddPieces(f, sect, layer, 0);
        AddPieces(f, sect, layer, 2);
    }
    f.Add(stepKey);
    return std::max<std::uint64_t>(f.Value(), 1);
}
} // namespace

int CalcChangeZoneSect(int layer, double sta, const std::string &settingsPath)
{
    const std::string key = GetPrivateProfileString("DISPLAY", "ML_VARCNT", "-1", 1024, settingsPath);
    const std::uint64_t design = ZoneDesign(layer, sta, key);
    if (std::fabs(sta - ZoneSta) < 0.00001 && layer == ZoneLayer && design == KeptZoneDesign)
        return 1;
    ResetZoneState();
    try {
        double from = 0.0, to = 0.0;
        if (!SelTable.FindStartByName(sta, ZoneSectName, from))
            return Fail("변화구간 단면 오류 - 0001");
        if (!SelTable.FindEndByName(sta, ZoneSectName, to))
            return Fail("변화구간 단면 오류 - 0002");

        std::string nameBefore, nameAfter, dxf;
        if (SelTable.GetSectAtSta(from - 0.01, nameBefore, dxf, false) < 0)
            return Fail("전 단면이 없습니다.");
        if (SelTable.GetSectAtSta(to + 0.01, nameAfter, dxf, false) < 0)
            return Fail("후 단면이 없습니다.");
        const int before = FindSectIndex(nameBefore, false), after = FindSectIndex(nameAfter, false);
        if (before < 0 || after < 0)
            return Fail("단면이 없습니다.");

        // A count that is not finite ("1.#INF", "1e400") is no count: read through its digits it gave 1.
        const std::optional<double> set = SettingNumber(key, true, 1, static_cast<double>(MaxZoneSteps));
        const long n = set ? static_cast<long>(*set) : StepCountFromLengths(before, after, layer, 0);
        if (n < 1)
            return 0; // no outline to sample, or both shorter than one step

        std::vector<tag3d0> bl, br, al, ar, il, ir;
        if (SampleSectOutline(before, layer, static_cast<int>(n), bl, br, false) < 1)
            return Fail("변화구간 단면 오류 - 0003");
        if (SampleSectOutline(after, layer, static_cast<int>(n), al, ar, false) < 1)
            return Fail("변화구간 단면 오류 - 0004");
        if (bl.empty() || br.empty() || al.empty() || ar.empty())
            return Fail("변화구간 단면 오류 - 0005");
        if (bl.size() != al.size() || br.size() != ar.size())
            return Fail("변화구간 단면 오류 - 0006");
        int which = 0;
        if (!Interpolate(bl, al, from, to, sta, il, which))
            return Fail(which == 0 ? "변화구간 단면 오류 - 0007" : "변화구간 단면 오류 - 0008");
        if (!Interpolate(br, ar, from, to, sta, ir, which))
            return Fail(which == 0 ? "변화구간 단면 오류 - 0009" : "변화구간 단면 오류 - 0010");
        Join(il, ZoneSegL);
        Join(ir, ZoneSegR);

        ZoneLayer = layer;
        ZoneSta = sta;
        ZoneSectBefore = nameBefore;
        ZoneSectAfter = nameAfter;
        KeptZoneDesign = design;

        BuildBottomLine(before, after, layer, from, to, sta);
        return 1;
    } catch (...) {
        return 0;
    }
}
