#pragma once
// CCurvesEffect: the effect of curves parameters. It maps each pixel through the curves and,
// when a histogram hook is set, hands the hook the picture it filters once per run, on the
// thread that renders, before it changes anything.
#include "platform/raster/filters/EffectFilter.h"

#include <atomic>
#include <functional>
#include <memory>

class CCurvesEffect : public CEffectFilter {
public:
    using HistogramHook = std::function<void(const Kernel::CBaseBitmap& picture)>;

    explicit CCurvesEffect(std::unique_ptr<CEffectFilter> map) : m_map(std::move(map)) {}

    void SetHistogramHook(HistogramHook hook) { m_hook = std::move(hook); }
    bool HasHistogramHook() const { return bool(m_hook); }

    bool Do(Kernel::CBaseBitmap* bitmap) override;
    bool Do(const FilterParamBlock& block, const O2DLtGeneral& transform) override;
    int Apply(const FilterParamBlock& block) override;
    int GetReach() const override { return m_map->GetReach(); }
    bool MapsEachPixelAlone() const override { return m_map->MapsEachPixelAlone(); }
    bool HandlesFormat(const Kernel::CBaseBitmap& bitmap) const override { return m_map->HandlesFormat(bitmap); }

private:
    void CallHook(const Kernel::CBaseBitmap* picture);

    std::unique_ptr<CEffectFilter> m_map;
    HistogramHook m_hook;
    std::atomic<bool> m_called{false};
};
