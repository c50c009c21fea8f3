#pragma once
// CPathManagerDlg: the docked Paths tab: the Paths tree and six buttons (New, Selection To
// Path, Path To Selection, Stroke and Fill on the left, Delete on the right). Its commands go
// through its broadcast to CPathCt.
#include "src/dialogs/base/LXDockDialogBase.h"

#include <QImage>

#include <vector>

class CLXTreeCtrl;
class CPathsTreeModel;
class FlexiDlgButton;

class CPathManagerDlg : public LXDockDialogBase {
public:
    static constexpr UINT kTemplateId = 635;
    static constexpr int kPaneId = 236;
    static constexpr UINT kTreeId = 1860;

    CPathManagerDlg();
    ~CPathManagerDlg() override;

    int GetPaneNumber() const override { return 112; }
    const std::vector<MenuItemDef>* GetPaneMenu() const override;
    void DoUpdateCmdUI(int) override;
    void UpdateThemeColours() override;

    CLXTreeCtrl& GetTree() const { return *m_tree; }
    CPathsTreeModel& GetTreeModel() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();

    QImage m_strip;
    CLXTreeCtrl* m_tree;
    std::vector<FlexiDlgButton*> m_buttons; // in layout order, Delete last
};
