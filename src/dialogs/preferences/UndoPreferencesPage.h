#pragma once
// CUndoPreferencesPage: the Undo page (template 372): "Enable &Undo System" and the number of
// undo steps, which can be edited only while undo is enabled.
#include "src/dialogs/preferences/PreferencesPage.h"
#include "src/dialogs/preferences/UndoPreferencesModel.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class CUndoPreferencesPage : public CPreferencesPage {
public:
    static constexpr UINT IDD = 372;

    explicit CUndoPreferencesPage(CPreferences& preferences, QWidget* parent = nullptr);

    bool UpdateData(bool saveAndValidate = true) override;
    void OnOK() override { m_model.OnOK(); }

    QCheckBox* GetEnabled() const { return m_enabled; }
    QLineEdit* GetSteps() const { return m_steps; }
    QLabel* GetStepsLabel() const { return m_label; }

private:
    void UpdateEnabling();

    CUndoPreferencesModel m_model;
    QCheckBox* m_enabled;
    QLineEdit* m_steps;
    QLabel* m_label; // names m_steps, made after it
};
