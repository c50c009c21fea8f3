/*
 * Keeps a preset list and a picker button in step with the white balance panel. Choices and clicks
 * arrive in OnCommand and are passed to the panel; slider moves arrive through the message map.
 * Refresh and OnSlider read the panel's state back into the controls.
 */
#include "src/corvane/panels/WhiteBalanceWnd.h"

#include "platform/ui/core/WinMessages.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/PanelStrings.h"
#include "src/corvane/panels/HeaderArt.h"

namespace OndixCorvane {

BEGIN_MESSAGE_MAP(WhiteBalanceWnd, CvnPluginWnd)
    ON_MESSAGE(WM_HSCROLL, &WhiteBalanceWnd::OnSlider)
END_MESSAGE_MAP()

LRESULT WhiteBalanceWnd::OnSlider(WPARAM wParam, LPARAM lParam)
{
    // The base handler goes first, so the preset is asked for after the move has been handled.
    const LRESULT result = OnHScroll(wParam, lParam);
    if (m_created) m_presets.SetCurSel(m_balance.GetShownPreset());
    return result;
}

void WhiteBalanceWnd::CreateControls()
{
    SubclassDlgItem(PluginWhiteBalance::kPresetList, m_presets);
    // Rows are added in preset order because OnCommand hands the selected row straight to
    // ChoosePreset as the preset's index.
    for (int row = 0; row < PluginWhiteBalance::kPresets; ++row)
        m_presets.AddString(LoadResourceString(PluginWhiteBalance::GetPreset(row).nameId));
    SubclassDlgItem(PluginWhiteBalance::kPicker, m_picker);
    m_picker.SetImages(HeaderButtonArt(HeaderButton::WhitePicker), 0);
    m_picker.setToolTip(QString::fromStdString(LoadResourceString(IDS_TIP_WHITE_PICKER)));
    m_created = true;
}

void WhiteBalanceWnd::Refresh()
{
    CvnPluginWnd::Refresh();
    // Before CreateControls has run, the list and the picker are not yet attached to their dialog
    // items.
    if (!m_created) return;
    m_presets.SetCurSel(m_balance.GetShownPreset());
    m_picker.SetPressed(m_balance.IsPicking());
}

bool WhiteBalanceWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    if (id == PluginWhiteBalance::kPresetList && code == CBN_SELCHANGE) {
        m_balance.ChoosePreset(m_presets.GetCurSel());
        return true;
    }
    if (id == PluginWhiteBalance::kPicker && code == BN_CLICKED) {
        m_balance.Pick();
        return true;
    }
    return CvnPluginWnd::OnCommand(wParam, lParam);
}

} // namespace OndixCorvane
