#include "platform/raster/filters/MinMaxFilters.h"

#include "platform/raster/filters/SamplePlane.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

namespace {
// Tolerance for corners that fall on a whole pixel offset.
constexpr double kEdgeSnap = 1e-9;

class Morphology {
public:
    explicit Morphology(bool maximum) : m_maximum(maximum) {}

    // Applies the neighbourhood given by its row extents (row offsets −r … r) to the plane.
    CSamplePlane Apply(const CSamplePlane& in, const std::vector<CMinMaxRowExtent>& extents) const
    {
        const int radius = int(extents.size() / 2);
        CSamplePlane out{in.width, in.height,
                         std::vector<std::uint16_t>(in.samples.size(), m_maximum ? 0 : 65535)};
        tbb::parallel_for(tbb::blocked_range<int>(0, in.height), [&](const tbb::blocked_range<int>& rows) {
            for (int y = rows.begin(); y < rows.end(); ++y)
                for (int dy = -radius; dy <= radius; ++dy) {
                    const CMinMaxRowExtent e = extents[size_t(dy + radius)];
                    if (y + dy < 0 || y + dy >= in.height || e.left > e.right) continue;
                    WindowRow(in.Row(y + dy), in.width, e.left, e.right, out.Row(y));
                }
        });
        return out;
    }

private:
    bool Better(std::uint16_t a, std::uint16_t b) const { return m_maximum ? a > b : a < b; }

    // Folds the best of in[x + left … x + right] (within the row) into out[x], in linear time
    // with a queue of candidates in decreasing order.
    void WindowRow(const std::uint16_t* in, int width, int left, int right, std::uint16_t* out) const
    {
        std::deque<int> queue;
        int next = 0;
        for (int x = 0; x < width; ++x) {
            for (const int last = std::min(width - 1, x + right); next <= last; ++next) {
                while (!queue.empty() && !Better(in[queue.back()], in[next])) queue.pop_back();
                queue.push_back(next);
            }
            while (!queue.empty() && queue.front() < x + left) queue.pop_front();
            if (!queue.empty() && Better(in[queue.front()], out[x])) out[x] = in[queue.front()];
        }
    }

    bool m_maximum;
};
} // namespace

bool CMinMaxFilter::Do(Kernel::CBaseBitmap* bitmap)
{
    if (!bitmap) return false;
    const CSampleLayout samples(*bitmap);
    if (!samples.valid) return false;
    if (m_radius <= 0) return true;
    // From this radius on, every shape reaches the whole plane from each pixel, so any larger
    // radius gives the same result; holding it here keeps the windows' arithmetic small.
    const int radius = std::min(m_radius, 2 * (bitmap->Width() + bitmap->Height()) + 2);
    const Morphology morphology(m_maximum);
    const std::vector<CMinMaxRowExtent> extents = GetExtents(radius);
    for (int channel = 0; channel < samples.layout.channels; ++channel) {
        CSamplePlane plane = ReadPlane(*bitmap, channel);
        if (IsSquare()) {
            // A square is a row window followed by a column window.
            const std::vector<CMinMaxRowExtent> row{{-radius, radius}};
            plane = morphology.Apply(morphology.Apply(plane, row).Transposed(), row).Transposed();
        } else {
            plane = morphology.Apply(plane, extents);
        }
        WritePlane(*bitmap, channel, plane);
        if (!ReportProgress(channel + 1, samples.layout.channels)) return false;
    }
    return true;
}

std::vector<CMinMaxRowExtent> CSquareMinMaxFilter::GetExtents(int radius) const
{
    return std::vector<CMinMaxRowExtent>(size_t(2 * radius + 1), {-radius, radius});
}

std::vector<CMinMaxRowExtent> CCircularMinMaxFilter::GetExtents(int radius) const
{
    std::vector<CMinMaxRowExtent> extents;
    for (int dy = -radius; dy <= radius; ++dy) {
        const int half = int(std::floor(std::sqrt(double(radius) * radius - double(dy) * dy) + kEdgeSnap));
        extents.push_back({-half, half});
    }
    return extents;
}

std::vector<CMinMaxRowExtent> CPolygonMinMaxFilter::GetExtents(int radius) const
{
    // Corners of the polygon around the origin (y down), then the x range of each row's line.
    const double start = -std::numbers::pi / 2 + (m_cornerUp ? 0 : std::numbers::pi / m_sides);
    std::vector<double> cx, cy;
    for (int i = 0; i < m_sides; ++i) {
        const double a = start + 2 * std::numbers::pi * i / m_sides;
        cx.push_back(radius * std::cos(a));
        cy.push_back(radius * std::sin(a));
    }
    std::vector<CMinMaxRowExtent> extents;
    for (int dy = -radius; dy <= radius; ++dy) {
        double lo = 1e300, hi = -1e300;
        for (int i = 0; i < m_sides; ++i) {
            const int j = (i + 1) % m_sides;
            const double y0 = cy[size_t(i)], y1 = cy[size_t(j)];
            if (dy < std::min(y0, y1) - kEdgeSnap || dy > std::max(y0, y1) + kEdgeSnap) continue;
            const double t = std::fabs(y1 - y0) < kEdgeSnap ? 0 : std::clamp((dy - y0) / (y1 - y0), 0.0, 1.0);
            const double x = cx[size_t(i)] + t * (cx[size_t(j)] - cx[size_t(i)]);
            lo = std::min({lo, x, std::fabs(y1 - y0) < kEdgeSnap ? cx[size_t(j)] : x});
            hi = std::max({hi, x, std::fabs(y1 - y0) < kEdgeSnap ? cx[size_t(j)] : x});
        }
        if (lo > hi) {
            extents.push_back({1, 0});
            continue;
        }
        extents.push_back({int(std::ceil(lo - kEdgeSnap)), int(std::floor(hi + kEdgeSnap))});
    }
    return extents;
}
