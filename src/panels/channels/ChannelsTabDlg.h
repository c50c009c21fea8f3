#pragma once
// CChannelsTabDlg: the docked Channels tab: the Channels tree and four buttons (new channel,
// channel from selection, selection from channel, delete channel). Its commands go through
// its broadcast to CChannelsCt.
#include "src/panels/tree/TreeButtonsTab.h"

class CChannelsTreeModel;

class CChannelsTabDlg : public CTreeButtonsTab {
public:
    static constexpr UINT kTemplateId = 1089;
    static constexpr int kPaneId = 1317;
    static constexpr UINT kTreeId = 1991;

    CChannelsTabDlg();

    int GetPaneNumber() const override { return 92; }
    const std::vector<MenuItemDef>* GetPaneMenu() const override;

    CChannelsTreeModel& GetTreeModel() const;
};
