/*
 * Creates an 8-bit region as large as the bitmap and lets the filter write its match weights
 * straight into the region's own mask; if a step fails, the half-made region is dropped.
 */
#include "src/filters/ColourRangeRegion.h"

#include "platform/raster/filters/ReplaceColourFilter.h"
#include "src/util/region/Region.h"

std::unique_ptr<CRegion> CreateColourRangeRegion(const CReplaceColourFilter& filter, const Kernel::CBaseBitmap* bitmap)
{
    if (!bitmap || !bitmap->HasPixels()) return nullptr;
    auto region = std::make_unique<CRegion>(8);
    if (!region->Create(CRect(0, 0, bitmap->Width(), bitmap->Height()), 0, 8)) return nullptr;
    LockedBitmap* mask = region->GetBitmap();
    if (!mask || !mask->HasPixels()) return nullptr;
    if (!filter.FillWeightMask(*bitmap, *mask)) return nullptr;
    return region;
}
