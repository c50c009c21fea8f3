#pragma once
// CMacrosTreeModel: the Macros tree without its window. It shows the macros of one macro
// category (one row per macro, its steps below it), follows the macro gallery as an observer,
// and turns a dropped row into a MacroDrop for its owner (rows move only through the gallery,
// which then tells the tree). The category shown when the last tree went is shown by the next.
#include "src/galleries/core/GalleryObserver.h"
#include "src/panels/macros/MacrosPane.h"
#include "src/dialogs/controls/LXTreeModel.h"

#include <QImage>

#include <functional>

class CMacroTreeItem;

class CMacrosTreeModel : public CLXTreeModel, public CGalleryObserver {
public:
    explicit CMacrosTreeModel(CMacroManager& manager);
    ~CMacrosTreeModel() override;

    CMacroManager& GetManager() const { return m_manager; }
    int GetCategory() const { return m_category; }
    // Shows a group (-1 or a missing one: none) and tells onCategoryChanged.
    void ShowGroup(int group);
    CMacroItem* GetSelectedMacro() const;
    CCmd* GetSelectedStep() const;
    // Selects the row of the step (its macro opened), or the macro's row for a null step.
    bool SelectRow(const CMacroItem* macro, const CCmd* step);
    CMacroTreeItem* FindMacroItem(const CMacroItem* macro) const;
    CLXTreeCtrlItem* FindCommandItem(const CCmd* step) const;

    void SetWindow(CWnd* window) { m_window = window; }
    std::function<void()> onCategoryChanged;
    std::function<void(CPoint)> onContextMenu;
    std::function<void(const MacroDrop&)> onDrop;

    std::string GetToolTipText(int id) const override;
    void ShowContextMenu(CPoint point) override;
    void NotifyDrop(CLXTreeCtrlItem* dragged, CLXTreeCtrlItem* target, int position) override;

    // CGalleryObserver
    CWnd* GetObserverWnd() override { return m_window; }
    void OnGroupAdded(CGalleryObserver* sender, int group) override;
    void OnGroupRenamed(CGalleryObserver*, int) override {}
    void OnGroupMoved(CGalleryObserver* sender, int from, int to) override;
    void OnGroupDeleted(CGalleryObserver* sender, int group) override;
    void OnItemAdded(CGalleryObserver* sender, int group, int item) override;
    void OnItemChanged(CGalleryObserver* sender, int group, int item) override;
    void OnItemDeleted(CGalleryObserver* sender, int group, int item) override;

private:
    void Rebuild();
    CMacroTreeItem* MakeMacroRow(int item);
    // Top-level rows by index (their owner is not always the root).
    CMacroTreeItem* RowAt(int index) const;
    int RowIndex(const CLXTreeCtrlItem* row) const;
    // Where a row dropped before (0), after (1) or into (2) the target goes; false: nowhere.
    bool MakeDrop(CLXTreeCtrlItem* dragged, CLXTreeCtrlItem* target, int position, MacroDrop& drop) const;

    CMacroManager& m_manager;
    CWnd* m_window = nullptr;
    int m_category = -1;
    QImage m_expandStrip;
};
