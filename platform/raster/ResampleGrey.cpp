#include "platform/raster/ResampleGrey.h"

#include "platform/raster/TargetClones.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
// The smallest summed alpha whose colour counts, as in the general path.
constexpr float kVisibleAlpha = 1e-7f;

bool IsFourEightBitWithAlphaLast(const Kernel::CBaseBitmap& bitmap)
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    return layout.channels == 4 && layout.bitsPerChannel == 8 && layout.alphaIndex == 3;
}

// Whether every pixel of the row is opaque with three equal colour samples.
ONDIX_TARGET_CLONES("avx2", "default") bool RowIsOpaqueGrey(const BYTE* row, int count)
{
    std::uint32_t off = 0;
    for (int i = 0; i < count; ++i) {
        std::uint32_t p;
        std::memcpy(&p, row + 4 * i, 4);
        off |= ((p ^ (p >> 8)) & 0xFFFFu) | (~p >> 24);
    }
    return off == 0;
}

// The general path's sample values: byte / 255.
const std::array<float, 256>& Levels()
{
    static const std::array<float, 256> levels = [] {
        std::array<float, 256> l{};
        for (int i = 0; i < 256; ++i) l[size_t(i)] = float(i) / 255.0f;
        return l;
    }();
    return levels;
}

struct GreyScratch {
    std::vector<float> whiteSums; // each output's sum over white: its weights' sum
    std::vector<float> rows;      // the source rows filtered along, one after another
    std::vector<float> colour, alpha;
    std::vector<int> inkBefore; // non-white pixels before each position of a source row
};

GreyScratch& GreyScratchOfThisThread()
{
    static thread_local GreyScratch scratch;
    return scratch;
}

// One source row through the column taps, its first sample only. Outputs whose taps fall on
// white pixels only take the weights' sum, which is what summing the white would give.
void GreyRowPass(const BYTE* row, int count, const CAxisTaps& taps, int outputs, GreyScratch& scratch, float* out)
{
    std::vector<int>& inkBefore = scratch.inkBefore;
    inkBefore.resize(size_t(count) + 1);
    inkBefore[0] = 0;
    for (int i = 0; i < count; ++i) inkBefore[size_t(i) + 1] = inkBefore[size_t(i)] + (row[4 * i] != 0xFF);
    if (inkBefore[size_t(count)] == 0) {
        std::copy_n(scratch.whiteSums.data(), outputs, out);
        return;
    }
    const std::array<float, 256>& levels = Levels();
    for (int x = 0; x < outputs; ++x) {
        const ResampleTap *first = taps.begin(x), *end = taps.end(x);
        if (first != end && inkBefore[size_t((end - 1)->index) + 1] == inkBefore[size_t(first->index)]) {
            out[x] = scratch.whiteSums[size_t(x)];
            continue;
        }
        float sum = 0;
        for (const ResampleTap* t = first; t != end; ++t) sum += levels[row[4 * t->index]] * t->weight;
        out[x] = sum;
    }
}

// sum[j] += row[j] * weight, a product and a sum each, as the general path adds its rows.
ONDIX_TARGET_CLONES("avx2", "default") void AddWeightedGrey(const float* row, float weight, int count, float* sum)
{
    for (int j = 0; j < count; ++j) sum[j] += row[j] * weight;
}

// Summed colour and alpha back to opaque grey pixels, as the general path resolves them.
ONDIX_TARGET_CLONES("avx2", "default") void WriteGrey(const float* colour, const float* alpha, int count, BYTE* row)
{
    for (int i = 0; i < count; ++i) {
        const float a = alpha[i];
        const float v = a > kVisibleAlpha ? std::clamp(colour[i] / a, 0.0f, 1.0f) : 0.0f;
        const std::uint32_t grey = std::uint32_t(int(v * 255.0f + 0.5f));
        const std::uint32_t opacity = std::uint32_t(int(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f));
        const std::uint32_t pixel = grey | grey << 8 | grey << 16 | opacity << 24;
        std::memcpy(row + 4 * i, &pixel, 4);
    }
}

} // namespace

bool ResamplesAsOpaqueGrey(const Kernel::CBaseBitmap& source, const Kernel::CBaseBitmap& target)
{
    if (!IsFourEightBitWithAlphaLast(source) || !IsFourEightBitWithAlphaLast(target)) return false;
    for (int y = 0; y < source.Height(); ++y)
        if (!RowIsOpaqueGrey(source.GetRow(y), source.Width())) return false;
    return true;
}

void ResampleOpaqueGreyRows(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap& target, const CAxisTaps& columns,
                            const CAxisTaps& rows, int top, int bottom)
{
    GreyScratch& scratch = GreyScratchOfThisThread();
    const int sw = source.Width(), tw = target.Width();
    const size_t width = size_t(tw);
    scratch.whiteSums.assign(width, 0.0f);
    for (int x = 0; x < tw; ++x)
        for (const ResampleTap* t = columns.begin(x); t != columns.end(x); ++t) scratch.whiteSums[size_t(x)] += 1.0f * t->weight;
    const int first = rows.FirstIndex(top), last = rows.LastIndex(bottom);
    scratch.rows.resize(width * size_t(last - first + 1));
    for (int y = first; y <= last; ++y)
        GreyRowPass(source.GetRow(y), sw, columns, tw, scratch, scratch.rows.data() + size_t(y - first) * width);
    scratch.colour.resize(width);
    scratch.alpha.resize(width);
    for (int y = top; y < bottom; ++y) {
        std::fill(scratch.colour.begin(), scratch.colour.end(), 0.0f);
        std::fill(scratch.alpha.begin(), scratch.alpha.end(), 0.0f);
        for (const ResampleTap* t = rows.begin(y); t != rows.end(y); ++t) {
            AddWeightedGrey(scratch.rows.data() + size_t(t->index - first) * width, t->weight, tw, scratch.colour.data());
            AddWeightedGrey(scratch.whiteSums.data(), t->weight, tw, scratch.alpha.data());
        }
        WriteGrey(scratch.colour.data(), scratch.alpha.data(), tw, target.GetRow(y));
    }
}
