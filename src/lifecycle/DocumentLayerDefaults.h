#pragma once
// The layers the file operations make: how a new document layer starts and is named.
#include "src/util/bitmap/LockedBitmap.h"

#include <memory>
#include <string>

class CLayer;

namespace DocumentLayerDefaults {
// A raster layer with per-effect caching, Normal at full opacity.
std::unique_ptr<CLayer> NewRasterLayer();
// "Background" for an opaque layer, "Layer 1" for a transparent one.
std::string DefaultName(bool transparent);
// Layers keep colour with alpha: a colour picture without alpha (24 or 48 bits) becomes an
// opaque copy with it; any other bitmap is answered as it is. Null when the copy fails.
Kernel::CPtr<LockedBitmap> WithAlphaChannel(LockedBitmap* bitmap);
} // namespace DocumentLayerDefaults
