/*
 * Cuts a bitmap into connected areas and turns each one into an outline, for a path of fitted
 * curves or a metafile of coloured polygons. Both traces run the same loop over an 8-bit mask:
 * find the next non-zero pixel in row order, fill its area with a mark, trace around the mark,
 * then clear it. In the mask 255 is waiting, 127 is the area in hand and 0 is finished or not
 * selected. The loop ends only because every pass clears the pixel it started from.
 */
#include "src/document/vector/BitmapTracer.h"

#include "platform/gdi/metafile/Metafile.h"
#include "platform/geom2d/O2DGeometry.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathItem.h"
#include "src/document/vector/RegionFinder.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"

#include <algorithm>
#include <vector>

namespace {
// Must differ from both 0 and 255, the other two states of a mask pixel, or ConsumeArea could not
// tell the current area from those still waiting.
constexpr BYTE kAreaMark = 127;

// The first pixel that is not 0, scanning rows from the given one; (-1, -1) for none.
CPoint NextStartPixel(const Kernel::CBaseBitmap& marks, int fromRow)
{
    // Callers pass the row of the previous start, since everything above it is already 0. That row
    // itself is scanned again because another area may begin further right on it.
    for (int y = std::max(fromRow, 0); y < marks.Height(); ++y) {
        const BYTE* row = marks.GetRow(y);
        for (int x = 0; x < marks.Width(); ++x)
            if (row[x]) return CPoint(x, y);
    }
    return CPoint(-1, -1);
}

// Clears the marked pixels of the area, row by row from its first row until a row holds none.
void ConsumeArea(Kernel::CBaseBitmap& marks, int firstRow)
{
    // The start pixel is the first non-zero one in row order, so no pixel of its area lies higher.
    // A connected area leaves no row empty between its first and last, so the first row without a
    // mark ends the work.
    for (int y = firstRow; y < marks.Height(); ++y) {
        BYTE* row = marks.GetRow(y);
        bool any = false;
        for (int x = 0; x < marks.Width(); ++x)
            if (row[x] == kAreaMark) {
                row[x] = 0;
                any = true;
            }
        if (!any) return;
    }
}
// The squared distance of the point from the segment from a to b.
double SquaredDistanceToSegment(CPoint point, CPoint a, CPoint b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
    // Clamping t keeps the nearest point on the segment. For a = (0,0), b = (10,0) and the point
    // (13,4), t is 1.3 and becomes 1, which leaves (3,4) and a result of 25. Coinciding ends give
    // t = 0, the distance to a.
    const double t = length > 0 ? std::clamp(((point.x - a.x) * dx + (point.y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
    const double ex = point.x - (a.x + t * dx), ey = point.y - (a.y + t * dy);
    return ex * ex + ey * ey;
}

// Douglas-Peucker over points[first..last]: marks the points that stay farther than the
// tolerance from the chord of their run.
void MarkKeptPoints(const std::vector<CPoint>& points, size_t first, size_t last, double squaredTolerance,
                    std::vector<bool>& keep)
{
    // An explicit stack replaces recursion, so a long outline cannot exhaust the call stack. The
    // ends of each run on it are already kept; the caller sets the first two.
    std::vector<std::pair<size_t, size_t>> runs = {{first, last}};
    while (!runs.empty()) {
        const auto [from, to] = runs.back();
        runs.pop_back();
        // Stays -1 when a run has no inner points, which is within any tolerance, so such a run is
        // dropped without being split.
        double farthest = -1;
        size_t at = from;
        for (size_t i = from + 1; i < to; ++i)
            if (const double d = SquaredDistanceToSegment(points[i], points[from], points[to]); d > farthest) {
                farthest = d;
                at = i;
            }
        if (farthest <= squaredTolerance) continue;
        keep[at] = true;
        runs.emplace_back(from, at);
        runs.emplace_back(at, to);
    }
}

// The closed outline without the corners that lie within the tolerance of the simplified
// outline; it keeps its first corner and the corner farthest from it.
std::vector<CPoint> SimplifyOutline(const std::vector<CPoint>& corners, int tolerance)
{
    if (tolerance <= 0 || corners.size() < 4) return corners;
    // A closed outline has no chord to measure against, so it is split at the corner farthest from
    // the first. The square (0,0), (10,0), (10,10), (0,10) has its opposite at index 2, giving the
    // runs 0 to 2 and 2 to 4, where index 4 repeats corner 0.
    size_t opposite = 0;
    double farthest = -1;
    for (size_t i = 1; i < corners.size(); ++i) {
        const double dx = corners[i].x - corners[0].x, dy = corners[i].y - corners[0].y;
        if (dx * dx + dy * dy > farthest) farthest = dx * dx + dy * dy, opposite = i;
    }
    std::vector<CPoint> closed = corners;
    closed.push_back(corners.front());
    std::vector<bool> keep(closed.size(), false);
    keep[0] = keep[opposite] = true;
    const double squared = double(tolerance) * tolerance;
    MarkKeptPoints(closed, 0, opposite, squared, keep);
    MarkKeptPoints(closed, opposite, closed.size() - 1, squared, keep);
    std::vector<CPoint> kept;
    // Stops before the last entry, which is only the repeated first corner.
    for (size_t i = 0; i + 1 < closed.size(); ++i)
        if (keep[i]) kept.push_back(closed[i]);
    // Fewer than three corners enclose nothing, so a small or thin area keeps its full outline.
    return kept.size() >= 3 ? kept : corners;
}
} // namespace

int CBitmapTracer::FitTolerance(int width, int height, int smoothness)
{
    // Integer division rounds down: a 400 x 300 box at smoothness 50 gives 100000 / 100 / 100 =
    // 10, while a side of 100 at smoothness 10 gives 0.
    return ((std::max(width, height) * smoothness * 5) / 100) / 100;
}

std::unique_ptr<CPath> CBitmapTracer::TraceRegionToPath(const CRegion* region, const O2DLtBase& transform,
                                                        int smoothness) const
{
    if (!region) return nullptr;
    // The trace rewrites the mask, so it works on a copy.
    CRegion marks(*region);
    if (marks.GetBitDepth() != 8 && !marks.SetBitDepth(8)) return nullptr;
    marks.ExpandToRect();
    LockedBitmap* bitmap = marks.GetBitmap();
    if (!bitmap || bitmap->GetBytesPerPixel() != 1) return nullptr;
    marks.SetDefaultValue(0);
    // Every pixel that is not 0 counts as selected.
    for (int y = 0; y < bitmap->Height(); ++y) {
        // A partly selected pixel may itself hold 127 and would be cleared along with an area it
        // does not belong to. Flattening to 0 and 255 first keeps the mark unique.
        BYTE* row = bitmap->GetRow(y);
        for (int x = 0; x < bitmap->Width(); ++x) row[x] = row[x] ? 255 : 0;
    }
    const CSize origin = marks.GetBounds().TopLeft() - CPoint(0, 0);
    auto path = std::make_unique<CPath>();
    CRegionFinder finder;
    for (CPoint start = NextStartPixel(*bitmap, 0); start.x >= 0; start = NextStartPixel(*bitmap, start.y)) {
        finder.Fill(*bitmap, *bitmap, start, 255, kAreaMark);
        std::vector<CPoint> corners;
        marks.TraceOutline(start, corners);
        O2DArrayPoint points;
        for (CPoint corner : corners) {
            // Traced corners count from the mask's own top-left, so the bounds' origin is added
            // before the transform. With bounds at (10,20), corner (3,4) becomes document pixel
            // (13,24).
            O2DDblPoint p(corner + origin);
            transform.ApplyTo(p);
            points.push_back(CPoint(int(std::lround(p.x)), int(std::lround(p.y))));
        }
        // Clean writes over its own input and returns the new number of points.
        points.resize(size_t(O2DGeometry::Clean(points.data(), points.data(), int(points.size()), -1, 1, nullptr)));
        // Measured after the transform, so the fitting tolerance is in path units like the points.
        const CRect box = points.GetBBox();
        auto curve = std::make_unique<O2DCurve>();
        if (O2DGeometry::FitCurve(*curve, points, true, FitTolerance(box.Width(), box.Height(), smoothness), 1, 0, -1,
                                  1, 1000, nullptr, nullptr))
            path->AddItem(std::make_unique<CCurveItem>(std::move(curve)));
        // Runs even when the fit failed and no item was added. Otherwise the next search would
        // find the same start pixel and never get past it.
        ConsumeArea(*bitmap, start.y);
    }
    return path;
}

bool CBitmapTracer::TraceToMetafile(const Kernel::CBaseBitmap& bitmap, OndixGDI::CMetafile& metafile) const
{
    const int bytes = bitmap.GetBytesPerPixel();
    if ((bytes != 1 && bytes != 4) || !bitmap.HasPixels() || !metafile.Begin(bitmap.GetSize())) return false;
    CRegion marks;
    // The mask starts at 255 throughout, so every pixel of the bitmap ends up in some area.
    if (!marks.Create(bitmap.GetBounds(), 255, 8) || !marks.GetBitmap()) return false;
    marks.SetDefaultValue(0);
    LockedBitmap& mask = *marks.GetBitmap();
    CRegionFinder finder;
    for (CPoint start = NextStartPixel(mask, 0); start.x >= 0; start = NextStartPixel(mask, start.y)) {
        finder.Fill(bitmap, mask, start, m_tolerance, kAreaMark);
        std::vector<CPoint> corners;
        marks.TraceOutline(start, corners);
        const CRect box = O2DArrayPoint(corners.begin(), corners.end()).GetBBox();
        corners = SimplifyOutline(corners, FitTolerance(box.Width(), box.Height(), m_smoothness));
        // The colour comes from the start pixel, the one the fill compared the others with.
        // Four-byte pixels are stored blue, green, red; a single byte serves as grey for all three
        // channels.
        const BYTE* pixel = bitmap.GetBits(start);
        const COLORREF colour = bytes == 4 ? RGB(pixel[2], pixel[1], pixel[0]) : RGB(pixel[0], pixel[0], pixel[0]);
        if (!metafile.AddPolygon(corners, colour)) return false;
        ConsumeArea(mask, start.y);
    }
    return true;
}
