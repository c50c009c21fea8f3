#include "src/util/bitmap/MemoryBitmap.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_SERIAL(CMemoryBitmap, LockedBitmap, VERSIONABLE_SCHEMA | 10)

bool CMemoryBitmap::CreateBitmap(int width, int height, int bitsPerPixel, int colourOrder, int origin, bool clear,
                                 DWORD fillColour)
{
    if (!CRasterMemoryBitmap::Create(width, height, bitsPerPixel, colourOrder, origin)) return false;
    if (clear) Clear(fillColour);
    return true;
}

Kernel::CPtr<LockedBitmap> CMemoryBitmap::Clone() const
{
    return CopyRect(GetBounds());
}

Kernel::CPtr<LockedBitmap> CMemoryBitmap::CopyRect(const CRect& rect) const
{
    Kernel::CPtr<LockedBitmap> copy(new CMemoryBitmap);
    if (!copy->CreateBitmap(rect.Width(), rect.Height(), GetBitsPerPixel(), GetColourOrder(), GetBitmapOrigin(),
                            false, 0))
        return nullptr;
    copy->BitBlt(0, 0, rect.Width(), rect.Height(), this, rect.left, rect.top);
    return copy;
}

bool CMemoryBitmap::CopyFrom(const Kernel::CBaseBitmap* source)
{
    if (!source || !source->HasPixels()) return false;
    if (!CreateBitmap(source->Width(), source->Height(), source->GetBitsPerPixel(), source->GetColourOrder(), 0,
                      false, 0))
        return false;
    const size_t rowBytes = size_t(std::min(source->GetBytesPerScanline(), GetBytesPerScanline()));
    for (int y = 0; y < Height(); ++y) std::memcpy(GetRow(y), source->GetRow(y), rowBytes);
    return true;
}
