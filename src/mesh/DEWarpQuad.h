#pragma once
// CDEWarpQuad: the warp's span filler. Its U and V elements carry source positions (in source
// bitmap pixels), which step linearly along a span; each pixel keeps its source position (a
// later span over the same pixel replaces it, as its colour would). Flush samples the kept
// positions of every row of the clip rectangle from the source bitmap, run by run.
// It scans its quadrilaterals itself, by the polygon scanner's rules but with only the four
// elements it uses: the render scans hundreds of thousands of them, a few pixels each. A
// quadrilateral whose corners go down and back up once (every one of a smooth mesh) is walked
// along its two sides; only one that zigzags in y has its crossings sorted on each row.
// A strip of quadrilaterals is scanned row by row across a few of them at a time: a side they
// share is set up and crossed once for both, and a row that crosses a quadrilateral's two sides
// only (most rows of a mesh) needs no sorting. Every pixel is written by the same spans in the
// same order as the quadrilaterals' scans one after another would write it.
#include "platform/raster/PolyScan.h"
#include "platform/raster/Resampler.h"

#include <memory>
#include <vector>

class CDEWarpQuad : public CPolyScan_Polygon {
public:
    static constexpr int kInterpolationMask = 480; // x, y, u, v
    // Without a resampler, spans are left as they are.
    CDEWarpQuad(Kernel::CBaseBitmap& bitmap, const CRect& clip, const CResampler* resampler);
    ~CDEWarpQuad() override;
    CDEWarpQuad(const CDEWarpQuad&) = delete;
    CDEWarpQuad& operator=(const CDEWarpQuad&) = delete;
    void PolyScan() override;
    void ScanStrip(const PolyScanCorner* top, const PolyScanCorner* bottom, size_t count) override;
    void Flush() override;

private:
    struct Point {
        double x, y, sx, sy; // device position and source position
    };
    // An edge's rows: the first and one past the last; none when level.
    struct Rows {
        int top, bottom;
        bool Crosses(int y) const { return y >= top && y < bottom; }
    };
    // An edge's rows and, from its upper end, its change of x, source x and source y per unit
    // of y. Both ways round the same edge.
    struct Edge {
        Rows rows;
        Point from, slope;
    };
    // Rows are clamped to [firstRow, endRow].
    static Rows RowsBetween(const Point& a, const Point& b, int firstRow, int endRow);
    static Edge EdgeBetween(const Point& a, const Point& b, int firstRow, int endRow);
    static Point Crossing(const Edge& edge, double centre);
    // The quadrilaterals between count corners of each row, count at most kStripQuads + 1.
    void ScanStripPart(const PolyScanCorner* top, const PolyScanCorner* bottom, size_t count);
    static constexpr size_t kStripQuads = 16;
    // Sorts a row's crossings by x (edge order kept for equal x) and keeps the spans they pair.
    void KeepSorted(int y, Point* crossings, size_t count);
    // Keeps the source positions of the pixels of row y between the crossings left and right.
    void KeepSpan(int y, const Point& left, const Point& right);
    // Keeps the spans between count crossings of row y one after another, as KeepSpan would:
    // x rises from each to the next, and every source position lies well inside the limit.
    void KeepRun(int y, const Point* crossings, size_t count);
    // Row y's position lists (by x) once its reach has grown to [first, last], and its reach
    // before; what the reach gains beside them is marked as having no position yet.
    struct RowReach {
        double* xs;
        double* ys;
        int keptFirst, keptLast;
    };
    RowReach Reach(int y, int first, int last);

    CBlendPixelFormat m_format;
    BYTE* m_bits; // the bitmap's pixels, its scan line and pixel sizes
    std::ptrdiff_t m_scanline;
    int m_pixelBytes;
    const CResampler* m_resampler;
    // The source position of every pixel of the clip rectangle, row by row, and of each row the
    // first and last pixel a span has reached: between them, no number where no span has been
    // or the position lies outside any bitmap; outside them, nothing written yet. The thread's
    // own lists while no other scanner of the thread holds them (they stay allocated from band
    // to band, and are never filled beforehand).
    struct Positions {
        std::vector<double> xs, ys;
        std::vector<int> firsts, lasts;
        bool held = false;
    };
    static Positions& OfThisThread();
    std::unique_ptr<Positions> m_own;
    Positions* m_positions;
};
