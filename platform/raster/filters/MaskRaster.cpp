#include "platform/raster/filters/MaskRaster.h"

#include "platform/geom2d/O2DTransform.h"
#include "platform/raster/filters/GaussianBlurEffect.h"
#include "platform/raster/filters/MinMaxFilters.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

struct Edge {
    double x0, y0, y1; // the upper end (x0, y0) and the lower end's y (y0 < y1)
    double slope;      // change of x per unit of y
    double winding;    // +1 where the outline runs down, -1 where it runs up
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
            const double slope = (b.x - a.x) / (b.y - a.y);
            if (a.y < b.y)
                edges.push_back({a.x, a.y, b.y, slope, 1.0});
            else
                edges.push_back({b.x, b.y, a.y, slope, -1.0});
        }
        start += size_t(count);
    }
    return edges;
}

// The exact area an outline covers in each pixel of one row, accumulated cell by cell: a
// stretch of edge inside pixel c adds to cell c its height times the share of the pixel right
// of it, and to cell c + 1 the rest of its height, so that the running sum of the cells along
// the row is the signed covered area of each pixel. Only the cells the edges touch are marked and
// visited; the pixels between two of them share one value and are written as one run.
class RowCells {
public:
    explicit RowCells(int width)
        : m_width(width), m_cells(size_t(width) + 2, 0.0f), m_marks((size_t(width) + 2 + 63) / 64, 0)
    {
    }

    // A stretch of edge within the row from x = xa to xb, its height signed by the winding.
    // The parts beyond the row's sides run along the sides instead, which leaves the cover of
    // the pixels in the row as it was.
    void AddEdge(double xa, double xb, double height)
    {
        double left = std::min(xa, xb), right = std::max(xa, xb);
        if (left < 0 || right > m_width) {
            for (const double side : {0.0, double(m_width)}) {
                if (left < side && right > side) {
                    const double part = height * (side - xa) / (xb - xa);
                    AddEdge(xa, side, part);
                    AddEdge(side, xb, height - part);
                    return;
                }
            }
            left = std::clamp(left, 0.0, double(m_width));
            right = std::clamp(right, 0.0, double(m_width));
        }
        const int first = int(left), last = int(right);
        if (first == last) {
            const double share = (left + right) / 2 - first;
            Add(first, height * (1 - share));
            Add(first + 1, height * share);
            return;
        }
        // The part in the first pixel, the whole pixels between, the part in the last; in
        // doubles, as a short stretch across a pixel's side has a steep height per unit.
        const double perUnit = height / (right - left);
        const double head = first + 1 - left, tail = right - last;
        const double headShare = head * (1 - head / 2), tailShare = tail * (1 - tail / 2);
        Add(first, perUnit * head * head / 2);
        if (last == first + 1) {
            Add(last, perUnit * (headShare + tailShare));
        } else {
            Add(first + 1, perUnit * (headShare + 0.5));
            for (int c = first + 2; c < last; ++c) Add(c, perUnit);
            Add(last, perUnit * (0.5 + tailShare));
        }
        Add(last + 1, perUnit * tail * tail / 2);
    }

    // Writes the row's covered pixels by the even-odd rule (the row is already 0) and clears
    // the cells for the next row.
    void Emit(BYTE* row)
    {
        // Locals, as the stores to the row's bytes could otherwise alias the members.
        float* const cells = m_cells.data();
        std::uint64_t* const marks = m_marks.data();
        const int width = m_width;
        float sum = 0;
        int from = 0; // the first pixel not yet written
        for (size_t word = m_firstWord; word <= m_lastWord; ++word) {
            for (std::uint64_t bits = marks[word]; bits; bits &= bits - 1) {
                const int c = int(word * 64) + std::countr_zero(bits);
                const float cell = std::exchange(cells[c], 0.0f);
                if (c >= width) continue; // cells past the row only end its last run
                Run(row, from, c, sum);
                sum += cell;
                row[c] = Level(sum);
                from = c + 1;
            }
            marks[word] = 0;
        }
        Run(row, from, width, sum);
        m_firstWord = m_marks.size();
        m_lastWord = 0;
    }

private:
    void Add(int c, double value)
    {
        const size_t word = size_t(c) / 64;
        m_cells[size_t(c)] += float(value);
        m_marks[word] |= std::uint64_t(1) << (c % 64);
        m_firstWord = std::min(m_firstWord, word);
        m_lastWord = std::max(m_lastWord, word);
    }

    // The level of a signed cover by the even-odd rule: odd windings are inside.
    static BYTE Level(float cover)
    {
        float v = std::abs(cover);
        if (v > 1) {
            v -= 2 * std::floor(v / 2);
            if (v > 1) v = 2 - v;
        }
        return BYTE(std::min(v, 1.0f) * 255 + 0.5f);
    }

    static void Run(BYTE* row, int from, int to, float cover)
    {
        if (from >= to) return;
        const BYTE level = Level(cover);
        if (level) std::memset(row + from, level, size_t(to - from));
    }

    int m_width;
    std::vector<float> m_cells;
    std::vector<std::uint64_t> m_marks;
    size_t m_firstWord = m_marks.size(), m_lastWord = 0; // the marked words lie within
};

} // namespace

void FillOutlineAntialiased(const O2DPolyPolygon& outline, const O2DLtBase* transform, Kernel::CBaseBitmap& grey)
{
    const int width = grey.Width(), height = grey.Height();
    if (width <= 0 || height <= 0) return;
    std::vector<Edge> edges = EdgesOf(outline, transform);
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    RowCells cells(width);
    std::vector<const Edge*> active;
    size_t next = 0;
    for (int y = 0; y < height; ++y) {
        // The edges that reach into this row.
        while (next < edges.size() && edges[next].y0 < y + 1) active.push_back(&edges[next++]);
        active.erase(std::remove_if(active.begin(), active.end(), [&](const Edge* e) { return e->y1 <= y; }), active.end());
        if (active.empty()) continue;
        for (const Edge* e : active) {
            const double top = std::max(e->y0, double(y)), bottom = std::min(e->y1, double(y + 1));
            if (bottom <= top) continue;
            cells.AddEdge(e->x0 + (top - e->y0) * e->slope, e->x0 + (bottom - e->y0) * e->slope, (bottom - top) * e->winding);
        }
        cells.Emit(grey.GetRow(y));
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
