#include "src/document/vector/BitmapTracer.h"

#include "platform/gdi/metafile/Metafile.h"
#include "platform/geom2d/O2DGeometry.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathItem.h"
#include "src/document/vector/RegionFinder.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"

namespace {
constexpr BYTE kAreaMark = 127;

// The first pixel that is not 0, scanning rows from the given one; (-1, -1) for none.
CPoint NextStartPixel(const Kernel::CBaseBitmap& marks, int fromRow)
{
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
} // namespace

int CBitmapTracer::FitTolerance(int width, int height, int smoothness)
{
    return ((std::max(width, height) * smoothness * 5) / 100) / 100;
}

std::unique_ptr<CPath> CBitmapTracer::TraceRegionToPath(const CRegion* region, const O2DLtBase& transform,
                                                        int smoothness) const
{
    if (!region) return nullptr;
    CRegion marks(*region);
    if (marks.GetBitDepth() != 8 && !marks.SetBitDepth(8)) return nullptr;
    marks.ExpandToRect();
    LockedBitmap* bitmap = marks.GetBitmap();
    if (!bitmap || bitmap->GetBytesPerPixel() != 1) return nullptr;
    marks.SetDefaultValue(0);
    // Every pixel that is not 0 counts as selected.
    for (int y = 0; y < bitmap->Height(); ++y) {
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
            O2DDblPoint p(corner + origin);
            transform.ApplyTo(p);
            points.push_back(CPoint(int(std::lround(p.x)), int(std::lround(p.y))));
        }
        points.resize(size_t(O2DGeometry::Clean(points.data(), points.data(), int(points.size()), -1, 1, nullptr)));
        const CRect box = points.GetBBox();
        auto curve = std::make_unique<O2DCurve>();
        if (O2DGeometry::FitCurve(*curve, points, true, FitTolerance(box.Width(), box.Height(), smoothness), 1, 0, -1,
                                  1, 1000, nullptr, nullptr))
            path->AddItem(std::make_unique<CCurveItem>(std::move(curve)));
        ConsumeArea(*bitmap, start.y);
    }
    return path;
}

bool CBitmapTracer::TraceToMetafile(const Kernel::CBaseBitmap& bitmap, OndixGDI::CMetafile& metafile) const
{
    const int bytes = bitmap.GetBytesPerPixel();
    if ((bytes != 1 && bytes != 4) || !bitmap.HasPixels() || !metafile.Begin(bitmap.GetSize())) return false;
    CRegion marks;
    if (!marks.Create(bitmap.GetBounds(), 255, 8) || !marks.GetBitmap()) return false;
    marks.SetDefaultValue(0);
    LockedBitmap& mask = *marks.GetBitmap();
    CRegionFinder finder;
    for (CPoint start = NextStartPixel(mask, 0); start.x >= 0; start = NextStartPixel(mask, start.y)) {
        finder.Fill(bitmap, mask, start, m_tolerance, kAreaMark);
        std::vector<CPoint> corners;
        marks.TraceOutline(start, corners);
        const BYTE* pixel = bitmap.GetBits(start);
        const COLORREF colour = bytes == 4 ? RGB(pixel[2], pixel[1], pixel[0]) : RGB(pixel[0], pixel[0], pixel[0]);
        if (!metafile.AddPolygon(corners, colour)) return false;
        ConsumeArea(mask, start.y);
    }
    return true;
}
