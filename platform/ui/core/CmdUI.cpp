/*
 * Keeps the state that update handlers set and, when none of them called Enable, can derive it
 * from whether a command handler exists.
 */
#include "platform/ui/core/CmdUI.h"

void CCmdUI::Enable(bool bOn)
{
    m_enabled = bOn;
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int nCheck) { m_check = nCheck; }

void CCmdUI::SetText(const char* text) { m_text = text ? text : ""; }

bool CCmdUI::DoUpdate(CCmdTarget* pTarget, bool bDisableIfNoHandler)
{
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF) return true; // separators and invalid ids
    m_bEnableChanged = false;
    bool handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (bDisableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        // Passing info makes OnCmdMsg look the handler up without running the command.
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return handled;
}
