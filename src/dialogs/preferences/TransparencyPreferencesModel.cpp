/*
 * Holds the checkerboard's size and colours as working values beside a snapshot taken on opening.
 * Each change goes through Apply, which stores all three values and then redraws the views; Cancel
 * applies the snapshot in the same way.
 */
#include "src/dialogs/preferences/TransparencyPreferencesModel.h"

const std::array<CTransparencyPreferencesModel::SizeRow, 3>& CTransparencyPreferencesModel::Sizes()
{
    static const std::array<SizeRow, 3> sizes{{{993, 8}, {994, 16}, {995, 32}}};
    return sizes;
}

CTransparencyPreferencesModel::CTransparencyPreferencesModel(CPreferences& preferences, IPreferenceViews& views)
    : m_preferences(preferences), m_views(views), m_size(preferences.GetCheckerSize()),
      m_colours{preferences.GetCheckerColour1(), preferences.GetCheckerColour2()}
{
    // The repair comes before the snapshot, so Cancel returns to 8 and not to the unusable size.
    if (m_size < 1) {
        m_size = Sizes()[0].size;
        m_preferences.SetCheckerSize(m_size);
    }
    m_oldSize = m_size;
    m_oldColours = m_colours;
}

int CTransparencyPreferencesModel::GetSizeRow() const
{
    for (int row = 0; row < int(Sizes().size()); ++row)
        if (Sizes()[row].size == m_size) return row;
    // A size outside the table, such as 12, shows as the first row but stays 12 until a row is
    // chosen.
    return 0;
}

void CTransparencyPreferencesModel::SetSizeRow(int row)
{
    if (row < 0 || row >= int(Sizes().size())) return;
    m_size = Sizes()[row].size;
    Apply();
}

void CTransparencyPreferencesModel::SetColour(int which, COLORREF colour)
{
    // The index is used directly, so which must be 0 or 1.
    m_colours[which] = colour;
    Apply();
}

void CTransparencyPreferencesModel::OnCancel()
{
    m_size = m_oldSize;
    m_colours = m_oldColours;
    Apply();
}

void CTransparencyPreferencesModel::Apply()
{
    m_preferences.SetCheckerSize(m_size);
    m_preferences.SetCheckerColour1(m_colours[0]);
    m_preferences.SetCheckerColour2(m_colours[1]);
    m_views.RedrawAll();
}
