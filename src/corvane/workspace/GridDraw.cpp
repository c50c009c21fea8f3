/*
 * Paints a two-colour grid and shades pixels by adding offsets to their channels. Both operations
 * go through VisitPixels, which hands them an iterator typed for the bitmap's layout; PlacesOf
 * turns that type into channel offsets, and an unknown layout ends the call with false before a
 * pixel is written. Paint draws narrow areas pixel by pixel and copies wide ones from a prepared
 * row kept between calls. Wide paints and shading spread their rows over TBB tasks.
 */
#include "src/corvane/workspace/GridDraw.h"

#include "platform/kernel/PixelIterator.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace OndixGDI {

namespace {

using namespace Kernel;

constexpr unsigned Red(COLORREF c) { return c & 0xFF; }
constexpr unsigned Green(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr unsigned Blue(COLORREF c) { return (c >> 16) & 0xFF; }

// Where a layout keeps its colour channels: byte offsets of red, green and blue (grey: all
// three at 0), whether channels are 16-bit words, and the alpha's offset (-1 for none).
struct ChannelPlaces {
    int place[3];
    bool wide;
    int alpha;
    bool grey;
};

// The kind is a constant of the iterator type, so each instantiation comes down to a single case.
template <class It>
constexpr bool PlacesOf(ChannelPlaces& p)
{
    switch (It::kKind) {
    case PIT_MONO: p = {{0, 0, 0}, false, -1, true}; return true;
    case PIT_MONOA: p = {{0, 0, 0}, false, 1, true}; return true;
    case PIT_MONO16: p = {{0, 0, 0}, true, -1, true}; return true;
    case PIT_MONOA32: p = {{0, 0, 0}, true, 2, true}; return true;
    case PIT_RGB24: p = {{0, 1, 2}, false, -1, false}; return true;
    case PIT_RGB32: p = {{0, 1, 2}, false, 3, false}; return true;
    case PIT_BGR24: p = {{2, 1, 0}, false, -1, false}; return true;
    case PIT_BGR32: p = {{2, 1, 0}, false, 3, false}; return true;
    case PIT_RGB48: p = {{0, 2, 4}, true, -1, false}; return true;
    case PIT_RGB64: p = {{0, 2, 4}, true, 6, false}; return true;
    case PIT_BGR48: p = {{4, 2, 0}, true, -1, false}; return true;
    case PIT_BGR64: p = {{4, 2, 0}, true, 6, false}; return true;
    default: return false;
    }
}

// Wide samples are stored low byte first: bytes 0x34, 0x12 read as 0x1234.
unsigned ReadChannel(const BYTE* pixel, int place, bool wide) { return wide ? unsigned(pixel[place] | (pixel[place + 1] << 8)) : pixel[place]; }

void WriteChannel(BYTE* pixel, int place, bool wide, unsigned value)
{
    pixel[place] = BYTE(value);
    if (wide) pixel[place + 1] = BYTE(value >> 8);
}

// Writes the colour, opaque, into one pixel of the layout (8-bit values widened by 257).
void StoreColour(BYTE* pixel, const ChannelPlaces& p, COLORREF colour)
{
    // 257 stretches 0 to 255 exactly over 0 to 65535: 200 becomes 51400, or 0xC8C8.
    const unsigned scale = p.wide ? 257 : 1;
    if (p.grey) {
        WriteChannel(pixel, 0, p.wide, (Red(colour) + Green(colour) + Blue(colour)) / 3 * scale);
    } else {
        const unsigned values[3] = {Red(colour), Green(colour), Blue(colour)};
        for (int k = 0; k < 3; ++k) WriteChannel(pixel, p.place[k], p.wide, values[k] * scale);
    }
    if (p.alpha >= 0) WriteChannel(pixel, p.alpha, p.wide, p.wide ? 0xFFFF : 0xFF);
}

// Cells alternate along both axes: with cell 8, (0, 0) is not grey, (8, 0) and (0, 8) are, and (8,
// 8) is not.
bool IsGrey(int x, int y, int cell) { return ((x / cell) % 2 != 0) != ((y / cell) % 2 != 0); }

} // namespace

bool GridDraw::Paint(CBaseBitmap& bitmap)
{
    return VisitPixels(bitmap, [&](auto& it) {
        using It = std::decay_t<decltype(it)>;
        ChannelPlaces places{};
        if (!PlacesOf<It>(places)) return false;
        it.SetClip(clip.IsRectEmpty() ? nullptr : &clip);
        // The iterator's rectangle is written back, so clip is no longer the caller's empty one
        // after a full paint; to ask for the whole of another bitmap it has to be emptied again.
        clip = it.clip;
        const int bpp = It::kBytes;
        const COLORREF a = colour == kCheckerboard ? 0xC8C8C8 : colour;
        const COLORREF b = colour == kCheckerboard ? 0xFFFFFF : colour;
        const int width = clip.Width();
        if (width <= 0 || clip.Height() <= 0) return true;
        if (width < period) {
            for (int i = 0; i < clip.Height(); ++i)
                for (int j = 0; j < width; ++j)
                    StoreColour(it.Address(clip.left + j, clip.top + i), places,
                                IsGrey(phaseX + j, phaseY + i, cell) ? a : b);
            return true;
        }
        // The prepared row: periods of cell pixels of a then cell of b, enough for the area's
        // width from its phase plus the cell a row may start further in.
        const int periods = std::max(4096 / period, (phaseX + cell + width + period - 1) / period);
        if (patternPixelBytes != bpp || int(pattern.size()) < periods * period * bpp) {
            patternPixelBytes = bpp;
            patternBytes = period * bpp;
            pattern.assign(size_t(periods) * size_t(patternBytes), 0);
            for (int x = 0; x < periods * period; ++x)
                StoreColour(pattern.data() + size_t(x) * size_t(bpp), places, (x % period) < cell ? a : b);
        }
        const size_t rowBytes = size_t(width) * size_t(bpp);
        // The tasks only read the finished row and each writes its own line, so they need no lock.
        tbb::parallel_for(0, clip.Height(), [&](int i) {
            const int y = phaseY + i;
            // With phaseX 0, even cell rows start one cell into the pattern, at colour b, and odd
            // ones at a, matching IsGrey in the narrow branch.
            const size_t start = size_t(phaseX) * size_t(bpp) + ((y / cell) % 2 == 0 ? size_t(cell) * size_t(bpp) : 0);
            std::memcpy(it.Address(clip.left, clip.top + i), pattern.data() + start, rowBytes);
        });
        return true;
    });
}

bool CropShade::Apply(CBaseBitmap& bitmap) const
{
    return VisitPixels(bitmap, [&](auto& it) {
        using It = std::decay_t<decltype(it)>;
        ChannelPlaces p{};
        if (!PlacesOf<It>(p)) return false;
        // A null keepRect turns off both this clip and the skipping below, so the whole bitmap is
        // shaded.
        it.SetClip(clipToRect && keepRect ? keepRect : nullptr);
        const CRect area = it.clip;
        const int maximum = p.wide ? 65535 : 255;
        const bool skipInside = keepRect && !clipToRect;
        tbb::parallel_for(0, area.Height(), [&](int i) {
            for (int j = 0; j < area.Width(); ++j) {
                // right and bottom lie outside the rectangle: left 10 and right 20 keep columns 10
                // to 19 unshaded.
                if (skipInside && j >= keepRect->left && j < keepRect->right && i >= keepRect->top && i < keepRect->bottom)
                    continue;
                BYTE* pixel = it.Address(area.left + j, area.top + i);
                if (p.grey) {
                    const int g = int(ReadChannel(pixel, 0, p.wide));
                    int sum = 0;
                    // The one grey value stands for three channels, each clamped before the mean
                    // is taken: 240 with offsets 64, 64, 0 gives (255 + 255 + 240) / 3 = 250.
                    for (int k = 0; k < 3; ++k) sum += std::clamp(g + offset[k], 0, maximum);
                    WriteChannel(pixel, 0, p.wide, unsigned(sum / 3));
                } else {
                    // The sum is made in int and clamped before it is stored, so 250 + 64 ends at
                    // 255 instead of wrapping.
                    for (int k = 0; k < 3; ++k)
                        WriteChannel(pixel, p.place[k], p.wide,
                                     unsigned(std::clamp(int(ReadChannel(pixel, p.place[k], p.wide)) + offset[k], 0, maximum)));
                }
            }
        });
        return true;
    });
}

} // namespace OndixGDI
