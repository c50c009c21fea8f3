#pragma once
// CChannelsTabDlg: the docked Channels tab: the Channels tree and four buttons (new channel,
// channel from selection, selection from channel, delete channel). Its commands go through
// its broadcast to CChannelsCt.
#include "src/dialogs/base/LXDockDialogBase.h"

#include <QImage>

#include <vector>

class CChannelsTreeModel;
class CLXTreeCtrl;
class FlexiDlgButton;

class CChannelsTabDlg : public LXDockDialogBase {
public:
    static constexpr UINT kTemplateId = 1089;
    static constexpr int kPaneId = 1317;
    static constexpr UINT kTreeId = 1991;

    CChannelsTabDlg();
    ~CChannelsTabDlg() override;

    int GetPaneNumber() const override { return 92; }
    const std::vector<MenuItemDef>* GetPaneMenu() const override;
    void DoUpdateCmdUI(int) override;
    void UpdateThemeColours() override;

    CLXTreeCtrl& GetTree() const { return *m_tree; }
    CChannelsTreeModel& GetTreeModel() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();

    QImage m_tabStrip;
    QImage m_layersStrip;
    CLXTreeCtrl* m_tree;
    std::vector<FlexiDlgButton*> m_buttons; // three on the left, then Delete
};
