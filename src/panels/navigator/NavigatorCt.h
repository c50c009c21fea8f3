#pragma once
// CNavigatorCt: the Navigator tab's command target. It keeps the zoom percentage current and
// passes document updates to the navigator, except while a mouse tool tracks a drag (then
// only scrolling and zooming) and while the tab is hidden.
#include "src/dialogs/base/StudioTabRegistry.h"
#include "src/view/toolbase/BaseCt.h"
#include "src/view/toolbase/CommandTargetRegistry.h"

class CNavigatorPropertiesDlg;
class CXTPMDIFrameWnd;

class CNavigatorCt : public CBaseCt {
public:
    // The target's place in the main frame's list of command targets (counted from 0).
    static constexpr int kFramePosition = 7;

    // Joins the Navigator tab's broadcast ("navigatorct", line 40 when it is missing).
    explicit CNavigatorCt(CXTPMDIFrameWnd& frame);

    void OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint) override;

private:
    void OnUpdatePercent(CCmdUI* pCmdUI);

    CNavigatorPropertiesDlg* m_tab = nullptr;
    DECLARE_MESSAGE_MAP()
};

// Files the tab under its pane id and the target under its place.
void RegisterNavigatorTab(StudioTabRegistry& tabs, CommandTargetRegistry& targets);
