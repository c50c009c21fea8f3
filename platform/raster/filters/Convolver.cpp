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
    return std::less<const BYTE*>()(a.GetBits(), bEnd) && std::less<const BYTE*>()(b.GetBits(), aEnd);
}

} // namespace

void CConvolver::SetGaussian(double radius, double spread)
{
    const int reach = radius > 0 ? int(std::ceil(radius)) : 0;
    const double sigma = spread > 0 ? radius / spread : radius;
    m_kernel.assign(size_t(2 * reach + 1), 0.0f);
    if (reach == 0 || sigma <= 0) {
        m_kernel.assign(1, 1.0f);
        m_sigma = 0;
        return;
    }
    m_sigma = sigma;
    double total = 0;
    for (int k = -reach; k <= reach; ++k) total += std::exp(-0.5 * k * k / (sigma * sigma));
    for (int k = -reach; k <= reach; ++k)
        m_kernel[size_t(k + reach)] = float(std::exp(-0.5 * k * k / (sigma * sigma)) / total);
}

bool CConvolver::Convolve(const Kernel::CBaseBitmap* source, Kernel::CBaseBitmap* dest, const CRect& rect,
                          CPoint offset)
{
    if (!source || !dest || !dest->HasPixels()) return false;
    const CSampleLayout samples(*source);
    if (!samples.valid || dest->GetLayout().channels != samples.layout.channels ||
        dest->GetBitsPerPixel() != source->GetBitsPerPixel())
        return false;
    const CRect area = rect.IsRectEmpty() ? source->GetBounds() : rect & source->GetBounds();
    if (offset == CPoint(-1, -1)) offset = area.TopLeft();
    const CRect target = CRect(offset, area.Size()) & dest->GetBounds();
    if (target.IsRectEmpty()) return true;

    CBlurJob job(CPremultipliedFormat{samples});
    job.sourceBits = source->GetBits();
    job.sourceStride = source->GetBytesPerScanline();
    job.width = source->Width();
    job.height = source->Height();
    job.destBits = dest->GetBits();
    job.destStride = dest->GetBytesPerScanline();
    job.need = target;
    job.need.OffsetRect(area.left - offset.x, area.top - offset.y);
    job.to = target.TopLeft();
    job.extend = m_mode == EdgeExtend;

    if (PreferRecursiveGaussian(m_kernel, m_sigma, samples.maxValue))
        return RecursiveBlur(job, CRecursiveGaussian(m_sigma), m_progress);

    // The kernel's blur writes rows while later bands still read the source: a source that
    // shares pixels with the destination is read from a copy of the rows it needs.
    std::vector<BYTE> copy;
    if (SharePixels(*source, *dest)) {
        const int r = int(m_kernel.size() / 2);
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
        job.firstSourceRow = first;
    }
    return FirBlur(job, m_kernel, m_progress);
}
