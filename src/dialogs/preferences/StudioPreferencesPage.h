#pragma once
// CStudioPreferencesPage: the "Studio" page of the preferences (template 1432): the check
// box "Auto optimize tab sizes", the list of studio tabs in collapse order and the Move Up
// and Move Down buttons. The rules are the model's; the page shows them.
#include "src/dialogs/preferences/PreferencesPage.h"
#include "src/dialogs/preferences/StudioPreferencesModel.h"

class QCheckBox;
class QListWidget;
class QPushButton;

class CStudioPreferencesPage : public CPreferencesPage {
public:
    static constexpr unsigned IDD = 1432;

    CStudioPreferencesPage(IStudioTabSettings& settings, QWidget* parent = nullptr);

    void OnOK() override;

    QListWidget* GetList() const { return m_list; }
    QPushButton* GetMoveUp() const { return m_moveUp; }
    QPushButton* GetMoveDown() const { return m_moveDown; }
    QCheckBox* GetAutoOptimise() const { return m_autoOptimise; }

private:
    void FillList();
    void UpdateButtons();

    CStudioPreferencesModel m_model;
    QCheckBox* m_autoOptimise;
    QListWidget* m_list;
    QPushButton* m_moveUp;
    QPushButton* m_moveDown;
};
