// The 25 quick-shape kinds: names, parameters and outlines in the unit square (y down),
// which O2DQuickShape::GetOutline stretches over the shape's rectangle.
#include "platform/geom2d/O2DQuickShapeKinds.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
using Pt = O2DDblPoint;
using Contour = QuickShapeKinds::Contour;
using Element = QuickShapeKinds::Element;
using Shape = QuickShapeKinds::Shape;
using E = QuickShapeKinds::ParamDef;
constexpr int L = O2DQuickShapeEdge::Left, T = O2DQuickShapeEdge::Top, R = O2DQuickShapeEdge::Right,
              B = O2DQuickShapeEdge::Bottom;

double Pc(int percent) { return percent / 100.0; }

// A point on the ellipse inscribed in the box (cx, cy, rx, ry) at angle a (0 = top, clockwise).
Pt Polar(double cx, double cy, double rx, double ry, double a) { return {cx + rx * std::sin(a), cy - ry * std::cos(a)}; }

// Gives steps points clockwise from the top. The last does not repeat the first, as contours close
// by themselves.
Contour Ellipse(double cx, double cy, double rx, double ry, int steps)
{
    Contour c;
    for (int i = 0; i < steps; ++i) c.push_back(Polar(cx, cy, rx, ry, 2 * kPi * i / steps));
    return c;
}

// Turns a contour the other way round, so that as a hole it cancels the outer contour's winding
// and stays open under the nonzero rule as well as the even-odd one.
Contour Reversed(Contour c)
{
    std::reverse(c.begin(), c.end());
    return c;
}

// An arc of the ellipse from angle a0 to a1 appended to c.
void Arc(Contour& c, double cx, double cy, double rx, double ry, double a0, double a1, int steps)
{
    // The arc gets its share of the steps of a full turn, but at least two: a quarter turn at 64
    // steps has 16 pieces and 17 points, both ends included. When a1 is below a0 the arc runs
    // backwards.
    const int n = std::max(2, int(std::ceil(steps * std::fabs(a1 - a0) / (2 * kPi))));
    for (int i = 0; i <= n; ++i) c.push_back(Polar(cx, cy, rx, ry, a0 + (a1 - a0) * i / n));
}

Contour RoundRect(double l, double t, double r, double b, double radius, int steps)
{
    // The radius is held to half the shorter side so that opposite arcs cannot overlap. Rectangle
    // at 100 percent asks for 1, gets 0.5 and becomes an ellipse.
    radius = std::min({radius, (r - l) / 2, (b - t) / 2});
    if (radius <= 0) return {{l, t}, {r, t}, {r, b}, {l, b}};
    Contour c;
    // The four arcs run clockwise from the top right corner, and the straight sides arise where
    // the end of one joins the start of the next.
    Arc(c, r - radius, t + radius, radius, radius, 0, kPi / 2, steps);
    Arc(c, r - radius, b - radius, radius, radius, kPi / 2, kPi, steps);
    Arc(c, l + radius, b - radius, radius, radius, kPi, 1.5 * kPi, steps);
    Arc(c, l + radius, t + radius, radius, radius, 1.5 * kPi, 2 * kPi, steps);
    return c;
}


// Wraps a single contour as a shape of one element.
Shape One(Contour c) { return {{std::move(c)}}; }

Shape Rectangle(const std::vector<int>& v, int steps) { return One(RoundRect(0, 0, 1, 1, Pc(v[0]), steps)); }
Shape EllipseShape(const std::vector<int>&, int steps) { return One(Ellipse(0.5, 0.5, 0.5, 0.5, steps)); }
// Alternates outer and inner corners, starting with a tip at the top. The defaults 5 and 50 give
// ten points 36 degrees apart, at radii 0.5 and 0.25.
Shape Star(const std::vector<int>& v, int)
{
    Contour c;
    for (int i = 0; i < 2 * v[0]; ++i) {
        const double r = i % 2 ? 0.5 * Pc(v[1]) : 0.5;
        c.push_back(Polar(0.5, 0.5, r, r, kPi * i / v[0]));
    }
    return One(c);
}
// Puts the ring and its reversed hole in one element, so they are filled together. The parameter
// is the hole's share of the outer radius: 50 gives 0.25.
Shape Donut(const std::vector<int>& v, int steps)
{
    const double h = 0.5 * Pc(v[0]);
    return {{Ellipse(0.5, 0.5, 0.5, 0.5, steps), Reversed(Ellipse(0.5, 0.5, h, h, steps))}};
}
Shape Polygon(const std::vector<int>& v, int)
{
    Contour c;
    for (int i = 0; i < v[0]; ++i) c.push_back(Polar(0.5, 0.5, 0.5, 0.5, 2 * kPi * i / v[0]));
    return One(c);
}
Shape Arrow(const std::vector<int>& v, int)
{
    // The defaults 40 and 50 start the head at x = 0.6 and let the shaft run from y = 0.25 to
    // 0.75.
    const double head = 1 - Pc(v[0]), shaft = Pc(v[1]) / 2;
    return One({{0, 0.5 - shaft}, {head, 0.5 - shaft}, {head, 0}, {1, 0.5}, {head, 1}, {head, 0.5 + shaft}, {0, 0.5 + shaft}});
}
Shape DoubleArrow(const std::vector<int>& v, int)
{
    // The head length is limited to 50 percent in the table, where the two heads meet in the
    // middle; beyond that the contour would cross itself.
    const double head = Pc(v[0]), shaft = Pc(v[1]) / 2;
    return One({{0, 0.5}, {head, 0}, {head, 0.5 - shaft}, {1 - head, 0.5 - shaft}, {1 - head, 0}, {1, 0.5},
                {1 - head, 1}, {1 - head, 0.5 + shaft}, {head, 0.5 + shaft}, {head, 1}});
}
Shape Chevron(const std::vector<int>& v, int)
{
    // The notch on the left and the point on the right use the same depth, 0.25 at the default 50.
    // At 0 the shape is a full rectangle.
    const double d = Pc(v[0]) / 2;
    return One({{0, 0}, {1 - d, 0}, {1, 0.5}, {1 - d, 1}, {0, 1}, {d, 0.5}});
}
Shape Moon(const std::vector<int>& v, int steps)
{
    // An outer half ellipse over the whole square and an inner one back, the crescent as thick
    // as the parameter says at its middle.
    Contour c;
    // Angles from pi to 2 pi on an ellipse centred on the right edge lead from the bottom right
    // corner over the left edge to the top right. The second arc returns with its radius
    // shortened: at 40 it reaches x = 0.4.
    Arc(c, 1, 0.5, 1, 0.5, kPi, 2 * kPi, steps);
    Arc(c, 1, 0.5, 1 - Pc(v[0]), 0.5, 2 * kPi, kPi, steps);
    return One(c);
}
Shape Tear(const std::vector<int>& v, int steps)
{
    // A rounded body in the lower part with a point rising to the top edge.
    const double tip = Pc(v[0]), cy = 0.5 + 0.25 * tip, a = 0.1 + tip * kPi / 4;
    Contour c{{0.5, 0}};
    Arc(c, 0.5, cy, 0.5, 1 - cy, a, 2 * kPi - a, steps);
    return One(c);
}
Shape Badge(const std::vector<int>& v, int steps)
{
    Contour c;
    // At least eight samples per lobe keep many lobes from being lost at a low step count: 40
    // lobes use 320 points even when steps is 32.
    const int n = std::max(steps, v[0] * 8);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        // The radius swings between 0.5 at the crests and 0.5 less the depth's share in the
        // valleys; the default depth of 15 gives 0.425.
        const double r = 0.5 * (1 - Pc(v[1]) * (0.5 - 0.5 * std::cos(v[0] * a)));
        c.push_back(Polar(0.5, 0.5, r, r, a));
    }
    return One(c);
}
Shape Heart(const std::vector<int>& v, int steps)
{
    // The classic heart curve, its cleft deepened by the parameter, stretched over the square.
    const double cleft = 2 + 6 * Pc(v[0]);
    Contour c;
    double top = 1e9, bottom = -1e9;
    for (int i = 0; i < steps; ++i) {
        const double t = 2 * kPi * i / steps;
        const double x = 16 * std::pow(std::sin(t), 3);
        const double y = -(13 * std::cos(t) - cleft * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
        c.push_back({0.5 + x / 32, y});
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    // The height of the curve changes with the cleft, so its extent is gathered first and only
    // then stretched to 0 to 1. The width needs no such pass, as x stays within -16 and 16.
    for (Pt& p : c) p.y = (p.y - top) / (bottom - top);
    return One(c);
}
Shape Spiral(const std::vector<int>& v, int steps)
{
    const double turns = v[0], width = Pc(v[1]);
    const int n = std::max(steps, int(turns * 64));
    const double total = 2 * kPi * turns;
    // The outer edge starts one pitch from the centre and grows by one per turn, ending at exactly
    // 0.5: three turns give a pitch of 0.125. At width 100 the inner edge meets the previous
    // turn's outer edge.
    const double pitch = 0.5 / (turns + 1);
    Contour outer, inner;
    for (int i = 0; i <= n; ++i) {
        const double a = total * i / n;
        const double r = pitch * (a / (2 * kPi) + 1);
        outer.push_back(Polar(0.5, 0.5, r, r, a));
        inner.push_back(Polar(0.5, 0.5, std::max(0.0, r - pitch * width), std::max(0.0, r - pitch * width), a));
    }
    // Going out along one edge and back along the other makes the band a single closed contour.
    outer.insert(outer.end(), inner.rbegin(), inner.rend());
    return One(outer);
}
Shape Petal(const std::vector<int>& v, int steps)
{
    Contour c;
    const int n = std::max(steps, v[0] * 16);
    const double inner = Pc(100 - v[1]);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        // The absolute cosine of half the multiplied angle peaks once per petal and also joins up
        // at the full turn for odd numbers. The default depth of 60 moves the radius between 0.2
        // and 0.5.
        const double r = 0.5 * (inner + (1 - inner) * std::fabs(std::cos(v[0] * a / 2)));
        c.push_back(Polar(0.5, 0.5, r, r, a));
    }
    return One(c);
}
Shape ZigZag(const std::vector<int>& v, int)
{
    const int n = v[0];
    const double d = Pc(v[1]) / 2;
    Contour c;
    // Both edges use the same parity, so they run parallel with a vertical thickness of 1 - d. The
    // lower edge goes right to left to close the band.
    for (int i = 0; i <= 2 * n; ++i) c.push_back({double(i) / (2 * n), i % 2 ? d : 0});
    for (int i = 2 * n; i >= 0; --i) c.push_back({double(i) / (2 * n), i % 2 ? 1 : 1 - d});
    return One(c);
}
Shape Wave(const std::vector<int>& v, int steps)
{
    // The height of the wave is taken from the band: at 20 the upper edge swings between 0 and
    // 0.2, and the lower one is the same curve moved down by 0.8.
    const double a = Pc(v[1]);
    const int n = std::max(steps, v[0] * 32);
    Contour c;
    for (int i = 0; i <= n; ++i) {
        const double x = double(i) / n;
        c.push_back({x, a * (0.5 - 0.5 * std::cos(2 * kPi * v[0] * x))});
    }
    for (int i = n; i >= 0; --i) {
        const double x = double(i) / n;
        c.push_back({x, 1 - a + a * (0.5 - 0.5 * std::cos(2 * kPi * v[0] * x))});
    }
    return One(c);
}
Shape Grill(const std::vector<int>& v, int)
{
    Element bars;
    const int n = v[0];
    const double pitch = 1.0 / n, w = pitch * Pc(v[1]);
    for (int i = 0; i < n; ++i) {
        // Each bar is centred in its pitch: five bars at 50 percent have a pitch of 0.2, and the
        // first spans x = 0.05 to 0.15.
        const double l = i * pitch + (pitch - w) / 2;
        bars.push_back({{l, 0}, {l + w, 0}, {l + w, 1}, {l, 1}});
    }
    return {bars};
}
Shape Speech(const std::vector<int>& v, int steps)
{
    // The factor 0.8 keeps the tail's base, which reaches tail + 0.2, inside the square at 100
    // percent. The tail is an element of its own and starts at y = 0.7, overlapping the body that
    // ends at 0.75.
    const double tail = Pc(v[0]) * 0.8;
    return {{RoundRect(0, 0, 1, 0.75, Pc(v[1]) * 0.75, steps)}, {{{tail + 0.05, 0.7}, {tail + 0.2, 0.7}, {tail, 1}}}};
}
Shape Thought(const std::vector<int>& v, int steps)
{
    // The last bubble stays between 0.1 and 0.9, so its radius of 0.04 fits the square. The other
    // two lie 45 and 75 percent of the way to it from the middle.
    const double tail = 0.1 + Pc(v[0]) * 0.8;
    Element bubbles{Ellipse(0.5, 0.35, 0.5, 0.35, steps)};
    const double x[] = {0.5 + (tail - 0.5) * 0.45, 0.5 + (tail - 0.5) * 0.75, tail};
    const double y[] = {0.76, 0.87, 0.955};
    const double r[] = {0.07, 0.05, 0.04};
    Shape shape{bubbles};
    for (int i = 0; i < 3; ++i) shape.push_back({Ellipse(x[i], y[i], r[i], r[i], steps / 2)});
    return shape;
}
Shape SpeechCallout(const std::vector<int>& v, int)
{
    // Unlike Speech, body and tail are one contour. The factor 0.7 keeps the base's right end,
    // tail + 0.25, at 0.95 or less; the defaults put the tip at (0.14, 1) below a body ending at
    // 0.75.
    const double tail = Pc(v[0]) * 0.7, bottom = 1 - Pc(v[1]);
    return One({{0, 0}, {1, 0}, {1, bottom}, {tail + 0.25, bottom}, {tail, 1}, {tail + 0.1, bottom}, {0, bottom}});
}
Shape Corner(const std::vector<int>& v, int)
{
    // The first value is the width of the upright on the left, the second the height of the bar
    // along the bottom.
    const double w = Pc(v[0]), h = Pc(v[1]);
    return One({{0, 0}, {w, 0}, {w, 1 - h}, {1, 1 - h}, {1, 1}, {0, 1}});
}
Shape Tee(const std::vector<int>& v, int)
{
    // The stem is halved to lie evenly around the middle: 30 percent spans x = 0.35 to 0.65.
    const double bar = Pc(v[0]), stem = Pc(v[1]) / 2;
    return One({{0, 0}, {1, 0}, {1, bar}, {0.5 + stem, bar}, {0.5 + stem, 1}, {0.5 - stem, 1}, {0.5 - stem, bar}, {0, bar}});
}
Shape Triangle(const std::vector<int>& v, int) { return One({{Pc(v[0]), 0}, {1, 1}, {0, 1}}); }
Shape Cross(const std::vector<int>& v, int)
{
    // The same two limits serve x and y: 33 gives 0.335 and 0.665. At 100 they reach 0 and 1, and
    // the cross fills the square.
    const double a = 0.5 - Pc(v[0]) / 2, b = 0.5 + Pc(v[0]) / 2;
    return One({{a, 0}, {b, 0}, {b, a}, {1, a}, {1, b}, {b, b}, {b, 1}, {a, 1}, {a, b}, {0, b}, {0, a}, {a, a}});
}
Shape Button(const std::vector<int>& v, int steps)
{
    const double radius = Pc(v[0]) / 2, bevel = Pc(v[1]) / 2;
    const Contour outer = RoundRect(0, 0, 1, 1, radius, steps);
    // Taking the bevel off the radius keeps the corner arcs of both contours concentric: the
    // defaults give 0.2 outside and 0.15 inside, 0.05 apart.
    const Contour inner = RoundRect(bevel, bevel, 1 - bevel, 1 - bevel, std::max(0.0, radius - bevel), steps);
    // The rim with its hole and the face filling that hole are separate elements sharing the same
    // inner contour.
    return {{outer, Reversed(inner)}, {inner}};
}

// Each parameter lists minimum, maximum, default and edge. The drawing functions index their
// values unchecked, so an entry must declare as many parameters as its function reads. Kind
// numbers and parameter counts are written to archives, so changing either stops stored shapes
// from loading or alters them.
const std::vector<QuickShapeKinds::KindDef>& Table()
{
    static const std::vector<QuickShapeKinds::KindDef> table{
        {0, "Rectangle", {E{0, 100, 0, T}}, Rectangle},
        {1, "Ellipse", {}, EllipseShape},
        {2, "Star", {E{3, 50, 5, T}, E{1, 100, 50, R}}, Star},
        {3, "Donut", {E{1, 99, 50, T}}, Donut},
        {4, "Polygon", {E{3, 50, 6, T}}, Polygon},
        {5, "Arrow", {E{1, 100, 40, T}, E{1, 100, 50, R}}, Arrow},
        {7, "Double Arrow", {E{1, 50, 30, T}, E{1, 100, 50, R}}, DoubleArrow},
        {9, "Chevron", {E{0, 100, 50, T}}, Chevron},
        {10, "Moon", {E{1, 99, 40, T}}, Moon},
        {11, "Tear", {E{0, 100, 50, T}}, Tear},
        {12, "Badge", {E{3, 40, 12, T}, E{1, 50, 15, R}}, Badge},
        {13, "Heart", {E{0, 100, 50, T}}, Heart},
        {14, "Spiral", {E{1, 20, 3, T}, E{1, 100, 50, R}}, Spiral},
        {15, "Petal", {E{3, 24, 6, T}, E{1, 100, 60, R}}, Petal},
        {16, "ZigZag", {E{1, 50, 6, T}, E{1, 100, 30, R}}, ZigZag},
        {17, "Wave", {E{1, 20, 2, T}, E{0, 50, 20, R}}, Wave},
        {18, "Grill", {E{1, 30, 5, T}, E{1, 99, 50, R}}, Grill},
        {19, "Speech", {E{0, 100, 20, B}, E{0, 100, 30, T}}, Speech},
        {20, "Thought", {E{0, 100, 20, B}}, Thought},
        {21, "Speech Callout", {E{0, 100, 20, B}, E{1, 50, 25, R}}, SpeechCallout},
        {22, "Corner", {E{1, 100, 30, T}, E{1, 100, 30, R}}, Corner},
        {23, "Tee", {E{1, 100, 30, R}, E{1, 100, 30, T}}, Tee},
        {24, "Triangle", {E{0, 100, 50, T}}, Triangle},
        {28, "Cross", {E{1, 100, 33, T}}, Cross},
        {33, "Button", {E{0, 100, 40, T}, E{0, 50, 10, R}}, Button},
    };
    return table;
}
} // namespace

// Gives null for a number not in the table, such as 6. The table is static and constant, so the
// returned pointer stays valid.
const QuickShapeKinds::KindDef* QuickShapeKinds::Find(int kind)
{
    for (const KindDef& def : Table())
        if (def.kind == kind) return &def;
    return nullptr;
}

const std::vector<int>& QuickShapeKinds::Numbers()
{
    // Derived from the table on first use, so a new entry there appears here in the same order.
    static const std::vector<int> numbers = [] {
        std::vector<int> out;
        for (const KindDef& def : Table()) out.push_back(def.kind);
        return out;
    }();
    return numbers;
}
