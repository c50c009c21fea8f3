#pragma once
// The one look of the photo workspace's windows: a Theme is a table of colours, solid
// brushes and fonts found by small integer ids; the ThemeManager builds the theme "Default"
// once, owns it and is reached through ThemeManager::GetInstance while it lives. Colours come
// from the command-bar kit's metric colours when the kit is there (always, here), else from
// the style sheet under the class "Corvane"; a metric colour the kit does not answer takes the
// style sheet's value instead.
#include "platform/win/WinTypes.h"

#include <QBrush>
#include <QFont>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class OCStyleClass;

namespace OndixCorvane {

class Theme {
public:
    explicit Theme(std::wstring name) : m_name(std::move(name)) {}
    virtual ~Theme() = default;

    std::wstring GetName() const { return m_name; }
    // An id without a colour reads black and is added to the table so.
    COLORREF GetColour(int id) const;
    void SetColour(int id, COLORREF colour) { m_colours[id] = colour; }
    // The solid brush of colour id, made on first request and kept (a later SetColour does
    // not remake it).
    const QBrush* GetBrush(int id) const;
    // Null for an id without a font.
    const QFont* GetFont(int id) const;
    void SetFont(int id, std::unique_ptr<QFont> font) { m_fonts[id] = std::move(font); }

private:
    std::wstring m_name;
    mutable std::map<int, COLORREF> m_colours;
    mutable std::map<int, std::unique_ptr<QBrush>> m_brushes;
    mutable std::map<int, std::unique_ptr<QFont>> m_fonts;
};

// Where a theme's colours come from.
struct ThemeSources {
    bool toolkit = true;                                // the kit's metrics, else the style sheet
    std::function<bool(int id, COLORREF& out)> metric;  // the kit's metric colours
    OCStyleClass* styles = nullptr;                     // the style sheet's root
    // The program's own: the kit's metrics (LoadXTPLibrary) and the program's style sheet.
    static ThemeSources Installed();
};

class ThemeManager {
public:
    explicit ThemeManager(const ThemeSources& sources = ThemeSources::Installed());
    virtual ~ThemeManager();
    ThemeManager(const ThemeManager&) = delete;
    ThemeManager& operator=(const ThemeManager&) = delete;

    // The manager that lives now, or null.
    static ThemeManager* GetInstance() { return s_pInstance; }
    const Theme* GetCurrentTheme() const { return m_current; }

private:
    static inline ThemeManager* s_pInstance = nullptr;
    std::vector<std::unique_ptr<Theme>> m_themes;
    const Theme* m_current = nullptr;
};

// Colour ids the session dialog's windows name.
enum ThemeColourId : int {
    kThemeBackground = 0,
    kThemeCurrentPanel = 7,
    kThemePalette = 10,
    kThemeFrameLine = 22,
    kThemeToolTitle = 23,
    kThemeStackFrame = 43,
};

// The current theme's colour id; black while no manager lives.
COLORREF CurrentThemeColour(int id);
// Black for a colour whose channel mean is above 128, else white.
COLORREF ContrastColour(COLORREF colour);
// A trial-zone (temporary) panel's twin of a colour id: 3→4, 6→15, 11→16, 12→17, 13→18, 14→19.
int TemporaryThemeColour(int id, bool temporary);

} // namespace OndixCorvane
