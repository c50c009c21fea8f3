#pragma once
// CConvolver: separable Gaussian convolution. The kernel reaches `radius` pixels to each
// side and holds `spread` standard deviations in that reach (σ = radius / spread). Bitmaps
// with alpha are blurred premultiplied, so transparent pixels lend no colour.
// The kernel runs in single precision, down column blocks and then along rows; where a
// recursive Gaussian gives the same result to within half a level and costs less (long
// kernels that hold nearly all of the Gaussian, at 8 bits) that runs instead.
#include "platform/raster/filters/EffectFilter.h"

#include <vector>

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

    int m_mode = EdgeZero;

private:
    std::vector<float> m_kernel{1.0f}; // taps −r … r
    double m_sigma = 0;
    CEffectFilterProgress* m_progress = nullptr;
};
