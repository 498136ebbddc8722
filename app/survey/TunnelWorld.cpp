/*
 * Models a driven tunnel wall as a mesh around one station and answers where a ray meets it. The
 * cache builds a world when its key changes; the constructor then has BuildRing push the design
 * outline outward by the over-break at evenly spaced stations and joins neighbouring rings into
 * strips, each with a bounding box. FirstHit searches these strips in world coordinates, while the
 * section-angle queries work on the centre ring in section coordinates and convert their result at
 * the end. Rings must stay in ascending station order, because strip k lies between rings k and k
 * + 1.
 */
#include "TunnelWorld.h"

#include "Fingerprint.h"
#include "IniProfile.h"
#include "MeasTarget.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "Sect.h"
#include "SectOutline.h"
#include "TRoad.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <cmath>
#include <utility>
#include <limits>
#include <numbers>

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

// A value in [-1, 1] fixed by the seed, the ring and the vertex.
double Hash01(std::uint32_t seed, std::int64_t ring, int index)
{
    // The result depends on the arguments alone, with no generator state, so a rebuilt wall has
    // the same roughness again.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ seed;
    for (std::uint64_t v : {static_cast<std::uint64_t>(ring), static_cast<std::uint64_t>(index)}) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h ^= h >> 31;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 29;
    }
    // The shift leaves 53 bits, as many as a double holds exactly, so the quotient lies in [0, 1)
    // and the result in [-1, 1). A hash with just its top bit set gives 0.5 and so 0.
    return static_cast<double>(h >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0;
}

// Möller-Trumbore: distance along the ray to the triangle, or a negative number.
double HitTriangle(const Instrex::SimRay& r, const double a[3], const double b[3], const double c[3])
{
    const double e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const double d[3] = {r.de, r.dn, r.dz};
    const double p[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2], d[0] * e2[1] - d[1] * e2[0]};
    const double det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
    // A determinant near zero means that the ray runs parallel to the triangle's plane or that the
    // triangle has no area. Its sign is not tested, so a hit counts from either side.
    if (std::fabs(det) < 1e-14) return -1.0;
    const double inv = 1.0 / det;
    const double t0[3] = {r.e - a[0], r.n - a[1], r.z - a[2]};
    const double u = (t0[0] * p[0] + t0[1] * p[1] + t0[2] * p[2]) * inv;
    // The small tolerance, used again for v, keeps a ray aimed at an edge shared by two triangles
    // from slipping between them.
    if (u < -1e-12 || u > 1.0 + 1e-12) return -1.0;
    const double q[3] = {t0[1] * e1[2] - t0[2] * e1[1], t0[2] * e1[0] - t0[0] * e1[2], t0[0] * e1[1] - t0[1] * e1[0]};
    const double v = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) * inv;
    if (v < -1e-12 || u + v > 1.0 + 1e-12) return -1.0;
    // Negative for a triangle behind the origin, and a true distance only if the ray's direction
    // has length 1.
    return (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) * inv;
}

bool RayMeetsBox(const Instrex::SimRay& r, const double lo[3], const double hi[3])
{
    const double o[3] = {r.e, r.n, r.z}, d[3] = {r.de, r.dn, r.dz};
    // [t0, t1] is the part of the ray inside the slabs handled so far. Starting t0 at 0 rejects
    // boxes behind the origin: origin 0, direction -0.5 and slab 2 to 4 give -8 to -4, so t1 falls
    // below t0.
    double t0 = 0.0, t1 = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to the slab never crosses its faces, so it is enough that the origin lies
        // between them; dividing could give a NaN.
        if (std::fabs(d[i]) < 1e-300) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        double a = (lo[i] - o[i]) / d[i], b = (hi[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

} // namespace

const TTunnelWorld* TTunnelWorldCache::Get(const TTunnelWorldParams& params, const TSel2Meas& target,
                                           const TReduceMode& mode, const std::string& settingsPath)
{
    if (target.SectName.empty()) return nullptr;
    // The fingerprint is taken anew at each call, so a changed design leads to a rebuild even when
    // station, layer and section name stay the same.
    const Key key{params, target.Sta, target.Layer, target.SectName, settingsPath,
                  DesignFingerprint(mode, settingsPath)};
    if (!world_ || !(key == key_)) {
        // The old world is freed before the new one is built, so a pointer returned earlier is
        // invalid after a rebuild. If the constructor throws, world_ stays empty and the next call
        // builds again.
        world_.reset();
        world_ = std::make_unique<TTunnelWorld>(params, target.Sta, target.Layer, mode, settingsPath);
        key_ = key;
        ++builds_;
    }
    return world_.get();
}

TTunnelWorld::TTunnelWorld(const TTunnelWorldParams& params, double centreSta, int layer, const TReduceMode& mode,
                           const std::string& settingsPath)
    : p_(params), centreSta_(centreSta), layer_(layer < 0 ? 0 : layer), mode_(mode)
{
    // Written as a negated comparison so that a NaN step is caught too. The world then has no
    // rings, and its queries return false.
    if (!(p_.RingStep > 0.0) || p_.SamplesPerHalf < 1) return;
    // The wall leaves out a ring its design cannot give (a transition zone that cannot be built):
    // the surveyor hears of it where a command of his meets it, not once per ring at each reading.
    const TModelMessageHook said = std::exchange(ModelMessageHook, nullptr);
    // Puts the message hook back when the constructor is left, by an exception as well.
    struct Restore {
        TModelMessageHook& hook;
        TModelMessageHook said;
        ~Restore() { hook = std::move(said); }
    } restore{ModelMessageHook, said};
    // Rings on each side of the centre: a half length of 10 with a step of 3 gives 3, hence seven
    // rings from -9 to +9.
    const int half = static_cast<int>(std::floor(p_.HalfLength / p_.RingStep));
    // The rock does not end where the station table does: before its first and past its last
    // station the wall goes on with the end station's section, so that a reading aimed at an end
    // station which the over-break carries past it meets the wall as it would underground. Where
    // nothing can be placed (past the alignment's ends) it stays open.
    std::vector<double> before, after;
    TSel2Meas first, last;
    bool any = false;
    for (int j = -half; j <= half; ++j) {
        const double sta = centreSta_ + j * p_.RingStep;
        TSel2Meas target;
        // Failed stations are sorted by whether a good one came earlier. For the run fail, good,
        // fail, good, fail, the first goes to before, the second to after until the next good
        // station clears it, and the last remains in after.
        if (MakeSel2Meas(layer_, &target, sta, false, mode_.Shaft, settingsPath) != 1) {
            (any ? after : before).push_back(sta);
            continue;
        }
        if (!any) first = target;
        any = true;
        last = target;
        after.clear();  // a hole inside the table stays one
        BuildRing(sta, target);
    }
    // A transition zone's outline is the one last built, of another station: it is not carried on.
    const auto carriesOn = [](const TSel2Meas& t) { return FindSectIndex(t.SectName, false) != ZoneSectIndex; };
    if (any) {
        std::vector<Ring> inside;
        // The rings already built are set aside so that those carried on before the first station
        // can be placed ahead of them, which keeps the stations ascending.
        inside.swap(rings_);
        if (carriesOn(first))
            for (double sta : before) BuildRing(sta, first);
        std::move(inside.begin(), inside.end(), std::back_inserter(rings_));
        if (carriesOn(last))
            for (double sta : after) BuildRing(sta, last);
    }
    // Exact comparison works because j = 0 adds nothing to centreSta_. If no ring was built there,
    // the section-angle queries have nothing to work on.
    for (std::size_t k = 0; k < rings_.size(); ++k)
        if (rings_[k].sta == centreSta_) centreRing_ = static_cast<int>(k);
    for (std::size_t k = 0; k + 1 < rings_.size(); ++k) {
        // The box starts inverted, lo above hi, which FirstHit takes as a strip without wall. It
        // is pushed even so, to keep strip and ring indices in step.
        Box b{{1, 1, 1}, {0, 0, 0}};
        const Ring &a = rings_[k], &c = rings_[k + 1];
        // Vertices are joined by index, so the counts must match. One missing ring makes the gap
        // two steps, above the limit of 1.5, and the wall stays open there.
        if (a.v.size() == c.v.size() && a.v.size() > 1 && c.sta - a.sta < 1.5 * p_.RingStep) {
            for (int i = 0; i < 3; ++i) {
                b.lo[i] = std::numeric_limits<double>::infinity();
                b.hi[i] = -std::numeric_limits<double>::infinity();
            }
            for (const Ring* ring : {&a, &c})
                for (const Vertex& v : ring->v) {
                    if (!v.placed) continue;
                    const double xyz[3] = {v.e, v.n, v.z};
                    for (int i = 0; i < 3; ++i) {
                        b.lo[i] = std::min(b.lo[i], xyz[i]);
                        b.hi[i] = std::max(b.hi[i], xyz[i]);
                    }
                }
        }
        strips_.push_back(b);
    }
}

double TTunnelWorld::OverbreakAt(double sta, double u, std::int64_t ringKey, int index) const
{
    // The mean over-break, a smooth wave repeating every 7.3 along the station and every 5.1 along
    // the outline, and a random part for each vertex. The sum may be negative, which puts the wall
    // inside the design outline.
    return p_.Overbreak + p_.Wave * std::sin(TwoPi * sta / 7.3) * std::cos(TwoPi * u / 5.1) +
           p_.Roughness * Hash01(p_.Seed, ringKey, index);
}

void TTunnelWorld::BuildRing(double sta, const TSel2Meas& target)
{
    std::vector<TTunPnt> left, right;
    if (GetSectOutlineNEZ(target.SectName, layer_, sta, target.HOff, target.VOff, p_.SamplesPerHalf, left, right,
                          false, mode_) != 1)
        return;
    // One chain from the left end over the crown to the right end; repeated points dropped.
    std::vector<std::pair<double, double>> chain;
    auto add = [&](const TTunPnt& p) {
        // Drops, among others, a crown point present in both halves; repeated points would give
        // pieces of no length.
        if (!chain.empty() && std::hypot(chain.back().first - p.sect_x, chain.back().second - p.sect_y) < 1e-9) return;
        chain.emplace_back(p.sect_x, p.sect_y);
    };
    for (auto it = left.rbegin(); it != left.rend(); ++it) add(*it);
    for (const TTunPnt& p : right) add(p);
    if (chain.size() < 2) return;
    // A closed outline (its two halves meet at the bottom too) is one ring without a seam.
    const bool closed = chain.size() > 3 && std::hypot(chain.front().first - chain.back().first,
                                                       chain.front().second - chain.back().second) < 1e-6;
    // The repeated end point would get an over-break of its own and tear the ring open; the
    // closing piece is formed by index wrap-around instead.
    if (closed) chain.pop_back();

    Ring ring;
    ring.sta = sta;
    ring.hOff = target.HOff;
    ring.vOff = target.VOff;
    ring.closed = closed;
    // The key is the station counted in ring steps, not the loop index, so worlds with different
    // centres give a shared station the same roughness: station 12.5 at step 0.5 has key 25 in
    // each.
    const std::int64_t key = std::llround(sta / p_.RingStep);
    bool anyPlaced = false;
    double u = 0.0;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (i > 0) u += std::hypot(chain[i].first - chain[i - 1].first, chain[i].second - chain[i - 1].second);
        const std::size_t last = chain.size() - 1;
        // The direction at a vertex is taken from its two neighbours; at the ends of an open chain
        // the vertex itself stands in for the missing one.
        const auto& a = chain[i == 0 ? (closed ? last : 0) : i - 1];
        const auto& b = chain[i < last ? i + 1 : (closed ? 0 : i)];
        double tx = b.first - a.first, ty = b.second - a.second;
        const double len = std::hypot(tx, ty);
        if (len <= 0.0) return;
        tx /= len;
        ty /= len;
        // The chain runs clockwise over the crown: outward is to the left of the way.
        const double ob = OverbreakAt(sta, u, key, static_cast<int>(i));
        // (-ty, tx) is the unit normal to the left. At the crown the way runs right, (1, 0), so an
        // over-break of 0.2 moves (0, 5) to (0, 5.2).
        const double x = chain[i].first - ty * ob, y = chain[i].second + tx * ob;
        double E = 0.0, N = 0.0, Z = 0.0;
        const bool placed = CalcSectNEZOff(E, N, sta, target.HOff, target.VOff, x, y, Z, mode_) != 0;
        anyPlaced = anyPlaced || placed;
        // A vertex that could not be placed is stored as well, flagged, so that indices still
        // match across rings and with x and y.
        ring.v.push_back({E, N, Z, placed});
        ring.x.push_back(x);
        ring.y.push_back(y);
    }
    if (anyPlaced) rings_.push_back(std::move(ring));
}

bool TTunnelWorld::FirstHit(const Instrex::SimRay& ray, double& distance) const
{
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < strips_.size(); ++k) {
        const Box& b = strips_[k];
        if (b.lo[0] > b.hi[0] || !RayMeetsBox(ray, b.lo, b.hi)) continue;
        const Ring &r0 = rings_[k], &r1 = rings_[k + 1];
        // The piece from the last vertex back to the first exists only if both rings are closed.
        const std::size_t count = r0.v.size(), pieces = r0.closed && r1.closed ? count : count - 1;
        for (std::size_t i = 0; i < pieces; ++i) {
            const std::size_t j = (i + 1) % count;
            const double a[3] = {r0.v[i].e, r0.v[i].n, r0.v[i].z};
            const double b1[3] = {r0.v[j].e, r0.v[j].n, r0.v[j].z};
            const double c[3] = {r1.v[i].e, r1.v[i].n, r1.v[i].z};
            const double d[3] = {r1.v[j].e, r1.v[j].n, r1.v[j].z};
            // The patch between the rings is split along the diagonal b1-c. Each triangle needs
            // just its own three corners placed, so one bad vertex need not open the whole patch.
            const bool first = r0.v[i].placed && r0.v[j].placed && r1.v[i].placed;
            const bool second = r0.v[j].placed && r1.v[j].placed && r1.v[i].placed;
            // The lower bound discards the -1 of a miss, hits behind the origin and a surface
            // lying at the origin itself.
            for (double t : {first ? HitTriangle(ray, a, b1, c) : -1.0, second ? HitTriangle(ray, b1, d, c) : -1.0})
                if (t > 1e-9 && t < best) best = t;
        }
    }
    if (!std::isfinite(best)) return false;
    distance = best;
    return true;
}

bool TTunnelWorld::PointAtSectionAngle(double angle, double& e, double& n, double& z) const
{
    if (centreRing_ < 0) return false;
    const Ring& r = rings_[centreRing_];
    const double dx = std::cos(angle), dy = std::sin(angle);
    double bestT = -1.0, bx = 0.0, by = 0.0;
    const std::size_t count = r.x.size(), pieces = r.closed ? count : count - 1;
    for (std::size_t i = 0; i < pieces; ++i) {
        // Ray from the section origin against the piece (x_i, y_i)-(x_i+1, y_i+1).
        const std::size_t j = (i + 1) % count;
        const double ex = r.x[j] - r.x[i], ey = r.y[j] - r.y[i];
        const double den = dx * ey - dy * ex;
        if (std::fabs(den) < 1e-15) continue;
        // Solves t * (dx, dy) = P_i + s * (ex, ey). For angle 0 and the piece (5, -1)-(5, 1), den
        // is 2, t is 5 and s is 0.5: a hit at distance 5, halfway along the piece.
        const double t = (r.x[i] * ey - r.y[i] * ex) / den;
        const double s = (r.x[i] * dy - r.y[i] * dx) / den;
        // Of several crossings the farthest from the origin wins, unlike FirstHit, which takes the
        // nearest.
        if (t > 0.0 && s >= -1e-12 && s <= 1.0 + 1e-12 && t > bestT) {
            bestT = t;
            bx = t * dx;
            by = t * dy;
        }
    }
    if (bestT <= 0.0) return false;
    return CalcSectNEZOff(e, n, r.sta, r.hOff, r.vOff, bx, by, z, mode_) != 0;
}

bool TTunnelWorld::AimPointAtSectionAngle(double angle, double& e, double& n, double& z) const
{
    if (PointAtSectionAngle(angle, e, n, z)) return true;
    if (centreRing_ < 0) return false;
    const Ring& r = rings_[centreRing_];
    // Where the outline gives no point in this direction, as across an open bottom, the aim point
    // is set as far out as the farthest vertex: with vertices (3, 4) and (-2, 1) the reach is 5.
    // Such a point need not lie on the wall.
    double reach = 0.0;
    for (std::size_t i = 0; i < r.x.size(); ++i) reach = std::max(reach, std::hypot(r.x[i], r.y[i]));
    if (!(reach > 0.0)) return false;
    return CalcSectNEZOff(e, n, r.sta, r.hOff, r.vOff, reach * std::cos(angle), reach * std::sin(angle), z, mode_) != 0;
}
