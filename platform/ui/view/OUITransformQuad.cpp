/*
 * Lets the user move, scale, shear and rotate a quad with the mouse. Hit testing works in view
 * coordinates and sets m_state and m_handle; dragging works in document coordinates, through the
 * inverse of the view transform. The calls run from UpdateStateForMouseDown to OnDragStart, then
 * OnDragChange and the key handlers, and finish with OnDragEnd or OnDragCancel. Drag() rebuilds
 * m_points from m_dragStartPoints on each call, so steps do not add up and a modifier can change
 * the result in the middle of a drag. Callers show the quad with DrawXor and read the result with
 * GetPlanarTransform.
 */
#include "platform/ui/view/OUITransformQuad.h"

#include "platform/ui/KeyboardHook.h"
#include "platform/ui/core/VirtualKeys.h"
#include "platform/ui/view/DC.h"
#include "platform/ui/view/MouseFlags.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kRotateReach = 3.0; // handle half-sizes outside a corner that still rotate
// Pi / 12 is 15 degrees, the step for snapped rotation.
constexpr double kRotateStep = std::numbers::pi / 12;
constexpr COLORREF kXorGrey = 0x808080;
constexpr int kHandleHalf = 3;

O2DDblPoint Add(O2DDblPoint a, O2DDblPoint b) { return O2DDblPoint(a.x + b.x, a.y + b.y); }
O2DDblPoint Sub(O2DDblPoint a, O2DDblPoint b) { return O2DDblPoint(a.x - b.x, a.y - b.y); }
O2DDblPoint Mul(O2DDblPoint a, double f) { return O2DDblPoint(a.x * f, a.y * f); }
O2DDblPoint Mid(O2DDblPoint a, O2DDblPoint b) { return O2DDblPoint((a.x + b.x) / 2, (a.y + b.y) / 2); }

// Solves v = a·e + b·f; false when e and f are parallel.
bool Decompose(O2DDblPoint v, O2DDblPoint e, O2DDblPoint f, double& a, double& b)
{
    // Cramer's rule. With v = (1,1), e = (2,0) and f = (0,4), det is 8, a is 4/8 = 0.5 and b is
    // 2/8 = 0.25.
    const double det = e.x * f.y - e.y * f.x;
    if (std::fabs(det) < 1e-12) return false;
    a = (v.x * f.y - v.y * f.x) / det;
    b = (e.x * v.y - e.y * v.x) / det;
    return true;
}

O2DDblPoint ToView(const O2DLtBase& docToView, O2DDblPoint p)
{
    docToView.ApplyTo(p);
    return p;
}

bool NearPoint(O2DDblPoint p, CPoint view, double half)
{
    return std::fabs(p.x - view.x) <= half && std::fabs(p.y - view.y) <= half;
}

// Even-odd test of the point against the polygon of the four view points.
bool InsidePolygon(const O2DDblPoint (&p)[4], double x, double y)
{
    // Each edge crossed to the right of the point flips the answer. An edge is tested only if its
    // ends lie on different sides of y, so a horizontal edge cannot cause a division by zero.
    bool inside = false;
    for (int i = 0, j = 3; i < 4; j = i++)
        if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            inside = !inside;
    return inside;
}

} // namespace

OUITransformQuad::OUITransformQuad(double handleSize, bool keepAspect, bool allowShear)
    : m_handleSize(handleSize), m_keepAspect(keepAspect), m_allowShear(allowShear)
{
}

// m_centre stays as it was, so ResetCentre must follow if rotation is to turn about the new quad's
// middle.
void OUITransformQuad::SetPoints(const O2DDblQuad& quad)
{
    m_points = quad;
    m_empty = false;
}

void OUITransformQuad::Clear()
{
    m_points = O2DDblQuad{};
    m_empty = true;
    m_state = State::None;
    m_handle = -1;
    m_dragging = false;
}

void OUITransformQuad::ResetCentre()
{
    m_centre = Mid(Mid(m_points.pt[0], m_points.pt[2]), Mid(m_points.pt[1], m_points.pt[3]));
}

// The order of the tests decides overlaps: corners win over edge midpoints, and both win over the
// inside. Rotation comes last, so it applies only outside the quad. A handle size of 8 gives a
// reach of 4 around handles and 12 for rotation.
void OUITransformQuad::HitTest(const O2DLtBase& docToView, CPoint viewPoint)
{
    m_state = State::None;
    m_handle = -1;
    if (m_empty) return;
    O2DDblPoint v[4];
    for (int i = 0; i < 4; ++i) v[i] = ToView(docToView, m_points.pt[i]);
    const double half = m_handleSize / 2;
    for (int i = 0; i < 4; ++i)
        if (NearPoint(v[i], viewPoint, half)) {
            m_state = State::Corner;
            m_handle = i;
            return;
        }
    // Edge i runs from corner i to corner i + 1, with edge 3 closing back to corner 0.
    for (int i = 0; i < 4; ++i)
        if (NearPoint(Mid(v[i], v[(i + 1) % 4]), viewPoint, half)) {
            m_state = State::Edge;
            m_handle = i;
            return;
        }
    // The half added to both coordinates tests the centre of the pixel.
    if (InsidePolygon(v, viewPoint.x + 0.5, viewPoint.y + 0.5)) {
        m_state = State::Inside;
        return;
    }
    for (int i = 0; i < 4; ++i)
        if (NearPoint(v[i], viewPoint, half * kRotateReach)) {
            m_state = State::Rotate;
            m_handle = i;
            return;
        }
}

void OUITransformQuad::UpdateStateForMouseOver(const O2DLtBase& docToView, CPoint viewPoint)
{
    // During a drag the state and handle stay fixed, even when the pointer leaves the handle.
    if (!m_dragging) HitTest(docToView, viewPoint);
}

void OUITransformQuad::UpdateStateForMouseDown(const O2DLtBase& docToView, CPoint viewPoint, bool forceMove)
{
    HitTest(docToView, viewPoint);
    // A forced move replaces whatever was hit, including a miss, unless the quad is empty.
    if (forceMove && !m_empty) m_state = State::Inside;
}

void OUITransformQuad::OnDragStart(const O2DLtBase& docToView, CPoint viewPoint)
{
    O2DLtBase viewToDoc;
    // Cleared before the early return, so that OnDragEnd after a refused start does not reset the
    // centre.
    m_altered = false;
    if (m_empty || m_state == State::None || !docToView.GetInverse(viewToDoc)) return;
    m_anchor = O2DDblPoint(viewPoint.x, viewPoint.y);
    viewToDoc.ApplyTo(m_anchor);
    // Until the first move the offset is zero, so a modifier key pressed by then has a valid point
    // to work from.
    m_current = m_anchor;
    m_dragStartPoints = m_points;
    m_dragging = true;
    m_dragFlags = 0;
}

void OUITransformQuad::OnDragChange(const O2DLtBase& docToView, CPoint viewPoint, UINT flags)
{
    O2DLtBase viewToDoc;
    if (!m_dragging || !docToView.GetInverse(viewToDoc)) return;
    m_current = O2DDblPoint(viewPoint.x, viewPoint.y);
    viewToDoc.ApplyTo(m_current);
    Drag(flags);
}

void OUITransformQuad::OnDragEnd(const O2DLtBase& docToView, CPoint viewPoint, UINT flags)
{
    OnDragChange(docToView, viewPoint, flags);
    m_dragging = false;
    // The centre is moved only now, because a rotation needs it fixed for the whole drag.
    if (m_altered) ResetCentre();
}

void OUITransformQuad::OnDragCancel()
{
    if (m_dragging) m_points = m_dragStartPoints;
    m_dragging = false;
    m_altered = false;
}

int OUITransformQuad::OnKeyChange(const O2DLtBase&, UINT key, UINT, UINT keyFlags)
{
    return ModifierKeyChange(key, keyFlags);
}

int OUITransformQuad::OnSysKeyChange(const O2DLtBase&, UINT key, UINT, UINT keyFlags)
{
    return ModifierKeyChange(key, keyFlags);
}

// Repeats the drag at the last pointer position when Shift or Control changes, so the quad follows
// the key without a mouse move. Answers 1 if the key was used, and 0 for other keys or outside a
// drag.
int OUITransformQuad::ModifierKeyChange(UINT key, UINT keyFlags)
{
    const UINT flag = key == UINT(VK_SHIFT) ? MK_SHIFT : key == UINT(VK_CONTROL) ? MK_CONTROL : 0;
    if (!m_dragging || flag == 0) return 0;
    Drag((keyFlags & KF_UP) ? m_dragFlags & ~flag : m_dragFlags | flag);
    return 1;
}

void OUITransformQuad::Drag(UINT flags)
{
    m_dragFlags = flags & (MK_SHIFT | MK_CONTROL);
    const bool shift = (flags & MK_SHIFT) != 0;
    O2DDblPoint offset = Sub(m_current, m_anchor);
    m_points = m_dragStartPoints;
    switch (m_state) {
    case State::Inside:
        // Shift limits the move to the larger direction: (5,2) becomes (5,0). On a tie the
        // horizontal part stays.
        if (shift) (std::fabs(offset.x) >= std::fabs(offset.y) ? offset.y : offset.x) = 0;
        for (O2DDblPoint& p : m_points.pt) p = Add(p, offset);
        break;
    // Shift reverses the default: it keeps the aspect where m_keepAspect is off and frees it where
    // it is on.
    case State::Corner: ScaleFromCorner(offset, shift != m_keepAspect); break;
    case State::Edge: ScaleFromEdge(offset, m_allowShear || (flags & MK_CONTROL) != 0); break;
    case State::Rotate: Rotate(shift); break;
    default: return;
    }
    // A drag that ends back at its starting shape counts as unaltered.
    m_altered = !(m_points == m_dragStartPoints);
}

// Holds the opposite corner still and expresses the dragged corner in the two sides that leave it.
// For the square (0,0), (10,0), (10,10), (0,10), dragging corner 2 by (5,2) gives a = 1.2 and b =
// 1.5, so corner 3 goes to (0,12), corner 1 to (15,0) and corner 2 to (15,12).
void OUITransformQuad::ScaleFromCorner(O2DDblPoint offset, bool keepAspect)
{
    const O2DDblQuad& s = m_dragStartPoints;
    const int i = m_handle, opposite = (i + 2) % 4, next = (i + 1) % 4, previous = (i + 3) % 4;
    const O2DDblPoint origin = s.pt[opposite];
    const O2DDblPoint e = Sub(s.pt[next], origin), f = Sub(s.pt[previous], origin);
    double a = 1, b = 1;
    // Parallel sides have no solution, and the points stay as Drag() reset them.
    if (!Decompose(Sub(Add(s.pt[i], offset), origin), e, f, a, b)) return;
    // The factor of larger size wins with its sign: 1.2 and 1.5 both become 1.5, and a negative
    // one mirrors the quad.
    if (keepAspect) a = b = (std::fabs(a) > std::fabs(b) ? a : b);
    m_points.pt[next] = Add(origin, Mul(e, a));
    m_points.pt[previous] = Add(origin, Mul(f, b));
    m_points.pt[i] = Add(origin, Add(Mul(e, a), Mul(f, b)));
}

void OUITransformQuad::ScaleFromEdge(O2DDblPoint offset, bool shear)
{
    const O2DDblQuad& s = m_dragStartPoints;
    const int first = m_handle, second = (m_handle + 1) % 4;
    // Across the edge (from the opposite edge) and along it.
    const O2DDblPoint across = Sub(s.pt[first], s.pt[(first + 3) % 4]);
    const O2DDblPoint along = Sub(s.pt[second], s.pt[first]);
    double a = 0, b = 0;
    if (!Decompose(offset, across, along, a, b)) return;
    // Stretching uses just the part of the offset across the edge, and shearing just the part
    // along it. On the square (0,0), (10,0), (10,10), (0,10), moving edge 1 by (3,4) shifts its
    // two corners by (3,0) or by (0,4).
    const O2DDblPoint moved = shear ? Mul(along, b) : Mul(across, a);
    m_points.pt[first] = Add(s.pt[first], moved);
    m_points.pt[second] = Add(s.pt[second], moved);
}

// Turns by the angle between anchor and pointer as seen from m_centre, whichever corner was hit.
// With snapping, 20 degrees become 15 and 23 become 30.
void OUITransformQuad::Rotate(bool snap)
{
    const O2DDblPoint from = Sub(m_anchor, m_centre), to = Sub(m_current, m_centre);
    double angle = std::atan2(to.y, to.x) - std::atan2(from.y, from.x);
    if (snap) angle = std::round(angle / kRotateStep) * kRotateStep;
    // The centre is moved to the origin, the turn applied and the centre moved back; in another
    // order the quad would also shift.
    O2DLtGeneral turn = O2DLtTranslate(-m_centre.x, -m_centre.y);
    turn += O2DLtRotate(angle);
    turn += O2DLtTranslate(m_centre.x, m_centre.y);
    for (O2DDblPoint& p : m_points.pt) turn.ApplyTo(p);
}

Qt::CursorShape OUITransformQuad::GetCursor() const
{
    switch (m_state) {
    case State::Inside: return Qt::SizeAllCursor;
    // The shape depends on the handle's number, not on its place on screen, so a turned quad keeps
    // the same cursors.
    case State::Corner: return m_handle % 2 == 0 ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    case State::Edge: return m_handle % 2 == 0 ? Qt::SizeVerCursor : Qt::SizeHorCursor;
    case State::Rotate: return Qt::CrossCursor;
    default: return Qt::ArrowCursor;
    }
}

O2DLtPlanar OUITransformQuad::GetPlanarTransform(const O2DDblQuad& start) const
{
    // Three corners fix an affine transform. Corner 2 is left out, so the result matches it too
    // only while both quads are parallelograms.
    const O2DDblPoint source[3] = {start.pt[0], start.pt[1], start.pt[3]};
    const O2DDblPoint dest[3] = {m_points.pt[0], m_points.pt[1], m_points.pt[3]};
    O2DLtBase transform;
    if (!transform.Set(source, dest)) return O2DLtPlanar();
    return O2DLtPlanar(transform);
}

// Drawing twice with the same points and transform erases the outline, so a caller must draw the
// old state again before changing either.
void OUITransformQuad::DrawXor(CDC* dc, const O2DLtBase& docToView) const
{
    if (!dc || m_empty) return;
    CPoint v[4];
    for (int i = 0; i < 4; ++i) {
        const O2DDblPoint p = ToView(docToView, m_points.pt[i]);
        v[i] = CPoint(LONG(std::lround(p.x)), LONG(std::lround(p.y)));
    }
    CPen pen(kXorGrey);
    CPen* oldPen = dc->SelectObject(&pen);
    const int oldMode = dc->SetROP2(R2_XORPEN);
    // Starting at corner 3 lets four lines close the outline.
    dc->MoveTo(v[3].x, v[3].y);
    for (const CPoint& p : v) dc->LineTo(p.x, p.y);
    for (int i = 0; i < 4; ++i) {
        const CPoint& a = v[i];
        const CPoint& b = v[(i + 1) % 4];
        // A small box is drawn at each corner and at the middle of the edge after it, eight in
        // all. Its size comes from kHandleHalf, not from m_handleSize.
        for (const CPoint c : {a, CPoint((a.x + b.x) / 2, (a.y + b.y) / 2)}) {
            dc->MoveTo(c.x - kHandleHalf, c.y - kHandleHalf);
            dc->LineTo(c.x + kHandleHalf, c.y - kHandleHalf);
            dc->LineTo(c.x + kHandleHalf, c.y + kHandleHalf);
            dc->LineTo(c.x - kHandleHalf, c.y + kHandleHalf);
            dc->LineTo(c.x - kHandleHalf, c.y - kHandleHalf);
        }
    }
    dc->SetROP2(oldMode);
    // The pen is local and the DC keeps a pointer to it, so the old pen must be back before
    // returning.
    dc->SelectObject(oldPen);
}
