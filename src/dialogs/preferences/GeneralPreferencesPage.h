#pragma once
// CGeneralPreferencesPage: the General page (template 398): the brush cursor style, the
// start-up wizard and the automatic update check.
#include "src/dialogs/preferences/GeneralPreferencesModel.h"
#include "src/dialogs/preferences/PreferencesPage.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QRadioButton;

class CGeneralPreferencesPage : public CPreferencesPage {
public:
    static constexpr UINT IDD = 398;

    explicit CGeneralPreferencesPage(CPreferences& preferences, QWidget* parent = nullptr);

    bool UpdateData(bool saveAndValidate = true) override;
    void OnOK() override { m_model.OnOK(); }

    QRadioButton* GetCursorButton(int style) const { return m_cursor[style]; }
    QCheckBox* GetWizard() const { return m_wizard; }

private:
    CGeneralPreferencesModel m_model;
    std::array<QRadioButton*, 4> m_cursor{};
    QCheckBox* m_wizard;
    QCheckBox* m_autoUpdate;
    QLineEdit* m_days;
};
