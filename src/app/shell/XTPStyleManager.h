#pragma once
// XTPStyleManager: the look of the command bars as the user chose it: a theme number (0 to 5)
// and the glass flag, kept in the registry section "XTP". The glass flag is also the named
// attribute "UI Glass Effect" of its attributes manager, which the bars' paint manager reads.
#include "platform/common/OCAttributesMgr.h"
#include "platform/common/OCConfigurable.h"

class XTPStyleManager : public OCConfigurable {
public:
    static constexpr int kThemeCount = 6;

    // The process-wide object, made on first use.
    static XTPStyleManager& Instance();

    int GetTheme() const { return m_nTheme; }
    // Stores the theme; with apply, applies it and tells every frame window of the change.
    void SetTheme(int theme, bool apply);
    bool GetGlass() const { return m_bGlass != 0; }
    // Stores the flag; with apply, also sets the attribute "UI Glass Effect".
    void SetGlass(bool glass, bool apply);
    const OCAttributesMgr* GetAttributesMgr() const { return &m_attributes; }

    std::string GetDefaultKey() const override;
    // "Theme" and "Glass", integers, in the section of the user registry.
    void SaveConfiguration(std::string_view section) override;
    // Reads the values that exist; "Glass" is stored as 0 or 1 and becomes the attribute.
    void LoadConfiguration(std::string_view section) override;

private:
    XTPStyleManager();

    int m_nTheme = 0;
    int m_bGlass = 1;
    OCAttributesMgr m_attributes;
};

// Installs theme 0 to 5 as the command bars' theme; false, and the theme unchanged, for
// other numbers or when the theme's resource cannot be loaded.
bool ApplyTheme(int theme);
// Posts WM_THEMECHANGED to the main window and then to each document frame, each once.
void BroadcastThemeChange();
