#pragma once
// PluginCSO: the colour-select panel: a tolerance fader and a colour picked from the image. The
// colour button asks the session for colours until it is pressed again or the session cancels
// the request; every colour the view reports becomes the panel's.
#include "src/corvane/engine/CvnPlugin.h"

class CSOParams;

namespace OndixCorvane {

class PluginCSO : public CvnPlugin {
public:
    static constexpr const char* kClassName = "PluginCSO";
    static constexpr int kTemplate = 4094;
    static constexpr int kToleranceSlider = 1383, kToleranceBox = 1384;
    static constexpr UINT kColourButton = 1077, kSwatch = 1385;

    PluginCSO();
    explicit PluginCSO(const CSOParams& params);
    // Copies the colour; the copy is not picking.
    PluginCSO(const PluginCSO& other);

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginCSO>(*this); }
    std::string GetClassName() const override { return kClassName; }
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;

    COLORREF GetColour() const { return m_colour; }
    bool IsPicking() const { return m_picking; }
    // The colour button was clicked: starts picking, or stops it.
    void ClickColourButton();
    // Every reported colour becomes the panel's, whole; picking goes on.
    void CallbackColour(COLORREF colour) override;
    void CallbackCancel() override;

    // The base's keys and "Colour".
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    COLORREF m_colour = 0;
    bool m_picking = false;
};

} // namespace OndixCorvane
