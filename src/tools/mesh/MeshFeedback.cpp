/*
 * Draws a mesh as exclusive-or outlines, scaling its unit-square coordinates to the view rectangle
 * and rounding them to pixels. The walk over the nodes gives the curves, junctions and selected
 * control points; the hot item, the insertion target and the drag band follow on top. Because the
 * drawing is exclusive-or, a shape drawn twice at the same place vanishes, which governs what is
 * drawn once and at which size.
 */
#include "src/tools/mesh/MeshFeedback.h"

#include "src/mesh/Mesh.h"
#include "src/mesh/MeshCurve.h"
#include "src/view/toolbase/BaseMt.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {
constexpr int kCurveSteps = 16;
constexpr int kJunctionHalf = 3;
constexpr int kHandleHalf = 2;
constexpr int kTargetRadius = 4;
constexpr int kHotHalf = 5;
constexpr int kPlusArm = 4;
constexpr int kTargetSides = 12;

CPoint ToView(O2DDblPoint p, const CRect& r)
{
    // With a rectangle from 100 to 300, x = 0.25 gives 100 + 0.25 * 200 = 150; x = 1 falls on the
    // right edge itself, 300.
    return O2DDblPoint(r.left + p.x * r.Width(), r.top + p.y * r.Height()).Round();
}

void DrawSquare(CDC* dc, CPoint c, int half)
{
    const CPoint corners[4] = {{c.x - half, c.y - half}, {c.x + half, c.y - half}, {c.x + half, c.y + half},
                               {c.x - half, c.y + half}};
    DrawXorPolyline(dc, corners, true);
}

void DrawCircle(CDC* dc, CPoint c, int radius)
{
    std::vector<CPoint> points;
    // Twelve corners lie 30 degrees apart; at radius 4 the second one, (3.46, 2) from the centre,
    // rounds to (3, 2).
    for (int i = 0; i < kTargetSides; ++i) {
        const double angle = 2 * std::numbers::pi * i / kTargetSides;
        points.push_back(O2DDblPoint(c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)).Round());
    }
    DrawXorPolyline(dc, points, true);
}
} // namespace

void DrawMeshFeedback(CDC* dc, const CMesh& mesh, const CRect& view)
{
    if (view.IsRectEmpty()) return;
    for (const CMesh_Node* node : mesh.GetNet().AllNodes()) {
        const CPoint at = ToView(node->Pt, view);
        if (!node->Junction) {
            // A selected control point shows with its handle line.
            const CMesh_Node* junction = node->AdjacentJunction();
            // Without a junction the handle line would have no other end, so such a point is
            // skipped as well.
            if (!node->IsSelected() || !junction) continue;
            const CPoint line[2] = {ToView(junction->Pt, view), at};
            DrawXorPolyline(dc, line, false);
            DrawSquare(dc, at, kHandleHalf);
            continue;
        }
        // Only the curves to the right and downwards are drawn here; the other two belong to the
        // neighbours, and a second pass over a curve would wipe it out.
        for (int d : {int(MeshDir::Right), int(MeshDir::Down)}) {
            CMesh_Curve curve;
            if (!curve.FromNode(node, d)) continue;
            std::vector<CPoint> points;
            // A curve of just two points is straight and needs one step; others take 16 steps,
            // thus 17 points.
            const int steps = curve.Count() == 2 ? 1 : kCurveSteps;
            for (int i = 0; i <= steps; ++i) points.push_back(ToView(curve.Evaluate(double(i) / steps), view));
            DrawXorPolyline(dc, points, false);
        }
        DrawSquare(dc, at, kJunctionHalf);
        // At half size 2 inside the first square's 3 the two outlines do not cancel each other, so
        // a selected junction looks thicker.
        if (node->IsSelected()) DrawSquare(dc, at, kJunctionHalf - 1);
    }
    // The hot look: a larger square around the node, a plus on the curve point.
    const CMesh_Hit& hot = mesh.GetHot();
    if (hot.GetKind() == CMesh_Hit::Node) DrawSquare(dc, ToView(hot.GetNode()->Pt, view), kHotHalf);
    if (const CMesh_Target* point = hot.GetCurvePoint()) {
        const CPoint at = ToView(point->GetPoint(), view);
        const CPoint across[2] = {{at.x - kPlusArm, at.y}, {at.x + kPlusArm + 1, at.y}};
        const CPoint down[2] = {{at.x, at.y - kPlusArm}, {at.x, at.y + kPlusArm + 1}};
        DrawXorPolyline(dc, across, false);
        DrawXorPolyline(dc, down, false);
    }
    if (const CMesh_Target* target = mesh.GetTarget()) DrawCircle(dc, ToView(target->GetPoint(), view), kTargetRadius);
    if (const std::optional<CRect> band = mesh.GetBand()) {
        const CPoint corners[4] = {band->TopLeft(), {band->right, band->top}, band->BottomRight(), {band->left, band->bottom}};
        DrawXorPolyline(dc, corners, true);
    }
}
