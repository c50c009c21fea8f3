/*
 * Loads the undo switch and step count from the preferences; OnOK writes both back without testing
 * the range.
 */
#include "src/dialogs/preferences/UndoPreferencesModel.h"

CUndoPreferencesModel::CUndoPreferencesModel(CPreferences& preferences)
    : m_enabled(preferences.GetUndoEnabled()), m_steps(preferences.GetUndoSteps()), m_preferences(preferences)
{
}

void CUndoPreferencesModel::OnOK()
{
    m_preferences.SetUndoEnabled(m_enabled);
    m_preferences.SetUndoSteps(m_steps);
}
