/*
 * Offers each command to the bar's observers first, then to the toolbar.
 */
#include "src/app/shell/XTPContextBar.h"

IMPLEMENT_DYNCREATE(XTPContextBar, CXTPToolBar)

bool XTPContextBar::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A command that an observer handles ends here; the toolbar's own routing never sees it.
    if (ReflectOnCmdMsg(nID, nCode, pExtra, pHandlerInfo, this)) return true;
    return CXTPToolBar::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
