#pragma once
// The resource module of the adjustment, document-size and swatch galleries.
#include "platform/common/ResString.h"

namespace PresetGalleryStrings {
constexpr UINT IDS_ADJUSTMENTS_DIR = 16323;    // "AdjustmentsDir"
constexpr UINT IDS_DOCUMENT_SIZES_DIR = 16397; // "DocumentSizesDir"
constexpr UINT IDS_SWATCHES_DIR = 1365;        // "SwatchesDir"

const OCResourceModule* Module();
} // namespace PresetGalleryStrings
