#include "platform/gdi/Bitmap.h"

#include "platform/raster/RasterMemoryBitmap.h"

#include <cstdint>
#include <cstring>

namespace OndixGDI {

namespace {
// How many times the bytes it needs a resized bitmap may keep of its earlier memory.
constexpr std::uint64_t kKeptMemoryFactor = 16;
} // namespace

using Kernel::CMemoryBaseBitmap;
IMPLEMENT_DYNAMIC(CBitmap, CMemoryBaseBitmap)
IMPLEMENT_DYNCREATE(CLtBitmap, CBitmap)

Kernel::CPtr<CBitmap> CBitmap::Clone() const
{
    if (!HasPixels()) return nullptr;
    Kernel::CPtr<CBitmap> copy(new CBitmap);
    if (!copy->Create(Width(), Height(), GetBitsPerPixel(), GetColourOrder(), GetBitmapOrigin())) return nullptr;
    copy->BitBlt(0, 0, Width(), Height(), this, 0, 0);
    return copy;
}

CLtBitmap::CLtBitmap(int width, int height, int bitsPerPixel, int colourOrder)
{
    Create(width, height, bitsPerPixel, colourOrder, 0);
}

bool CLtBitmap::CreateFromBaseBitmap(const Kernel::CBaseBitmap& source)
{
    if (!source.HasPixels() ||
        !Create(source.Width(), source.Height(), source.GetBitsPerPixel(), source.GetColourOrder(),
                source.GetBitmapOrigin()))
        return false;
    const size_t rowBytes = size_t(Width()) * size_t(GetBytesPerPixel());
    for (int y = 0; y < Height(); ++y) std::memcpy(GetRow(y), source.GetRow(y), rowBytes);
    return true;
}

bool CLtBitmap::Resize(int width, int height, int resampleMode)
{
    if (!HasPixels()) return false;
    CRasterMemoryBitmap scaled;
    if (!scaled.Create(width, height, GetBitsPerPixel(), GetColourOrder(), GetBitmapOrigin()) ||
        !scaled.Resample(this, resampleMode))
        return false;
    // The scaled pixels go into this bitmap's own memory when it holds them and is not far
    // larger (a bitmap made smaller is often made large again, as working bitmaps are).
    const std::uint64_t bytes = std::uint64_t(GetBytesPerScanline()) * std::uint64_t(Height());
    const std::uint64_t needed = std::uint64_t(scaled.GetBytesPerScanline()) * std::uint64_t(height);
    if (bytes > kKeptMemoryFactor * needed || !Reshape(width, height, scaled.GetBitsPerPixel()))
        return CreateFromBaseBitmap(scaled);
    const size_t rowBytes = size_t(width) * size_t(GetBytesPerPixel());
    for (int y = 0; y < height; ++y) std::memcpy(GetRow(y), scaled.GetRow(y), rowBytes);
    return true;
}

void CLtBitmap::SetResolution(int x, int y)
{
    m_xResolution = x;
    m_yResolution = y;
}

Kernel::CPtr<CBitmap> CLtBitmap::Clone() const
{
    Kernel::CPtr<CLtBitmap> copy(new CLtBitmap);
    if (!copy->CreateFromBaseBitmap(*this)) return nullptr;
    copy->SetResolution(m_xResolution, m_yResolution);
    copy->SetTransparent(m_transparent);
    return copy;
}

} // namespace OndixGDI
