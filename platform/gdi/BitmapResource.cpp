/*
 * Swaps a bitmap's pixels for a zlib-packed copy and back. StowEmbedded puts the layout and the
 * rows into m_packed and destroys the pixels but keeps the bitmap object; GetBitmap and a level 0
 * call of SetSubSamplingIndex restore them through Unstow. A non-empty m_packed is the stowed
 * state itself, so it is set only after packing has succeeded. While m_locks is above zero nothing
 * is stowed.
 */
#include "platform/gdi/BitmapResource.h"

#include <libdeflate.h>

#include <cstring>
#include <memory>

namespace OndixGDI {

namespace {

// How the pixels were laid out, stored in front of the packed rows.
struct StowedLayout {
    // Copied with memcpy to and from the front of m_packed, so it must stay trivially copyable.
    int width, height, bitsPerPixel, colourOrder, origin;
};

// Rounds up to whole bytes without row padding: 3 pixels at 24 bits take 9 bytes, 10 pixels at 1
// bit take 2.
size_t RowBytes(const StowedLayout& layout) { return (size_t(layout.width) * size_t(layout.bitsPerPixel) + 7) / 8; }

struct Deflater {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// A fast level: the pack is a private cache, speed matters more than a few bytes.
constexpr int kStowLevel = 1;

} // namespace

void BitmapResource::Attach(Kernel::CPtr<Kernel::CBaseBitmap> bitmap)
{
    m_bitmap = std::move(bitmap);
    m_packed.clear();
    // Kept apart from the bitmap so that the size can be asked for without unpacking.
    m_size = m_bitmap ? CSize(m_bitmap->Width(), m_bitmap->Height()) : CSize(0, 0);
}

Kernel::CBaseBitmap* BitmapResource::GetBitmap()
{
    if (IsStowed() && !Unstow()) return nullptr;
    return m_bitmap.get();
}

void BitmapResource::SetSubSamplingIndex(int level, bool hold)
{
    // Only the full resolution exists; a lower level needs nothing unpacked.
    if (level != 0) return;
    if (IsStowed()) Unstow();
    if (hold) ++m_locks;
}

// Pair this only with a level 0 call that asked to hold; other calls take no lock, and an extra
// decrement gives back another holder's.
void BitmapResource::DecrementSubSampleLevelLock()
{
    if (m_locks > 0) --m_locks;
}

bool BitmapResource::StowEmbedded()
{
    if (m_locks > 0 || IsStowed() || !m_bitmap || !m_bitmap->GetBits()) return false;
    const StowedLayout layout{m_bitmap->Width(), m_bitmap->Height(), m_bitmap->GetBitsPerPixel(),
                              m_bitmap->GetColourOrder(), m_bitmap->GetBitmapOrigin()};
    const size_t rowBytes = RowBytes(layout);
    std::vector<BYTE> rows(rowBytes * size_t(layout.height));
    for (int y = 0; y < layout.height; ++y) std::memcpy(&rows[size_t(y) * rowBytes], m_bitmap->GetRow(y), rowBytes);

    const std::unique_ptr<libdeflate_compressor, Deflater> compressor(libdeflate_alloc_compressor(kStowLevel));
    if (!compressor) return false;
    std::vector<BYTE> packed(sizeof layout + libdeflate_zlib_compress_bound(compressor.get(), rows.size()));
    const size_t size = libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), &packed[sizeof layout],
                                                 packed.size() - sizeof layout);
    if (size == 0) return false;
    std::memcpy(packed.data(), &layout, sizeof layout);
    packed.resize(sizeof layout + size);
    packed.shrink_to_fit();
    m_packed = std::move(packed);
    // Comes last, so that each failure above leaves the pixels in place.
    m_bitmap->Destroy();
    return true;
}

// Call only while stowed, as the layout is read from m_packed unchecked. On failure m_packed
// stays, so the resource still counts as stowed and a later request tries again.
bool BitmapResource::Unstow()
{
    StowedLayout layout;
    std::memcpy(&layout, m_packed.data(), sizeof layout);
    if (!m_bitmap->Create(layout.width, layout.height, layout.bitsPerPixel, layout.colourOrder, layout.origin)) return false;
    const size_t rowBytes = RowBytes(layout);
    std::vector<BYTE> rows(rowBytes * size_t(layout.height));
    const std::unique_ptr<libdeflate_decompressor, Deflater> decompressor(libdeflate_alloc_decompressor());
    size_t unpacked = 0;
    // Given a place for the count, libdeflate reports success for short output too, hence the
    // separate size comparison.
    if (!decompressor || libdeflate_zlib_decompress(decompressor.get(), &m_packed[sizeof layout], m_packed.size() - sizeof layout,
                                                    rows.data(), rows.size(), &unpacked) != LIBDEFLATE_SUCCESS ||
        unpacked != rows.size()) {
        m_bitmap->Destroy();
        return false;
    }
    for (int y = 0; y < layout.height; ++y) std::memcpy(m_bitmap->GetRow(y), &rows[size_t(y) * rowBytes], rowBytes);
    m_packed.clear();
    m_packed.shrink_to_fit();
    return true;
}

} // namespace OndixGDI
