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

// Coverage of one row: exact shares at the ends of each span, and the full pixels between as
// steps of a running sum, so that a span costs the same however long it is.
class RowCoverage {
public:
    explicit RowCoverage(int width) : m_width(width), m_ends(size_t(width) + 1), m_steps(size_t(width) + 1) {}

    void AddSpan(double left, double right, float weight)
    {
        left = std::max(left, 0.0);
        right = std::min(right, double(m_width));
        if (left >= right) return;
        const int first = int(left), last = int(std::ceil(right)) - 1;
        m_low = std::min(m_low, first);
        m_high = std::max(m_high, last);
        if (first == last) {
            m_ends[size_t(first)] += float(right - left) * weight;
            return;
        }
        m_ends[size_t(first)] += float(first + 1 - left) * weight;
        m_steps[size_t(first + 1)] += weight;
        m_steps[size_t(last)] -= weight;
        m_ends[size_t(last)] += float(right - last) * weight;
    }

    // Writes the row (0 outside the spans) and clears for the next.
    void Emit(BYTE* row)
    {
        std::fill_n(row, m_width, BYTE(0));
        if (m_low > m_high) return;
        float run = 0;
        for (int x = m_low; x <= m_high; ++x) {
            run += m_steps[size_t(x)];
            row[x] = BYTE(std::clamp(run + m_ends[size_t(x)], 0.0f, 1.0f) * 255 + 0.5f);
            m_steps[size_t(x)] = m_ends[size_t(x)] = 0;
        }
        m_steps[size_t(m_high) + 1] = 0;
        m_low = m_width;
        m_high = -1;
    }

private:
    int m_width;
    std::vector<float> m_ends, m_steps;
    int m_low = m_width, m_high = -1;
};

} // namespace

void FillOutlineAntialiased(const O2DPolyPolygon& outline, const O2DLtBase* transform, Kernel::CBaseBitmap& grey)
{
    const int width = grey.Width(), height = grey.Height();
    std::vector<Edge> edges = EdgesOf(outline, transform);
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    RowCoverage coverage(std::max(width, 0));
    std::vector<const Edge*> active;
    std::vector<double> crossings;
    size_t next = 0;
    constexpr float kWeight = 1.0f / kSubRows;
    for (int y = 0; y < height; ++y) {
        // The edges that reach into this row.
        while (next < edges.size() && edges[next].y0 < y + 1) active.push_back(&edges[next++]);
        active.erase(std::remove_if(active.begin(), active.end(), [&](const Edge* e) { return e->y1 <= y; }), active.end());
        for (int sub = 0; sub < kSubRows && !active.empty(); ++sub) {
            const double centre = y + (sub + 0.5) / kSubRows;
            crossings.clear();
            for (const Edge* e : active)
                if (e->y0 <= centre && centre < e->y1) crossings.push_back(e->x0 + (centre - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0));
            std::sort(crossings.begin(), crossings.end());
            for (size_t i = 0; i + 1 < crossings.size(); i += 2) coverage.AddSpan(crossings[i], crossings[i + 1], kWeight);
        }
        coverage.Emit(grey.GetRow(y));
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
