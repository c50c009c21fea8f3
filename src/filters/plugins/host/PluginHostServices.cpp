/*
 * Supplies the functions a plug-in calls back into: buffers, resizable handles, properties,
 * sampling, colour choice, progress and abort. They are plain functions without a context
 * argument, so the constructor publishes its object in a global through which they reach the host
 * link and the tables of live buffers and handles. The filter record receives pointers to
 * procedure tables held inside that object, which must therefore outlive the record's use. Saved
 * blocks enter as new handles and are copied out again by looking the handle up.
 */
#include "src/filters/plugins/host/PluginHostServices.h"

#include "src/filters/plugins/PluginResources.h"
#include "src/filters/plugins/host/PluginDisplayPixels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Set by the constructor and cleared by the destructor. Services dereferences it unchecked, so the
// callbacks may run only while an object exists.
PluginHostServices* g_current = nullptr;

constexpr char kHandleTag[4] = {'O', 'T', 'O', 'F'};

PluginHostServices& Services() { return *g_current; }

uint8_t TestAbort() { return Services().link.abortRequested() ? 1 : 0; }

void Progress(int32_t done, int32_t total) { Services().link.progress(done, total); }

void DoNothing(int16_t, intptr_t*) {}
void ProcessNoEvent(void*) {}

// Hands out the lowest free id, counting from 1: with 1 and 3 in use the next is 2. Ids of freed
// buffers are therefore reused. The memory starts out as zeros.
int16_t AllocateBuffer(int32_t size, int32_t* bufferId)
{
    if (size < 0 || !bufferId) return kPluginMemoryFull;
    auto& buffers = Services().buffers;
    int32_t id = 1;
    while (buffers.contains(id)) ++id;
    // The exception is turned into an error code here because it must not unwind through the
    // plug-in's frames.
    try {
        buffers.emplace(id, std::vector<std::uint8_t>(std::size_t(size)));
    } catch (const std::bad_alloc&) {
        return kPluginMemoryFull;
    }
    *bufferId = id;
    return kPluginNoError;
}

// A bad id answers null rather than unwinding through the plug-in's frames.
void* LockBuffer(int32_t bufferId, uint8_t)
{
    const auto found = Services().buffers.find(bufferId);
    return found == Services().buffers.end() ? nullptr : found->second.data();
}
void UnlockBuffer(int32_t) {}
void FreeBuffer(int32_t bufferId) { Services().buffers.erase(bufferId); }
int32_t BufferSpace() { return 0; }

// Looks the address up before anything reads through it, so null, a disposed handle or a value of
// the plug-in's own answers null.
PluginHandleRecord* Known(PluginHandle handle)
{
    auto* record = reinterpret_cast<PluginHandleRecord*>(handle);
    return record && Services().handles.contains(record) ? record : nullptr;
}

// The record and its data are separate allocations, so SetHandleSize can move the data while the
// handle itself stays the same.
PluginHandle NewHandle(int32_t size)
{
    if (size < 0) return nullptr;
    auto* record = static_cast<PluginHandleRecord*>(std::calloc(1, sizeof(PluginHandleRecord)));
    // The extra byte keeps a zero-size handle from asking for zero bytes, for which calloc may
    // answer null and look like a failure. It is not counted in the recorded size.
    void* data = std::calloc(std::size_t(size) + 1, 1);
    if (!record || !data) {
        std::free(record);
        std::free(data);
        return nullptr;
    }
    record->data = data;
    std::memcpy(record->tag, kHandleTag, 4);
    Services().handles[record] = std::size_t(size);
    return reinterpret_cast<PluginHandle>(record);
}

void DisposeHandle(PluginHandle handle)
{
    if (PluginHandleRecord* record = Known(handle)) {
        std::free(record->data);
        Services().handles.erase(record);
        std::free(record);
    }
}

int32_t HandleSize(PluginHandle handle)
{
    PluginHandleRecord* record = Known(handle);
    return record ? int32_t(Services().handles[record]) : 0;
}

int16_t SetHandleSize(PluginHandle handle, int32_t size)
{
    PluginHandleRecord* record = Known(handle);
    if (!record) return kPluginBadHandle;
    if (size < 0) return kPluginMemoryFull;
    // When realloc fails the old block stays valid, so the record is left alone until success. The
    // data may move, so a pointer from an earlier LockHandle must be fetched again.
    void* data = std::realloc(record->data, std::size_t(size) + 1);
    if (!data) return kPluginMemoryFull;
    const std::size_t old = Services().handles[record];
    // Only the growth is cleared: going from 10 to 16 bytes zeroes bytes 10 to 15 and keeps the
    // first ten.
    if (std::size_t(size) > old) std::memset(static_cast<std::uint8_t*>(data) + old, 0, std::size_t(size) - old);
    record->data = data;
    Services().handles[record] = std::size_t(size);
    return kPluginNoError;
}

void* LockHandle(PluginHandle handle, uint8_t)
{
    PluginHandleRecord* record = Known(handle);
    return record ? record->data : nullptr;
}
void UnlockHandle(PluginHandle) {}
void RecoverSpace(int32_t) {}

// The host keeps no resources: the count is zero, lookups answer null, and adding one is refused
// as if memory were full.
int16_t CountResources(uint32_t) { return 0; }
PluginHandle GetResource(uint32_t, int16_t) { return nullptr; }
void DeleteResource(uint32_t, int16_t) {}
int16_t AddResource(uint32_t, PluginHandle) { return kPluginMemoryFull; }

// Answers by key alone, with fixed values; the signature and index are ignored. An unlisted key
// also reports success and leaves both outputs as they were.
int16_t GetProperty(uint32_t, uint32_t key, int32_t, intptr_t* simple, PluginHandle* complex)
{
    static constexpr uint32_t kZero[] = {
        FourCharCode('b', 'n', 'd', 'H'), FourCharCode('b', 'n', 'd', 'V'), FourCharCode('c', 'p', 'y', 'R'),
        FourCharCode('c', 'p', 'y', 'r'), FourCharCode('d', 'o', 'c', 'H'), FourCharCode('d', 'o', 'c', 'W'),
        FourCharCode('g', 'r', 'm', 'j'), FourCharCode('g', 'r', 'm', 'n'), FourCharCode('r', 'o', 'r', 'H'),
        FourCharCode('r', 'o', 'r', 'V'), FourCharCode('n', 'u', 'c', 'h'), FourCharCode('n', 'u', 'p', 'a'),
        FourCharCode('r', 'u', 'l', 'r'), FourCharCode('w', 't', 'c', 'h')};
    static constexpr uint32_t kNoHandle[] = {
        FourCharCode('U', 'R', 'L', ' '), FourCharCode('c', 'a', 'p', 't'), FourCharCode('h', 'g', 'a', 'm'),
        FourCharCode('n', 'm', 'c', 'h'), FourCharCode('n', 'm', 'p', 'a'), FourCharCode('p', 'a', 't', 'h'),
        FourCharCode('s', 's', 't', 'r'), FourCharCode('t', 'i', 't', 'l')};
    const auto answer = [&](intptr_t value) {
        if (simple) *simple = value;
    };
    if (key == FourCharCode('m', 'o', 'd', 'e')) answer(3);
    else if (key == FourCharCode('i', 'n', 't', 'p')) answer(1);
    else if (key == FourCharCode('c', 'l', 'p', 'a') || key == FourCharCode('t', 'g', 'p', 'a') ||
             key == FourCharCode('w', 'k', 'p', 'a'))
        answer(-1);
    else if (std::find(std::begin(kZero), std::end(kZero), key) != std::end(kZero))
        answer(0);
    else if (std::find(std::begin(kNoHandle), std::end(kNoHandle), key) != std::end(kNoHandle) && complex)
        *complex = nullptr;
    return kPluginNoError;
}
int16_t SetProperty(uint32_t, uint32_t, int32_t, intptr_t, PluginHandle) { return kPluginNoError; }

// The nearest source sample for each destination pixel of the area, where it lies inside
// both planes.
int16_t Sample(const PluginImagePlane* source, PluginImagePlane* destination, const PluginRect* area,
               const int32_t* coords, bool twoDimensional)
{
    if (!source || !destination || !area || !coords) return kPluginParameterError;
    const auto inside = [](const PluginRect& r, int32_t row, int32_t column) {
        return row >= r.top && row < r.bottom && column >= r.left && column < r.right;
    };
    for (int32_t row = area->top; row < area->bottom; ++row)
        for (int32_t column = area->left; column < area->right; ++column) {
            // Pairs come row first, in 16.16 fixed point. The shift drops the fraction downwards,
            // so 0x28000 (2.5) reads row 2. The pointer advances for skipped pixels too, which
            // keeps the pairs matched to the destination.
            const int32_t sourceRow = twoDimensional ? *coords++ >> 16 : row;
            const int32_t sourceColumn = twoDimensional ? *coords++ >> 16 : *coords++;
            // A destination pixel whose source lies outside keeps its old value.
            if (!inside(source->bounds, sourceRow, sourceColumn) || !inside(destination->bounds, row, column)) continue;
            const auto* from = static_cast<const std::uint8_t*>(source->data) +
                               std::ptrdiff_t(sourceRow - source->bounds.top) * source->rowBytes +
                               std::ptrdiff_t(sourceColumn - source->bounds.left) * source->columnBytes;
            auto* to = static_cast<std::uint8_t*>(destination->data) +
                       std::ptrdiff_t(row - destination->bounds.top) * destination->rowBytes +
                       std::ptrdiff_t(column - destination->bounds.left) * destination->columnBytes;
            *to = *from;
        }
    return kPluginNoError;
}
int16_t Interpolate1D(const PluginImagePlane* s, PluginImagePlane* d, const PluginRect* a, const int32_t* c, int16_t)
{
    return Sample(s, d, a, c, false);
}
int16_t Interpolate2D(const PluginImagePlane* s, PluginImagePlane* d, const PluginRect* a, const int32_t* c, int16_t)
{
    return Sample(s, d, a, c, true);
}

int16_t ColourServices(PluginColorServicesInfo* info)
{
    // Only selector 0 is handled. Other requests report success with the structure unchanged.
    if (!info || info->selector != 0) return kPluginNoError;
    if (info->resultSpace == -1) info->resultSpace = 0;
    const std::array<std::uint8_t, 3> start{std::uint8_t(info->components[0]), std::uint8_t(info->components[1]),
                                            std::uint8_t(info->components[2])};
    // When no colour is chosen the components stay as they came, and the result is still no error.
    if (const auto chosen = Services().link.chooseColour(start))
        for (int i = 0; i < 3; ++i) info->components[i] = (*chosen)[std::size_t(i)];
    return kPluginNoError;
}

} // namespace

PluginHostServices::PluginHostServices(PluginHostLink hostLink) : link(std::move(hostLink))
{
    // The second number in each table is the count of functions after it, so it must change
    // whenever one is added or removed.
    m_bufferProcs = {2, 5, AllocateBuffer, LockBuffer, UnlockBuffer, FreeBuffer, BufferSpace};
    m_handleProcs = {1, 7, NewHandle, DisposeHandle, HandleSize, SetHandleSize, LockHandle, UnlockHandle, RecoverSpace};
    m_resourceProcs = {3, 4, CountResources, GetResource, DeleteResource, AddResource};
    m_propertyProcs = {1, 2, GetProperty, SetProperty};
    m_imageServices = {1, 2, Interpolate1D, Interpolate2D};
    g_current = this;
}

PluginHostServices::~PluginHostServices()
{
    // Handles the plug-in did not dispose of are released here. They come from calloc and realloc,
    // so erasing the map entries alone would not free them.
    for (auto& [record, size] : handles) {
        std::free(record->data);
        std::free(record);
    }
    g_current = nullptr;
}

PluginHostServices* PluginHostServices::Current() { return g_current; }

// Sets only the host's own fields and clears nothing, so the caller must zero the record first.
void PluginHostServices::FillCallbacks(PluginFilterRecord& record)
{
    record.abortProc = TestAbort;
    record.progressProc = Progress;
    record.hostSig = FourCharCode('8', 'B', 'I', 'M');
    record.hostProc = DoNothing;
    record.processEvent = ProcessNoEvent;
    record.platformData = &m_platformData;
    record.bufferProcs = &m_bufferProcs;
    record.resourceProcs = &m_resourceProcs;
    record.displayPixels = PluginDisplayPixels;
    record.handleProcs = &m_handleProcs;
    record.getPropertyObsolete = GetProperty;
    record.samplingSupport = 1;
    record.colorServices = ColourServices;
    record.imageServicesProcs = &m_imageServices;
    record.propertyProcs = &m_propertyProcs;
}

// Answers null when the memory cannot be had. The handle is registered like one the plug-in makes,
// so the plug-in may resize or dispose of it.
PluginHandle PluginHostServices::NewHandleWith(std::span<const std::uint8_t> bytes)
{
    PluginHandle handle = NewHandle(int32_t(bytes.size()));
    if (handle && !bytes.empty()) std::memcpy(reinterpret_cast<PluginHandleRecord*>(handle)->data, bytes.data(), bytes.size());
    return handle;
}

std::optional<std::vector<std::uint8_t>> PluginHostServices::HandleBytes(const void* handle) const
{
    auto* record = static_cast<PluginHandleRecord*>(const_cast<void*>(handle));
    const auto found = handles.find(record);
    // The lookup comes first, so the tag is read only from a record known to be live. A zero-size
    // handle gives an empty vector, an unknown one no value at all.
    if (found == handles.end() || std::memcmp(record->tag, kHandleTag, 4) != 0) return std::nullopt;
    const auto* data = static_cast<const std::uint8_t*>(record->data);
    return std::vector<std::uint8_t>(data, data + found->second);
}
