#pragma once
// CSelection: the layers selected in a document, in selection order, with the anchor layer
// range selections start from. It holds layer ids, never pointers, so it survives layers
// being deleted, recreated by undo or reloaded: every query resolves the ids through the
// document at the time of the call, and an id that no longer resolves counts as absent.
#include "platform/afx/Object.h"
#include "platform/kernel/PropertyList.h"
#include "platform/win/Geometry.h"
#include "platform/win/Guid.h"

#include <vector>

class CLayer;
class CTavrinDoc;

class CSelection : public CObject, public IPropHandler {
    DECLARE_SERIAL(CSelection)
public:
    static constexpr int kSchema = 10;

    explicit CSelection(CTavrinDoc* document = nullptr) : m_document(document) {}
    // The other selection's document and its layers that still resolve, in order; the anchor
    // of the copy is the last of them.
    CSelection(const CSelection& other);
    CSelection& operator=(const CSelection& other);
    ~CSelection() override = default;

    CTavrinDoc* GetDocument() const { return m_document; }
    void SetDocument(CTavrinDoc* document) { m_document = document; }

    // The number of ids, resolved or not.
    int GetCount() const { return int(m_layerIds.size()); }
    const std::vector<GUID>& GetLayerIds() const { return m_layerIds; }
    const GUID& GetAnchorId() const { return m_anchorId; }

    // The layer at a position; null out of range or when its id no longer resolves.
    CLayer* GetLayer(int index) const;
    CLayer* GetFirstLayer() const;
    CLayer* GetLastLayer() const;
    CLayer* GetAnchorLayer() const;
    // The position of the layer's id, or -1.
    int Find(const CLayer* layer) const;
    // The union of the selected layers' content bounds with their effects.
    CRect GetBounds() const;
    // True when the layer is linked and a selected layer shares its link group.
    bool IsLinkGroupSelected(const CLayer* layer) const;
    bool ContainsBackgroundLayer() const;
    // True when a selected layer holds the layer at any depth.
    bool AnySelectedGroupContains(const CLayer* layer) const;

    // Appends a layer not yet selected and, when asked, makes it the anchor; a layer already
    // selected leaves the selection and its anchor as they are.
    void AddLayer(const CLayer* layer, bool makeAnchor);
    // Removes the layer; answers the anchor layer, or null when the anchor was the removed one
    // (the anchor is then cleared) or no longer resolves.
    CLayer* Remove(const CLayer* layer);
    void Clear();
    // Adds every layer sharing a link group with a selected one; the last added is the anchor.
    void AddLinkedLayers();
    // Puts the ids in document order, drops those that no longer resolve; the last is the anchor.
    void SortToDocumentOrder();

    // Archive form: schema 10, the id count, each id and the anchor as 16 raw bytes.
    void Serialize(CArchive& ar) override;
    // Property form: "LayerID" (a list of ids) and "AnchorID".
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    CLayer* Resolve(const GUID& id) const;
    // Every layer of the document in walk order.
    std::vector<CLayer*> AllLayers() const;
    bool Contains(const GUID& id) const;

    CTavrinDoc* m_document = nullptr;
    std::vector<GUID> m_layerIds;
    GUID m_anchorId;
};
