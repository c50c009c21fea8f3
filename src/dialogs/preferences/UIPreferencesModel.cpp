/*
 * Holds the edited interface settings and converts flyout styles to list rows and back. A theme is
 * applied as soon as it is chosen, while the other values wait for OK, so Cancel has only the
 * theme to undo.
 */
#include "src/dialogs/preferences/UIPreferencesModel.h"

#include <array>

namespace {

constexpr std::array<int, 4> kUiFlyoutStyles{0x100000, 0, 0x40000, 0x80000};

} // namespace

int CUIPreferencesModel::FlyoutRow(int style)
{
    // Starts at 1 because row 0 is the answer for its own style and for any unknown one: 0x40000
    // gives row 2, 0x30000 gives 0.
    for (int row = 1; row < int(kUiFlyoutStyles.size()); ++row)
        if (kUiFlyoutStyles[row] == style) return row;
    return 0;
}

int CUIPreferencesModel::FlyoutStyle(int row)
{
    return row >= 0 && row < int(kUiFlyoutStyles.size()) ? kUiFlyoutStyles[row] : kUiFlyoutStyles[0];
}

CUIPreferencesModel::CUIPreferencesModel(CPreferences& preferences, IUIThemeSettings& theme)
    : m_flyoutRow(FlyoutRow(preferences.GetFlyoutStyle())), m_expandFullBar(preferences.GetExpandFullBar()),
      m_glass(theme.GetGlass()), m_recentFiles(preferences.GetMRUFiles()), m_preferences(preferences),
      m_themeSettings(theme), m_oldTheme(theme.GetTheme())
{
    // An out-of-range theme is shown as 0, but m_oldTheme keeps the original number for Cancel.
    m_theme = m_oldTheme >= 1 && m_oldTheme < kThemeCount ? m_oldTheme : 0;
}

void CUIPreferencesModel::ChooseTheme(int theme)
{
    if (theme < 0 || theme >= kThemeCount) return;
    m_theme = theme;
    m_themeSettings.SetTheme(theme);
}

void CUIPreferencesModel::OnOK()
{
    m_themeSettings.SetGlass(m_glass);
    // Skips setting a theme that ChooseTheme has already applied.
    if (m_themeSettings.GetTheme() != m_theme) m_themeSettings.SetTheme(m_theme);
    m_preferences.SetExpandFullBar(m_expandFullBar);
    m_preferences.SetFlyoutStyle(FlyoutStyle(m_flyoutRow));
    m_preferences.SetMRUFiles(m_recentFiles);
}

void CUIPreferencesModel::OnCancel()
{
    if (m_themeSettings.GetTheme() != m_oldTheme) m_themeSettings.SetTheme(m_oldTheme);
}
