/*
 * Gives a control a popup bar, made when it is first needed, and hangs that bar's QMenu on the
 * control's action. GetCommandBar first asks the site, if there is one and the id is positive, by
 * a message whose receiver may fill in a bar, and falls back to an empty one. SetCommandBar takes
 * ownership, links the bar back to the control and syncs the action.
 */
#include "platform/ui/bars/XTPControlPopup.h"

#include "platform/ui/Wnd.h"
#include "platform/ui/bars/XTPPopupBar.h"

#include <QAction>
#include <QMenu>

IMPLEMENT_DYNCREATE(CXTPControlPopup, CXTPControl)

CXTPControlPopup::CXTPControlPopup() { SetType(xtpControlPopup); }

CXTPControlPopup::~CXTPControlPopup() = default;

CXTPCommandBar* CXTPControlPopup::GetCommandBar()
{
    if (m_commandBar) return m_commandBar.get();
    XTPCreateBarRequest request;
    request.nID = GetID();
    if (CWnd* site = GetSite(); site && GetID() > 0) site->SendMessage(XTPM_CREATECOMMANDBAR, 0, LPARAM(&request));
    SetCommandBar(request.pCommandBar ? request.pCommandBar : CXTPPopupBar::CreatePopupBar(nullptr));
    return m_commandBar.get();
}

void CXTPControlPopup::SetCommandBar(CXTPCommandBar* bar)
{
    m_commandBar.reset(bar);
    if (bar) bar->SetControlPopup(this);
    // When the first sync creates the bar, this enters OnSyncAction a second time from within
    // GetCommandBar; it ends there because m_commandBar is already set.
    SyncAction();
}

void CXTPControlPopup::Copy(const CXTPControl* source, bool recursive)
{
    CXTPControl::Copy(source, recursive);
    auto* popup = dynamic_cast<const CXTPControlPopup*>(source);
    if (recursive && popup && popup->m_commandBar) SetCommandBar(popup->m_commandBar->Clone());
}

void CXTPControlPopup::OnSyncAction(QAction* action)
{
    CXTPControl::OnSyncAction(action);
    // The popup bar exists once the control is shown; a control not yet on a bar waits.
    if (!GetParent()) return;
    auto* menu = qobject_cast<QMenu*>(GetCommandBar()->GetWidget());
    if (action->menu<QMenu*>() != menu) action->setMenu(menu);
    action->setCheckable(false);
}
