/*
 * Keeps pixels in the raster library's memory and moves them between bitmaps, sizes and streams.
 * CreateBitmap sets the shape first in every path; the pixels then arrive by blit, block exchange,
 * resampling or a read from the archive. Reading a stream branches on its first values: a non-zero
 * length means an embedded image, then a marker separates the current raw form from the legacy
 * one.
 */
#include "src/util/bitmap/LockedLTB.h"

#include "platform/gdi/filters/FilterManager.h"
#include "platform/gdi/filters/LibBMP.h"
#include "platform/kernel/BitmapHelpers.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/kernel/PixelBlock.h"
#include "platform/raster/Resampler.h"
#include "src/util/bitmap/BitmapRows.h"

#include <algorithm>

IMPLEMENT_SERIAL(LockedLTB, LockedBitmap, VERSIONABLE_SCHEMA | 10)

namespace {

// Stands where the legacy raw form has its width. No valid width is negative, so one value tells
// the two forms apart.
constexpr LONG kCurrentRawMarker = -1;

// Whether every byte of the colour in the bitmap's layout is zero.
bool PacksToZeroBytes(const Kernel::CBaseBitmap& bitmap, DWORD colour)
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    // False only costs the caller a fill pass that may not be needed, so it is the answer whenever
    // the pixel bytes can't be worked out here.
    if (!layout.IsValid() || bitmap.GetBitsPerPixel() % 8 != 0) return false;
    BYTE pixel[16] = {};
    const int bytes = bitmap.GetBytesPerPixel();
    if (bytes > int(sizeof pixel)) return false;
    // The test has to look at the packed bytes, since the colour order decides how a colour is
    // stored.
    Kernel::PackColour(bitmap.GetColourOrder(), layout, colour, pixel);
    return std::all_of(pixel, pixel + bytes, [](BYTE b) { return b == 0; });
}

int ResampleModeOf(int quality)
{
    switch (quality) {
    case 1: return ResampleMode::Bicubic;
    case 2: return ResampleMode::Lanczos;
    // Any quality other than 1 or 2, negative values included, falls back to bilinear.
    default: return ResampleMode::Bilinear;
    }
}

} // namespace

bool LockedLTB::CreateBitmap(int width, int height, int bitsPerPixel, int colourOrder, int origin, bool clear,
                             DWORD fillColour)
{
    if (!CRasterMemoryBitmap::Create(width, height, bitsPerPixel, colourOrder, origin)) return false;
    // The block starts zeroed: a colour of zero bytes needs no pass over it.
    if (clear && !PacksToZeroBytes(*this, fillColour)) Kernel::SetPixels(*this, fillColour);
    // Records that creation succeeded, with or without a fill, so blank pixels count as well.
    m_hasPixels = true;
    return true;
}

bool LockedLTB::CopyBitmap(const Kernel::CBaseBitmap* source)
{
    // The source must be a different bitmap: CreateBitmap replaces this one's pixels before the
    // blit reads the source.
    if (!source || !source->HasPixels() ||
        !CreateBitmap(source->Width(), source->Height(), source->GetBitsPerPixel(), source->GetColourOrder(),
                      source->GetBitmapOrigin(), false, 0))
        return false;
    return BitBlt(0, 0, Width(), Height(), source, 0, 0);
}

bool LockedLTB::TakePixels(Kernel::CMemoryBaseBitmap& source)
{
    // The pixels travel through a block of their shape; fresh blocks are never touched, so
    // neither they nor this bitmap's new block cost a pass over the memory.
    Kernel::CPixelBlock carrier;
    // A wrapper of another bitmap has an empty block of its own, which the exchange refuses.
    if (!source.HasPixels() || !carrier.Allocate(source.Width(), source.Height(), source.GetBitsPerPixel()) ||
        !source.ExchangePixels(carrier))
        return false;
    // After the first exchange the carrier holds the picture and the source a blank block of the
    // same shape, so the source can still be asked for its size. The second exchange puts the
    // picture here and leaves this bitmap's fresh block in the carrier.
    if (CreateBitmap(source.Width(), source.Height(), source.GetBitsPerPixel(), source.GetColourOrder(),
                     source.GetBitmapOrigin(), false, 0) &&
        ExchangePixels(carrier))
        return true;
    // Creation or the second exchange failed while the carrier still held the picture; swapping
    // again returns it to the source.
    source.ExchangePixels(carrier);
    return false;
}

Kernel::CPtr<LockedBitmap> LockedLTB::Clone() const
{
    Kernel::CPtr<LockedLTB> copy(new LockedLTB);
    if (!copy->CopyBitmap(this)) return nullptr;
    return copy;
}

Kernel::CPtr<LockedBitmap> LockedLTB::CopyRect(const CRect& rect) const
{
    Kernel::CPtr<LockedLTB> copy(new LockedLTB);
    if (!copy->CreateBitmap(rect.Width(), rect.Height(), GetBitsPerPixel(), GetColourOrder(), GetBitmapOrigin(), false,
                            0))
        return nullptr;
    copy->BitBlt(0, 0, rect.Width(), rect.Height(), this, rect.left, rect.top);
    return copy;
}

bool LockedLTB::Resize(CSize size, int quality)
{
    // ResampleFrom recreates this bitmap at the new size before it reads the picture, so the old
    // pixels need a copy of their own. If that copy fails, this bitmap is unchanged.
    LockedLTB original;
    return original.CopyBitmap(this) && ResampleFrom(original, size, quality);
}

Kernel::CPtr<LockedBitmap> LockedLTB::CreateResizedClone(const Kernel::CBaseBitmap& picture, CSize size, int quality)
{
    Kernel::CPtr<LockedLTB> resized(new LockedLTB);
    if (!resized->ResampleFrom(picture, size, quality)) return nullptr;
    return Kernel::CPtr<LockedBitmap>(resized.get());
}

bool LockedLTB::ResampleFrom(const Kernel::CBaseBitmap& picture, CSize size, int quality)
{
    // The target takes the picture's depth and colour order but origin 0. Resample works into the
    // size just created, so creation must come first.
    return CreateBitmap(size.cx, size.cy, picture.GetBitsPerPixel(), picture.GetColourOrder(), 0, false, 0) &&
           Resample(&picture, ResampleModeOf(quality));
}

void LockedLTB::Serialize(CArchive& ar)
{
    LockedBitmap::Serialize(ar);
    if (ar.IsStoring()) {
        // Only the clipped part is stored. A 100 by 100 bitmap with a clip from (90, 90) to (120,
        // 120) writes 10 by 10 pixels; without the intersection the header would announce rows
        // that don't exist.
        const CRect clip = GetClipRect() & GetBounds();
        ar << LONG(0) << kCurrentRawMarker << LONG(clip.Width()) << LONG(clip.Height()) << LONG(GetBitsPerPixel());
        BitmapRows::WriteClipRows(ar, *this);
        return;
    }
    LONG embedded = 0;
    ar >> embedded;
    if (embedded != 0) {
        ReadEmbeddedImage(ar, embedded);
        return;
    }
    // In the legacy form this value is already the width, so it is handed on to ReadLegacyRaw,
    // which starts with the height.
    LONG marker = 0;
    ar >> marker;
    if (marker == kCurrentRawMarker) ReadCurrentRaw(ar);
    else ReadLegacyRaw(ar, marker);
}

namespace {

// The program's filter manager when one is installed, else the library's own codecs.
OndixGDI::FilterManager& EmbeddedImageCodecs()
{
    // The pointer is looked at on each call, so a manager installed later is used from then on.
    // The static one is built only when first needed.
    if (OndixGDI::FilterManager::m_pInstance) return *OndixGDI::FilterManager::m_pInstance;
    static OndixGDI::FilterManager libraryCodecs;
    return libraryCodecs;
}

} // namespace

void LockedLTB::ReadEmbeddedImage(CArchive& ar, LONG length)
{
    // Checked before the casts to unsigned types, where a negative length would become enormous.
    if (length < 0) throw CArchiveException(CArchiveException::genericException);
    ar.EnsureAvailable(ULONGLONG(length));
    std::vector<BYTE> bytes(static_cast<size_t>(length));
    ar.ReadExact(bytes.data(), bytes.size());
    // Bytes no codec recognises end the record and leave the bitmap as it was.
    OndixGDI::FilterManager& codecs = EmbeddedImageCodecs();
    OndixGDI::ImageInfo info;
    if (!codecs.GetInfo(bytes.data(), bytes.size(), info)) return;
    // Uses the codec that recognised the bytes in GetInfo.
    Kernel::CPtr<OndixGDI::CBitmap> decoded = codecs.Load(bytes.data(), bytes.size(), info.filterGuid, {});
    if (!decoded || !CopyBitmap(decoded.get())) return;
    // The clip is set to the whole picture just copied in.
    SetClipRect(GetBounds());
    m_hasPixels = true;
}

void LockedLTB::ReadCurrentRaw(CArchive& ar)
{
    LONG width = 0, height = 0, bits = 0;
    ar >> width >> height >> bits;
    // The stream holds no colour order, so the rows are taken as BGR. The stored sizes are checked
    // before they are used to allocate; a failure of CreateBitmap after that is reported as lack
    // of memory.
    BitmapRows::CheckStored(ar, width, height, bits, Kernel::ColourOrder::BGR);
    if (!CreateBitmap(width, height, bits, Kernel::ColourOrder::BGR, 0, false, 0)) throw CMemoryException();
    BitmapRows::ReadRows(ar, *this);
}

void LockedLTB::ReadLegacyRaw(CArchive& ar, LONG width)
{
    LONG height = 0, bits = 0, reserved = 0, count = 0;
    std::int16_t reservedShorts[4];
    ar >> height >> bits >> reserved;
    // These values are read only to move the archive on to the byte count.
    for (std::int16_t& s : reservedShorts) ar >> s;
    ar >> count;
    // The pixels fill the block from its start, padding included: the count must be its size.
    if (BitmapRows::RawSize(width, height, bits, Kernel::ColourOrder::BGR) < 0 ||
        std::int64_t(count) != Kernel::CPixelBlock::Stride(width, bits / 8) * height)
        throw CArchiveException(CArchiveException::genericException);
    // Confirms the stream can supply the pixels before memory is taken for them.
    ar.EnsureAvailable(ULONGLONG(count));
    if (!CreateBitmap(width, height, bits == 8 ? 0 : bits, Kernel::ColourOrder::BGR, 0, false, 0))
        throw CMemoryException();
    // One read fills all rows, because count was found equal to stride times height.
    ar.ReadExact(GetBits(), size_t(count));
}

Kernel::CPtr<Kernel::RefRawData<>> LockedLTB::SaveAsBmpGlobal(const Kernel::CBaseBitmap* bitmap)
{
    std::vector<BYTE> bmp;
    if (!bitmap || !OndixIMG::LibBMP::Save(bmp, *bitmap, OndixIMG::ImportLib::ExportOptions())) return nullptr;
    // The encoded bytes are moved into the counted block, not copied.
    return Kernel::CPtr<Kernel::RefRawData<>>(new Kernel::RefRawData<>(std::move(bmp)));
}
