/*
 * Heals a list of spots one after another in the same bitmap, so a later spot works on pixels that
 * earlier ones may have changed. The parameters hand their spots to the filter, and Apply turns
 * each into a square, lets FindSource look for a source where none is set, and passes both squares
 * to HealSpot. FindSource relies on the brute-force finder, which compares squares by PatchCost. A
 * source that was found and used is stored in the filter's own list, so a second Apply does not
 * search for it again.
 */
#include "src/filters/BlemishRemovalFilter.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/raster/filters/FilterParamsDefinition.h"
#include "platform/raster/filters/Heal.h"
#include "src/drawingengine/viruv/VirUVRoundBrushTip.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/util/bitmap/Verify.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

using Kernel::ReadSample;

// Accepts four-channel BGR and grey with alpha, each with 8 or 16 bits per channel. Plain 8-bit
// grey is refused here, though PatchCost can compare it.
bool BrHealableFormat(const Kernel::CBaseBitmap& bitmap)
{
    const int order = bitmap.GetColourOrder(), bpp = bitmap.GetBitsPerPixel();
    return bitmap.HasPixels() && ((order == Kernel::ColourOrder::BGR && (bpp == 32 || bpp == 64)) ||
                                  (order == Kernel::ColourOrder::GreyAlpha && (bpp == 16 || bpp == 32)));
}

// Distance, squared, between the integer centres of two rectangles.
std::int64_t BrCentreDistance(const CRect& a, const CRect& b)
{
    const std::int64_t dx = (a.left + a.right) / 2 - (b.left + b.right) / 2;
    const std::int64_t dy = (a.top + a.bottom) / 2 - (b.top + b.bottom) / 2;
    return dx * dx + dy * dy;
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
    // A filter of another class is left untouched, base settings included.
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
    // -1 cannot be mistaken for a cost, since sums of squares are never negative; FindPatch skips
    // such a candidate.
    if (target.Size() != candidate.Size() || (!plainGrey && !BrHealableFormat(bitmap))) return -1;
    const int bytes = plainGrey ? 1 : bitmap.GetBitsPerChannel() / 8, step = bpp / 8, width = target.Width();
    // Alpha is stepped over but not compared. In 64-bit BGR, for example, a sample has 2 bytes, a
    // pixel step is 8 bytes and 3 samples count.
    const int samples = bitmap.GetColourOrder() == Kernel::ColourOrder::BGR ? 3 : 1;
    double sum = 0;
    for (int y = 0; y < target.Height(); ++y) {
        const BYTE* a = bitmap.GetBits(CPoint(target.left, target.top + y));
        const BYTE* b = bitmap.GetBits(CPoint(candidate.left, candidate.top + y));
        // Each row is summed exactly in integers before it joins the double. A 16-bit difference
        // squared is at most 65535 * 65535, about 4.3 billion, so 64 bits leave ample room.
        std::uint64_t row = 0;
        for (int x = 0; x < width; ++x, a += step, b += step)
            for (int c = 0; c < samples; ++c) {
                const std::int64_t d = std::int64_t(ReadSample(a, c, bytes)) - std::int64_t(ReadSample(b, c, bytes));
                row += std::uint64_t(d * d);
            }
        sum += double(row);
        // Checked once per row, and only a sum above the bound stops: a candidate that equals the
        // best so far is summed to the end and can still win the tie in FindPatch.
        if (sum > bound) return sum;
    }
    return sum;
}

CRect CBruteForcePatchFinder::FindPatch(const Kernel::CBaseBitmap& bitmap, const CRect& target)
{
    const int w = target.Width(), h = target.Height(), width = bitmap.Width(), height = bitmap.Height();
    if (w <= 0 || h <= 0 || w > width || h > height) return {};
    // A target 41 pixels wide is searched in steps of 5; below 16 pixels the step is 1 and each
    // place is tried.
    const int sx = std::max(1, w / 8), sy = std::max(1, h / 8);
    // The next place in steps, ending on the last place, where the square touches the edge.
    const auto next = [](int at, int step, int last) { return at < last ? std::min(at + step, last) : last + 1; };
    double best = std::numeric_limits<double>::max();
    CRect winner;
    // With a last place of 12 and a step of 5 the rows are 0, 5, 10 and 12; from 12 the next is
    // 13, which ends the loop.
    for (int y = 0; y <= height - h; y = next(y, sy, height - h)) {
        for (int x = 0; x <= width - w; x = next(x, sx, width - w)) {
            const CRect candidate(x, y, x + w, y + h);
            // The target compared with itself would cost 0 and win, so squares that touch its
            // pixels are passed over.
            if (!(candidate & target).IsRectEmpty()) continue;
            const double cost = PatchCost(bitmap, target, candidate, best);
            if (cost < 0) continue;
            // Among equal costs, common in flat areas, the square nearer to the target wins. The
            // first usable candidate wins by being below the starting maximum, so a tie has a
            // winner to compare with.
            const bool wins = cost < best || (cost == best && !winner.IsRectEmpty() &&
                                              BrCentreDistance(candidate, target) < BrCentreDistance(winner, target));
            if (wins) best = cost, winner = candidate;
        }
        // Reports the rows done in percent; the maximum with 1 avoids a division by zero when the
        // target is as tall as the bitmap. A refusal from the progress object ends the search with
        // the best square so far.
        if (m_progress && !m_progress->SetProgress(int(std::int64_t(y) * 100 / std::max(1, height - h)))) break;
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
        // Works on a copy, so a source that was found enters the list only once healing with it
        // has succeeded.
        BlemishSpot spot = m_spots[size_t(i)];
        // The side is odd so that the spot's pixel is the exact centre: radius 3 gives 7 pixels,
        // from x - 3 up to but not including x + 4. A negative radius counts as 0, a single pixel.
        const int r = std::max(spot.radius, 0), side = 2 * r + 1;
        const CRect target(spot.x - r, spot.y - r, spot.x - r + side, spot.y - r + side);
        // sourceX alone decides whether to search; sourceY is not looked at.
        const bool find = spot.sourceX == -1;
        if (find) {
            const CPoint source = FindSource(*bitmap, CPoint(spot.x, spot.y), r);
            if (source == CPoint(-1, -1)) continue; // nothing to heal from
            spot.sourceX = source.x, spot.sourceY = source.y;
        }
        const CRect source(spot.sourceX - r, spot.sourceY - r, spot.sourceX - r + side, spot.sourceY - r + side);
        // A failed heal is remembered in the result, but the remaining spots are still tried.
        if (HealSpot(bitmap, source, target) != kDone) result = kNoOutput;
        else if (find) SetSpot(i, spot);
        if (IsAborting()) break;
    }
    return result;
}

CPoint CBlemishRemovalFilter::FindSource(const Kernel::CBaseBitmap& bitmap, CPoint centre, int radius)
{
    const CRect square(centre.x - radius, centre.y - radius, centre.x + radius + 1, centre.y + radius + 1);
    // The search compares real pixels only, so a square that reaches over the edge is cut to the
    // part inside the bitmap.
    const CRect clipped = square & bitmap.GetBounds();
    if (clipped.IsRectEmpty()) return {-1, -1};
    const CRect found = CBruteForcePatchFinder(GetProgress()).FindPatch(bitmap, clipped);
    if (found.IsRectEmpty()) return {-1, -1};
    // Undoes the clipping to get the centre of a full square. With centre x 2 and radius 5 the
    // square starts at -3 and the clipped one at 0; a find at 20 gives 20 - 3 - 0 + 5 = 22, whose
    // square starts at 17 and has its column 3 at 20, like the target's at 0.
    return {found.left + square.left - clipped.left + radius, found.top + square.top - clipped.top + radius};
}

int CBlemishRemovalFilter::HealSpot(Kernel::CBaseBitmap* bitmap, const CRect& source, const CRect& target)
{
    if (!bitmap || source.Size() != target.Size()) return kNoOutput;
    const CRect bounds = bitmap->GetBounds();
    // Both squares are clipped in coordinates counted from their own corner, then intersected, so
    // a pixel takes part only if it and its counterpart are in the bitmap. For 11-pixel squares, 3
    // columns cut off the target's left and 2 off the source's right leave columns 3 to 8.
    const CRect common = ((target & bounds) - target.TopLeft()) & ((source & bounds) - source.TopLeft());
    if (common.IsRectEmpty()) return kDone;
    VirUVRoundBrushTip tip(target.Width(), kHardness, 25);
    // The mask has the bitmap's sample depth, and spans the whole unclipped square.
    const Kernel::CPtr<CMemoryBitmap> mask = tip.GetDabBitmap(bitmap->GetBitsPerChannel() == 16 ? 16 : 8);
    if (!BITMAP_CHECK(mask != nullptr)) return kNoOutput;
    // Moves the shared part back into bitmap coordinates for each square. The mask is addressed
    // with the unmoved part, as its origin is the square's corner.
    const CRect clippedTarget = common + target.TopLeft(), clippedSource = common + source.TopLeft();
    const bool healed =
        OndixRaster::HealRegion(*bitmap, clippedTarget, *bitmap, clippedTarget, *bitmap, clippedSource, mask.get(), common);
    return healed ? kDone : kNoOutput;
}
