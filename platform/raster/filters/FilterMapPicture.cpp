/*
 * Copies a map bitmap into float pixels once, then looks up colours at fractional positions: tiled
 * lookups wrap and blend here, stretched ones rescale the coordinates and leave the rest to
 * CFloatPicture::Sample.
 */
#include "platform/raster/filters/FilterMapPicture.h"

#include <cmath>

std::shared_ptr<const CFilterMapPicture> CFilterMapPicture::Read(const CParamMap& map)
{
    if (!map || !PictureFormatHandled(*map.Get())) return nullptr;
    const CRect bounds = map.Get()->GetBounds();
    return std::shared_ptr<const CFilterMapPicture>(new CFilterMapPicture(ReadPicture(*map.Get(), bounds, bounds)));
}

void CFilterMapPicture::SampleTiled(float x, float y, float out[4]) const
{
    const int w = m_picture.width, h = m_picture.height;
    const float fx = std::floor(x), fy = std::floor(y);
    // fmod keeps the sign of v, so -1 in a width of 4 stays -1 and becomes 3.
    const auto wrap = [](float v, int size) {
        const int i = int(std::fmod(v, float(size)));
        return i < 0 ? i + size : i;
    };
    const int x0 = wrap(fx, w), y0 = wrap(fy, h);
    const int x1 = x0 + 1 == w ? 0 : x0 + 1, y1 = y0 + 1 == h ? 0 : y0 + 1;
    // Taken from the unwrapped floor: x = -0.25 gives fx = -1 and tx = 0.75.
    const float tx = x - fx, ty = y - fy;
    const float *a = m_picture.At(x0, y0), *b = m_picture.At(x1, y0), *c = m_picture.At(x0, y1), *d = m_picture.At(x1, y1);
    for (int i = 0; i < 4; ++i) {
        const float top = a[i] + (b[i] - a[i]) * tx, bottom = c[i] + (d[i] - c[i]) * tx;
        out[i] = top + (bottom - top) * ty;
    }
}

// Width and height must not be zero. Coordinates can fall outside the map: a width of 4 stretched
// over 8 turns x = 0 into -0.25.
void CFilterMapPicture::SampleStretched(float x, float y, float width, float height, float out[4]) const
{
    // Pixel centres map onto pixel centres.
    m_picture.Sample((x + 0.5f) * float(m_picture.width) / width - 0.5f, (y + 0.5f) * float(m_picture.height) / height - 0.5f,
                     out);
}
