/*
 * Keeps the pixels of a view together with the list of rectangles that no longer match the
 * document. A redraw takes that list as its clip list, draws the tiles that meet it, and then
 * validates the cache, which empties both lists. Scrolling reuses the pixels that stay visible and
 * marks only the rest invalid. Invalidating and scrolling also drop the kept dashes, since their
 * runs are tied to what the buffer showed.
 */
#include "src/view/render/ViewRenderCache.h"

#include "platform/kernel/ColourOrder.h"
#include "src/util/bitmap/LockedLTB.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

std::unique_ptr<CViewRenderCache> CViewRenderCache::Create(CSize size)
{
    if (size.cx <= 0 || size.cy <= 0) return nullptr;
    Kernel::CPtr<LockedBitmap> bitmap(new LockedLTB);
    if (!bitmap->CreateBitmap(size.cx, size.cy, 32, Kernel::ColourOrder::BGR, 0, true, 0xFF9F9F9F)) return nullptr;
    std::unique_ptr<CViewRenderCache> cache(new CViewRenderCache(std::move(bitmap)));
    cache->InvalidateAll();
    return cache;
}

CViewRenderCache::CViewRenderCache(Kernel::CPtr<LockedBitmap> bitmap) : m_bitmap(std::move(bitmap))
{
    SetTarget(m_bitmap.get());
}

void CViewRenderCache::InvalidateRect(const CRect& rect)
{
    // Dropped before the bounds test, so even a rectangle wholly outside the cache discards the
    // dashes.
    m_dashes.reset();
    const CRect inside = rect & m_bitmap->GetBounds();
    if (inside.IsRectEmpty()) return;
    for (const CRect& r : m_invalid)
        if ((r | inside) == r) return; // already covered
    // Rectangles the new one swallows are removed; those it only partly overlaps stay, so entries
    // in the list may overlap each other.
    std::erase_if(m_invalid, [&](const CRect& r) { return (r | inside) == inside; });
    m_invalid.push_back(inside);
}

CRect CViewRenderCache::GetInvalidBounds() const
{
    CRect bounds;
    for (const CRect& r : m_invalid) bounds |= r;
    return bounds;
}

bool CViewRenderCache::IntersectsClip(const CRect& rect) const
{
    return std::any_of(m_clip.begin(), m_clip.end(), [&](const CRect& r) { return !(r & rect).IsRectEmpty(); });
}

void CViewRenderCache::ValidateAll()
{
    m_invalid.clear();
    m_clip.clear();
}

void CViewRenderCache::Scroll(CSize delta)
{
    m_dashes.reset();
    const CSize size = GetSize();
    // A shift by the full size along one axis is enough to leave no old pixel in view.
    if (std::abs(delta.cx) >= size.cx || std::abs(delta.cy) >= size.cy) {
        InvalidateAll();
        return;
    }
    m_bitmap->BitBlt(delta.cx, delta.cy, size.cx, size.cy, m_bitmap.get(), 0, 0);
    // What was invalid moves with the pixels.
    std::vector<CRect> moved;
    // The moved rectangles are collected first because InvalidateRect changes m_invalid; passing
    // them through it also cuts off what the scroll pushed outside.
    for (CRect r : m_invalid) moved.push_back(r + CPoint(delta.cx, delta.cy));
    m_invalid.clear();
    for (const CRect& r : moved) InvalidateRect(r);
    // In a cache of 100 x 80, a delta of (5, -3) uncovers columns 0 to 4 and rows 77 to 79.
    if (delta.cx > 0) InvalidateRect(CRect(0, 0, delta.cx, size.cy));
    if (delta.cx < 0) InvalidateRect(CRect(size.cx + delta.cx, 0, size.cx, size.cy));
    if (delta.cy > 0) InvalidateRect(CRect(0, 0, size.cx, delta.cy));
    if (delta.cy < 0) InvalidateRect(CRect(0, size.cy + delta.cy, size.cx, size.cy));
}

void CViewRenderCache::PaintTo(QPainter& painter, const CRect& rect) const
{
    const CRect area = rect & m_bitmap->GetBounds();
    if (area.IsRectEmpty()) return;
    // Blue, green, red, alpha bytes are what a little-endian 32-bit RGB image holds.
    const QImage image(m_bitmap->GetBits(), m_bitmap->Width(), m_bitmap->Height(), m_bitmap->GetBytesPerScanline(),
                       QImage::Format_RGB32);
    const QRect piece(area.left, area.top, area.Width(), area.Height());
    // Clipped to the one rectangle, the copy is a block copy even inside a paint region of many
    // pieces, which the painter would otherwise follow span by span on its thread pool.
    painter.save();
    painter.setClipRect(piece);
    painter.drawImage(piece.topLeft(), image, piece);
    painter.restore();
}
