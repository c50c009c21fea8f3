#pragma once
// OUITransformQuad: an on-canvas quadrilateral with handles that the user drags to move,
// scale, rotate and shear what it stands for. Points are in document space; the calls take
// the document-to-view transform and view points. Its corners and edge handles scale (Shift
// keeps the aspect), the inside moves (Shift keeps to the axis of the larger move), a press
// just outside a corner rotates about the centre (Shift in steps of 15 degrees), Ctrl on an
// edge handle shears. GetPlanarTransform gives the affine transform from a starting
// quadrilateral to the current one.
#include "platform/geom2d/O2DTransform.h"
#include "platform/geom2d/O2DTypes.h"
#include "platform/win/Geometry.h"

#include <Qt>

class CDC;

class OUITransformQuad {
public:
    // What the pointer is over, or what a drag does.
    enum class State { None, Inside, Corner, Edge, Rotate };

    // handleSize: the side of a handle's hit box in view pixels.
    OUITransformQuad(double handleSize, bool keepAspect, bool allowShear);

    // Corners in order around the quadrilateral (top-left, top-right, bottom-right,
    // bottom-left for a rectangle).
    void SetPoints(const O2DDblQuad& quad);
    const O2DDblQuad& GetPoints() const { return m_points; }
    void Clear();
    bool IsEmpty() const { return m_empty; }
    // The rotation centre becomes the quadrilateral's centre.
    void ResetCentre();

    void UpdateStateForMouseOver(const O2DLtBase& docToView, CPoint viewPoint);
    void UpdateStateForMouseDown(const O2DLtBase& docToView, CPoint viewPoint, bool forceMove);
    void OnDragStart(const O2DLtBase& docToView, CPoint viewPoint);
    // flags: MK_SHIFT (4) and MK_CONTROL (8).
    void OnDragChange(const O2DLtBase& docToView, CPoint viewPoint, UINT flags);
    void OnDragEnd(const O2DLtBase& docToView, CPoint viewPoint, UINT flags);
    // Puts the points back where the drag started.
    void OnDragCancel();
    // True when the last drag changed the points.
    bool IsDragAltered() const { return m_altered; }
    // A key message during a drag (key code, repeat count, the key's flags; bit 15 of the
    // flags set for a release): Shift or Ctrl pressed or released re-runs the drag with the
    // modifiers changed. 1 when the quad used the key, else 0.
    int OnKeyChange(const O2DLtBase& docToView, UINT key, UINT repeat, UINT keyFlags);
    // The same for a system-key message, sent while Alt is held: Alt itself changes nothing,
    // Shift and Ctrl change the drag as they do without Alt.
    int OnSysKeyChange(const O2DLtBase& docToView, UINT key, UINT repeat, UINT keyFlags);

    State GetState() const { return m_state; }
    // The handle of a corner or edge state: 0 to 3.
    int GetHandle() const { return m_handle; }
    Qt::CursorShape GetCursor() const;
    // The affine transform that maps start's first, second and fourth corners onto this
    // quadrilateral's; the identity when start has no area.
    O2DLtPlanar GetPlanarTransform(const O2DDblQuad& start) const;
    // Draws the outline and the handles in exclusive-or through the transform.
    void DrawXor(CDC* dc, const O2DLtBase& docToView) const;

private:
    void HitTest(const O2DLtBase& docToView, CPoint viewPoint);
    int ModifierKeyChange(UINT key, UINT keyFlags);
    void Drag(UINT flags);
    void ScaleFromCorner(O2DDblPoint offset, bool keepAspect);
    void ScaleFromEdge(O2DDblPoint offset, bool shear);
    void Rotate(bool snap);

    double m_handleSize;
    bool m_keepAspect;
    bool m_allowShear;
    O2DDblQuad m_points{};
    O2DDblQuad m_dragStartPoints{};
    O2DDblPoint m_centre;
    O2DDblPoint m_anchor;
    O2DDblPoint m_current;
    bool m_empty = true;
    bool m_dragging = false;
    UINT m_dragFlags = 0; // MK_SHIFT and MK_CONTROL of the drag's last change
    bool m_altered = false;
    State m_state = State::None;
    int m_handle = -1;
};
