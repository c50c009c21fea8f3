#pragma once
// The window of the curves panel: the channel list, the curve control, the midpoint slider
// under it and the three faders.
#include "src/corvane/panels/CurveCtrl.h"
#include "src/corvane/panels/CvnPluginWnd.h"
#include "src/corvane/panels/PluginCurves.h"
#include "src/dialogs/controls/SliderCtrlEx.h"

namespace OndixCorvane {

class CurvesWnd : public CvnPluginWnd {
public:
    explicit CurvesWnd(PluginCurves& panel) : CvnPluginWnd(panel), m_curves(panel) {}

    void Refresh() override;
    CComboBox& GetChannelList() { return m_channels; }
    CurveCtrl& GetCurveCtrl() { return m_curve; }
    CSliderCtrlEx& GetMidpointSlider() { return m_midpoint; }

protected:
    void CreateControls() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSlider(WPARAM wParam, LPARAM lParam);
    // The curve control's knots moved.
    LRESULT OnCurveChanged(WPARAM wParam, LPARAM lParam);

private:
    PluginCurves& m_curves;
    CComboBox m_channels;
    CurveCtrl m_curve;
    CSliderCtrlEx m_midpoint;
    bool m_created = false;
    DECLARE_MESSAGE_MAP()
};

} // namespace OndixCorvane
