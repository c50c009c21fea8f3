/*
 * Places drawing objects: an object's own transform is composed with those of its enclosing
 * objects to give document bounds, quads and outlines, and is inverted for hit tests. The geometry
 * rests on the virtual GetOutline and GetLocalRect, so a derived class that supplies either gets
 * the rest from here. The transform is also saved and restored, as an archive record or a
 * property, and both ways of loading refuse values that IsStoredTransform rejects.
 */
#include "src/util/drawobject/DrawObject.h"

#include "platform/afx/Archive.h"
#include "platform/geom2d/O2DGeometry.h"
#include "platform/schema/OCFF.h"

IMPLEMENT_SERIAL(CDrawObject, CObject, 1)

namespace {
constexpr int kDrawObjectSchema = 10;
constexpr const char* kTransformKey = "Transform";

// A transform that a file may give an object: finite, moving it within the stored coordinates.
bool IsStoredTransform(const O2DLtBase& t)
{
    for (double v : {t.GetM11(), t.GetM12(), t.GetM21(), t.GetM22()})
        if (!std::isfinite(v)) return false;
    return CDrawObject::IsStoredCoordinate(t.GetM13()) && CDrawObject::IsStoredCoordinate(t.GetM23());
}
} // namespace

void CDrawObject::Serialize(CArchive& ar)
{
    // The stored version is always 10; on loading any value is accepted.
    int schema = kDrawObjectSchema;
    OCFF::SerializeSchema(ar, schema);
    m_LocalTransform.Serialize(ar);
    // The member has already been overwritten here, so an object whose loading throws does not
    // keep its former transform.
    if (ar.IsLoading() && !IsStoredTransform(m_LocalTransform))
        throw CArchiveException(CArchiveException::genericException);
}

void CDrawObject::Assign(const CDrawObject& other)
{
    // The parent is left alone, so the receiver stays where it is in its own tree.
    m_LocalTransform = other.m_LocalTransform;
}

bool CDrawObject::IsEqual(const CDrawObject& other) const
{
    return m_LocalTransform == other.m_LocalTransform;
}

CRect CDrawObject::GetLocalRect() const
{
    O2DOutline outline;
    GetOutline(outline);
    return outline.GetBBox();
}

void CDrawObject::GetOutline(O2DOutline&) const {}

int CDrawObject::HitTestLocal(O2DDblPoint point) const
{
    O2DOutline outline;
    GetOutline(outline);
    if (!outline.IsEmpty()) return O2DGeometry::IsPointInRegion(point, outline, false) ? Hit : Miss;
    const CRect r = GetLocalRect();
    // The left and top edges count as inside, the right and bottom ones do not: for (0,0)-(10,10),
    // the point (0, 5) hits and (10, 5) misses.
    return point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom ? Hit : Miss;
}

int CDrawObject::HitTest(O2DDblPoint point) const
{
    O2DLtBase inverse;
    if (!m_LocalTransform.GetInverse(inverse)) return Miss;
    inverse.ApplyTo(point);
    return HitTestLocal(point);
}

CRect CDrawObject::GetBounds() const
{
    // The rectangle is transformed, not the outline, so the bounds of a rotated shape can be
    // larger than the shape itself.
    return GetWorldTransform().ApplyToMaxRect(GetLocalRect());
}

void CDrawObject::GetTransformedOutline(O2DOutline& outline, const O2DLtBase* extra) const
{
    O2DLtPlanar t = GetWorldTransform();
    if (extra) t += *extra;
    // GetOutline may add to what the outline already holds, and the transform then acts on all of
    // it, so callers should pass an empty one.
    GetOutline(outline);
    t.ApplyTo(outline);
}

bool CDrawObject::GetQuad(O2DDblQuad& quad) const
{
    const CRect r = GetLocalRect();
    if (r.IsRectEmpty()) return false;
    quad.SetQuad(r);
    GetWorldTransform().ApplyTo(quad);
    return true;
}

void CDrawObject::Offset(CPoint distance)
{
    Transform(O2DLtTranslate(distance), true);
}

bool CDrawObject::Transform(const O2DLtBase& t, bool parentSpace)
{
    if (!parentSpace) {
        m_LocalTransform += t;
        return true;
    }
    const O2DLtPlanar parents = GetParentsTransform();
    O2DLtBase inverse;
    if (!parents.GetInverse(inverse)) return true;
    // Own, parents, t, inverse: when the parents are applied again later, they cancel the inverse,
    // so the world transform becomes the old one followed by t. The inverse is obtained before the
    // first change, so a chain without one leaves the object intact.
    m_LocalTransform += parents;
    m_LocalTransform += t;
    m_LocalTransform += inverse;
    return true;
}

CDrawObject* CDrawObject::Clone() const
{
    return new CDrawObject(*this);
}

bool CDrawObject::GetProperties(IClassProperty& list) const
{
    list.SetValue(kTransformKey, m_LocalTransform.ToVariant());
    return true;
}

bool CDrawObject::SetProperties(IClassProperty& list)
{
    CVariant value;
    if (list.GetValue(kTransformKey, value)) {
        // Parsing into a temporary keeps the current transform when the value is refused.
        O2DLtPlanar stored;
        if (!stored.FromVariant(value) || !IsStoredTransform(stored)) return false;
        m_LocalTransform = stored;
        return true;
    }
    if (list.ResetsMissing()) m_LocalTransform = O2DLtPlanar();
    return true;
}

O2DLtPlanar CDrawObject::GetWorldTransform() const
{
    return m_LocalTransform + GetParentsTransform();
}

O2DLtPlanar CDrawObject::GetParentsTransform() const
{
    O2DLtPlanar t;
    // The walk ends only at a null parent, so the chain must never form a cycle.
    for (const CDrawObject* p = m_Parent; p; p = p->m_Parent) t += p->m_LocalTransform;
    return t;
}

CDrawObject* CDrawObject::Duplicate() const
{
    CDrawObject* copy = Clone();
    // A derived class that inherits Clone unchanged would yield a plain CDrawObject; comparing
    // runtime classes catches that. The fallback needs a class that can be created dynamically,
    // and an Assign that copies the fields the class adds.
    if (copy && copy->GetRuntimeClass() == GetRuntimeClass()) return copy;
    delete copy;
    CObject* created = GetRuntimeClass()->CreateObject();
    copy = DynamicDowncast<CDrawObject>(created);
    if (!copy) {
        delete created;
        return nullptr;
    }
    copy->Assign(*this);
    return copy;
}

bool CDrawObject::LiesWithinStoredCoordinates(const O2DLtBase& outer) const
{
    O2DLtBase transform = m_LocalTransform;
    transform += outer;
    // The corners are carried as doubles, so a distant one shows up as a large value instead of
    // overflowing an integer rectangle.
    O2DDblRect place(GetLocalRect());
    transform.ApplyTo(place);
    return IsStoredCoordinate(place.left) && IsStoredCoordinate(place.top) && IsStoredCoordinate(place.right) &&
           IsStoredCoordinate(place.bottom);
}

void CDrawObject::MoveTo(CPoint topLeft)
{
    const CPoint current = GetTopLeft();
    if (current != topLeft) Offset(CPoint(topLeft.x - current.x, topLeft.y - current.y));
}

CDrawObject* ReadDrawObject(CArchive& ar)
{
    return static_cast<CDrawObject*>(ar.ReadObject(RUNTIME_CLASS(CDrawObject)));
}
