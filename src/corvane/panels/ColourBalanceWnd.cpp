/*
 * Connects the range list and check box to the colour balance panel. Refresh copies the panel's
 * state into the controls, and OnCommand sends the user's choices back; commands it does not
 * recognise go to the base class.
 */
#include "src/corvane/panels/ColourBalanceWnd.h"

#include "platform/ui/core/WinMessages.h"
#include "src/corvane/engine/CorvaneResources.h"

namespace OndixCorvane {

ColourBalanceWnd::ColourBalanceWnd(PluginColourBalance& panel) : CvnPluginWnd(panel), m_balance(panel)
{
    // Colours are 0xBBGGRR, with red in the low byte: 0xFFFF00 is cyan and 0x0000FF is red.
    SetTrackColours(PluginColourBalance::kCyanRedSlider, Gradient(0xFFFF00, 0x0000FF));
    SetTrackColours(PluginColourBalance::kMagentaGreenSlider, Gradient(0xFF00FF, 0x00FF00));
    SetTrackColours(PluginColourBalance::kYellowBlueSlider, Gradient(0x00FFFF, 0xFF0000));
}

void ColourBalanceWnd::CreateControls()
{
    SubclassDlgItem(PluginColourBalance::kRangeList, m_ranges);
    // The order matters: the list index is passed unchanged to ShowRange and comes back from
    // GetRange.
    for (const UINT name : {1034u, 1036u, 1038u}) m_ranges.AddString(LoadResourceString(name));
    SubclassDlgItem(PluginColourBalance::kPreserveLuminosity, m_preserve);
    m_created = true;
}

void ColourBalanceWnd::Refresh()
{
    CvnPluginWnd::Refresh();
    if (!m_created) return;
    m_ranges.SetCurSel(m_balance.GetRange());
    m_preserve.SetCheck(m_balance.GetPreserveLuminosity() ? BST_CHECKED : BST_UNCHECKED);
}

bool ColourBalanceWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    if (id == PluginColourBalance::kRangeList && code == CBN_SELCHANGE) {
        m_balance.ShowRange(m_ranges.GetCurSel());
        return true;
    }
    if (id == PluginColourBalance::kPreserveLuminosity && code == BN_CLICKED) {
        // The panel is given the box's present state, not told to toggle, so the two cannot drift
        // apart.
        m_balance.SetPreserveLuminosity(m_preserve.GetCheck() == BST_CHECKED);
        return true;
    }
    return CvnPluginWnd::OnCommand(wParam, lParam);
}

} // namespace OndixCorvane
