// LockedBitmap's channel operations: copying, extracting and writing single channels,
// combining one-channel bitmaps, and histograms.
#include "platform/kernel/Colour.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/bitmap/LockedLTB.h"
#include "src/util/bitmap/Verify.h"

#include <algorithm>
#include <cstring>

namespace {

using Kernel::ReadSample;
using Kernel::WriteSample;

// The three-channel luminance of a pixel, samples taken as elements 2, 1 and 0.
unsigned Luminance(const BYTE* p, int bytesPerSample)
{
    return Kernel::GetLuminance(ReadSample(p, 2, bytesPerSample), ReadSample(p, 1, bytesPerSample),
                                ReadSample(p, 0, bytesPerSample));
}

// The result of one CombineChannel operation on samples d and s of maximum m; -1 leaves d.
std::int64_t Combine(int operation, std::int64_t d, std::int64_t s, std::int64_t m)
{
    // 8-bit products are rounded as (v x 257 + 256) >> 16; 16-bit ones truncated.
    auto product = [m](std::int64_t a, std::int64_t b) {
        // The 8-bit form avoids a division, and its added 256 makes 255 x 255 come out as 255
        // rather than 254.
        return m == 255 ? (a * b * 257 + 256) >> 16 : a * b / m;
    };
    // For 8-bit d = 200 and s = 100, operations 0 to 3 give 122, 79, 221 and 150, and operation 7
    // gives 78. Intersect and multiply can differ by one because intersect subtracts the product
    // with the inverted source, whose fraction is dropped separately.
    switch (operation) {
    case 0: return d - product(d, s);
    case 1: return d - product(d, m - s);
    case 2: return d + product(s, m - d);
    case 3: return (d + s) >> 1;
    case 4: return d & s;
    case 5: return d | s;
    case 6: return d ^ s;
    case 7: return product(d, s);
    default: return -1;
    }
}

// d = d x s of 8-bit samples, rounded as Combine's product is.
void MultiplyRow8(BYTE* d, const BYTE* s, int count)
{
    // The largest intermediate value, 65025 x 257 + 256, fits easily in 32 bits.
    for (int i = 0; i < count; ++i) d[i] = BYTE((unsigned(d[i]) * s[i] * 257 + 256) >> 16);
}

} // namespace

// Both channel numbers count from red, whereas GetChannel and SetChannel count in memory order: in
// a BGR bitmap, 0 means red here and blue there.
bool LockedBitmap::CopyChannel(const LockedBitmap* source, int sourceChannel, int channel)
{
    if (!source || !source->HasPixels() || !HasPixels() || source->GetColourOrder() != GetColourOrder() ||
        source->GetBitsPerPixel() != GetBitsPerPixel() || source->GetSize() != GetSize() ||
        GetBitsPerChannel() != 8 || GetChannels() < 3 || sourceChannel < 0 || sourceChannel > 2 || channel < 0 ||
        channel > 2)
        return false;
    // In BGR order red is byte 2 and blue byte 0; in other orders the number is the byte itself.
    auto byteOf = [this](int n) { return GetColourOrder() == Kernel::ColourOrder::BGR ? 2 - n : n; };
    const int from = byteOf(sourceChannel), to = byteOf(channel), step = GetBytesPerPixel();
    for (int y = 0; y < Height(); ++y) {
        const BYTE* s = source->GetRow(y);
        BYTE* d = GetRow(y);
        for (int x = 0; x < Width(); ++x, s += step, d += step) d[to] = s[from];
    }
    return true;
}

Kernel::CPtr<LockedBitmap> LockedBitmap::GetChannel(int index) const
{
    const Kernel::PixelLayout layout = GetLayout();
    // Luminance reads three samples of each pixel, so index -1 needs at least three channels.
    if (!layout.IsValid() || !HasPixels() || index < -1 || index >= layout.channels ||
        (index == -1 && layout.channels < 3))
        return nullptr;
    Kernel::CPtr<LockedBitmap> channel(new LockedLTB);
    if (!channel->CreateBitmap(Width(), Height(), layout.bitsPerChannel, Kernel::ColourOrder::Grey, 0, false, 0))
        return nullptr;
    const int bps = layout.BytesPerSample(), step = layout.BytesPerPixel();
    for (int y = 0; y < Height(); ++y) {
        const BYTE* s = GetRow(y);
        BYTE* d = channel->GetRow(y);
        // Only s advances, because WriteSample finds the target sample by its index x in the
        // one-channel row.
        for (int x = 0; x < Width(); ++x, s += step)
            WriteSample(d, x, bps, index < 0 ? Luminance(s, bps) : ReadSample(s, index, bps));
    }
    return channel;
}

bool LockedBitmap::SetChannel(int index, const Kernel::CBaseBitmap* source)
{
    const Kernel::PixelLayout layout = GetLayout();
    // The sizes must be equal since the whole bitmap is written, without regard to the clip
    // rectangle.
    if (!source || !source->HasPixels() || !HasPixels() || index < 0 || index >= layout.channels ||
        source->GetChannels() != 1 || source->GetBitsPerChannel() != layout.bitsPerChannel ||
        source->GetSize() != GetSize())
        return false;
    const int bps = layout.BytesPerSample(), step = layout.BytesPerPixel();
    for (int y = 0; y < Height(); ++y) {
        const BYTE* s = source->GetRow(y);
        BYTE* d = GetRow(y);
        // The target moves by whole pixels with a fixed sample index, so its other channels keep
        // their values.
        for (int x = 0; x < Width(); ++x, d += step) WriteSample(d, index, bps, ReadSample(s, x, bps));
    }
    return true;
}

bool LockedBitmap::CombineChannel(int x, int y, int width, int height, const Kernel::CBaseBitmap* source,
                                  int sourceX, int sourceY, int operation)
{
    const int bits = GetBitsPerPixel();
    if (!BITMAP_CHECK(source && source->HasPixels() && HasPixels() && source->GetBitsPerPixel() == bits &&
                      (bits == 8 || bits == 16)))
        return false;
    // Each rectangle is cut to its own bitmap and then moved to start from the requested corner,
    // so that the two can be intersected. With x = -10, width 50, sourceX 0 and a source 30 wide,
    // dest becomes 10..50 and src 0..30; the common part 10..30 starts at target column 0 and
    // source column 10. Without overlap nothing is written and the answer is still true.
    CRect dest = CRect(x, y, x + width, y + height) & GetBounds();
    CRect src = CRect(sourceX, sourceY, sourceX + width, sourceY + height) & source->GetBounds();
    dest.OffsetRect(-x, -y);
    src.OffsetRect(-sourceX, -sourceY);
    const CRect common = dest & src;
    const int bps = bits / 8;
    const std::int64_t max = bps == 1 ? 255 : 65535;
    for (int row = common.top; row < common.bottom; ++row) {
        BYTE* d = GetBits(CPoint(x + common.left, y + row));
        const BYTE* s = source->GetBits(CPoint(sourceX + common.left, sourceY + row));
        if (operation == 7 && bps == 1) { // the product of 8-bit masks, the common case, in plain words
            MultiplyRow8(d, s, common.Width());
            continue;
        }
        for (int col = 0; col < common.Width(); ++col) {
            const std::int64_t v = Combine(operation, ReadSample(d, col, bps), ReadSample(s, col, bps), max);
            // Combine answers -1 for an unknown operation, which leaves the samples alone without
            // making the call fail.
            if (v >= 0) WriteSample(d, col, bps, unsigned(std::clamp<std::int64_t>(v, 0, max)));
        }
    }
    return true;
}

// The counts are not zeroed here: the caller clears them beforehand, or passes them on to sum
// several bitmaps. A refused call leaves them untouched.
bool LockedBitmap::GetChannelHistogram(unsigned counts[256], int channel, int step) const
{
    const Kernel::PixelLayout layout = GetLayout();
    if (!layout.IsValid() || !HasPixels() || step < 1 || channel < -1 || channel >= layout.channels ||
        (channel == -1 && layout.channels < 3))
        return false;
    const int bps = layout.BytesPerSample();
    // The step applies in both directions, so step 4 visits 625 pixels of a 100 x 100 bitmap.
    for (int y = 0; y < Height(); y += step) {
        const BYTE* row = GetRow(y);
        for (int x = 0; x < Width(); x += step) {
            const BYTE* p = row + size_t(x) * layout.BytesPerPixel();
            // Alpha is tested before the region, which saves a virtual call for each fully
            // transparent pixel.
            if (layout.HasAlpha() && ReadSample(p, layout.alphaIndex, bps) == 0) continue;
            if (m_histogramRegion && !m_histogramRegion->Contains(CPoint(x, y))) continue;
            const unsigned v = channel < 0 ? Luminance(p, bps) : ReadSample(p, channel, bps);
            // Dividing by 257 brings 16-bit values into the 256 counts: 65535 falls in 255 and
            // 32768 in 127.
            ++counts[bps == 1 ? v : v / 257];
        }
    }
    return true;
}
