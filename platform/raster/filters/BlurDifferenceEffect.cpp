#include "platform/raster/filters/BlurDifferenceEffect.h"

#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/filters/SamplePlane.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>

CBlurDifferenceEffect::CBlurDifferenceEffect(double sigma, Combine combine) : m_combine(std::move(combine))
{
    m_convolver.m_mode = CConvolver::EdgeExtend;
    m_convolver.SetGaussian(3 * std::max(sigma, 0.0), 3.0);
}

bool CBlurDifferenceEffect::Do(Kernel::CBaseBitmap* bitmap)
{
    return DoFromCopy(bitmap);
}

bool CBlurDifferenceEffect::Do(const FilterParamBlock& block, const O2DLtGeneral&)
{
    if (!block.output || IsAborting()) return false;
    const Kernel::CBaseBitmap* input = block.input ? block.input : block.output;
    const CSampleLayout samples(*block.output);
    if (!samples.valid || input->GetBitsPerPixel() != block.output->GetBitsPerPixel()) return false;
    const CRect rect = block.rectNow & block.output->GetBounds() & input->GetBounds();
    if (rect.IsRectEmpty()) return true;
    CRasterMemoryBitmap blurred;
    if (!blurred.Create(rect.Width(), rect.Height(), input->GetBitsPerPixel(), input->GetColourOrder(), 0)) return false;
    // The convolver is shared by concurrent tiles: it is only read here.
    CConvolver convolver = m_convolver;
    if (!convolver.Convolve(input, &blurred, rect, CPoint(0, 0))) return false;
    const int channels = samples.layout.channels, bytes = samples.layout.BytesPerSample();
    const float maxValue = samples.maxValue;
    tbb::parallel_for(tbb::blocked_range<int>(rect.top, rect.bottom), [&](const tbb::blocked_range<int>& rows) {
        for (int y = rows.begin(); y < rows.end(); ++y) {
            const BYTE* from = input->GetBits(CPoint(rect.left, y));
            const BYTE* soft = blurred.GetRow(y - rect.top);
            BYTE* to = block.output->GetBits(CPoint(rect.left, y));
            for (int i = 0; i < rect.Width() * channels; ++i) {
                const unsigned v = Kernel::ReadSample(from, i, bytes);
                if (i % channels == samples.layout.alphaIndex) {
                    Kernel::WriteSample(to, i, bytes, v);
                    continue;
                }
                const float out = m_combine(float(v) / maxValue, float(Kernel::ReadSample(soft, i, bytes)) / maxValue);
                Kernel::WriteSample(to, i, bytes, unsigned(std::lround(std::clamp(out, 0.0f, 1.0f) * maxValue)));
            }
        }
    });
    return !IsAborting();
}
