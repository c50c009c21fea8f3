#pragma once
// CCurvesEffect: the effect of curves and of levels parameters. It maps each pixel through the curves: RGB,
// BGR and grey bitmaps through tables of every sample value, made once for each depth; CMYK
// through float pixels. When a histogram hook is set, it hands the hook the picture it filters
// once per run, on the thread that renders, before it changes anything.
#include "platform/raster/filters/EffectFilter.h"
#include "platform/raster/filters/SampleTables.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class CCurvesEffect : public CEffectFilter {
public:
    using HistogramHook = std::function<void(const Kernel::CBaseBitmap& picture)>;
    using PointMap = std::function<void(float* rgba)>;

    // map: the curves on one pixel's red, green, blue and alpha (0 to 1), each colour channel
    // changed by its own value alone.
    explicit CCurvesEffect(PointMap map);

    void SetHistogramHook(HistogramHook hook) { m_hook = std::move(hook); }
    bool HasHistogramHook() const { return bool(m_hook); }

    bool Do(Kernel::CBaseBitmap* bitmap) override;
    bool Do(const FilterParamBlock& block, const O2DLtGeneral& transform) override;
    bool MapsEachPixelAlone() const override { return true; }
    bool RendersFromInput() const override { return true; }
    bool HandlesFormat(const Kernel::CBaseBitmap& bitmap) const override { return m_pixels->HandlesFormat(bitmap); }

private:
    void CallHook(const Kernel::CBaseBitmap* picture);
    // The tables of the bitmap's depth, made on first use.
    const CSampleTables& TablesFor(const Kernel::CBaseBitmap& bitmap);

    PointMap m_map;
    std::unique_ptr<CEffectFilter> m_pixels; // the map on float pixels
    CSampleTables m_tables8;
    std::once_flag m_made16;
    CSampleTables m_tables16;
    HistogramHook m_hook;
    std::atomic<bool> m_called{false};
};
