#pragma once
// ListCheckPanelWnd: the window of a panel whose own controls are drop-down lists and check
// boxes over its faders. Each list and box is bound to the panel through functions: what the
// list holds and selects, what choosing an entry does; whether the box is ticked, what a click
// does. The window shows the panel's state again whenever the panel tells it.
#include "src/corvane/panels/CvnPluginWnd.h"

#include <functional>
#include <string>
#include <vector>

namespace OndixCorvane {

struct PanelListBinding {
    UINT listId;
    std::function<std::vector<std::string>()> entries;
    std::function<int()> selected;
    std::function<void(int)> choose;
};

struct PanelCheckBinding {
    UINT boxId;
    std::function<bool()> checked;
    std::function<void(bool)> set;
};

class ListCheckPanelWnd : public CvnPluginWnd {
public:
    ListCheckPanelWnd(CvnPlugin& panel, std::vector<PanelListBinding> lists, std::vector<PanelCheckBinding> boxes = {});
    ~ListCheckPanelWnd() override;

    void Refresh() override;
    // The list or box of a control id; null for none.
    CComboBox* GetList(UINT id) const;
    CButton* GetCheckBox(UINT id) const;

protected:
    void CreateControls() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    struct BoundList;
    struct BoundBox;
    std::vector<std::unique_ptr<BoundList>> m_lists;
    std::vector<std::unique_ptr<BoundBox>> m_boxes;
    bool m_created = false;
    bool m_showing = false;
};

} // namespace OndixCorvane
