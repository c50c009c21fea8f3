// The main window's tablet messages, handed to the application's tablet input.
#include "src/app/shell/MainFrame.h"

#include "src/app/shell/TavrinApp.h"
#include "src/tablet/TabletInput.h"

namespace {

// Null when there is no application object or it has no tablet input; each handler below then
// ignores the message and returns 0.
CTabletInput* TabletInput()
{
    const CTavrinApp* app = GetTavrinApp();
    return app ? app->GetTabletInput() : nullptr;
}

HCTX ContextOf(std::intptr_t value) { return reinterpret_cast<HCTX>(value); }

} // namespace

LRESULT CMainFrame::OnTabletPacket(WPARAM serial, LPARAM context)
{
    CTabletInput* input = TabletInput();
    return input ? input->OnTabletPacket(UINT(serial), ContextOf(context)) : 0;
}

LRESULT CMainFrame::OnTabletPacketExt(WPARAM serial, LPARAM context)
{
    CTabletInput* input = TabletInput();
    return input ? input->OnTabletPacketExt(UINT(serial), ContextOf(context)) : 0;
}

// Here the context comes in the first parameter, not the second as in the other handlers. Only the
// low word of the second decides: 0x00010000 has a low word of 0 and counts as leaving.
LRESULT CMainFrame::OnTabletProximity(WPARAM context, LPARAM entering)
{
    if (CTabletInput* input = TabletInput()) input->OnTabletProximity(ContextOf(std::intptr_t(context)), (entering & 0xFFFF) != 0);
    return 0;
}

LRESULT CMainFrame::OnTabletCursorChange(WPARAM serial, LPARAM context)
{
    if (CTabletInput* input = TabletInput()) input->OnTabletCursorChange(UINT(serial), ContextOf(context));
    return 0;
}
