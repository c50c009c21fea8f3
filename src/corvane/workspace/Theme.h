#pragma once
// The workspace's colours by theme colour id. One built-in theme answers until the workspace's
// theme files arrive.
#include "platform/win/WinTypes.h"

#include <QColor>

namespace OndixCorvane {

class Theme {
public:
    // The colour of an id (0x00BBGGRR); ids the theme lacks answer its background.
    COLORREF GetColour(int id) const;
};

class ThemeManager {
public:
    static ThemeManager& GetInstance();
    // The current theme; null when there is none.
    const Theme* GetCurrentTheme() const { return &m_builtIn; }

private:
    Theme m_builtIn;
};

// Theme colour ids the workspace's windows use.
enum ThemeColourId : int {
    kThemeBackground = 0,
    kThemeCurrentPanel = 7,
    kThemePalette = 10,
    kThemeFrameLine = 22,
    kThemeToolTitle = 23,
    kThemeStackFrame = 43,
};

inline QColor ToQColor(COLORREF colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

} // namespace OndixCorvane
