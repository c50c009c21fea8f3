#pragma once
// Flattening a transparent preview onto a background colour, in place: partly transparent
// pixels are mixed with the background, fully transparent ones take it (or, with flatten off,
// stay and are reported), and every pixel ends opaque. Pixels of layouts without alpha are
// opaque and stay as they are.
#include "platform/kernel/BaseBitmap.h"

namespace OndixCorvane {

struct TransparencyFlattener {
    DWORD colour = 0xFFFFFF;       // background: red in bits 0-7, green 8-15, blue 16-23
    bool flatten = true;           // fully transparent pixels take the background
    bool foundTransparent = false; // out: a fully transparent pixel was left alone
    const CRect* clip = nullptr;   // the part to work on; null for the whole bitmap
};

// wide: 16-bit alpha and channels are mixed as words; otherwise by their high bytes (alpha
// words from 0xFF00 up count as opaque, below 256 as fully transparent). False for a bitmap
// whose pixels have no iterator.
bool FlattenTransparency(Kernel::CBaseBitmap& bitmap, TransparencyFlattener& flattener, bool wide);

} // namespace OndixCorvane
