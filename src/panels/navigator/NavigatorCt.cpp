/*
 * Links the Navigator tab to whichever view is active. The constructor obtains the tab, command
 * updates then fill in its percentage, and document updates refresh its thumbnail. Both handlers
 * look up the active view and document when called and do not rely on the sender.
 */
#include "src/panels/navigator/NavigatorCt.h"

#include "platform/ui/bars/XTPMDIFrameWnd.h"
#include "platform/ui/core/CmdUI.h"
#include "src/document/hints/HintCodes.h"
#include "src/panels/navigator/NavigatorPropertiesDlg.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/navigator/Navigator.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/BaseMt.h"
#include "src/view/toolbase/ToolManager.h"

#include <string>

BEGIN_MESSAGE_MAP(CNavigatorCt, CBaseCt)
    ON_UPDATE_COMMAND_UI(CNavigatorPropertiesDlg::kPercentId, &CNavigatorCt::OnUpdatePercent)
END_MESSAGE_MAP()

CNavigatorCt::CNavigatorCt(CXTPMDIFrameWnd& frame)
{
    // The cast gives null if the pane is absent or of another type, which is why OnUpdate tests
    // m_tab.
    m_tab = dynamic_cast<CNavigatorPropertiesDlg*>(
        RegisterWithStudioTab(frame, CNavigatorPropertiesDlg::kPaneId, "navigatorct", 40));
}

void RegisterNavigatorTab(StudioTabRegistry& tabs, CommandTargetRegistry& targets)
{
    tabs.Add(CNavigatorPropertiesDlg::kPaneId, [] { return std::make_unique<CNavigatorPropertiesDlg>(); });
    targets.Add(CNavigatorCt::kFramePosition,
                [](CXTPMDIFrameWnd& frame) { return std::make_unique<CNavigatorCt>(frame); });
}

void CNavigatorCt::OnUpdatePercent(CCmdUI* pCmdUI)
{
    CTavrinView* view = GetActiveView();
    // Scaling 100 by the view's zoom gives the percentage. Without a view or document the text is
    // empty, which clears the old figure.
    const std::string text = view && GetActiveDocument() ? std::to_string(view->ScaleByZoom(100)) + "%" : std::string();
    pCmdUI->SetText(text.c_str());
}

void CNavigatorCt::OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint)
{
    // Runs before the checks below, so the base class gets every update.
    CBaseCt::OnUpdate(pSender, lHint, pHint);
    if (!m_tab) return;
    const CBaseMt* tool = CToolManager::Instance().GetCurrentTool();
    if (tool && tool->IsTracking() && lHint != Hint::ViewZoomOrScrollChanged) return;
    if (!m_tab->isVisible()) return;
    m_tab->GetNavigator().Update(GetActiveDocument(), GetActiveView(), int(lHint));
}
