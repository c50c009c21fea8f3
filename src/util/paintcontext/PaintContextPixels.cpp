// Pixels, lines, checkerboards, scrolling and bitmap blends of the paint context. Lines,
// frames, plotted pixels and checkerboards write 4-byte pixels and act only on 32-bit targets.
#include "platform/kernel/Colour.h"
#include "platform/raster/BlendLayer.h"
#include "platform/kernel/ColourOrder.h"
#include "src/util/paintcontext/WinPaintContext.h"

#include <cstring>
#include <cstdlib>

// Guards the methods that step through pixels four bytes at a time; on any other depth they would
// write into neighbouring pixels.
bool WinPaintContext::HasPixelTarget() const
{
    return m_target && m_target->HasPixels() && m_target->GetBitsPerPixel() == 32;
}

// Tests the point against the target's own clip rectangle, not the context's clip list. A COLORREF
// keeps red in its low byte, so 0xFF0000 is pure blue. The fourth byte of the pixel is left as it
// was.
BYTE* WinPaintContext::SetPixel(LONG x, LONG y, COLORREF colour)
{
    if (!HasPixelTarget()) return nullptr;
    CPoint p(x, y);
    if (!m_current.IsIdentity()) m_current.ApplyTo(p);
    if (!m_target->GetClipRect().PtInRect(p)) return nullptr;
    BYTE* pixel = m_target->GetBits(p);
    // Blue first, unless the target keeps red first.
    const bool redFirst = m_target->GetColourOrder() == Kernel::ColourOrder::RGB;
    pixel[redFirst ? 2 : 0] = BYTE(colour >> 16);
    pixel[1] = BYTE(colour >> 8);
    pixel[redFirst ? 0 : 2] = BYTE(colour);
    return pixel;
}

// Mode 0 blends by opacity, 1 is exclusive or, 2 is its inverse, and any other mode leaves the
// pixel alone. Plotting the same colour twice in mode 1 or 2 restores the pixel: 0x50 with 0xFF
// gives 0xAF, then 0x50 again. Both leave the fourth byte untouched.
void WinPaintContext::PlotPixel(BYTE* pixel, DWORD colour) const
{
    const BYTE c[3] = {BYTE(colour >> 16), BYTE(colour >> 8), BYTE(colour)};
    switch (m_pixelMode) {
    case 1:
        for (int i = 0; i < 3; ++i) pixel[i] ^= c[i];
        return;
    case 2:
        for (int i = 0; i < 3; ++i) pixel[i] = BYTE(~(pixel[i] ^ c[i]));
        return;
    case 0: break;
    default: return;
    }
    const unsigned o = unsigned(std::clamp(m_opacity, 0, 255));
    const unsigned a = pixel[3];
    // An opaque colour hides the old pixel and an empty pixel has nothing to mix, so the colour is
    // stored as it is and only alpha carries the opacity.
    if (o == 255 || a == 0) {
        for (int i = 0; i < 3; ++i) pixel[i] = c[i];
        if (!m_lockTransparency) pixel[3] = BYTE(o == 255 ? 255 : o);
        return;
    }
    for (int i = 0; i < 3; ++i) {
        if (a == 255) {
            const unsigned x = (255 - o) * pixel[i] + o * c[i];
            // Divides by 255 without a division: opacity 128 with 200 over 100 gives x = 38300 and
            // the result 150. The added 256 lets the largest x, 65025, reach 255 instead of 254.
            pixel[i] = BYTE((x * 257 + 256) >> 16);
        } else {
            const unsigned s = (255 - o) * a * pixel[i] + 255 * o * c[i];
            // The two weights are on a scale of 255 * 255; adding s >> 7 turns the shift by 16
            // into a close division by 65025, and 32768 rounds to nearest.
            pixel[i] = BYTE((s + (s >> 7) + 32768) >> 16);
        }
    }
}

void WinPaintContext::LineTo(CPoint point)
{
    CPoint from = m_penPosition, to = point;
    // The pen moves even when nothing can be drawn, and it is kept in the caller's coordinates;
    // only the copies are transformed.
    m_penPosition = point;
    if (!HasPixelTarget()) return;
    m_current.ApplyTo(from);
    m_current.ApplyTo(to);
    DWORD colour = m_colour;
    // PlotPixel stores bits 16 to 23 in the first byte, so a red-first target needs the colour's
    // bytes swapped beforehand.
    if (m_target->GetColourOrder() == Kernel::ColourOrder::RGB) colour = Kernel::ReverseColour(colour);
    const LONG width = m_width, height = m_height;
    const int pitch = m_target->GetBytesPerScanline();
    if (from.y == to.y) {
        if (from.y < 0 || from.y >= height) return;
        // A half-open span that keeps the start and drops the end in either direction: from 9 to 4
        // gives a = 5 and b = 10, so 5 to 9 are plotted.
        LONG a = from.x <= to.x ? from.x : to.x + 1, b = from.x <= to.x ? to.x : from.x + 1;
        a = std::clamp<LONG>(a, 0, width), b = std::clamp<LONG>(b, 0, width);
        BYTE* pixel = m_target->GetBits(CPoint(a, from.y));
        for (LONG x = a; x < b; ++x, pixel += 4) PlotPixel(pixel, colour);
        return;
    }
    if (from.x == to.x) {
        if (from.x < 0 || from.x >= width) return;
        LONG a = from.y <= to.y ? from.y : to.y + 1, b = from.y <= to.y ? to.y : from.y + 1;
        a = std::clamp<LONG>(a, 0, height), b = std::clamp<LONG>(b, 0, height);
        // A line wholly above or below the target clamps to an empty span and must stop before
        // asking for a pixel address.
        if (a >= b) return;
        BYTE* pixel = m_target->GetBits(CPoint(from.x, a));
        for (LONG y = a; y < b; ++y, pixel += pitch) PlotPixel(pixel, colour);
        return;
    }
    LONG x = from.x, y = from.y;
    const LONG dx = std::labs(to.x - from.x), dy = std::labs(to.y - from.y);
    const LONG sx = to.x > from.x ? 1 : -1, sy = to.y > from.y ? 1 : -1;
    const bool steep = dy > dx;
    const LONG major = steep ? dy : dx, minor = steep ? dx : dy;
    // Integer line stepping: the longer axis advances every time, the other one when error reaches
    // zero. From (0,0) to (4,2) it starts at 0 and plots (0,0), (1,1), (2,1) and (3,2), leaving
    // out the end.
    LONG error = 2 * minor - major;
    for (LONG i = 0; i < major; ++i) {
        // Tested per pixel, so a line that starts outside the target still enters it at the right
        // place.
        if (x >= 0 && y >= 0 && x < width && y < height) PlotPixel(m_target->GetBits(CPoint(x, y)), colour);
        while (error >= 0) {
            if (steep) x += sx;
            else y += sy;
            error -= 2 * major;
        }
        if (steep) y += sy;
        else x += sx;
        error += 2 * minor;
    }
}

// Each side leaves out its end pixel and the next side starts there, so in a frame at least two
// pixels wide and high no corner is plotted twice, which matters for the exclusive-or modes. A 3
// by 3 frame plots 8 pixels. The colour is restored, but the pen stays at the top-left corner.
void WinPaintContext::FrameRect(const CRect& rect, DWORD colour)
{
    const DWORD saved = std::exchange(m_colour, colour);
    MoveTo(rect.TopLeft());
    LineTo(CPoint(rect.right - 1, rect.top));
    LineTo(CPoint(rect.right - 1, rect.bottom - 1));
    LineTo(CPoint(rect.left, rect.bottom - 1));
    LineTo(rect.TopLeft());
    m_colour = saved;
}

namespace {
void PcWriteOpaque(BYTE* pixel, DWORD colour)
{
    pixel[0] = BYTE(colour >> 16), pixel[1] = BYTE(colour >> 8), pixel[2] = BYTE(colour), pixel[3] = 255;
}

bool PcIsEvenCell(LONG x, LONG y, CPoint origin, int size)
{
    // With size 8 and origin (0, 0), pixel (9, 3) lies in column 1 and row 0; the sum 1 is odd.
    return ((x + origin.x) / size + (y + origin.y) / size) % 2 == 0;
}
} // namespace

void WinPaintContext::FillCheckerboard(CPoint origin, DWORD colour1, DWORD colour2, int size)
{
    if (!HasPixelTarget() || size <= 0) return;
    const LONG width = m_target->Width();
    // A checkerboard has only two distinct scanlines, so both are built once and copied down the
    // whole target.
    std::vector<BYTE> rows[2];
    for (int r = 0; r < 2; ++r) {
        rows[r].resize(size_t(width) * 4);
        for (LONG x = 0; x < width; ++x) {
            const bool even = ((x + origin.x) / size + r) % 2 == 0;
            PcWriteOpaque(&rows[r][size_t(x) * 4], even ? colour1 : colour2);
        }
    }
    for (LONG y = 0; y < m_target->Height(); ++y) {
        // A negative sum can give the remainder -1; the absolute value keeps the index at 0 or 1.
        const int parity = std::abs(int(((y + origin.y) / size) % 2));
        std::memcpy(m_target->GetRow(y), rows[parity].data(), rows[parity].size());
    }
}

// Uses the same cell arithmetic as FillCheckerboard, so with equal origin and size a repainted
// part joins the full pattern.
void WinPaintContext::FillCheckerboardRect(CPoint origin, DWORD colour1, DWORD colour2, int size, const CRect& rect)
{
    if (!HasPixelTarget() || size <= 0) return;
    const CRect area = rect & CRect(0, 0, m_width, m_height);
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x)
            PcWriteOpaque(m_target->GetBits(CPoint(x, y)), PcIsEvenCell(x, y, origin, size) ? colour1 : colour2);
}

// Only the position goes through the transform; the size is not scaled. Default blend settings are
// passed, so the context's opacity, mode and channel mask play no part.
void WinPaintContext::BlendBitmap(int x, int y, int width, int height, Kernel::CBaseBitmap* source, int sourceX,
                                  int sourceY)
{
    if (!m_target || !source) return;
    CPoint at(x, y);
    m_current.ApplyTo(at);
    CRect dest = CRect(at.x, at.y, at.x + width, at.y + height) & m_target->GetBounds();
    CRect from = CRect(sourceX, sourceY, sourceX + width, sourceY + height) & source->GetBounds();
    // Reduce both to the part they share, each relative to its own origin.
    CRect common = (dest - at) & (from - CPoint(sourceX, sourceY));
    if (common.IsRectEmpty()) return;
    // With no transform, x = -5 and 20 columns read from source column 0, common starts at 5, so
    // target column 0 takes source column 5.
    BlendLayer(*m_target, common + at, *source, common + CPoint(sourceX, sourceY), BlendSettings{});
}

// A dx of 3 copies from column 0 to column 3, a dx of -3 from column 3 to column 0. Nothing is
// invalidated here, so repainting the uncovered strip is left to the caller.
void WinPaintContext::Scroll(int dx, int dy)
{
    if (!m_target) return;
    m_target->BitBlt(std::max(dx, 0), std::max(dy, 0), m_width - std::abs(dx), m_height - std::abs(dy),
                     m_target.get(), dx <= 0 ? std::abs(dx) : 0, dy <= 0 ? std::abs(dy) : 0);
}

// The rectangle is passed on in target pixels, without the transform.
void WinPaintContext::ClearRect(DWORD colour, const CRect& rect)
{
    if (m_target) m_target->Clear(colour, &rect);
}
