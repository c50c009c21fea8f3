#pragma once
// CMacrosTreeCtrl: the window of the Macros tab's owner-drawn tree (CMacrosTreeModel): the
// macros of the shown category, each with its steps below it. It tells its parent when the
// shown category changes and passes right clicks on as the tree's context menu.
#include "src/panels/macros/MacrosTreeModel.h"
#include "src/dialogs/controls/LXTreeCtrl.h"

class CMacrosTreeCtrl : public CLXTreeCtrl {
public:
    static constexpr UINT kControlId = 2114;
    // The command code sent to the parent when the shown category changes.
    static constexpr WORD kCategoryChanged = 1;

    CMacrosTreeCtrl(CMacroManager& manager, QWidget* parent);

    CMacrosTreeModel& GetModel() const { return static_cast<CMacrosTreeModel&>(Model()); }
    int GetCategory() const { return GetModel().GetCategory(); }
    void SetCategory(int group) { GetModel().ShowGroup(group); }
    // Where a right click's menu goes, at a global point.
    std::function<void(QPoint)> onContextMenu;
};
