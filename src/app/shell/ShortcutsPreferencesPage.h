#pragma once
// CShortcutsPreferencesPage: the Shortcuts page of the Preferences dialog: the shortcut
// editor over the program's keyboard contexts. Keys change at once; OK keeps them in the
// user registry, Cancel brings back the keys the page found.
#include "src/dialogs/preferences/PreferencesPage.h"

#include <string>
#include <vector>

class OUIShortcutEditor;

class CShortcutsPreferencesPage : public CPreferencesPage {
public:
    static constexpr UINT IDD = 1435;

    explicit CShortcutsPreferencesPage(QWidget* parent = nullptr);

    OUIShortcutEditor* GetEditor() const { return m_editor; }
    void OnOK() override;
    void OnCancel() override;

private:
    OUIShortcutEditor* m_editor;
    std::vector<std::string> m_foundKeys; // per context, as the user-keys text
};
