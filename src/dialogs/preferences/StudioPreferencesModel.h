#pragma once
// CStudioPreferencesModel: the rules of the Studio preferences page. The tabs are listed by
// their collapse-order numbers (each inserted at its number, or appended past the end, in
// the farm's order, so of two equal numbers the later tab comes first); the selected tab
// moves up and down; OK stores the auto-optimise flag (re-laying out only when it changed)
// and gives every tab its list position as its new number.
#include "src/dialogs/preferences/StudioTabSettings.h"

#include <vector>

class CStudioPreferencesModel {
public:
    explicit CStudioPreferencesModel(IStudioTabSettings& settings);

    // The tabs' indexes in list order.
    const std::vector<int>& GetList() const { return m_list; }
    std::string GetTitle(int position) const { return m_settings.GetTabTitle(m_list[position]); }
    int GetSelection() const { return m_selection; }
    void Select(int position);
    bool CanMoveUp() const { return m_selection > 0; }
    bool CanMoveDown() const { return m_selection >= 0 && m_selection < int(m_list.size()) - 1; }
    void MoveUp() { Move(-1); }
    void MoveDown() { Move(+1); }

    bool m_bAutoOptimise = false;

    void OnOK();

private:
    void Move(int step);

    IStudioTabSettings& m_settings;
    std::vector<int> m_list;
    int m_selection = -1;
};
