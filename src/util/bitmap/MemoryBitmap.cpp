/*
 * Provides creation, copying and a stream form over the raster library's memory bitmap. Clone is
 * CopyRect over the full bounds, which blits into a new object, while CopyFrom refills this object
 * row by row from any kind of bitmap. Serialize stores just the clipped area, so a bitmap read
 * back has the clip's size.
 */
#include "src/util/bitmap/MemoryBitmap.h"

#include "platform/schema/OCFF.h"
#include "src/util/bitmap/BitmapRows.h"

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
    // Bitmap kinds may pad their rows differently. Copying the shorter scanline, one row at a
    // time, keeps within both buffers.
    const size_t rowBytes = size_t(std::min(source->GetBytesPerScanline(), GetBytesPerScanline()));
    for (int y = 0; y < Height(); ++y) std::memcpy(GetRow(y), source->GetRow(y), rowBytes);
    return true;
}

void CMemoryBitmap::Serialize(CArchive& ar)
{
    int schema = 10;
    // The schema comes ahead of the base class's part in both directions, so this order must stay.
    OCFF::SerializeSchema(ar, schema);
    LockedBitmap::Serialize(ar);
    if (ar.IsStoring()) {
        // A clip reaching past the edge is cut, so the size written matches rows that exist.
        const CRect clip = GetClipRect() & GetBounds();
        ar << LONG(clip.Width()) << LONG(clip.Height()) << LONG(GetBitsPerPixel());
        // The order goes through a local variable because OCFF::Serialize is the same call for
        // storing and loading.
        unsigned long order = static_cast<unsigned long>(GetColourOrder());
        OCFF::Serialize(ar, order);
        BitmapRows::WriteClipRows(ar, *this);
        return;
    }
    LONG width = 0, height = 0, bits = 0;
    unsigned long order = 0;
    ar >> width >> height >> bits;
    OCFF::Serialize(ar, order);
    // Must come before CreateBitmap, as the sizes come straight from the stream.
    BitmapRows::CheckStored(ar, width, height, bits, int(order));
    if (!CreateBitmap(width, height, bits, int(order), 0, false, 0)) throw CMemoryException();
    BitmapRows::ReadRows(ar, *this);
}
