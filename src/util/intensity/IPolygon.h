#pragma once
// CIPolygon: the integer scan converter. It fills closed polygons given as integer points
// into a one-channel 8- or 16-bit mask, with the even-odd or non-zero rule and optional
// supersampling (s × s sub-pixels per pixel, s = 1, 2, 4, 8 or 16). Edges are kept in fixed
// point (10 fraction bits) and stepped by addition, one sub-scanline at a time from the
// bottom up; spans of s sub-scanlines are composed into one pixel row, full runs with one
// block fill and empty stretches skipped. Span ends and the last row are inclusive.
#include "platform/geom2d/O2DTransform.h"
#include "platform/win/Geometry.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Kernel {
class CBaseBitmap;
}

// The pixels a fill writes: one channel of 8 or 16 bits, rows stride bytes apart.
struct CMaskPixels {
    BYTE* bits = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};

class CIPolygon {
public:
    static constexpr int NonZero = 1; // any other rule is even-odd

    CIPolygon();
    virtual ~CIPolygon() = default;
    CIPolygon(const CIPolygon&) = delete;
    CIPolygon& operator=(const CIPolygon&) = delete;

    // Set the fill rule or the coverage flag and return the previous value. Without coverage
    // every touched pixel gets the full value.
    int SetFillRule(int rule);
    bool SetCoverage(bool on);

    // Fills the polygons into the mask. The points of polygon i follow those of polygon i − 1;
    // the transform maps points to mask pixels. Reports a failed verification and draws
    // nothing for a missing mask, a depth other than 8 or 16 bits or a factor not in 1..16.
    void RasterisePolygons(const CMaskPixels* target, const CPoint* points, const int* counts, int polygons,
                           const O2DLtBase& transform, int oversampling);
    // The same into a bitmap (null reports a failed verification).
    void RasterisePolygons(Kernel::CBaseBitmap* bitmap, const CPoint* points, const int* counts, int polygons,
                           const O2DLtBase& transform, int oversampling);

private:
    struct Edge {
        std::int64_t bottom; // the larger row
        std::int64_t rows;   // rows still to cross
        std::int64_t direction;
        std::int64_t x;      // x at the current row, 10 fraction bits
        std::int64_t slope;  // change of x per row, same fixed point
    };
    // One sub-scanline's spans as start, end pairs (inclusive sub-pixel columns).
    using SpanRow = std::vector<std::int64_t>;

    void AddPolygonEdges(const std::vector<CPoint>& polygon);
    void AddEdge(CPoint from, CPoint to, std::int64_t nextY);
    void DrawFlatPolygon(const std::vector<CPoint>& polygon);
    void Scan();
    void CollectSpans(SpanRow& row);
    void ComposeRow(std::int64_t pixelRow, bool coverage);
    void AdvanceCursors(std::int64_t g);
    int CellCoverage(std::int64_t g) const;
    void WritePixels(std::int64_t pixelRow, std::int64_t firstColumn, std::int64_t count, unsigned value);

    int m_fillRule = 0;
    bool m_coverage = true;
    int m_oversampling = 1;
    std::int64_t m_lastSubScanline = 0;
    std::int64_t m_subWidth = 0; // s × mask width
    CMaskPixels m_target;

    std::vector<Edge> m_edges;
    std::vector<std::uint32_t> m_active;
    std::vector<CPoint> m_pointBuffer;
    std::vector<SpanRow> m_spanRows;
    int m_spanRowsUsed = 0;
    std::array<size_t, 16> m_cursors{}; // per span row, while a pixel row is composed
    std::int64_t m_extentStart = 0;
    std::int64_t m_extentEnd = -1;
};
