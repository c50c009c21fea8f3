#pragma once
// The tablet driver's entry points, looked up by name the first time a context is opened and
// kept for the process; each stays null until found.
#include "platform/tablet/WinTab.h"

struct WinTabEntryPoints {
    WTOPENW open = nullptr;
    WTINFOW info = nullptr;
    WTGETW get = nullptr;
    WTSETW set = nullptr;
    WTPACKET packet = nullptr;
    WTCLOSE close = nullptr;
    WTENABLE enable = nullptr;
    WTOVERLAP overlap = nullptr;
    WTSAVE save = nullptr;
    WTCONFIG config = nullptr;
    WTRESTORE restore = nullptr;
    WTEXTSET extSet = nullptr;
    WTEXTGET extGet = nullptr;
    WTQUEUESIZESET queueSizeSet = nullptr;
    WTQUEUESIZEGET queueSizeGet = nullptr;
    WTDATAPEEK dataPeek = nullptr;
    WTPACKETSGET packetsGet = nullptr;
};

WinTabEntryPoints& TabletEntryPoints();
