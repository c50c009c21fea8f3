/*
 * Fits a clip into a turned picture by working on its corners in the image frame. A clip goes
 * through the inverse transform to four image points, these are pushed against the image outline,
 * and the result is mapped forward, rounded and tested again before the crop takes it. The
 * transforms are computed once in the constructor, so an object is valid only while the crop's
 * turn, centre and translation stay unchanged; the constraint methods at the end build a fresh one
 * per call.
 */
#include "src/corvane/workspace/CropGeometry.h"

#include "src/corvane/engine/Crop.h"

#include <cmath>

namespace OndixCorvane {

namespace {

constexpr double kFar = 1e30;
constexpr int kMaxFitPasses = 10000;

// Half away from zero, as the aspect sizes round.
LONG RoundHalfAway(double v) { return LONG(v < 0 ? v - 0.5 : v + 0.5); }

} // namespace

CropGeometry::CropGeometry(Crop& crop, const CRect& image) : m_crop(crop), m_image(0, 0, image.right, image.bottom)
{
    // The crop turns anticlockwise on screen (y down), the opposite sense of O2DLtRotate.
    const CPoint centre = crop.GetRotationCentre();
    // The centre has to be at the origin when the turn is applied, and the translation comes last
    // so that it is not turned itself.
    m_transform = O2DLtTranslate(-centre.x, -centre.y);
    m_transform += O2DLtRotate(-crop.GetRotation());
    m_transform += O2DLtTranslate(centre);
    m_transform += O2DLtTranslate(crop.GetTranslation());
    m_transform.GetInverse(m_inverse);

    // The outline runs through the last pixels, not past them: a picture 100 wide has its right
    // side at x 99, the largest x that PtInRect accepts.
    const double w = image.right - 1;
    const double h = image.bottom - 1;
    m_points = {O2DDblPoint(0, 0), O2DDblPoint(0, h), O2DDblPoint(w, h), O2DDblPoint(w, 0)};
    m_sides = {O2DVector(0, h), O2DVector(w, 0), O2DVector(0, -h), O2DVector(-w, 0)};
}

// For reference 300 x 200 and wanted 330 x 240 the growth is 30 and 40: without byMagnitude the
// width stays and the result is 330 x 220, with it the height stays and the result is 360 x 240.
// Both sides of reference must be non-zero, since the ratio divides by them.
CSize CropGeometry::ConstrainAspect(const CSize& reference, const CSize& wanted, bool byMagnitude)
{
    const double ratio = double(reference.cx) / double(reference.cy);
    const LONG dx = wanted.cx - reference.cx;
    const LONG dy = wanted.cy - reference.cy;
    const bool keepWidth = byMagnitude ? std::abs(dx) > std::abs(dy) : dx < dy;
    if (keepWidth) return CSize(wanted.cx, RoundHalfAway(wanted.cx / ratio));
    return CSize(RoundHalfAway(wanted.cy * ratio), wanted.cy);
}

// Codes run in reading order without a centre (0 1 2, 3 4, 5 6 7), unlike the nine indices of
// MakeHandleRects. Dragging the bottom-right handle 7 past the left side gives 5, the bottom-left
// one. Codes out of range come back unchanged.
int CropGeometry::ReverseCorner(const CRect& rect, int corner)
{
    static constexpr int across[] = {2, 1, 0, 4, 3, 7, 6, 5};
    static constexpr int down[] = {5, 6, 7, 3, 4, 0, 1, 2};
    if (corner < 0 || corner > 7) return corner;
    if (rect.right < rect.left) corner = across[corner];
    if (rect.bottom < rect.top) corner = down[corner];
    return corner;
}

CropCorners CropGeometry::PointsFromRectangle(const CRect& rect) const
{
    CPoint corners[4] = {{rect.left, rect.top}, {rect.right - 1, rect.top}, {rect.right - 1, rect.bottom - 1},
                         {rect.left, rect.bottom - 1}};
    CropCorners points;
    for (int i = 0; i < 4; ++i) {
        // The mapped corner is held in a whole-pixel point, so the fit tests start from whole
        // image pixels.
        m_inverse.ApplyTo(corners[i]);
        points[i] = O2DDblPoint(corners[i]);
    }
    return points;
}

CRect CropGeometry::RectangleFromPoints(const CropCorners& corners) const
{
    O2DDblPoint first = corners[0];
    O2DDblPoint last = corners[2];
    m_transform.ApplyTo(first);
    m_transform.ApplyTo(last);
    const CPoint p0 = first.Round();
    const CPoint p2 = last.Round();
    // Adds back the pixel PointsFromRectangle took off: right 110 became corner 109 and is 110
    // again. Only corners 0 and 2 are read, so the four must still form a rectangle parallel to
    // the crop frame.
    return CRect(p0.x, p0.y, p2.x + 1, p2.y + 1);
}

bool CropGeometry::IsOutside(O2DDblPoint point) const { return !m_image.PtInRect(point.Round()); }

bool CropGeometry::AnyOutside(const CropCorners& corners) const
{
    for (const O2DDblPoint& corner : corners)
        if (IsOutside(corner)) return true;
    return false;
}

bool CropGeometry::Fits(const CRect& clip) const { return !AnyOutside(PointsFromRectangle(clip)); }

bool CropGeometry::StoreFitting(CRect clip)
{
    clip.NormalizeRect();
    if (!Fits(clip)) return false;
    m_crop.SetClip(clip);
    return true;
}

O2DDblPoint CropGeometry::GetMinDistance(O2DDblPoint q) const
{
    double best = kFar;
    O2DDblPoint nearest = q;
    bool found = false;
    for (int k = 0; k < 4; ++k) {
        O2DDblPoint foot;
        if (m_sides[k].ProjectPoint(m_points[k], q, foot) && SqrDistance(foot, q) < best) {
            best = SqrDistance(foot, q);
            nearest = foot;
            found = true;
        }
    }
    // No side has a foot when q lies diagonally off a corner: with a 100 x 80 picture, (120, 40)
    // goes to (99, 40) above, but (120, -10) ends here at (99, 0).
    if (!found)
        for (const O2DDblPoint& corner : m_points)
            if (SqrDistance(corner, q) < best) {
                best = SqrDistance(corner, q);
                nearest = corner;
            }
    return nearest;
}

O2DDblPoint CropGeometry::GetMinDistanceVector(O2DDblPoint p, const O2DVector& v) const
{
    O2DDblPoint result = p;
    double best = kFar;
    for (int k = 0; k < 4; ++k) {
        // Starting at -1 makes the range test reject a side for which no crossing parameter is
        // set.
        double t = -1;
        O2DDblPoint crossing;
        v.Intersection(p, m_sides[k], m_points[k], crossing, t);
        if (t > 0 && t < 1 && SqrDistance(crossing, p) < best) {
            best = SqrDistance(crossing, p);
            result = crossing;
        }
    }
    return result;
}

void CropGeometry::ConstrainProjectMove(CropCorners& c, int i) const
{
    const O2DVector shift(c[i], GetMinDistance(c[i]));
    for (O2DDblPoint& corner : c) corner = corner + shift;
}

void CropGeometry::ConstrainProjectSide(CropCorners& c, int i, int next, int previous) const
{
    const O2DDblPoint x1 = GetMinDistanceVector(c[i], O2DVector(c[i], c[next]));
    const O2DDblPoint x2 = GetMinDistanceVector(c[i], O2DVector(c[i], c[previous]));
    const double d1 = SqrDistance(c[i], x1);
    const double d2 = SqrDistance(c[i], x2);
    if (d1 < d2 || d2 < 1e-6) {
        // The neighbour takes the same step, so the edge between the two stays parallel and the
        // corners remain a rectangle.
        c[previous] = c[previous] + O2DVector(c[i], x1);
        c[i] = x1;
    } else {
        c[next] = c[next] + O2DVector(c[i], x2);
        c[i] = x2;
    }
}

// The corner moves along the diagonal, which keeps the aspect, and each neighbour takes the part
// of the move square to its shared edge. With corners (0, 0), (100, 0), (100, 50), (0, 50) and x
// at (10, 5), the neighbours go to (100, 5) and (10, 50), leaving 90 x 45.
void CropGeometry::ConstrainProjectSide(CropCorners& c, int i, int next, int opposite, int previous) const
{
    const O2DDblPoint x = GetMinDistanceVector(c[i], O2DVector(c[i], c[opposite]));
    O2DDblPoint foot;
    O2DVector(c[i], c[next]).ProjectPoint(c[i], x, foot);
    c[next] = c[next] + O2DVector(foot, x);
    O2DVector(c[i], c[previous]).ProjectPoint(c[i], x, foot);
    c[previous] = c[previous] + O2DVector(foot, x);
    c[i] = x;
}

bool CropGeometry::ConstraintMove(const CRect& clip)
{
    CropCorners c = PointsFromRectangle(clip);
    bool shifted = false;
    for (int i = 0; i < 4; ++i)
        if (IsOutside(c[i])) {
            ConstrainProjectMove(c, i);
            shifted = true;
        }
    if (!shifted) return StoreFitting(clip);
    // A clip wider than the picture ends here: pulling one side in pushes the other out.
    if (AnyOutside(c)) return false;
    return StoreFitting(RectangleFromPoints(c));
}

bool CropGeometry::ConstrainClip(const CRect& clip, bool keepAspect)
{
    CropCorners c = PointsFromRectangle(clip);
    if (!AnyOutside(c)) return StoreFitting(clip);
    for (int pass = 1; pass <= kMaxFitPasses; ++pass) {
        // Moving comes before shrinking, so a clip that is merely misplaced keeps its size.
        for (int i = 0; i < 4; ++i)
            if (IsOutside(c[i])) ConstrainProjectMove(c, i);
        for (int i = 0; i < 4; ++i) {
            if (!IsOutside(c[i])) continue;
            if (keepAspect) ConstrainProjectSide(c, i, (i + 1) % 4, (i + 2) % 4, (i + 3) % 4);
            else ConstrainProjectSide(c, i, (i + 1) % 4, (i + 3) % 4);
        }
        if (AnyOutside(c)) continue;
        const CRect fitted = RectangleFromPoints(c);
        if (StoreFitting(fitted)) return true;
        // Whole pixels put a corner of the rectangle back outside: go on from them.
        c = PointsFromRectangle(fitted);
    }
    // Passes that run out with a corner outside fit nothing: the caller keeps its crop.
    return false;
}

CRect CropGeometry::ConstrainDrag2(const CRect& rect)
{
    const CRect saved = m_crop.GetClip();
    // The crop serves as scratch space. When nothing fits it still holds the saved clip, which is
    // then the result.
    ConstrainClip(rect, true);
    const CRect fitted = m_crop.GetClip();
    m_crop.SetClip(saved);
    return fitted;
}

bool CropGeometryConstraints::ConstrainClip(Crop& crop, const CRect& image, const CRect& clip) const
{
    return CropGeometry(crop, image).ConstrainClip(clip, true);
}

CRect CropGeometryConstraints::ConstrainDragAspect(const Crop& crop, const CRect& image, const CRect& clip) const
{
    // ConstrainDrag2 sets and restores the clip on its crop, so the const one is copied first.
    Crop copy = crop;
    return CropGeometry(copy, image).ConstrainDrag2(clip);
}

bool CropGeometryConstraints::ConstraintMove(Crop& crop, const CRect& image, const CRect& clip) const
{
    return CropGeometry(crop, image).ConstraintMove(clip);
}

void CropGeometryConstraints::ConstraintScale(Crop& crop, const CRect& image, const CRect& start, const CRect& clip,
                                              int corner, bool keepAspect) const
{
    // The result is dropped; the caller learns the outcome from the crop's clip.
    CropGeometry(crop, image).ConstraintScale(start, clip, corner, keepAspect);
}

} // namespace OndixCorvane
