#pragma once
// CPluginsPreferencesPage: the Plugins page (template 373): the plug-in folder, shown read-only
// and chosen with the folder browser.
#include "src/dialogs/preferences/PluginsPreferencesModel.h"
#include "src/dialogs/preferences/PreferencesPage.h"

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

class CPluginsPreferencesPage : public CPreferencesPage {
public:
    static constexpr UINT IDD = 373;
    // Asks for a folder, starting at one, under a title; nothing when the user cancels.
    using FolderChooser = std::function<std::optional<std::string>(QWidget* parent, const std::string& start, const QString& title)>;

    explicit CPluginsPreferencesPage(OCRegistry* registry, QWidget* parent = nullptr);

    bool UpdateData(bool saveAndValidate = true) override;
    void OnOK() override { m_model.OnOK(); }

    // For tests: replaces the folder browser.
    static void SetFolderChooser(FolderChooser chooser);
    QLineEdit* GetFolder() const { return m_folder; }
    QPushButton* GetBrowse() const { return m_browse; }

private:
    void OnBrowse();

    CPluginsPreferencesModel m_model;
    QLineEdit* m_folder;
    QPushButton* m_browse;
};
