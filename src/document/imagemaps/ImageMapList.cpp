/*
 * Keeps an ordered, owning list of hotspots with at most one of them selected, and stores it in an
 * archive or a property list. Additions go through InsertImageMap, which turns null away, and both
 * readers do the same, so the list holds no null entry. The selection is a bare pointer into the
 * list, so code that drops or replaces entries must clear it as well. Moving is a removal followed
 * by an insertion, with the selection restored afterwards.
 */
#include "src/document/imagemaps/ImageMapList.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"

#include <algorithm>

void CImageMapList::Serialize(CArchive& ar)
{
    int schema = CImageMap::kSchema;
    OCFF::SerializeSchema(ar, schema);
    if (ar.IsStoring()) {
        ar << LONG(m_maps.size());
        for (const auto& map : m_maps) ar.WriteObject(map.get());
        return;
    }
    LONG count = 0;
    ar >> count;
    if (count < 0) throw CArchiveException(CArchiveException::genericException);
    // A hotspot is at least a two-byte class reference.
    ar.EnsureAvailable(ULONGLONG(count), 2);
    // The hotspots gather in a local list, so an exception part way frees them and leaves m_maps
    // and the selection untouched.
    std::vector<std::unique_ptr<CImageMap>> read;
    for (LONG i = 0; i < count; ++i) {
        std::unique_ptr<CImageMap> map(static_cast<CImageMap*>(ar.ReadOwnedObject(RUNTIME_CLASS(CImageMap))));
        if (!map) throw CArchiveException(CArchiveException::badClass);
        read.push_back(std::move(map));
    }
    m_maps = std::move(read);
    m_selected = nullptr;
}

namespace {
constexpr const char* kMaps = "Maps";
} // namespace

bool CImageMapList::GetProperties(IClassProperty& list) const
{
    IClassProperty* maps = list.AddChild(kMaps);
    for (const auto& map : m_maps)
        if (!maps->AddChild(IClassProperty::ITEM_TAG)->WriteObject(*map)) return false;
    return true;
}

bool CImageMapList::SetProperties(IClassProperty& list)
{
    // Unlike Serialize, this empties the list before reading, so a false result leaves the
    // hotspots that could be read.
    m_maps.clear();
    m_selected = nullptr;
    IClassProperty* maps = list.GetChild(kMaps);
    if (!maps) return true;
    bool allTaken = true;
    for (IClassProperty* item : maps->GetItems()) {
        std::unique_ptr<CImageMap> map = item->ReadObjectOf<CImageMap>();
        allTaken = allTaken && map;
        if (map) m_maps.push_back(std::move(map));
    }
    return allTaken;
}

CImageMap* CImageMapList::GetImageMap(int index) const
{
    return index >= 0 && index < GetImageMapCount() ? m_maps[size_t(index)].get() : nullptr;
}

int CImageMapList::GetImageMapIndex(const CImageMap* map) const
{
    for (size_t i = 0; i < m_maps.size(); ++i)
        if (m_maps[i].get() == map) return int(i);
    return -1;
}

CImageMap* CImageMapList::AddImageMap(std::unique_ptr<CImageMap> map)
{
    return InsertImageMap(GetImageMapCount(), std::move(map));
}

CImageMap* CImageMapList::InsertImageMap(int index, std::unique_ptr<CImageMap> map)
{
    if (!map) return nullptr;
    CImageMap* inserted = map.get();
    m_maps.insert(m_maps.begin() + std::clamp(index, 0, GetImageMapCount()), std::move(map));
    return inserted;
}

std::unique_ptr<CImageMap> CImageMapList::RemoveImageMap(CImageMap* map)
{
    const int index = GetImageMapIndex(map);
    if (index < 0) return nullptr;
    // The pointer is moved out first, because erase would otherwise destroy the hotspot.
    std::unique_ptr<CImageMap> removed = std::move(m_maps[size_t(index)]);
    m_maps.erase(m_maps.begin() + index);
    if (m_selected == map) m_selected = nullptr;
    return removed;
}

void CImageMapList::MoveImageMap(CImageMap* map, int index)
{
    // RemoveImageMap clears the selection, so it is noted beforehand.
    const CImageMap* selected = m_selected;
    std::unique_ptr<CImageMap> moved = RemoveImageMap(map);
    if (!moved) return;
    // The index counts in the list without the hotspot: moving A to 2 in A, B, C first leaves B, C
    // and then gives B, C, A.
    InsertImageMap(index, std::move(moved));
    if (selected == map) m_selected = map;
}

void CImageMapList::SelectImageMap(CImageMap* map) { m_selected = GetImageMapIndex(map) >= 0 ? map : nullptr; }
