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

void CStencilMultigrid::FindCells(Level& level)
{
    level.cells.clear();
    level.inverseDiagonal.assign(level.unknowns.size(), 0.0f);
    for (int y = 0; y < level.height; ++y)
        for (int x = 0; x < level.width; ++x) {
            const size_t i = level.Index(x, y);
            const float diagonal = level.Row(i)[4];
            if (diagonal > 0) {
                level.cells.push_back(i);
                level.inverseDiagonal[i] = 1.0f / diagonal;
            } else {
                level.unknowns[i] = Lanes{};
            }
        }
    // Rows that reach their four side neighbours by -1 each (0 or -1 where the neighbour has no
    // equation, whose unknown is 0) take the quick sweep.
    const ptrdiff_t s = level.stride;
    const ptrdiff_t sides[4] = {-s, -1, 1, s};
    level.unitFivePoint = std::all_of(level.cells.begin(), level.cells.end(), [&level, &sides](size_t i) {
        const float* a = level.Row(i);
        for (const int corner : {0, 2, 6, 8})
            if (a[corner] != 0) return false;
        for (int k = 0; k < 4; ++k) {
            const float side = a[2 * k + 1];
            if (side != -1 && (side != 0 || level.inverseDiagonal[size_t(ptrdiff_t(i) + sides[k])] > 0)) return false;
        }
        return true;
    });
    level.residuals.assign(level.unknowns.size(), Lanes{});
}

CStencilMultigrid::Level CStencilMultigrid::Coarsened(const Level& fine)
{
    // A coarse cell stands at fine cell (2X, 2Y), the last maybe just past the fine grid so that
    // every fine cell has its full weight. Its column of P: weight 1 there, 1/2 beside,
    // 1/4 across, on fine cells with equations only. Its row of PᵀAP: the product of A with
    // that column (on the 5 x 5 fine cells around), summed under each neighbour's column.
    Level coarse(fine.width / 2 + 1, fine.height / 2 + 1);
    const auto hasEquation = [&fine](size_t i) { return fine.inverseDiagonal[i] > 0; };
    for (int y = 0; y < coarse.height; ++y)
        for (int x = 0; x < coarse.width; ++x) {
            float product[5][5] = {};
            bool any = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const size_t j = fine.Index(2 * x + dx, 2 * y + dy);
                    if (!hasEquation(j)) continue;
                    any = true;
                    const float p = Weight(dx) * Weight(dy);
                    const float* a = fine.Row(j);
                    for (int ky = -1; ky <= 1; ++ky)
                        for (int kx = -1; kx <= 1; ++kx) product[dy + ky + 2][dx + kx + 2] += p * a[(ky + 1) * 3 + kx + 1];
                }
            if (!any) continue;
            float* row = coarse.Row(coarse.Index(x, y));
            for (int ky = -1; ky <= 1; ++ky)
                for (int kx = -1; kx <= 1; ++kx) {
                    float sum = 0;
                    for (int ey = -1; ey <= 1; ++ey)
                        for (int ex = -1; ex <= 1; ++ex) {
                            const int oy = 2 * ky + ey, ox = 2 * kx + ex;
                            if (oy < -2 || oy > 2 || ox < -2 || ox > 2 || !hasEquation(fine.Index(2 * x + ox, 2 * y + oy)))
                                continue;
                            sum += Weight(ex) * Weight(ey) * product[oy + 2][ox + 2];
                        }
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
    while (std::max(m_levels.back().width, m_levels.back().height) > kCoarsest && !m_levels.back().cells.empty())
        m_levels.push_back(Coarsened(m_levels.back()));
}

template <typename Update> void CStencilMultigrid::ForEachCell(const Level& level, bool backwards, Update update)
{
    if (backwards)
        std::for_each(level.cells.rbegin(), level.cells.rend(), update);
    else
        std::for_each(level.cells.begin(), level.cells.end(), update);
}

void CStencilMultigrid::Sweep(Level& level, bool backwards)
{
    const ptrdiff_t s = level.stride;
    Lanes* u = level.unknowns.data();
    if (level.unitFivePoint) {
        ForEachCell(level, backwards, [&](size_t i) {
            u[i] = (level.loads[i] + ((u[i - 1] + u[i + 1]) + (u[ptrdiff_t(i) - s] + u[ptrdiff_t(i) + s]))) *
                   level.inverseDiagonal[i];
        });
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
        for (const size_t i : level.cells)
            level.residuals[i] = level.loads[i] + ((u[i - 1] + u[i + 1]) + (u[ptrdiff_t(i) - s] + u[ptrdiff_t(i) + s])) -
                                 u[i] / level.inverseDiagonal[i];
        return;
    }
    const ptrdiff_t offsets[9] = {-s - 1, -s, -s + 1, -1, 0, 1, s - 1, s, s + 1};
    for (const size_t i : level.cells) {
        const float* a = level.Row(i);
        Lanes r = level.loads[i];
        for (int k = 0; k < 9; ++k) r -= a[k] * u[ptrdiff_t(i) + offsets[k]];
        level.residuals[i] = r;
    }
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
    if (fine.cells.empty()) return 0;
    std::vector<Lanes> before(fine.cells.size());
    for (int cycle = 1; cycle <= maxCycles; ++cycle) {
        for (size_t n = 0; n < fine.cells.size(); ++n) before[n] = fine.unknowns[fine.cells[n]];
        Cycle(0);
        float moved = 0;
        for (size_t n = 0; n < fine.cells.size(); ++n) {
            const Lanes change = fine.unknowns[fine.cells[n]] - before[n];
            for (int c = 0; c < 4; ++c) moved = std::max(moved, std::abs(change[c]));
        }
        if (moved <= tolerance) return cycle;
    }
    return maxCycles;
}

} // namespace OndixRaster
