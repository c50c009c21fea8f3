// The resize constraints of CropGeometry: a handle drag's rectangle turned into the nearest
// clip that fits, freely or keeping the current clip's aspect.
#include "src/corvane/workspace/CropGeometry.h"

#include "src/corvane/engine/Crop.h"


namespace OndixCorvane {

namespace {

// In pixels of the crop frame. Aspect mode tests both the requested and the resulting rectangle
// against it; free mode has no such limit.
constexpr int kMinAspectSide = 10;

// The corner handles' (moved, next, opposite, previous) corners.
struct CornerRoles {
    int code, m, n, o, p;
};
// Maps handle codes to corner indices, which run clockwise: handle 7, bottom-right, moves corner 2
// between neighbours 3 and 1 while corner 0 stays fixed.
constexpr CornerRoles kCornerRoles[] = {{0, 0, 1, 2, 3}, {2, 1, 2, 3, 0}, {7, 2, 3, 0, 1}, {5, 3, 0, 1, 2}};

// The side handles' corners: in free mode the corner checked, the corner it slides toward
// and the corner moved with it; in aspect mode a and b along the side clockwise, c after b
// and d before a.
struct SideRoles {
    int code, checked, toward, alsoMoved;
    int a, b, c, d;
};
// For handle 4, the right side, free mode checks corner 2, slides it toward 3 and takes 1 along;
// aspect mode works with side 1-2 and the opposite side 3-0.
constexpr SideRoles kSideRoles[] = {
    {1, 1, 2, 0, 0, 1, 2, 3}, {4, 2, 3, 1, 1, 2, 3, 0}, {6, 3, 0, 2, 2, 3, 0, 1}, {3, 0, 1, 3, 3, 0, 1, 2}};

const CornerRoles* FindCorner(int code)
{
    for (const CornerRoles& roles : kCornerRoles)
        if (roles.code == code) return &roles;
    return nullptr;
}

const SideRoles* FindSide(int code)
{
    for (const SideRoles& roles : kSideRoles)
        if (roles.code == code) return &roles;
    return nullptr;
}

// The foot of x on the line through a toward b.
O2DDblPoint Foot(O2DDblPoint a, O2DDblPoint b, O2DDblPoint x)
{
    O2DDblPoint foot;
    O2DVector(a, b).ProjectPoint(a, x, foot);
    return foot;
}

O2DDblPoint Midpoint(O2DDblPoint a, O2DDblPoint b) { return (a + b) * 0.5; }

// Where the line through a along u crosses the line through b along v; a for parallel lines.
O2DDblPoint Crossing(O2DDblPoint a, const O2DVector& u, O2DDblPoint b, const O2DVector& v)
{
    O2DDblPoint crossing = a;
    double t = -1;
    u.Intersection(a, v, b, crossing, t);
    return crossing;
}

// When from is the foot of to on an edge, the step is the part of a move square to that edge. The
// corner at the edge's other end must follow by just that much to keep the angles right.
void Shift(O2DDblPoint& point, O2DDblPoint from, O2DDblPoint to) { point = point + O2DVector(from, to); }

} // namespace

bool CropGeometry::ConstraintScale(const CRect& start, const CRect& clip, int corner, bool keepAspect)
{
    if (keepAspect) return ConstraintScaleAspect(start, clip, corner);
    return ConstraintScaleFree(clip, corner);
}

bool CropGeometry::ConstraintScaleFree(CRect clip, int corner)
{
    // The handle has to be translated before the rectangle is normalised, because normalising
    // loses which way it was inverted.
    corner = ReverseCorner(clip, corner);
    clip.NormalizeRect();
    const CRect kept = m_crop.GetClip();
    CropCorners c = PointsFromRectangle(clip);
    if (!AnyOutside(c)) return StoreFitting(clip);

    bool moved = false;
    if (const CornerRoles* roles = FindCorner(corner)) {
        moved = ContraintScaleMove(c, roles->m, roles->n, roles->o, roles->p, true);
    } else if (const SideRoles* roles = FindSide(corner)) {
        if (IsOutside(c[roles->checked])) {
            const O2DDblPoint x = GetMinDistanceVector(c[roles->checked], O2DVector(c[roles->checked], c[roles->toward]));
            Shift(c[roles->alsoMoved], c[roles->checked], x);
            c[roles->checked] = x;
            moved = true;
        }
    }
    if (!moved) {
        m_crop.SetClip(kept);
        return true;
    }
    if (AnyOutside(c)) return false;
    return StoreFitting(RectangleFromPoints(c));
}

// Corner o is the anchor and does not move. Corner m goes to the nearest outline point first and
// takes n and p along; either of those still outside then slides toward o and takes m with it. In
// a picture 100 wide and unturned, m at (120, 50) goes to (99, 50) and p from (120, 10) to (99,
// 10).
bool CropGeometry::ContraintScaleMove(CropCorners& c, int m, int n, int o, int p, bool moveCorner) const
{
    bool moved = false;
    if (moveCorner && IsOutside(c[m])) {
        const O2DDblPoint x = GetMinDistance(c[m]);
        Shift(c[n], Foot(c[m], c[n], x), x);
        Shift(c[p], Foot(c[m], c[p], x), x);
        // Written last, since both feet above are measured from the old corner.
        c[m] = x;
        moved = true;
    }
    if (IsOutside(c[n])) {
        const O2DDblPoint x = GetMinDistanceVector(c[n], O2DVector(c[n], c[o]));
        Shift(c[m], c[n], x);
        c[n] = x;
        moved = true;
    }
    if (moveCorner && IsOutside(c[p])) {
        const O2DDblPoint x = GetMinDistanceVector(c[p], O2DVector(c[p], c[o]));
        Shift(c[m], c[p], x);
        c[p] = x;
        moved = true;
    }
    return moved;
}

// Returns false even after storing a clip, so the outcome has to be read from the crop. A handle
// code found in neither table leaves the clip as it was.
bool CropGeometry::ConstraintScaleAspect(CRect start, CRect clip, int corner)
{
    corner = ReverseCorner(clip, corner);
    clip.NormalizeRect();
    CRect current = m_crop.GetClip();
    current.NormalizeRect();
    start.NormalizeRect();
    if (clip.Width() < kMinAspectSide || clip.Height() < kMinAspectSide) return false;

    const CropCorners requested = PointsFromRectangle(clip);
    // The working corners come from the current clip because its aspect is the one to keep; the
    // requested rectangle only says where the handle should go.
    CropCorners working = PointsFromRectangle(current);
    bool placed = false;
    if (const CornerRoles* roles = FindCorner(corner))
        placed = ConstraintScaleAspectCorner(requested, working, roles->m, roles->n, roles->o, roles->p);
    else if (const SideRoles* roles = FindSide(corner))
        placed = ConstraintScaleAspectSide(requested, working, PointsFromRectangle(start), roles->a, roles->b, roles->c,
                                           roles->d);
    if (!placed) {
        m_crop.SetClip(current);
        return false;
    }
    const CRect result = RectangleFromPoints(working);
    if (result.Width() < kMinAspectSide || result.Height() < kMinAspectSide) return false;
    // The corners were accepted as exact points; rounding to whole pixels can still put one
    // outside, and then the current clip stays.
    if (!StoreFitting(result)) m_crop.SetClip(current);
    return false;
}

bool CropGeometry::ConstraintScaleAspectCorner(const CropCorners& r, CropCorners& w, int m, int n, int o, int p) const
{
    auto place = [&](O2DDblPoint x) {
        Shift(w[n], Foot(w[m], w[n], x), x);
        Shift(w[p], Foot(w[m], w[p], x), x);
        w[m] = x;
    };
    // Projecting the request onto the diagonal through the fixed corner keeps the aspect: with o
    // at (0, 0) and m at (100, 50), a request for (130, 40) lands on (120, 60).
    O2DDblPoint x = Foot(w[m], w[o], r[m]);
    if (IsOutside(x)) x = GetMinDistanceVector(w[o], O2DVector(w[o], x));
    place(x);
    for (const int side : {p, n}) {
        if (!IsOutside(w[side])) continue;
        const O2DDblPoint y = GetMinDistanceVector(w[side], O2DVector(w[side], w[o]));
        // The neighbour's limit y is carried over to the diagonal: with o at (0, 0), m at (100,
        // 50) and the neighbour (100, 0) stopped at (80, 0), the new corner is (80, 40).
        place(Crossing(w[o], O2DVector(w[o], w[m]), y, O2DVector(w[side], w[m])));
    }
    // A rectangle with a corner still outside is not taken.
    return !AnyOutside(w);
}

bool CropGeometry::ConstraintScaleAspectSide(CropCorners r, CropCorners& w, const CropCorners& s, int a, int b, int c,
                                             int d) const
{
    // The requested side is first drawn back toward the opposite side; its two corners move
    // together so that it keeps its direction. The changes stay in the local copy r.
    if (IsOutside(r[a])) {
        const O2DDblPoint x = GetMinDistanceVector(r[a], O2DVector(r[a], r[d]));
        Shift(r[b], r[a], x);
        r[a] = x;
    }
    if (IsOutside(r[b])) {
        const O2DDblPoint x = GetMinDistanceVector(r[b], O2DVector(r[b], r[c]));
        Shift(r[a], r[b], x);
        r[b] = x;
    }
    // Rescale the working rectangle to the requested side about its fixed corner c, then
    // centre it on the centre line of the rectangle the drag started with.
    const O2DVector diagonal(w[c], w[a]);
    // For a clip from (40, 20) to (140, 70) with its top asked at y 10, the diagonal from (140,
    // 70) meets that line at (20, 10), so 100 x 50 becomes 120 x 60. Centring on x 90 then shifts
    // it 10 to the right, to 30 and 150.
    const O2DDblPoint p = Crossing(w[c], diagonal, r[a], O2DVector(r[a], r[b]));
    w[b] = Foot(r[a], r[b], w[b]);
    w[a] = p;
    w[d] = Foot(w[d], w[c], p);
    const O2DDblPoint m1 = Midpoint(s[a], s[b]);
    const O2DDblPoint m2 = Midpoint(s[c], s[d]);
    const O2DDblPoint mid = Midpoint(w[a], w[b]);
    const O2DVector centring(mid, Foot(m1, m2, mid));
    for (O2DDblPoint& corner : w) corner = corner + centring;

    bool squeezed = false;
    // Centring can push corners out again. Corners a and b are drawn in along their own diagonals,
    // which shrinks the rectangle without changing its aspect.
    if (IsOutside(w[a])) {
        const O2DDblPoint y = GetMinDistanceVector(w[c], O2DVector(w[c], w[a]));
        Shift(w[b], Foot(w[a], w[b], y), y);
        Shift(w[d], Foot(w[a], w[d], y), y);
        w[a] = y;
    }
    if (IsOutside(w[b])) {
        const O2DDblPoint y = GetMinDistanceVector(w[d], O2DVector(w[d], w[b]));
        Shift(w[a], Foot(w[b], w[a], y), y);
        Shift(w[c], Foot(w[b], w[c], y), y);
        w[b] = y;
    }
    // From here the rectangle is narrowed along the dragged side only, which breaks the aspect;
    // squeezed records that it has to be restored.
    if (IsOutside(w[b])) {
        const O2DDblPoint y = GetMinDistanceVector(w[b], O2DVector(w[b], w[a]));
        Shift(w[c], w[b], y);
        w[b] = y;
        squeezed = true;
    }
    if (IsOutside(w[c])) {
        const O2DDblPoint y = GetMinDistanceVector(w[c], O2DVector(w[c], w[d]));
        Shift(w[b], w[c], y);
        w[c] = y;
        squeezed = true;
    }
    if (IsOutside(w[d])) return false;
    if (squeezed) {
        // Uses the diagonal saved before the changes: a rectangle squeezed from 120 x 60 to 100
        // wide gets height 50. Corners c and d stay, a and b move toward them.
        const O2DDblPoint q = Crossing(w[c], diagonal, w[a], O2DVector(w[a], w[d]));
        Shift(w[b], w[a], q);
        w[a] = q;
    }
    // Corners a and b are not tested again here; StoreFitting in the caller decides on the final
    // rectangle.
    return true;
}

} // namespace OndixCorvane
