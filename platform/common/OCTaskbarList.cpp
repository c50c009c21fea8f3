/*
 * Hands callers the installed taskbar service or a built-in refusing one, so they need no null
 * check.
 */
#include "platform/common/OCTaskbarList.h"

namespace {

class RefusingTaskbar : public OCTaskbarList {
public:
    bool SetProgressState(State) override { return false; }
    void SetProgressValue(std::int64_t, std::int64_t) override {}
};

OCTaskbarList* g_installedTaskbar = nullptr;

} // namespace

OCTaskbarList& OCTaskbarList::Instance()
{
    // Static, so the returned reference stays valid after the call.
    static RefusingTaskbar refusing;
    return g_installedTaskbar ? *g_installedTaskbar : refusing;
}

void OCTaskbarList::SetInstance(OCTaskbarList* taskbar) { g_installedTaskbar = taskbar; }
