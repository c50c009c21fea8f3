#pragma once
// CImageMapList: the document's hotspots in order, owned, and the selected one. Undo records
// take hotspots out without deleting them and put the same objects back.
#include "platform/kernel/PropertyList.h"
#include "src/document/imagemaps/ImageMap.h"

#include <memory>
#include <vector>

class CArchive;

class CImageMapList : public IPropHandler {
public:
    int GetImageMapCount() const { return int(m_maps.size()); }
    CImageMap* GetImageMap(int index) const;
    // The index of the hotspot, -1 when it is not in the list.
    int GetImageMapIndex(const CImageMap* map) const;
    CImageMap* AddImageMap(std::unique_ptr<CImageMap> map);
    // Inserts at the index, clamped into the list.
    CImageMap* InsertImageMap(int index, std::unique_ptr<CImageMap> map);
    // Takes the hotspot out and hands it over; the selection is cleared when it was selected.
    std::unique_ptr<CImageMap> RemoveImageMap(CImageMap* map);
    // Moves the hotspot to the index (clamped into the list); it stays selected when it was.
    void MoveImageMap(CImageMap* map, int index);

    // Schema 11, the count, then each hotspot as an object. Reading replaces the hotspots (and
    // clears the selection); a damaged archive raises the archive exception and leaves the
    // list as it was.
    void Serialize(CArchive& ar);

    // The child list "Maps", one item per hotspot as an object. Reading replaces the hotspots
    // with the items that hold one (no list leaves none) and fails when an item does not.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;
    std::string GetRuntimeClassName() const override { return "CImageMapArray"; }

    CImageMap* GetSelectedImageMap() const { return m_selected; }
    // Selects a hotspot of the list, or none.
    void SelectImageMap(CImageMap* map);

private:
    std::vector<std::unique_ptr<CImageMap>> m_maps;
    CImageMap* m_selected = nullptr;
};
