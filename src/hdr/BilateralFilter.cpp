/*
 * Smooths 16-bit grey pictures by averaging a square window in which values close to the centre's
 * weigh most. Apply and Do check their arguments and leave the work to Render, which keeps a
 * histogram of the window and updates it as the window moves. BilateralSmooth brings this to float
 * planes: it converts to a 16-bit source, lets each task filter one row band into a shared
 * destination, and converts back. The tasks only read the source, and each has its own filter and
 * histogram, so they share no changing state but the destination, where their bands differ.
 */
#include "src/hdr/BilateralFilter.h"

#include "src/hdr/FloatPlane.h"
#include "src/hdr/HdrThread.h"

#include "platform/parlane/Parlane.h"
#include "platform/raster/RasterMemoryBitmap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kBilateralBins = 256;
// Must match the bin count: a 16-bit value shifted by 8 gives 0 to 255.
constexpr int kBilateralBinShift = 8;
// A share of the full value range, here 0.05 * 256 = 12.8 bins.
constexpr double kBilateralRangeSigma = 0.05;

// Weights by bin distance, ending before the first below 2^−16.
const std::vector<float>& RangeWeights()
{
    // Built once, on first use; the language makes this initialisation safe among parallel tasks.
    // The weight at distance 60 is the last above the limit, so the table has 61 entries.
    static const std::vector<float> weights = [] {
        std::vector<float> w;
        for (int d = 0; d < kBilateralBins; ++d) {
            const float v = float(std::exp(-std::pow(d / double(kBilateralBins), 2) / (2 * kBilateralRangeSigma * kBilateralRangeSigma)));
            if (v < std::ldexp(1.0f, -16)) break;
            w.push_back(v);
        }
        return w;
    }();
    return weights;
}

// Positions outside the picture repeat its edge pixels. A window may thus hang over the border,
// and a sample leaves the histogram by the same rule that brought it in.
inline uint16_t Sample(const Kernel::CBaseBitmap& b, int x, int y)
{
    return reinterpret_cast<const uint16_t*>(b.GetRow(std::clamp(y, 0, b.Height() - 1)))[std::clamp(x, 0, b.Width() - 1)];
}

} // namespace

bool CBilateralFilter::HandlesFormat(const Kernel::CBaseBitmap& bitmap) const
{
    return bitmap.GetBitsPerPixel() == 16 && bitmap.GetColourOrder() == Kernel::ColourOrder::Grey;
}

int CBilateralFilter::Apply(const FilterParamBlock& block)
{
    if (!block.output || !block.output->HasPixels()) return kNoOutput;
    if (!HandlesFormat(*block.output)) return kBadFormat;
    // A given rectangle is not clipped here, so it must lie inside the output.
    const CRect rect = block.renderRect.IsRectEmpty() ? block.output->GetBounds() : block.renderRect;
    if (block.input) return Render(*block.input, *block.output, rect);
    // Filtering in place needs a copy, since Render still reads neighbours after their pixels have
    // been written.
    CRasterMemoryBitmap copy;
    if (!copy.Create(block.output->Width(), block.output->Height(), 16, Kernel::ColourOrder::Grey, 0)) return kNoOutput;
    copy.BitBlt(0, 0, copy.Width(), copy.Height(), block.output, 0, 0);
    return Render(copy, *block.output, rect);
}

// Unlike Apply, this demands an input and clips the rectangle. An empty intersection counts as
// success, a stopped run as failure.
bool CBilateralFilter::Do(const FilterParamBlock& block, const O2DLtGeneral&)
{
    if (!block.input || !block.output || !HandlesFormat(*block.output)) return false;
    return Render(*block.input, *block.output, block.rectNow & block.output->GetBounds()) == kDone;
}

// Walks the rectangle in a serpentine, down one column and up the next, so that each move swaps
// only one row or column of 2R + 1 samples. The source must not change meanwhile: samples are read
// again on removal and must fall in the bin they were added to.
int CBilateralFilter::Render(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap& dest, const CRect& rect)
{
    const int R = m_radius;
    if (R < 1 || rect.IsRectEmpty()) return kDone;
    const std::vector<float>& weights = RangeWeights();
    const int reach = int(weights.size()) - 1;
    std::array<int, kBilateralBins> histogram{};
    auto addRow = [&](int y, int x0, int x1, int sign) {
        for (int x = x0; x <= x1; ++x) histogram[Sample(source, x, y) >> kBilateralBinShift] += sign;
    };
    auto addColumn = [&](int x, int y0, int y1, int sign) {
        for (int y = y0; y <= y1; ++y) histogram[Sample(source, x, y) >> kBilateralBinShift] += sign;
    };
    for (int y = rect.top - R; y <= rect.top + R; ++y) addRow(y, rect.left - R, rect.left + R, 1);

    const int rows = rect.Height();
    int y = rect.top, dy = 1;
    for (int x = rect.left; x < rect.right; ++x) {
        for (int n = 0; n < rows; ++n) {
            const int centre = Sample(source, x, y) >> kBilateralBinShift;
            double sum = 0, norm = 0;
            // The centre pixel is itself in the window with weight 1, so norm cannot be zero.
            for (int k = std::max(0, centre - reach); k <= std::min(kBilateralBins - 1, centre + reach); ++k) {
                if (!histogram[size_t(k)]) continue;
                const double w = double(histogram[size_t(k)]) * weights[size_t(std::abs(k - centre))];
                // A bin counts as its lower end: bin 128 stands for 32767.5, which a flat area
                // rounds to 32768.
                sum += w * (k * 65535.0 / kBilateralBins);
                norm += w;
            }
            reinterpret_cast<uint16_t*>(dest.GetRow(y))[x] = uint16_t(std::min(65535.0, std::floor(sum / norm + 0.5)));
            // No slide after the last row, so y stays where the next column starts.
            if (n + 1 < rows) {
                // With R = 2, y = 10 and dy = 1 the window covers rows 8 to 12: row 8 leaves and
                // row 13 enters. Going up, row 12 leaves and row 7 enters.
                addRow(y - dy * R, x - R, x + R, -1);
                addRow(y + dy * (R + 1), x - R, x + R, 1);
                y += dy;
            }
        }
        if (x + 1 < rect.right) {
            addColumn(x - R, y - R, y + R, -1);
            addColumn(x + R + 1, y - R, y + R, 1);
            dy = -dy;
        }
        // Asked once per column; the columns finished by then stay written.
        if (!ReportProgress(x - rect.left + 1, rect.Width()) || IsAborting()) return kAborted;
    }
    return kDone;
}

bool CHdrEffectFilterProgress::IsCancelRequested()
{
    return m_worker && m_worker->IsAborting();
}

namespace {

struct BilateralRecord : Parlane_basedata {
    BilateralRecord(int i, int n) : Parlane_basedata(i, n) {}
    const Kernel::CBaseBitmap* source;
    Kernel::CBaseBitmap* dest;
    int radius;
    const CHdrThread* worker;
};

class BilateralTask : public Parlane_basetask {
public:
    void run(Parlane_basedata* data) override
    {
        auto* r = static_cast<BilateralRecord*>(data);
        const ParlaneRowBand band = ParlaneRowBandOf(*r, r->source->Height());
        // An empty band must end here, because Apply takes an empty rectangle to mean the whole
        // output.
        if (band.bottom <= band.top) return;
        CBilateralFilter filter(r->radius);
        CHdrEffectFilterProgress progress(r->worker);
        filter.SetProgress(&progress);
        FilterParamBlock block;
        block.input = const_cast<Kernel::CBaseBitmap*>(r->source);
        block.output = r->dest;
        block.renderRect = CRect(0, band.top, r->source->Width(), band.bottom);
        filter.Apply(block);
    }
};

Kernel::CPtr<Kernel::CBaseBitmap> CreateGrey16(int width, int height)
{
    Kernel::CPtr<CRasterMemoryBitmap> b(new CRasterMemoryBitmap);
    if (!b->Create(width, height, 16, Kernel::ColourOrder::Grey, 0)) return nullptr;
    return Kernel::CPtr<Kernel::CBaseBitmap>(b.get());
}

} // namespace

namespace HdrPlanes {

void BilateralSmooth(Kernel::CBaseBitmap& plane, int radius, const CHdrThread* worker)
{
    const int width = plane.Width(), height = plane.Height();
    Kernel::CPtr<Kernel::CBaseBitmap> source = CreateGrey16(width, height), dest = CreateGrey16(width, height);
    if (!source || !dest || radius < 1) return;
    // Rounds to the nearest 16-bit step and holds values outside 0 to 1 at the ends: 0.5 becomes
    // 32768, 1.2 becomes 65535.
    for (int y = 0; y < height; ++y) {
        const float* in = FloatRow(plane, y);
        auto* out = reinterpret_cast<uint16_t*>(source->GetRow(y));
        for (int x = 0; x < width; ++x)
            out[x] = uint16_t(std::clamp(std::floor(double(in[x]) * 65535 + 0.5), 0.0, 65535.0));
    }
    static Parlane_graph_params params(Parlane_global_pools::static_pool(), 64, 64, false);
    static BilateralTask task;
    const int ops = params.optimumthreads(width, height);
    ParlaneRunOps(params, task, ops, [&](int i) {
        auto* r = new BilateralRecord(i, ops);
        r->source = source.get();
        r->dest = dest.get();
        r->radius = radius;
        r->worker = worker;
        return r;
    });
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const uint16_t*>(dest->GetRow(y));
        float* out = FloatRow(plane, y);
        // 65537 / 2^32 is almost exactly 1 / 65535, so 65535 returns as 1.0 in a float.
        for (int x = 0; x < width; ++x) out[x] = float(double(in[x]) * 65537 / 4294967296.0);
    }
}

} // namespace HdrPlanes
