/*
 * Stands in for the driver's library: it hands out entry points by name, and those forward to
 * whichever backend is installed. WinTabSetBackend has to come before WinTabLoadLibrary, which
 * otherwise reports no driver. The addresses are plain functions without a backend of their own,
 * so they stay valid when the backend is replaced or removed, and calls then go to the new one or
 * fail.
 */
#include "platform/tablet/WinTab.h"

#include "platform/tablet/WinTabBackend.h"

#include <cstring>
#include <utility>

struct WinTabLibrary {
    // Shares ownership, so the backend that was installed at loading lives at least until the
    // library is freed. Calls do not go through this pointer.
    std::shared_ptr<WinTabBackend> backend;
};

namespace {

std::shared_ptr<WinTabBackend>& InstalledBackend()
{
    // Made on first use, so it exists even when a backend is installed during static
    // initialisation.
    static std::shared_ptr<WinTabBackend> backend;
    return backend;
}

// Entry points call the backend that was installed when they are called.
WinTabBackend* Backend() { return InstalledBackend().get(); }

// With no backend installed, this and the forwarders below answer null or 0.
HCTX Open(HTABWND window, LOGCONTEXTW* context, BOOL enable) { return Backend() ? Backend()->Open(window, context, enable) : nullptr; }
UINT Info(UINT category, UINT index, void* out) { return Backend() ? Backend()->Info(category, index, out) : 0; }
BOOL Packet(HCTX context, UINT serial, void* out) { return Backend() ? Backend()->Packet(context, serial, out) : 0; }
BOOL Close(HCTX context) { return Backend() ? Backend()->Close(context) : 0; }
BOOL ExtSet(HCTX context, UINT extension, void* record) { return Backend() ? Backend()->ExtSet(context, extension, record) : 0; }
BOOL ExtGet(HCTX context, UINT extension, void* record) { return Backend() ? Backend()->ExtGet(context, extension, record) : 0; }
BOOL QueueSizeSet(HCTX context, int size) { return Backend() ? Backend()->QueueSizeSet(context, size) : 0; }
int QueueSizeGet(HCTX context) { return Backend() ? Backend()->QueueSizeGet(context) : 0; }
int PacketsGet(HCTX context, int count, void* packets) { return Backend() ? Backend()->PacketsGet(context, count, packets) : 0; }
// Required to exist; the program never calls them.
BOOL GetContext(HCTX, LOGCONTEXTW*) { return 0; }
BOOL SetContext(HCTX, LOGCONTEXTW*) { return 0; }
BOOL Enable(HCTX, BOOL) { return 0; }
BOOL Overlap(HCTX, BOOL) { return 0; }
BOOL Save(HCTX, void*) { return 0; }
BOOL Config(HCTX, HTABWND) { return 0; }
HCTX Restore(HTABWND, void*, BOOL) { return nullptr; }
int DataPeek(HCTX, UINT, UINT, int, void*, int*) { return 0; }

// The address loses its type here, so the caller must cast it back to the matching WT type of
// WinTab.h; the compiler does not check that the signatures agree.
struct EntryPoint {
    const char* name;
    void* address;
};
const EntryPoint kEntryPoints[] = {
    {"WTOpenW", reinterpret_cast<void*>(&Open)},           {"WTInfoW", reinterpret_cast<void*>(&Info)},
    {"WTGetW", reinterpret_cast<void*>(&GetContext)},      {"WTSetW", reinterpret_cast<void*>(&SetContext)},
    {"WTPacket", reinterpret_cast<void*>(&Packet)},        {"WTClose", reinterpret_cast<void*>(&Close)},
    {"WTEnable", reinterpret_cast<void*>(&Enable)},        {"WTOverlap", reinterpret_cast<void*>(&Overlap)},
    {"WTSave", reinterpret_cast<void*>(&Save)},            {"WTConfig", reinterpret_cast<void*>(&Config)},
    {"WTRestore", reinterpret_cast<void*>(&Restore)},      {"WTExtSet", reinterpret_cast<void*>(&ExtSet)},
    {"WTExtGet", reinterpret_cast<void*>(&ExtGet)},        {"WTQueueSizeSet", reinterpret_cast<void*>(&QueueSizeSet)},
    {"WTQueueSizeGet", reinterpret_cast<void*>(&QueueSizeGet)}, {"WTDataPeek", reinterpret_cast<void*>(&DataPeek)},
    {"WTPacketsGet", reinterpret_cast<void*>(&PacketsGet)},
};

} // namespace

// The previous backend is destroyed here unless a loaded library or another holder still shares
// it.
void WinTabSetBackend(std::shared_ptr<WinTabBackend> backend) { InstalledBackend() = std::move(backend); }
std::shared_ptr<WinTabBackend> WinTabGetBackend() { return InstalledBackend(); }

HTABLETLIB WinTabLoadLibrary()
{
    if (!InstalledBackend()) return nullptr;
    return new WinTabLibrary{InstalledBackend()};
}

// Ends the library's share in the backend; a null handle is allowed.
void WinTabFreeLibrary(HTABLETLIB library) { delete library; }

void* WinTabGetProcAddress(HTABLETLIB library, const char* name)
{
    // The handle is merely checked for null: the table is the same for every library. Names must
    // match exactly, including case.
    if (!library || !name) return nullptr;
    for (const EntryPoint& entry : kEntryPoints)
        if (std::strcmp(entry.name, name) == 0) return entry.address;
    return nullptr;
}
