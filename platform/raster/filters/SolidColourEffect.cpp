/*
 * Fills a rectangle of a 32- or 64-bit BGR bitmap with one colour, replacing alpha too. Apply
 * chooses the rectangle, and both it and the bitmap form of Do end in the block form, which clips
 * and writes.
 */
#include "platform/raster/filters/SolidColourEffect.h"

#include "platform/kernel/ColourOrder.h"

#include <cstdint>
#include <cstring>

bool CSolidColourEffect::HandlesFormat(const Kernel::CBaseBitmap& bitmap) const
{
    return bitmap.HasPixels() && bitmap.GetColourOrder() == Kernel::ColourOrder::BGR &&
           (bitmap.GetBitsPerPixel() == 32 || bitmap.GetBitsPerPixel() == 64);
}

int CSolidColourEffect::Apply(const FilterParamBlock& block)
{
    if (IsAborting()) return kDone;
    if (!block.output || !HandlesFormat(*block.output)) return kNoOutput;
    FilterParamBlock whole = block;
    // An empty render rectangle means the whole bitmap.
    whole.rectNow = block.renderRect.IsRectEmpty() ? block.output->GetBounds() : block.renderRect;
    Do(whole, O2DLtGeneral());
    return kDone;
}

bool CSolidColourEffect::Do(Kernel::CBaseBitmap* bitmap)
{
    FilterParamBlock block;
    block.output = bitmap;
    // A null bitmap gets an empty rectangle and is refused by the call below.
    block.rectNow = bitmap ? bitmap->GetBounds() : CRect();
    return Do(block, O2DLtGeneral());
}

bool CSolidColourEffect::Do(const FilterParamBlock& block, const O2DLtGeneral&)
{
    if (IsAborting() || !block.output || !HandlesFormat(*block.output)) return false;
    const CRect rect = block.rectNow & block.output->GetBounds();
    // Having nothing to paint counts as success.
    if (rect.IsRectEmpty()) return true;
    const std::uint64_t a = m_colour >> 24, b = (m_colour >> 16) & 0xFF, g = (m_colour >> 8) & 0xFF, r = m_colour & 0xFF;
    const bool wide = block.output->GetBitsPerPixel() == 64;
    // Red and blue change places, since m_colour keeps red lowest. Multiplying by 257 repeats the
    // byte, so 0x80 becomes 0x8080 and 0xFF becomes 0xFFFF.
    const std::uint64_t pixel = wide ? (a * 257) << 48 | (r * 257) << 32 | (g * 257) << 16 | (b * 257)
                                     : a << 24 | r << 16 | g << 8 | b;
    const size_t bytes = wide ? 8 : 4;
    for (int y = rect.top; y < rect.bottom; ++y) {
        BYTE* to = block.output->GetBits(CPoint(rect.left, y));
        // On a little-endian machine the low bytes come first, so four bytes suffice for the
        // narrow pixel and blue leads.
        for (int x = rect.left; x < rect.right; ++x, to += bytes) std::memcpy(to, &pixel, bytes);
    }
    return true;
}
