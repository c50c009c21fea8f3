#pragma once
// FilterTabGalleryCtrl: the Adjustments tab's list of the fifteen adjustment kinds, each with
// the presets of its kind from the adjustments gallery below it (all but Negative Image
// expand). A click on a kind adds an adjustment layer with the kind's defaults, a click on a
// preset one with the preset's parameters: each time a copy, as one undo step on the active
// document, and the tab is asked to come forward. A preset row's context menu deletes the
// preset; the list follows the gallery as its observer.
#include "src/galleries/core/GalleryObserver.h"
#include "src/dialogs/controls/LXTreeCtrl.h"

#include <functional>
#include <memory>

class CAdjustmentItem;
class CAdjustmentManager;
class CFilterParams;

class FilterTabGalleryCtrlItem;

class FilterTabGalleryCtrl : public CLXTreeCtrl, public CGalleryObserver {
public:
    static constexpr UINT kControlId = 1991;
    static constexpr UINT ID_DELETE_ITEM = 5102;
    // The context menu at a point of the control, "Delete Item" enabled or not; answers the
    // command chosen (0: none).
    using MenuChooser = std::function<UINT(CPoint point, bool deleteEnabled)>;

    FilterTabGalleryCtrl(CAdjustmentManager& gallery, QWidget* parent);
    ~FilterTabGalleryCtrl() override;

    void SetMenuChooser(MenuChooser chooser) { m_menuChooser = std::move(chooser); }
    // The kind row of an adjustment kind; null for none.
    FilterTabGalleryCtrlItem* FindKindRow(int filterType) const;
    // Adds an adjustment layer with a copy of the parameters to the active document.
    void Apply(const CFilterParams& params);

    // CGalleryObserver
    CWnd* GetObserverWnd() override { return this; }
    void OnGroupAdded(CGalleryObserver*, int) override {}
    void OnGroupRenamed(CGalleryObserver*, int) override {}
    void OnGroupMoved(CGalleryObserver*, int, int) override {}
    void OnGroupDeleted(CGalleryObserver*, int) override {}
    void OnItemAdded(CGalleryObserver* sender, int group, int item) override;
    void OnItemChanged(CGalleryObserver*, int, int) override {}
    void OnItemDeleted(CGalleryObserver* sender, int group, int item) override;

protected:
    // A right click on a row: "Delete Item", enabled on a preset row.
    void ShowContextMenu(CPoint point) override;

private:
    friend class FilterTabGalleryCtrlItem;
    void Fill();
    void Relayout();

    CAdjustmentManager& m_gallery;
    MenuChooser m_menuChooser;
};

// A row: a kind (icon, name and, when it has presets, the expand button) or a preset of it.
class FilterTabGalleryCtrlItem : public CLXTreeCtrlItem {
public:
    enum ButtonId { kApply = 0, kExpand = 1 };

    // A kind row (no gallery item) or a preset row; the row keeps its own copy of the params.
    FilterTabGalleryCtrlItem(FilterTabGalleryCtrl& tree, const std::string& text, const CFilterParams& params,
                             const CAdjustmentItem* preset, bool expandable);
    ~FilterTabGalleryCtrlItem() override;

    const CFilterParams& GetParams() const { return *m_params; }
    const CAdjustmentItem* GetPreset() const { return m_preset; }
    bool IsKind() const { return m_preset == nullptr; }
    const std::string& GetText() const { return m_text; }

    void SetRect(const CRect& rect) override;
    void Draw(QPainter& painter) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnCommand(int id) override;

private:
    FilterTabGalleryCtrl& m_tree;
    std::unique_ptr<CFilterParams> m_params;
    const CAdjustmentItem* m_preset;
    std::string m_text;
    CLXTreeItemButton* m_name = nullptr;
    CLXTreeItemButton* m_expand = nullptr;
};
