/*
 * Builds a normalised Gaussian kernel and runs it over a rectangle of a bitmap through one of
 * three blurs: recursive, fixed point or float. SetGaussian has to come first, since the kernel
 * and sigma it stores decide which blur is taken; until then the kernel is a single tap of 1.
 * Convolve and ConvolveFixedPoint differ only in the blur they pass to RunJob, which checks the
 * bitmaps, clips the rectangles and, where needed, copies shared source rows.
 */
#include "platform/raster/filters/Convolver.h"

#include "platform/raster/filters/FirBlur.h"
#include "platform/raster/filters/RecursiveBlur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

bool SharePixels(const Kernel::CBaseBitmap& a, const Kernel::CBaseBitmap& b)
{
    const BYTE* aEnd = a.GetBits() + std::ptrdiff_t(a.Height()) * a.GetBytesPerScanline();
    const BYTE* bEnd = b.GetBits() + std::ptrdiff_t(b.Height()) * b.GetBytesPerScanline();
    // std::less orders pointers into different buffers, which a plain < does not guarantee. Ranges
    // that merely touch do not count as shared.
    return std::less<const BYTE*>()(a.GetBits(), bEnd) && std::less<const BYTE*>()(b.GetBits(), aEnd);
}

} // namespace

void CConvolver::SetGaussian(double radius, double spread)
{
    const int reach = radius > 0 ? int(std::ceil(radius)) : 0;
    // Radius 6 with spread 3 gives sigma 2 and 13 taps; radius 2.5 rounds up to a reach of 3 and 7
    // taps.
    const double sigma = spread > 0 ? radius / spread : radius;
    m_kernel.assign(size_t(2 * reach + 1), 0.0f);
    if (reach == 0 || sigma <= 0) {
        m_kernel.assign(1, 1.0f);
        m_sigma = 0;
        return;
    }
    m_sigma = sigma;
    double total = 0;
    // Dividing by the sum of the taps actually kept makes the cut-off kernel add up to 1, so flat
    // areas keep their level.
    for (int k = -reach; k <= reach; ++k) total += std::exp(-0.5 * k * k / (sigma * sigma));
    for (int k = -reach; k <= reach; ++k)
        m_kernel[size_t(k + reach)] = float(std::exp(-0.5 * k * k / (sigma * sigma)) / total);
}

bool CConvolver::RecursiveFor(float maxValue) const
{
    return PreferRecursiveGaussian(m_kernel, m_sigma, maxValue);
}

bool CConvolver::Convolve(const Kernel::CBaseBitmap* source, Kernel::CBaseBitmap* dest, const CRect& rect,
                          CPoint offset)
{
    // The layout is read from the source before RunJob makes its own null check.
    if (!source) return false;
    const bool recursive = RecursiveFor(CSampleLayout(*source).maxValue);
    const bool fixedPoint = TakesFixedPoint(*source);
    return RunJob(source, dest, rect, offset, !recursive, [&](const CBlurJob& job) {
        return recursive    ? RecursiveBlur(job, CRecursiveGaussian(m_sigma), m_progress)
               : fixedPoint ? OpaqueFixedPointFirBlur(job, m_kernel, m_progress)
                            : FirBlur(job, m_kernel, m_progress);
    });
}

bool CConvolver::TakesFixedPoint(const Kernel::CBaseBitmap& bitmap) const
{
    // Longer kernels would lose their tail taps to the fixed point's rounding, and their sums
    // of rounding offsets could overflow 16 bits: they take the float path.
    constexpr int kFixedPointMostReach = 48;
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    // Half the tap count is the reach: 95 taps give 47 and pass, 97 give 48 and do not.
    return layout.bitsPerChannel == 8 && layout.channels == 4 && layout.alphaIndex == 3 &&
           int(m_kernel.size() / 2) < kFixedPointMostReach && !RecursiveFor(255.0f);
}

bool CConvolver::ConvolveFixedPoint(const Kernel::CBaseBitmap* source, Kernel::CBaseBitmap* dest, const CRect& rect,
                                    CPoint offset, const CombineRow& finish)
{
    if (!source || !TakesFixedPoint(*source)) return false;
    return RunJob(source, dest, rect, offset, true, [&](const CBlurJob& job) {
        const int width = job.need.Width();
        return FixedPointFirBlur(
            job, m_kernel,
            [&](int y, const std::uint16_t* blurred, bool opaque) {
                finish(blurred, job.SourcePixel(job.need.left, y), job.DestPixel(job.need.left, y), width, opaque);
            },
            m_progress);
    });
}

bool CConvolver::RunJob(const Kernel::CBaseBitmap* source, Kernel::CBaseBitmap* dest, const CRect& rect,
                        CPoint offset, bool copyShared, const std::function<bool(const CBlurJob& job)>& blur)
{
    if (!source || !dest || !dest->HasPixels()) return false;
    const CSampleLayout samples(*source);
    if (!samples.valid || dest->GetLayout().channels != samples.layout.channels ||
        dest->GetBitsPerPixel() != source->GetBitsPerPixel())
        return false;
    const CRect area = rect.IsRectEmpty() ? source->GetBounds() : rect & source->GetBounds();
    // The offset places the clipped area, not the rectangle as passed: a rectangle starting at
    // column -10 with offset 0 puts source column 0 at destination column 0.
    if (offset == CPoint(-1, -1)) offset = area.TopLeft();
    const CRect target = CRect(offset, area.Size()) & dest->GetBounds();
    // Nothing to write counts as success.
    if (target.IsRectEmpty()) return true;

    CBlurJob job(CPremultipliedFormat{samples});
    job.sourceBits = source->GetBits();
    job.sourceStride = source->GetBytesPerScanline();
    job.width = source->Width();
    job.height = source->Height();
    job.destBits = dest->GetBits();
    job.destStride = dest->GetBytesPerScanline();
    job.need = target;
    // Moves the clipped target back into source coordinates: with area.left 10 and offset.x -5,
    // destination column 0 needs source column 15.
    job.need.OffsetRect(area.left - offset.x, area.top - offset.y);
    job.to = target.TopLeft();
    job.extend = m_mode == EdgeExtend;

    std::vector<BYTE> copy;
    if (copyShared && SharePixels(*source, *dest)) {
        const int r = int(m_kernel.size() / 2);
        // Only rows within the kernel's reach are copied: rows 100 to 200 with reach 6 in a bitmap
        // 203 high take 94 up to 203.
        const int first = std::max(0, job.need.top - r), end = std::min(job.height, job.need.bottom + r);
        const size_t rowBytes = size_t(job.width) * size_t(job.format.BytesPerPixel());
        try {
            copy.resize(rowBytes * size_t(end - first));
        } catch (const std::bad_alloc&) {
            return false;
        }
        for (int y = first; y < end; ++y) std::memcpy(copy.data() + (y - first) * rowBytes, source->GetRow(y), rowBytes);
        job.sourceBits = copy.data();
        job.sourceStride = std::ptrdiff_t(rowBytes);
        // The copy's first row stands for this source row, so the job's coordinates stay those of
        // the whole bitmap.
        job.firstSourceRow = first;
    }
    return blur(job);
}
