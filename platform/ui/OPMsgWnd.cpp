/*
 * Routes the guard's requests to the virtual OnRequest; the receiver captures this, so the
 * destructor must clear it.
 */
#include "platform/ui/OPMsgWnd.h"

OUIOPMsgWnd::OUIOPMsgWnd(OCSingleInstance& guard) : m_guard(guard)
{
    m_guard.SetReceiver([this](const OCHandOverRequest& request) { OnRequest(request.verb, request.paths); });
}

OUIOPMsgWnd::~OUIOPMsgWnd() { m_guard.SetReceiver({}); }

bool OUIOPMsgWnd::OnRequest(const GUID&, const std::vector<std::string>&) { return false; }
