#include "platform/raster/filters/StencilMultigrid.h"

#include <algorithm>
#include <cmath>

namespace OndixRaster {

namespace {

// Sweeps before and after each coarse correction.
constexpr int kSmoothing = 3;
// Grids no larger than this a side are the coarsest: solved by sweeps alone.
constexpr int kCoarsest = 4;
constexpr int kCoarsestSweeps = 60;
// A rate of shrinking the error that cycles must show before the error left is judged by it.
constexpr float kSteadyRate = 0.5f;

// The bilinear weight of a coarse cell on the finer cell `offset` away from its own place.
constexpr float Weight(int offset) { return offset == 0 ? 1.0f : offset == 1 || offset == -1 ? 0.5f : 0.0f; }

} // namespace

CStencilMultigrid::Level::Level(int w, int h)
    : width(std::max(w, 0)), height(std::max(h, 0)), stride(width + 2 * kPad),
      coefficients(size_t(stride) * size_t(height + 2 * kPad) * 9, 0.0f),
      unknowns(size_t(stride) * size_t(height + 2 * kPad), Lanes{}), loads(unknowns.size(), Lanes{})
{
}

CStencilMultigrid::CStencilMultigrid(int width, int height) { m_levels.emplace_back(width, height); }

void CStencilMultigrid::SetCoefficient(int x, int y, int dx, int dy, float value)
{
    Level& level = m_levels.front();
    level.Row(level.Index(x, y))[(dy + 1) * 3 + dx + 1] = value;
}

template <typename Update> void CStencilMultigrid::ForEachCell(const Level& level, bool backwards, Update update)
{
    if (backwards) {
        for (auto run = level.runs.rbegin(); run != level.runs.rend(); ++run)
            for (size_t i = run->end; i-- > run->begin;) update(i);
    } else {
        for (const Run& run : level.runs)
            for (size_t i = run.begin; i < run.end; ++i) update(i);
    }
}

void CStencilMultigrid::FindCells(Level& level)
{
    level.runs.clear();
    level.cellCount = 0;
    level.inverseDiagonal.assign(level.unknowns.size(), 0.0f);
    for (int y = 0; y < level.height; ++y)
        for (int x = 0; x < level.width; ++x) {
            const size_t i = level.Index(x, y);
            const float diagonal = level.Row(i)[4];
            if (diagonal <= 0) {
                level.unknowns[i] = Lanes{};
                continue;
            }
            level.inverseDiagonal[i] = 1.0f / diagonal;
            ++level.cellCount;
            if (!level.runs.empty() && level.runs.back().end == i)
                ++level.runs.back().end;
            else
                level.runs.push_back({i, i + 1});
        }
    // Rows that reach their four side neighbours by -1 each (0 or -1 where the neighbour has no
    // equation, whose unknown is 0) take the quick sweep.
    const ptrdiff_t s = level.stride;
    const ptrdiff_t sides[4] = {-s, -1, 1, s};
    level.unitFivePoint = true;
    ForEachCell(level, false, [&level, &sides](size_t i) {
        const float* a = level.Row(i);
        for (const int corner : {0, 2, 6, 8}) level.unitFivePoint = level.unitFivePoint && a[corner] == 0;
        for (int k = 0; k < 4; ++k) {
            const float side = a[2 * k + 1];
            const bool neighbourHasEquation = level.inverseDiagonal[size_t(ptrdiff_t(i) + sides[k])] > 0;
            level.unitFivePoint = level.unitFivePoint && (side == -1 || (side == 0 && !neighbourHasEquation));
        }
    });
    level.residuals.assign(level.unknowns.size(), Lanes{});
}

CStencilMultigrid::Level CStencilMultigrid::Coarsened(const Level& fine)
{
    // A coarse cell stands at fine cell (2X, 2Y), the last maybe just past the fine grid so that
    // every fine cell has its full weight. Its column of P: weight 1 there, 1/2 beside, 1/4
    // across, on fine cells with equations only. Its row of PᵀAP: the product of A with that
    // column (on the 5 x 5 fine cells around), summed under each neighbour's column, whose
    // weights are a column's weights one way times the other.
    Level coarse(fine.width / 2 + 1, fine.height / 2 + 1);
    const auto hasEquation = [&fine](int x, int y) { return fine.inverseDiagonal[fine.Index(x, y)] > 0; };
    for (int y = 0; y < coarse.height; ++y)
        for (int x = 0; x < coarse.width; ++x) {
            float product[5][5] = {};
            bool any = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!hasEquation(2 * x + dx, 2 * y + dy)) continue;
                    any = true;
                    const float p = Weight(dx) * Weight(dy);
                    const float* a = fine.Row(fine.Index(2 * x + dx, 2 * y + dy));
                    for (int ky = -1; ky <= 1; ++ky)
                        for (int kx = -1; kx <= 1; ++kx) product[dy + ky + 2][dx + kx + 2] += p * a[(ky + 1) * 3 + kx + 1];
                }
            if (!any) continue;
            float across[5][3] = {}; // [fine row][neighbour column]: summed along the row
            for (int oy = -2; oy <= 2; ++oy)
                for (int ox = -2; ox <= 2; ++ox) {
                    if (!hasEquation(2 * x + ox, 2 * y + oy)) continue;
                    for (int kx = -1; kx <= 1; ++kx) across[oy + 2][kx + 1] += Weight(ox - 2 * kx) * product[oy + 2][ox + 2];
                }
            float* row = coarse.Row(coarse.Index(x, y));
            for (int ky = -1; ky <= 1; ++ky)
                for (int kx = -1; kx <= 1; ++kx) {
                    float sum = 0;
                    for (int oy = -2; oy <= 2; ++oy) sum += Weight(oy - 2 * ky) * across[oy + 2][kx + 1];
                    row[(ky + 1) * 3 + kx + 1] = sum;
                }
        }
    FindCells(coarse);
    return coarse;
}

void CStencilMultigrid::Prepare()
{
    m_levels.erase(m_levels.begin() + 1, m_levels.end());
    FindCells(m_levels.front());
    while (std::max(m_levels.back().width, m_levels.back().height) > kCoarsest && !m_levels.back().runs.empty())
        m_levels.push_back(Coarsened(m_levels.back()));
}

void CStencilMultigrid::Sweep(Level& level, bool backwards)
{
    const ptrdiff_t s = level.stride;
    Lanes* u = level.unknowns.data();
    if (level.unitFivePoint) {
        // The neighbour just worked out is carried along the run rather than read back, so that
        // only it waits on the cell before.
        const ptrdiff_t step = backwards ? -1 : 1;
        const auto run = [&](size_t first, size_t count) {
            Lanes previous = u[ptrdiff_t(first) - step];
            for (size_t n = 0, i = first; n < count; ++n, i = size_t(ptrdiff_t(i) + step)) {
                const Lanes others = level.loads[i] + (u[ptrdiff_t(i) + step] + (u[ptrdiff_t(i) - s] + u[ptrdiff_t(i) + s]));
                previous = (others + previous) * level.inverseDiagonal[i];
                u[i] = previous;
            }
        };
        if (backwards)
            for (auto r = level.runs.rbegin(); r != level.runs.rend(); ++r) run(r->end - 1, r->end - r->begin);
        else
            for (const Run& r : level.runs) run(r.begin, r.end - r.begin);
        return;
    }
    const ptrdiff_t offsets[9] = {-s - 1, -s, -s + 1, -1, 0, 1, s - 1, s, s + 1};
    ForEachCell(level, backwards, [&](size_t i) {
        const float* a = level.Row(i);
        Lanes sum = level.loads[i];
        for (int k = 0; k < 9; ++k)
            if (k != 4) sum -= a[k] * u[ptrdiff_t(i) + offsets[k]];
        u[i] = sum * level.inverseDiagonal[i];
    });
}

void CStencilMultigrid::FindResiduals(Level& level)
{
    const ptrdiff_t s = level.stride;
    const Lanes* u = level.unknowns.data();
    if (level.unitFivePoint) {
        ForEachCell(level, false, [&](size_t i) {
            level.residuals[i] = level.loads[i] + ((u[i - 1] + u[i + 1]) + (u[ptrdiff_t(i) - s] + u[ptrdiff_t(i) + s])) -
                                 u[i] / level.inverseDiagonal[i];
        });
        return;
    }
    const ptrdiff_t offsets[9] = {-s - 1, -s, -s + 1, -1, 0, 1, s - 1, s, s + 1};
    ForEachCell(level, false, [&](size_t i) {
        const float* a = level.Row(i);
        Lanes r = level.loads[i];
        for (int k = 0; k < 9; ++k) r -= a[k] * u[ptrdiff_t(i) + offsets[k]];
        level.residuals[i] = r;
    });
}

void CStencilMultigrid::Cycle(size_t depth)
{
    Level& fine = m_levels[depth];
    if (depth + 1 == m_levels.size()) {
        for (int sweep = 0; sweep < kCoarsestSweeps; ++sweep) Sweep(fine, sweep % 2 != 0);
        return;
    }
    for (int sweep = 0; sweep < kSmoothing; ++sweep) Sweep(fine, false);
    FindResiduals(fine);

    // Down by Pᵀ: each coarse load the residuals of the fine cells around its place, weighted
    // (the residual is 0 where a cell has no equation).
    Level& coarse = m_levels[depth + 1];
    const size_t fs = size_t(fine.stride);
    for (int y = 0; y < coarse.height; ++y) {
        const Lanes* above = &fine.residuals[fine.Index(0, 2 * y - 1)];
        const Lanes* middle = above + fs;
        const Lanes* below = middle + fs;
        Lanes* load = &coarse.loads[coarse.Index(0, y)];
        Lanes* unknown = &coarse.unknowns[coarse.Index(0, y)];
        for (int x = 0; x < coarse.width; ++x) {
            const ptrdiff_t f = 2 * x;
            const Lanes side = (above[f] + below[f]) + (middle[f - 1] + middle[f + 1]);
            const Lanes corner = (above[f - 1] + above[f + 1]) + (below[f - 1] + below[f + 1]);
            load[x] = middle[f] + 0.5f * side + 0.25f * corner;
            unknown[x] = Lanes{};
        }
    }
    Cycle(depth + 1);

    // Up by P: bilinear from the coarse cells around, onto the fine cells with equations.
    for (int y = 0; y < fine.height; ++y) {
        const Lanes* top = &coarse.unknowns[coarse.Index(0, y / 2)];
        const Lanes* bottom = &coarse.unknowns[coarse.Index(0, (y + 1) / 2)];
        Lanes* u = &fine.unknowns[fine.Index(0, y)];
        const float* inverseDiagonal = &fine.inverseDiagonal[fine.Index(0, y)];
        for (int x = 0; x < fine.width; ++x)
            if (inverseDiagonal[x] > 0) {
                const int left = x / 2, right = (x + 1) / 2;
                u[x] += 0.25f * ((top[left] + top[right]) + (bottom[left] + bottom[right]));
            }
    }
    for (int sweep = 0; sweep < kSmoothing; ++sweep) Sweep(fine, true);
}

int CStencilMultigrid::Solve(float tolerance, int maxCycles)
{
    Prepare();
    Level& fine = m_levels.front();
    if (fine.runs.empty()) return 0;
    std::vector<Lanes> before(fine.cellCount);
    float previousMove = 0;
    for (int cycle = 1; cycle <= maxCycles; ++cycle) {
        size_t n = 0;
        ForEachCell(fine, false, [&](size_t i) { before[n++] = fine.unknowns[i]; });
        Cycle(0);
        float moved = 0;
        n = 0;
        ForEachCell(fine, false, [&](size_t i) {
            const Lanes change = fine.unknowns[i] - before[n++];
            for (int c = 0; c < 4; ++c) moved = std::max(moved, std::abs(change[c]));
        });
        // Each cycle shrinks the error by about the same rate, seen in two cycles' moves; what
        // is left after this one is then its move times rate / (1 - rate).
        const float rate = cycle > 1 && previousMove > 0 ? moved / previousMove : 1.0f;
        if (moved <= tolerance || (rate < kSteadyRate && moved * rate <= tolerance * (1 - rate))) return cycle;
        previousMove = moved;
    }
    return maxCycles;
}

} // namespace OndixRaster
