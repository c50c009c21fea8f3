#include "platform/raster/RasterMemoryBitmap.h"

#include "platform/raster/Resampler.h"

using Kernel::CBaseBitmap;
IMPLEMENT_DYNAMIC(CRasterMemoryBitmap, CBaseBitmap)

bool CRasterMemoryBitmap::Create(int width, int height, int bitsPerPixel, int colourOrder, int origin)
{
    Kernel::CPixelBlock block;
    if (!block.Allocate(width, height, bitsPerPixel)) return false;
    m_block = std::move(block);
    SetColourOrder(colourOrder);
    SetBitmapOrigin(origin);
    return true;
}

bool CRasterMemoryBitmap::Resample(const Kernel::CBaseBitmap* source, int mode)
{
    return source && source->HasPixels() && CResampler(*source, mode).Resample(*this);
}
