/*
 * Finds handlers by walking the chain of message maps from the most derived class to the root,
 * whose map is empty and has no base. OnCmdMsg runs a command's handler or merely names its
 * target, while FindMessageEntry returns the entry of a window message and leaves the call to its
 * caller.
 */
#include "platform/ui/core/CmdTarget.h"

#include "platform/ui/core/CmdUI.h"

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP map{nullptr, {}};
    return &map;
}

namespace {

bool TakesCommand(const AFX_MSGMAP_ENTRY& entry, UINT nID, int nCode)
{
    return entry.nMessage == WM_COMMAND && entry.nCode == nCode && entry.nID <= nID && nID <= entry.nLastID;
}

} // namespace

bool CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY& entry : map->entries) {
            if (!TakesCommand(entry, nID, nCode)) continue;
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                return true;
            }
            if (auto fn = std::get_if<AfxMsgMap::CommandHandler>(&entry.handler)) {
                (*fn)(this);
                return true;
            }
            if (auto fn = std::get_if<AfxMsgMap::CommandRangeHandler>(&entry.handler)) {
                (*fn)(this, nID);
                return true;
            }
            if (auto fn = std::get_if<AfxMsgMap::UpdateHandler>(&entry.handler)) {
                auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
                // Cleared first because one CCmdUI may pass through several targets. A handler
                // that calls ContinueRouting makes this return false at once, without trying the
                // base maps, so that the caller can ask another target.
                pCmdUI->m_bContinueRouting = false;
                (*fn)(this, pCmdUI);
                return !pCmdUI->m_bContinueRouting;
            }
        }
    }
    return false;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message) const
{
    // An entry whose registered message variable is still 0 reports message 0, so a lookup for 0
    // must match nothing.
    if (message == 0 || message == WM_COMMAND) return nullptr;
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY& entry : map->entries) {
            if (entry.Message() == message) return &entry;
        }
    }
    return nullptr;
}
