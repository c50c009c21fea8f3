/*
 * Fills three histograms from one bitmap, reading channels 2, 1 and 0 in turn, or channel 0 each
 * time when there are fewer than three.
 */
#include "src/filterdialogs/base/ColourHistograms.h"

#include "src/util/bitmap/LockedBitmap.h"

std::array<CLevelsEffect::Histogram, 3> ColourHistograms(const LockedBitmap& source)
{
    std::array<CLevelsEffect::Histogram, 3> histograms{};
    const bool colour = source.GetChannels() >= 3;
    // Bitmaps hold blue, green, red in that order.
    for (int c = 0; c < 3; ++c) source.GetChannelHistogram(histograms[size_t(c)].data(), colour ? 2 - c : 0, 1);
    return histograms;
}
