/*
 * Turns the tabs' stored order numbers into a list of tab indexes, lets one selected entry move
 * within it, and writes the positions back on OK. Until then the settings stay untouched.
 */
#include "src/dialogs/preferences/StudioPreferencesModel.h"

#include <utility>

CStudioPreferencesModel::CStudioPreferencesModel(IStudioTabSettings& settings)
    : m_bAutoOptimise(settings.GetIgnoreFixedSize()), m_settings(settings)
{
    for (int index = 0; index < settings.GetTabCount(); ++index) {
        int order = settings.GetTabOrder(index);
        // Numbers 1, 0, 0 build the list step by step as [0], [1, 0], [2, 1, 0].
        if (order < 0 || order >= int(m_list.size()))
            m_list.push_back(index);
        else
            m_list.insert(m_list.begin() + order, index);
    }
    Select(0);
}

void CStudioPreferencesModel::Select(int position)
{
    m_selection = position >= 0 && position < int(m_list.size()) ? position : -1;
}

void CStudioPreferencesModel::Move(int step)
{
    // This check also keeps the swap in bounds, since both tests fail when nothing is selected.
    if (step < 0 ? !CanMoveUp() : !CanMoveDown()) return;
    std::swap(m_list[m_selection], m_list[m_selection + step]);
    m_selection += step;
}

void CStudioPreferencesModel::OnOK()
{
    if (m_bAutoOptimise != m_settings.GetIgnoreFixedSize()) {
        m_settings.SetIgnoreFixedSize(m_bAutoOptimise);
        m_settings.ReLayout();
    }
    for (int position = 0; position < int(m_list.size()); ++position) m_settings.SetTabOrder(m_list[position], position);
}
