/*
 * Holds, copies and blends the 32-bit pictures that are stacked into a pane's composite.
 * CopyBitmapPart makes the private copies behind the copy constructor, TakeFrom, SetBitmap and the
 * image layer. A layer's origin and size select the part of its bitmap in use, and Prepare turns
 * that part of the image layer into a new bitmap with origin (0, 0). Drawing blends over what is
 * already in the destination, so the order of the layers decides the result.
 */
#include "src/view/pane/PaneLayers.h"

#include "platform/kernel/MemoryBaseBitmap.h"

#include <algorithm>
#include <cstring>

Kernel::CPtr<Kernel::CBaseBitmap> CopyBitmapPart(const Kernel::CBaseBitmap& source, CPoint origin, CSize size)
{
    const CRect part = CRect(origin, size) & source.GetBounds();
    // The clipped part must keep its full size: 10 by 10 at x 15 of a 20-pixel wide source clips
    // to 5 columns and gives null, not a narrower copy.
    if (source.GetBitsPerPixel() != 32 || part.IsRectEmpty() || part.Size() != size) return nullptr;
    Kernel::CPtr<Kernel::CBaseBitmap> copy(new Kernel::CMemoryBaseBitmap);
    if (!copy->Create(size.cx, size.cy, 32, 1, 0)) return nullptr;
    for (int y = 0; y < size.cy; ++y)
        std::memcpy(copy->GetBits(CPoint(0, y)), source.GetBits(CPoint(origin.x, origin.y + y)), size_t(size.cx) * 4);
    return copy;
}

// The new bitmap holds the used region alone, so the origin stays (0, 0) instead of being copied.
CActivePaneLayer::CActivePaneLayer(const CActivePaneLayer& other)
    : m_bitmap(other.CopyRegion()), m_size(other.m_size), m_pane(other.m_pane), m_prepared(other.m_prepared),
      m_visible(other.m_visible), m_fullRedraw(other.m_fullRedraw)
{
}

int CActivePaneLayer::GetWidth() const
{
    if (m_size.cx == -1 && m_size.cy == -1) return m_bitmap ? m_bitmap->Width() - m_origin.x : 0;
    return m_size.cx;
}

int CActivePaneLayer::GetHeight() const
{
    if (m_size.cx == -1 && m_size.cy == -1) return m_bitmap ? m_bitmap->Height() - m_origin.y : 0;
    return m_size.cy;
}

Kernel::CPtr<Kernel::CBaseBitmap> CActivePaneLayer::CopyRegion() const
{
    return m_bitmap ? CopyBitmapPart(*m_bitmap, m_origin, CSize(GetWidth(), GetHeight())) : nullptr;
}

bool CActivePaneLayer::TakeFrom(const CActivePaneLayer& other, bool share)
{
    m_bitmap = share ? other.m_bitmap : other.CopyRegion();
    return true;
}

bool CActivePaneLayer::SetBitmap(Kernel::CBaseBitmap* bitmap, bool share)
{
    m_bitmap = share || !bitmap ? Kernel::CPtr<Kernel::CBaseBitmap>(bitmap) : CopyBitmapPart(*bitmap, CPoint(), bitmap->GetSize());
    return true;
}

bool CActivePaneLayer::Prepare(const CActivePaneLayer& topLayer)
{
    if (TakeFrom(topLayer, false)) m_prepared = true;
    m_origin = CPoint();
    if (m_bitmap) m_size = m_bitmap->GetSize();
    return m_prepared;
}

void CActivePaneLayer::DrawInto(Kernel::CBaseBitmap& destination, const CRect& rect)
{
    // Cleared before the call, so a Draw override can ask for another full redraw.
    m_fullRedraw = false;
    Draw(destination, rect);
}

void CActivePaneLayer::Draw(Kernel::CBaseBitmap& destination, const CRect& rect)
{
    if (!m_bitmap || m_bitmap->GetBitsPerPixel() != 32 || destination.GetBitsPerPixel() != 32) return;
    const int w = GetWidth(), h = GetHeight();
    // With origin x 5, a 20-pixel wide bitmap and a stored width of 30, the last term leaves
    // columns 0 to 14, which read source columns 5 to 19.
    const CRect area = CRect(std::min(std::max(int(rect.left), 0), w), std::min(std::max(int(rect.top), 0), h),
                             std::max(std::min(int(rect.right), w), 0), std::max(std::min(int(rect.bottom), h), 0)) &
                       destination.GetBounds() & CRect(CPoint(-m_origin.x, -m_origin.y), m_bitmap->GetSize());
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x) {
            const BYTE* source = m_bitmap->GetBits(CPoint(m_origin.x + x, m_origin.y + y));
            BYTE* target = destination.GetBits(CPoint(x, y));
            const unsigned a = source[3];
            // Alpha 128 puts 200 over 100 as (200 * 128 + 100 * 127) / 255 = 150, rounded down.
            for (int k = 0; k < 3; ++k) target[k] = BYTE((source[k] * a + target[k] * (255 - a)) / 255);
            target[3] = 0;
        }
}

void CTopActivePaneLayer::SetImage(Kernel::CBaseBitmap* bitmap)
{
    m_bitmap = bitmap ? CopyBitmapPart(*bitmap, CPoint(), bitmap->GetSize()) : nullptr;
    m_prepared = true;
}

void CProxyPaneLayer::ViewChanged()
{
    if (m_callback) m_callback->OnViewChanged();
}

void CProxyPaneLayer::Draw(Kernel::CBaseBitmap& destination, const CRect& rect)
{
    if (m_callback) m_callback->DrawLayer(destination, rect);
}
