#pragma once
// The session's histogram: counts of the channel levels of a picture and their normalised
// values, laid out as the histogram control reads them: four groups of 256 for RGB and grey
// pictures (red, green, blue and the per-level minimum of the three; a grey level counts in
// the first three), four groups of 128 for CMYK pictures (cyan, magenta, yellow, black; each
// ink level v in bin v x 100 / 256 of its own group). Level 0 is never counted; 16-bit
// channels count by their high byte, so only values above 255.
#include "platform/kernel/BaseBitmap.h"

#include <array>
#include <cstdint>

namespace OndixCorvane {

constexpr int kHistogramValues = 1024;
constexpr int kHistogramInkBins = 128;
constexpr int kHistogramInkLevels = 100;

struct HistogramCounts {
    std::array<std::uint32_t, kHistogramValues> bins{};
    bool cmyk = false;
};

// Adds every pixel of the bitmap to the counts; false, nothing counted, for a bitmap whose
// pixels have no iterator.
bool AccumulateHistogram(const Kernel::CBaseBitmap& bitmap, HistogramCounts& counts);

// The counts scaled for drawing: by the largest bin, or by four times the mean of the non-zero
// bins when that is less than a quarter of the largest (a single spike then does not flatten
// the rest). Values past the groups in use are 0.
std::array<double, kHistogramValues> NormaliseHistogram(const HistogramCounts& counts);

} // namespace OndixCorvane
