#include "platform/raster/PixelAcquirer.h"

#include "platform/raster/BlendMode.h"

#include <algorithm>

CPixelAcquirer::CPixelAcquirer(const Kernel::CBaseBitmap& bitmap, int method, DWORD background)
    : m_bitmap(bitmap), m_format(bitmap)
{
    SetMethod(method, background);
}

void CPixelAcquirer::SetMethod(int method, DWORD background)
{
    m_method = method;
    const float rgb[3] = {float((background >> 16) & 0xFF) / 255.0f, float((background >> 8) & 0xFF) / 255.0f,
                          float(background & 0xFF) / 255.0f};
    m_background = BlendPixel{};
    switch (m_format.GetModel()) {
    case CBlendPixelFormat::Grey: m_background.c[0] = BlendFormula::Lum(rgb); break;
    case CBlendPixelFormat::CMYK: m_background.c[3] = 1; [[fallthrough]];
    default: std::copy(rgb, rgb + 3, m_background.c); break;
    }
    m_background.a = method == AcquireMethod::Transparent ? 0.0f : float(background >> 24) / 255.0f;
}

void CPixelAcquirer::Acquire(int x, int y, BlendPixel& out) const
{
    const int width = m_bitmap.Width(), height = m_bitmap.Height();
    if (x < 0 || y < 0 || x >= width || y >= height) {
        if (m_method != AcquireMethod::ClampToEdge || width < 1 || height < 1) {
            out = m_background;
            return;
        }
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
    }
    m_format.Load(m_bitmap.GetBits(CPoint(x, y)), out);
}
