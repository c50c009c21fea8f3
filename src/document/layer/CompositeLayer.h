#pragma once
// CCompositeLayer: a group layer. It owns an ordered list of child layers, bottom (index 0)
// to top, nested groups included, and is a layer itself with no pixels of its own. Each
// child's parent group is this group.
#include "src/document/layer/Layer.h"

class CCompositeLayer : public CLayer {
    DECLARE_DYNCREATE(CCompositeLayer)
public:
    CCompositeLayer();
    // Deletes the children, top first.
    ~CCompositeLayer() override;

    CCompositeLayer* AsGroup() override { return this; }
    const CCompositeLayer* AsGroup() const override { return this; }
    bool IsGroup() const override { return true; }
    bool IsRasterLayer() const override { return false; }
    // The layer's own copy, then a duplicate of every child of another group.
    CLayer& CopyFrom(const CLayer& other) override;

    int GetCount() const { return int(m_children.size()); }
    // The child at an index, or null.
    CLayer* GetLayer(int index) const;
    // Appends at the top; the group becomes the layer's parent.
    void AddLayer(std::unique_ptr<CLayer> layer);
    // Inserts at the index (clamped to the list); the group becomes the layer's parent.
    void InsertLayer(int index, std::unique_ptr<CLayer> layer);
    // The position of that very object, or -1.
    int IndexOf(const CLayer* layer) const;
    // Takes the layer out and hands it to the caller; its parent pointer stays as it was.
    // Null when the layer is not a child.
    std::unique_ptr<CLayer> RemoveLayer(CLayer* layer);
    // The child directly above or below; null at the end of the list or for a stranger.
    CLayer* GetLayerAbove(const CLayer* layer) const;
    CLayer* GetLayerBelow(const CLayer* layer) const;
    // Depth first, bottom to top, descending into child groups: the first child with the id
    // or with exactly that name.
    CLayer* FindLayerById(const GUID& id) const;
    CLayer* FindLayerByName(const std::string& name) const;

    // Whether the Layers tab shows the group open.
    bool IsGroupExpanded() const { return m_groupExpanded; }
    void SetGroupExpanded(bool expanded) { m_groupExpanded = expanded; }

private:
    std::vector<std::unique_ptr<CLayer>> m_children;
    bool m_groupExpanded = true;
};
