#pragma once
// The undo records of the document's web hotspots, which name hotspots by their index in the
// document's list. They act only inside an edit bracket of the document (undo and redo hold
// one) and otherwise answer null, changing nothing.
//   CUndoAddImageMap (36) takes out the hotspots a command added; its inverse is (37).
//   CUndoRemoveImageMap (37) puts back the hotspots a command removed, owning them meanwhile,
//     the one recorded last first; its inverse is (36).
//   CUndoEditImageMap (35) gives hotspots back their former shape and texts.
//   CUndoImageMapOrder (38) moves a hotspot back to its former place in the list.
#include "src/undo/core/UndoEvent.h"

#include <memory>
#include <vector>

class CImageMap;

class CUndoAddImageMap : public CUndoEvent {
    DECLARE_SERIAL(CUndoAddImageMap)
public:
    CUndoAddImageMap() = default;
    explicit CUndoAddImageMap(CTavrinDoc* document) : CUndoEvent(document, 0) {}

    // Notes the index of a hotspot in the document.
    void AddImageMap(const CImageMap* map);
    Kernel::CPtr<CUndoEvent> Undo() override;
    // Schema 10, the base part, the count and the indices.
    void Serialize(CArchive& ar) override;

    const std::vector<int>& GetIndices() const { return m_indices; }

private:
    std::vector<int> m_indices;
};

// What the removal and edit records keep: hotspots with the indices they belong at.
struct ImageMapAtIndex {
    std::unique_ptr<CImageMap> map;
    int index = -1;
};

class CUndoRemoveImageMap : public CUndoEvent {
    DECLARE_SERIAL(CUndoRemoveImageMap)
public:
    CUndoRemoveImageMap() = default;
    explicit CUndoRemoveImageMap(CTavrinDoc* document) : CUndoEvent(document, 0) {}
    ~CUndoRemoveImageMap() override;

    // Takes the hotspot out of the document and keeps it, with the index it had there.
    void AddImageMap(CImageMap* map);
    Kernel::CPtr<CUndoEvent> Undo() override;
    // Schema 10, the base part, the count, then each hotspot as an object and its index.
    void Serialize(CArchive& ar) override;

    int GetCount() const { return int(m_maps.size()); }

private:
    std::vector<ImageMapAtIndex> m_maps;
};

class CUndoEditImageMap : public CUndoEvent {
    DECLARE_SERIAL(CUndoEditImageMap)
public:
    CUndoEditImageMap() = default;
    explicit CUndoEditImageMap(CTavrinDoc* document) : CUndoEvent(document, 0) {}
    ~CUndoEditImageMap() override;

    // Keeps a copy of a hotspot of the document about to change.
    void AddImageMap(const CImageMap* map);
    void AddImageMaps(const std::vector<CImageMap*>& maps);
    Kernel::CPtr<CUndoEvent> Undo() override;
    // As the removal record's.
    void Serialize(CArchive& ar) override;

private:
    std::vector<ImageMapAtIndex> m_copies;
};

class CUndoImageMapOrder : public CUndoEvent {
    DECLARE_SERIAL(CUndoImageMapOrder)
public:
    CUndoImageMapOrder() = default;
    explicit CUndoImageMapOrder(CTavrinDoc* document) : CUndoEvent(document, 0) {}

    // The hotspot's place now and the place it is moved to.
    void SetImageMap(const CImageMap* map, int newIndex);
    Kernel::CPtr<CUndoEvent> Undo() override;
    // Schema 10, the base part, the former and the new index.
    void Serialize(CArchive& ar) override;

    int GetFormerIndex() const { return m_formerIndex; }
    int GetNewIndex() const { return m_newIndex; }

private:
    int m_formerIndex = -1;
    int m_newIndex = -1;
};
