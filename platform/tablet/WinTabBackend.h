#pragma once
// WinTabBackend: what answers the tablet entry points. The program installs one at start-up
// in place of the driver's library; with none installed the library counts as missing.
// Entry points the program only requires to exist answer failure.
#include "platform/tablet/WinTab.h"

#include <cstring>
#include <memory>

// A context a backend opened: the window it posts to and the record it was opened with.
struct WinTabContext {
    HTABWND window = nullptr;
    LOGCONTEXTW record;
};

class WinTabBackend {
public:
    virtual ~WinTabBackend() = default;
    virtual HCTX Open(HTABWND window, LOGCONTEXTW* context, BOOL enable) = 0;
    // Copies the item into out (when not null) and answers its size; 0 when there is none.
    virtual UINT Info(UINT category, UINT index, void* out) = 0;
    // Copies the packet of that serial into out; false when it is not queued.
    virtual BOOL Packet(HCTX context, UINT serial, void* out) = 0;
    virtual BOOL Close(HCTX context) = 0;
    virtual BOOL ExtSet(HCTX context, UINT extension, void* record) = 0;
    virtual BOOL ExtGet(HCTX context, UINT extension, void* record) = 0;
    virtual BOOL QueueSizeSet(HCTX context, int size) = 0;
    virtual int QueueSizeGet(HCTX context) = 0;
    // Count -1 with no buffer discards every queued packet; answers how many were taken.
    virtual int PacketsGet(HCTX context, int count, void* packets) = 0;
};

// What Info answers for an item: its size, with the item copied when out is given.
template <class T>
UINT WinTabCopyInfo(const T& value, void* out)
{
    if (out) std::memcpy(out, &value, sizeof(T));
    return sizeof(T);
}

// Installs the backend that WinTabLoadLibrary finds; null uninstalls it.
void WinTabSetBackend(std::shared_ptr<WinTabBackend> backend);
std::shared_ptr<WinTabBackend> WinTabGetBackend();
