// Drawing a region for display: marching ants, a tint over or outside the selection, or the
// mask as a grey picture, into a paint context's 32-bit target (red, green, blue, alpha).
#include "src/util/region/Region.h"

#include "platform/kernel/ColourOrder.h"

#include "src/util/paintcontext/WinPaintContext.h"
#include "src/util/region/MaskPixels.h"

#include <cmath>

namespace {
constexpr COLORREF kAntsA = 0x000000;
constexpr COLORREF kAntsB = 0xFFFFFF;

// Walks the target pixels that the rectangle (document space) covers, with the mask value
// (8-bit units; the default value outside the mask) each of them shows.
template <class PerPixel>
void ForEachShownPixel(const CRegion& region, WinPaintContext& context, const O2DLtBase& view, const CRect& area,
                       PerPixel perPixel)
{
    Kernel::CBaseBitmap* target = context.GetTarget();
    if (!target || target->GetBitsPerPixel() != 32) return;
    const CRect bounds = region.GetBounds();
    // Each += appends a step that runs later: mask to document by the region's position, then the
    // view, then the context's own transform.
    O2DLtGeneral toTarget = view;
    toTarget += context.GetTransform();
    O2DLtGeneral maskToTarget = O2DLtTranslate(bounds.TopLeft());
    maskToTarget += toTarget;
    O2DLtBase targetToMask;
    if (!maskToTarget.GetInverse(targetToMask)) return;
    const CRect drawn = toTarget.ApplyToMaxRect(area) & target->GetBounds();
    const LockedBitmap* mask = region.GetBitmap();
    for (LONG y = drawn.top; y < drawn.bottom; ++y)
        for (LONG x = drawn.left; x < drawn.right; ++x) {
            // The pixel's centre is carried back into the mask. With bounds at (10, 20) and no
            // scaling or shift in the transforms, target pixel (12, 23) gives (2.5, 3.5), so
            // sample (2, 3). Floor matters left of the mask: truncating -0.5 would give column 0
            // instead of -1.
            O2DDblPoint p(x + 0.5, y + 0.5);
            targetToMask.ApplyTo(p);
            const CPoint m(LONG(std::floor(p.x)), LONG(std::floor(p.y)));
            unsigned g = region.GetDefaultValue();
            if (mask && mask->GetBounds().PtInRect(m)) {
                g = ReadMaskSample(*mask, m.x, m.y);
                if (mask->GetBitsPerPixel() == 16) g = Kernel::Narrow16To8(g);
            }
            perPixel(target->GetBits(CPoint(x, y)), g);
        }
}

// Divides by 255 without a division, rounding down exactly for sums up to 255 * 255: a sum of 254
// gives 0 and 255 gives 1. So o = 0 returns d and o = 255 returns colour.
BYTE Mix(unsigned d, unsigned colour, unsigned o)
{
    return BYTE(((d * (255 - o) + colour * o) * 257 + 256) >> 16);
}
} // namespace

void CRegion::Render(WinPaintContext& context, const O2DLtBase& view, int mode, DWORD a, int b, int c, int phase)
{
    switch (mode) {
    case MarchingAnts:
        DrawMarchingAnts(&context, kAntsA, kAntsB, view, phase);
        break;
    case Tint:
        RenderTint(context, view, a, b, c != 0);
        break;
    case Greyscale:
        RenderGreyscale(context, view);
        break;
    case BlackOverlay:
        RenderTint(context, view, 0x000000, 100, true);
        break;
    case WhiteOverlay:
        RenderTint(context, view, 0xFFFFFF, 100, true);
        break;
    default:
        break;
    }
}

void CRegion::RenderGreyscale(WinPaintContext& context, const O2DLtBase& view)
{
    // Covers the whole extent, so pixels beyond the mask show the default value as grey.
    ForEachShownPixel(*this, context, view, m_extent, [](BYTE* pixel, unsigned g) {
        pixel[0] = pixel[1] = pixel[2] = BYTE(g);
        pixel[3] = 255;
    });
}

void CRegion::RenderTint(WinPaintContext& context, const O2DLtBase& view, COLORREF colour, int opacity, bool inverted)
{
    // Opacity is in percent: 50 gives 127, 100 gives 255.
    const unsigned m = unsigned(opacity) * 255 / 100;
    // The colour's bytes in the target's order: blue first unless the target keeps red first.
    const bool redFirst = context.GetTarget() && context.GetTarget()->GetColourOrder() == Kernel::ColourOrder::RGB;
    const unsigned rgb[3] = {redFirst ? GetRValue(colour) : GetBValue(colour), GetGValue(colour),
                             redFirst ? GetBValue(colour) : GetRValue(colour)};
    // An inverted tint colours what is not selected, which can reach past the region's bounds, so
    // it needs the whole extent.
    ForEachShownPixel(*this, context, view, inverted ? m_extent : GetBounds(), [&](BYTE* pixel, unsigned g) {
        const unsigned h = inverted ? 255 - g : g;
        const unsigned o = h == 255 ? m : (m * h * 257 + 256) >> 16;
        if (o == 0) return;
        const unsigned alpha = pixel[3];
        // A fully transparent pixel has no colour to blend with, so it takes the tint's colour,
        // and the tint's opacity as its alpha.
        if (o == 255 || alpha == 0) {
            for (int k = 0; k < 3; ++k) pixel[k] = BYTE(rgb[k]);
            pixel[3] = BYTE(o);
        } else if (alpha == 255) {
            for (int k = 0; k < 3; ++k) pixel[k] = Mix(pixel[k], rgb[k], o);
        } else {
            // Colours are stored unweighted by alpha, so both are weighted here and the sum is
            // divided by the total. Alpha 128 under o = 127 gives a total of 0.75, stored as 191.
            const double over = o / 255.0, under = alpha / 255.0;
            const double total = under + (1 - under) * over;
            for (int k = 0; k < 3; ++k) pixel[k] = BYTE(std::round((pixel[k] * under * (1 - over) + rgb[k] * over) / total));
            pixel[3] = BYTE(std::round(total * 255));
        }
    });
}
