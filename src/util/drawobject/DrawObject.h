#pragma once
// CDrawObject: the base of everything in a document that has a position and a planar
// transform (layers, selection regions, groups, paths). It holds the transform from object
// to parent coordinates and a non-owning pointer to the enclosing object, and gives all of
// them one vocabulary: local rectangle, outline, document bounds, hit testing, offset,
// transform, copy and comparison, with an archive form and a property-list form.
#include "platform/afx/Object.h"
#include "platform/geom2d/O2DTransform.h"
#include "platform/kernel/PropertyList.h"

#include <cmath>

class CDrawObject : public CObject, public IPropHandler {
    DECLARE_SERIAL(CDrawObject)
public:
    // Hit codes: 0 or more is a hit, Miss is not.
    static constexpr int Miss = -1;
    static constexpr int Hit = 0;

    CDrawObject() = default;
    // Copies the transform; the copy has no parent.
    CDrawObject(const CDrawObject& other) : CObject(), IPropHandler(), m_LocalTransform(other.m_LocalTransform) {}
    CDrawObject& operator=(const CDrawObject&) = delete;
    ~CDrawObject() override = default;

    void Serialize(CArchive& ar) override;

    // Copies the other object's state into this one; the base copies the transform only.
    virtual void Assign(const CDrawObject& other);
    // True when both transforms are equal.
    virtual bool IsEqual(const CDrawObject& other) const;
    // The untransformed rectangle; the base answers the bounding box of the outline.
    virtual CRect GetLocalRect() const;
    // The untransformed outline; empty in the base.
    virtual void GetOutline(O2DOutline& outline) const;
    // A point test in object coordinates: the outline decides when there is one, else the
    // local rectangle.
    virtual int HitTestLocal(O2DDblPoint point) const;
    // A point test in parent coordinates, through the inverse of the object's own transform;
    // a miss when that has no inverse.
    virtual int HitTest(O2DDblPoint point) const;
    // The document-space bounding rectangle of the local rectangle.
    virtual CRect GetBounds() const;
    // The outline in document space, through an extra transform when one is given.
    virtual void GetTransformedOutline(O2DOutline& outline, const O2DLtBase* extra = nullptr) const;
    // The local rectangle carried through the world transform; false when it is empty.
    virtual bool GetQuad(O2DDblQuad& quad) const;
    // Moves the object by a distance in parent space.
    virtual void Offset(CPoint distance);
    // Combines t into the transform: in object space ("transform, then t"), or with
    // parentSpace in the space the parents map into. Always true.
    virtual bool Transform(const O2DLtBase& t, bool parentSpace);
    // A new object of the same kind, or null when the kind does not clone itself.
    virtual CDrawObject* Clone() const;

    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

    // The own transform followed by each enclosing object's, innermost first.
    O2DLtPlanar GetWorldTransform() const;
    O2DLtPlanar GetTransform() const { return m_LocalTransform; }
    void SetTransform(const O2DLtPlanar& t) { m_LocalTransform = t; }
    CDrawObject* GetParent() const { return m_Parent; }
    void SetParent(CDrawObject* parent) { m_Parent = parent; }

    // A copy through Clone when that gives an object of this class, else a new object of this
    // class that is assigned this one.
    CDrawObject* Duplicate() const;
    CRect GetBoundsRect() const { return GetBounds(); }
    CPoint GetTopLeft() const { return GetBounds().TopLeft(); }
    // Offsets the object so that its bounds' top-left lies at the point.
    void MoveTo(CPoint topLeft);

    // Coordinates that an object read from a file may reach: far beyond any canvas, and far
    // enough inside 32-bit integers that positions, sizes and offsets add up without overflow.
    static constexpr double kMaxStoredCoordinate = double(1 << 26);
    // Whether a coordinate read from a file lies within kMaxStoredCoordinate of the origin
    // (never for infinities and NaN).
    static bool IsStoredCoordinate(double value) { return std::fabs(value) <= kMaxStoredCoordinate; }
    // Whether the object, in its own place, lies within the stored coordinates; readers refuse
    // an object whose place does not.
    bool IsPlacedWithinStoredCoordinates() const { return LiesWithinStoredCoordinates(O2DLtBase()); }
    // Whether the local rectangle, carried through the own transform and then outer, lies within
    // the stored coordinates. Objects made of others check each part in its place instead.
    virtual bool LiesWithinStoredCoordinates(const O2DLtBase& outer) const;

protected:
    // The composed transforms of the enclosing objects (identity without a parent).
    O2DLtPlanar GetParentsTransform() const;

    O2DLtPlanar m_LocalTransform;
    CDrawObject* m_Parent = nullptr;
};

// Reads a drawing object from an archive; the archive refuses any other class.
CDrawObject* ReadDrawObject(CArchive& ar);
