#pragma once
// The window of a raw development panel: its faders, and its lists (bit depth, colour space,
// modes), each filled from the string table and showing the panel's choice.
#include "src/corvane/panels/CvnPluginWnd.h"
#include "src/corvane/panels/PluginRaw.h"

#include <map>
#include <memory>

namespace OndixCorvane {

class RawPanelWnd : public CvnPluginWnd {
public:
    explicit RawPanelWnd(PluginRaw& panel) : CvnPluginWnd(panel), m_raw(panel) {}
    void Refresh() override;
    CComboBox* GetList(UINT comboId) const;

protected:
    void CreateControls() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    PluginRaw& m_raw;
    std::map<UINT, std::unique_ptr<CComboBox>> m_lists;
    bool m_filling = false;
};

} // namespace OndixCorvane
