#pragma once
// The window of the HSL panel: the channel list and the Colourize box above the three faders;
// the list is off while Colourize is on.
#include "src/corvane/panels/CvnPluginWnd.h"
#include "src/corvane/panels/PluginHSL.h"

namespace OndixCorvane {

class HSLPanelWnd : public CvnPluginWnd {
public:
    explicit HSLPanelWnd(PluginHSL& panel) : CvnPluginWnd(panel), m_hsl(panel) {}

    void Refresh() override;
    CComboBox& GetChannelList() { return m_channels; }
    CButton& GetColourizeBox() { return m_colourize; }

protected:
    void CreateControls() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    PluginHSL& m_hsl;
    CComboBox m_channels;
    CButton m_colourize{nullptr, ButtonKind::CheckBox};
    bool m_created = false;
};

} // namespace OndixCorvane
