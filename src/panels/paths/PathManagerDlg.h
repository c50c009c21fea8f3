#pragma once
// CPathManagerDlg: the docked Paths tab: the Paths tree and six buttons (New, Selection To
// Path, Path To Selection, Stroke and Fill on the left, Delete on the right). Its commands go
// through its broadcast to CPathCt.
#include "src/panels/tree/TreeButtonsTab.h"

class CPathsTreeModel;

class CPathManagerDlg : public CTreeButtonsTab {
public:
    static constexpr UINT kTemplateId = 635;
    static constexpr int kPaneId = 236;
    static constexpr UINT kTreeId = 1860;

    CPathManagerDlg();

    int GetPaneNumber() const override { return 112; }
    const std::vector<MenuItemDef>* GetPaneMenu() const override;

    CPathsTreeModel& GetTreeModel() const;
};
