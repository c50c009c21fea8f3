/*
 * Gives two blur panels one implementation, with their differences passed as template arguments.
 * The intensity lives in a fader and the origin in the OriginPickPanel base; GetFilterParams
 * gathers both into a new Params object, and SetFilterParams spreads one back over them.
 */
#pragma once
// The radial-blur and zoom-blur panels: an intensity fader and an origin clicked in the view.
// The two differ in their parameter class, name, default intensity and stored class name.
#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/panels/OriginPickPanel.h"

namespace OndixCorvane {

// Params must be default-constructible, derive from CFilterParams and have m_intensity, m_originX
// and m_originY.
template <class Params, UINT NameId, int DefaultIntensity>
class OriginBlurPanel : public OriginPickPanel {
public:
    static constexpr int kIntensitySlider = 1115, kIntensityBox = 1113;
    static constexpr UINT kTemplate = 4032;

    OriginBlurPanel() : OriginPickPanel(NameId, nullptr, int(kTemplate))
    {
        AddFader(std::make_unique<OndixUiGdi::Fader>(OndixUiGdi::FaderUnit::Signed, 0, 100, DefaultIntensity, kIntensitySlider,
                                                     kIntensityBox, "Intensity"));
    }

    // The intensity and the origin; the preview scale plays no part.
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale&) const override
    {
        auto params = std::make_unique<Params>();
        params->m_intensity = GetFader(kIntensitySlider)->GetIntValue();
        params->m_originX = GetOrigin().x;
        params->m_originY = GetOrigin().y;
        return params;
    }
    using CvnPlugin::GetFilterParams;
    // Picking goes on.
    bool SetFilterParams(const CFilterParams& params) override
    {
        // The cast is to the panel's own Params, so other parameter classes are refused before
        // anything changes.
        const auto* blur = dynamic_cast<const Params*>(&params);
        if (!blur) return false;
        GetFader(kIntensitySlider)->SetValue(blur->m_intensity);
        SetOrigin({blur->m_originX, blur->m_originY});
        SetEnabled(!params.IsMuted());
        TellWindow();
        return true;
    }
    // A new panel starts at DefaultIntensity, but a reset takes the intensity from Params(), so a
    // change to one does not reach the other.
    void ResetParams() override { SetFilterParams(Params()); }
};

class PluginRadialBlur final : public OriginBlurPanel<CRadialBlurParams, 3034, 8> {
public:
    static constexpr const char* kClassName = "PluginRadialBlur";
    PluginRadialBlur() = default;
    // The base constructor has already added the intensity fader, which SetFilterParams
    // dereferences.
    explicit PluginRadialBlur(const CRadialBlurParams& params) { SetFilterParams(params); }
    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginRadialBlur>(*this); }
    std::string GetClassName() const override { return kClassName; }
};

class PluginZoomBlur final : public OriginBlurPanel<CZoomBlurParams, 3011, 15> {
public:
    static constexpr const char* kClassName = "PluginZoomBlur";
    PluginZoomBlur() = default;
    explicit PluginZoomBlur(const CZoomBlurParams& params) { SetFilterParams(params); }
    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginZoomBlur>(*this); }
    std::string GetClassName() const override { return kClassName; }
};

} // namespace OndixCorvane
