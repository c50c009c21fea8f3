/*
 * Undoes changes to the document's path objects and to the paths that objects and layers own. The
 * add and remove records answer each other, so a path object passes from the document into a
 * record and back while its list index travels along. A path edit answers a record of its own
 * kind, which notes the present path before the former one is set. Each undo first checks that its
 * target is there and otherwise returns null with the document unchanged.
 */
#include "src/undo/records/UndoPaths.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathObject.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"

IMPLEMENT_SERIAL(CUndoAddPath, CUndoEvent, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CUndoRemovePath, CUndoEvent, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CUndoPathEdit, CUndoEvent, VERSIONABLE_SCHEMA | 10)

namespace {
constexpr int kPathRecordSchema = 10;

// Reads into a local first, so a negative value ends the load with an archive exception and leaves
// index as it was.
void ReadIndex(CArchive& ar, int& index)
{
    LONG value = 0;
    ar >> value;
    if (value < 0) throw CArchiveException(CArchiveException::genericException);
    index = value;
}
} // namespace

// --- CUndoAddPath ---

void CUndoAddPath::SetPath(const CPathObject& object)
{
    if (m_document) m_pathIndex = m_document->GetPathObjectIndex(&object);
}

Kernel::CPtr<CUndoEvent> CUndoAddPath::Undo()
{
    // The lookup comes before anything is created or removed, so an index without an object leaves
    // the document as it is.
    if (!m_document || !m_document->GetPathObject(m_pathIndex)) return nullptr;
    const auto inverse = CreateUndoRecord<CUndoRemovePath>(m_document, UndoType::RemovePath);
    std::unique_ptr<CPathObject> removed = m_document->RemovePathObjectAt(m_pathIndex);
    // The inverse takes both the object and its index: taken out at 2, it goes back in at 2.
    // Without an inverse the object is destroyed when this method returns.
    if (inverse) inverse->SetPath(std::move(removed), m_pathIndex);
    m_document->SetModifiedAndUpdateAll(Hint::PathsAddedOrRemoved);
    return inverse;
}

void CUndoAddPath::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    UndoArchive::SerializeSchema(ar, kPathRecordSchema);
    if (ar.IsStoring())
        ar << LONG(m_pathIndex);
    else
        ReadIndex(ar, m_pathIndex);
}

// --- CUndoRemovePath ---

CUndoRemovePath::CUndoRemovePath() = default;
CUndoRemovePath::CUndoRemovePath(CTavrinDoc* document) : CUndoEvent(document, 0) {}
CUndoRemovePath::~CUndoRemovePath() = default;

void CUndoRemovePath::SetPath(std::unique_ptr<CPathObject> object, int index)
{
    m_object = std::move(object);
    m_pathIndex = index;
}

Kernel::CPtr<CUndoEvent> CUndoRemovePath::Undo()
{
    if (!m_document || !m_object) return nullptr;
    const auto inverse = CreateUndoRecord<CUndoAddPath>(m_document, UndoType::AddPath);
    // Back at its own place: other records address the paths by their index.
    CPathObject* object = m_object.get();
    m_document->InsertPath(m_pathIndex, std::move(m_object));
    // SetPath asks the document for the object's index, so it can only run once the object is
    // inserted. The raw pointer serves here because ownership has moved on.
    if (inverse) inverse->SetPath(*object);
    m_document->SetModifiedAndUpdateAll(Hint::PathsAddedOrRemoved);
    return inverse;
}

void CUndoRemovePath::Serialize(CArchive& ar)
{
    // The schema stands before the base part here, but after it in the other two records. Bringing
    // them into line would make stored records unreadable.
    int schema = kPathRecordSchema;
    OCFF::SerializeSchema(ar, schema);
    CUndoEvent::Serialize(ar);
    UndoArchive::SerializeOwned(ar, m_object);
    if (ar.IsStoring())
        ar << LONG(m_pathIndex);
    else
        ReadIndex(ar, m_pathIndex);
}

// --- CUndoPathEdit ---

CUndoPathEdit::CUndoPathEdit() = default;
CUndoPathEdit::CUndoPathEdit(CTavrinDoc* document) : CUndoEvent(document, 0) {}
CUndoPathEdit::~CUndoPathEdit() = default;

void CUndoPathEdit::SetPath(CPathOwner& owner)
{
    if (auto* object = dynamic_cast<CPathObject*>(&owner)) {
        m_pathIndex = m_document ? m_document->GetPathObjectIndex(object) : -1;
        m_ownerIsLayer = false;
    } else if (auto* layer = dynamic_cast<CLayer*>(&owner)) {
        m_layerId = layer->GetId();
        m_ownerIsLayer = true;
    }
    // The record makes its own copy, so later edits of the owner's path don't reach it. An owner
    // without a path is noted as null, and undo then gives it null again.
    const CPath* path = owner.GetPath();
    m_path.reset(path ? new CPath(*path) : nullptr);
}

// A layer is found by id, wherever it now stands; a path object is found by index, which holds
// only while the list is in the order it had when recorded.
CPathOwner* CUndoPathEdit::FindOwner() const
{
    if (!m_document) return nullptr;
    if (m_ownerIsLayer) return m_document->FindLayerById(m_layerId);
    return m_document->GetPathObject(m_pathIndex);
}

Kernel::CPtr<CUndoEvent> CUndoPathEdit::Undo()
{
    CPathOwner* owner = FindOwner();
    if (!owner) return nullptr;
    const auto inverse = CreateUndoRecord<CUndoPathEdit>(m_document, UndoType::PathEdit);
    // The inverse must copy the present path before SetPath on the owner replaces it.
    if (inverse) inverse->SetPath(*owner);
    m_document->SetModifiedAndUpdateAll(Hint::ActivePathAboutToChange);
    // The owner gets a fresh copy, so the record keeps its path and can still be stored.
    owner->SetPath(m_path ? std::make_unique<CPath>(*m_path) : nullptr);
    m_document->SetModifiedAndUpdateAll(Hint::ActivePathChanged);
    return inverse;
}

void CUndoPathEdit::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    int schema = kPathRecordSchema;
    OCFF::SerializeSchema(ar, schema);
    UndoArchive::SerializeOwned(ar, m_path);
    std::uint32_t index = std::uint32_t(m_pathIndex);
    OCFF::Serialize(ar, index);
    // The index travels unsigned: a stored -1 arrives as 4294967295, above the limit of
    // 2147483647, and is refused before it is turned back into an int.
    if (ar.IsLoading() && index > std::uint32_t(INT32_MAX)) throw CArchiveException(CArchiveException::genericException);
    m_pathIndex = int(index);
    OCFF::Serialize(ar, m_ownerIsLayer);
    if (ar.IsStoring())
        ar << m_layerId;
    else
        ar >> m_layerId;
}
