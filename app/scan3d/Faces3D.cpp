// Design rings and the faces model.
#include "Faces3D.h"

#include "ChangeZone.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "Sect.h"
#include "SectOutline.h"
#include "SectSelect.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Samples the left and right design outlines at successive axis points and joins neighbouring
// rings into four-cornered faces. For each point Build3DFaces finds a section row, makes that
// section usable, samples it and hands each half to its own T3DFaceSide, which gathers lines along
// the tunnel. Rings must be linked in axis order, since a line is just the sequence of its links.
// Faces go out after the loop, so a failing ring returns its code before addFace is called.
bool IsPlaced3D(const TPolyVertex &v) { return v.Sta != NoValue && v.Z != NoValue && v.SegIdx != NoValue; }

bool FindRingSectRow(double s, bool repeated, std::string &name)
{
    std::string dxf;
    if (repeated && SelTable.GetSectAtSta(s, name, dxf, true) >= 0)
        return true;
    return SelTable.GetSectAtSta(s, name, dxf, false) >= 0;
}

int PrepareRingSect(const std::string &name, int layer, double s, const std::string &settingsPath, int &index)
{
    index = FindSectIndex(name, false);
    // The zone section is built for one station, so it is built anew at each ring, before its
    // pieces are counted below.
    if (index == ZoneSectIndex) {
        double end = 0.0;
        if (SelTable.FindEndByName(s, name, end) && std::fabs(s - end) < 0.0001)
            return RingSkipped;
        if (!CalcChangeZoneSect(layer, s, settingsPath))
            return RingNoZone;
    }
    if (index < 0 || GetSectSegCount(index, layer, 0) < 1)
        return RingNoSection;
    return RingReady;
}

void T3DFaceSide::Link(const std::vector<TPolyVertex> &previous, const std::vector<TPolyVertex> &current)
{
    // The first ring has no previous one, so it makes no link and only serves as the start of the
    // next.
    if (previous.empty() || current.empty())
        return;
    // Both arrays grow together and never shrink, so last_[i] exists wherever along_[i] does.
    if (previous.size() > along_.size()) {
        along_.resize(previous.size());
        last_.resize(previous.size());
    }
    for (std::size_t i = 0; i < previous.size(); ++i) {
        along_[i].push_back(previous[i]);
        // With 5 previous and 3 current points, points 0 to 2 link to their own index, and 3 and 4
        // both to point 2.
        last_[i] = current[std::min(i, current.size() - 1)];
    }
    mostLinks_ = std::max(mostLinks_, previous.size());
}

void T3DFaceSide::Line(std::size_t i, std::vector<TPolyVertex> &out) const
{
    out.clear();
    if (i >= along_.size() || along_[i].empty())
        return;
    out = along_[i];
    out.push_back(last_[i]);
}

std::size_t T3DFaceSide::FaceCount() const
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < mostLinks_; ++i) {
        const std::size_t a = i < along_.size() && !along_[i].empty() ? along_[i].size() + 1 : 0;
        // The last line has no neighbour and gets 0 here. Five rings of 9 points give lines of 5
        // vertices, so 8 pairs of 4 faces, 32 in all.
        const std::size_t b = i + 1 < along_.size() && !along_[i + 1].empty() ? along_[i + 1].size() + 1 : 0;
        if (a == b && a > 1)
            n += a - 1;
    }
    return n;
}

void T3DFaceSide::Faces(const std::function<void(const T3DFace &)> &addFace,
                        const std::function<void(int)> &progress, int progressFrom) const
{
    const std::size_t m = mostLinks_;
    std::vector<TPolyVertex> a, b;
    for (std::size_t i = 0; i < m; ++i) {
        if (progress)
            progress(progressFrom + static_cast<int>(i * 50 / m));
        Line(i, a);
        Line(i + 1, b);
        if (a.size() != b.size())
            continue;
        for (std::size_t j = 0; j + 1 < a.size(); ++j) {
            const T3DFace face{a[j], a[j + 1], b[j + 1], b[j]};
            if (std::all_of(face.begin(), face.end(), IsPlaced3D))
                addFace(face);
        }
    }
}

namespace {
// A point without a world position stays in its ring as an unplaced vertex, so that the points
// after it keep their indices and join the same points of the next ring.
std::vector<TPolyVertex> Vertices(const std::vector<TTunPnt> &ring)
{
    std::vector<TPolyVertex> v;
    v.reserve(ring.size());
    for (const TTunPnt &p : ring)
        v.push_back(HasWorldPosition(p) ? Vertex3D(p.e, p.n, p.z) : Vertex3D(NoValue, NoValue, NoValue));
    return v;
}
}  // namespace

int Build3DFaces(int layer, double start, double end, double interval, int piecesPerHalf, const TReduceMode &mode,
                 const std::string &settingsPath, const std::function<void(const T3DFace &)> &addFace,
                 const std::function<void(int)> &progress,
                 const std::function<void(std::size_t)> &facesToCome)
{
    if (!mode.Shaft && (!Road || Road->N < 1))
        return -1;
    std::vector<TStaPnt> axis;
    if (GetAxisPoints(axis, start, end, interval, mode) < 1)
        return -1;

    T3DFaceSide leftSide, rightSide;
    std::vector<TPolyVertex> prevL, prevR;
    std::vector<TTunPnt> curL, curR;
    // Starts one unit early so that a first point at the start is not taken for a repeated
    // station.
    double last = mode.Shaft ? start - 1.0 : Road->StartSta - 1.0;
    for (const TStaPnt &p : axis) {
        const double s = p.Sta;
        std::string name;
        if (!FindRingSectRow(s, std::fabs(s - last) < 0.0005, name))
            return RingNoRow;
        double h = 0.0, v = 0.0;
        if (!mode.Shaft && !AxisPointOffsets(p, h, v))
            return RingNoOffsets;
        int index = -1;
        const int ready = PrepareRingSect(name, layer, s, settingsPath, index);
        // Neither last nor the previous ring changes, so the next ring joins the one before the
        // skipped point.
        if (ready == RingSkipped)
            continue;
        if (ready != RingReady)
            return ready;
        curL.clear();
        curR.clear();
        if (GetSectOutlineNEZ(name, layer, s, h, v, piecesPerHalf, curL, curR, false, mode) < 1)
            return RingNoOutline;
        std::vector<TPolyVertex> l = Vertices(curL), r = Vertices(curR);
        // Linking comes before the moves below, which turn this ring into the previous one.
        leftSide.Link(prevL, l);
        rightSide.Link(prevR, r);
        prevL = std::move(l);
        prevR = std::move(r);
        last = s;
    }
    if (facesToCome)
        facesToCome(leftSide.FaceCount() + rightSide.FaceCount());
    // With 9 lines a side, the left side reports 0 to 44 and the right 50 to 94.
    leftSide.Faces(addFace, progress, 0);
    rightSide.Faces(addFace, progress, 50);
    return 0;
}
