#pragma once
// The outline of a lens aperture of n blades: a regular polygon inscribed in a circle, its
// first vertex straight up (y grows downwards) and turned by an angle, each edge bent outwards
// towards the circle by the curvature (0 straight, 100 on the circle). The depth-of-field
// filter shapes its blur with it and its panel draws it.
#include <optional>
#include <vector>

struct AperturePoint {
    double x = 0, y = 0;
};

namespace ApertureOutline {
// Points between two vertices along a bent edge.
constexpr int kArcSteps = 10;

// The centre of the circle through three points; none when they lie on one line.
std::optional<AperturePoint> CircumCentre(AperturePoint p1, AperturePoint q, AperturePoint p2);
// The outline for a radius about (0, 0), closed (the last point is the first again); angle in
// radians, turning in the sense of the vertex steps.
std::vector<AperturePoint> Build(double radius, int blades, int curvature, double angle);
// How far from (0, 0) the outline lies in the direction (dx, dy); 0 for no direction.
double Reach(const std::vector<AperturePoint>& outline, double dx, double dy);
} // namespace ApertureOutline
