/*
 * Checks that curves can be built, flattened, hit, edited and stored, and that point trails are
 * cleaned and fitted. The curve tests share one small curve of five points: nodes at indices 0, 1
 * and 4, and the cubic's handles at 2 and 3. Shapes are compared by the distance of points from a
 * flattened line, with tolerances because those points are whole numbers.
 */
#include "platform/afx/tests/ArchiveDamage.h"
#include "platform/geom2d/O2DCurve.h"
#include "platform/geom2d/O2DGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {
// An open curve: a line, then a cubic, as the pen tool writes it.
O2DCurve LineThenCubic()
{
    O2DCurve curve;
    curve.StartCurve({0, 0});
    curve.AddLine({100, 0});
    // The first handle continues the line's direction, so the curve passes through point 1 without
    // a corner.
    curve.AddCubic({150, 0}, {200, 50}, {200, 100}, O2DCornerKind::Symmetric, O2DCornerKind::Symmetric, true);
    return curve;
}

// Answers the smallest distance from p to any segment of the line. With fewer than two points it
// stays at 1e300, so an empty flattening fails the upper-limit checks instead of passing them.
double DistanceToPolyline(const O2DArrayPoint& line, O2DDblPoint p)
{
    double best = 1e300;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const O2DDblPoint a(line[i]), b(line[i + 1]);
        const O2DDblPoint d = b - a;
        const double l2 = d.x * d.x + d.y * d.y;
        // Repeated points make a segment without length; u = 0 then measures to its start and
        // avoids a division by zero.
        const double u = l2 > 0 ? std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / l2, 0.0, 1.0) : 0;
        best = std::min(best, p.Distance(a + d * u));
    }
    return best;
}
} // namespace

TEST(O2DCurve, NewSegmentsCarryTheNodeAndHandleTypes)
{
    const O2DCurve curve = LineThenCubic();
    ASSERT_EQ(curve.GetPointCount(), 5);
    // One entry per point, handles included, which is why there are five entries but only three
    // on-curve points.
    const std::vector<std::uint16_t> expected{0x10, 0x10, 0x23, 0x33, 0x10};
    EXPECT_EQ(curve.Types(), expected);
    EXPECT_EQ(curve.GetOnCurveCount(), 3);
    EXPECT_EQ(curve.GetCornerKind(2), O2DCornerKind::Sharp + 2);
    EXPECT_TRUE(curve.IsWellFormed());

    O2DCurve closed = curve;
    closed.AddClose();
    EXPECT_TRUE(closed.IsClosed());
    // Closing must bring the last point back to the start.
    EXPECT_EQ(closed.GetPoint(closed.GetPointCount() - 1), CPoint(0, 0));
}

TEST(O2DCurve, ExpandFollowsTheSegmentsAndHitTestFindsThem)
{
    const O2DCurve curve = LineThenCubic();
    O2DArrayPoint flat;
    curve.Expand(flat, nullptr, -1, 0, 64);
    ASSERT_GT(flat.size(), 4u);
    EXPECT_EQ(flat.front(), CPoint(0, 0));
    EXPECT_EQ(flat.back(), CPoint(200, 100));
    // The cubic's middle (t = 0.5) lies on the flattened line.
    const O2DDblPoint middle = O2DParametricBezier({100, 0}, {150, 0}, {200, 50}, {200, 100}).PointAt(0.5);
    // The middle works out at (168.75, 31.25). The limit leaves room for the rounding of the
    // flattened points and for the gap between chord and curve.
    EXPECT_LT(DistanceToPolyline(flat, middle), 1.5);

    float t = -1;
    EXPECT_EQ(curve.HitTest({50, 3}, 5), 0) << "on the line";
    EXPECT_EQ(curve.HitTest(middle, 5, nullptr, &t), 1) << "on the cubic, which starts at point 1";
    EXPECT_NEAR(t, 0.5, 0.02);
    // The point is 30 below the line and farther still from the cubic, so a reach of 5 finds
    // nothing.
    EXPECT_EQ(curve.HitTest({50, 30}, 5), -1);
}

TEST(O2DCurve, EditsKeepTheCurveWellFormed)
{
    O2DCurve curve = LineThenCubic();
    O2DArrayPoint before;
    curve.Expand(before, nullptr, -1, 0, 64);

    // Splitting the cubic keeps its shape and adds a smooth node.
    const int node = curve.AppendNode(1, 0.5f);
    // The split puts two handles on each side of the new node: the first pair takes indices 2 and
    // 3, the node 4, and the old end moves to 7.
    ASSERT_EQ(node, 4);
    EXPECT_TRUE(curve.IsOnCurve(node));
    EXPECT_EQ(curve.GetCornerKind(node), O2DCornerKind::Smooth);
    EXPECT_TRUE(curve.IsWellFormed());
    O2DArrayPoint after;
    curve.Expand(after, nullptr, -1, 0, 64);
    // Handles are rounded to whole coordinates by the split, so the shape may shift slightly.
    for (const CPoint& p : after) EXPECT_LT(DistanceToPolyline(before, O2DDblPoint(p)), 2.0);

    // A symmetric node gets handles of equal length on one line.
    curve.SetPoint(5, curve.GetPoint(5) + CPoint(0, 20));
    ASSERT_EQ(curve.ChangeOnCurveType(node, O2DCornerKind::Symmetric), node);
    const O2DDblPoint n(curve.GetPoint(node)), in(curve.GetPoint(node - 1)), out(curve.GetPoint(node + 1));
    EXPECT_NEAR(n.Distance(in), n.Distance(out), 1.5);
    // Handles of equal length on opposite sides have the node as their midpoint.
    EXPECT_NEAR((in + out).x / 2, n.x, 1.0);

    ASSERT_TRUE(curve.RemoveOnCurvePoint(node));
    EXPECT_TRUE(curve.IsWellFormed());
    // The split had made four nodes; this removal returns to three, and the next leaves two, the
    // fewest allowed.
    EXPECT_EQ(curve.GetOnCurveCount(), 3);
    ASSERT_TRUE(curve.RemoveOnCurvePoint(0));
    EXPECT_FALSE(curve.RemoveOnCurvePoint(0)) << "two nodes stay";
    EXPECT_TRUE(curve.IsWellFormed());
}

TEST(O2DCurve, NeighboursCopyTheSegmentsAroundANode)
{
    const O2DCurve curve = LineThenCubic();
    O2DCurve near;
    std::vector<int> map;
    // The map lists the source index of each copied point, and the answer is the node's place in
    // the copy. Node 1 has a segment on both sides, so all five points are copied; node 4 ends the
    // curve, so only the cubic is, and the node lands at place 3.
    EXPECT_EQ(curve.GetNeighbors(near, map, 1, -1), 1);
    EXPECT_EQ(map, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(curve.GetNeighbors(near, map, 4, -1), 3);
    EXPECT_EQ(map, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(curve.GetNeighbors(near, map, 2, -1), -1) << "a control point";
}

TEST(O2DCurve, StoredFormsRoundTripAndDamageIsRefused)
{
    O2DCurve curve = LineThenCubic();
    curve.AddClose();
    const std::vector<BYTE> record = ArchiveDamage::StoredObject(curve);
    CMemFile file(record);
    CArchive ar(&file, CArchive::load);
    std::unique_ptr<O2DCurve> read(static_cast<O2DCurve*>(ar.ReadObject(RUNTIME_CLASS(O2DCurve))));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read, curve);
    // A damaged record may still load, so the check is not that reading fails but that whatever is
    // read is well formed.
    ArchiveDamage::ExpectRefusedOrRead(record, [](CArchive& in) {
        std::unique_ptr<CObject> object(in.ReadObject(RUNTIME_CLASS(O2DCurve)));
        if (auto* c = static_cast<O2DCurve*>(object.get())) {
            EXPECT_TRUE(c->IsWellFormed());
        }
    });

    IClassProperty list;
    ASSERT_TRUE(curve.GetProperties(list));
    O2DCurve fromList;
    ASSERT_TRUE(fromList.SetProperties(list));
    EXPECT_EQ(fromList, curve);
    list.SetValue("Points", CVariant(std::vector<BYTE>(9, 0)));
    EXPECT_FALSE(fromList.SetProperties(list)) << "a partial point";
    // The refused list must leave the curve set earlier as it was.
    EXPECT_EQ(fromList, curve);
}

TEST(O2DGeometry, CleanDropsRedundantTrailPoints)
{
    O2DArrayPoint trail{{0, 0}, {0, 0}, {10, 0}, {20, 0}, {20, 10}, {20, 10}, {30, 20}};
    // Source and destination are the same array, so this also covers cleaning in place. Of the
    // seven points, the two repeats go, and so does (10, 0), which lies on the straight run from
    // (0, 0) to (20, 0).
    const int kept = O2DGeometry::Clean(trail.data(), trail.data(), int(trail.size()), -1, 1, nullptr);
    trail.resize(size_t(kept));
    EXPECT_EQ(trail, (O2DArrayPoint{{0, 0}, {20, 0}, {20, 10}, {30, 20}}));
}

TEST(O2DGeometry, FitCurveStaysWithinTheTolerance)
{
    // A quarter circle of radius 1000 sampled every degree.
    O2DArrayPoint trail;
    // Gives 91 points, each moved by up to about 0.7 by rounding, so the fit has to smooth over
    // small steps.
    for (int d = 0; d <= 90; ++d)
        trail.push_back(O2DDblPoint(1000 * std::cos(d * 3.14159265358979 / 180), 1000 * std::sin(d * 3.14159265358979 / 180)).Round());
    O2DCurve curve;
    ASSERT_TRUE(O2DGeometry::FitCurve(curve, trail, false, 4, 0, 90, -1, 1, 1000, nullptr, nullptr));
    EXPECT_TRUE(curve.IsWellFormed());
    EXPECT_LT(curve.GetOnCurveCount(), 10) << "a smooth arc needs few segments";
    O2DArrayPoint flat;
    curve.Expand(flat, nullptr, -1, 0, 64);
    // Measures from every trail point to the fitted curve, so a part of the trail that the fit cut
    // off would show.
    for (const CPoint& p : trail) EXPECT_LT(DistanceToPolyline(flat, O2DDblPoint(p)), 6.0);

    O2DCurve none;
    // Two equal points give no direction to fit, so the call must refuse them.
    EXPECT_FALSE(O2DGeometry::FitCurve(none, O2DArrayPoint{{5, 5}, {5, 5}}, false, 4, 0, 90, -1, 1, 1000, nullptr, nullptr));
}
