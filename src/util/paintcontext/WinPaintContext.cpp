/*
 * Keeps the state that drawing depends on: the target, the transforms, the clip and invalid lists
 * and a few modes. Every change to the transform stack rebuilds one combined transform, which
 * SetClipRect applies to the caller's rectangle. Changed areas gather in the invalid list, and
 * EraseInvalid clears them and makes them the clip for the repaint. Clips are stored in target
 * pixels, so set the transform before the clip. Strokes pass straight to the brush.
 */
#include "src/util/paintcontext/WinPaintContext.h"

#include "src/util/bitmap/LockedDIB.h"

WinPaintContext::WinPaintContext()
{
    m_stack.emplace_back();
    // An empty clip: polygon fills draw nothing until a real one is set, even after CreateTarget,
    // which leaves the clip alone.
    m_clipList.assign(1, CRect(0, 0, 0, 0));
}

bool WinPaintContext::SetTarget(Kernel::CBaseBitmap* bitmap)
{
    if (!bitmap) return false;
    m_target = bitmap;
    // The size must be stored before the clip and invalid lists are reset, since both are built
    // from it.
    m_width = bitmap->Width();
    m_height = bitmap->Height();
    bitmap->SetClipRect(bitmap->GetBounds());
    m_coveragePrecision = 8;
    SetTransform(O2DLtGeneral());
    SetClipRect(nullptr);
    InvalidateAll();
    return true;
}

bool WinPaintContext::CreateTarget(int width, int height, int bitsPerPixel)
{
    Kernel::CPtr<LockedBitmap> bitmap(new CDIBSection);
    if (!bitmap->CreateBitmap(width, height, bitsPerPixel, Kernel::ColourOrder::BGR, 0, false, 0)) return false;
    m_target = bitmap;
    m_width = width;
    m_height = height;
    InvalidateAll();
    return true;
}

// --- Transforms ---

O2DLtGeneral WinPaintContext::SetTransform(const O2DLtGeneral& transform)
{
    const O2DLtGeneral previous = m_current;
    // Drops every pushed transform, not just the bottom one.
    m_stack.assign(1, transform);
    RebuildTransform();
    return previous;
}

void WinPaintContext::PushTransform(const O2DLtGeneral& transform)
{
    m_stack.push_front(transform);
    RebuildTransform();
}

O2DLtGeneral WinPaintContext::PopTransform()
{
    if (m_stack.empty()) return O2DLtGeneral();
    const O2DLtGeneral front = m_stack.front();
    // Popping the last entry is allowed: the rebuild over an empty stack leaves the identity.
    m_stack.pop_front();
    RebuildTransform();
    return front;
}

void WinPaintContext::RebuildTransform()
{
    O2DLtGeneral current;
    // Runs from newest to oldest: with a base that moves by 10 and a pushed scale of 2, the point
    // 3 becomes 6 and then 16.
    for (const O2DLtGeneral& t : m_stack) current += t;
    m_current = current;
}

// --- Clip and invalid lists ---

void WinPaintContext::SetClipRect(const CRect* rect)
{
    const CRect whole(0, 0, m_width, m_height);
    CRect clip = whole;
    if (rect) clip = m_current.ApplyToMaxRect(*rect) & whole;
    if (clip.IsRectEmpty()) clip = CRect(0, 0, 0, 0);
    m_clipList.assign(1, clip);
}

bool WinPaintContext::IntersectsClip(const CRect& rect) const
{
    for (const CRect& clip : m_clipList)
        if (!(clip & rect).IsRectEmpty()) return true;
    return false;
}

CRect WinPaintContext::GetClipBounds() const
{
    CRect bounds;
    for (const CRect& clip : m_clipList) bounds |= clip;
    return bounds;
}

void WinPaintContext::InvalidateAll()
{
    m_invalidList.assign(1, CRect(0, 0, m_width, m_height));
}

void WinPaintContext::InvalidateRect(const CRect* rect)
{
    if (!rect) {
        InvalidateAll();
        return;
    }
    const CRect r = *rect & CRect(0, 0, m_width, m_height);
    if (r.IsRectEmpty()) return;
    // An area already covered by one rectangle adds nothing.
    for (const CRect& invalid : m_invalidList)
        if ((r & invalid) == r) return;
    // Goes backwards so that erasing an entry does not shift those still to be checked.
    for (size_t i = m_invalidList.size(); i-- > 0;)
        if ((m_invalidList[i] & r) == m_invalidList[i]) m_invalidList.erase(m_invalidList.begin() + std::ptrdiff_t(i));
    // Cutting r out of the remaining rectangles before adding it whole keeps the list free of
    // overlaps.
    ValidateRect(r);
    m_invalidList.push_back(r);
}

void WinPaintContext::ValidateRect(const CRect& r)
{
    std::vector<CRect> kept;
    kept.reserve(m_invalidList.size() + 4);
    for (const CRect& invalid : m_invalidList) {
        if ((invalid & r).IsRectEmpty()) {
            kept.push_back(invalid);
            continue;
        }
        const LONG innerLeft = std::max(invalid.left, r.left);
        const LONG innerRight = std::min(invalid.right, r.right);
        // Left and right strips take the full height, top and bottom only the width in between, so
        // the pieces do not overlap. Cutting (4,4,6,6) from (0,0,10,10) leaves (0,0,4,10),
        // (6,0,10,10), (4,0,6,4) and (4,6,6,10). Where r reaches past an edge, that strip comes
        // out empty or reversed and is dropped.
        const CRect strips[4] = {
            CRect(invalid.left, invalid.top, r.left, invalid.bottom),
            CRect(r.right, invalid.top, invalid.right, invalid.bottom),
            CRect(innerLeft, invalid.top, innerRight, r.top),
            CRect(innerLeft, r.bottom, innerRight, invalid.bottom),
        };
        for (const CRect& strip : strips)
            if (!strip.IsRectEmpty()) kept.push_back(strip);
    }
    m_invalidList = std::move(kept);
}

bool WinPaintContext::GetInvalidBounds(CRect& out) const
{
    out.SetRectEmpty();
    for (const CRect& invalid : m_invalidList) out |= invalid;
    return !m_invalidList.empty();
}

void WinPaintContext::EraseInvalid()
{
    if (m_target)
        for (const CRect& invalid : m_invalidList) m_target->Clear(m_backgroundColour, &invalid);
    // The invalid list itself is kept, so the areas stay invalid until ValidateRect removes them.
    m_clipList = m_invalidList;
}

// --- Setters ---

IPaintFill* WinPaintContext::SetFill(IPaintFill* fill)
{
    return std::exchange(m_fill, fill);
}

int WinPaintContext::SetBlendMode(int mode)
{
    return std::exchange(m_blendMode, mode);
}

int WinPaintContext::SetPixelMode(int mode)
{
    return std::exchange(m_pixelMode, mode);
}

bool WinPaintContext::SetAntialias(bool antialias)
{
    return std::exchange(m_antialias, antialias);
}

// --- Strokes ---

void WinPaintContext::BeginStroke(CPoint point)
{
    // The brush receives this context, so it can draw back through it.
    if (m_brush) m_brush->BeginStroke(this, point);
}

CPoint WinPaintContext::StrokeTo(CPoint point)
{
    // Without a brush the stroke simply ends at the requested point.
    return m_brush ? m_brush->StrokeTo(this, point) : point;
}

void WinPaintContext::Dab(CPoint point)
{
    if (m_brush) m_brush->Dab(this, point);
}
