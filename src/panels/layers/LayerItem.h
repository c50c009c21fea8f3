#pragma once
// CLayerItem: one row of the Layers tree. It shows a layer with its eye, group expander,
// thumbnails of pixels, mask, depth map and vector mask, the link toggles, the name and the
// indicator icons, lays them out on every SetRect, refreshes them from the document on
// UpdateState, and turns clicks into layer commands. It never changes the document itself,
// except a group's or filter layer's expanded flag.
#include "src/dialogs/controls/LXTreeItems.h"

class CLayer;
class CLayersTreeModel;
class CTavrinDoc;
class IDocumentView;

class CLayerItem : public CLXTreeCtrlItem {
public:
    // Button ids.
    enum : int {
        kEye = 1, kClipping = 2, kLinkIndicator = 2, kMaskLink = 3, kVectorMaskLink = 4, kName = 5, kGroupExpander = 6,
        kLayerThumbnail = 7, kMaskThumbnail = 8, kVectorMaskThumbnail = 9, kDepthThumbnail = 10, kEffects = 12,
        kKind = 13, kFilterExpander = 14
    };

    ~CLayerItem() override;

    // Creates the buttons for the layer and sets their states; the tree gives the images.
    void Build(CLayer* layer, IDocumentView* view, CTavrinDoc* document, CLayersTreeModel* tree);

    void SetRect(const CRect& rect) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnCommand(int id) override;
    bool IsEnabled(CPoint point) const override;
    int GetDropPosition(const CLXTreeCtrlItem* dragged, CPoint point) const override;
    void UpdateState(WPARAM code, void* hint) override;

    CLayer* GetLayer() const { return m_layer; }
    CTavrinDoc* GetDocument() const { return m_document; }
    CLXTreeItemButton* GetEye() const { return m_eye; }
    CLXTreeItemButton* GetNameButton() const { return m_name; }
    CLXTreeItemButton* GetMaskLink() const { return m_maskLink; }
    CLXTreeItemButton* GetVectorMaskLink() const { return m_vectorMaskLink; }
    CLXTreeItemButton* GetLayerThumbnail() const { return m_thumbnail; }

    // The selection mode of a click with the key flags: Shift 3 (extend from the anchor),
    // Ctrl 2 (remove) on a selected layer and 1 (add) on another, else 0 (select only).
    static int ClickMode(UINT flags, bool layerSelected);

private:
    CLXTreeItemButton* NewButton(UINT style, int id);
    void Layout();
    void ToggleGroup();
    bool IsActive() const;

    CLayer* m_layer = nullptr;
    CTavrinDoc* m_document = nullptr;
    IDocumentView* m_view = nullptr;
    CLayersTreeModel* m_layersTree = nullptr;
    CLXTreeItemButton* m_eye = nullptr;
    CLXTreeItemButton* m_expander = nullptr;
    CLXTreeItemButton* m_clipping = nullptr;
    CLXTreeItemButton* m_thumbnail = nullptr;
    CLXTreeItemButton* m_maskLink = nullptr;
    CLXTreeItemButton* m_maskThumbnail = nullptr;
    CLXTreeItemButton* m_depthThumbnail = nullptr;
    CLXTreeItemButton* m_vectorMaskLink = nullptr;
    CLXTreeItemButton* m_vectorMaskThumbnail = nullptr;
    CLXTreeItemButton* m_name = nullptr;
    CLXTreeItemButton* m_effects = nullptr;
    CLXTreeItemButton* m_linkIndicator = nullptr;
    CLXTreeItemButton* m_kind = nullptr;
    CLXTreeItemButton* m_filterExpander = nullptr;
    bool m_linkIndicatorShown = false;
    // The modifier keys of the last press or release, read by OnCommand.
    UINT m_keyFlags = 0;
};
