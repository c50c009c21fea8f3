#include "src/corvane/engine/TransparencyFlatten.h"

#include "platform/kernel/PixelIterator.h"

#include <array>

namespace OndixCorvane {

namespace {
using Kernel::PixelIteratorType;

// Where a layout keeps its colour channels (in red, green, blue order), its alpha and its
// sample size, for the layouts with alpha.
struct AlphaLayout {
    std::array<int, 3> colour; // sample indices of red, green, blue; grey repeats its one index
    int alpha;                 // sample index
    int channels;              // distinct colour samples: 3, or 1 for grey
    bool words;
};

bool LayoutOf(PixelIteratorType kind, AlphaLayout& layout)
{
    switch (kind) {
    case Kernel::PIT_RGB32: layout = {{0, 1, 2}, 3, 3, false}; return true;
    case Kernel::PIT_BGR32: layout = {{2, 1, 0}, 3, 3, false}; return true;
    case Kernel::PIT_RGB64: layout = {{0, 1, 2}, 3, 3, true}; return true;
    case Kernel::PIT_BGR64: layout = {{2, 1, 0}, 3, 3, true}; return true;
    case Kernel::PIT_MONOA: layout = {{0, 0, 0}, 1, 1, false}; return true;
    case Kernel::PIT_MONOA32: layout = {{0, 0, 0}, 1, 1, true}; return true;
    default: return false;
    }
}

unsigned Sample(const BYTE* p, int index, bool words) { return words ? p[2 * index] | p[2 * index + 1] << 8 : p[index]; }
void Store(BYTE* p, int index, bool words, unsigned value)
{
    if (!words) {
        p[index] = BYTE(value);
        return;
    }
    p[2 * index] = BYTE(value);
    p[2 * index + 1] = BYTE(value >> 8);
}

// One pixel of an alpha layout. background: the three 8-bit channels.
void FlattenPixel(BYTE* p, const AlphaLayout& layout, const unsigned background[3], bool wide, TransparencyFlattener& f)
{
    const bool words = layout.words;
    const bool wordScale = words && wide; // mixes in 16 bits; otherwise in 8 bits on high bytes
    const unsigned opaque = wordScale ? 65535 : 255;
    const unsigned alpha = words && !wide ? Sample(p, layout.alpha, true) >> 8 : Sample(p, layout.alpha, words);
    if (alpha == opaque) return;
    if (alpha == 0 && !f.flatten) {
        f.foundTransparent = true;
        return;
    }
    unsigned mixed[3];
    for (int c = 0; c < 3; ++c) {
        const unsigned stored = Sample(p, layout.colour[c], words);
        if (wordScale) {
            mixed[c] = (alpha * stored + (65535 - alpha) * background[c] * 256) / 65535;
        } else {
            const unsigned channel = words ? stored >> 8 : stored;
            mixed[c] = ((255 - alpha) * background[c] + channel * alpha) / 255;
        }
    }
    // Narrow mixing of word layouts writes each 8-bit result as the word's high byte.
    const unsigned scale = words && !wide ? 256 : 1;
    if (layout.channels == 1) {
        Store(p, layout.colour[0], words, (mixed[0] + mixed[1] + mixed[2]) / 3 * scale);
    } else {
        for (int c = 0; c < 3; ++c) Store(p, layout.colour[c], words, mixed[c] * scale);
    }
    Store(p, layout.alpha, words, words ? 65535 : 255);
}
} // namespace

bool FlattenTransparency(Kernel::CBaseBitmap& bitmap, TransparencyFlattener& flattener, bool wide)
{
    flattener.foundTransparent = false;
    const unsigned background[3] = {flattener.colour & 0xFF, (flattener.colour >> 8) & 0xFF,
                                    (flattener.colour >> 16) & 0xFF};
    return Kernel::VisitPixels(bitmap, [&](auto& it) {
        using It = std::decay_t<decltype(it)>;
        if constexpr (It::kKind == Kernel::PIT_CMYKA_40) {
            // Through the kernel's CMYK conversion: to colour, mixed as 8-bit colour, back to ink.
            it.SetClip(flattener.clip);
            const int order = bitmap.GetColourOrder();
            const Kernel::PixelLayout layout = bitmap.GetLayout();
            for (int y = it.clip.top; y < it.clip.bottom; ++y)
                for (int x = it.clip.left; x < it.clip.right; ++x) {
                    BYTE* p = it.Address(x, y);
                    const unsigned alpha = p[4];
                    if (alpha == 255) continue;
                    if (alpha == 0 && !flattener.flatten) {
                        flattener.foundTransparent = true;
                        continue;
                    }
                    const DWORD colour = Kernel::UnpackColour(order, layout, p);
                    DWORD mixed = 0xFF000000;
                    for (int c = 0; c < 3; ++c)
                        mixed |= DWORD(((255 - alpha) * background[c] + ((colour >> (8 * c)) & 0xFF) * alpha) / 255)
                                 << (8 * c);
                    Kernel::PackColour(order, layout, mixed, p);
                }
            return true;
        } else {
            AlphaLayout layout;
            if (!LayoutOf(It::kKind, layout)) return true; // no alpha: opaque
            it.SetClip(flattener.clip);
            for (int y = it.clip.top; y < it.clip.bottom; ++y)
                for (int x = it.clip.left; x < it.clip.right; ++x)
                    FlattenPixel(it.Address(x, y), layout, background, wide, flattener);
            return true;
        }
    });
}

} // namespace OndixCorvane
