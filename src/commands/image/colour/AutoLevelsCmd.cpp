/*
 * Finds the darkest and brightest values that matter in the edit target and hands them to a Levels
 * filter, which does the actual pixel work. Do works out the area to measure and the matching part
 * of the selection mask, MeasureLevels fills weighted histograms from them, and ClipPoints reduces
 * each histogram to a low and a high point. Do then puts the points into Levels parameters and
 * runs an effect command nested in this one. The area and the mask area are in different
 * coordinates but must describe the same pixels.
 */
#include "src/commands/image/colour/AutoLevelsCmd.h"

#include "platform/common/ResString.h"
#include "platform/raster/filters/LevelsParams.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/edit/effect/EffectFilterCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/filters/FilterStrings.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"

#include <vector>

IMPLEMENT_SERIAL(CAutoLevelsCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {

constexpr UINT kIdsAutoLevels = 850;
constexpr UINT kIdsAutoContrast = 851;
// The share of the measured pixels left out at each end of a histogram.
constexpr double kLevelsClip = 0.005;

using LevelsHistogram = std::array<double, 256>;

// Walks in from each end until the running sum passes the clipped share. With a total of 1000 the
// limit is 5: if values 0 and 1 hold 3 each, the sum is 3, then 6, so low is 1. Low cannot pass
// high, but both are equal when a single value holds all the weight.
LevelsPoints ClipPoints(const LevelsHistogram& histogram)
{
    double total = 0;
    for (double h : histogram) total += h;
    LevelsPoints points;
    // Nothing measured, as when the area is empty, leaves the points at 0 and 255.
    if (total <= 0) return points;
    double seen = 0;
    for (int i = 0; i < 256; ++i)
        if ((seen += histogram[size_t(i)]) > total * kLevelsClip) {
            points.low = i;
            break;
        }
    seen = 0;
    for (int i = 255; i >= 0; --i)
        if ((seen += histogram[size_t(i)]) > total * kLevelsClip) {
            points.high = i;
            break;
        }
    return points;
}

// The value of a channel of a pixel, scaled to 0 to 255.
int LevelsSample(const BYTE* pixel, int channel, int bitsPerChannel)
{
    // The high byte is enough for 256 histogram bins: 0xABCD counts as 0xAB.
    if (bitsPerChannel == 16) return reinterpret_cast<const WORD*>(pixel)[channel] >> 8;
    return pixel[channel];
}

// The selection's coverage of a mask pixel, 0 to 1; masks of 16-bit images hold two bytes a pixel.
double MaskWeight(const LockedBitmap& mask, CPoint point)
{
    const BYTE* row = mask.GetRow(point.y);
    // The mask's own depth decides how it is read, so a mask and a bitmap of different depths can
    // be combined. Full coverage is 1 either way: 65535 / 65535 or 255 / 255.
    if (mask.GetBitsPerPixel() == 16) return reinterpret_cast<const WORD*>(row)[point.x] / 65535.0;
    return row[point.x] / 255.0;
}

} // namespace

MeasuredLevels MeasureLevels(const LockedBitmap& bitmap, const CRect& area, const LockedBitmap* mask,
                             const CRect& maskArea)
{
    MeasuredLevels result;
    const int channels = bitmap.GetChannels();
    const int bits = bitmap.GetBitsPerChannel();
    const int bytesPerPixel = bitmap.GetBytesPerPixel();
    // Colour bitmaps hold blue, green, red (then alpha); grey ones the grey first.
    const bool colour = channels >= 3;
    result.channels = colour ? 3 : 1;
    std::array<LevelsHistogram, 3> histograms{};
    LevelsHistogram luminance{};
    // Only the loop is limited to the bitmap. The mask position below still counts from the
    // unclipped area, otherwise clipping at the left or top would shift the mask against the
    // pixels.
    const CRect clipped = area & bitmap.GetBounds();
    for (int y = clipped.top; y < clipped.bottom; ++y) {
        const BYTE* row = bitmap.GetRow(y);
        for (int x = clipped.left; x < clipped.right; ++x) {
            double weight = 1.0;
            if (mask) {
                // With area.left 4 and maskArea.left 0, column 4 reads mask column 0 and column 11
                // reads mask column 7. A position outside the mask counts as not selected.
                const CPoint m(x - area.left + maskArea.left, y - area.top + maskArea.top);
                if (!mask->GetBounds().PtInRect(m)) continue;
                weight = MaskWeight(*mask, m);
                if (weight <= 0) continue;
            }
            const BYTE* pixel = row + x * bytesPerPixel;
            if (!colour) {
                const int grey = LevelsSample(pixel, 0, bits);
                histograms[0][size_t(grey)] += weight;
                luminance[size_t(grey)] += weight;
                continue;
            }
            const int red = LevelsSample(pixel, 2, bits), green = LevelsSample(pixel, 1, bits),
                      blue = LevelsSample(pixel, 0, bits);
            histograms[0][size_t(red)] += weight;
            histograms[1][size_t(green)] += weight;
            histograms[2][size_t(blue)] += weight;
            // The three factors add up to 1, so white gives 255.5, cut to 255, and the index stays
            // inside the histogram.
            luminance[size_t(int(0.299 * red + 0.587 * green + 0.114 * blue + 0.5))] += weight;
        }
    }
    for (int c = 0; c < result.channels; ++c) result.channel[size_t(c)] = ClipPoints(histograms[size_t(c)]);
    result.luminance = ClipPoints(luminance);
    return result;
}

const CParamSchema<CAutoLevelsCmd>& CAutoLevelsCmd::Schema()
{
    static const CParamSchema<CAutoLevelsCmd> schema(10, {ParamField<&CAutoLevelsCmd::m_contrast>("Contrast", 0)});
    return schema;
}

std::string CAutoLevelsCmd::GetDescription(int) const
{
    return OCResString(m_contrast == 0 ? kIdsAutoLevels : kIdsAutoContrast, FilterStrings::Module()).str();
}

int CAutoLevelsCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    const LockedBitmap* edit = document && document->GetActiveLayer() ? document->GetEditBitmap() : nullptr;
    if (!edit) return CmdResult::NothingDone;
    // The edit opens only after the early return, so it is closed by the single EndEdit at the
    // end.
    document->BeginEdit();
    const CRect target = document->GetEditTargetBounds();
    CRect area(CPoint(0, 0), target.Size());
    const LockedBitmap* mask = nullptr;
    CRect maskArea;
    const CRegion* selection = document->GetSelectionRegion();
    if (selection && !selection->IsEmpty()) {
        const CRect bounds = selection->GetBounds();
        // Both rectangles are in document coordinates; taking off the target's corner gives bitmap
        // coordinates, taking off the selection's corner gives mask coordinates. With the target
        // at (10, 0) and the selection at (12, 2), the area starts at (2, 2) and the mask area at
        // (0, 0). If they don't overlap, nothing is measured and the points stay at 0 and 255.
        const CRect both = bounds & target;
        mask = selection->GetBitmap();
        area = both - target.TopLeft();
        maskArea = both - bounds.TopLeft();
    }
    const MeasuredLevels measured = MeasureLevels(*edit, area, mask, maskArea);

    // Levels channel 0 touches every colour channel, 1 to 3 red, green and blue alone.
    auto params = std::make_unique<CLevelsParams>(FilterType::Levels);
    const auto set = [&params](int channel, LevelsPoints points) {
        params->SetInput1(channel, points.low);
        params->SetInput2(channel, points.high);
    };
    // Grey has just one measured channel, so it goes through channel 0 in both modes.
    if (m_contrast != 0 || measured.channels == 1) {
        set(0, m_contrast != 0 ? measured.luminance : measured.channel[0]);
    } else {
        for (int c = 0; c < 3; ++c) set(c + 1, measured.channel[size_t(c)]);
    }
    // The parameters move into the effect command here, so they have to be complete by now.
    Kernel::CPtr<CCmd> effect(new CEffectFilterCmd(std::move(params)));
    effect->SetInteractive(false);
    RunNested(*document, effect);
    document->EndEdit();
    return CmdResult::Done;
}
