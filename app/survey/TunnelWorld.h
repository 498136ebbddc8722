// The virtual tunnel the simulated total station measures: the design outline of the section of
// each station and layer, in world coordinates, pushed outward by an over-break.
//
//   s  station (m); u position along the outline from its left end (m)
//   over-break(s, u) = Overbreak + Wave * sin(2 pi s / 7.3) * cos(2 pi u / 5.1) + Roughness * r(s, u),
//   r a seeded value in [-1, 1] per mesh vertex (the same at every rebuild).
//
// Rings of the pushed-out outline stand every RingStep along the alignment within HalfLength of the
// centre station (one ring exactly at it); neighbouring rings of equal size are joined by triangles,
// and a reading's ray meets the first triangle on its way. A ring point the design cannot place (in
// a slope tunnel, a point leaning out past the alignment's start or end) is no part of the wall:
// the triangles it would be a corner of are left out. Before the station table's first station and
// past its last the wall goes on with the end station's section; the ends of the window are open.
// It reads the model's alignment, station tables and sections when it is built and keeps nothing
// of them: TTunnelWorldCache builds it again whenever any of them is no longer what it was built
// from.
#ifndef SURVEY_TUNNELWORLD_H
#define SURVEY_TUNNELWORLD_H

#include "DesignFingerprint.h"
#include "InstrexSim.h"
#include "Records.h"
#include "Reduction.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TTunnelWorldParams {
    double Overbreak = 0.15;   // m, outward
    double Wave = 0.05;        // m, amplitude of the smooth part
    double Roughness = 0.01;   // m
    std::uint32_t Seed = 1;
    double HalfLength = 30.0;  // m either side of the centre station
    double RingStep = 0.5;     // m
    int SamplesPerHalf = 96;
    bool operator==(const TTunnelWorldParams&) const = default;
};

class TTunnelWorld : public Instrex::SimWorld {
public:
    // Builds the rings of `layer` around `centreSta` (in a vertical shaft: around that height, the
    // rings level about the shaft centre of `mode`).
    TTunnelWorld(const TTunnelWorldParams& params, double centreSta, int layer, const TReduceMode& mode,
                 const std::string& settingsPath);

    bool FirstHit(const Instrex::SimRay& ray, double& distance) const override;

    int RingCount() const { return static_cast<int>(rings_.size()); }
    double CentreSta() const { return centreSta_; }
    int Layer() const { return layer_; }
    // The world point of the surface at the centre station in the section direction `angle`
    // (radians, counter-clockwise from the section's +x axis); false when there is none.
    bool PointAtSectionAngle(double angle, double& e, double& n, double& z) const;
    // Where a surveyor aims for the section direction `angle` at the centre station: that surface
    // point; where the outline has no piece in that direction (an open bottom), the point in the
    // centre station's section plane as far out in that direction as the outline reaches anywhere.
    // False only when the centre station has no ring or the point cannot be placed.
    bool AimPointAtSectionAngle(double angle, double& e, double& n, double& z) const;

private:
    struct Vertex {
        double e, n, z;
        bool placed;  // false: the design gives the point no world position (left out of the wall)
    };
    struct Ring {
        double sta = 0.0;
        std::vector<Vertex> v;
        std::vector<double> x, y;  // pushed-out section points
        double hOff = 0.0, vOff = 0.0;
        bool closed = false;  // the last vertex joins the first
    };
    struct Box {
        double lo[3], hi[3];
    };
    void BuildRing(double sta, const TSel2Meas& target);
    double OverbreakAt(double sta, double u, std::int64_t ringKey, int index) const;

    TTunnelWorldParams p_;
    double centreSta_;
    int layer_;
    TReduceMode mode_;
    std::vector<Ring> rings_;
    std::vector<Box> strips_;  // box of rings k and k + 1; empty (lo > hi) when they do not join
    int centreRing_ = -1;
};

// The wall around the measuring target, kept between readings while the target, the wall's
// settings and the design are those it was built from, and built again otherwise.
class TTunnelWorldCache {
public:
    // Null when the target names no section.
    const TTunnelWorld* Get(const TTunnelWorldParams& params, const TSel2Meas& target, const TReduceMode& mode,
                            const std::string& settingsPath);
    void Clear() { world_.reset(); }
    // Walls built so far.
    int Builds() const { return builds_; }

private:
    struct Key {
        TTunnelWorldParams params;
        double sta = 0.0;
        int layer = -1;
        std::string sect;
        std::string settingsPath;
        std::uint64_t design = 0;
        bool operator==(const Key&) const = default;
    };
    std::unique_ptr<TTunnelWorld> world_;
    Key key_;
    int builds_ = 0;
};

#endif
