#pragma once
// CMacrosTreeCtrl: the Macros tab's tree: the macros of the current category as rows, each
// with its steps below it. It follows the macro gallery as an observer, keeps its selection
// across changes where the row still exists, and turns a dropped row into a MacroDrop for its
// owner (rows move only through the gallery, which then tells the tree).
#include "platform/ui/Wnd.h"
#include "src/galleries/core/GalleryObserver.h"
#include "src/panels/macros/MacrosPane.h"

#include <QTreeWidget>

#include <functional>

class CMacrosTreeCtrl : public QTreeWidget, public CWnd, public CGalleryObserver {
public:
    static constexpr UINT kControlId = 2114;
    // The command code sent to the parent when the shown category changes.
    static constexpr WORD kCategoryChanged = 1;

    CMacrosTreeCtrl(CMacroManager& manager, QWidget* parent);
    ~CMacrosTreeCtrl() override;

    CMacroManager& GetManager() const { return m_manager; }
    int GetCategory() const { return m_category; }
    // Shows a group (-1: none) and tells the parent.
    void SetCategory(int group);
    CMacroItem* GetSelectedMacro() const;
    CCmd* GetSelectedStep() const;
    bool SelectRow(const CMacroItem* macro, const CCmd* step);
    void SetDropHandler(std::function<void(const MacroDrop&)> handler) { m_dropHandler = std::move(handler); }

    // CGalleryObserver
    CWnd* GetObserverWnd() override { return this; }
    void OnGroupAdded(CGalleryObserver* sender, int group) override;
    void OnGroupRenamed(CGalleryObserver*, int) override {}
    void OnGroupMoved(CGalleryObserver* sender, int from, int to) override;
    void OnGroupDeleted(CGalleryObserver* sender, int group) override;
    void OnItemAdded(CGalleryObserver*, int group, int) override { RebuildIfShown(group); }
    void OnItemChanged(CGalleryObserver*, int group, int) override { RebuildIfShown(group); }
    void OnItemDeleted(CGalleryObserver*, int group, int) override { RebuildIfShown(group); }

protected:
    void dropEvent(QDropEvent* event) override;

private:
    void RebuildIfShown(int group);
    void Rebuild();
    QTreeWidgetItem* FindRow(const CMacroItem* macro, const CCmd* step) const;
    static CMacroItem* MacroOf(const QTreeWidgetItem* row);
    static CCmd* StepOf(const QTreeWidgetItem* row);
    // Where a row dropped at the indicator next to the target row goes.
    bool MakeDrop(QTreeWidgetItem* dragged, QTreeWidgetItem* target, DropIndicatorPosition where, MacroDrop& drop) const;

    CMacroManager& m_manager;
    int m_category = -1;
    std::function<void(const MacroDrop&)> m_dropHandler;
};
