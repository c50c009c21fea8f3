#pragma once
// CUIPreferencesModel: the UI Settings page: the colour scheme (applied as soon as it is
// chosen, taken back by Cancel), the tab animation of the docking panes, auto-expanding on a
// full bar, the glass effect and the number of recent files (0 to 16). The animation and
// the auto-expand flag are kept in the preferences.
#include "src/dialogs/preferences/UIThemeSettings.h"
#include "src/settings/Preferences.h"

class CUIPreferencesModel {
public:
    static constexpr int kThemeCount = 6;
    static constexpr int kMinFiles = 0;
    static constexpr int kMaxFiles = 16;
    // Tab animation rows: none, roll, slide, fade.
    static int FlyoutRow(int style);
    static int FlyoutStyle(int row);

    CUIPreferencesModel(CPreferences& preferences, IUIThemeSettings& theme);

    int GetTheme() const { return m_theme; }
    void ChooseTheme(int theme);

    int m_flyoutRow;
    bool m_expandFullBar;
    bool m_glass;
    int m_recentFiles;

    bool IsRecentFilesValid() const { return m_recentFiles >= kMinFiles && m_recentFiles <= kMaxFiles; }
    void OnOK();
    void OnCancel();

private:
    CPreferences& m_preferences;
    IUIThemeSettings& m_themeSettings;
    int m_oldTheme;
    int m_theme;
};
