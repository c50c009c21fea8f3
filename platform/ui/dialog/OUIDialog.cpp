/*
 * Offers a command to the observers first; CDialog's routing sees it only when ReflectOnCmdMsg
 * returns false.
 */
#include "platform/ui/dialog/OUIDialog.h"

OUIDialog::OUIDialog(UINT templateId, const OCResourceModule* module) : CDialog(templateId, nullptr, module) {}

bool OUIDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (ReflectOnCmdMsg(nID, nCode, pExtra, pHandlerInfo, this)) return true;
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
