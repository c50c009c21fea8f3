#include "platform/raster/filters/Convolver.h"

#include "platform/raster/filters/SamplePlane.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>

namespace {
using FloatPlane = std::vector<float>;

// One pass of the kernel along rows (stepX 1) or columns of a width × height plane.
FloatPlane Pass(const FloatPlane& in, int width, int height, const std::vector<float>& kernel, bool alongRows,
                bool extend)
{
    FloatPlane out(in.size());
    const int radius = int(kernel.size() / 2);
    const int lines = alongRows ? height : width;
    const int length = alongRows ? width : height;
    const std::ptrdiff_t step = alongRows ? 1 : width;
    tbb::parallel_for(tbb::blocked_range<int>(0, lines), [&](const tbb::blocked_range<int>& range) {
        for (int line = range.begin(); line < range.end(); ++line) {
            const std::ptrdiff_t base = alongRows ? std::ptrdiff_t(line) * width : line;
            for (int i = 0; i < length; ++i) {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k) {
                    int j = i + k;
                    if (j < 0 || j >= length) {
                        if (!extend) continue;
                        j = std::clamp(j, 0, length - 1);
                    }
                    sum += kernel[size_t(k + radius)] * in[size_t(base + j * step)];
                }
                out[size_t(base + i * step)] = sum;
            }
        }
    });
    return out;
}

FloatPlane ToFloat(const CSamplePlane& plane)
{
    return FloatPlane(plane.samples.begin(), plane.samples.end());
}

void FromFloat(const FloatPlane& values, CSamplePlane& plane, float maxValue)
{
    for (size_t i = 0; i < values.size(); ++i)
        plane.samples[i] = std::uint16_t(std::clamp(std::lround(values[i]), 0L, long(maxValue)));
}
} // namespace

void CConvolver::SetGaussian(double radius, double spread)
{
    const int reach = radius > 0 ? int(std::ceil(radius)) : 0;
    const double sigma = spread > 0 ? radius / spread : radius;
    m_kernel.assign(size_t(2 * reach + 1), 0.0f);
    if (reach == 0 || sigma <= 0) {
        m_kernel.assign(1, 1.0f);
        return;
    }
    double total = 0;
    for (int k = -reach; k <= reach; ++k) total += std::exp(-0.5 * k * k / (sigma * sigma));
    for (int k = -reach; k <= reach; ++k)
        m_kernel[size_t(k + reach)] = float(std::exp(-0.5 * k * k / (sigma * sigma)) / total);
}

bool CConvolver::Convolve(const Kernel::CBaseBitmap* source, Kernel::CBaseBitmap* dest, const CRect& rect,
                          CPoint offset)
{
    if (!source || !dest) return false;
    const CSampleLayout samples(*source);
    if (!samples.valid || dest->GetLayout().channels != samples.layout.channels ||
        dest->GetBitsPerPixel() != source->GetBitsPerPixel())
        return false;
    CRect area = rect.IsRectEmpty() ? source->GetBounds() : rect & source->GetBounds();
    if (offset == CPoint(-1, -1)) offset = area.TopLeft();
    const CRect target = CRect(offset, area.Size()) & dest->GetBounds();
    if (target.IsRectEmpty()) return true;

    const int w = source->Width(), h = source->Height();
    const bool extend = m_mode == EdgeExtend;
    const float maxValue = samples.maxValue;
    const int channels = samples.layout.channels;
    const int alpha = samples.layout.alphaIndex;
    std::vector<FloatPlane> planes;
    for (int c = 0; c < channels; ++c) planes.push_back(ToFloat(ReadPlane(*source, c)));
    if (alpha >= 0)
        for (int c = 0; c < channels; ++c)
            if (c != alpha)
                for (size_t i = 0; i < planes[size_t(c)].size(); ++i) planes[size_t(c)][i] *= planes[size_t(alpha)][i] / maxValue;

    for (int c = 0; c < channels; ++c) {
        planes[size_t(c)] = Pass(Pass(planes[size_t(c)], w, h, m_kernel, true, extend), w, h, m_kernel, false, extend);
        if (m_progress && !m_progress->SetProgress((c + 1) * 100 / channels)) return false;
    }
    if (alpha >= 0)
        for (int c = 0; c < channels; ++c)
            if (c != alpha)
                for (size_t i = 0; i < planes[size_t(c)].size(); ++i) {
                    const float a = planes[size_t(alpha)][i];
                    planes[size_t(c)][i] = a > 0 ? planes[size_t(c)][i] * maxValue / a : 0;
                }

    // Write the rectangle's part of each result plane into the destination.
    for (int c = 0; c < channels; ++c) {
        CSamplePlane result = ReadPlane(*dest, c);
        CSamplePlane blurred{w, h, std::vector<std::uint16_t>(size_t(w) * size_t(h))};
        FromFloat(planes[size_t(c)], blurred, maxValue);
        for (int y = target.top; y < target.bottom; ++y)
            for (int x = target.left; x < target.right; ++x)
                result.Row(y)[x] = blurred.Row(y - offset.y + area.top)[x - offset.x + area.left];
        WritePlane(*dest, c, result);
    }
    return true;
}
