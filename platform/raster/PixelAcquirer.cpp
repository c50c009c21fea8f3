/*
 * Fetches one pixel at a time in blending form, replacing positions outside the bitmap by a stored
 * background or the nearest edge pixel. The bitmap is held by reference and must outlive the
 * acquirer.
 */
#include "platform/raster/PixelAcquirer.h"

#include "platform/kernel/Colour.h"

#include <algorithm>

CPixelAcquirer::CPixelAcquirer(const Kernel::CBaseBitmap& bitmap, int method, DWORD background)
    : m_bitmap(bitmap), m_format(bitmap)
{
    SetMethod(method, background);
}

void CPixelAcquirer::SetMethod(int method, DWORD background)
{
    m_method = method;
    // Converted once here, into the bitmap's own model, so m_format must already be built.
    m_background = BlendPixelFromColour(Kernel::ReverseColour(background), m_format.GetModel());
    if (method == AcquireMethod::Transparent) m_background.a = 0;
}

void CPixelAcquirer::Acquire(int x, int y, BlendPixel& out) const
{
    const int width = m_bitmap.Width(), height = m_bitmap.Height();
    if (x < 0 || y < 0 || x >= width || y >= height) {
        // An empty bitmap has no edge pixel to repeat, so even ClampToEdge gives the background.
        if (m_method != AcquireMethod::ClampToEdge || width < 1 || height < 1) {
            out = m_background;
            return;
        }
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
    }
    m_format.Load(m_bitmap.GetBits(CPoint(x, y)), out);
}
