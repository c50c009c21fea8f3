// A layer's rectangles and the operations that move, transform, resize and crop it.
#include "src/document/layer/Layer.h"

#include "platform/raster/Resampler.h"
#include "platform/raster/filters/Deformer.h"
#include "src/util/bitmap/LockedLTB.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/util/region/Region.h"
#include "src/document/vector/Path.h"

#include <algorithm>

namespace {

// The parts of r outside cut (up to four rectangles).
void Subtract(const CRect& r, const CRect& cut, std::vector<CRect>& out)
{
    const CRect overlap = r & cut;
    if (overlap.IsRectEmpty()) {
        out.push_back(r);
        return;
    }
    // The top and bottom strips take the full width and the side pieces only the overlap's height,
    // so the pieces never overlap. Cutting (2, 3, 5, 6) from (0, 0, 10, 10) leaves (0, 0, 10, 3),
    // (0, 6, 10, 10), (0, 3, 2, 6) and (5, 3, 10, 6).
    const CRect pieces[4] = {{r.left, r.top, r.right, overlap.top},
                             {r.left, overlap.bottom, r.right, r.bottom},
                             {r.left, overlap.top, overlap.left, overlap.bottom},
                             {overlap.right, overlap.top, r.right, overlap.bottom}};
    for (const CRect& piece : pieces)
        if (!piece.IsRectEmpty()) out.push_back(piece);
}

bool StrictlyInside(const CRect& inner, const CRect& outer)
{
    return inner.left > outer.left && inner.top > outer.top && inner.right < outer.right && inner.bottom < outer.bottom;
}

// An empty bitmap of the same class as the given one.
Kernel::CPtr<LockedBitmap> NewBitmapLike(const LockedBitmap& bitmap)
{
    if (dynamic_cast<const LockedLTB*>(&bitmap)) return Kernel::CPtr<LockedBitmap>(new LockedLTB);
    return Kernel::CPtr<LockedBitmap>(new CMemoryBitmap);
}

// The run of i for which both from + i lies in [0, fromSize) and to + i in [0, toSize).
bool Overlap(LONG from, LONG fromSize, LONG to, LONG toSize, LONG& first, LONG& count)
{
    // 64-bit arithmetic keeps the negations and differences from overflowing LONG. With from -5 of
    // 100 and to 0 of 50, lo is 5 and hi is min(105, 50) = 50, so first is 5 and count 45.
    const std::int64_t lo = std::max<std::int64_t>(-std::int64_t(from), -std::int64_t(to));
    const std::int64_t hi = std::min<std::int64_t>(std::int64_t(fromSize) - from, std::int64_t(toSize) - to);
    if (lo >= hi) return false;
    first = LONG(lo);
    count = LONG(hi - lo);
    return true;
}
} // namespace

bool CLayer::GetQuad(O2DDblQuad& quad) const
{
    const CRect content = GetContentBounds(LayerPlane::Pixels, false);
    if (content.IsRectEmpty()) return false;
    quad.SetQuad(content);
    return true;
}

CRect CLayer::GetContentBounds(int plane, bool withEffects) const
{
    CRect bounds;
    if (plane == LayerPlane::Pixels) {
        if (!m_bitmap) return CRect();
        // Pending dirty rectangles are settled only when the bounds are asked for, which is why a
        // const method updates them.
        if (!m_dirtyRects.empty()) RecalcContentBounds();
        bounds = m_contentBounds;
    } else if (plane == LayerPlane::Mask || plane == LayerPlane::HeightMap) {
        const CRegion* region = plane == LayerPlane::Mask ? m_Mask.get() : m_HeightMap.get();
        const LockedBitmap* bitmap = region ? region->GetBitmap() : nullptr;
        if (!bitmap) return CRect();
        bounds = bitmap->GetContentBounds(0);
        if (!bounds.IsRectEmpty()) bounds += region->GetTopLeft();
    }
    if (withEffects && !bounds.IsRectEmpty())
        bounds = FromEffectsCoordinates(m_effects.GetVisibleArea(ToEffectsCoordinates(bounds)));
    return bounds;
}

// Works from the old bounds to avoid scanning the whole bitmap. If the content was 0 to 100 each
// way and a strip over x 80 to 100 is dirty, 0 to 80 is kept, and content found up to 90 in the
// strip gives 0 to 90. A small dirty rectangle at an edge leaves pieces beside it that still reach
// the edge, so the result encloses the content but need not fit tightly.
void CLayer::RecalcContentBounds() const
{
    const CRect old = m_contentBounds;
    m_contentBounds.SetRectEmpty();
    if (m_bitmap) {
        // What no edit touched of the old content keeps its place.
        std::vector<CRect> untouched{old};
        for (const CRect& dirty : m_dirtyRects) {
            std::vector<CRect> rest;
            for (const CRect& r : untouched) Subtract(r, dirty, rest);
            untouched.swap(rest);
        }
        CRect bounds;
        for (const CRect& r : untouched) bounds |= r;
        const CPoint topLeft = GetTopLeft();
        for (const CRect& dirty : m_dirtyRects) {
            if (StrictlyInside(dirty, bounds)) continue;
            const CRect limit = dirty - topLeft;
            const CRect found = m_bitmap->GetContentBounds(0, &limit);
            if (!found.IsRectEmpty()) bounds |= found + topLeft;
        }
        m_contentBounds = bounds;
    }
    m_dirtyRects.clear();
}

void CLayer::Offset(CPoint distance)
{
    if (distance == CPoint(0, 0)) return;
    if (!IsAdjustmentLayer()) CDrawObject::Transform(O2DLtTranslate(distance), true);
    UpdatePaintContextTransform();
    if (m_Mask && m_MaskLinked) m_Mask->Offset(distance);
    if (m_HeightMap) m_HeightMap->Offset(distance);
    // The path is held relative to the layer, so an unlinked one is moved back to stay put in the
    // document: with the layer at 20 and the path at 5 it shows at 25, and after a move by 10 they
    // are at 30 and -5.
    if (m_Path && !m_VectorMaskLinked) m_Path->Offset(-distance);
    else if (m_vectorMaskRegion) m_vectorMaskRegion->Offset(distance);
    if (!m_contentBounds.IsRectEmpty()) m_contentBounds += distance;
    for (CRect& dirty : m_dirtyRects) dirty += distance;
    // Moving the origin the other way keeps effects coordinates fixed: x 50 with origin 0 becomes
    // x 60 with origin -10, which is still 50.
    m_FXOrigin -= distance;
}

bool CLayer::Transform(const O2DLtBase& transform, bool parentSpace)
{
    if (transform.IsIdentity()) return true;
    CDeformer& deformer = CDeformer::Instance();
    // A translation goes through Offset in whole pixels, so the bitmap is not resampled.
    if (transform.IsTranslate()) {
        CPoint topLeft = GetTopLeft();
        const CPoint before = topLeft;
        transform.ApplyTo(topLeft);
        Offset(topLeft - CSize(before.x, before.y));
        deformer.Skip();
        return true;
    }
    DropPaintContext();
    deformer.SetDivisions(std::max(1, int(m_bitmap != nullptr) + int(m_Mask != nullptr) + int(m_HeightMap != nullptr)));
    // Stays (0, 0) when there are no pixels to transform; otherwise TransformPixels sets how far
    // the layer's top-left has to move.
    CPoint moved(0, 0);
    if (m_bitmap && !GetContentBounds(LayerPlane::Pixels, false).IsRectEmpty()) {
        if (!TransformPixels(transform, moved)) return false;
    } else {
        deformer.Skip();
    }
    if (m_Mask && m_MaskLinked) m_Mask->Transform(transform, parentSpace);
    if (m_Path && m_VectorMaskLinked) {
        O2DLtGeneral pathTransform = transform;
        // The layer itself moves by this distance at the end and the path follows it, so the
        // distance is taken out here to keep it from counting twice.
        pathTransform += O2DLtTranslate(-moved.x, -moved.y);
        m_Path->Transform(pathTransform, true);
        OnPathChanged();
    }
    if (m_HeightMap) m_HeightMap->Transform(transform, parentSpace);
    deformer.SetDivisions(1);
    CDrawObject::Transform(O2DLtTranslate(moved), true);
    InvalidateEffects();
    return true;
}

bool CLayer::TransformPixels(const O2DLtBase& transform, CPoint& moved)
{
    const CPoint topLeft = GetTopLeft();
    const CRect content = GetContentBounds(LayerPlane::Pixels, false) - topLeft;
    // The deformer works in the content rectangle's coordinates; its result lands in layer
    // coordinates of the old position.
    O2DLtGeneral t = O2DLtTranslate(content.left + topLeft.x, content.top + topLeft.y);
    // Each += appends a step. With the layer at (100, 50) and the content at (10, 20) inside it, a
    // doubling takes the content's corner from (110, 70) to (220, 140), and the last step brings
    // it to (120, 90).
    t += transform;
    t += O2DLtTranslate(-topLeft.x, -topLeft.y);
    CDeformer& deformer = CDeformer::Instance();
    deformer.PushTransform(t);
    // Where the image reaches outside the old pixels: white, transparent on layers with alpha.
    deformer.PushBackgroundColour(RGB(255, 255, 255));
    Kernel::CPtr<LockedBitmap> result = NewBitmapLike(*m_bitmap);
    const bool done = deformer.Apply(result.get(), m_bitmap.get(), content);
    const CPoint origin = deformer.GetResultOrigin();
    // The deformer is shared, so both pushes are undone, last first, before a failure can return.
    deformer.PopBackgroundColour();
    deformer.PopTransform();
    if (!done) return false;
    ReplaceBitmap(result.get(), LayerPlane::Pixels);
    m_Size = result->GetSize();
    moved = origin;
    return true;
}

bool CLayer::Resize(CSize size, bool scale, CPoint place, CPoint source, COLORREF background)
{
    if (size == m_Size && place == source) return true;
    if (!m_bitmap) return false;
    // Scaling ignores place, source and background and leaves the layer's top-left alone. The new
    // bitmap is installed only once resampling has succeeded, so a failure keeps the old pixels.
    if (scale) {
        Kernel::CPtr<LockedBitmap> scaled = NewBitmapLike(*m_bitmap);
        if (!scaled->CreateBitmap(std::max<LONG>(1, size.cx), std::max<LONG>(1, size.cy), m_bitmap->GetBitsPerPixel(),
                                  m_bitmap->GetColourOrder(), 0, false, 0) ||
            !scaled->Resample(m_bitmap.get(), ResampleMode::Bicubic))
            return false;
        InstallBitmap(scaled.get());
        m_Size = scaled->GetSize();
    } else if (!ResizeCanvas(size, place, source, background)) {
        return false;
    }
    DropPaintContext();
    InvalidateEffects();
    return true;
}

// Puts the old bitmap's source point at the place point of a new canvas, which is at least 1 x 1
// pixel, and cuts off what falls outside.
bool CLayer::ResizeCanvas(CSize size, CPoint place, CPoint source, COLORREF background)
{
    const CSize clamped(std::max<LONG>(1, size.cx), std::max<LONG>(1, size.cy));
    Kernel::CPtr<LockedBitmap> canvas = NewBitmapLike(*m_bitmap);
    if (!canvas->CreateBitmap(clamped.cx, clamped.cy, m_bitmap->GetBitsPerPixel(), m_bitmap->GetColourOrder(), 0,
                              false, 0))
        return false;
    if (!IsTransparent()) canvas->Clear((background & 0xFFFFFF) | 0xFF000000);
    LONG firstX = 0, countX = 0, firstY = 0, countY = 0;
    // With an old width of 100, source.x 30, place.x 0 and a new width of 50, firstX is 0 and
    // countX 50, so old columns 30 to 79 are copied.
    if (Overlap(source.x, m_bitmap->Width(), place.x, clamped.cx, firstX, countX) &&
        Overlap(source.y, m_bitmap->Height(), place.y, clamped.cy, firstY, countY))
        canvas->BitBlt(place.x + firstX, place.y + firstY, countX, countY, m_bitmap.get(), source.x + firstX,
                       source.y + firstY);
    InstallBitmap(canvas.get());
    m_Size = clamped;
    // Keeps the copied pixels at their document position: cutting 30 columns off the left
    // (source.x 30, place.x 0) moves the layer right by 30.
    CDrawObject::Transform(O2DLtTranslate(source.x - place.x, source.y - place.y), true);
    return true;
}

// The rectangle's top-left becomes the document's origin. For a layer 10 to 60 across and a
// rectangle from 30 to 100, a cut keeps 30 to 60 and moves it to 0; without a cut the layer keeps
// its pixels and spans -20 to 30.
void CLayer::Crop(const CRect& rect, bool cut)
{
    if (cut) {
        const CRect canvas = rect & GetBounds();
        Resize(canvas.Size(), false, CPoint(0, 0), CPoint(canvas.TopLeft() - GetTopLeft()), RGB(255, 255, 255));
        // The mask keeps its place while the layer moves, then is cut to the rectangle.
        const bool maskLinked = std::exchange(m_MaskLinked, false);
        MoveTo(CPoint(canvas.TopLeft() - rect.TopLeft()));
        m_MaskLinked = maskLinked;
        if (m_Mask) m_Mask->ClipToRect(rect);
    } else {
        Offset(-rect.TopLeft());
    }
    InvalidateContentBounds();
}
