// Sample selection for the response curve: positions spread over 32 brightness classes of
// the reference, each taken from the flattest spot of a cell of a 20 × 20 grid, where a small
// misalignment between the exposures changes the value least. Flatness is the channel's
// gradient magnitude smoothed by a Gaussian; each band op computes it row by row in a ring of
// gradient rows and scans the row's cells at once, so no plane of the picture's size is made.
#include "src/hdr/FloatPlane.h"
#include "src/hdr/HdrBuilder.h"

#include "platform/parlane/Parlane.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {

constexpr int kGrid = 20, kBins = 32, kRadius = 10;

struct Candidate {
    int x = -1, y = -1;
    float value = -1.0f;
};

// The 20 × 20 cells, column-major as they are visited (cx outer, cy inner), each cut to the
// search rectangle, empty when unused.
struct SampleGrid {
    int cellWidth = 0, cellHeight = 0;
    std::array<CRect, kGrid * kGrid> cells;
    int top = 0, bottom = 0; // the rows any used cell covers
};

struct SampleRecord : Parlane_basedata {
    SampleRecord(int i, int n) : Parlane_basedata(i, n) {}
    CHdrBuilder* builder;
    const Kernel::CBaseBitmap* reference;
    int channel;
    const SampleGrid* grid;
    std::vector<Candidate>* best; // the op's candidate per cell and bin
};

// |gx| + |gy| of the channel with 3 × 3 column and row differences, neighbours beyond an edge
// taken from the edge: gx is the difference of the column sums left and right, gy the sum of
// the row differences below minus above over the three columns.
void GradientRow(const Kernel::CBaseBitmap& reference, int channel, int y, std::vector<int>& sums,
                 std::vector<int>& differences, float* out)
{
    const int width = reference.Width(), height = reference.Height(), step = reference.GetBytesPerPixel();
    const BYTE* above = reference.GetRow(std::max(y - 1, 0)) + channel;
    const BYTE* own = reference.GetRow(y) + channel;
    const BYTE* below = reference.GetRow(std::min(y + 1, height - 1)) + channel;
    int* s = sums.data() + 1;
    int* d = differences.data() + 1;
    for (int x = 0; x < width; ++x) {
        const ptrdiff_t at = ptrdiff_t(x) * step;
        s[x] = above[at] + own[at] + below[at];
        d[x] = below[at] - above[at];
    }
    s[-1] = s[0], s[width] = s[width - 1];
    d[-1] = d[0], d[width] = d[width - 1];
    for (int x = 0; x < width; ++x) out[x] = float(std::abs(s[x - 1] - s[x + 1]) + std::abs(d[x - 1] + d[x] + d[x + 1]));
}

class SampleTask : public Parlane_basetask {
public:
    void run(Parlane_basedata* data) override
    {
        auto* r = static_cast<SampleRecord*>(data);
        if (r->builder->IsAborting()) return;
        static const std::vector<float> taps = HdrPlanes::GaussianTaps(kRadius, 3.0);
        const Kernel::CBaseBitmap& reference = *r->reference;
        const SampleGrid& grid = *r->grid;
        const int width = reference.Width(), height = reference.Height(), step = reference.GetBytesPerPixel();
        const ParlaneRowBand band = ParlaneRowBandOf(*r, grid.bottom - grid.top);
        // Gradient rows y − 10 … y + 10 (clamped) live in slot row % 21.
        constexpr int kSlots = 2 * kRadius + 1;
        std::vector<float> ring(size_t(kSlots) * size_t(width));
        std::array<int, kSlots> slotRow;
        slotRow.fill(-1);
        std::vector<int> sums(size_t(width + 2)), differences(size_t(width + 2));
        std::vector<float> column(size_t(width + 2 * kRadius)), smoothed(static_cast<size_t>(width));
        std::array<const float*, kSlots> rows;
        for (int y = grid.top + band.top; y < grid.top + band.bottom; ++y) {
            for (int k = -kRadius; k <= kRadius; ++k) {
                const int row = std::clamp(y + k, 0, height - 1);
                float* slot = ring.data() + size_t(row % kSlots) * size_t(width);
                if (slotRow[size_t(row % kSlots)] != row) {
                    GradientRow(reference, r->channel, row, sums, differences, slot);
                    slotRow[size_t(row % kSlots)] = row;
                }
                rows[size_t(k + kRadius)] = slot;
            }
            HdrPlanes::SmoothRow(rows.data(), width, taps, column.data(), smoothed.data());
            const int cy = y / grid.cellHeight;
            if (cy >= kGrid) continue;
            const BYTE* ref = reference.GetRow(y);
            for (int cx = 0; cx < kGrid; ++cx) {
                const CRect& cell = grid.cells[size_t(cx * kGrid + cy)];
                if (cell.IsRectEmpty() || y < cell.top || y >= cell.bottom) continue;
                Candidate* best = r->best->data() + size_t(cx * kGrid + cy) * kBins;
                for (int x = cell.left; x < cell.right; ++x) {
                    Candidate& c = best[ref[ptrdiff_t(x) * step] / 8];
                    if (c.value < 0 || smoothed[size_t(x)] < c.value) c = {x, y, smoothed[size_t(x)]};
                }
            }
        }
    }
};

// Whether p lies inside or on the convex polygon.
bool InsideConvex(const CPoint* points, int count, CPoint p)
{
    int sign = 0;
    for (int i = 0; i < count; ++i) {
        CPoint a = points[i], b = points[(i + 1) % count];
        long long cross = (long long)(b.x - a.x) * (p.y - a.y) - (long long)(b.y - a.y) * (p.x - a.x);
        if (cross == 0) continue;
        int s = cross > 0 ? 1 : -1;
        if (sign && s != sign) return false;
        sign = s;
    }
    return true;
}

} // namespace

bool RegionContainsRect(const O2DPolyPolygon& region, const CRect& rect)
{
    const CPoint corners[4] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    size_t start = 0;
    for (int count : region.GetCounts()) {
        const CPoint* points = region.GetPoints().data() + start;
        start += size_t(count);
        if (count >= 3 && std::all_of(std::begin(corners), std::end(corners),
                                      [&](CPoint c) { return InsideConvex(points, count, c); }))
            return true;
    }
    return false;
}

bool CHdrBuilder::ChoosePixels(const BitmapList& included, const Kernel::CBaseBitmap& reference, const CRect& rect,
                               int channel, Samples& samples)
{
    const int width = reference.Width(), height = reference.Height();
    const int n = int(included.size());
    SampleGrid grid;
    grid.cellWidth = width / kGrid, grid.cellHeight = height / kGrid;
    grid.top = height, grid.bottom = 0;
    for (int cx = 0; cx < kGrid; ++cx)
        for (int cy = 0; cy < kGrid; ++cy) {
            const int cw = grid.cellWidth, ch = grid.cellHeight;
            CRect cell(cx * cw, cy * ch, cx * cw + cw, cy * ch + ch);
            cell.IntersectRect(cell, rect);
            if (cell.IsRectEmpty() || !RegionContainsRect(m_validRegion, cell)) cell.SetRectEmpty();
            grid.cells[size_t(cx * kGrid + cy)] = cell;
            if (cell.IsRectEmpty()) continue;
            grid.top = std::min<int>(grid.top, cell.top);
            grid.bottom = std::max<int>(grid.bottom, cell.bottom);
        }

    // Per cell and bin the flattest pixel, the earliest of equals: each op's own, then the
    // ops' in band order.
    std::vector<Candidate> best(size_t(kGrid * kGrid * kBins));
    if (grid.top < grid.bottom) {
        static Parlane_graph_params params(Parlane_global_pools::static_pool(), 64, 64, false);
        static SampleTask task;
        const int ops = params.optimumthreads(width, height);
        std::vector<std::vector<Candidate>> bands(size_t(ops), best);
        ParlaneRunOps(params, task, ops, [&](int i) {
            auto* r = new SampleRecord(i, ops);
            r->builder = this;
            r->reference = &reference;
            r->channel = channel;
            r->grid = &grid;
            r->best = &bands[size_t(i)];
            return r;
        });
        for (const std::vector<Candidate>& band : bands)
            for (size_t i = 0; i < best.size(); ++i)
                if (band[i].value >= 0 && (best[i].value < 0 || band[i].value < best[i].value)) best[i] = band[i];
    }

    const int target = n > 0 ? 512 / n : 0;
    // Per bin the candidates by ascending value; an equal value already held keeps its place.
    std::map<float, CPoint> bins[kBins];
    for (size_t cell = 0; cell < size_t(kGrid * kGrid); ++cell)
        for (int b = 0; b < kBins; ++b) {
            const Candidate& c = best[cell * kBins + size_t(b)];
            if (c.value >= 0 && c.value < 50) bins[b].emplace(c.value, CPoint(c.x, c.y));
        }

    std::vector<CPoint> chosen;
    for (float threshold : {10.0f, 20.0f, 30.0f, 40.0f, 50.0f}) {
        bool choseAny = true;
        while (choseAny && int(chosen.size()) < target) {
            choseAny = false;
            for (auto& bin : bins) {
                if (int(chosen.size()) >= target) break;
                if (bin.empty() || !(bin.begin()->first < threshold)) continue;
                chosen.push_back(bin.begin()->second);
                bin.erase(bin.begin());
                choseAny = true;
            }
        }
    }

    samples.assign(size_t(n), std::vector<BYTE>(chosen.size()));
    const bool wide = n > 0 && included[0]->GetBitsPerChannel() == 16;
    for (int j = 0; j < n; ++j) {
        const Kernel::CBaseBitmap& src = *included[size_t(j)];
        for (size_t i = 0; i < chosen.size(); ++i) {
            const BYTE* p = src.GetBits(chosen[i]);
            samples[size_t(j)][i] = wide ? BYTE((p[2 * channel] | (p[2 * channel + 1] << 8)) / 257) : p[channel];
        }
    }
    return true;
}
