#pragma once
// PluginVignette: the vignette panel: the fade's width ("Blur:", stored as "Radius"), the colour
// faded into, and the rectangle drawn in the image view whose inscribed ellipse stays clear.
// The rectangle button asks the view for a rectangle starting from the current one; each
// rectangle reported replaces it until the button is released.
#include "platform/geom2d/O2DTypes.h"
#include "src/corvane/engine/CvnPlugin.h"

#include <string>

class CVignetteParams;

namespace OndixCorvane {

class PluginVignette final : public CvnPlugin {
public:
    static constexpr const char* kClassName = "PluginVignette";
    static constexpr int kRadiusSlider = 1037, kRadiusBox = 1103;
    static constexpr UINT kColourBox = 1093, kRectLabel = 1241, kRectButton = 1242;

    PluginVignette();
    explicit PluginVignette(const CVignetteParams& params);
    // A copy is idle.
    PluginVignette(const PluginVignette& other) : CvnPlugin(other), m_rect(other.m_rect), m_colour(other.m_colour) {}

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginVignette>(*this); }
    std::string GetClassName() const override { return kClassName; }
    int ColourSpaceSupport() const override { return 1; }
    // The radius at the preview scale; rectangle and colour as they are.
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;

    // Left, top, right and bottom as fractions of the original image.
    const O2DDblRect& GetRect() const { return m_rect; }
    COLORREF GetColour() const { return m_colour; }
    void SetColour(COLORREF colour);
    std::string GetRectLabel() const;

    bool IsPicking() const { return m_picking; }
    // The rectangle button was clicked.
    void Pick();
    // A rectangle drawn in the view, in pixels of the original image.
    void CallbackRect(const O2DDblRect& rect) override;
    void CallbackCancel() override;

    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    O2DDblRect m_rect{0.125, 0.125, 0.875, 0.875};
    COLORREF m_colour = 0xBEBEBE;
    bool m_picking = false;
};

} // namespace OndixCorvane
