#pragma once
// WM_NOTIFY's header: the control that sends, its id and the notification code; a control's
// own data follows it in a larger structure.
#include "platform/win/WinTypes.h"

class CWnd;

struct NMHDR {
    CWnd* hwndFrom = nullptr;
    UINT idFrom = 0;
    UINT code = 0;
};
