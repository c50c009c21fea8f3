#pragma once
// The window of the colour-select panel: the colour button, shown pressed while picking, and a
// swatch of the colour beside it, under the tolerance fader.
#include "src/corvane/panels/CvnPluginWnd.h"
#include "src/corvane/panels/PluginCSO.h"
#include "src/dialogs/controls/ColourSwatch.h"

namespace OndixCorvane {

class CSOPanelWnd : public CvnPluginWnd {
public:
    explicit CSOPanelWnd(PluginCSO& panel) : CvnPluginWnd(panel), m_cso(panel) {}

    void Refresh() override;
    FlexiDlgButton& GetColourButton() { return m_button; }
    ColourSwatch& GetSwatch() { return m_swatch; }

protected:
    void CreateControls() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    PluginCSO& m_cso;
    FlexiDlgButton m_button;
    ColourSwatch m_swatch;
    bool m_created = false;
};

} // namespace OndixCorvane
