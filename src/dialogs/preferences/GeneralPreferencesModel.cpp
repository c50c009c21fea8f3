/*
 * Copies the brush cursor style and start-up wizard setting from the preferences when made; OnOK
 * writes them back, edited or not.
 */
#include "src/dialogs/preferences/GeneralPreferencesModel.h"

CGeneralPreferencesModel::CGeneralPreferencesModel(CPreferences& preferences)
    : m_brushCursorStyle(preferences.GetBrushCursorStyle()), m_startupWizard(preferences.GetShowStartupWizard()),
      m_preferences(preferences)
{
}

void CGeneralPreferencesModel::OnOK()
{
    m_preferences.SetBrushCursorStyle(m_brushCursorStyle);
    m_preferences.SetShowStartupWizard(m_startupWizard);
}
