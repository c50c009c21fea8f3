/*
 * Gathers the known pixels along region boundaries into two sorted sample lists, then spreads the
 * nearest sample of one list over the picture. CollectSamples has to sort before it fills the
 * index grid, since the grid stores sorted positions. PropagateNearestSamples hands out positions
 * in the same list, so reordering a list afterwards would break both. It works on coarse cells and
 * copies the results to the unknown pixels at the end.
 */
#include "src/smartselect/MattingSamples.h"

#include "src/smartselect/GridFactor.h"

#include <algorithm>
#include <cmath>

namespace {

float SquaredDifference(const MattingColour& a, const MattingColour& b)
{
    const float d0 = a.c0 - b.c0, d1 = a.c1 - b.c1, d2 = a.c2 - b.c2;
    return d0 * d0 + d1 * d1 + d2 * d2;
}

// A step between two cells: its length in a space where colour counts √0.1 as much as position.
float StepCost(const MattingColour& a, const MattingColour& b, float squaredLength)
{
    return std::sqrt(0.1f * SquaredDifference(a, b) + squaredLength);
}

struct Neighbour {
    int dx, dy;
    float squaredLength;
};
constexpr Neighbour kForward[] = {{-1, -1, 2}, {0, -1, 1}, {1, -1, 2}, {-1, 0, 1}};
constexpr Neighbour kBackward[] = {{1, 1, 2}, {0, 1, 1}, {-1, 1, 2}, {1, 0, 1}};

} // namespace

MattingSampleLists CollectSamples(const MattingPixels& pixels, const Trimap& sampling, const Trimap& work)
{
    // The known cells beside a boundary between labels (4 against a known label is none).
    const std::unique_ptr<Trimap> boundary(sampling.MakeUnknownBand(1, nullptr));
    // Cells that are unknown in the sampling trimap leave the band, so only known pixels become
    // samples.
    boundary->CopyLabels(sampling, TrimapUnknown, TrimapExcluded, nullptr, CPoint(0, 0));
    MattingSampleLists lists;
    for (int y = 0, x = 0, end = 0; boundary->NextUnknownRun(&y, &x, &end); x = end)
        for (int i = x; i < end; ++i) {
            const MattingColour c = pixels.Read(i, y);
            (work.GetLabel(i, y) == TrimapForeground ? lists.foreground : lists.background).push_back({c.c0, c.c1, c.c2, i, y});
        }
    for (auto* list : {&lists.foreground, &lists.background})
        std::sort(list->begin(), list->end(), [](const MattingSample& a, const MattingSample& b) { return a.c1 < b.c1; });
    lists.index = std::make_unique<RunGrid<std::int64_t>>(*boundary, -1);
    // Both lists share this grid, so an index alone does not tell which list it belongs to.
    for (const auto* list : {&lists.foreground, &lists.background})
        for (std::size_t j = 0; j < list->size(); ++j) lists.index->Set((*list)[j].x, (*list)[j].y, std::int64_t(j));
    return lists;
}

void PropagateNearestSamples(const MattingPixels& pixels, const std::vector<MattingSample>& samples,
                             const Trimap& work, RunGrid<NearestSample>& nearest)
{
    const int f = DistanceGridFactor(std::int64_t(pixels.Width()) * pixels.Height());
    // Rounding up keeps a partial last cell: width 1001 with factor 4 gives 251 cells, the last
    // one pixel wide.
    const int gw = (pixels.Width() + f - 1) / f, gh = (pixels.Height() + f - 1) / f;
    const std::size_t cells = std::size_t(gw) * std::size_t(gh);
    // A cell's colour is its top-left pixel's.
    std::vector<MattingColour> colour(cells);
    for (int cy = 0; cy < gh; ++cy)
        for (int cx = 0; cx < gw; ++cx) colour[std::size_t(cy) * std::size_t(gw) + std::size_t(cx)] = pixels.Read(cx * f, cy * f);
    std::vector<NearestSample> grid(cells);
    // Of several samples in one cell, the last in the list stays.
    for (std::size_t j = 0; j < samples.size(); ++j)
        grid[std::size_t(samples[j].y / f) * std::size_t(gw) + std::size_t(samples[j].x / f)] = {std::int64_t(j), 0.0f};

    const auto relax = [&](int cx, int cy, const Neighbour (&candidates)[4]) {
        const std::size_t at = std::size_t(cy) * std::size_t(gw) + std::size_t(cx);
        NearestSample& cell = grid[at];
        // A cell that holds a sample keeps it.
        if (cell.distance == 0.0f) return;
        for (const Neighbour& n : candidates) {
            const int nx = cx + n.dx, ny = cy + n.dy;
            if (nx < 0 || ny < 0 || nx >= gw || ny >= gh) continue;
            const std::size_t from = std::size_t(ny) * std::size_t(gw) + std::size_t(nx);
            // Equal colours cost 1 straight and √2 diagonally; a difference of 10 in one component
            // makes a straight step √11, about 3.3. Unreached neighbours are infinite and never
            // win, so an empty list leaves index -1 throughout.
            const float value = grid[from].distance + StepCost(colour[at], colour[from], n.squaredLength);
            if (value < cell.distance) cell = {grid[from].index, value};
        }
    };
    // Each sweep uses cells it has already passed. A path that winds back against both sweeps can
    // be missed, so the distance may come out too long.
    for (int cy = 0; cy < gh; ++cy)
        for (int cx = 0; cx < gw; ++cx) relax(cx, cy, kForward);
    for (int cy = gh - 1; cy >= 0; --cy)
        for (int cx = gw - 1; cx >= 0; --cx) relax(cx, cy, kBackward);

    for (int y = 0, x = 0, end = 0; work.NextUnknownRun(&y, &x, &end); x = end)
        for (int i = x; i < end; ++i) nearest.Set(i, y, grid[std::size_t(y / f) * std::size_t(gw) + std::size_t(i / f)]);
}
