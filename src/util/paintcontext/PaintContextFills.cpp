// Fills of the paint context: the current fill is rendered into a fresh bitmap of the area and
// blended into the target, through a polygon coverage map (clipped to each clip rectangle
// and weighted by the selection's mask) or, without antialiasing, as a plain rectangle. A
// polygon that is a rectangle on whole pixels needs no coverage map: the mask alone weighs it.
#include "platform/raster/BlendLayer.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/util/intensity/IntensityMap.h"
#include "src/util/paintcontext/WinPaintContext.h"

#include <cmath>

Kernel::CPtr<Kernel::CBaseBitmap> WinPaintContext::RenderFillBitmap(CSize size, int colourOrder, int bitsPerPixel,
                                                                    const O2DLtBase& transform) const
{
    if (!m_fill) return nullptr;
    if (colourOrder == Kernel::ColourOrder::Grey) {
        // Grey has no room for alpha, so the fill gets a second channel of the same size: 8 bits
        // per pixel become 16.
        colourOrder = Kernel::ColourOrder::GreyAlpha;
        bitsPerPixel *= 2;
    }
    Kernel::CPtr<LockedBitmap> bitmap(new CMemoryBitmap);
    if (!bitmap->CreateBitmap(size.cx, size.cy, bitsPerPixel, colourOrder, 0, true, 0)) return nullptr;
    m_fill->RenderFill(*bitmap, CRect(0, 0, size.cx, size.cy), transform);
    // The returned pointer takes its reference while the local one still holds the bitmap, so the
    // count cannot reach zero in between.
    return Kernel::CPtr<Kernel::CBaseBitmap>(bitmap.get());
}

// Renders in the target's colour order and depth, then blends with the context's current opacity,
// mode and channels. The area must already lie within the target, and toArea must map to pixels
// counted from the area's top-left corner. Without coverage the mask stays null.
bool WinPaintContext::BlendFillInto(const CRect& area, const O2DLtBase& toArea, const Kernel::CBaseBitmap* coverage,
                                    CPoint coverageAt)
{
    const Kernel::CPtr<Kernel::CBaseBitmap> fill =
        RenderFillBitmap(area.Size(), m_target->GetColourOrder(), m_target->GetBitsPerPixel(), toArea);
    if (!fill) return false;
    BlendSettings settings;
    settings.opacity = m_opacity;
    settings.mode = m_blendMode;
    settings.lockTransparency = m_lockTransparency;
    settings.channels = unsigned(m_channelMask);
    settings.mask.bitmap = coverage;
    settings.mask.offset = coverageAt;
    BlendLayer(*m_target, area, *fill, fill->GetBounds(), settings);
    return true;
}

// The antialiased route goes through FillPolygon and so obeys the clip list and the selection. The
// plain route is bounded by the target alone.
void WinPaintContext::FillRect(const CRect& rect)
{
    if (rect.left >= rect.right || rect.top >= rect.bottom) return;
    if (m_antialias) {
        FillPolygonPoints(O2DArrayPoint{rect.TopLeft(), CPoint(rect.right, rect.top), rect.BottomRight(),
                                        CPoint(rect.left, rect.bottom)});
        return;
    }
    if (!m_target || !m_fill) return;
    const CRect area = m_current.ApplyToMaxRect(rect) & CRect(0, 0, GetWidth(), GetHeight());
    if (area.IsRectEmpty()) return;
    // Shifting by the area's corner keeps the fill in place: with area.left = 30, target column 30
    // is column 0 of the fill bitmap.
    BlendFillInto(area, TranslateTransform(m_current, O2DDblPoint(-area.left, -area.top)), nullptr);
}

void WinPaintContext::FillPolygon(const O2DArrayPoint& points, const std::vector<int>& contourLengths)
{
    if (!m_target || !m_fill || points.empty()) return;
    CRect box = points.GetBBox();
    box = m_current.ApplyToMaxRect(box);
    box.NormalizeRect();
    const bool selected = m_selection && !m_selection->IsEmpty();
    // A target with 16 bits per channel gets an equally fine coverage map; other depths use 8
    // bits.
    const int depth = m_target->GetBitsPerChannel() == 16 ? 16 : 8;
    const bool rectangle = IsPixelRectangle(points, contourLengths);
    // Each clip rectangle is rendered and blended by itself, so a translucent fill would be
    // applied twice where two of them overlap. The list EraseInvalid installs comes from
    // InvalidateRect, which cuts overlaps away.
    for (const CRect& clip : m_clipList) {
        CRect r = clip & box;
        if (r.IsRectEmpty()) continue;
        if (selected) r &= m_selection->GetBounds();
        const CRect t = r & CRect(0, 0, GetWidth(), GetHeight());
        if (t.IsRectEmpty()) continue;
        const O2DLtGeneral toArea = TranslateTransform(m_current, O2DDblPoint(-t.left, -t.top));
        if (rectangle) { // full cover: the selection's mask alone weighs the fill
            const LockedBitmap* mask = selected ? m_selection->GetBitmap() : nullptr;
            const CRect bounds = selected ? m_selection->GetBounds() : CRect();
            // Where the piece starts inside the mask: a piece at column 25 under a selection
            // starting at column 10 reads the mask from column 15.
            const CPoint at(t.left - bounds.left, t.top - bounds.top);
            // A fill bitmap that cannot be made ends the whole call; pieces blended earlier stay.
            if (!BlendFillInto(t, toArea, mask, at)) return;
            continue;
        }
        IntensityMap coverage(t.Size(), depth, m_coveragePrecision);
        if (!coverage.GetBitmap()) return;
        coverage.FillPolygons(points.data(), contourLengths.data(), int(contourLengths.size()), toArea, m_fillRule,
                              m_antialias);
        if (selected && m_selection->GetBitmap()) {
            const CRect region = m_selection->GetBounds();
            coverage.GetBitmap()->CombineChannel(0, 0, t.Width(), t.Height(), m_selection->GetBitmap(),
                                                 r.left - region.left, r.top - region.top, 7);
        }
        // The map was made to the size of this piece, so it is read from its own (0, 0).
        if (!BlendFillInto(t, toArea, coverage.GetBitmap())) return;
    }
}

bool WinPaintContext::IsPixelRectangle(const O2DArrayPoint& points, const std::vector<int>& contourLengths) const
{
    if (contourLengths.size() != 1 || contourLengths[0] != 4 || points.size() != 4) return false;
    CPoint corners[4];
    for (int i = 0; i < 4; ++i) {
        // Transformed in floating point, because integer corners would hide a fraction. A corner
        // at 10.5 is half a pixel from any whole one and is refused; 1e-9 only forgives rounding
        // noise.
        O2DDblPoint p(points[size_t(i)]);
        m_current.ApplyTo(p);
        corners[i] = p.Round();
        if (std::fabs(p.x - corners[i].x) > 1e-9 || std::fabs(p.y - corners[i].y) > 1e-9) return false;
    }
    // Each side runs along one axis, the next one along the other.
    for (int i = 0; i < 4; ++i) {
        const CPoint a = corners[i], b = corners[(i + 1) % 4], c = corners[(i + 2) % 4];
        // A side must change exactly one coordinate, which refuses slanted sides and repeated
        // corners, and the next side must change the other one. (0,0), (4,0), (4,3), (0,3) passes:
        // x, y, x, y.
        if ((a.x != b.x) == (a.y != b.y) || (a.x != b.x) == (b.x != c.x)) return false;
    }
    return corners[0].x != corners[2].x && corners[0].y != corners[2].y;
}

void WinPaintContext::FillPolygonPoints(const O2DArrayPoint& points)
{
    if (points.size() < 2) return;
    // All the points form a single contour.
    FillPolygon(points, {int(points.size())});
}

void WinPaintContext::FillOutline(const O2DOutline& outline)
{
    // Each item is blended separately, so translucent fills build up where items overlap.
    for (int i = 0; i < outline.GetSize(); ++i)
        FillPolygon(outline.GetAt(i).GetPoints(), outline.GetAt(i).GetCounts());
}

// The top and bottom strips take the full width and the side strips only the height between them,
// so corners are not blended twice. For a 10 by 10 frame with w = 2, the sides cover rows 2 to 7.
void WinPaintContext::FrameRectThick(const CRect& rect, int w)
{
    FillRect(CRect(rect.left, rect.top, rect.right, rect.top + w));
    FillRect(CRect(rect.left, rect.bottom - w, rect.right, rect.bottom));
    FillRect(CRect(rect.left, rect.top + w, rect.left + w, rect.bottom - w));
    FillRect(CRect(rect.right - w, rect.top + w, rect.right, rect.bottom - w));
}
