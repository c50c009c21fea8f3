#pragma once
// Snapgrab: the screen-capture hook library's calls, answered by the installed source
// (SnapgrabSource.h). After SetKeyboardHook the window is posted "ONDIX_SC_START_CAPTURE" when
// the key is pressed; after SetMouseHook "ONDIX_SC_MOUSEMOVE" on every mouse move and
// "ONDIX_SC_LBUTTON_DOWN" on a left click, with the screen point in the second parameter; the
// unhook calls stop them. Without a source each answers false.
#include "platform/win/WinTypes.h"

#include <QPoint>

class CWnd;

BOOL SetKeyboardHook(CWnd* window, int virtualKey);
BOOL UnhookKeyboardHook(CWnd* window);
BOOL SetMouseHook(CWnd* window);
BOOL UnhookMouseHook(CWnd* window);

// The registered messages the hooks post (the same numbers the program registers by name).
UINT SnapgrabStartCaptureMessage();
UINT SnapgrabMouseMoveMessage();
UINT SnapgrabButtonDownMessage();
// The second parameter of the mouse messages: x in the signed low word, y in the high word.
LPARAM SnapgrabPointParam(QPoint screenPoint);
QPoint SnapgrabPointFromParam(LPARAM lParam);
