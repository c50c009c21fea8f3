/*
 * Splits a picture into two labels by minimum cuts, from a coarse copy to the full size. SetImage
 * builds a pyramid of halved pictures and, for each level, a table that turns a colour difference
 * into a link weight. Segment shrinks the given labels to match, cuts the coarsest level, then
 * enlarges each answer and cuts again in a band of it at the next finer level. CutLevel makes one
 * graph node of each band pixel, ties it to its neighbours and to the two sides, and writes the
 * sides back as labels.
 */
#include "src/smartselect/GraphCut.h"

#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/Resampler.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Far above what a pixel's links can add up to: with smoothness at most 1 a link weighs at most
// 250, so eight weigh 2000. Cutting the links is therefore cheaper than turning a labelled pixel.
constexpr float kKnownCapacity = 100000.0f;
constexpr int kEdgeSamples = 1000;
// A flat picture has no colour differences at all; its sum is floored so that β stays finite.
constexpr float kLeastDifferenceSum = 1e-6f;

bool IsSegmentable(const Kernel::PixelLayout& layout)
{
    return layout.IsValid() && (layout.bitsPerChannel == 8 || layout.bitsPerChannel == 16) &&
           (layout.ColourChannels() == 3 || layout.ColourChannels() == 1);
}

int ReadChannels(const Kernel::PixelLayout& layout) { return layout.ColourChannels() == 3 ? 3 : 1; }

// Squared colour distance between two pixels over the read channels.
std::int64_t SquaredDistance(const BYTE* p, const BYTE* q, int channels, int bytesPerSample)
{
    // Needs 64 bits: three 16-bit channels can reach about 12.9 billion.
    std::int64_t sum = 0;
    for (int c = 0; c < channels; ++c) {
        const std::int64_t d =
            std::int64_t(Kernel::ReadSample(p, c, bytesPerSample)) - Kernel::ReadSample(q, c, bytesPerSample);
        sum += d * d;
    }
    return sum;
}

// Quantisation of squared distances: the tables cover them in steps of 2^shift.
int DistanceShift(int bitsPerChannel) { return bitsPerChannel == 16 ? 14 : 6; }

const std::vector<float>& LikelihoodTable()
{
    // Built once, on the first call, and shared by all GraphCut objects.
    static const std::vector<float> table = [] {
        std::vector<float> t(std::size_t(GraphCut::kLikelihoodSize) * GraphCut::kLikelihoodSize);
        for (int i = 0; i < GraphCut::kLikelihoodSize; ++i)
            for (int j = 0; j < GraphCut::kLikelihoodSize; ++j) {
                // The small constants keep the ratio finite and above 0 when a share is 0. Equal
                // shares give 0.5, and a share 32 times the other gives about 0.67, since 32 to
                // the power 0.2 is 2. Swapping the two indices gives the rest up to 1.
                const double ratio = (i / 4000.0 + 0.000001) / (j / 4000.0 + 0.000001);
                t[std::size_t(i) * GraphCut::kLikelihoodSize + std::size_t(j)] = float(1.0 / (1.0 + std::pow(ratio, -0.2)));
            }
        return t;
    }();
    return table;
}

// A count's share of its histogram on the likelihood table's scale (0 to 3999). The norm is 0
// for an empty side; a count below 0 or a share that is not a number counts as none.
int LikelihoodIndex(int count, float norm)
{
    // 50 pixels out of 200 come to 999.999 and so to index 999.
    const float scaled = 4000.0f * float(count) * norm;
    if (!(scaled > 0)) return 0;
    return scaled < float(GraphCut::kLikelihoodSize - 1) ? int(scaled) : GraphCut::kLikelihoodSize - 1;
}

// The weight of the opposite label's data term on the coarsest level: 0.3 / v + 0.9. At the
// highest tolerance (1) the other side weighs 1.2 times the stroke's, at the default (0.5) 1.5
// times, so that by default a single dab grows over the colours it holds about eight times
// (1.5^5 on the likelihood table's scale) more often than the rest of the picture; towards 0 the
// other side's weight grows without bound and the stroke keeps to its own pixels.
float CoarseDataWeight(float tolerance) { return 0.3f / std::max(tolerance, 0.000001f) + 0.9f; }

// 0.999999 / total, so that a count of the whole total stays below 4000; 0 for no total.
float HistogramNorm(int total) { return total > 0 ? float(1.0 / total * 0.999999) : 0.0f; }

} // namespace

// The likelihood table (64 MB) is built when a first cut needs it, not when the tool is made.
GraphCut::GraphCut() : m_allocator(std::make_unique<TrimapAllocator>()) {}

GraphCut::~GraphCut() { ReleaseImage(); }

int GraphCut::LevelsFor(std::int64_t area)
{
    int levels = 1;
    // A further level halves both sides and so quarters the area; levels are added until the
    // coarsest is within kMaxLevelArea.
    for (; area > kMaxLevelArea; area /= 4) ++levels;
    return levels;
}

float GraphCut::Likelihood(int i, int j) { return LikelihoodTable()[std::size_t(i) * kLikelihoodSize + std::size_t(j)]; }

int GraphCut::ColourBin(const BYTE* pixel, const Kernel::PixelLayout& layout)
{
    const int bytes = layout.BytesPerSample();
    // Keeps the top 5 bits of a sample, 0 to 31, for either depth. The 8-bit samples 200, 100 and
    // 50 become 25, 12 and 6, giving bin (6 * 32 + 12) * 32 + 25 = 6553. Histograms passed to
    // Segment must be counted with these bins, as CutLevel looks them up directly.
    const int k = layout.bitsPerChannel == 16 ? 11 : 3;
    if (ReadChannels(layout) == 1) return int(Kernel::ReadSample(pixel, 0, bytes) >> k);
    const int c0 = int(Kernel::ReadSample(pixel, 0, bytes) >> k);
    const int c1 = int(Kernel::ReadSample(pixel, 1, bytes) >> k);
    const int c2 = int(Kernel::ReadSample(pixel, 2, bytes) >> k);
    return (c2 * 32 + c1) * 32 + c0;
}

bool GraphCut::SetImage(const Kernel::CPtr<Kernel::CBaseBitmap>& image)
{
    // Released before the checks, so a refused picture leaves no earlier one behind and Segment
    // then returns at once.
    ReleaseImage();
    if (!image || !image->HasPixels() || !IsSegmentable(image->GetLayout())) return false;
    m_pyramid.push_back(image);
    const int levels = LevelsFor(std::int64_t(image->Width()) * image->Height());
    while (int(m_pyramid.size()) < levels) {
        const Kernel::CBaseBitmap& finer = *m_pyramid.back();
        const int w = (finer.Width() + 1) / 2, h = (finer.Height() + 1) / 2;
        // A level that would be too small, or that cannot be made, ends the pyramid early; Segment
        // limits its levels to those that exist.
        if (w < kMinLevelSide || h < kMinLevelSide) break;
        Kernel::CPtr<CRasterMemoryBitmap> coarser(new CRasterMemoryBitmap);
        if (!coarser->Create(w, h, finer.GetBitsPerPixel(), finer.GetColourOrder(), 0) ||
            !coarser->Resample(&finer, ResampleMode::Bilinear))
            break;
        m_pyramid.push_back(coarser);
    }
    for (const auto& level : m_pyramid) BuildEdgeTable(*level);
    return true;
}

void GraphCut::ReleaseImage()
{
    // Pictures and edge tables are paired by level number, so they are cleared together.
    m_pyramid.clear();
    m_edgeTables.clear();
}

void GraphCut::BuildEdgeTable(const Kernel::CBaseBitmap& level)
{
    const Kernel::PixelLayout layout = level.GetLayout();
    const int channels = ReadChannels(layout), bytes = layout.BytesPerSample();
    const int w = level.Width(), h = level.Height();
    // β from the mean squared difference of right and lower neighbours at fixed-seed samples.
    std::minstd_rand random(123);
    float sum = 0;
    for (int n = 0; n < kEdgeSamples; ++n) {
        // Samples keep off the border where the side allows it, so x is 1 to w - 2 and the right
        // neighbour exists. The fixed seed makes the same picture give the same table again.
        const int x = w > 2 ? int(random() % unsigned(w - 2)) + 1 : 0;
        const int y = h > 2 ? int(random() % unsigned(h - 2)) + 1 : 0;
        const BYTE* p = level.GetBits(CPoint(x, y));
        if (x + 1 < w) sum += float(SquaredDistance(p, level.GetBits(CPoint(x + 1, y)), channels, bytes));
        if (y + 1 < h) sum += float(SquaredDistance(p, level.GetBits(CPoint(x, y + 1)), channels, bytes));
    }
    // With two differences for each of 1000 samples this is 1 over their mean, so an average
    // difference gets a weight of about exp(-1), or 0.37.
    const double beta = 2000.0 / std::max(sum, kLeastDifferenceSum);
    const int shift = DistanceShift(layout.bitsPerChannel);
    const std::int64_t maxSample = (std::int64_t(1) << layout.bitsPerChannel) - 1;
    // Covers the largest possible difference, so CutLevel can index without a check. Three 8-bit
    // channels reach 195,075, which shifted by 6 is 3048, so the table has 3049 entries.
    const std::size_t size = std::size_t((channels * maxSample * maxSample) >> shift) + 1;
    std::vector<float> table(size);
    for (std::size_t i = 0; i < size; ++i) table[i] = float(std::exp(-beta * double(1 << shift) * double(i)));
    m_edgeTables.push_back(std::move(table));
}

void GraphCut::Segment(const Trimap& input, int a, const int* histogramA, int totalA, int c, const int* histogramB,
                       int totalB, const CRect& bounds, float smoothness, float tolerance, Trimap* output)
{
    if (m_pyramid.empty()) return;
    m_histogramA = histogramA;
    m_histogramB = histogramB;
    m_normA = HistogramNorm(totalA);
    m_normB = HistogramNorm(totalB);
    const CRect box(bounds);
    // The bounds serve just to choose the number of levels; they do not limit where the cut may
    // go.
    const std::int64_t area = std::int64_t(std::min<int>(box.Height(), input.GetHeight())) *
                              std::min<int>(box.Width(), input.GetWidth());
    const int levels = std::min(LevelsFor(area), GetLevelCount());
    // Smoothness 0 gives 2.5, 0.5 gives 126.25 and 1 gives 250.
    const float lambda = smoothness * 247.5f + 2.5f;
    const float coarseWeight = CoarseDataWeight(tolerance);

    std::vector<const Trimap*> trimaps{&input};
    for (int k = 1; k < levels; ++k) {
        const Trimap& finer = *trimaps.back();
        Trimap* coarser = m_allocator->Acquire((finer.GetWidth() + 1) / 2, (finer.GetHeight() + 1) / 2);
        finer.Downscale(2, coarser);
        trimaps.push_back(coarser);
    }
    // CutLevel writes into its map, so it gets a copy; with a single level the last entry is the
    // caller's own input.
    Trimap* work = m_allocator->Clone(*trimaps.back());
    CutLevel(levels - 1, a, lambda, coarseWeight, work);
    for (int k = levels - 2; k >= 0; --k) {
        Trimap* band = work->MakeUnknownBand(1, m_allocator.get());
        m_allocator->Release(work);
        const Trimap& known = *trimaps[std::size_t(k)];
        // The finer size is passed because doubling can overshoot: a width of 5 shrinks to 3,
        // which doubles to 6.
        work = band->Upscale(2, known.GetWidth(), known.GetHeight(), m_allocator.get());
        m_allocator->Release(band);
        // The finer level's own labels go back over the enlarged answer, as thin marks may have
        // lost their exact shape on the way down and up.
        work->CopyLabel(known, c, nullptr);
        work->CopyLabel(known, a, nullptr);
        // The tolerance acts on the coarsest level alone; here both sides weigh the same.
        CutLevel(k, a, lambda, 1.0f, work);
    }
    int y = 0, x = 0, end = 0, label = 0;
    while (work->NextRun(&y, &x, &end, &label)) {
        // Only runs of label a are written, so the other cells of the output keep what the caller
        // put there.
        if (label == a) output->SetRun(x, y, end - x, a);
        x = end;
    }
    m_allocator->Release(work);
    // Entry 0 is the caller's input and does not go back to the allocator. The cast is valid
    // because the others were acquired above as non-const maps.
    for (std::size_t k = 1; k < trimaps.size(); ++k) m_allocator->Release(const_cast<Trimap*>(trimaps[k]));
    m_histogramA = m_histogramB = nullptr;
}

void GraphCut::CutLevel(int level, int a, float lambda, float dataWeight, Trimap* work)
{
    const int opposite = a == TrimapForeground ? TrimapBackground : TrimapForeground;
    const Kernel::CBaseBitmap& bitmap = *m_pyramid[std::size_t(level)];
    const std::vector<float>& edges = m_edgeTables[std::size_t(level)];
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    const int channels = ReadChannels(layout), bytes = layout.BytesPerSample();
    const int shift = DistanceShift(layout.bitsPerChannel);
    const int w = std::min(bitmap.Width(), work->GetWidth()), h = std::min(bitmap.Height(), work->GetHeight());

    Trimap* band = work->MakeUnknownBand(1, m_allocator.get());
    Trimap* index = m_allocator->Acquire(band->GetWidth(), band->GetHeight());
    std::int64_t nodes = 0;
    int y = 0, x = 0, end = 0;
    while (band->NextUnknownRun(&y, &x, &end)) {
        // A run is labelled with the node number of its first pixel plus 1, so that it differs
        // from 0, the label of cells without a node. Runs of 5 and 3 pixels get 1 and 6.
        index->SetRun(x, y, end - x, int(nodes + 1));
        nodes += end - x;
        x = end;
    }
    m_graph.Reserve(nodes);
    static constexpr CPoint kNeighbours[] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
    y = x = end = 0;
    // BeginNode takes no number, so this walk must visit the pixels in the order that numbered
    // them above.
    while (band->NextUnknownRun(&y, &x, &end)) {
        for (int px = x; px < end; ++px) {
            m_graph.BeginNode();
            const bool inside = px < w && y < h;
            const BYTE* pixel = inside ? bitmap.GetBits(CPoint(px, y)) : nullptr;
            for (const CPoint& step : kNeighbours) {
                const int nx = px + step.x, ny = y + step.y;
                if (!inside || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                const int j = index->GetIndex(nx, ny);
                if (j < 0) continue;
                const std::int64_t d2 = SquaredDistance(pixel, bitmap.GetBits(CPoint(nx, ny)), channels, bytes);
                // Similar colours get a heavy link and a strong colour edge a light one, so the
                // cut prefers to run along edges. Diagonal neighbours weigh the same as straight
                // ones. The pixel at the other end adds its own arc of equal weight.
                m_graph.AddArc(j, lambda * edges[std::size_t(d2 >> shift)]);
            }
            const int label = work->GetLabel(px, y);
            if (label == a) {
                m_graph.SetTerminals(kKnownCapacity, 0);
            } else if (label == opposite) {
                m_graph.SetTerminals(0, kKnownCapacity);
            } else if (label == TrimapExcluded || !inside) {
                // Gets no pull to either side. This case must come before the last one, which
                // reads the pixel, and that is null outside the bitmap.
                m_graph.SetTerminals(0, 0);
            } else {
                const int bin = ColourBin(pixel, layout);
                const int i = LikelihoodIndex(m_histogramA[bin], m_normA);
                const int k = LikelihoodIndex(m_histogramB[bin], m_normB);
                // The source side stands for label a. A colour equally common in both histograms
                // pulls 0.5 each way; on the coarsest level at tolerance 0.5 the other side's pull
                // becomes 0.75, so such a pixel leans away from a.
                m_graph.SetTerminals(Likelihood(i, k), dataWeight * Likelihood(k, i));
            }
        }
        x = end;
    }
    m_graph.Finish();
    m_graph.MaxFlow();

    // Stretches of pixels on one side are written as one run each.
    std::int64_t node = 0;
    // Visits the nodes in numbering order once more. The band is a separate map, so writing to
    // work does not disturb the walk.
    y = x = end = 0;
    while (band->NextUnknownRun(&y, &x, &end)) {
        int stretch = x;
        bool side = m_graph.IsSourceSide(node);
        for (int px = x; px < end; ++px, ++node) {
            const bool here = m_graph.IsSourceSide(node);
            if (here == side) continue;
            work->SetRun(stretch, y, px - stretch, side ? a : opposite);
            stretch = px;
            side = here;
        }
        // The last stretch has no change of side after it to close it, so it is written here. It
        // holds at least one pixel.
        work->SetRun(stretch, y, end - stretch, side ? a : opposite);
        x = end;
    }
    m_allocator->Release(band);
    m_allocator->Release(index);
}
