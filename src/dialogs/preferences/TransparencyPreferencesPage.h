#pragma once
// CTransparencyPreferencesPage: the Transparency page (template 374): the checkerboard's
// square size and colours with a preview; changes show in the open views at once.
#include "src/dialogs/preferences/PreferencesPage.h"
#include "src/dialogs/preferences/TransparencyPreferencesModel.h"

class CColourWellButton;
class QComboBox;

class CTransparencyPreferencesPage : public CPreferencesPage {
public:
    static constexpr UINT IDD = 374;

    CTransparencyPreferencesPage(CPreferences& preferences, IPreferenceViews& views, QWidget* parent = nullptr);

    void OnOK() override { m_model.OnOK(); }
    void OnCancel() override { m_model.OnCancel(); }

    QComboBox* GetSizes() const { return m_sizes; }
    CColourWellButton* GetWell(int which) const { return m_wells[which]; }

private:
    CTransparencyPreferencesModel m_model;
    QComboBox* m_sizes;
    CColourWellButton* m_wells[2];
    QWidget* m_preview;
};
