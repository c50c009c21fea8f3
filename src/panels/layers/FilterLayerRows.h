#pragma once
// The child rows of a filter layer's row in the Layers tree: CQuenvelRow for the layer's
// Quenvel filters, CFilterGroupRow for each filter group (its filters as its children) and
// CFilterItemRow for each filter. They show an eye that switches their part on and off, a
// name, and for a group its expander and mask thumbnail; clicks, double-clicks and their
// context menus run document commands. A row keeps no state of its own but the button
// states, which every refresh reads from the document, and a group's expanded flag, which
// lives in the filter group so that it survives a rebuild.
#include "src/dialogs/controls/LXTreeItems.h"

#include "platform/ui/core/MenuResource.h"

#include <vector>

class CFilterLayer;
class CLayersTreeModel;
class CTavrinDoc;
class IDocumentView;

// What a row's command acts on: the filter layer, a group (-1 for the Quenvel row) and an
// item in it (-1 for the group itself). Copied before a command, which may delete the row.
struct FilterRowTarget {
    CTavrinDoc* document = nullptr;
    CFilterLayer* layer = nullptr;
    IDocumentView* view = nullptr;
    int group = -1;
    int item = -1;
};

class CFilterLayerRow : public CLXTreeCtrlItem {
public:
    enum : int { kEnable = 1 };

    void SetRect(const CRect& rect) override;
    // Only a button takes a press; elsewhere the row is not selected.
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT, CPoint) override {}
    // Makes the filter layer the only selected layer, then runs the context menu's choice.
    void OnRButtonDown(UINT flags, CPoint point) override;
    void UpdateState(WPARAM code, void* hint) override;

    // The row's context menu, as it is shown now.
    virtual std::vector<MenuItemDef> GetMenu() const = 0;
    const FilterRowTarget& GetTarget() const { return m_target; }
    CLXTreeItemButton* GetEnableButton() const { return m_enable; }
    CLXTreeItemButton* GetNameButton() const { return m_name; }

protected:
    using ChoiceRunner = void (*)(const FilterRowTarget& target, UINT choice);

    void Init(const FilterRowTarget& target, CLayersTreeModel* tree);
    CLXTreeItemButton* NewButton(UINT style, int id);
    // The eye, then the given buttons, then the name from the next free place to 30 pixels
    // short of the right edge.
    void Layout();
    virtual void Refresh() = 0;
    virtual ChoiceRunner GetChoiceRunner() const = 0;
    // 0 or 1 by the half of the row for a dragged row of the same kind, else 3.
    int DropAmong(const CLXTreeCtrlItem* dragged, CPoint point, bool sameKind) const;
    bool IsActiveLayer() const;

    FilterRowTarget m_target;
    CLayersTreeModel* m_layersTree = nullptr;
    CLXTreeItemButton* m_enable = nullptr;
    CLXTreeItemButton* m_expand = nullptr;
    CLXTreeItemButton* m_maskThumbnail = nullptr;
    CLXTreeItemButton* m_name = nullptr;
    UINT m_keyFlags = 0;
};

class CQuenvelRow : public CFilterLayerRow {
public:
    enum : int { kName = 2 };

    CQuenvelRow(CFilterLayer* layer, CTavrinDoc* document, CLayersTreeModel* tree);
    void OnCommand(int id) override;
    // Away from the eye: opens the Quenvel session on the filter layer.
    void OnDblClk(UINT flags, CPoint point) override;
    int GetDropPosition(const CLXTreeCtrlItem*, CPoint) const override { return 3; }
    std::vector<MenuItemDef> GetMenu() const override;

private:
    void Refresh() override;
    ChoiceRunner GetChoiceRunner() const override;
};

class CFilterGroupRow : public CFilterLayerRow {
public:
    enum : int { kMaskThumbnail = 2, kExpand = 3, kName = 4 };

    // Adds a CFilterItemRow for each filter of the group.
    CFilterGroupRow(CFilterLayer* layer, int group, IDocumentView* view, CTavrinDoc* document, CLayersTreeModel* tree);
    void OnCommand(int id) override;
    int GetDropPosition(const CLXTreeCtrlItem* dragged, CPoint point) const override;
    std::vector<MenuItemDef> GetMenu() const override;
    CLXTreeItemButton* GetMaskThumbnail() const { return m_maskThumbnail; }
    CLXTreeItemButton* GetExpandButton() const { return m_expand; }

private:
    void Refresh() override;
    ChoiceRunner GetChoiceRunner() const override;
    void ToggleExpanded();
};

class CFilterItemRow : public CFilterLayerRow {
public:
    enum : int { kName = 3 };

    CFilterItemRow(CFilterLayer* layer, int group, int item, CTavrinDoc* document, CLayersTreeModel* tree);
    void OnCommand(int id) override;
    // Away from the eye: opens the filter's editor, unless its kind has none.
    void OnDblClk(UINT flags, CPoint point) override;
    int GetDropPosition(const CLXTreeCtrlItem* dragged, CPoint point) const override;
    std::vector<MenuItemDef> GetMenu() const override;

private:
    void Refresh() override;
    ChoiceRunner GetChoiceRunner() const override;
};

// Whether the filter's editor can change it (not an immediate filter, not one without any).
bool IsFilterEditable(const CFilterLayer& layer, int group, int item);
