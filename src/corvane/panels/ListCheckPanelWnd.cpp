/*
 * Ties drop-down lists and check boxes to a panel's state through the functions in their bindings.
 * Refresh reads the bindings into the controls, and OnCommand hands the user's choice or click
 * back to them. CreateControls has to run first, since Refresh leaves the controls alone until
 * m_created is set. While Refresh writes to them, m_showing keeps the notifications they raise
 * from reaching the panel as user input.
 */
#include "src/corvane/panels/ListCheckPanelWnd.h"

#include "platform/ui/core/WinMessages.h"

namespace OndixCorvane {

// Each one sits behind a unique_ptr, so the control keeps the address that GetList hands out even
// if the vector moves its elements.
struct ListCheckPanelWnd::BoundList {
    explicit BoundList(PanelListBinding bound) : binding(std::move(bound)) {}
    PanelListBinding binding;
    CComboBox list;
};

struct ListCheckPanelWnd::BoundBox {
    explicit BoundBox(PanelCheckBinding bound) : binding(std::move(bound)) {}
    PanelCheckBinding binding;
    CButton box{nullptr, ButtonKind::CheckBox};
};

ListCheckPanelWnd::ListCheckPanelWnd(CvnPlugin& panel, std::vector<PanelListBinding> lists, std::vector<PanelCheckBinding> boxes)
    : CvnPluginWnd(panel)
{
    for (PanelListBinding& list : lists) m_lists.push_back(std::make_unique<BoundList>(std::move(list)));
    for (PanelCheckBinding& box : boxes) m_boxes.push_back(std::make_unique<BoundBox>(std::move(box)));
}

ListCheckPanelWnd::~ListCheckPanelWnd() = default;

void ListCheckPanelWnd::CreateControls()
{
    for (const auto& bound : m_lists) SubclassDlgItem(bound->binding.listId, bound->list);
    for (const auto& bound : m_boxes) SubclassDlgItem(bound->binding.boxId, bound->box);
    m_created = true;
}

void ListCheckPanelWnd::Refresh()
{
    CvnPluginWnd::Refresh();
    if (!m_created) return;
    m_showing = true;
    for (const auto& bound : m_lists) {
        // A list whose entries changed (a narrowed channel list) is filled again.
        const std::vector<std::string> entries = bound->binding.entries();
        // The counts are compared first, so GetLBText is not asked for a row the list lacks.
        bool same = int(entries.size()) == bound->list.GetCount();
        for (size_t i = 0; same && i < entries.size(); ++i) same = bound->list.GetLBText(int(i)) == entries[i];
        if (!same) {
            bound->list.ResetContent();
            for (const std::string& entry : entries) bound->list.AddString(entry);
        }
        // Selected on every refresh, since ResetContent drops the selection and the panel may have
        // changed its row without changing the entries.
        bound->list.SetCurSel(bound->binding.selected());
    }
    for (const auto& bound : m_boxes) bound->box.SetCheck(bound->binding.checked() ? BST_CHECKED : BST_UNCHECKED);
    m_showing = false;
}

CComboBox* ListCheckPanelWnd::GetList(UINT id) const
{
    for (const auto& bound : m_lists)
        if (bound->binding.listId == id) return &bound->list;
    return nullptr;
}

CButton* ListCheckPanelWnd::GetCheckBox(UINT id) const
{
    for (const auto& bound : m_boxes)
        if (bound->binding.boxId == id) return &bound->box;
    return nullptr;
}

bool ListCheckPanelWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    for (const auto& bound : m_lists) {
        // Other codes from the same control go on to the base class.
        if (bound->binding.listId != id || code != CBN_SELCHANGE) continue;
        // GetCurSel is negative when nothing is selected, so choose receives real rows only; the
        // command counts as handled either way.
        if (!m_showing && bound->list.GetCurSel() >= 0) bound->binding.choose(bound->list.GetCurSel());
        return true;
    }
    for (const auto& bound : m_boxes) {
        if (bound->binding.boxId != id || code != BN_CLICKED) continue;
        if (!m_showing) bound->binding.set(bound->box.GetCheck() == BST_CHECKED);
        return true;
    }
    return CvnPluginWnd::OnCommand(wParam, lParam);
}

} // namespace OndixCorvane
