// The membrane's multigrid answer against Laplace's equation solved directly (dense
// elimination in doubles) on small grids of irregular shapes.
#include "platform/raster/filters/Membrane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using OndixRaster::CMembrane;

constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

struct Shape {
    std::string name;
    int width, height, channels;
    // The cell at (x, y): free, fixed (its values drawn at random) or left out.
    std::function<CMembrane::Cell(int, int)> cell;
};

bool InDisc(int x, int y, double cx, double cy, double r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

// Free inside, fixed on the ring of cells just outside, left out beyond.
CMembrane::Cell Ringed(const std::function<bool(int, int)>& inside, int x, int y)
{
    if (inside(x, y)) return CMembrane::Free;
    for (const auto& step : kSteps)
        if (inside(x + step[0], y + step[1])) return CMembrane::Fixed;
    return CMembrane::Out;
}

// The free cells' values each channel solving: count of neighbours not left out times the
// value, less the free neighbours, equals the sum of the fixed neighbours.
std::vector<double> DirectSolution(const CMembrane& membrane, int channel)
{
    std::vector<int> unknown(size_t(membrane.Width() * membrane.Height()), -1);
    int n = 0;
    for (int y = 0; y < membrane.Height(); ++y)
        for (int x = 0; x < membrane.Width(); ++x)
            if (membrane.CellAt(x, y) == CMembrane::Free) unknown[size_t(y * membrane.Width() + x)] = n++;
    std::vector<std::vector<double>> a(size_t(n), std::vector<double>(size_t(n) + 1, 0.0));
    for (int y = 0; y < membrane.Height(); ++y)
        for (int x = 0; x < membrane.Width(); ++x) {
            const int row = unknown[size_t(y * membrane.Width() + x)];
            if (row < 0) continue;
            for (const auto& step : kSteps) {
                const int nx = x + step[0], ny = y + step[1];
                if (nx < 0 || ny < 0 || nx >= membrane.Width() || ny >= membrane.Height() ||
                    membrane.CellAt(nx, ny) == CMembrane::Out)
                    continue;
                a[size_t(row)][size_t(row)] += 1;
                const int column = unknown[size_t(ny * membrane.Width() + nx)];
                if (column >= 0)
                    a[size_t(row)][size_t(column)] -= 1;
                else
                    a[size_t(row)][size_t(n)] += membrane.ValuesAt(nx, ny)[channel];
            }
        }
    for (int k = 0; k < n; ++k) // symmetric positive definite: no pivoting needed
        for (int i = k + 1; i < n; ++i) {
            const double f = a[size_t(i)][size_t(k)] / a[size_t(k)][size_t(k)];
            if (f != 0)
                for (int j = k; j <= n; ++j) a[size_t(i)][size_t(j)] -= f * a[size_t(k)][size_t(j)];
        }
    std::vector<double> solution(static_cast<size_t>(n), 0.0);
    for (int i = n - 1; i >= 0; --i) {
        double sum = a[size_t(i)][size_t(n)];
        for (int j = i + 1; j < n; ++j) sum -= a[size_t(i)][size_t(j)] * solution[size_t(j)];
        solution[size_t(i)] = sum / a[size_t(i)][size_t(i)];
    }
    return solution;
}

} // namespace

TEST(Membrane, MultigridMatchesTheDirectSolutionOnIrregularShapes)
{
    const auto disc = [](int x, int y) { return InDisc(x, y, 15.3, 14.6, 13.2); };
    const auto annulus = [](int x, int y) { return InDisc(x, y, 16, 16, 14) && !InDisc(x, y, 16, 16, 5); };
    const auto comb = [](int x, int y) { return x >= 1 && x < 32 && y >= 1 && y < 20 && (y < 5 || x % 6 < 3); };
    const std::vector<Shape> shapes = {
        {"disc with a noisy ring, three channels", 31, 30, 3, [disc](int x, int y) { return Ringed(disc, x, y); }},
        {"annulus fixed inside and out, four channels", 33, 33, 4, [annulus](int x, int y) { return Ringed(annulus, x, y); }},
        {"comb of thin teeth, one channel", 34, 21, 1, [comb](int x, int y) { return Ringed(comb, x, y); }},
        // Free to the grid's edges on three sides, fixed on the fourth: no flow out at the edges.
        {"strip against the grid's edges", 20, 12, 2, [](int x, int) { return x == 19 ? CMembrane::Fixed : CMembrane::Free; }},
        {"single free cell", 3, 3, 3, [](int x, int y) { return x == 1 && y == 1 ? CMembrane::Free : CMembrane::Fixed; }},
    };
    std::mt19937 random(86);
    std::uniform_real_distribution<float> level(-255.0f, 255.0f);
    for (const Shape& shape : shapes) {
        CMembrane membrane(shape.width, shape.height, shape.channels);
        for (int y = 0; y < shape.height; ++y)
            for (int x = 0; x < shape.width; ++x) {
                membrane.CellAt(x, y) = shape.cell(x, y);
                if (membrane.CellAt(x, y) == CMembrane::Fixed)
                    for (int c = 0; c < shape.channels; ++c) membrane.ValuesAt(x, y)[c] = level(random);
            }
        std::vector<std::vector<double>> exact;
        for (int c = 0; c < shape.channels; ++c) exact.push_back(DirectSolution(membrane, c));
        membrane.Solve(0.01f);
        size_t n = 0;
        double worst = 0;
        for (int y = 0; y < shape.height; ++y)
            for (int x = 0; x < shape.width; ++x) {
                if (membrane.CellAt(x, y) != CMembrane::Free) continue;
                for (int c = 0; c < shape.channels; ++c)
                    worst = std::max(worst, std::abs(membrane.ValuesAt(x, y)[c] - exact[size_t(c)][n]));
                ++n;
            }
        EXPECT_LT(worst, 0.02) << shape.name;
    }
}

TEST(Membrane, FreeCellsNoFixedCellReachesKeepTheirValues)
{
    // Left: free cells walled in by left-out ones, holding 7; right: a free cell beside a fixed one.
    CMembrane membrane(9, 5, 1);
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 4; ++x) {
            membrane.CellAt(x, y) = CMembrane::Free;
            membrane.ValuesAt(x, y)[0] = 7;
        }
    membrane.CellAt(6, 2) = CMembrane::Free;
    membrane.CellAt(7, 2) = CMembrane::Fixed;
    membrane.ValuesAt(7, 2)[0] = 40;
    membrane.Solve(0.01f);
    EXPECT_FLOAT_EQ(membrane.ValuesAt(2, 2)[0], 7);
    EXPECT_FLOAT_EQ(membrane.ValuesAt(1, 3)[0], 7);
    EXPECT_NEAR(membrane.ValuesAt(6, 2)[0], 40, 0.01);
}
