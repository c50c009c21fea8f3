#pragma once
// PluginOffset: the offset panel: the shift of the picture, dragged in the image view, and the
// treatment of the areas it uncovers. The offset button starts a pan request from the current
// offset; every offset the view reports replaces it until the button is released. The offset
// is held as fractions of the original image, so every preview scale shifts alike.
#include "platform/geom2d/O2DTypes.h"
#include "src/corvane/engine/CvnPlugin.h"

#include <string>

class COffsetParams;

namespace OndixCorvane {

class PluginOffset final : public CvnPlugin {
public:
    static constexpr const char* kClassName = "PluginOffset";
    static constexpr UINT kOffsetLabel = 1329, kOffsetButton = 1330, kModeList = 1070;
    static constexpr int kModes = 4;
    // The list's rows in order, by the mode each stands for.
    static UINT ModeNameId(int row);

    PluginOffset();
    explicit PluginOffset(const COffsetParams& params);
    // A copy is idle.
    PluginOffset(const PluginOffset& other) : CvnPlugin(other), m_offset(other.m_offset), m_mode(other.m_mode) {}

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginOffset>(*this); }
    std::string GetClassName() const override { return kClassName; }
    int ColourSpaceSupport() const override { return 1; }
    bool RenderInRealtime() const override { return true; }
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;

    // Fractions of the original image's width and height.
    const O2DDblPoint& GetOffset() const { return m_offset; }
    std::string GetOffsetLabel() const;
    int GetMode() const { return m_mode; }
    void ChooseMode(int mode);

    bool IsPanning() const { return m_panning; }
    // The offset button was clicked.
    void Pan();
    // The offset dragged in the view, in pixels of the original image.
    void CallbackPan(const O2DDblSize& offset) override;
    void CallbackCancel() override;

    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    O2DDblPoint m_offset{0.5, 0.5};
    int m_mode = 0;
    bool m_panning = false;
};

} // namespace OndixCorvane
