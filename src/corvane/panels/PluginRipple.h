#pragma once
// PluginRipple: the ripple panel. An Intensity fader and the origin the ripples spread from,
// placed by pressing the origin button and clicking in the image.
#include "src/corvane/engine/CvnPlugin.h"

#include <string>

class CRippleParams;

namespace OndixCorvane {

class PluginRipple : public CvnPlugin {
public:
    static constexpr const char* kClassName = "PluginRipple";
    static constexpr int kIntensitySlider = 1115;
    static constexpr int kOriginButton = 1112;

    PluginRipple();
    explicit PluginRipple(const CRippleParams& params);
    // The copy is not picking.
    PluginRipple(const PluginRipple& other);

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginRipple>(*this); }
    std::string GetClassName() const override { return kClassName; }
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;

    // The origin in fractions of the original image's width and height.
    const O2DDblPoint& GetOrigin() const { return m_origin; }
    bool IsPicking() const { return m_picking; }
    // The origin button: asks the image for a point, or withdraws the request.
    void ClickOriginButton();
    // A point clicked in the image, in its pixels.
    void CallbackPoint(const O2DDblPoint& point) override;
    void CallbackCancel() override;
    // The origin in pixels of the original image, "x,y".
    std::string GetOriginText() const;

    // The base's keys, then "Origin".
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    O2DDblPoint m_origin{0.5, 0.5};
    bool m_picking = false;
};

} // namespace OndixCorvane
