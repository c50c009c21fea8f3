#pragma once
// CBilateralFilter: edge-preserving smoothing of 16-bit grey bitmaps over a square window, with
// a Gaussian weight on value differences. A histogram of 256 bins slides over the picture, so
// the cost per pixel does not grow with the radius.
#include "platform/raster/filters/EffectFilter.h"

class CHdrThread;

class CBilateralFilter : public CEffectFilter {
public:
    static constexpr int kAborted = -1;

    explicit CBilateralFilter(int radius) : m_radius(radius) {}

    // The rectangle to render (the whole output when empty) from the input (a copy of the
    // output when absent) into the output: 0 done or nothing to do, −1 stopped.
    int Apply(const FilterParamBlock& block) override;
    bool Do(Kernel::CBaseBitmap* bitmap) override { return DoFromCopy(bitmap); }
    bool Do(const FilterParamBlock& block, const O2DLtGeneral& transform) override;
    int GetReach() const override { return m_radius; }
    bool HandlesFormat(const Kernel::CBaseBitmap& bitmap) const override;

private:
    int Render(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap& dest, const CRect& rect);

    int m_radius;
};

// The progress sink of filters an HDR worker runs: it asks them to stop while the worker's
// abort is set.
class CHdrEffectFilterProgress : public CEffectFilterProgress {
public:
    explicit CHdrEffectFilterProgress(const CHdrThread* worker) : m_worker(worker) {}
    bool IsCancelRequested() override;

private:
    const CHdrThread* m_worker;
};

namespace HdrPlanes {

// Smooths a float plane of values 0 to 1 in place through 16-bit copies, in parallel row bands;
// a radius below 1 or a copy that cannot be made leaves it unchanged.
void BilateralSmooth(Kernel::CBaseBitmap& plane, int radius, const CHdrThread* worker);

} // namespace HdrPlanes
