/*
 * Measures how far cells lie from the selected and from the unselected pixels, in two rounds. The
 * first takes plain lengths over the whole working picture and serves to choose the zone near the
 * selection edge; the second measures again inside that zone, with steps made dear where the
 * smoothed edge strength is low. In both rounds the two sides run as parallel tasks, each with its
 * own buffer and map, sharing read-only input. Go ends by setting the done flag and posting its
 * message, after which TakeMaps can hand the maps over.
 */
#include "src/smartselect/GeodesicThread.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/Resampler.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_group.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Stands for a cell that no path has reached. Adding a step's cost leaves it infinite, so an
// unreached neighbour cannot lower a distance.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// The largest squared 8-bit gradient: where edges are strong a step costs little more than
// its length, in flat regions up to 65,026.
constexpr float kFlatStepCost = 65025.0f;
// The smoothing of the edge strength: a Gaussian reaching 5 pixels, σ = 5 / 3.
constexpr int kSmoothingRadius = 5;
constexpr double kSmoothingSpread = 3.0;

float Diagonal() { return std::sqrt(2.0f); }

// Calls f(start, end) for the label-0 runs of row y (an empty row is one run).
template <class F>
void ForUnknownRunsOfRow(const Trimap& t, int y, F&& f)
{
    const Trimap::Row& row = t.GetRow(y);
    if (row.empty()) return f(0, t.GetWidth());
    for (auto run = row.begin(); run != row.end(); ++run) {
        // A row stores where its runs start, so a run ends where the next one starts, and the last
        // one at the width.
        const auto next = std::next(run);
        if (run->second == TrimapUnknown) f(run->first, next == row.end() ? t.GetWidth() : next->first);
    }
}

// Writes every map cell from the buffer (the map's runs are the cells not seeded).
void FillMap(const std::vector<float>& buffer, int width, DistanceMap& map)
{
    map.ForEachRun([&](int y, const DistanceMap::Run& run, float* values) {
        std::copy_n(buffer.begin() + std::ptrdiff_t(y) * width + run.start, run.length, values);
    });
}

// 0 at the label's cells, +infinity elsewhere.
void StartDistances(const Trimap& seeds, int label, std::vector<float>& buffer)
{
    const int w = seeds.GetWidth();
    // Overwrites what the first round left in the buffer, so the second starts from the seeds
    // alone.
    buffer.assign(std::size_t(w) * std::size_t(seeds.GetHeight()), kInfinity);
    for (int y = 0, x = 0, end = 0, l = 0; seeds.NextRun(&y, &x, &end, &l); x = end)
        if (l == label) std::fill_n(buffer.begin() + std::ptrdiff_t(y) * w + x, end - x, 0.0f);
}

// One cell of a pass: the smallest of its value and the three neighbours of the row before
// (dy = -1 forwards, +1 backwards) and the neighbour before it in the row (dx), each plus the
// step's length and the extra cost.
inline void Relax(float* d, int w, int h, int x, int y, int dx, int dy, float extra)
{
    float& v = d[std::size_t(y) * std::size_t(w) + std::size_t(x)];
    // Seed cells are 0 and cannot get any lower.
    if (!(v > 0)) return;
    float best = v;
    const int py = y + dy;
    // The neighbours read here were already lowered in the same pass, which lets a distance travel
    // across many cells in one sweep.
    if (py >= 0 && py < h) {
        const float* prev = d + std::size_t(py) * std::size_t(w);
        if (x > 0) best = std::min(best, prev[x - 1] + extra + Diagonal());
        best = std::min(best, prev[x] + extra + 1.0f);
        if (x + 1 < w) best = std::min(best, prev[x + 1] + extra + Diagonal());
    }
    const int px = x + dx;
    if (px >= 0 && px < w) best = std::min(best, d[std::size_t(y) * std::size_t(w) + std::size_t(px)] + extra + 1.0f);
    v = best;
}

// A working copy of the picture reduced by the scale (the picture itself at scale 1).
Kernel::CPtr<Kernel::CBaseBitmap> WorkingImage(const Kernel::CPtr<Kernel::CBaseBitmap>& source, int scale)
{
    if (scale == 1) return source;
    Kernel::CPtr<CRasterMemoryBitmap> small(new CRasterMemoryBitmap);
    // Rounds up, so a partial block at the right or bottom still gets a cell: 2001 pixels at scale
    // 2 give 1001. The size has to match the seeds that Go shrinks by the same scale, because
    // Geodesic indexes the edge buffer by the seeds' width.
    const int w = (source->Width() + scale - 1) / scale, h = (source->Height() + scale - 1) / scale;
    if (!small->Create(w, h, source->GetBitsPerPixel(), source->GetColourOrder(), 0) ||
        !small->Resample(source.get(), ResampleMode::Bilinear))
        return nullptr;
    return small;
}

// The summed squared Sobel gradients of the colour channels (a grey channel counts as three
// equal ones) of the zone's cells, on the 8-bit scale.
std::vector<float> EdgeStrength(const Kernel::CBaseBitmap& image, const Trimap& zone)
{
    const int w = image.Width(), h = image.Height();
    const Kernel::PixelLayout layout = image.GetLayout();
    const int bytes = layout.BytesPerSample();
    const bool grey = layout.ColourChannels() != 3;
    // 65535 is 257 times 255 and the gradients are squared, so 16-bit sums are divided by 257 *
    // 257 = 66049 to reach the 8-bit scale.
    const float scale = (bytes == 2 ? 1.0f / 66049.0f : 1.0f) * (grey ? 3.0f : 1.0f);
    // Cells outside the zone stay 0, and Smooth mixes these zeros in near the zone's border.
    std::vector<float> g(std::size_t(w) * std::size_t(h), 0.0f);
    tbb::task_group_context context;
    // The rows need no lock, because a row's pass writes only that row of g and the picture is
    // just read.
    tbb::parallel_for(
        tbb::blocked_range<int>(0, h, 1),
        [&](const tbb::blocked_range<int>& rows) {
            for (int y = rows.begin(); y != rows.end(); ++y) {
                // In the top and bottom rows the row itself stands in for the missing neighbour.
                const int up = std::max(0, y - 1), down = std::min(h - 1, y + 1);
                ForUnknownRunsOfRow(zone, y, [&](int x0, int x1) {
                    for (int x = x0; x < x1; ++x) {
                        // The column left of a run is not read: its first pixel is its own left.
                        const int l = x == x0 ? x : x - 1, r = std::min(w - 1, x + 1);
                        const auto p = [&](int col, int row, int k) {
                            return float(Kernel::ReadSample(image.GetBits(CPoint(col, row)), grey ? 0 : k, bytes));
                        };
                        float sum = 0;
                        for (int k = 0; k < (grey ? 1 : 3); ++k) {
                            // An upright edge from 0 to 255 gives 255 + 510 + 255 = 1020 in one
                            // channel, squared 1,040,400. The sign of the difference does not
                            // matter because of the squaring.
                            const float gx = (p(l, up, k) + 2 * p(l, y, k) + p(l, down, k)) -
                                             (p(r, up, k) + 2 * p(r, y, k) + p(r, down, k));
                            const float gy = (p(l, down, k) + 2 * p(x, down, k) + p(r, down, k)) -
                                             (p(l, up, k) + 2 * p(x, up, k) + p(r, up, k));
                            sum += gx * gx + gy * gy;
                        }
                        g[std::size_t(y) * std::size_t(w) + std::size_t(x)] = sum * scale;
                    }
                });
            }
        },
        tbb::auto_partitioner(), context);
    return g;
}

// A separable Gaussian over a float buffer; samples beyond the edges repeat the edge.
std::vector<float> Smooth(const std::vector<float>& in, int w, int h)
{
    const double sigma = kSmoothingRadius / kSmoothingSpread;
    std::vector<float> kernel(2 * kSmoothingRadius + 1);
    double total = 0;
    for (int i = -kSmoothingRadius; i <= kSmoothingRadius; ++i)
        total += kernel[std::size_t(i + kSmoothingRadius)] = float(std::exp(-0.5 * i * i / (sigma * sigma)));
    // The outermost weights are exp(-4.5), about 0.011 of the middle one. Dividing by the total
    // makes the 11 weights sum to 1, so an even area keeps its strength.
    for (float& k : kernel) k = float(k / total);
    std::vector<float> across(in.size()), out(in.size());
    const auto at = [&](const std::vector<float>& b, int x, int y) {
        return b[std::size_t(std::clamp(y, 0, h - 1)) * std::size_t(w) + std::size_t(std::clamp(x, 0, w - 1))];
    };
    // Rows are blurred first and then the columns of that result, which takes 22 samples a pixel
    // where a square kernel would take 121.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float s = 0;
            for (int i = -kSmoothingRadius; i <= kSmoothingRadius; ++i)
                s += kernel[std::size_t(i + kSmoothingRadius)] * at(in, x + i, y);
            across[std::size_t(y) * std::size_t(w) + std::size_t(x)] = s;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float s = 0;
            for (int i = -kSmoothingRadius; i <= kSmoothingRadius; ++i)
                s += kernel[std::size_t(i + kSmoothingRadius)] * at(across, x, y + i);
            out[std::size_t(y) * std::size_t(w) + std::size_t(x)] = s;
        }
    return out;
}

} // namespace

GeodesicThread::GeodesicThread(Kernel::CPtr<Kernel::CBaseBitmap> source, const Trimap& seed,
                               OCNotifyWindow* mainWindow)
    : m_source(std::move(source)), m_seed(seed), m_mainWindow(mainWindow)
{
}

// Go uses the seed copy and the maps: the thread ends before they go.
GeodesicThread::~GeodesicThread()
{
    // The abort comes before the wait so that the distance passes stop early instead of running to
    // their end.
    Abort();
    WaitUntilFinished(INFINITE);
}

bool GeodesicThread::TakeMaps(std::unique_ptr<DistanceMap>* selectedSide, std::unique_ptr<DistanceMap>* unselectedSide)
{
    // The flag is tested first because the worker may write the maps until it is set. A map is
    // null when no working picture could be made or when the maps were already taken.
    if (!IsDone() || Aborted() || !m_selectedSide || !m_unselectedSide) return false;
    *selectedSide = std::move(m_selectedSide);
    *unselectedSide = std::move(m_unselectedSide);
    return true;
}

Trimap GeodesicThread::MakeZone(const DistanceMap& selectedSide, const DistanceMap& unselectedSide)
{
    const int w = selectedSide.GetWidth(), h = selectedSide.GetHeight();
    // For 1000 by 750 cells the diagonal is 1250, so the limits are 250 from the selected cells
    // and 62.5 from the unselected ones. The first limit is tested first, so a cell beyond both
    // becomes background.
    const double far = std::sqrt(double(w) * w + double(h) * h) / 5;
    Trimap zone(w, h);
    for (int y = 0; y < h; ++y) {
        int start = 0, label = -1;
        // Runs one step past the row, where the label -1 matches no cell and so closes the last
        // run.
        for (int x = 0; x <= w; ++x) {
            const int l = x == w                                  ? -1
                          : selectedSide.Get(x, y) > far          ? TrimapBackground
                          : unselectedSide.Get(x, y) > far * 0.25 ? TrimapForeground
                                                                  : TrimapUnknown;
            if (l == label) continue;
            // Unknown runs are not written, since a new Trimap already reads as unknown there.
            if (label > 0) zone.SetRun(start, y, x - start, label);
            start = x;
            label = l;
        }
    }
    return zone;
}

void GeodesicThread::Chamfer(const Trimap& seeds, int label, DistanceMap& map, std::vector<float>& d) const
{
    const int w = seeds.GetWidth(), h = seeds.GetHeight();
    StartDistances(seeds, label, d);
    // The forward pass carries distances right and down, the backward pass left and up. A cell 3
    // across and 1 down from its nearest seed gets two straight steps and one diagonal, about
    // 3.41. The abort is checked once a row.
    for (int y = 0; y < h && !Aborted(); ++y)
        for (int x = 0; x < w; ++x) Relax(d.data(), w, h, x, y, -1, -1, 0.0f);
    for (int y = h - 1; y >= 0 && !Aborted(); --y)
        for (int x = w - 1; x >= 0; --x) Relax(d.data(), w, h, x, y, 1, 1, 0.0f);
    // After an abort the buffer is half done, so the map is left as it was.
    if (!Aborted()) FillMap(d, w, map);
}

void GeodesicThread::Geodesic(const std::vector<float>& edges, const Trimap& zone, const Trimap& seeds, int label,
                              DistanceMap& map, std::vector<float>& d) const
{
    const int w = seeds.GetWidth(), h = seeds.GetHeight();
    StartDistances(seeds, label, d);
    // The cost depends on the cell stepped onto. The + 1 avoids a division by zero: strength 0
    // adds 65025 to the step, while strength 65024 adds 1.
    const auto extra = [&](int x, int y) { return kFlatStepCost / (edges[std::size_t(y) * std::size_t(w) + std::size_t(x)] + 1); };
    // Cells outside the zone are not relaxed but are still read as neighbours, so a seed lying
    // there starts distances into the zone.
    for (int y = 0, x = 0, end = 0; !Aborted() && zone.NextUnknownRun(&y, &x, &end); x = end)
        for (int i = x; i < end; ++i) Relax(d.data(), w, h, i, y, -1, -1, extra(i, y));
    // Runs backwards from the last row's right end, taking each run from right to left, so that
    // the neighbours a cell reads come before it in this pass too.
    for (int y = h - 1, start = 0, end = w; !Aborted() && zone.PrevUnknownRun(&y, &start, &end); end = start)
        for (int i = end - 1; i >= start; --i) Relax(d.data(), w, h, i, y, 1, 1, extra(i, y));
    if (!Aborted()) FillMap(d, w, map);
}

void GeodesicThread::Go()
{
    // The product is taken in 64 bits, as the pixel count of a very large picture can exceed an
    // int.
    const int scale = DistanceGridFactor(std::int64_t(m_source->Width()) * m_source->Height());
    const Kernel::CPtr<Kernel::CBaseBitmap> image = WorkingImage(m_source, scale);
    if (image) {
        const int w = image->Width(), h = image->Height();
        // A working cell is a seed when any of its pixels is.
        Trimap selected(m_seed.GetWidth(), m_seed.GetHeight()), unselected(m_seed.GetWidth(), m_seed.GetHeight());
        // The two labels are parted before shrinking, so that a working cell holding pixels of
        // both kinds can be a seed on both sides.
        selected.CopyLabel(m_seed, TrimapForeground, nullptr);
        unselected.CopyLabel(m_seed, TrimapBackground, nullptr);
        if (scale > 1) {
            Trimap small;
            selected.Downscale(scale, &small);
            selected.CopyFrom(small);
            unselected.Downscale(scale, &small);
            unselected.CopyFrom(small);
        }
        m_selectedSide = std::make_unique<DistanceMap>(selected, 0.0f);
        m_unselectedSide = std::make_unique<DistanceMap>(unselected, 0.0f);
        std::vector<float> a, b;
        tbb::task_group both;
        // The tasks capture locals of this block by reference, so the wait below has to come
        // before anything reads the maps or leaves the block.
        both.run([&] { Chamfer(selected, TrimapForeground, *m_selectedSide, a); });
        both.run([&] { Chamfer(unselected, TrimapBackground, *m_unselectedSide, b); });
        both.wait();
        if (!Aborted()) {
            const Trimap zone = MakeZone(*m_selectedSide, *m_unselectedSide);
            // The strengths are worked out once and shared by both sides, which differ just in
            // their seeds.
            const std::vector<float> edges = Smooth(EdgeStrength(*image, zone), w, h);
            both.run([&] { Geodesic(edges, zone, selected, TrimapForeground, *m_selectedSide, a); });
            both.run([&] { Geodesic(edges, zone, unselected, TrimapBackground, *m_unselectedSide, b); });
            both.wait();
        }
    }
    // Set after the last write to the maps and before the message, so whoever handles the message
    // finds IsDone true. This is also reached when no working picture could be made; TakeMaps then
    // finds no maps.
    m_done.store(true);
    if (m_mainWindow) m_mainWindow->PostMessage(kDoneMessage, 0, 0);
}
