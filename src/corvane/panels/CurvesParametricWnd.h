#pragma once
// The window of the parametric curves panel: the channel list, the spline window with the
// histogram behind the curve, the black and white range slider, the three pickers and the two
// value boxes of the selected knot (the panel's faders). Histograms from renders reach it on
// the UI thread while the window is live.
#include "src/corvane/panels/CvnPluginWnd.h"
#include "src/corvane/panels/LivePanels.h"
#include "src/corvane/panels/PluginCurvesParametric.h"
#include "src/dialogs/controls/LevelsSlider.h"
#include "src/dialogs/controls/SplineWnd.h"

namespace OndixCorvane {

class CurvesParametricWnd : public CvnPluginWnd {
public:
    explicit CurvesParametricWnd(PluginCurvesParametric& panel) : CvnPluginWnd(panel), m_curves(panel) {}
    ~CurvesParametricWnd() override;

    void Refresh() override;
    // The histogram of the picture the panel's effect filtered: four groups of values, as the
    // session's histogram counts them.
    void ShowHistogram(const HistogramValues& values, bool cmyk);

    CSplineWnd& GetSplineWnd() { return m_spline; }
    CLevelsSlider& GetRangeSlider() { return m_range; }
    CComboBox& GetChannelList() { return m_channelList; }

protected:
    void CreateControls() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnNotify(WPARAM wParam, LPARAM lParam);

private:
    void SelectChannel(int channel);
    void ShowCurve();
    void OnSplineChanged();
    void OnPicker(UINT id);

    PluginCurvesParametric& m_curves;
    CComboBox m_channelList;
    CSplineWnd m_spline;
    CLevelsSlider m_range;
    FlexiDlgButton m_black, m_grey, m_white;
    HistogramValues m_histogram{};
    bool m_hasHistogram = false;
    bool m_cmyk = false;
    bool m_showing = false;
    DECLARE_MESSAGE_MAP()
};

} // namespace OndixCorvane
