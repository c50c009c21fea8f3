/*
 * Holds a picture in one byte block: a 40-byte header, 1024 bytes of palette at 8 bits per pixel,
 * then the rows. Size, depth and resolution are read back from the header bytes on each call, so
 * the block is their only store. MakeBlock builds each block; creation and file loading both pass
 * through it, then set colour order and fill in what differs. Copies start from NewEmpty, which
 * lets a derived class keep its own type.
 */
#include "src/util/bitmap/LockedDIB.h"

#include "platform/gdi/filters/FileBytes.h"
#include "platform/gdi/filters/LibBMP.h"
#include "platform/kernel/PixelBlock.h"
#include "platform/raster/RasterMemoryBitmap.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

IMPLEMENT_SERIAL(LockedDIB, LockedBitmap, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CDIBSection, LockedDIB, VERSIONABLE_SCHEMA | 10)

namespace {

template <class T>
void PutAt(std::vector<BYTE>& block, size_t offset, T value)
{
    // Header fields lie in a plain byte array, so they are copied bytewise instead of through a
    // cast pointer. The caller must keep offset plus the value's size inside the block.
    std::memcpy(block.data() + offset, &value, sizeof value);
}

// Multiplying by 0x010101 repeats one byte in the three low bytes: index 55 gives 200, hence
// 0xC8C8C8. Index 0 is white and 255 black.
DWORD WhiteToBlack(int i) { return DWORD(255 - i) * 0x010101u; }
DWORD BlackToWhite(int i) { return DWORD(i) * 0x010101u; }

bool IsDibDepth(int bits) { return bits == 8 || bits == 24 || bits == 32; }

} // namespace

LONG LockedDIB::HeaderLong(size_t offset) const
{
    LONG v = 0;
    // An empty block leaves v at zero, so a bitmap without pixels reports width and height 0.
    if (m_block.size() >= kHeaderSize) std::memcpy(&v, m_block.data() + offset, sizeof v);
    return v;
}

int LockedDIB::Width() const { return HeaderLong(4); }
// The sign of the stored height only tells the row direction, so it is dropped here.
int LockedDIB::Height() const { return std::abs(HeaderLong(8)); }

int LockedDIB::GetBitsPerPixel() const
{
    WORD bits = 0;
    if (m_block.size() >= kHeaderSize) std::memcpy(&bits, m_block.data() + 14, sizeof bits);
    return bits;
}

size_t LockedDIB::PixelOffset() const
{
    return kHeaderSize + (GetBitsPerPixel() == 8 ? kPaletteSize : 0);
}

CRect LockedDIB::SetClipRect(const CRect& rect)
{
    // Hands back the previous rectangle, so a caller can restore it later. The new one is stored
    // as given, without cutting it to the bitmap.
    return std::exchange(m_clip, rect);
}

// A metre has 39.37 inches: a stored 2835 gives 72.009, cut to 72.
int LockedDIB::GetXDpi() const { return int(HeaderLong(24) / 39.37); }
int LockedDIB::GetYDpi() const { return int(HeaderLong(28) / 39.37); }

bool LockedDIB::MakeBlock(int width, int height, int bitsPerPixel, LONG storedHeight, DWORD (*paletteEntry)(int))
{
    if (width < 1 || height < 1 || !IsDibDepth(bitsPerPixel)) return false;
    const std::int64_t stride = Kernel::CPixelBlock::Stride(width, bitsPerPixel / 8);
    // A negative stride must be refused before the unsigned casts, which would turn it into a huge
    // number.
    if (stride < 0 || std::uint64_t(stride) * std::uint64_t(height) > Kernel::CPixelBlock::kMaxBytes) return false;
    const size_t palette = bitsPerPixel == 8 ? kPaletteSize : 0;
    std::vector<BYTE> block;
    try {
        // The new block grows in a local, so running out of memory leaves the present pixels
        // alone. Header fields not written below, the resolution among them, stay zero.
        block.assign(kHeaderSize + palette + size_t(stride) * size_t(height), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    PutAt(block, 0, DWORD(kHeaderSize));
    PutAt(block, 4, LONG(width));
    PutAt(block, 8, storedHeight);
    PutAt(block, 12, WORD(1));
    PutAt(block, 14, WORD(bitsPerPixel));
    // At 24 and 32 bits palette is 0 and the loop doesn't run; at 8 bits it writes 1024 / 4 = 256
    // entries.
    for (size_t i = 0; i < palette / 4; ++i) PutAt(block, kHeaderSize + 4 * i, paletteEntry(int(i)));
    // All checks and the allocation are behind, so block, padding, clip and state change together.
    m_block = std::move(block);
    m_padding = int(stride - std::int64_t(width) * (bitsPerPixel / 8));
    m_clip = CRect(0, 0, width, height);
    m_state = kCreated;
    return true;
}

bool LockedDIB::CreateBitmap(int width, int height, int bitsPerPixel, int colourOrder, int origin, bool clear,
                             DWORD fillColour)
{
    // The header says bottom-up rows at 8 bits and top-down otherwise; rows are addressed top first.
    if (!MakeBlock(width, height, bitsPerPixel, bitsPerPixel == 8 ? height : -height, WhiteToBlack)) return false;
    SetColourOrder(colourOrder);
    SetBitmapOrigin(origin);
    // Without clear the pixels keep the zero bytes from MakeBlock, and fillColour has no effect.
    if (clear) ClearMasked(nullptr, fillColour, 7);
    return true;
}

void LockedDIB::Destroy()
{
    // Clearing a vector keeps its capacity; the shrink request is what asks for the memory back.
    m_block.clear();
    m_block.shrink_to_fit();
    m_padding = 0;
    m_clip = CRect();
    m_state = kEmpty;
}

bool LockedDIB::LoadFromFile(const std::filesystem::path& path)
{
    std::vector<BYTE> bytes;
    OndixIMG::ImportLib::ImageHeader info;
    CRasterMemoryBitmap decoded; // the codec checks the file; the resolution comes from its header
    // File bytes, header information and decoded picture all go into locals, so a refusal at any
    // of these steps doesn't touch this bitmap.
    if (!OndixGDI::ReadFileBytes(path, bytes) || !OndixIMG::LibBMP::GetInfo(bytes.data(), bytes.size(), info) ||
        !OndixIMG::LibBMP::Load(bytes.data(), bytes.size(), decoded, {}))
        return false;
    // The block gets a header of its own with rows bottom-up, as most files store them.
    const int width = decoded.Width();
    const int height = decoded.Height();
    const int bits = decoded.GetBitsPerPixel(); // 8 for grey files, else 24 or 32
    if (!MakeBlock(width, height, bits, height, BlackToWhite)) return false;
    const size_t rowBytes = size_t(width) * size_t(bits / 8);
    // Turns the rows over: with height 3, decoded row 0 goes to row 2. Only pixel bytes are
    // copied, as the padding of the two bitmaps may differ.
    for (int y = 0; y < height; ++y) std::memcpy(GetBits(CPoint(0, height - 1 - y)), decoded.GetRow(y), rowBytes);
    // An inch is 0.0254 metres: 72 dpi gives 2834.6, rounded to 2835, which GetXDpi turns back
    // into 72.
    const auto perMetre = [](double dpi) { return LONG(std::lround(dpi / 0.0254)); };
    PutAt(m_block, 24, perMetre(info.xResolution));
    PutAt(m_block, 28, perMetre(info.yResolution));
    // Has to follow MakeBlock, which sets kCreated.
    m_state = kLoaded;
    SetColourOrder(bits == 8 ? Kernel::ColourOrder::RGB : Kernel::ColourOrder::BGR);
    return true;
}

Kernel::CPtr<LockedBitmap> LockedDIB::Clone() const
{
    if (!HasPixels()) return nullptr;
    Kernel::CPtr<LockedDIB> copy = NewEmpty();
    if (!copy->CreateBitmap(Width(), Height(), GetBitsPerPixel(), GetColourOrder(), GetBitmapOrigin(), false, 0))
        return nullptr;
    // Equal width and depth give both blocks the same stride, so one copy moves all rows with
    // their padding.
    std::memcpy(copy->GetBits(), GetBits(), size_t(GetBytesPerScanline()) * size_t(Height()));
    return copy;
}

Kernel::CPtr<LockedBitmap> LockedDIB::CopyRect(const CRect& rect) const
{
    Kernel::CPtr<LockedDIB> copy = NewEmpty();
    if (!copy->CreateBitmap(rect.Width(), rect.Height(), GetBitsPerPixel(), GetColourOrder(), 0, false, 0))
        return nullptr;
    // The new block starts zeroed, so pixels the blit doesn't write stay zero.
    copy->BitBlt(0, 0, rect.Width(), rect.Height(), this, rect.left, rect.top);
    return copy;
}

// Unlike the base version, this stores a negative height at 8 bits too, and palette index i is
// grey i: 200 shows as 0xC8C8C8.
bool CDIBSection::CreateBitmap(int width, int height, int bitsPerPixel, int colourOrder, int origin, bool clear,
                               DWORD)
{
    if (!MakeBlock(width, height, bitsPerPixel, -height, BlackToWhite)) return false;
    SetColourOrder(colourOrder);
    SetBitmapOrigin(origin);
    if (clear) ClearMasked(nullptr, 0xFFFFFF, 7);
    return true;
}
