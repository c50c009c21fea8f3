#pragma once
// The window of the white balance panel: the preset list and the picker above the faders.
#include "src/corvane/panels/CvnPluginWnd.h"
#include "src/corvane/panels/PluginWhiteBalance.h"

namespace OndixCorvane {

class WhiteBalanceWnd : public CvnPluginWnd {
public:
    explicit WhiteBalanceWnd(PluginWhiteBalance& panel) : CvnPluginWnd(panel), m_balance(panel) {}

    void Refresh() override;
    CComboBox& GetPresetList() { return m_presets; }
    FlexiDlgButton& GetPicker() { return m_picker; }

protected:
    void CreateControls() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    // A slider moved: the preset list follows.
    LRESULT OnSlider(WPARAM wParam, LPARAM lParam);

private:
    PluginWhiteBalance& m_balance;
    CComboBox m_presets;
    FlexiDlgButton m_picker;
    bool m_created = false;
    DECLARE_MESSAGE_MAP()
};

} // namespace OndixCorvane
