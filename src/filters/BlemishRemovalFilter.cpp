#include "src/filters/BlemishRemovalFilter.h"

#include "platform/kernel/Colour.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/filters/Convolver.h"
#include "src/drawingengine/viruv/VirUVRoundBrushTip.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/util/bitmap/Verify.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using Kernel::ReadSample;
using Kernel::WriteSample;

bool BrHealableFormat(const Kernel::CBaseBitmap& bitmap)
{
    const int order = bitmap.GetColourOrder(), bpp = bitmap.GetBitsPerPixel();
    return bitmap.HasPixels() && ((order == Kernel::ColourOrder::BGR && (bpp == 32 || bpp == 64)) ||
                                  (order == Kernel::ColourOrder::GreyAlpha && (bpp == 16 || bpp == 32)));
}

bool BrSameFormat(const Kernel::CBaseBitmap& a, const Kernel::CBaseBitmap& b)
{
    return a.GetColourOrder() == b.GetColourOrder() && a.GetBitsPerPixel() == b.GetBitsPerPixel();
}

bool BrInside(const Kernel::CBaseBitmap& bitmap, const CRect& rect)
{
    return (rect & bitmap.GetBounds()) == rect;
}

// Distance, squared, between the integer centres of two rectangles.
std::int64_t BrCentreDistance(const CRect& a, const CRect& b)
{
    const std::int64_t dx = (a.left + a.right) / 2 - (b.left + b.right) / 2;
    const std::int64_t dy = (a.top + a.bottom) / 2 - (b.top + b.bottom) / 2;
    return dx * dx + dy * dy;
}

// The colour (red, green, blue) moved evenly until its luminance is the target, clamped.
void BrSetLuminance(std::int64_t* rgb, std::int64_t target, std::int64_t top)
{
    const std::int64_t shift = target - std::int64_t(Kernel::GetLuminance(unsigned(rgb[0]), unsigned(rgb[1]), unsigned(rgb[2])));
    for (int c = 0; c < 3; ++c) rgb[c] = std::clamp<std::int64_t>(rgb[c] + shift, 0, top);
}

// A Gaussian-smoothed copy of a rectangle of the bitmap, reaching radius pixels around it.
bool BrSmoothed(const Kernel::CBaseBitmap& bitmap, const CRect& rect, int radius, CRasterMemoryBitmap& out)
{
    if (!out.Create(rect.Width(), rect.Height(), bitmap.GetBitsPerPixel(), bitmap.GetColourOrder(), 0)) return false;
    CConvolver convolver;
    convolver.SetGaussian(radius, 2.0);
    return convolver.Convolve(&bitmap, &out, rect, CPoint(0, 0));
}

} // namespace

IMPLEMENT_FILTER_PARAMS(CBlemishRemovalParams)
const CParamSchema<CBlemishRemovalParams>& CBlemishRemovalParams::Schema()
{
    static const CParamSchema<CBlemishRemovalParams> schema(kSchema, {});
    return schema;
}

void CBlemishRemovalParams::SetSpotSource(int index, CPoint point)
{
    if (index < 0 || index >= int(m_spots.size())) return;
    m_spots[size_t(index)].sourceX = point.x;
    m_spots[size_t(index)].sourceY = point.y;
}

std::unique_ptr<CEffectFilter> CBlemishRemovalParams::CreateFilter() const
{
    auto filter = std::make_unique<CBlemishRemovalFilter>();
    SetIntoFilter(*filter);
    return filter;
}

void CBlemishRemovalParams::SetIntoFilter(CEffectFilter& filter) const
{
    auto* blemish = dynamic_cast<CBlemishRemovalFilter*>(&filter);
    if (!blemish) return;
    CFilterParams::SetIntoFilter(filter);
    blemish->SetSpots(m_spots);
}

double CBruteForcePatchFinder::PatchCost(const Kernel::CBaseBitmap& bitmap, const CRect& target, const CRect& candidate,
                                         double bound)
{
    const int bpp = bitmap.GetBitsPerPixel();
    const bool plainGrey = bpp == 8;
    if (target.Size() != candidate.Size() || (!plainGrey && !BrHealableFormat(bitmap))) return -1;
    const int bytes = plainGrey ? 1 : bitmap.GetBitsPerChannel() / 8, step = bpp / 8, width = target.Width();
    const int samples = bitmap.GetColourOrder() == Kernel::ColourOrder::BGR ? 3 : 1;
    double sum = 0;
    for (int y = 0; y < target.Height(); ++y) {
        const BYTE* a = bitmap.GetBits(CPoint(target.left, target.top + y));
        const BYTE* b = bitmap.GetBits(CPoint(candidate.left, candidate.top + y));
        std::uint64_t row = 0;
        for (int x = 0; x < width; ++x, a += step, b += step)
            for (int c = 0; c < samples; ++c) {
                const std::int64_t d = std::int64_t(ReadSample(a, c, bytes)) - std::int64_t(ReadSample(b, c, bytes));
                row += std::uint64_t(d * d);
            }
        sum += double(row);
        if (sum > bound) return sum;
    }
    return sum;
}

CRect CBruteForcePatchFinder::FindPatch(const Kernel::CBaseBitmap& bitmap, const CRect& target)
{
    const int w = target.Width(), h = target.Height(), width = bitmap.Width(), height = bitmap.Height();
    if (w <= 0 || h <= 0 || w > width || h > height) return {};
    const int sx = std::max(1, w / 8), sy = std::max(1, h / 8);
    // The next place in steps, ending on the last place, where the square touches the edge.
    const auto next = [](int at, int step, int last) { return at < last ? std::min(at + step, last) : last + 1; };
    double best = std::numeric_limits<double>::max();
    CRect winner;
    for (int y = 0; y <= height - h; y = next(y, sy, height - h)) {
        for (int x = 0; x <= width - w; x = next(x, sx, width - w)) {
            const CRect candidate(x, y, x + w, y + h);
            if (!(candidate & target).IsRectEmpty()) continue;
            const double cost = PatchCost(bitmap, target, candidate, best);
            if (cost < 0) continue;
            const bool wins = cost < best || (cost == best && !winner.IsRectEmpty() &&
                                              BrCentreDistance(candidate, target) < BrCentreDistance(winner, target));
            if (wins) best = cost, winner = candidate;
        }
        if (m_progress && !m_progress->StepProgress()) break;
    }
    return winner;
}

bool CBlemishRemovalFilter::HandlesFormat(const Kernel::CBaseBitmap& bitmap) const { return BrHealableFormat(bitmap); }

bool CBlemishRemovalFilter::Do(Kernel::CBaseBitmap* bitmap)
{
    FilterParamBlock block;
    block.output = bitmap;
    return Apply(block) == kDone;
}

bool CBlemishRemovalFilter::GetSpot(int index, BlemishSpot& spot) const
{
    if (index < 0 || index >= int(m_spots.size())) return false;
    spot = m_spots[size_t(index)];
    return true;
}

bool CBlemishRemovalFilter::SetSpot(int index, const BlemishSpot& spot)
{
    if (index < 0 || index >= int(m_spots.size())) return false;
    m_spots[size_t(index)] = spot;
    return true;
}

int CBlemishRemovalFilter::Apply(const FilterParamBlock& block)
{
    Kernel::CBaseBitmap* bitmap = block.output;
    if (!bitmap || !bitmap->HasPixels()) return kNoOutput;
    int result = kDone;
    for (int i = 0; i < int(m_spots.size()); ++i) {
        BlemishSpot spot = m_spots[size_t(i)];
        const int r = std::max(spot.radius, 0), side = 2 * r + 1;
        const CRect target(spot.x - r, spot.y - r, spot.x - r + side, spot.y - r + side);
        const bool find = spot.sourceX == -1;
        if (find) {
            const CPoint source = FindSource(*bitmap, CPoint(spot.x, spot.y), r);
            if (source == CPoint(-1, -1)) continue; // nothing to heal from
            spot.sourceX = source.x, spot.sourceY = source.y;
        }
        const CRect source(spot.sourceX - r, spot.sourceY - r, spot.sourceX - r + side, spot.sourceY - r + side);
        if (HealSpot(bitmap, source, target) != kDone) result = kNoOutput;
        else if (find) SetSpot(i, spot);
        if (IsAborting()) break;
    }
    return result;
}

CPoint CBlemishRemovalFilter::FindSource(const Kernel::CBaseBitmap& bitmap, CPoint centre, int radius)
{
    const CRect square(centre.x - radius, centre.y - radius, centre.x + radius + 1, centre.y + radius + 1);
    const CRect clipped = square & bitmap.GetBounds();
    if (clipped.IsRectEmpty()) return {-1, -1};
    const CRect found = CBruteForcePatchFinder(GetProgress()).FindPatch(bitmap, clipped);
    if (found.IsRectEmpty()) return {-1, -1};
    return {found.left + square.left - clipped.left + radius, found.top + square.top - clipped.top + radius};
}

int CBlemishRemovalFilter::HealSpot(Kernel::CBaseBitmap* bitmap, const CRect& source, const CRect& target)
{
    if (!bitmap || source.Size() != target.Size()) return kNoOutput;
    const CRect bounds = bitmap->GetBounds();
    const CRect common = ((target & bounds) - target.TopLeft()) & ((source & bounds) - source.TopLeft());
    if (common.IsRectEmpty()) return kDone;
    VirUVRoundBrushTip tip(target.Width(), kHardness, 25);
    const Kernel::CPtr<CMemoryBitmap> mask = tip.GetDabBitmap(bitmap->GetBitsPerChannel() == 16 ? 16 : 8);
    if (!BITMAP_CHECK(mask != nullptr)) return kNoOutput;
    const CRect clippedTarget = common + target.TopLeft(), clippedSource = common + source.TopLeft();
    const bool healed =
        m_matchSurroundings
            ? HealWithSurroundings(*bitmap, clippedTarget, clippedSource, mask.get(), common)
            : HealRegion(*bitmap, clippedTarget, *bitmap, clippedTarget, *bitmap, clippedSource, mask.get(), common, false);
    return healed ? kDone : kNoOutput;
}

bool CBlemishRemovalFilter::HealRegion(Kernel::CBaseBitmap& target, const CRect& targetRect,
                                       const Kernel::CBaseBitmap& lowPass, const CRect& lowPassRect,
                                       const Kernel::CBaseBitmap& source, const CRect& sourceRect,
                                       const Kernel::CBaseBitmap* mask, const CRect& maskRect, bool maskSource)
{
    const int sampleBits = target.GetBitsPerChannel();
    const bool formatsFit = BrHealableFormat(target) && BrSameFormat(target, source) && BrSameFormat(target, lowPass) &&
                            (!mask || (mask->HasPixels() && mask->GetBitsPerPixel() == sampleBits));
    const CSize size = targetRect.Size();
    const bool rectsFit = size.cx > 0 && size.cy > 0 && sourceRect.Size() == size && lowPassRect.Size() == size &&
                          BrInside(target, targetRect) && BrInside(source, sourceRect) &&
                          BrInside(lowPass, lowPassRect) && (!mask || (maskRect.Size() == size && BrInside(*mask, maskRect)));
    if (!BITMAP_CHECK(formatsFit && rectsFit)) return false;

    const int radius = size.cx / 3;
    CRasterMemoryBitmap targetLow;
    if (!BrSmoothed(lowPass, lowPassRect, radius, targetLow)) return false;
    // The source's pixels and as much around them as the smoothing reaches: a copy, since the
    // source may be the target itself.
    CRect around = sourceRect;
    around.InflateRect(radius, radius);
    around &= source.GetBounds();
    CRasterMemoryBitmap sourceCopy;
    if (!sourceCopy.Create(around.Width(), around.Height(), source.GetBitsPerPixel(), source.GetColourOrder(), 0))
        return false;
    sourceCopy.BitBlt(0, 0, around.Width(), around.Height(), &source, around.left, around.top);
    const CRect local = sourceRect - around.TopLeft();

    const Kernel::PixelLayout layout = target.GetLayout();
    const int bytes = layout.BytesPerSample(), alpha = layout.alphaIndex, colours = layout.ColourChannels();
    const std::int64_t top = bytes == 1 ? 255 : 65535;
    const auto maskAt = [&](int x, int y) {
        return std::int64_t(ReadSample(mask->GetBits(CPoint(maskRect.left + x, maskRect.top + y)), 0, bytes));
    };
    const auto scale = [&](std::int64_t value, std::int64_t m) {
        return bytes == 1 ? (value * m * 257 + 256) >> 16 : value * m / 65535;
    };
    if (mask && maskSource)
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) {
                BYTE* p = sourceCopy.GetBits(CPoint(local.left + x, local.top + y));
                WriteSample(p, alpha, bytes, unsigned(scale(ReadSample(p, alpha, bytes), maskAt(x, y))));
            }
    CRasterMemoryBitmap sourceLow;
    if (!BrSmoothed(sourceCopy, local, radius, sourceLow)) return false;

    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            const BYTE* src = sourceCopy.GetBits(CPoint(local.left + x, local.top + y));
            const BYTE* srcLow = sourceLow.GetBits(CPoint(x, y));
            const BYTE* tgtLow = targetLow.GetBits(CPoint(x, y));
            BYTE* out = target.GetBits(CPoint(targetRect.left + x, targetRect.top + y));
            std::int64_t weight = ReadSample(src, alpha, bytes);
            if (mask) weight = scale(weight, maskAt(x, y));
            std::int64_t healed[3];
            if (colours == 3) {
                // Samples run blue, green, red: luminance takes them reversed.
                const auto luminance = [&](const BYTE* p) {
                    return std::int64_t(Kernel::GetLuminance(ReadSample(p, 2, bytes), ReadSample(p, 1, bytes),
                                                             ReadSample(p, 0, bytes)));
                };
                const std::int64_t wanted = std::clamp(luminance(src) - luminance(srcLow) + luminance(tgtLow),
                                                       std::int64_t(0), top);
                std::int64_t rgb[3] = {ReadSample(tgtLow, 2, bytes), ReadSample(tgtLow, 1, bytes), ReadSample(tgtLow, 0, bytes)};
                BrSetLuminance(rgb, wanted, top);
                healed[0] = rgb[2], healed[1] = rgb[1], healed[2] = rgb[0];
            } else {
                healed[0] = std::clamp(std::int64_t(ReadSample(tgtLow, 0, bytes)) + ReadSample(src, 0, bytes) -
                                           ReadSample(srcLow, 0, bytes),
                                       std::int64_t(0), top);
            }
            const std::int64_t targetAlpha = ReadSample(out, alpha, bytes);
            for (int c = 0; c < colours; ++c) {
                const std::int64_t sum = weight * top * healed[c] + (top - weight) * targetAlpha * ReadSample(out, c, bytes);
                const std::int64_t value = bytes == 1 ? (sum + (sum >> 7) + 32768) >> 16 : sum / (top * top);
                WriteSample(out, c, bytes, unsigned(std::clamp(value, std::int64_t(0), top)));
            }
        }
    return true;
}

bool CBlemishRemovalFilter::HealWithSurroundings(Kernel::CBaseBitmap& bitmap, const CRect& targetRect,
                                                 const CRect& sourceRect, const Kernel::CBaseBitmap* mask,
                                                 const CRect& maskRect)
{
    if (!BrHealableFormat(bitmap) || !BrInside(bitmap, targetRect) || targetRect.IsRectEmpty() ||
        (mask && (maskRect.Size() != targetRect.Size() || !BrInside(*mask, maskRect))))
        return HealRegion(bitmap, targetRect, bitmap, targetRect, bitmap, sourceRect, mask, maskRect, false);
    // The target and what the smoothing reaches around it.
    const int reach = targetRect.Width() / 3;
    CRect around = targetRect;
    around.InflateRect(reach, reach);
    around &= bitmap.GetBounds();
    CRasterMemoryBitmap lowPass;
    if (!lowPass.Create(around.Width(), around.Height(), bitmap.GetBitsPerPixel(), bitmap.GetColourOrder(), 0))
        return false;
    lowPass.BitBlt(0, 0, around.Width(), around.Height(), &bitmap, around.left, around.top);
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    const int bytes = layout.BytesPerSample(), channels = layout.channels;
    const unsigned half = bytes == 1 ? 128 : 32768;
    const auto covered = [&](int x, int y) {
        return !mask || ReadSample(mask->GetBits(CPoint(maskRect.left + x, maskRect.top + y)), 0, bytes) >= half;
    };
    std::vector<double> sum(size_t(channels), 0.0);
    int count = 0;
    const auto add = [&](CPoint p) {
        const BYTE* pixel = bitmap.GetBits(p);
        for (int c = 0; c < channels; ++c) sum[size_t(c)] += ReadSample(pixel, c, bytes);
        ++count;
    };
    for (int y = 0; y < targetRect.Height(); ++y)
        for (int x = 0; x < targetRect.Width(); ++x)
            if (!covered(x, y)) add(CPoint(targetRect.left + x, targetRect.top + y));
    if (count == 0) {
        CRect ring = targetRect;
        ring.InflateRect(1, 1);
        for (int y = ring.top; y < ring.bottom; ++y)
            for (int x = ring.left; x < ring.right; ++x)
                if (!targetRect.PtInRect(CPoint(x, y)) && bitmap.GetBounds().PtInRect(CPoint(x, y))) add(CPoint(x, y));
    }
    if (count > 0)
        for (int y = 0; y < targetRect.Height(); ++y)
            for (int x = 0; x < targetRect.Width(); ++x) {
                if (!covered(x, y)) continue;
                BYTE* pixel = lowPass.GetBits(CPoint(targetRect.left - around.left + x, targetRect.top - around.top + y));
                for (int c = 0; c < channels; ++c)
                    WriteSample(pixel, c, bytes, unsigned(std::lround(sum[size_t(c)] / count)));
            }
    return HealRegion(bitmap, targetRect, lowPass, targetRect - around.TopLeft(), bitmap, sourceRect, mask, maskRect,
                      false);
}
