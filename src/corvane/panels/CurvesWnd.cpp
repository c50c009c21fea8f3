/*
 * Links the channel list, curve control and midpoint slider to the curves panel. Refresh loads all
 * three from the panel, while edits return by three routes: list choices as commands, slider moves
 * as WM_HSCROLL, and curve changes as the control's posted message.
 */
#include "src/corvane/panels/CurvesWnd.h"

#include "platform/ui/core/WinMessages.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/PanelStrings.h"

namespace OndixCorvane {

BEGIN_MESSAGE_MAP(CurvesWnd, CvnPluginWnd)
    ON_MESSAGE(WM_HSCROLL, &CurvesWnd::OnSlider)
    ON_MESSAGE(WM_CURVE_CHANGED, &CurvesWnd::OnCurveChanged)
END_MESSAGE_MAP()

void CurvesWnd::CreateControls()
{
    SubclassDlgItem(PluginCurves::kChannelList, m_channels);
    // The composite and the image's channels: four for RGB, five for CMYK.
    const bool cmyk = m_curves.GetColourSpace() == 2;
    const UINT first = cmyk ? IDS_CHANNEL_CMYK : IDS_CHANNEL_RGB;
    // The entry index doubles as the channel number given to SelectChannel, so the composite has
    // to come first.
    for (int entry = 0; entry < (cmyk ? 5 : 4); ++entry) m_channels.AddString(LoadResourceString(first + UINT(entry)));
    SubclassDlgItem(PluginCurves::kCurve, m_curve);
    SubclassDlgItem(PluginCurves::kMidpointSlider, m_midpoint);
    m_midpoint.SetRange(0, PluginCurves::kMidpointPositions);
    m_created = true;
}

void CurvesWnd::Refresh()
{
    CvnPluginWnd::Refresh();
    if (!m_created) return;
    m_channels.SetCurSel(m_curves.GetCurrentChannel());
    // SetSpline posts no change message, so a refresh does not come back as an edit.
    m_curve.SetSpline(m_curves.GetShownCurve());
    m_curve.update();
    m_midpoint.SetPos(m_curves.GetMidpointPosition());
}

bool CurvesWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(DWORD(wParam)) == PluginCurves::kChannelList && HIWORD(DWORD(wParam)) == CBN_SELCHANGE) {
        m_curves.SelectChannel(m_channels.GetCurSel());
        return true;
    }
    return CvnPluginWnd::OnCommand(wParam, lParam);
}

LRESULT CurvesWnd::OnSlider(WPARAM wParam, LPARAM lParam)
{
    // The message identifies its slider by address. The panel's other sliders go to the base
    // class; the cast compares the CSliderCtrl part of the object.
    if (lParam != LPARAM(static_cast<CSliderCtrl*>(&m_midpoint))) return OnHScroll(wParam, lParam);
    m_curves.MoveMidpoint(m_midpoint.GetPos());
    return 0;
}

// The message was queued, so the spline is read as it stands now, which may already include later
// moves of the same drag.
LRESULT CurvesWnd::OnCurveChanged(WPARAM wParam, LPARAM lParam)
{
    // Only the control's own message (both parameters 0).
    if (wParam == 0 && lParam == 0) m_curves.OnCurveEdited(m_curve.GetSpline());
    return 0;
}

} // namespace OndixCorvane
