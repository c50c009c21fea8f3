/*
 * Keeps the combo boxes in step with the raw panel's choices: CreateControls attaches and fills
 * them, Refresh selects again from the panel, and OnCommand passes the user's selection to it.
 * While m_filling is set, selection messages are not taken for the user's.
 */
#include "src/corvane/panels/RawPanelWnd.h"

#include "src/corvane/engine/CorvaneResources.h"

namespace OndixCorvane {

void RawPanelWnd::CreateControls()
{
    m_filling = true;
    for (const RawChoice& choice : m_raw.GetChoices()) {
        auto list = std::make_unique<CComboBox>();
        // A choice without a control in the dialog is skipped, and GetList gives null for it.
        if (!SubclassDlgItem(choice.comboId, *list)) continue;
        for (const UINT entry : choice.entries) list->AddString(LoadResourceString(entry));
        list->SetCurSel(choice.index);
        m_lists.emplace(choice.comboId, std::move(list));
    }
    m_filling = false;
}

void RawPanelWnd::Refresh()
{
    CvnPluginWnd::Refresh();
    m_filling = true;
    for (const RawChoice& choice : m_raw.GetChoices())
        if (CComboBox* list = GetList(choice.comboId)) list->SetCurSel(choice.index);
    m_filling = false;
}

CComboBox* RawPanelWnd::GetList(UINT comboId) const
{
    const auto found = m_lists.find(comboId);
    return found == m_lists.end() ? nullptr : found->second.get();
}

bool RawPanelWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    if (HIWORD(DWORD(wParam)) == CBN_SELCHANGE && GetList(id)) {
        if (!m_filling) {
            m_raw.Choose(id, GetList(id)->GetCurSel());
            // A mode may enable or disable a fader.
            CvnPluginWnd::Refresh();
        }
        // Handled even while filling, so the base class does not see it.
        return true;
    }
    return CvnPluginWnd::OnCommand(wParam, lParam);
}

} // namespace OndixCorvane
