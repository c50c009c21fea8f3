#pragma once
// PluginGradientMap: the gradient-map panel: the picture's tones mapped onto a gradient of
// colour stops, edited in a stop bar with a colour box for the selected stop. The panel locks
// to the colour space of the image it is first shown with. A changed gradient replaces the
// panel's (never edited in place), so copies and undo records keep theirs.
#include "platform/kernel/Gradient.h"
#include "src/corvane/engine/CvnPlugin.h"

class CGradientMapParams;

namespace OndixCorvane {

class PluginGradientMap final : public CvnPlugin {
public:
    static constexpr const char* kClassName = "PluginGradientMap";
    static constexpr UINT kGradientBar = 1088, kColourBox = 1093;

    PluginGradientMap();
    // Parameters for an image of the colour order: the panel locks to its colour space.
    PluginGradientMap(const CGradientMapParams& params, int colourOrder);
    PluginGradientMap(const PluginGradientMap& other);

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginGradientMap>(*this); }
    std::string GetClassName() const override { return kClassName; }
    bool LocksToColourSpace() const override { return true; }
    // The gradient for the session's current image; no image: the parameters' default.
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    // A gradient of colour stops is taken; any other leaves the default black to white.
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;

    const Kernel::CGradientSolid& GetGradient() const { return *m_gradient; }
    // The bar or the colour box changed the gradient: a copy replaces the panel's.
    void SetGradient(const Kernel::CGradientSolid& gradient);

    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    Kernel::CPtr<Kernel::CGradientSolid> m_gradient;
};

} // namespace OndixCorvane
