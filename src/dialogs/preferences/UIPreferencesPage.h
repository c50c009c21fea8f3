#pragma once
// CUIPreferencesPage: the UI Settings page (template 1430): colour scheme, tab animation,
// auto-expand on a full bar, glass effect and the number of recent files.
#include "src/dialogs/preferences/PreferencesPage.h"
#include "src/dialogs/preferences/UIPreferencesModel.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class CUIPreferencesPage : public CPreferencesPage {
public:
    static constexpr UINT IDD = 1430;

    CUIPreferencesPage(CPreferences& preferences, IUIThemeSettings& theme, QWidget* parent = nullptr);

    bool UpdateData(bool saveAndValidate = true) override;
    void OnOK() override { m_model.OnOK(); }
    void OnCancel() override { m_model.OnCancel(); }

    QComboBox* GetSchemes() const { return m_schemes; }
    QComboBox* GetAnimation() const { return m_animation; }

private:
    CUIPreferencesModel m_model;
    QComboBox* m_schemes;
    QComboBox* m_animation;
    QCheckBox* m_expand;
    QCheckBox* m_glass;
    QLineEdit* m_files;
};
