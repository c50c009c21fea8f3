#pragma once
// CToolbarsPreferencesPage: the Toolbars page (template 1433): the tooltip options and the
// list of toolbars with a check for each one's visibility, the name of the selected one, and
// New, Delete, Reset and Reset All. Changes go straight into the command bars.
#include "src/dialogs/preferences/CommandBarsToolbarSet.h"
#include "src/dialogs/preferences/PreferencesPage.h"
#include "src/dialogs/preferences/ToolbarsPageModel.h"

#include <functional>
#include <optional>

class CXTPCommandBars;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class CToolbarsPreferencesPage : public CPreferencesPage {
public:
    static constexpr UINT IDD = 1433;
    // Asks a question answered with OK or Cancel; true for OK.
    using Confirmation = std::function<bool(QWidget* parent, const QString& text)>;
    // Asks the name of a new toolbar; nothing when the user cancels.
    using NamePrompt = std::function<std::optional<std::string>(QWidget* parent)>;

    CToolbarsPreferencesPage(CXTPCommandBars& bars, QWidget* parent = nullptr);

    // For tests: replace the questions.
    static void SetConfirmation(Confirmation confirmation);
    static void SetNamePrompt(NamePrompt prompt);

    QListWidget* GetList() const { return m_list; }
    QLineEdit* GetName() const { return m_name; }
    QPushButton* GetDelete() const { return m_delete; }
    QPushButton* GetReset() const { return m_reset; }
    QPushButton* GetResetAll() const { return m_resetAll; }
    QPushButton* GetNew() const { return m_new; }
    QCheckBox* GetShowTooltips() const { return m_tooltips; }
    QCheckBox* GetShowShortcuts() const { return m_shortcuts; }

    // The name edit lost the focus: renames the selected bar.
    void CommitName();

private:
    void FillList();
    void UpdateControls();
    void OnNew();
    void OnDelete();
    void OnResetAll();
    void ApplyOptions();

    CXTPCommandBars& m_commandBars;
    CCommandBarsToolbarSet m_set;
    CToolbarsPageModel m_model;
    QCheckBox* m_tooltips;
    QCheckBox* m_shortcuts;
    QListWidget* m_list;
    QLineEdit* m_name;
    QPushButton* m_new;
    QPushButton* m_delete;
    QPushButton* m_reset;
    QPushButton* m_resetAll;
};
