/*
 * Checks the geometry of curves and patches against values known in advance or computed another
 * way, such as finite differences. Finding a parameter takes two stages: HitTest gives a rough
 * answer within a tolerance, and NearestParameter or repeated NewtonStep calls refine it from
 * there. The parameters are passed by reference, serving as the starting guess for the refinement
 * and as its result, so the order of the calls matters.
 */
#include "src/mesh/Mesh.h"
#include "src/mesh/MeshPatch.h"
#include "src/mesh/MeshPatchPolynomial.h"

#include <gtest/gtest.h>

namespace {
CMesh_Curve Cubic()
{
    CMesh_Curve curve;
    // The inner points lie well outside the y range of the ends, so the curve bends strongly and
    // its control bounds are loose.
    curve.SetCubic({0.1, 0.7}, {0.3, -0.4}, {0.9, 1.3}, {0.6, 0.2});
    return curve;
}

void ExpectNear(O2DDblPoint a, O2DDblPoint b, double tolerance = 1e-12)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}
} // namespace

TEST(MeshCurve, ACubicEndsExactlyAtItsEndPointsAndSplitsIntoHalvesThatTraceIt)
{
    const CMesh_Curve curve = Cubic();
    // Compared exactly, not within a tolerance, so that neighbouring curves meet without a gap.
    EXPECT_EQ(curve.Evaluate(0), curve.Point(0));
    EXPECT_EQ(curve.Evaluate(1), curve.Point(3));
    for (double t : {0.5, 0.3}) {
        CMesh_Curve left, right;
        curve.Split(t, left, right);
        ASSERT_EQ(left.Count(), 4);
        for (double s : {0.0, 0.25, 0.6, 1.0}) {
            // The left part covers 0 to t and the right part t to 1. With t 0.3 and s 0.6 they are
            // compared at 0.18 and 0.72.
            ExpectNear(left.Evaluate(s), curve.Evaluate(s * t));
            ExpectNear(right.Evaluate(s), curve.Evaluate(t + s * (1 - t)));
        }
    }
    O2DDblPoint point, first, second;
    curve.Derivatives(0.4, point, first, second);
    const double h = 1e-6;
    ExpectNear(first, (curve.Evaluate(0.4 + h) - curve.Evaluate(0.4 - h)) * (0.5 / h), 1e-6);
    // Dividing by h squared, 1e-12, magnifies rounding errors to around 1e-4, hence the wider
    // tolerance than for the first derivative.
    ExpectNear(second, (curve.Evaluate(0.4 + h) - curve.Evaluate(0.4) * 2 + curve.Evaluate(0.4 - h)) * (1 / (h * h)), 1e-3);
}

TEST(MeshCurve, FlatnessBoundsNearestParameterAndHits)
{
    CMesh_Curve loop;
    loop.SetCubic({0.5, 0.5}, {0.5, 0.8}, {0.1, 0.5}, {0.5, 0.5});
    // With no chord to measure from, the inner points are 0.3 and 0.4 away from the common end,
    // and the larger counts.
    EXPECT_DOUBLE_EQ(loop.Flatness(), 0.4) << "coinciding ends: distance from the first point";

    CMesh_Curve line;
    line.SetLine({0, 0}, {1, 0.5});
    EXPECT_EQ(line.Flatness(), 0);
    // The starting guess for the search; each call below overwrites or reuses it.
    double t = 0.5;
    EXPECT_TRUE(line.NearestParameter({3, 1.5}, t, 1e-8, 50));
    EXPECT_EQ(t, 1.0) << "beyond the end the parameter is clamped";
    EXPECT_TRUE(line.HitTest({0.5, 0.25}, 0.01, t));
    EXPECT_DOUBLE_EQ(t, 0.5);
    // The point is about 0.045 from the line, outside the tolerance of 0.01.
    EXPECT_FALSE(line.HitTest({0.5, 0.3}, 0.01, t));

    const CMesh_Curve curve = Cubic();
    const O2DDblPoint on = curve.Evaluate(0.37);
    ASSERT_TRUE(curve.HitTest(on, 1e-3, t));
    EXPECT_NEAR(t, 0.37, 1e-2);
    // Starts from the rough parameter the hit test has just left in t.
    ASSERT_TRUE(curve.NearestParameter(on, t, 1e-8, 50));
    EXPECT_NEAR(t, 0.37, 1e-7);
    const O2DDblRect tight = curve.TightBounds(1e-4), loose = curve.ControlBounds();
    // A cubic stays inside the hull of its control points but does not reach the inner ones here,
    // so the tight box is strictly smaller.
    EXPECT_GT(tight.top, loose.top);
    EXPECT_LT(tight.bottom, loose.bottom);
}

TEST(MeshPatch, AFreshCellIsTheBilinearMapOfItsCornersAndInvertsAtItsCentre)
{
    CMesh mesh;
    mesh.CreateGrid(2, 2);
    const CMesh_Node* centre = mesh.GetNet().GetHead()->NextJunction(MeshDir::Right)->NextJunction(MeshDir::Down);
    CMesh_Patch patch;
    // The direction Right from the centre names the cell to its right and below, 0.5 to 1 in both
    // axes.
    ASSERT_TRUE(patch.FromNode(centre, MeshDir::Right));
    ExpectNear(patch.Evaluate(0.25, 0.75), {0.5 + 0.125, 0.5 + 0.375});
    double u = 0, v = 0;
    ASSERT_TRUE(patch.HitTest({0.75, 0.75}, 1e-3, u, v));
    EXPECT_NEAR(u, 0.5, 1e-9);
    EXPECT_NEAR(v, 0.5, 1e-9);
    EXPECT_FALSE(patch.HitTest({0.25, 0.75}, 1e-3, u, v));

    u = 0.2, v = 0.9;
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(patch.NewtonStep(u, v, {0.6, 0.7}));
    // The cell is 0.5 wide, so u is (0.6 - 0.5) / 0.5 = 0.2 and v is (0.7 - 0.5) / 0.5 = 0.4.
    EXPECT_NEAR(u, 0.2, 1e-9);
    EXPECT_NEAR(v, 0.4, 1e-9);
    EXPECT_FALSE(mesh.GetNet().GetHead()->NextJunction(MeshDir::Left));
    CMesh_Patch none;
    EXPECT_FALSE(none.FromNode(mesh.GetNet().GetHead(), MeshDir::Left));
}

TEST(MeshPatch, ABentPatchInvertsItsOwnPointsAndACollapsedOneRefusesTheNewtonStep)
{
    CMesh_Patch patch;
    // Top and bottom run left to right, left and right run downwards, and neighbouring sides must
    // share their corner points.
    patch.Curve(CMesh_Patch::Top).SetCubic({0, 0}, {0.3, 0.2}, {0.7, -0.1}, {1, 0});
    patch.Curve(CMesh_Patch::Bottom).SetLine({0, 1}, {1, 1});
    patch.Curve(CMesh_Patch::Left).SetLine({0, 0}, {0, 1});
    patch.Curve(CMesh_Patch::Right).SetCubic({1, 0}, {1.2, 0.3}, {0.9, 0.6}, {1, 1});
    // The subdivision finds the cell roughly; Newton's steps then land on the point.
    for (auto [pu, pv] : {std::pair{0.3, 0.2}, {0.8, 0.55}, {0.05, 0.95}}) {
        const O2DDblPoint target = patch.Evaluate(pu, pv);
        double u = 0, v = 0;
        ASSERT_TRUE(patch.HitTest(target, 1e-4, u, v));
        EXPECT_NEAR(u, pu, 1e-2);
        EXPECT_NEAR(v, pv, 1e-2);
        // The hit test is trusted to 1e-2 only; four steps from there must reach 1e-9.
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(patch.NewtonStep(u, v, target));
        EXPECT_NEAR(u, pu, 1e-9);
        EXPECT_NEAR(v, pv, 1e-9);
    }
    // The power form the warp evaluates traces the same surface, inside the cell and beyond it.
    const CMesh_PatchPolynomial power(patch);
    for (auto [pu, pv] : {std::pair{0.0, 0.0}, {1.0, 1.0}, {0.3, 0.7}, {0.9, 0.1}, {-0.2, 1.3}})
        ExpectNear(power.Evaluate(pu, pv), patch.Evaluate(pu, pv));

    CMesh_Patch parts[4];
    patch.Split4(0.5, 0.5, parts);
    // Part 3 starts at the middle of the patch, where a looser match is accepted; part 1 holds the
    // right half of the top side, so its middle is at 0.75.
    ExpectNear(parts[3].Evaluate(0, 0), patch.Evaluate(0.5, 0.5), 1e-2);
    ExpectNear(parts[1].Curve(CMesh_Patch::Top).Evaluate(0.5), patch.Evaluate(0.75, 0));

    // The surface is the diagonal (u, u) whatever v is, so the derivatives give no unique step.
    // The call must fail and leave both parameters as they were.
    CMesh_Patch line;
    line.Curve(CMesh_Patch::Top).SetLine({0, 0}, {1, 1});
    line.Curve(CMesh_Patch::Bottom).SetLine({0, 0}, {1, 1});
    line.Curve(CMesh_Patch::Left).SetLine({0, 0}, {0, 0});
    line.Curve(CMesh_Patch::Right).SetLine({1, 1}, {1, 1});
    double u = 0.3, v = 0.6;
    EXPECT_FALSE(line.NewtonStep(u, v, {0.5, 0.2}));
    EXPECT_EQ(u, 0.3);
    EXPECT_EQ(v, 0.6);
}
