#pragma once
// The window of a fader-table panel with choices: under its faders, a drop-down list, radio
// buttons or a check box per choice, each mirroring the panel's choice and setting it.
#include "src/corvane/panels/CvnPluginWnd.h"
#include "src/corvane/panels/FaderTablePanels.h"

#include <memory>
#include <vector>

namespace OndixCorvane {

class FaderTableWnd : public CvnPluginWnd {
public:
    explicit FaderTableWnd(PluginFaderTable& panel);
    ~FaderTableWnd() override;

    void Refresh() override;
    // The controls of a choice: its list, its radio buttons or its check box; empty before the
    // window is made.
    CComboBox* GetList(size_t choice) const;
    CButton* GetButton(size_t choice, size_t entry) const;

protected:
    void CreateControls() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    struct Controls {
        std::unique_ptr<CComboBox> list;
        std::vector<std::unique_ptr<CButton>> buttons;
    };
    PluginFaderTable& m_table;
    std::vector<Controls> m_controls;
    bool m_refreshing = false;
};

} // namespace OndixCorvane
