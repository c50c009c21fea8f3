/*
 * Keeps a path attached to the drawing object that owns it. Constructors, copies and both loading
 * routes install the path through SetPath, so its parent is the object that now holds it. Outline,
 * hit, bounds and quad queries are passed on to the path and have a plain answer without one. A
 * load ends by checking the placed path against the stored coordinates: the archive form throws,
 * the property form returns false.
 */
#include "src/document/vector/PathObject.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/document/vector/Path.h"

IMPLEMENT_SERIAL(CPathObject, CDrawObject, VERSIONABLE_SCHEMA | CPathObject::kSchema)

namespace {
constexpr const char* kPathKey = "Path";
// Document units per pixel.
constexpr double kPathObjectUnitsPerPixel = 32;

O2DLtPlanar UnitsToPixels() { return O2DLtScale(1.0 / kPathObjectUnitsPerPixel); }

std::unique_ptr<CPath> DuplicatePath(const CPath* path)
{
    return std::unique_ptr<CPath>(path ? static_cast<CPath*>(path->Duplicate()) : nullptr);
}
} // namespace

CPathObject::CPathObject()
{
    m_LocalTransform = UnitsToPixels();
}

CPathObject::CPathObject(std::unique_ptr<CPath> path) : CPathObject()
{
    SetPath(std::move(path));
}

CPathObject::CPathObject(const CPathObject& other) : CDrawObject(other), CPathOwner()
{
    // Replaces whatever transform the base copy brought along: 64 units again make 2 pixels.
    m_LocalTransform = UnitsToPixels();
    SetPath(DuplicatePath(other.m_path.get()));
}

CPathObject::~CPathObject() = default;

void CPathObject::CopyFrom(const CPathObject& other)
{
    if (&other == this) return;
    CDrawObject::Assign(other);
    SetPath(DuplicatePath(other.m_path.get()));
}

void CPathObject::Assign(const CDrawObject& other)
{
    if (const auto* object = dynamic_cast<const CPathObject*>(&other))
        CopyFrom(*object);
    else
        CDrawObject::Assign(other);
}

void CPathObject::SetPath(std::unique_ptr<CPath> path)
{
    // The previous path is destroyed here, so pointers taken from GetPath before this call dangle.
    m_path = std::move(path);
    if (m_path) m_path->SetParent(this);
}

void CPathObject::GetOutline(O2DOutline& outline) const
{
    if (m_path) m_path->GetOutline(outline);
}

int CPathObject::HitTestLocal(O2DDblPoint point) const
{
    return m_path ? m_path->HitTest(point) : Miss;
}

CRect CPathObject::GetBounds() const
{
    return m_path ? m_path->GetBounds() : CRect();
}

bool CPathObject::GetQuad(O2DDblQuad& quad) const
{
    return m_path && m_path->GetQuad(quad);
}

bool CPathObject::LiesWithinStoredCoordinates(const O2DLtBase& outer) const
{
    // Composed on a copy, so the question leaves the object's own transform alone.
    O2DLtBase transform = m_LocalTransform;
    transform += outer;
    return !m_path || m_path->LiesWithinStoredCoordinates(transform);
}

void CPathObject::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    if (ar.IsStoring()) {
        ar.WriteObject(m_path.get());
        return;
    }
    // Dropped before reading, so a read that throws doesn't leave the old path behind.
    m_path.reset();
    SetPath(std::unique_ptr<CPath>(static_cast<CPath*>(ar.ReadOwnedObject(RUNTIME_CLASS(CPath)))));
    if (!IsPlacedWithinStoredCoordinates()) throw CArchiveException(CArchiveException::genericException);
}

bool CPathObject::GetProperties(IClassProperty& list) const
{
    if (!CDrawObject::GetProperties(list)) return false;
    // Without a path the key appears only in a list that writes defaults, as a child with no
    // object.
    if (!m_path && !list.WritesDefaults()) return true;
    IClassProperty* child = list.AddChild(kPathKey);
    return !m_path || child->WriteObject(*m_path);
}

bool CPathObject::SetProperties(IClassProperty& list)
{
    if (!CDrawObject::SetProperties(list)) return false;
    // Must follow the base call, which may have set a stored transform.
    m_LocalTransform = UnitsToPixels();
    IClassProperty* child = list.GetChild(kPathKey);
    SetPath(child ? child->ReadObjectOf<CPath>() : nullptr);
    return IsPlacedWithinStoredCoordinates();
}
