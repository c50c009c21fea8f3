/*
 * Ties the channel list and the Colourize box to the HSL panel. User input goes straight to the
 * panel through OnCommand, and Refresh reads the panel's state back into both controls.
 */
#include "src/corvane/panels/HSLPanelWnd.h"

#include "platform/ui/core/WinMessages.h"
#include "src/corvane/engine/CorvaneResources.h"

namespace OndixCorvane {

void HSLPanelWnd::CreateControls()
{
    SubclassDlgItem(PluginHSL::kChannelList, m_channels);
    // An entry's position is its channel number: choosing the third passes 2 to SelectChannel, so
    // the order of these names matters.
    for (const UINT name : {1078u, 3106u, 3107u, 3108u, 3109u, 3110u, 3111u}) m_channels.AddString(LoadResourceString(name));
    SubclassDlgItem(PluginHSL::kColourize, m_colourize);
    if (m_hsl.GetCurrentChannel() < 0) m_hsl.SelectChannel(0);
    m_created = true;
}

void HSLPanelWnd::Refresh()
{
    CvnPluginWnd::Refresh();
    // The base class part may be refreshed before the controls exist; the rest waits for
    // CreateControls to finish.
    if (!m_created) return;
    m_channels.SetCurSel(m_hsl.GetCurrentChannel());
    m_channels.setEnabled(!m_hsl.IsColourize());
    m_colourize.SetCheck(m_hsl.IsColourize() ? BST_CHECKED : BST_UNCHECKED);
}

bool HSLPanelWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    if (id == PluginHSL::kChannelList && code == CBN_SELCHANGE) {
        m_hsl.SelectChannel(m_channels.GetCurSel());
        return true;
    }
    if (id == PluginHSL::kColourize && code == BN_CLICKED) {
        m_hsl.SetColourize(m_colourize.GetCheck() == BST_CHECKED);
        return true;
    }
    return CvnPluginWnd::OnCommand(wParam, lParam);
}

} // namespace OndixCorvane
