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
    m_table8.resize(256 * 256);
    for (int v = 0; v < 256; ++v)
        for (int soft = 0; soft < 256; ++soft)
            m_table8[size_t(v * 256 + soft)] =
                BYTE(std::lround(std::clamp(m_combine(v / 255.0f, soft / 255.0f), 0.0f, 1.0f) * 255));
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
    // With an input of its own the blur goes straight into the output and is combined there;
    // in place it needs a bitmap of its own.
    const bool inPlace = input == block.output;
    CRasterMemoryBitmap blurred;
    if (inPlace && !blurred.Create(rect.Width(), rect.Height(), input->GetBitsPerPixel(), input->GetColourOrder(), 0))
        return false;
    // The convolver is shared by concurrent tiles: it is only read here.
    CConvolver convolver = m_convolver;
    if (!convolver.Convolve(input, inPlace ? &blurred : block.output, rect, inPlace ? CPoint(0, 0) : rect.TopLeft()))
        return false;
    const int channels = samples.layout.channels, bytes = samples.layout.BytesPerSample();
    const int alpha = samples.layout.alphaIndex, width = rect.Width();
    const float maxValue = samples.maxValue;
    tbb::parallel_for(tbb::blocked_range<int>(rect.top, rect.bottom), [&](const tbb::blocked_range<int>& rows) {
        for (int y = rows.begin(); y < rows.end(); ++y) {
            const BYTE* from = input->GetBits(CPoint(rect.left, y));
            BYTE* to = block.output->GetBits(CPoint(rect.left, y));
            const BYTE* soft = inPlace ? blurred.GetRow(y - rect.top) : to;
            if (bytes == 1) {
                // Every sample through the table, then alpha put back: no test per sample.
                const BYTE* table = m_table8.data();
                for (int i = 0; i < width * channels; ++i) to[i] = table[size_t(from[i]) * 256 + soft[i]];
                if (alpha >= 0)
                    for (int i = alpha; i < width * channels; i += channels) to[i] = from[i];
                continue;
            }
            for (int i = 0; i < width * channels; ++i) {
                if (i % channels == alpha) {
                    Kernel::WriteSample(to, i, bytes, Kernel::ReadSample(from, i, bytes));
                    continue;
                }
                const float out = m_combine(float(Kernel::ReadSample(from, i, bytes)) / maxValue,
                                            float(Kernel::ReadSample(soft, i, bytes)) / maxValue);
                Kernel::WriteSample(to, i, bytes, unsigned(std::lround(std::clamp(out, 0.0f, 1.0f) * maxValue)));
            }
        }
    });
    return !IsAborting();
}
