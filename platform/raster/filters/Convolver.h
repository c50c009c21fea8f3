#pragma once
// CConvolver: separable Gaussian convolution. The kernel reaches `radius` pixels to each
// side and holds `spread` standard deviations in that reach (σ = radius / spread). Bitmaps
// with alpha are blurred premultiplied, so transparent pixels lend no colour.
// The kernel runs in single precision, down column blocks and then along rows; where a
// recursive Gaussian gives the same result to within half a level and costs less (long
// kernels that hold nearly all of the Gaussian, at 8 bits) that runs instead. Where 8-bit
// pictures of four samples take the fixed-point form below, their pixels whose neighbourhood
// is wholly opaque are blurred in it.
#include "platform/raster/filters/EffectFilter.h"

#include <cstdint>
#include <functional>
#include <vector>

struct CBlurJob;

class CConvolver {
public:
    // How samples beyond the bitmap's edge count: as 0, or as copies of the edge sample.
    enum EdgeMode { EdgeZero = 0, EdgeExtend = 1 };

    void SetProgress(CEffectFilterProgress* progress) { m_progress = progress; }
    void SetGaussian(double radius, double spread);
    const std::vector<float>& GetKernel() const { return m_kernel; }

    // Convolves the rectangle of the source (the whole bitmap when it is empty) into the
    // destination with the rectangle's top-left at offset; offset (−1, −1) keeps it where it
    // is. Samples beyond the source's own edges count by m_mode. Source and destination may be
    // the same bitmap. False for bitmaps of different layouts, a layout the filters do not
    // handle, a lack of memory, or a stop from the progress sink (which may come when part of
    // the destination is written).
    bool Convolve(const Kernel::CBaseBitmap* source, Kernel::CBaseBitmap* dest, const CRect& rect, CPoint offset);

    // For effects that combine each pixel with its blur: whether the bitmap's blur takes the
    // fixed-point form (8 bits, four samples with alpha last, a kernel of less than 48 pixels'
    // reach for which the recursive Gaussian would not run instead), and that blur of the rectangle as Convolve
    // places it, where finish gets each row's blurred samples (15-bit premultiplied, see
    // FixedPointFir.h), the source's pixels and the destination's instead of a written row,
    // and whether every pixel the row's blur reads is opaque.
    using CombineRow =
        std::function<void(const std::uint16_t* blurred, const BYTE* source, BYTE* dest, int count, bool opaque)>;
    bool TakesFixedPoint(const Kernel::CBaseBitmap& bitmap) const;
    bool ConvolveFixedPoint(const Kernel::CBaseBitmap* source, Kernel::CBaseBitmap* dest, const CRect& rect,
                            CPoint offset, const CombineRow& finish);

    int m_mode = EdgeZero;

private:
    bool RecursiveFor(float maxValue) const;
    // Runs blur on the job of Convolve's arguments. A blur that writes rows while later bands
    // still read the source (copyShared) reads a copy of the rows it needs when the source
    // shares pixels with the destination.
    bool RunJob(const Kernel::CBaseBitmap* source, Kernel::CBaseBitmap* dest, const CRect& rect, CPoint offset,
                bool copyShared, const std::function<bool(const CBlurJob& job)>& blur);

    std::vector<float> m_kernel{1.0f}; // taps −r … r
    double m_sigma = 0;
    CEffectFilterProgress* m_progress = nullptr;
};
