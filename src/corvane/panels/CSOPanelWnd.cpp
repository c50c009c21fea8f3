/*
 * Ties the panel's dialog items to the window's controls and carries state both ways: Refresh
 * copies colour and picking state from the panel to the controls, and OnCommand hands clicks on
 * the button to the panel.
 */
#include "src/corvane/panels/CSOPanelWnd.h"

#include "platform/ui/core/WinMessages.h"
#include "src/corvane/panels/HeaderArt.h"

namespace OndixCorvane {

void CSOPanelWnd::CreateControls()
{
    SubclassDlgItem(PluginCSO::kColourButton, m_button);
    m_button.SetImages(HeaderButtonArt(HeaderButton::GreyPicker), 0);
    SubclassDlgItem(PluginCSO::kSwatch, m_swatch);
    m_created = true;
}

void CSOPanelWnd::Refresh()
{
    CvnPluginWnd::Refresh();
    // Until CreateControls has attached the button and swatch there is nothing to update.
    if (!m_created) return;
    // The swatch shows the colour without the bits above its 24.
    m_swatch.SetColour(m_cso.GetColour() & 0xFFFFFF);
    m_button.SetPressed(m_cso.IsPicking());
}

bool CSOPanelWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(DWORD(wParam)) == PluginCSO::kColourButton && HIWORD(DWORD(wParam)) == BN_CLICKED) {
        m_cso.ClickColourButton();
        return true;
    }
    return CvnPluginWnd::OnCommand(wParam, lParam);
}

} // namespace OndixCorvane
