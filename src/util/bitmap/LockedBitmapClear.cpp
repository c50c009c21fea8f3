// LockedBitmap's masked clear: a colour painted through a one-channel mask on chosen channels.
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/bitmap/Verify.h"

#include <algorithm>
#include <cstring>

namespace {

// Byte offsets in a pixel of blue-first memory order for the channel bits: 4 blue (byte 0),
// 2 green (byte 1), 1 red (byte 2); alpha (byte 3) only when all three are asked for (7).
struct ChannelPick {
    int offset;
    int shift; // where the value sits in the colour 0xAABBGGRR
};

int Picks(int channels, ChannelPick out[4])
{
    int n = 0;
    if (channels & 4) out[n++] = {0, 16};
    if (channels & 2) out[n++] = {1, 8};
    if (channels & 1) out[n++] = {2, 0};
    if (channels == 7) out[n++] = {3, 24};
    return n;
}

} // namespace

bool LockedBitmap::ClearMasked(const Kernel::CBaseBitmap* mask, DWORD colour, int channels)
{
    const int order = GetColourOrder();
    if (order == Kernel::ColourOrder::Grey || order == Kernel::ColourOrder::GreyAlpha)
        return ClearWithMask(mask, colour);
    const int bits = GetBitsPerPixel();
    if (!BITMAP_CHECK(HasPixels() && (bits == 8 || bits == 32 || bits == 64))) return false;
    const int bps = bits == 64 ? 2 : 1;
    if (mask && !BITMAP_CHECK(mask->HasPixels() && mask->GetChannels() == 1 && mask->GetBitsPerPixel() == 8 * bps))
        return false;

    ChannelPick picks[4];
    int count = 0;
    if (bits == 8) {
        picks[0] = {0, 0};
        count = 1;
    } else {
        count = Picks(channels, picks);
        if (order == Kernel::ColourOrder::RGB) // red first: red and blue trade places
            for (int i = 0; i < count; ++i)
                if (picks[i].offset != 1 && picks[i].offset != 3) picks[i].offset = 2 - picks[i].offset;
    }

    const CRect clip = GetClipRect() & GetBounds();
    CRect maskClip = clip - clip.TopLeft();
    if (mask) maskClip = mask->GetClipRect() & mask->GetBounds();
    const int width = std::min(clip.Width(), maskClip.Width()), height = std::min(clip.Height(), maskClip.Height());
    const int step = GetBytesPerPixel();
    for (int row = 0; row < height; ++row) {
        BYTE* p = GetBits(CPoint(clip.left, clip.top + row));
        const BYTE* m = mask ? mask->GetBits(CPoint(maskClip.left, maskClip.top + row)) : nullptr;
        for (int col = 0; col < width; ++col, p += step) {
            std::uint32_t mv = bps == 1 ? 255 : 65535;
            if (m) {
                if (bps == 1) mv = m[col];
                else {
                    WORD w;
                    std::memcpy(&w, m + 2 * col, 2);
                    mv = w;
                }
                if (mv == 0) continue;
            }
            for (int i = 0; i < count; ++i) {
                const std::uint32_t c = (colour >> picks[i].shift) & 0xFF;
                BYTE* sample = p + picks[i].offset * bps;
                if (bps == 1) {
                    *sample = m ? BYTE((((255 - mv) * *sample + c * mv) * 257 + 256) >> 16) : BYTE(c);
                } else {
                    WORD v;
                    std::memcpy(&v, sample, 2);
                    v = m ? WORD((std::uint64_t(65535 - mv) * v + std::uint64_t(c) * 257 * mv) / 65535) : WORD(c * 257);
                    std::memcpy(sample, &v, 2);
                }
            }
        }
    }
    return true;
}
