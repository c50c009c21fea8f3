#pragma once
// PluginCurvesParametric: the free-form curves panel. One tone curve per channel (composite,
// then red, green, blue; for other colour spaces four channels), edited as knots; a black and
// a white pointer set each channel's input range; three pickers set black, grey or white from
// a colour picked in the image; the two value boxes edit the selected knot. Its curves effect
// hands the picture it filters to the panel's window as a histogram (LivePanels.h).
#include "src/corvane/engine/CvnPlugin.h"

#include "platform/kernel/Spline.h"

#include <array>
#include <vector>

class CCurvesParams;

namespace OndixCorvane {

class PluginCurvesParametric : public CvnPlugin {
public:
    static constexpr const char* kClassName = "PluginCurvesParametric";
    static constexpr int kMaxChannels = 5;

    PluginCurvesParametric();
    // Locked to the colour space of the colour order.
    PluginCurvesParametric(const CCurvesParams& params, int colourOrder);
    // Copies curves and ranges; the copy waits for no colour, has no channel selected and
    // takes no histogram until its own window exists.
    PluginCurvesParametric(const PluginCurvesParametric& other);
    ~PluginCurvesParametric() override;

    std::unique_ptr<CvnPlugin> Clone() const override { return std::make_unique<PluginCurvesParametric>(*this); }
    std::string GetClassName() const override { return kClassName; }
    bool UsesHooks() const override { return true; }
    bool RenderInRealtime() const override { return true; }
    bool LocksToColourSpace() const override { return true; }
    std::unique_ptr<CFilterParams> GetFilterParams(const O2DLtScale& scale) const override;
    using CvnPlugin::GetFilterParams;
    bool SetFilterParams(const CFilterParams& params) override;
    void ResetParams() override;
    // The effect gets the histogram hook at full size always, and at a preview scale after a
    // change only.
    CEffectFilter* AddEffects(CCompositeEffectFilter& composite, const O2DLtScale& scale) override;
    void CallbackColour(COLORREF colour) override;
    void CallbackCancel() override;
    void OnSettingChanged(int controlId) override;
    using CvnPlugin::OnSettingChanged;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

    int GetChannelCount() const { return m_channels; }
    const Kernel::CSpline& GetCurve(int channel) const { return m_curves[size_t(channel)]; }
    // The spline window's curve of the current channel changed.
    void SetCurrentCurve(const Kernel::CSpline& curve);
    int GetBlack(int channel) const { return m_black[size_t(channel)]; }
    int GetWhite(int channel) const { return m_white[size_t(channel)]; }
    int GetCurrentChannel() const { return m_current; }
    void SelectChannel(int channel) { m_current = channel; }
    // The knot selected in the spline window, -1 for none.
    int GetSelectedKnot() const { return m_selectedKnot; }
    void SetSelectedKnot(int knot) { m_selectedKnot = knot; }
    // Inserts a knot in the current channel in x order; refused (false) when the channel
    // holds its most knots already.
    bool InsertKnot(double x, double y);

    // The range slider's pointer (0 black, 1 white) moved to a level of the current channel;
    // answers the level it stops at.
    int MovePointer(int pointer, int level);
    // A picker button (its control id) was clicked.
    void ClickPicker(int pickerId);
    int GetPicker() const { return m_picker; }
    bool IsChanged() const { return m_changed; }
    // The id under which the panel's window takes histograms.
    int GetLiveId() const { return m_liveId; }

private:
    void SetIdentity(int channels);
    void ShowSelectedKnot();

    int m_channels = 4;
    std::vector<Kernel::CSpline> m_curves;
    std::array<int, kMaxChannels> m_black{};
    std::array<int, kMaxChannels> m_white{};
    int m_current = -1;
    int m_selectedKnot = -1;
    int m_picker = -1;
    bool m_changed = false;
    int m_liveId;
};

} // namespace OndixCorvane
