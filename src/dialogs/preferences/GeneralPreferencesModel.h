#pragma once
// CGeneralPreferencesModel: the General page's values: the brush cursor style (0 standard,
// 1 brush size, 2 brush shape, 3 precise), the start-up wizard and the automatic update check.
// There is no update product here, so the check shows on every 30 days and OK applies nothing
// to it.
#include "src/settings/Preferences.h"

class CGeneralPreferencesModel {
public:
    static constexpr int kMinDays = 1;
    static constexpr int kMaxDays = 32767;

    explicit CGeneralPreferencesModel(CPreferences& preferences);

    int m_brushCursorStyle;
    bool m_startupWizard;
    bool m_autoUpdate = true;
    int m_updateDays = 30;

    bool IsDaysValid() const { return m_updateDays >= kMinDays && m_updateDays <= kMaxDays; }
    void OnOK();

private:
    CPreferences& m_preferences;
};
