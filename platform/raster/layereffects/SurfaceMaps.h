#pragma once
// Where the 3-D effect's bitmaps are sampled: 2-D maps tiled over the layer (bent towards its
// edges as around a cylinder, alternate tiles mirrored on request) and the reflection map as
// a sphere map indexed by the view reflected about the surface normal.
#include <array>

namespace EffectKernels {

// The index 0..size-1 of the pixel under a position (in map pixels) of a map repeated along
// one axis; with flipFlop every other tile is mirrored, so tiles meet at their edges.
int TileIndex(double position, int size, bool flipFlop);

// A place p in -1..1 across the shape moved towards the edges as on a cylinder seen from the
// front: curvature 0 leaves it, 1 takes the arc length asin(p) * 2 / pi.
double CurvedPlace(double p, double curvature);

// The place 0..1 (u to the right, v downwards) in a sphere map of the view (straight above
// the picture) reflected about the unit normal, the map turned by rotation (radians,
// counter-clockwise) and enlarged by scale about its centre.
std::array<double, 2> SphereMapPlace(const std::array<double, 3>& normal, double rotation, double scale);

} // namespace EffectKernels
