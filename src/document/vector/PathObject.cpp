#include "src/document/vector/PathObject.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/document/vector/Path.h"

IMPLEMENT_SERIAL(CPathObject, CDrawObject, VERSIONABLE_SCHEMA | CPathObject::kSchema)

namespace {
constexpr const char* kPathKey = "Path";
} // namespace

CPathObject::CPathObject() = default;

CPathObject::CPathObject(std::unique_ptr<CPath> path)
{
    SetPath(std::move(path));
}

CPathObject::CPathObject(const CPathObject& other) : CDrawObject(other), CPathOwner()
{
    if (other.m_path) SetPath(std::unique_ptr<CPath>(static_cast<CPath*>(other.m_path->Duplicate())));
}

CPathObject::~CPathObject() = default;

void CPathObject::SetPath(std::unique_ptr<CPath> path)
{
    m_path = std::move(path);
    if (m_path) m_path->SetParent(this);
}

CRect CPathObject::GetBounds() const
{
    return m_path ? m_path->GetBounds() : CRect();
}

bool CPathObject::LiesWithinStoredCoordinates(const O2DLtBase& outer) const
{
    O2DLtBase transform = m_LocalTransform;
    transform += outer;
    return !m_path || m_path->LiesWithinStoredCoordinates(transform);
}

void CPathObject::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    CDrawObject::Serialize(ar);
    if (ar.IsStoring())
        ar.WriteObject(m_path.get());
    else
        SetPath(std::unique_ptr<CPath>(static_cast<CPath*>(ar.ReadOwnedObject(RUNTIME_CLASS(CPath)))));
    if (ar.IsLoading() && !IsPlacedWithinStoredCoordinates())
        throw CArchiveException(CArchiveException::genericException);
}

bool CPathObject::GetProperties(IClassProperty& list) const
{
    if (!CDrawObject::GetProperties(list)) return false;
    return !m_path || list.AddChild(kPathKey)->WriteObject(*m_path);
}

bool CPathObject::SetProperties(IClassProperty& list)
{
    if (!CDrawObject::SetProperties(list)) return false;
    IClassProperty* child = list.GetChild(kPathKey);
    if (!child && !list.ResetsMissing()) return true;
    SetPath(child ? child->ReadObjectOf<CPath>() : nullptr);
    return IsPlacedWithinStoredCoordinates();
}
