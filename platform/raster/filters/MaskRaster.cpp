#include "platform/raster/filters/MaskRaster.h"

#include "platform/geom2d/O2DTransform.h"
#include "platform/raster/filters/GaussianBlurEffect.h"
#include "platform/raster/filters/MinMaxFilters.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kSubRows = 4;

struct Edge {
    double x0, y0, x1, y1; // y0 < y1
};

std::vector<Edge> EdgesOf(const O2DPolyPolygon& outline, const O2DLtBase* transform)
{
    std::vector<Edge> edges;
    const O2DArrayPoint& points = outline.GetPoints();
    size_t start = 0;
    for (const int count : outline.GetCounts()) {
        for (size_t i = 0; i < size_t(count); ++i) {
            O2DDblPoint a(points[start + i].x, points[start + i].y);
            O2DDblPoint b(points[start + (i + 1) % size_t(count)].x, points[start + (i + 1) % size_t(count)].y);
            if (transform) {
                transform->ApplyTo(a);
                transform->ApplyTo(b);
            }
            if (a.y == b.y) continue;
            if (a.y < b.y)
                edges.push_back({a.x, a.y, b.x, b.y});
            else
                edges.push_back({b.x, b.y, a.x, a.y});
        }
        start += size_t(count);
    }
    return edges;
}

// Adds the exact share of each pixel that [left, right) covers, times weight.
void AddSpan(std::vector<float>& row, double left, double right, float weight)
{
    const int width = int(row.size());
    left = std::max(left, 0.0);
    right = std::min(right, double(width));
    if (left >= right) return;
    const int first = int(left), last = int(std::ceil(right)) - 1;
    if (first == last) {
        row[size_t(first)] += float(right - left) * weight;
        return;
    }
    row[size_t(first)] += float(first + 1 - left) * weight;
    for (int x = first + 1; x < last; ++x) row[size_t(x)] += weight;
    row[size_t(last)] += float(right - last) * weight;
}

} // namespace

void FillOutlineAntialiased(const O2DPolyPolygon& outline, const O2DLtBase* transform, Kernel::CBaseBitmap& grey)
{
    const int width = grey.Width(), height = grey.Height();
    const std::vector<Edge> edges = EdgesOf(outline, transform);
    std::vector<float> coverage(size_t(std::max(width, 0)));
    std::vector<double> crossings;
    constexpr float kWeight = 1.0f / kSubRows;
    for (int y = 0; y < height; ++y) {
        std::fill(coverage.begin(), coverage.end(), 0.0f);
        for (int sub = 0; sub < kSubRows; ++sub) {
            const double centre = y + (sub + 0.5) / kSubRows;
            crossings.clear();
            for (const Edge& e : edges)
                if (e.y0 <= centre && centre < e.y1) crossings.push_back(e.x0 + (centre - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0));
            std::sort(crossings.begin(), crossings.end());
            for (size_t i = 0; i + 1 < crossings.size(); i += 2) AddSpan(coverage, crossings[i], crossings[i + 1], kWeight);
        }
        BYTE* row = grey.GetRow(y);
        for (int x = 0; x < width; ++x) row[x] = BYTE(std::lround(std::clamp(coverage[size_t(x)], 0.0f, 1.0f) * 255));
    }
}

bool RefineMask(Kernel::CBaseBitmap& grey, const MaskRefinement& refinement)
{
    if (refinement.expand > 0 && !CCircularMaxFilter(refinement.expand).Do(&grey)) return false;
    if (refinement.expand < 0 && !CCircularMinFilter(-refinement.expand).Do(&grey)) return false;
    if (refinement.feather > 0 && !CGaussianBlurEffect(refinement.feather / 3).Do(&grey)) return false;
    const int opacity = std::clamp(refinement.opacity, 0, 100);
    if (!refinement.invert && opacity == 100) return true;
    BYTE table[256];
    for (int v = 0; v < 256; ++v) table[v] = BYTE((refinement.invert ? 255 - v : v) * opacity / 100);
    for (int y = 0; y < grey.Height(); ++y) {
        BYTE* row = grey.GetRow(y);
        for (int x = 0; x < grey.Width(); ++x) row[x] = table[row[x]];
    }
    return true;
}
