/*
 * Refines the estimated alphas by solving a sparse linear system for each tile of the picture,
 * tiles in parallel. SolveTile takes the unknown pixels of its tile and a margin, holds the alphas
 * just outside them fixed, and couples neighbours by the colour statistics LaplacianWeights
 * gathers. The conjugate gradient starts from the present estimates, and WriteBack stores the
 * result for the tile's own pixels alone. Tiles share the alpha array, so a margin may see a
 * neighbour's estimate or its solved value, depending on which tile finished first.
 */
#include "src/smartselect/MattingSolve.h"

#include <Eigen/Core>
#include <Eigen/SparseCore>
#include <tbb/blocked_range2d.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <unordered_map>

namespace MattingSolve {
namespace {

using Matrix = Eigen::SparseMatrix<double, Eigen::RowMajor>;
using Vector = Eigen::VectorXd;

// ε / 9 of the regularised window covariance.
constexpr double kRegulariser = 0.1 / 9;
constexpr int kIterationLimit = 10;
// The first two are squared before use, because the solver compares squared residual norms.
constexpr double kRelativeTolerance = 1e-6, kAbsoluteTolerance = 1e-14, kJacobiThreshold = 1e-14;

// The inverse regularised covariance (upper triangle: rr, rg, rb, gg, gb, bb) and the mean of
// a 3 by 3 window; grey windows use entry 0 and mean[0].
struct WindowStats {
    std::array<double, 6> inverse{};
    std::array<double, 3> mean{};
};

// The stored channel values of a pixel (not scaled to 8 bits), red first.
std::array<double, 3> Stored(const MattingPixels& pixels, int x, int y)
{
    const MattingColour c = pixels.ReadStored(x, y);
    return {c.c0, c.c1, c.c2};
}

// Computes coupling weights and caches the statistics of each window, since many pixel pairs share
// one. The cache has no lock, so each tile needs its own object.
class LaplacianWeights {
public:
    explicit LaplacianWeights(const MattingPixels& pixels) : m_pixels(pixels), m_grey(pixels.IsGrey()) {}

    // The coupling of two pixels over the windows inside the picture holding both.
    double Weight(int u, int v, int e, int d)
    {
        const int w = m_pixels.Width(), h = m_pixels.Height();
        double sum = 0;
        // Windows are named by their top-left corner. For columns 10 and 12 only wx = 10 holds
        // both, for 10 and 11 it is 9 and 10; pixels more than two apart share none and get 0. The
        // bounds 0 and h - 3 keep whole windows inside the picture.
        for (int wy = std::max(std::max(v, d) - 2, 0); wy <= std::min(std::min(v, d), h - 3); ++wy)
            for (int wx = std::max(std::max(u, e) - 2, 0); wx <= std::min(std::min(u, e), w - 3); ++wx) {
                const WindowStats& s = Stats(wx, wy);
                const auto i = Stored(m_pixels, u, v), j = Stored(m_pixels, e, d);
                if (m_grey) {
                    // Pixels on the same side of the mean couple strongly. With mean 50 and
                    // variance 100, leaving the regulariser aside, 60 and 60 give 1 + 1 = 2, while
                    // 40 and 60 give 1 - 1 = 0.
                    sum += 1 + (i[0] - s.mean[0]) * (j[0] - s.mean[0]) * s.inverse[0];
                    continue;
                }
                const double a[3] = {i[0] - s.mean[0], i[1] - s.mean[1], i[2] - s.mean[2]};
                const double b[3] = {j[0] - s.mean[0], j[1] - s.mean[1], j[2] - s.mean[2]};
                const auto& n = s.inverse;
                sum += 1 + a[0] * (n[0] * b[0] + n[1] * b[1] + n[2] * b[2]) + a[1] * (n[1] * b[0] + n[3] * b[1] + n[4] * b[2]) +
                       a[2] * (n[2] * b[0] + n[4] * b[1] + n[5] * b[2]);
            }
        return sum / 9;
    }

private:
    const WindowStats& Stats(int wx, int wy)
    {
        const std::int64_t key = std::int64_t(wy) * m_pixels.Width() + wx;
        // References into an unordered_map survive later insertions, so the returned one stays
        // valid as the cache grows.
        auto [at, added] = m_cache.try_emplace(key);
        if (added) at->second = Compute(wx, wy);
        return at->second;
    }
    WindowStats Compute(int wx, int wy) const
    {
        std::array<std::array<double, 3>, 9> values;
        WindowStats s;
        for (int k = 0; k < 9; ++k) {
            values[std::size_t(k)] = Stored(m_pixels, wx + k % 3, wy + k / 3);
            for (int c = 0; c < 3; ++c) s.mean[std::size_t(c)] += values[std::size_t(k)][std::size_t(c)] / 9;
        }
        double cov[3][3] = {};
        for (const auto& p : values)
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) cov[r][c] += (p[std::size_t(r)] - s.mean[std::size_t(r)]) * (p[std::size_t(c)] - s.mean[std::size_t(c)]) / 9;
        if (m_grey) {
            // A flat window has variance 0, and the regulariser then gives 1 / (0.1 / 9) = 90
            // instead of a division by zero.
            s.inverse[0] = 1 / (cov[0][0] + kRegulariser);
            return s;
        }
        // This has to come before the cofactors: a window of a single colour would otherwise have
        // determinant 0.
        for (int r = 0; r < 3; ++r) cov[r][r] += kRegulariser;
        // The inverse by cofactors.
        const double c00 = cov[1][1] * cov[2][2] - cov[1][2] * cov[2][1], c01 = cov[1][2] * cov[2][0] - cov[1][0] * cov[2][2],
                     c02 = cov[1][0] * cov[2][1] - cov[1][1] * cov[2][0];
        const double det = cov[0][0] * c00 + cov[0][1] * c01 + cov[0][2] * c02;
        s.inverse = {c00 / det,
                     (cov[0][2] * cov[2][1] - cov[0][1] * cov[2][2]) / det,
                     (cov[0][1] * cov[1][2] - cov[0][2] * cov[1][1]) / det,
                     (cov[0][0] * cov[2][2] - cov[0][2] * cov[2][0]) / det,
                     (cov[0][2] * cov[1][0] - cov[0][0] * cov[1][2]) / det,
                     (cov[0][0] * cov[1][1] - cov[0][1] * cov[1][0]) / det};
        return s;
    }

    const MattingPixels& m_pixels;
    bool m_grey;
    std::unordered_map<std::int64_t, WindowStats> m_cache;
};

// Conjugate gradient from x with a diagonal preconditioner; stops at the tolerances, the
// limit, or a denominator that is zero or not finite (x is then kept as it is).
void SolvePreconditionedCG(const Matrix& a, Vector& x, const Vector& b, const Vector& m)
{
    // Starting from the residual of the given x lets a good estimate finish early.
    Vector r = b - a * x;
    Vector z = m.cwiseProduct(r), p = z;
    const double delta0 = r.squaredNorm();
    double delta = delta0, rho = r.dot(z);
    // Counting from 1 allows at most nine updates.
    for (int counter = 1; counter < kIterationLimit; ++counter) {
        if (delta <= kAbsoluteTolerance * kAbsoluteTolerance || delta <= kRelativeTolerance * kRelativeTolerance * delta0) return;
        const Vector q = a * p;
        const double pq = p.dot(q);
        // Both values are divisors below, and the test comes before x changes.
        if (pq == 0 || !std::isfinite(pq) || rho == 0 || !std::isfinite(rho)) return;
        const double alpha = rho / pq;
        x += alpha * p;
        r -= alpha * q;
        z = m.cwiseProduct(r);
        const double next = r.dot(z);
        // This needs the old rho, so rho is replaced only afterwards.
        p = z + (next / rho) * p;
        rho = next;
        delta = r.squaredNorm();
    }
}

float LoadAlpha(std::vector<float>& alpha, std::int32_t g)
{
    // Other tiles may store this element at the same moment, so access goes through atomic_ref.
    // Relaxed order is enough because no other data depends on the value.
    return std::atomic_ref<float>(alpha[std::size_t(g)]).load(std::memory_order_relaxed);
}

void SolveTile(const MattingContext& context, const CRect& tile, MatteResult& result)
{
    const int width = context.pixels.Width(), height = context.pixels.Height();
    CRect area = tile;
    area.InflateRect(kMargin, kMargin);
    Trimap unknownCells(width, height);
    // Label 0 is cleared first, so that afterwards only unknown cells of the work trimap inside
    // the area carry it.
    unknownCells.ReplaceLabel(TrimapUnknown, TrimapExcluded);
    unknownCells.CopyLabels(context.work, TrimapUnknown, TrimapUnknown, &area, CPoint(0, 0));
    IndexGrid local(area);
    const std::int32_t d = local.NumberUnknownCells(unknownCells);
    if (d == 0) return;
    // The known cells within two pixels of the unknown ones, fixed at their alpha.
    const std::unique_ptr<Trimap> band(unknownCells.MakeUnknownBand(2, nullptr));
    band->CopyLabels(unknownCells, TrimapUnknown, TrimapExcluded, nullptr, CPoint(0, 0));
    CRect bandArea = area;
    // The band reaches up to two pixels beyond the area.
    bandArea.InflateRect(2, 2);
    IndexGrid bandIndex(bandArea);
    const std::int32_t f = bandIndex.NumberUnknownCells(*band);
    std::vector<double> fixed(static_cast<std::size_t>(f));
    // j has to follow the numbering of bandIndex, hence the same raster order and clipping.
    for (int y = std::max(0, int(bandArea.top)), x = 0, end = 0, j = 0; band->NextUnknownRun(&y, &x, &end) && y < bandArea.bottom; x = end)
        for (int px = std::max(x, int(bandArea.left)); px < std::min(end, int(bandArea.right)); ++px, ++j) {
            // A band cell may itself be unknown but beyond the margin; its current alpha is then
            // held fixed. Otherwise the hint decides between 1 and 0.
            const std::int32_t g = context.unknown.Get(px, y);
            fixed[std::size_t(j)] = g >= 0 ? LoadAlpha(result.alpha, g) : context.hints.GetLabel(px, y) == TrimapForeground ? 1.0 : 0.0;
        }

    Matrix a(d, d);
    // A row holds at most the 5 by 5 neighbourhood, 25 entries with its diagonal.
    a.reserve(Eigen::VectorXi::Constant(d, 25));
    Vector x(d), b = Vector::Zero(d);
    LaplacianWeights weights(context.pixels);
    std::vector<std::pair<CPoint, std::int32_t>> cells;
    cells.reserve(std::size_t(d));
    // i has to match the numbers in local, which supply the column indices.
    for (int v = std::max(0, int(area.top)), u0 = 0, end = 0, i = 0; unknownCells.NextUnknownRun(&v, &u0, &end) && v < area.bottom; u0 = end)
        for (int u = std::max(u0, int(area.left)); u < std::min(end, int(area.right)); ++u, ++i) {
            const std::int32_t g = context.unknown.Get(u, v);
            cells.push_back({CPoint(u, v), g});
            const float estimate = LoadAlpha(result.alpha, g), c = result.confidence[std::size_t(g)];
            x[i] = estimate;
            const float ac = estimate * c;
            // wf pulls towards 1 and wb towards 0. Estimate 0.8 with confidence 0.5 gives wf = 0.1
            // x (0.4 + 0.5) = 0.09 and wb = 0.1 x 0.1 = 0.01, a pull towards 0.9. Full confidence
            // would pull towards 0.8 itself, none towards 1; the missing confidence goes to the
            // nearer end.
            const double wf = 0.1 * (estimate > 0.5f ? double(ac) + (1 - double(c)) : double(ac));
            const double wb = 0.1 * (estimate < 0.5f ? double(c) * (1 - double(estimate)) + (1 - double(c)) : double(c) * (1 - double(estimate)));
            double diag = wf + wb;
            b[i] += wf;
            // Two pixels in a common 3 by 3 window are at most two apart, so no coupling reaches
            // further.
            for (int dy = std::max(v - 2, 0); dy <= std::min(v + 2, height - 1); ++dy)
                for (int dx = std::max(u - 2, 0); dx <= std::min(u + 2, width - 1); ++dx) {
                    if (dx == u && dy == v) continue;
                    if (const std::int32_t j = bandIndex.Get(dx, dy); j >= 0) {
                        const double w = weights.Weight(u, v, dx, dy);
                        // A fixed neighbour is no variable, so its share moves to the right-hand
                        // side.
                        b[i] += w * fixed[std::size_t(j)];
                        diag += w;
                    } else if (const std::int32_t t = local.Get(dx, dy); t >= 0) {
                        // The lower half mirrors what the rows above stored.
                        const double w = t >= i ? weights.Weight(u, v, dx, dy) : -a.coeff(t, i);
                        a.insert(i, t) = -w;
                        diag += w;
                    }
                }
            // The diagonal is complete only after all neighbours have added their weights. Eigen's
            // insert requires an entry that does not exist yet, which is why the loop skips the
            // pixel itself.
            a.insert(i, i) = diag;
        }
    a.makeCompressed();
    Vector m(d);
    for (int i = 0; i < d; ++i) {
        const double diagonal = a.coeff(i, i);
        // A vanishing diagonal gets 0, which drops that row from the preconditioned direction
        // instead of dividing by almost nothing.
        m[i] = std::fabs(diagonal) > kJacobiThreshold ? 1 / diagonal : 0;
    }
    SolvePreconditionedCG(a, x, b, m);
    for (int i = 0; i < d; ++i) {
        const auto& [at, g] = cells[std::size_t(i)];
        // Margin cells only steady the solution near the tile's edge. PtInRect leaves out the
        // right and bottom edges, so each pixel is written by one tile.
        if (!tile.PtInRect(at)) continue;
        const float alpha = WriteBack(x[i], result.foreground[std::size_t(g)], context.pixels.Read(at.x, at.y));
        std::atomic_ref<float>(result.alpha[std::size_t(g)]).store(alpha, std::memory_order_relaxed);
    }
}

} // namespace

// Clamps the solved alpha, with not-a-number becoming 1, and draws the foreground towards the
// pixel's own colour as alpha nears 1. The blend t is 0 at alpha 0.5, 0.5 at 0.75 and 1 at 1, so
// it sets in smoothly; k brings the pixel from 0 to 255 down to 0 to 1.
float WriteBack(double solved, MattingColour& foreground, const MattingColour& pixel)
{
    const double a = std::isnan(solved) ? 1.0 : std::clamp(solved, 0.0, 1.0);
    if (a > 0.5) {
        const float t = float(0.5 * (1 + std::cos(std::numbers::pi * (1 - 2 * (a - 0.5)))));
        const float k = 0.003921569f;
        foreground = {(1 - t) * foreground.c0 + t * k * pixel.c0, (1 - t) * foreground.c1 + t * k * pixel.c1,
                      (1 - t) * foreground.c2 + t * k * pixel.c2};
    }
    return float(a);
}

void SolveTiles(const MattingContext& context, MatteResult& result, std::atomic<int>* progress)
{
    const int down = TileCount(context.pixels.Height()), across = TileCount(context.pixels.Width());
    // An empty picture would make the next division one by zero.
    if (down == 0 || across == 0) return;
    // The division rounds down: 3 by 4 tiles give 416 each, 4992 in all.
    const int share = 5000 / (down * across);
    tbb::parallel_for(tbb::blocked_range2d<int>(0, down, 1, 0, across, 1), [&](const tbb::blocked_range2d<int>& tiles) {
        for (int r = tiles.rows().begin(); r != tiles.rows().end(); ++r)
            for (int c = tiles.cols().begin(); c != tiles.cols().end(); ++c) {
                SolveTile(context, CRect(c * kTile, r * kTile, c * kTile + kTile, r * kTile + kTile), result);
                if (progress) progress->fetch_add(share);
            }
    });
}

} // namespace MattingSolve
