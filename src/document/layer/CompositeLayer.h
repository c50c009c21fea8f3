#pragma once
// CCompositeLayer: a group layer. It owns an ordered list of child layers, bottom (index 0)
// to top, nested groups included, and is a layer itself with no pixels of its own. Each
// child's parent group is this group.
#include "src/document/layer/Layer.h"

class CCompositeLayer : public CLayer {
    DECLARE_SERIAL(CCompositeLayer)
public:
    static constexpr int kSchema = 10;

    CCompositeLayer();
    // Deletes the children, top first.
    ~CCompositeLayer() override;

    CCompositeLayer* AsGroup() override { return this; }
    const CCompositeLayer* AsGroup() const override { return this; }
    bool IsGroup() const override { return true; }
    bool IsRasterLayer() const override { return false; }
    // The layer's own copy, then a duplicate of every child of another group.
    CLayer& CopyFrom(const CLayer& other) override;

    // --- Persistence (CompositeLayerPersist.cpp) ---
    // Schema 10, the layer record, the expanded flag, then the children as objects.
    void Serialize(CArchive& ar) override;
    // The layer's keys, "Expanded" and the child list "Layers".
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

    // --- Geometry (CompositeLayerGeometry.cpp): the group is where its children are ---
    // The union of the children's bounds; empty without children.
    CRect GetBounds() const override;
    CRect GetContentBounds(int plane = LayerPlane::Pixels, bool withEffects = false) const override;
    // Every child, then the group's mask.
    void Offset(CPoint distance) override;
    // Every child while each succeeds, then the mask when all did; the group's own transform stays.
    bool Transform(const O2DLtBase& transform, bool parentSpace) override;
    // Every child until one fails, then the mask to the new depth.
    bool ConvertFormat(int colourMode, int bitsPerChannel) override;
    void Crop(const CRect& rect, bool cut) override;
    // The top-left of the bounds.
    CPoint GetPosition() const { return GetBounds().TopLeft(); }
    // Moves every child so that the bounds start at the point; the group's mask stays.
    void MoveTo(CPoint topLeft);

    // --- Rendering (CompositeLayerRender.cpp) ---
    // The visible children that are not clipped, with none of the group's own settings.
    void RenderRectInto(int x, int y, int width, int height, CLayer& target, int sourceX, int sourceY) override;
    void RenderIntoLayer(CLayer& target) override;
    // Pass-through: the children straight into the target; isolated: the children into a
    // temporary layer that is then composited with the group's opacity, mode and mask.
    void RenderInto(CLayer& target, const O2DLtBase& transform, bool withAttachment) override;
    void RenderIntoInsideRegion(CLayer& target, const CRegion& region) override;
    // Normal at full opacity, no enabled mask, and no visible child that is an adjustment
    // layer or blends in another mode.
    bool IsPassThrough() const;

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
