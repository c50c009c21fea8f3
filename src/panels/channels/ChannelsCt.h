#pragma once
// CChannelsCt: the command target of the Channels tab. It runs the tab's and its menus'
// commands on the active document and passes document updates to the tab's tree, except
// while a mouse tool tracks a drag.
#include "src/dialogs/base/StudioTabRegistry.h"
#include "src/view/toolbase/BaseCt.h"
#include "src/view/toolbase/CommandTargetRegistry.h"

class CChannelsTabDlg;
class CTavrinDoc;
class CXTPMDIFrameWnd;

class CChannelsCt : public CBaseCt {
public:
    // The target's place in the main frame's list of command targets (counted from 0).
    static constexpr int kFramePosition = 14;

    // Joins the main frame's broadcast and the Channels tab's ("ChannelsCt", lines 52 and 53).
    explicit CChannelsCt(CXTPMDIFrameWnd& frame);

    void OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint) override;

private:
    void OnNewChannel();
    void OnUpdateNewChannel(CCmdUI* pCmdUI);
    void OnChannelProperties();
    void OnDeleteChannel();
    void OnLoadSelection();
    void OnSaveSelection();
    void OnUpdateStoredChannel(CCmdUI* pCmdUI);
    void OnUpdateSaveSelection(CCmdUI* pCmdUI);
    void OnSmallThumbnails();
    void OnLargeThumbnails();
    void OnUpdateSmallThumbnails(CCmdUI* pCmdUI);
    void OnUpdateLargeThumbnails(CCmdUI* pCmdUI);
    void OnShowInColour();
    void OnUpdateShowInColour(CCmdUI* pCmdUI);
    void SetRowHeight(int height);

    CChannelsTabDlg* m_tab = nullptr;
    DECLARE_MESSAGE_MAP()
};

// Files the tab under its pane id and the target under its place.
void RegisterChannelsTab(StudioTabRegistry& tabs, CommandTargetRegistry& targets);
