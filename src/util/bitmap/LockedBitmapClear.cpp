// LockedBitmap's masked clear: a colour painted through a one-channel mask on chosen channels.
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/bitmap/Verify.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kAllChannels = 7;

// The sample index of colour channel c (0 red or cyan, 1 green or magenta, 2 blue or yellow,
// 3 black) in the order's memory layout.
int SampleOf(int order, int c) { return order == Kernel::ColourOrder::BGR ? 2 - c : c; }

// The samples the channel bits choose, each with the value the colour packs into it at the
// bitmap's depth; the one sample of an 8-bit bitmap whatever the bits. Answers the count.
int Picks(int order, const Kernel::PixelLayout& layout, DWORD colour, int channels, int index[5], unsigned value[5])
{
    BYTE packed[10] = {};
    Kernel::PackColour(order, layout, colour, packed);
    const int bps = layout.BytesPerSample();
    if (layout.channels == 1) {
        index[0] = 0;
        value[0] = Kernel::ReadSample(packed, 0, bps);
        return 1;
    }
    int n = 0;
    for (int c = 0; c < layout.ColourChannels(); ++c)
        if (channels == kAllChannels || (channels & (1 << c))) index[n++] = SampleOf(order, c);
    if (channels == kAllChannels && layout.HasAlpha()) index[n++] = layout.alphaIndex;
    for (int i = 0; i < n; ++i) value[i] = Kernel::ReadSample(packed, index[i], bps);
    return n;
}

bool Supported(int order, int bits)
{
    if (order == Kernel::ColourOrder::CMYK) return bits == 32 || bits == 40 || bits == 64 || bits == 80;
    return (order == Kernel::ColourOrder::RGB || order == Kernel::ColourOrder::BGR) &&
           (bits == 8 || bits == 32 || bits == 64);
}

} // namespace

bool LockedBitmap::ClearMasked(const Kernel::CBaseBitmap* mask, DWORD colour, int channels)
{
    const int order = GetColourOrder();
    if (order == Kernel::ColourOrder::Grey || order == Kernel::ColourOrder::GreyAlpha)
        return ClearWithMask(mask, colour);
    const int bits = GetBitsPerPixel();
    if (!BITMAP_CHECK(HasPixels() && Supported(order, bits))) return false;
    const Kernel::PixelLayout layout = GetLayout();
    const int bps = layout.BytesPerSample();
    if (mask && !BITMAP_CHECK(mask->HasPixels() && mask->GetChannels() == 1 && mask->GetBitsPerPixel() == 8 * bps))
        return false;

    int index[5];
    unsigned value[5];
    const int count = Picks(order, layout, colour, channels, index, value);

    const CRect clip = GetClipRect() & GetBounds();
    CRect maskClip = clip - clip.TopLeft();
    if (mask) maskClip = mask->GetClipRect() & mask->GetBounds();
    const int width = std::min(clip.Width(), maskClip.Width()), height = std::min(clip.Height(), maskClip.Height());
    const int step = GetBytesPerPixel();
    const unsigned full = bps == 1 ? 255 : 65535;
    for (int row = 0; row < height; ++row) {
        BYTE* p = GetBits(CPoint(clip.left, clip.top + row));
        const BYTE* m = mask ? mask->GetBits(CPoint(maskClip.left, maskClip.top + row)) : nullptr;
        for (int col = 0; col < width; ++col, p += step) {
            const unsigned mv = m ? Kernel::ReadSample(m, col, bps) : full;
            if (mv == 0) continue;
            for (int i = 0; i < count; ++i) {
                unsigned v = value[i];
                if (m) {
                    const std::uint64_t s = Kernel::ReadSample(p, index[i], bps);
                    v = bps == 1 ? unsigned((((255 - mv) * s + value[i] * mv) * 257 + 256) >> 16)
                                 : unsigned((std::uint64_t(65535 - mv) * s + std::uint64_t(value[i]) * mv) / 65535);
                }
                Kernel::WriteSample(p, index[i], bps, v);
            }
        }
    }
    return true;
}
