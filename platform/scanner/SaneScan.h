#pragma once
// One page from the first device SANE lists, scanned with the device's current options.
#include "platform/scanner/TwainImage.h"

#include <atomic>

namespace OndixGDI::Sane {

// Largest page accepted, in bytes.
constexpr size_t kMaxPageBytes = size_t(1) << 30;

// True when SANE lists at least one device.
bool HasDevice();

// Fills the page; false when there is no device, the scan fails, the layout is not grey or
// single-pass colour at 8 or 16 bits, or stop is set between reads.
bool ScanFirstDevice(CTwainImage& page, const std::atomic<bool>& stop);

} // namespace OndixGDI::Sane
