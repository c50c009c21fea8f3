#pragma once
// CConstrainMan: what tools pass dragged points through: it keeps a rectangle to a stored
// aspect ratio, turns a direction into multiples of an angle step, and snaps coordinates to
// the snap grid, the guides and the canvas edges when they lie within a few view pixels.
// A subclass tells it where the targets and switches of its view are.
#include "platform/geom2d/O2DTransform.h"
#include "platform/win/Geometry.h"

#include <climits>

class CGuides;
class CSnapGrid;

class CConstrainMan {
public:
    // The key flags tools pass.
    static constexpr UINT kShift = 0x4;
    static constexpr UINT kCtrl = 0x8;
    // The answer of a snap with nothing to snap to.
    static constexpr int kNothing = INT_MAX;
    static constexpr int kDefaultSnapDistance = 10;
    enum Edge { Top = 0, Left = 1, Right = 2, Bottom = 3 };

    virtual ~CConstrainMan() = default;

    // --- Where the targets and switches are ---
    virtual bool AreGuidesVisible() const = 0;
    virtual bool IsSnapEnabled() const = 0;
    virtual bool SnapToGrid() const = 0;
    virtual bool SnapToGuides() const = 0;
    virtual bool SnapToEdges() const = 0;
    virtual CSize GetCanvasSize() const = 0;
    // The set whose positions are x coordinates (vertical) or y coordinates; may be none.
    virtual const CGuides* GetGuides(bool vertical) const = 0;
    virtual const CSnapGrid* GetSnapGrid() const = 0;
    virtual O2DLtGeneral GetViewTransform() const = 0;

    void ResetState() { m_state = 0; }

    // --- Aspect ratio ---
    void SetAspectConstraint(CPoint origin, int width, int height);
    // Shift: unchanged; Ctrl: a square; otherwise the stored ratio ((-1, -1) works as 1:1, a
    // zero term leaves the point). The result is the largest rectangle of the ratio inside
    // the dragged one.
    void ConstrainAspect(CPoint& point, UINT flags) const;

    // --- Angles, hundredths of a degree ---
    void SetAngleConstraint(CPoint reference, CPoint centre, int baseAngle, int step);
    // The angle of the point about the centre from the reference direction, counter-clockwise
    // on screen; with Shift it goes to the nearest step and the point moves onto it.
    int ConstrainAngle(CPoint& point, UINT flags) const;

    // --- Snapping; answers the view distance to the target or kNothing ---
    int SnapCoordinate(bool yAxis, int& coordinate, bool excludeGuides) const;
    double SnapCoordinate(bool yAxis, double& coordinate, bool excludeGuides) const;
    int SnapRectEdge(CRect& rect, Edge edge) const;
    CSize SnapPoint(CPoint& point, bool excludeGuides) const;
    O2DDblSize SnapPoint(O2DDblPoint& point, bool excludeGuides) const;
    // Moves the rectangle and snaps it as a whole; with Shift held (shiftDown) the move keeps
    // to one axis.
    void SnapMovedRect(CRect& rect, CSize offset, bool shiftDown) const;

    int GetSnapDistance() const { return m_snapDistance; }

private:
    // The signed document offset to the best target, or NaN for nothing.
    double BestOffset(bool yAxis, double coordinate, bool excludeGuides, bool integer) const;
    double ViewDistance(bool yAxis, double offset) const;

    CPoint m_aspectOrigin;
    int m_aspectWidth = -1;
    int m_aspectHeight = -1;
    CPoint m_angleReference;
    CPoint m_angleCentre;
    unsigned short m_baseAngle = 0;
    unsigned short m_angleStep = 0;
    int m_state = 0;
    int m_snapDistance = kDefaultSnapDistance;
};
