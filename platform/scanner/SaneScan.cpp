/*
 * Reads one page from the first local device SANE lists into a CTwainImage. A scan holds the
 * library and the device through two guards, notes the resolution, starts the frame, checks its
 * layout and then reads raw lines until the announced size is reached. The caller's page is
 * written last, so a failed or stopped scan leaves it as it was.
 */
#include "platform/scanner/SaneScan.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <cstring>

namespace OndixGDI::Sane {

namespace {

// sane_init and sane_exit around one use of the library.
struct SaneScanLibrary {
    // Kept so that sane_exit runs only after a successful sane_init.
    bool ok = sane_init(nullptr, nullptr) == SANE_STATUS_GOOD;
    ~SaneScanLibrary()
    {
        if (ok) sane_exit();
    }
};

// An open device, closed (and its scan cancelled) on the way out.
struct SaneScanDevice {
    SANE_Handle handle = nullptr;
    ~SaneScanDevice()
    {
        if (!handle) return;
        sane_cancel(handle);
        sane_close(handle);
    }
};

// The device's resolution option in dots per inch; 0 when it has none.
double SaneScanResolution(SANE_Handle handle)
{
    // Option 0 holds the number of options, itself included, so the search starts at 1.
    SANE_Int count = 0;
    if (sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) return 0.0;
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle, i);
        // The size test keeps the read to the single word that value can hold; an option with an
        // array of words is skipped.
        if (!option || !option->name || std::strcmp(option->name, SANE_NAME_SCAN_RESOLUTION) != 0 ||
            option->size != SANE_Int(sizeof(SANE_Word)) || !SANE_OPTION_IS_ACTIVE(option->cap))
            continue;
        SANE_Word value = 0;
        if (sane_control_option(handle, i, SANE_ACTION_GET_VALUE, &value, nullptr) != SANE_STATUS_GOOD) return 0.0;
        // A fixed-point word has 16 fraction bits: a stored 9830400 is 150.0.
        return option->type == SANE_TYPE_FIXED ? SANE_UNFIX(value) : double(value);
    }
    return 0.0;
}

// The frame's layout as a page description; false for what a page cannot hold.
bool SaneScanDescribe(const SANE_Parameters& parameters, TwainImageInfo& info)
{
    // SANE reports -1 lines when the height is not known in advance, and last_frame is false for
    // the earlier passes of a three-pass colour scan.
    if (!parameters.last_frame || parameters.lines <= 0 || parameters.pixels_per_line <= 0) return false;
    if (parameters.format == SANE_FRAME_GRAY)
        info.samplesPerPixel = 1;
    else if (parameters.format == SANE_FRAME_RGB)
        info.samplesPerPixel = 3;
    else
        return false;
    info.width = parameters.pixels_per_line;
    info.height = parameters.lines;
    info.bitsPerSample = parameters.depth;
    const size_t bytes = info.PixelBytes();
    // Dividing by the height avoids a product that could overflow. For 118 by 59 RGB pixels at 8
    // bits, bytes is 20886 and a line needs at least 354 bytes; with fewer, the row copy would
    // read past its line.
    return bytes > 0 && parameters.bytes_per_line > 0 &&
           size_t(parameters.bytes_per_line) >= bytes / size_t(info.height) &&
           size_t(parameters.bytes_per_line) <= kMaxPageBytes / size_t(info.height);
}

} // namespace

bool HasDevice()
{
    SaneScanLibrary library;
    const SANE_Device** devices = nullptr;
    return library.ok && sane_get_devices(&devices, SANE_TRUE) == SANE_STATUS_GOOD && devices && devices[0];
}

bool ScanFirstDevice(CTwainImage& page, const std::atomic<bool>& stop)
{
    // Declared before the device so that it is destroyed after it: the handle must be closed
    // before sane_exit.
    SaneScanLibrary library;
    if (!library.ok) return false;
    const SANE_Device** devices = nullptr;
    if (sane_get_devices(&devices, SANE_TRUE) != SANE_STATUS_GOOD || !devices || !devices[0]) return false;
    SaneScanDevice device;
    if (sane_open(devices[0]->name, &device.handle) != SANE_STATUS_GOOD) {
        device.handle = nullptr;
        return false;
    }
    const double resolution = SaneScanResolution(device.handle);
    // The parameters are exact only once sane_start has succeeded; before it they are estimates.
    if (sane_start(device.handle) != SANE_STATUS_GOOD) return false;
    SANE_Parameters parameters{};
    TwainImageInfo info;
    if (sane_get_parameters(device.handle, &parameters) != SANE_STATUS_GOOD || !SaneScanDescribe(parameters, info))
        return false;
    info.xResolution = info.yResolution = resolution;

    // Rows may carry padding at their ends; the page keeps only the pixels.
    const size_t lineBytes = size_t(parameters.bytes_per_line);
    const size_t rowBytes = info.PixelBytes() / size_t(info.height);
    std::vector<BYTE> raw(lineBytes * size_t(info.height));
    size_t filled = 0;
    while (filled < raw.size()) {
        if (stop.load()) return false;
        SANE_Int read = 0;
        // At most 1 MiB per call, so the stop flag is looked at between blocks and the length fits
        // SANE_Int.
        const SANE_Int ask = SANE_Int(std::min<size_t>(raw.size() - filled, 1 << 20));
        const SANE_Status status = sane_read(device.handle, raw.data() + filled, ask, &read);
        if (status == SANE_STATUS_EOF) break;
        if (status != SANE_STATUS_GOOD || read < 0 || size_t(read) > raw.size() - filled) return false;
        filled += size_t(read);
    }
    if (filled != raw.size()) return false;
    page.info = info;
    page.pixels.resize(rowBytes * size_t(info.height));
    for (int y = 0; y < info.height; ++y)
        std::memcpy(page.pixels.data() + size_t(y) * rowBytes, raw.data() + size_t(y) * lineBytes, rowBytes);
    return true;
}

} // namespace OndixGDI::Sane
