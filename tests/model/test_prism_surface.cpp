// The surface point of a reading taken with a prism: a prism radius beyond the prism centre on the
// line from the centre's nearest outline point, beside corners, kinks and polylines as on smooth
// pieces, and the centre given back from that surface point. Expected values come from the test's
// own description of each outline: the nearest point in closed form over its pieces (checked
// against dense sampling) and inside or outside from a winding count of the sampled outline.
#include "model_fixture.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <random>

namespace {

constexpr double kTolExact = 1e-9;  // m: surface point, break and centre against closed forms

// A piece of a right half as the test describes it: a line from (x1, y1) to (x2, y2), or an arc of
// radius r about (cx, cy) from azimuth a1 clockwise to a2 (a2 > a1).
struct Prim {
    bool arc;
    double x1, y1, x2, y2;
    double cx = 0, cy = 0, r = 0, a1 = 0, a2 = 0;
};
Prim LinePrim(double x1, double y1, double x2, double y2) { return {false, x1, y1, x2, y2}; }
Prim ArcPrim(double cx, double cy, double r, double a1, double a2)
{
    return {true, cx + r * std::sin(a1), cy + r * std::cos(a1), cx + r * std::sin(a2), cy + r * std::cos(a2), cx, cy,
            r, a1, a2};
}
using Half = std::vector<Prim>;

struct Pt {
    double x, y;
};

// The nearest point of the piece to (px, py), in closed form.
Pt NearestOn(const Prim &p, double px, double py)
{
    if (!p.arc) {
        const double dx = p.x2 - p.x1, dy = p.y2 - p.y1;
        const double t = std::clamp(((px - p.x1) * dx + (py - p.y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        return {p.x1 + t * dx, p.y1 + t * dy};
    }
    double a = std::atan2(px - p.cx, py - p.cy);  // azimuth, clockwise from +y
    while (a < p.a1) a += 2 * kPi;
    if (a <= p.a2) return {p.cx + p.r * std::sin(a), p.cy + p.r * std::cos(a)};
    // Past the end: the nearer end point.
    const bool toStart = std::hypot(px - p.x1, py - p.y1) < std::hypot(px - p.x2, py - p.y2);
    return toStart ? Pt{p.x1, p.y1} : Pt{p.x2, p.y2};
}

// An outline: its right half, and its left half described as the right half it mirrors.
struct Outline {
    std::string what;
    Half right, leftMirrored;

    void Segs(TSegList &left, TSegList &rightSegs) const
    {
        left.clear();
        rightSegs.clear();
        for (const Prim &p : right) rightSegs.push_back(Seg(p, 1));
        for (const Prim &p : leftMirrored) left.push_back(Seg(p, -1));
    }
    static TSeg Seg(const Prim &p, int side)
    {
        TSeg s;
        if (p.arc)
            s.SetArc(p.r, side * p.cx, p.cy, side > 0 ? p.a1 : 2 * kPi - p.a1, side > 0 ? p.a2 : 2 * kPi - p.a2);
        else
            s.SetLine(side * p.x1, p.y1, side * p.x2, p.y2);
        return s;
    }
    // Every piece's nearest point to (px, py), mirrored back for the left half.
    std::vector<Pt> Feet(double px, double py) const
    {
        std::vector<Pt> feet;
        for (const Prim &p : right) feet.push_back(NearestOn(p, px, py));
        for (const Prim &p : leftMirrored) {
            const Pt f = NearestOn(p, -px, py);
            feet.push_back({-f.x, f.y});
        }
        return feet;
    }
    // The outline sampled every `step` metres or finer, as one closed ring: the right half from the
    // crown down, the left half back up (the halves meet at the crown and on the axis below).
    std::vector<Pt> Ring(double step) const
    {
        std::vector<Pt> ring = Samples(right, 1, step), left = Samples(leftMirrored, -1, step);
        ring.insert(ring.end(), left.rbegin(), left.rend());
        return ring;
    }
    static std::vector<Pt> Samples(const Half &half, int side, double step)
    {
        std::vector<Pt> out;
        for (const Prim &p : half) {
            const double len = p.arc ? p.r * (p.a2 - p.a1) : std::hypot(p.x2 - p.x1, p.y2 - p.y1);
            const int n = std::max(1, static_cast<int>(std::ceil(len / step)));
            for (int i = 0; i < n; ++i) {
                const double t = static_cast<double>(i) / n;
                if (p.arc) {
                    const double a = p.a1 + t * (p.a2 - p.a1);
                    out.push_back({side * (p.cx + p.r * std::sin(a)), p.cy + p.r * std::cos(a)});
                } else {
                    out.push_back({side * (p.x1 + t * (p.x2 - p.x1)), p.y1 + t * (p.y2 - p.y1)});
                }
            }
        }
        out.push_back({side * half.back().x2, half.back().y2});
        return out;
    }
};

// Winding count of the ring about (px, py): inside the outline when not 0.
bool InsideRing(const std::vector<Pt> &ring, double px, double py)
{
    int w = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Pt &a = ring[i], &b = ring[(i + 1) % ring.size()];
        const double c = (b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y);
        if (a.y <= py && b.y > py && c > 0) ++w;
        if (a.y > py && b.y <= py && c < 0) --w;
    }
    return w != 0;
}

// The arch of radius r over the walls: from the crown to azimuth 90 degrees.
Prim Crown(double r, double toDeg = 90) { return ArcPrim(0, 0, r, 0, toDeg * kPi / 180); }
// The wall from the end of the last piece straight down to y, then the flat invert to the axis.
void WallAndFloor(Half &h, double y)
{
    const double x = h.back().x2;
    h.push_back(LinePrim(x, h.back().y2, x, y));
    h.push_back(LinePrim(x, y, 0, y));
}

// The outline: an arch of radius 5 over walls to y -2 and a flat invert.
Outline ArchOverWalls(double r = 5.0, double floorY = -2.0)
{
    Half h{Crown(r)};
    WallAndFloor(h, floorY);
    return {"arch over walls", h, h};
}

std::string FormatText(const char *format, ...)
{
    char text[200];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

struct Rng {
    std::mt19937 gen;
    double U(double a, double b) { return std::uniform_real_distribution<double>(a, b)(gen); }
    int I(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); }
};

// The upper part of a right half of radius r, of kind 0..3: an arch over a wall; an arch with a
// kink (convex or concave); an arch over a wall stepping out in a notch (a concave and a convex
// corner); the arch as a polyline of short chords jittered in and out (corners of both kinds, as a
// transition zone's outline has them). The caller takes it down to the invert.
Half RandomHalf(Rng &g, int kind, double r)
{
    Half h;
    switch (kind) {
    case 0:
        h.push_back(Crown(r));
        break;
    case 1: {
        const double a = g.U(35, 65) * kPi / 180;
        const double kink = (g.I(0, 1) ? 1 : -1) * g.U(5, 30) * kPi / 180;
        h.push_back(Crown(r, a * 180 / kPi));
        const double r2 = r * g.U(0.5, 1.5), s = a + kink;
        const double cx = h.back().x2 - r2 * std::sin(s), cy = h.back().y2 - r2 * std::cos(s);
        // On to where the arc stands upright, a little short of it or past it.
        h.push_back(ArcPrim(cx, cy, r2, s, std::max(s + 0.2, kPi / 2 + g.U(-0.2, 0.1))));
        break;
    }
    case 2: {
        h.push_back(Crown(r));
        const double y1 = -g.U(0.3, 1.0), w = g.U(0.1, 0.5);
        h.push_back(LinePrim(r, 0, r, y1));
        h.push_back(LinePrim(r, y1, r + w, y1));  // concave corner at (r, y1)
        break;
    }
    default: {
        const double step = g.U(0.02, 0.5), jitter = g.U(0, 0.02);
        const int n = std::max(2, static_cast<int>(std::ceil(r * kPi / 2 / step)));
        double x0 = 0, y0 = r;
        for (int i = 1; i <= n; ++i) {
            const double a = kPi / 2 * i / n, rr = i == n ? r : r + g.U(-jitter, jitter);
            const double x = rr * std::sin(a), y = rr * std::cos(a);
            h.push_back(LinePrim(x0, y0, x, y));
            x0 = x, y0 = y;
        }
        break;
    }
    }
    return h;
}

const char *const kKinds[] = {"walls", "kinked arch", "notched wall", "polyline"};

// Reduces a reading whose prism centre is the section point (x, y) about a shaft centre at the
// origin, so that its section position is the point itself.
TTunPnt ReduceCentre(const TSegList &left, const TSegList &right, double x, double y, double pr)
{
    TTunPnt p;
    p.SetMeasured(0, 0, 0, x, y, 10, 0, pr);
    p.TargetSta = 10;
    const TSegList none;
    ReducePointAgainst(&p, false, false, TDesignListsRef{left, right, none, none}, TReduceMode{false, true, 0, 0});
    return p;
}

} // namespace

class PrismSurface : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        SelTable.Add(0, 100, "A", "");  // a shaft reduces only against a station table
    }
};

// Fault: beside the corner of the wall and the invert every reading's surface point was put on the
// invert's normal, (5.0000, -2.3300) for centres 0.30 out at 0-80 degrees, up to 0.47 m from where
// the prism touched. It lies 0.33 from the corner on the line through the centre, breaking by 0.33;
// the check on open gets the centre back from it.
TEST_F(PrismSurface, BesideACornerTheSurfaceLiesOnTheLineFromTheCornerThroughTheCentre)
{
    TSegList left, right;
    ArchOverWalls().Segs(left, right);
    for (int side : {1, -1})
        for (double deg : {0.0, 0.5, 10.0, 20.0, 30.0, 40.0, 45.0, 50.0, 60.0, 70.0, 80.0, 89.5, 90.0}) {
            // From the wall's outward normal (deg 0) round to the invert's (deg 90).
            const double a = deg * kPi / 180, ux = side * std::cos(a), uy = -std::sin(a);
            const double cx = side * 5.0 + 0.30 * ux, cy = -2.0 + 0.30 * uy;
            const std::string where = "side " + std::to_string(side) + ", " + std::to_string(deg) + " degrees";
            const TTunPnt p = ReduceCentre(left, right, cx, cy, 0.03);
            ASSERT_EQ(p.err_no, 0) << where;
            EXPECT_NEAR(p.sect_x, side * 5.0 + 0.33 * ux, kTolExact) << where;
            EXPECT_NEAR(p.sect_y, -2.0 + 0.33 * uy, kTolExact) << where;
            EXPECT_NEAR(p.rdoff, 0.33, kTolExact) << where;
            EXPECT_NEAR(p.onx, side * 5.0, kTolExact) << where;
            EXPECT_NEAR(p.ony, -2.0, kTolExact) << where;
            double bx = 0, by = 0;
            ASSERT_TRUE(PrismCentreOfSectionPoint(left, right, p.sect_x, p.sect_y, 0.03, bx, by, p.rdoff)) << where;
            EXPECT_NEAR(bx, cx, kTolExact) << where;
            EXPECT_NEAR(by, cy, kTolExact) << where;
            // The break alone does not pick it: the point gives it back by itself.
            ASSERT_TRUE(PrismCentreOfSectionPoint(left, right, p.sect_x, p.sect_y, 0.03, bx, by)) << where;
            EXPECT_NEAR(bx, cx, kTolExact) << where;
            EXPECT_NEAR(by, cy, kTolExact) << where;
        }
}

// An outline as the reduction gets it, with what the checks of its readings need: its pieces, its
// sampled ring and its corners (the joints of its pieces, the crown and the axis below included).
struct Design {
    Outline outline;
    TSegList left, right;
    std::vector<Pt> ring, corners;
    explicit Design(Outline o) : outline(std::move(o))
    {
        outline.Segs(left, right);
        ring = outline.Ring(0.002);
        for (const Half *h : {&outline.right, &outline.leftMirrored})
            for (const Prim &p : *h) corners.push_back({(h == &outline.right ? 1 : -1) * p.x1, p.y1});
    }
    // A centre up to 1 m from the outline: in one of three beside a joint of two pieces of a half,
    // in a direction between their outward normals there (the corner's fan outside a convex corner,
    // its overlap outside a concave one) or the opposite; else from a corner or any point of the
    // outline in any direction.
    Pt Near(Rng &g, int k) const
    {
        if (k % 3 == 0) {
            const bool onRight = g.I(0, 1) == 1;
            const Half &h = onRight ? outline.right : outline.leftMirrored;
            const std::size_t i = static_cast<std::size_t>(g.I(0, static_cast<int>(h.size()) - 2));
            const auto normal = [](const Prim &p, bool atEnd, double &nx, double &ny) {
                double tx = p.x2 - p.x1, ty = p.y2 - p.y1;
                if (p.arc) {
                    const double a = atEnd ? p.a2 : p.a1;
                    tx = std::cos(a), ty = -std::sin(a);
                }
                const double len = std::hypot(tx, ty);
                nx = -ty / len, ny = tx / len;  // outside lies left of the way down a right half
            };
            double ax, ay, bx, by;
            normal(h[i], true, ax, ay);
            normal(h[i + 1], false, bx, by);
            const double t = g.U(0, 1), sense = g.I(0, 1) ? 1.0 : -1.0, off = g.U(0, 1.0);
            double ux = t * ax + (1 - t) * bx, uy = t * ay + (1 - t) * by;
            const double len = std::hypot(ux, uy);
            ux *= sense / len, uy *= sense / len;
            const double x = h[i].x2 + off * ux, y = h[i].y2 + off * uy;
            return {onRight ? x : -x, y};
        }
        const std::vector<Pt> &from = k % 3 == 1 ? corners : ring;
        const Pt base = from[static_cast<std::size_t>(g.I(0, static_cast<int>(from.size()) - 1))];
        const double dir = g.U(0, 2 * kPi), off = g.U(0, 1.0);
        return {base.x + off * std::cos(dir), base.y + off * std::sin(dir)};
    }
};

// The checks of one reading against the closed forms, and what they found over many.
struct ReadingChecks {
    int checked = 0, inside = 0, inFan = 0, onTies = 0, tookTheBreak = 0;
    double worstPoint = 0, worstBreak = 0, worstCentre = 0;

    // The surface point lies the prism radius beyond the centre on the line from its nearest
    // outline point (away from the outline outside, toward and across it inside), the break is the
    // centre's signed distance plus the radius, a small move of the centre moves the surface point
    // little (no jump where a piece's band meets a corner's fan), and the centre comes back from
    // the surface point and its break.
    void Check(const Design &design, double cx, double cy, double pr, Rng &g)
    {
        // The centre's nearest outline point and the runner-up whose foot lies elsewhere.
        std::vector<std::pair<double, Pt>> byDist;
        for (const Pt &f : design.outline.Feet(cx, cy)) byDist.push_back({std::hypot(cx - f.x, cy - f.y), f});
        std::sort(byDist.begin(), byDist.end(), [](auto &a, auto &b) { return a.first < b.first; });
        const double d = byDist[0].first;
        const Pt foot = byDist[0].second;
        double runnerUp = 1e9;
        for (const auto &[dd, f] : byDist)
            if (std::hypot(f.x - foot.x, f.y - foot.y) > 1e-6) {
                runnerUp = dd;
                break;
            }
        // Where two outline points lie equally near, the nearest point jumps from one to the other;
        // there either is right.
        if (runnerUp - d < 1e-6) {
            ++onTies;
            return;
        }
        // The closed form against the sampled outline.
        double sampled = 1e9;
        for (const Pt &q : design.ring) sampled = std::min(sampled, std::hypot(cx - q.x, cy - q.y));
        ASSERT_LE(d, sampled + 1e-12) << design.outline.what;
        ASSERT_LE(sampled - d, 0.002) << design.outline.what;
        const bool in = InsideRing(design.ring, cx, cy);
        const double sign = in ? -1.0 : 1.0;
        const std::string where =
            design.outline.what + FormatText(": centre (%.6f, %.6f), d %.6f, prism %.4f", cx, cy, sign * d, pr);
        const TSegList &left = design.left, &right = design.right;
        const TTunPnt p = ReduceCentre(left, right, cx, cy, pr);
        ASSERT_EQ(p.err_no, 0) << where;
        ++checked;
        inside += in;
        inFan += d > 1e-9 && std::any_of(design.corners.begin(), design.corners.end(), [&](const Pt &c) {
                     return std::hypot(c.x - foot.x, c.y - foot.y) < 1e-9;
                 });
        // The break: the signed distance plus the radius.
        const double wantBreak = d < 1e-5 ? pr : sign * d + pr;
        worstBreak = std::max(worstBreak, std::fabs(p.rdoff - wantBreak));
        EXPECT_NEAR(p.rdoff, wantBreak, d < 1e-5 ? 1e-5 : kTolExact) << where;
        // The surface point: the radius from the centre, on the line from the nearest point.
        EXPECT_NEAR(std::hypot(p.sect_x - cx, p.sect_y - cy), pr, kTolExact) << where;
        if (d >= 1e-5 && pr > 0) {
            const double ux = sign * (cx - foot.x) / d, uy = sign * (cy - foot.y) / d;
            const double miss = std::hypot(p.sect_x - (cx + pr * ux), p.sect_y - (cy + pr * uy));
            worstPoint = std::max(worstPoint, miss);
            EXPECT_LT(miss, 1e-8) << where;
        }
        // No jump: a move of a tenth of a micrometre moves the surface point by little more,
        // turning it about the nearest point by at most the move over the distance (over half a
        // metre, the least distance from a centre inside to an arc's centre).
        if (d > 1e-3 && runnerUp - d > 1e-5) {
            const double step = 1e-7, a = g.U(0, 2 * kPi);
            const TTunPnt q = ReduceCentre(left, right, cx + step * std::cos(a), cy + step * std::sin(a), pr);
            ASSERT_EQ(q.err_no, 0) << where;
            EXPECT_LE(std::hypot(q.sect_x - p.sect_x, q.sect_y - p.sect_y),
                      step * (1 + pr / std::min(d, 0.5)) * 1.01 + 1e-12)
                << where;
        }
        // Back to the centre from the surface point and its break.
        double bx = 0, by = 0;
        ASSERT_TRUE(PrismCentreOfSectionPoint(left, right, p.sect_x, p.sect_y, pr, bx, by, p.rdoff)) << where;
        const double back = std::hypot(bx - cx, by - cy);
        worstCentre = std::max(worstCentre, back);
        EXPECT_LT(back, kTolExact) << where;
        double ox = 0, oy = 0;
        PrismCentreOfSectionPoint(left, right, p.sect_x, p.sect_y, pr, ox, oy);
        tookTheBreak += std::hypot(ox - cx, oy - cy) > kTolExact;
    }
    void Print(const char *what) const
    {
        std::printf("[ %s ] %d centres (%d inside, %d in a corner's fan, %d on ties left out); worst: surface point "
                    "%.2e m, break %.2e m, centre back %.2e m; %d needed the break to tell their centre\n",
                    what, checked, inside, inFan, onTies, worstPoint, worstBreak, worstCentre, tookTheBreak);
    }
};

// Random outlines of every kind, radii 3-12, prism radii 0-0.1, centres up to 1 m off the outline
// on either side, most beside a corner.
TEST_F(PrismSurface, RandomOutlinesCornersAndPolylines)
{
    Rng g{std::mt19937(20240611)};
    ReadingChecks checks;
    for (int o = 0; o < 160; ++o) {
        const double r = g.U(3, 12);
        const int kindR = o % 4, kindL = g.I(0, 3);
        Outline outline{FormatText("%s / %s, r %.3f", kKinds[kindR], kKinds[kindL], r), RandomHalf(g, kindR, r),
                        RandomHalf(g, kindL, r)};
        // Both halves down to one invert, at least half a metre below either.
        const double bottom =
            std::min(outline.right.back().y2, outline.leftMirrored.back().y2) - 0.5 - g.U(0, 2.5);
        WallAndFloor(outline.right, bottom);
        WallAndFloor(outline.leftMirrored, bottom);
        const Design design(outline);
        for (int k = 0; k < 40; ++k) {
            const Pt c = design.Near(g, k);
            checks.Check(design, c.x, c.y, g.U(0, 0.1), g);
        }
    }
    checks.Print("random");
    EXPECT_GT(checks.inFan, checks.checked / 10);
    EXPECT_GT(checks.inside, checks.checked / 4);
}

// A transition zone's outline as the program builds it, a polyline between the arch over walls
// and a circle of radius 6 (every vertex a corner, the corner of the walls and the invert carried
// into it), at stations across the zone.
TEST_F(PrismSurface, TransitionZoneOutlines)
{
    const std::string cfg = ::testing::TempDir() + "/prism_zone.cfg";
    std::ofstream(cfg) << "[DISPLAY]\nML_VARCNT=40\n";
    TSegList l, r, l6, r6;
    ArchOverWalls().Segs(l, r);
    CircleHalves(6, 0, l6, r6);
    AddSection("A", 0, l, r);
    AddSection("B", 0, l6, r6);
    SelTable.Clear();
    SelTable.Add(0, 100, "A", "");
    SelTable.Add(100, 200, ZoneSectName, "");
    SelTable.Add(200, 300, "B", "");
    Rng g{std::mt19937(99)};
    ReadingChecks checks;
    for (double sta : {100.0, 125.0, 150.0, 180.0}) {
        ASSERT_EQ(CalcChangeZoneSect(0, sta, cfg), 1) << sta;
        // The zone's pieces are lines: the test's own description of them.
        Outline outline{FormatText("zone at %.0f", sta), {}, {}};
        for (const TSeg &s : ZoneSegR) {
            ASSERT_EQ(s.Kind, 1);
            outline.right.push_back(LinePrim(s.SX, s.SY, s.EX, s.EY));
        }
        for (const TSeg &s : ZoneSegL) {
            ASSERT_EQ(s.Kind, 1);
            outline.leftMirrored.push_back(LinePrim(-s.SX, s.SY, -s.EX, s.EY));
        }
        const Design design(outline);
        for (int k = 0; k < 300; ++k) {
            const Pt c = design.Near(g, k);
            checks.Check(design, c.x, c.y, g.U(0, 0.1), g);
        }
    }
    checks.Print("zone");
    EXPECT_GT(checks.inFan, checks.checked / 10);
}

// Away from corners nothing changes: on smooth outlines (a circle, arches of tangent arcs) the
// surface point is where the reduction put it before, out along the piece's normal at the foot
// (CalcSectXY at the break plus the radius), and the break is the same. Only where the foot lies
// within 0.1 mm of the end of an arc did the old placement start from that end instead of the foot,
// up to 0.1 mm beside the line through the centre; the surface point now stays on that line.
TEST_F(PrismSurface, OnSmoothOutlinesThePointIsWhereItWasBefore)
{
    Rng g{std::mt19937(7)};
    double worst[2] = {0, 0}, worstBreak = 0;  // elsewhere, beside a joint
    int n = 0;
    for (int o = 0; o < 60; ++o) {
        const double r = g.U(3, 12);
        Half h;
        if (o % 2 == 0) {
            h = {Crown(r, 90), ArcPrim(0, 0, r, kPi / 2, kPi)};
        } else {
            // A three-centred arch over walls: the second arc joins the crown without a kink.
            const double a = g.U(40, 65) * kPi / 180, r2 = r * g.U(0.4, 0.9);
            h.push_back(Crown(r, a * 180 / kPi));
            const double cx = h.back().x2 - r2 * std::sin(a), cy = h.back().y2 - r2 * std::cos(a);
            h.push_back(ArcPrim(cx, cy, r2, a, kPi / 2));
            h.push_back(LinePrim(h.back().x2, h.back().y2, h.back().x2, -g.U(1, 3)));
        }
        TSegList left, right;
        Outline{"smooth", h, h}.Segs(left, right);
        TSRoad chain;
        BuildOutlineChain(chain, left, right);
        for (int k = 0; k < 100; ++k) {
            // Every other centre a hair beside a joint of two arcs (the crown's ends, the axis).
            const double joint = std::vector<double>{0.0, kPi / 2, -kPi / 2, kPi}[static_cast<std::size_t>(g.I(0, 3))];
            const double a = k % 2 ? g.U(-kPi, kPi) : joint + g.U(-2e-4, 2e-4) / r, rr = r + g.U(-1, 1), pr = g.U(0, 0.1);
            const double x = rr * std::sin(a), y = rr * std::cos(a);
            double dist = 0, fx = 0, fy = 0, pos = 0;
            if (CalcPieDist(left, right, x, y, dist, fx, fy, pos) < 0 || dist == NoValue) continue;
            double ox = 0, oy = 0;
            ASSERT_GE(CalcSectXY(ox, oy, pos, dist + pr, left, right), 0);
            const TTunPnt p = ReduceCentre(left, right, x, y, pr);
            ASSERT_EQ(p.err_no, 0);
            // Beside a joint: the foot within 0.15 mm of a piece's end (positions from the outer end
            // of the left half).
            bool beside = false;
            for (const auto &piece : chain.Pieces)
                beside = beside || std::fabs(chain.TotalLength - piece->StaS - pos) < 1.5e-4 ||
                         std::fabs(chain.TotalLength - piece->StaE - pos) < 1.5e-4;
            double &w = worst[beside ? 1 : 0];
            w = std::max(w, std::hypot(p.sect_x - ox, p.sect_y - oy));
            worstBreak = std::max(worstBreak, std::fabs(p.rdoff - (dist + pr)));
            ++n;
        }
    }
    std::printf("[ smooth ] %d centres: worst move of the surface point %.2e m (%.2e m beside a joint), of the "
                "break %.2e m\n",
                n, worst[0], worst[1], worstBreak);
    EXPECT_LT(worst[0], 1e-9);
    EXPECT_LT(worst[1], 1.0001e-4);
    EXPECT_LT(worstBreak, 1e-12);
}
