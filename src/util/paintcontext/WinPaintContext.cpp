#include "src/util/paintcontext/WinPaintContext.h"

bool WinPaintContext::SetTarget(Kernel::CBaseBitmap* bitmap)
{
    if (!bitmap) return false;
    m_target = bitmap;
    m_transforms.assign(1, O2DLtGeneral());
    bitmap->SetClipRect(bitmap->GetBounds());
    return true;
}

O2DLtGeneral WinPaintContext::SetTransform(const O2DLtGeneral& transform)
{
    const O2DLtGeneral previous = m_transforms.back();
    m_transforms.assign(1, transform);
    return previous;
}

BYTE* WinPaintContext::SetPixel(LONG x, LONG y, COLORREF colour)
{
    if (!m_target || m_target->GetBitsPerPixel() != 32) return nullptr;
    CPoint p(x, y);
    const O2DLtGeneral& t = m_transforms.back();
    if (!t.IsIdentity()) t.ApplyTo(p);
    if (!m_target->GetClipRect().PtInRect(p)) return nullptr;
    BYTE* pixel = m_target->GetBits(p);
    pixel[0] = GetRValue(colour);
    pixel[1] = GetGValue(colour);
    pixel[2] = GetBValue(colour);
    return pixel;
}
