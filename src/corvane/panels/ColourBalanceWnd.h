#pragma once
// The window of the colour balance panel: the tone range list and the luminosity check box
// above the three faders.
#include "src/corvane/panels/CvnPluginWnd.h"
#include "src/corvane/panels/PluginColourBalance.h"

namespace OndixCorvane {

class ColourBalanceWnd : public CvnPluginWnd {
public:
    // The three sliders run between their two colours.
    explicit ColourBalanceWnd(PluginColourBalance& panel);

    void Refresh() override;
    CComboBox& GetRangeList() { return m_ranges; }
    CButton& GetPreserveBox() { return m_preserve; }

protected:
    void CreateControls() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    PluginColourBalance& m_balance;
    CComboBox m_ranges;
    CButton m_preserve{nullptr, ButtonKind::CheckBox};
    bool m_created = false;
};

} // namespace OndixCorvane
