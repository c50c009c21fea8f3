/*
 * Forwards the hook calls to one process-wide source and defines the messages and the point
 * packing for its posts. The source can be replaced at any time; while none is set, the hook calls
 * answer false without reaching further.
 */
#include "platform/snapgrab/Snapgrab.h"

#include "platform/snapgrab/SnapgrabSource.h"
#include "platform/ui/core/RegisteredNames.h"

#include <utility>

namespace {

std::shared_ptr<SnapgrabSource>& InstalledSource()
{
    // Built on first use, so it is ready even for a call made during static initialisation.
    static std::shared_ptr<SnapgrabSource> source;
    return source;
}

} // namespace

void SnapgrabSetSource(std::shared_ptr<SnapgrabSource> source) { InstalledSource() = std::move(source); }
std::shared_ptr<SnapgrabSource> SnapgrabGetSource() { return InstalledSource(); }

BOOL SetKeyboardHook(CWnd* window, int virtualKey)
{
    return InstalledSource() && InstalledSource()->SetKeyboardHook(window, virtualKey);
}
BOOL UnhookKeyboardHook(CWnd* window) { return InstalledSource() && InstalledSource()->UnhookKeyboardHook(window); }
BOOL SetMouseHook(CWnd* window) { return InstalledSource() && InstalledSource()->SetMouseHook(window); }
BOOL UnhookMouseHook(CWnd* window) { return InstalledSource() && InstalledSource()->UnhookMouseHook(window); }

UINT SnapgrabStartCaptureMessage()
{
    static const UINT message = RegisterWindowMessage("ONDIX_SC_START_CAPTURE");
    return message;
}
UINT SnapgrabMouseMoveMessage()
{
    static const UINT message = RegisterWindowMessage("ONDIX_SC_MOUSEMOVE");
    return message;
}
UINT SnapgrabButtonDownMessage()
{
    static const UINT message = RegisterWindowMessage("ONDIX_SC_LBUTTON_DOWN");
    return message;
}

LPARAM SnapgrabPointParam(QPoint screenPoint)
{
    // Each coordinate keeps 16 bits: (-5, 20) packs to 0x0014FFFB, and values outside -32768 to
    // 32767 wrap.
    return LPARAM(MAKELONG(WORD(std::int16_t(screenPoint.x())), WORD(std::int16_t(screenPoint.y()))));
}

QPoint SnapgrabPointFromParam(LPARAM lParam)
{
    // The cast to int16_t restores the sign: the low word 0xFFFB reads as -5, not 65531.
    return QPoint(std::int16_t(LOWORD(DWORD(lParam))), std::int16_t(HIWORD(DWORD(lParam))));
}
