#pragma once
// The window of the levels panel: Auto-Level and Auto-Contrast, the channel list, the black
// and white pickers, the current channel's histogram with the three-pointer input slider and
// the two-pointer output slider under it; the value boxes and clip faders in the advanced
// part. It shows the panel's state again whenever the panel tells it of a change.
#include "src/corvane/panels/CvnPluginWnd.h"
#include "src/corvane/panels/PluginLevels.h"
#include "src/dialogs/controls/HistogramGraphWnd.h"
#include "src/dialogs/controls/LevelsSlider.h"

namespace OndixCorvane {

class LevelsPanelWnd : public CvnPluginWnd {
public:
    explicit LevelsPanelWnd(PluginLevels& panel);
    ~LevelsPanelWnd() override;

    void Refresh() override;

    CComboBox& GetChannelList() { return m_channelList; }
    OUIHistogramGraphWnd& GetGraph() { return m_graph; }
    CLevelsSlider& GetInputSlider() { return m_input; }
    CLevelsSlider& GetOutputSlider() { return m_output; }
    FlexiDlgButton& GetBlackPicker() { return m_black; }
    FlexiDlgButton& GetWhitePicker() { return m_white; }
    FlexiDlgButton& GetAutoLevelButton() { return m_autoLevel; }

protected:
    void CreateControls() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnNotify(WPARAM wParam, LPARAM lParam);

private:
    // Sliders, graph and scale bar of the current channel.
    void ShowChannel();

    PluginLevels& m_levels;
    CComboBox m_channelList;
    OUIHistogramGraphWnd m_graph;
    CLevelsSlider m_input;
    CLevelsSlider m_output;
    OUIHistogramScaleBar m_scale{0x000000, 0xFFFFFF, false};
    FlexiDlgButton m_black, m_white;
    FlexiDlgButton m_autoLevel, m_autoContrast;
    bool m_showing = false;
    bool m_created = false;
    DECLARE_MESSAGE_MAP()
};

} // namespace OndixCorvane
