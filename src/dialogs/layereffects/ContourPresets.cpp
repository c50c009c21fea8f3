/*
 * Builds the curves of the contour gallery from short lists of knots, with x and y from 0 to 1.
 * Curve turns a list into a spline, and the two public functions return such splines in gallery
 * order. ColourContourPresets returns them flat, three to an entry in the order red, green, blue,
 * so its length must stay a multiple of three.
 */
#include "src/dialogs/layereffects/ContourPresets.h"

#include <initializer_list>
#include <utility>

namespace {
using Knots = std::initializer_list<std::pair<double, double>>;

// The linear flag is for shapes with sharp corners, the cone and the double ring.
Kernel::CSpline Curve(Knots knots, bool linear = false)
{
    std::vector<double> x, y;
    for (const auto& [kx, ky] : knots) {
        x.push_back(kx);
        y.push_back(ky);
    }
    Kernel::CSpline curve;
    curve.Set(x.data(), y.data(), int(x.size()));
    // Set before UpdateFromKnots, so that the update can take it into account.
    curve.m_linear = linear;
    curve.UpdateFromKnots();
    return curve;
}

const Knots kStraight = {{0, 0}, {1, 1}};
const Knots kInverted = {{0, 1}, {1, 0}};
// At x = 0.5 the straight curve gives 0.5, this one 0.75 and the lowered one 0.25.
const Knots kRaised = {{0, 0}, {0.5, 0.75}, {1, 1}};
const Knots kLowered = {{0, 0}, {0.5, 0.25}, {1, 1}};
} // namespace

std::vector<Kernel::CSpline> ContourPresets()
{
    return {Kernel::CSpline(),                                            // straight
            Curve(kInverted),                                             // inverted
            Curve({{0, 0}, {0.5, 1}, {1, 0}}, true),                      // cone
            Curve({{0, 0}, {0.5, 0.85}, {1, 1}}),                         // rounded
            Curve({{0, 0}, {0.3, 0.1}, {0.7, 0.9}, {1, 1}}),              // S-shaped
            Curve({{0, 0}, {0.25, 1}, {0.5, 0}, {0.75, 1}, {1, 0}}, true)}; // double ring
}

std::vector<Kernel::CSpline> ColourContourPresets()
{
    const Kernel::CSpline straight = Curve(kStraight), inverted = Curve(kInverted);
    const Kernel::CSpline raised = Curve(kRaised), lowered = Curve(kLowered);
    return {Kernel::CSpline(), Kernel::CSpline(), Kernel::CSpline(), // every channel straight
            inverted,          inverted,          inverted,          // every channel inverted
            raised,            straight,          lowered,           // warm: red up, blue down
            lowered,           straight,          raised};           // cool
}
