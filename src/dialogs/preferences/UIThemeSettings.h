#pragma once
// IUIThemeSettings: what the UI Settings page edits of the application shell's look: the
// command bars' theme (0 to 5) and the glass effect.
class IUIThemeSettings {
public:
    virtual ~IUIThemeSettings() = default;
    virtual int GetTheme() const = 0;
    // Stores the theme and applies it at once.
    virtual void SetTheme(int theme) = 0;
    virtual bool GetGlass() const = 0;
    virtual void SetGlass(bool glass) = 0;
};
