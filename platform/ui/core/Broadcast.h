#pragma once
// The command fan-out of the UI library. A broadcast (OUIBroadcast, part of the main frame
// and of a few bars and tabs) keeps observers (OUICmdTarget, part of every command target)
// and offers each command and update request to them before its owner routes it further.
// Either side may be destroyed first: each forgets the other.
#include "platform/ui/core/CmdTarget.h"

#include <vector>

class OUIBroadcast;

class OUICmdTarget {
public:
    OUICmdTarget() = default;
    virtual ~OUICmdTarget();
    OUICmdTarget(const OUICmdTarget&) = delete;
    OUICmdTarget& operator=(const OUICmdTarget&) = delete;

    // Joins a broadcast (null is ignored); joining twice changes nothing.
    void AddBroadcast(OUIBroadcast* broadcast);
    void RemoveBroadcast(OUIBroadcast* broadcast);
    const std::vector<OUIBroadcast*>& GetBroadcasts() const { return m_broadcasts; }

    // A command (CN_COMMAND) or update request (CN_UPDATE_COMMAND_UI) offered by a broadcast;
    // pSender is the object that routed it (the main frame for menus, bars and keys). True
    // when this target handled it.
    virtual bool OnReflectedCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo,
                                   CCmdTarget* pSender) = 0;

private:
    friend class OUIBroadcast;
    std::vector<OUIBroadcast*> m_broadcasts;
};

class OUIBroadcast {
public:
    OUIBroadcast() = default;
    virtual ~OUIBroadcast();
    OUIBroadcast(const OUIBroadcast&) = delete;
    OUIBroadcast& operator=(const OUIBroadcast&) = delete;

    // Observers hear commands in the order they were added; adding one twice changes nothing.
    void AddObserver(OUICmdTarget* observer);
    void RemoveObserver(OUICmdTarget* observer);
    const std::vector<OUICmdTarget*>& GetObservers() const { return m_observers; }

    // Offers a command or update request to the observers until one handles it; true when
    // one did. An observer removed by an earlier one during the call is not asked.
    bool ReflectOnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo, CCmdTarget* pSender);

private:
    std::vector<OUICmdTarget*> m_observers;
};
