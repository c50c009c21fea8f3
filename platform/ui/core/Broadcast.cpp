/*
 * Links broadcasts and command targets through two lists of raw pointers that mirror each other,
 * and offers commands along them. AddObserver and RemoveObserver change both lists together, and
 * the two destructors rely on that to unhook the side that survives. Neither side owns the other.
 */
#include "platform/ui/core/Broadcast.h"

#include <algorithm>

namespace {

template <class T>
void Erase(std::vector<T*>& list, const T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

template <class T>
bool Contains(const std::vector<T*>& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

OUICmdTarget::~OUICmdTarget()
{
    // Each RemoveObserver call erases from m_broadcasts, so the loop runs over a copy.
    for (OUIBroadcast* broadcast : std::vector<OUIBroadcast*>(m_broadcasts)) broadcast->RemoveObserver(this);
}

void OUICmdTarget::AddBroadcast(OUIBroadcast* broadcast)
{
    if (broadcast) broadcast->AddObserver(this);
}

void OUICmdTarget::RemoveBroadcast(OUIBroadcast* broadcast)
{
    if (broadcast) broadcast->RemoveObserver(this);
}

OUIBroadcast::~OUIBroadcast()
{
    for (OUICmdTarget* observer : m_observers) Erase(observer->m_broadcasts, this);
}

void OUIBroadcast::AddObserver(OUICmdTarget* observer)
{
    if (!observer || Contains(m_observers, observer)) return;
    m_observers.push_back(observer);
    observer->m_broadcasts.push_back(this);
}

void OUIBroadcast::RemoveObserver(OUICmdTarget* observer)
{
    if (!observer) return;
    Erase(m_observers, observer);
    Erase(observer->m_broadcasts, this);
}

bool OUIBroadcast::ReflectOnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo,
                                   CCmdTarget* pSender)
{
    const std::vector<OUICmdTarget*> observers = m_observers;
    for (OUICmdTarget* observer : observers) {
        // A handler may add or remove observers, so the loop walks a copy and checks the live list
        // before it uses the pointer: a removed observer may already be destroyed.
        if (!Contains(m_observers, observer)) continue;
        if (observer->OnReflectedCmdMsg(nID, nCode, pExtra, pHandlerInfo, pSender)) return true;
    }
    return false;
}
