/*
 * Reverses the adding, removing, editing and reordering of a document's image maps, finding them
 * again by index in the list that GetImageMaps returns. A record is filled while the command
 * works; its Undo creates the opposite record, fills it as the list changes, notifies the document
 * and returns it. The add and remove records build each other, while the edit and order records
 * build their own kind. Since insertions and removals shift the indices, the order of recording
 * and replay matters.
 */
#include "src/undo/records/UndoImageMaps.h"

#include "platform/afx/Archive.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/imagemaps/ImageMapList.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"

IMPLEMENT_SERIAL(CUndoAddImageMap, CUndoEvent, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CUndoRemoveImageMap, CUndoEvent, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CUndoEditImageMap, CUndoEvent, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CUndoImageMapOrder, CUndoEvent, VERSIONABLE_SCHEMA | 10)

namespace {

constexpr int kImageMapRecordSchema = 10;

// Image-map records run only inside an edit bracket of their document.
bool InImageMapEdit(const CTavrinDoc* document) { return document && document->GetEditDepth() >= 1; }

void SerializeImageMapsAtIndex(CArchive& ar, std::vector<ImageMapAtIndex>& maps)
{
    // The returned count sizes the vector, so that loading has blank entries for the loop to fill.
    maps.resize(UndoArchive::SerializeCount(ar, maps.size(), 8));
    for (ImageMapAtIndex& entry : maps) {
        UndoArchive::SerializeOwned(ar, entry.map);
        // A loaded entry without a map is refused, because CUndoEditImageMap::Undo dereferences
        // its copies without a null test.
        if (ar.IsLoading() && !entry.map) throw CArchiveException(CArchiveException::genericException);
        if (ar.IsStoring())
            ar << LONG(entry.index);
        else {
            LONG index = 0;
            ar >> index;
            entry.index = int(index);
        }
    }
}

} // namespace

// --- Added ---

void CUndoAddImageMap::AddImageMap(const CImageMap* map)
{
    if (m_document) m_indices.push_back(GetImageMaps(*m_document).GetImageMapIndex(map));
}

Kernel::CPtr<CUndoEvent> CUndoAddImageMap::Undo()
{
    if (!InImageMapEdit(m_document)) return nullptr;
    const auto inverse = CreateUndoRecord<CUndoRemoveImageMap>(m_document, UndoType::RemoveImageMap);
    CImageMapList& maps = GetImageMaps(*m_document);
    for (const int index : m_indices) {
        CImageMap* map = maps.GetImageMap(index);
        // The inverse's AddImageMap takes the map out of the list itself and keeps it alive.
        // Without an inverse the map is removed here and the returned owner is dropped, which
        // destroys it.
        if (inverse)
            inverse->AddImageMap(map);
        else
            maps.RemoveImageMap(map);
    }
    m_document->SetModifiedAndUpdateAll(Hint::ImageMapDeleted);
    return inverse;
}

void CUndoAddImageMap::Serialize(CArchive& ar)
{
    // The schema number goes ahead of the base part in these four records, so the order must stay
    // the same for storing and loading.
    UndoArchive::SerializeSchema(ar, kImageMapRecordSchema);
    CUndoEvent::Serialize(ar);
    UndoArchive::SerializeInts(ar, m_indices);
}

// --- Removed ---

CUndoRemoveImageMap::~CUndoRemoveImageMap() = default;

void CUndoRemoveImageMap::AddImageMap(CImageMap* map)
{
    if (!m_document) return;
    CImageMapList& maps = GetImageMaps(*m_document);
    // The index must be read before the removal and refers to the list as the earlier removals
    // left it: taking A and then B out of A, B, C records 0 for both.
    const int index = maps.GetImageMapIndex(map);
    if (std::unique_ptr<CImageMap> removed = maps.RemoveImageMap(map)) m_maps.push_back({std::move(removed), index});
}

Kernel::CPtr<CUndoEvent> CUndoRemoveImageMap::Undo()
{
    if (!InImageMapEdit(m_document)) return nullptr;
    const auto inverse = CreateUndoRecord<CUndoAddImageMap>(m_document, UndoType::AddImageMap);
    CImageMapList& maps = GetImageMaps(*m_document);
    // Going backwards lets each index meet the list it was read from. With A and B both recorded
    // at 0 and C left, B goes in first and then A, giving A, B, C; going forwards would give B, A,
    // C.
    for (auto entry = m_maps.rbegin(); entry != m_maps.rend(); ++entry) {
        const CImageMap* inserted = maps.InsertImageMap(entry->index, std::move(entry->map));
        if (inverse) inverse->AddImageMap(inserted);
    }
    m_document->SetModifiedAndUpdateAll(Hint::ImageMapAdded);
    // The maps have been moved out, so the hollow entries are dropped and a second call inserts
    // nothing.
    m_maps.clear();
    return inverse;
}

void CUndoRemoveImageMap::Serialize(CArchive& ar)
{
    UndoArchive::SerializeSchema(ar, kImageMapRecordSchema);
    CUndoEvent::Serialize(ar);
    SerializeImageMapsAtIndex(ar, m_maps);
}

// --- Edited ---

CUndoEditImageMap::~CUndoEditImageMap() = default;

void CUndoEditImageMap::AddImageMap(const CImageMap* map)
{
    if (!m_document || !map) return;
    m_copies.push_back({map->Clone(), GetImageMaps(*m_document).GetImageMapIndex(map)});
}

void CUndoEditImageMap::AddImageMaps(const std::vector<CImageMap*>& maps)
{
    for (const CImageMap* map : maps) AddImageMap(map);
}

Kernel::CPtr<CUndoEvent> CUndoEditImageMap::Undo()
{
    if (!InImageMapEdit(m_document)) return nullptr;
    const auto inverse = CreateUndoRecord<CUndoEditImageMap>(m_document, UndoType::EditImageMap);
    m_document->SetModifiedAndUpdateAll(Hint::ImageMapAboutToBeEdited);
    for (const ImageMapAtIndex& copy : m_copies) {
        CImageMap* map = GetImageMaps(*m_document).GetImageMap(copy.index);
        if (!map) continue;
        // The present state is cloned into the inverse before Assign overwrites it.
        if (inverse) inverse->AddImageMap(map);
        map->Assign(*copy.map);
    }
    m_document->SetModifiedAndUpdateAll(Hint::ImageMapEdited);
    return inverse;
}

void CUndoEditImageMap::Serialize(CArchive& ar)
{
    UndoArchive::SerializeSchema(ar, kImageMapRecordSchema);
    CUndoEvent::Serialize(ar);
    SerializeImageMapsAtIndex(ar, m_copies);
}

// --- Order ---

void CUndoImageMapOrder::SetImageMap(const CImageMap* map, int newIndex)
{
    // Call this before the move, since the former index is read from the list as it stands.
    if (!m_document || !map) return;
    m_formerIndex = GetImageMaps(*m_document).GetImageMapIndex(map);
    m_newIndex = newIndex;
}

Kernel::CPtr<CUndoEvent> CUndoImageMapOrder::Undo()
{
    if (!InImageMapEdit(m_document)) return nullptr;
    CImageMap* map = GetImageMaps(*m_document).GetImageMap(m_newIndex);
    if (!map) return nullptr;
    const auto inverse = CreateUndoRecord<CUndoImageMapOrder>(m_document, UndoType::ImageMapOrder);
    // The two indices swap roles. After a move from 4 to 1 the map is found at 1, the inverse
    // notes former 1 and new 4, and the map then goes back to 4. Noting it after MoveImageMap
    // would lose the 1.
    if (inverse) inverse->SetImageMap(map, m_formerIndex);
    m_document->SetModifiedAndUpdateAll(Hint::ImageMapAboutToBeEdited);
    GetImageMaps(*m_document).MoveImageMap(map, m_formerIndex);
    m_document->SetModifiedAndUpdateAll(Hint::ImageMapEdited);
    return inverse;
}

void CUndoImageMapOrder::Serialize(CArchive& ar)
{
    UndoArchive::SerializeSchema(ar, kImageMapRecordSchema);
    CUndoEvent::Serialize(ar);
    if (ar.IsStoring()) {
        ar << LONG(m_formerIndex) << LONG(m_newIndex);
    } else {
        LONG former = 0, moved = 0;
        ar >> former >> moved;
        m_formerIndex = int(former);
        m_newIndex = int(moved);
    }
}
