#pragma once
// CCommandsPreferencesPage: the Customize page (template 1434): the command categories and
// the commands of the selected one, which the user drags onto the main window's toolbars.
// While the page is shown the dialog is in customise mode.
#include "src/dialogs/preferences/CommandCategories.h"
#include "src/dialogs/preferences/PreferencesPage.h"

class CXTPCommandBars;
class QListWidget;

class CCommandsPreferencesPage : public CPreferencesPage {
public:
    static constexpr UINT IDD = 1434;

    CCommandsPreferencesPage(CCommandCategories categories, CXTPCommandBars& bars, QWidget* parent = nullptr);

    bool OnSetActive() override;
    bool OnKillActive() override;

    QListWidget* GetCategoryList() const { return m_categoryList; }
    QListWidget* GetCommandList() const { return m_commandList; }

private:
    void FillCommands(int category);

    CCommandCategories m_categories;
    CXTPCommandBars& m_bars;
    QListWidget* m_categoryList;
    QListWidget* m_commandList;
};
