/*
 * Delegates scaling into this bitmap to a temporary CResampler.
 */
#include "platform/raster/RasterMemoryBitmap.h"

#include "platform/raster/Resampler.h"

using Kernel::CMemoryBaseBitmap;
IMPLEMENT_DYNAMIC(CRasterMemoryBitmap, CMemoryBaseBitmap)

bool CRasterMemoryBitmap::Resample(const Kernel::CBaseBitmap* source, int mode)
{
    // Tests run left to right, so a null source is never dereferenced.
    return source && source->HasPixels() && CResampler(*source, mode).Resample(*this);
}
