#pragma once
// CRasterMemoryBitmap: a bitmap whose pixels live in the raster library's own memory; the
// base of the program's locked bitmaps.
#include "platform/kernel/MemoryBaseBitmap.h"

class CRasterMemoryBitmap : public Kernel::CMemoryBaseBitmap {
    DECLARE_DYNAMIC(CRasterMemoryBitmap)
public:
    CRasterMemoryBitmap() = default;

    // Fills this bitmap, already created at its new size in the source's colour model, with
    // the source scaled to fit (ResampleMode::Type). False when the formats do not match.
    bool Resample(const Kernel::CBaseBitmap* source, int mode);
};
