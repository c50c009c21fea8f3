/*
 * Repairs spots in 32-bit bitmaps by laying a patch from elsewhere in the same bitmap over them,
 * shifted in colour so that the patch's surroundings match the spot's. Do works through round
 * heals in order, so a later one sees the pixels earlier ones wrote; it searches for a source
 * where a heal has none and stores it in the parameters. HealRegion does the same for a given pair
 * of rectangles, with an 8-bit mask in place of the round falloff and the unmasked pixels in place
 * of the rim. Both copy the patch and take the means before they write.
 */
#include "platform/raster/filters/BlemishRemoval.h"

#include "platform/kernel/ColourOrder.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

using BrColour = std::array<double, 4>;

// Offsets of the rim around a spot: from the radius to two pixels beyond it.
std::vector<CPoint> BrRim(int radius)
{
    std::vector<CPoint> rim;
    const int outer = radius + 2;
    for (int y = -outer; y <= outer; ++y)
        for (int x = -outer; x <= outer; ++x) {
            const int d2 = x * x + y * y;
            // The inner edge counts and the outer does not: radius 1 gives the 24 offsets with
            // squared length 1 to 8. For radius 0 the centre itself is among the 9 offsets.
            if (d2 >= radius * radius && d2 < outer * outer) rim.emplace_back(x, y);
        }
    return rim;
}

bool BrInside(const Kernel::CBaseBitmap& bitmap, CPoint centre, int reach)
{
    // With reach 0 this tests the point alone. At width 100 and reach 5, centre.x may run from 5
    // to 94.
    return centre.x - reach >= 0 && centre.y - reach >= 0 && centre.x + reach < bitmap.Width() &&
           centre.y + reach < bitmap.Height();
}

// Callers test or clamp the point beforehand; the four bytes from here are one pixel.
const BYTE* BrPixel(const Kernel::CBaseBitmap& bitmap, CPoint p) { return bitmap.GetBits(p); }

// The mean colour of the rim around a centre; rim pixels off the bitmap are skipped.
BrColour BrRimMean(const Kernel::CBaseBitmap& bitmap, CPoint centre, const std::vector<CPoint>& rim)
{
    BrColour sum{};
    int count = 0;
    for (const CPoint o : rim) {
        const CPoint p(centre.x + o.x, centre.y + o.y);
        if (!BrInside(bitmap, p, 0)) continue;
        const BYTE* pixel = BrPixel(bitmap, p);
        for (size_t i = 0; i < 4; ++i) sum[i] += pixel[i];
        ++count;
    }
    // With the whole rim off the bitmap the mean is zero rather than a division by zero.
    for (double& value : sum) value /= std::max(count, 1);
    return sum;
}

// How unlike the rims around two centres are: the mean squared difference of their pixels.
double BrRimDistance(const Kernel::CBaseBitmap& bitmap, CPoint a, CPoint b, const std::vector<CPoint>& rim)
{
    double sum = 0;
    int count = 0;
    for (const CPoint o : rim) {
        const CPoint pa(a.x + o.x, a.y + o.y), pb(b.x + o.x, b.y + o.y);
        // Only a's rim is tested. The rim around b must lie wholly on the bitmap, which
        // BrFindSource checks first, so the two centres cannot be swapped.
        if (!BrInside(bitmap, pa, 0)) continue;
        const BYTE* x = BrPixel(bitmap, pa);
        const BYTE* y = BrPixel(bitmap, pb);
        for (int i = 0; i < 4; ++i) sum += double(x[i] - y[i]) * double(x[i] - y[i]);
        ++count;
    }
    // The largest double never passes the strict comparison in BrFindSource, so a spot with no
    // visible rim gets no candidate.
    return count ? sum / count : std::numeric_limits<double>::max();
}

// Candidate sources on two rings around the spot, clear of it and wholly on the bitmap (rim
// included); the one whose rim matches best. The centre itself when none fits.
CPoint BrFindSource(const Kernel::CBaseBitmap& bitmap, CPoint centre, int radius, const std::vector<CPoint>& rim)
{
    CPoint best = centre;
    double bestDistance = std::numeric_limits<double>::max();
    // Radius 10 puts the rings at 23 and 34 pixels. Even on the nearer ring the source's rim stays
    // clear of the spot after rounding.
    for (const double ring : {2.0 * radius + 3, 3.0 * radius + 4}) {
        for (int step = 0; step < 24; ++step) {
            const double angle = step * std::numbers::pi / 12;
            const CPoint candidate(LONG(std::lround(centre.x + ring * std::cos(angle))),
                                   LONG(std::lround(centre.y + ring * std::sin(angle))));
            if (!BrInside(bitmap, candidate, radius + 2)) continue;
            const double distance = BrRimDistance(bitmap, centre, candidate, rim);
            // On a tie the earlier candidate stays, which favours the nearer ring.
            if (distance < bestDistance) bestDistance = distance, best = candidate;
        }
    }
    return best;
}

} // namespace

float CBlemishRemovalFilter::MaskWeight(double distance, int radius)
{
    // A zero radius heals just the centre pixel and must leave here, before the division by the
    // radius.
    if (radius <= 0) return distance < 0.5 ? 1.0f : 0.0f;
    const double t = (distance - radius * 0.5) / (radius * 0.5);
    if (t <= 0) return 1.0f;
    if (t >= 1) return 0.0f;
    // Full weight holds to half the radius, then falls smoothly to 0 at the radius. For radius 10,
    // distance 7.5 gives t = 0.5 and weight 0.5; distance 6 gives t = 0.2 and weight 0.896.
    return float(1 - t * t * (3 - 2 * t));
}

bool CBlemishRemovalFilter::HandlesFormat(const Kernel::CBaseBitmap& bitmap) const
{
    return bitmap.HasPixels() && bitmap.GetBitsPerPixel() == 32;
}

bool CBlemishRemovalFilter::Do(Kernel::CBaseBitmap* bitmap)
{
    if (!bitmap || !HandlesFormat(*bitmap)) return false;
    for (CBlemishRemovalParams::Heal& heal : m_params.heals) {
        const int r = std::max(heal.radius, 0);
        const std::vector<CPoint> rim = BrRim(r);
        if (!heal.hasSource) heal.source = BrFindSource(*bitmap, heal.centre, r, rim);
        // The source found is kept in the parameters, so another run over them copies from the
        // same place instead of searching again.
        heal.hasSource = true;
        // The patch is read whole before the spot is written: the two may overlap.
        const int side = 2 * r + 1;
        std::vector<std::array<BYTE, 4>> patch(size_t(side) * size_t(side));
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x) {
                CPoint p(heal.source.x + x, heal.source.y + y);
                // A source supplied with the heal may lie near or beyond an edge; the nearest edge
                // pixels are then repeated.
                p.x = std::clamp<LONG>(p.x, 0, bitmap->Width() - 1);
                p.y = std::clamp<LONG>(p.y, 0, bitmap->Height() - 1);
                const BYTE* pixel = BrPixel(*bitmap, p);
                std::copy(pixel, pixel + 4, patch[size_t(y + r) * size_t(side) + size_t(x + r)].begin());
            }
        // Both means are taken before the spot is written, since a supplied source's rim may cross
        // the spot.
        const BrColour spotMean = BrRimMean(*bitmap, heal.centre, rim);
        const BrColour sourceMean = BrRimMean(*bitmap, heal.source, rim);
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x) {
                const CPoint p(heal.centre.x + x, heal.centre.y + y);
                const float w = MaskWeight(std::hypot(double(x), double(y)), r);
                if (w <= 0 || !BrInside(*bitmap, p, 0)) continue;
                BYTE* out = bitmap->GetBits(p);
                const auto& from = patch[size_t(y + r) * size_t(side) + size_t(x + r)];
                for (size_t i = 0; i < 4; ++i) {
                    // A patch value of 120 with rim means of 90 at the spot and 110 at the source
                    // becomes 100. The clamp keeps large shifts within a byte.
                    const double healed = std::clamp(from[i] + spotMean[i] - sourceMean[i], 0.0, 255.0);
                    out[i] = BYTE(std::lround(out[i] * (1 - w) + healed * w));
                }
            }
        // The pointer difference gives the number of heals done, counting from 1. Stopping here
        // leaves the finished heals in the bitmap.
        if (!ReportProgress(&heal - m_params.heals.data() + 1, std::int64_t(m_params.heals.size()))) return false;
    }
    return true;
}

bool CBlemishRemovalFilter::HealRegion(Kernel::CBaseBitmap& bitmap, const CRect& target, const CRect& source,
                                       const Kernel::CBaseBitmap& mask, const CRect& maskRect)
{
    const CRect bounds(0, 0, bitmap.Width(), bitmap.Height());
    const CRect maskBounds(0, 0, mask.Width(), mask.Height());
    // A rectangle equal to its intersection with the bounds lies wholly inside them. All checks
    // come before the first write, so a refusal leaves the bitmap unchanged.
    if (bitmap.GetBitsPerPixel() != 32 || mask.GetBitsPerPixel() != 8 || target.Size() != source.Size() ||
        target.Size() != maskRect.Size() || (target & bounds) != target || (source & bounds) != source ||
        (maskRect & maskBounds) != maskRect)
        return false;
    const int w = target.Width(), h = target.Height();
    std::vector<std::array<BYTE, 4>> patch(size_t(w) * size_t(h));
    // The means of the unmasked part of both rectangles: the spot's surroundings and the patch's.
    BrColour targetMean{}, sourceMean{};
    int outside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const BYTE* from = BrPixel(bitmap, CPoint(source.left + x, source.top + y));
            std::copy(from, from + 4, patch[size_t(y) * size_t(w) + size_t(x)].begin());
            // The patch pixel is stored before this skip because masked pixels are the ones needed
            // later. Both means cover the same offsets.
            if (*mask.GetBits(CPoint(maskRect.left + x, maskRect.top + y)) != 0) continue;
            const BYTE* at = BrPixel(bitmap, CPoint(target.left + x, target.top + y));
            for (size_t i = 0; i < 4; ++i) targetMean[i] += at[i], sourceMean[i] += from[i];
            ++outside;
        }
    for (size_t i = 0; i < 4; ++i) {
        // If the mask covers everything, both means stay zero and the patch goes in without a
        // colour shift.
        targetMean[i] /= std::max(outside, 1);
        sourceMean[i] /= std::max(outside, 1);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float m = *mask.GetBits(CPoint(maskRect.left + x, maskRect.top + y)) / 255.0f;
            if (m <= 0) continue;
            BYTE* out = bitmap.GetBits(CPoint(target.left + x, target.top + y));
            const auto& from = patch[size_t(y) * size_t(w) + size_t(x)];
            for (size_t i = 0; i < 4; ++i) {
                const double healed = std::clamp(from[i] + targetMean[i] - sourceMean[i], 0.0, 255.0);
                // Mask 51 gives m = 0.2: a healed value of 180 over an old value of 100 yields
                // 116.
                out[i] = BYTE(std::lround(out[i] * (1 - m) + healed * m));
            }
        }
    return true;
}
