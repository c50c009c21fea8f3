#pragma once
// CLayoutPreferencesPage: the Layout page (template 376): the ruler unit, the snap grid's
// spacings, subdivisions and colour, and the pixel grid's colour and opacity; changes show
// in the open views at once.
#include "src/dialogs/preferences/LayoutPreferencesModel.h"
#include "src/dialogs/preferences/PreferencesPage.h"

class CColourWellButton;
class QComboBox;
class QLabel;
class QLineEdit;

class CLayoutPreferencesPage : public CPreferencesPage {
public:
    static constexpr UINT IDD = 376;

    CLayoutPreferencesPage(CPreferences& preferences, IPreferenceViews& views, QWidget* parent = nullptr);

    bool UpdateData(bool saveAndValidate = true) override;
    void OnOK() override { m_model.OnOK(); }
    void OnCancel() override { m_model.OnCancel(); }

    QComboBox* GetUnits() const { return m_units; }
    QLineEdit* GetSpacingX() const { return m_spacingX; }
    QLabel* GetUnitLabelX() const { return m_unitLabelX; }
    CColourWellButton* GetSnapWell() const { return m_snapWell; }

private:
    // The edits' values, checked against their ranges (told to the user when asked).
    bool ReadEdits(CLayoutPreferencesModel::Values& values, bool tell);
    void ShowSpacings();
    void OnEditChanged();

    CLayoutPreferencesModel m_model;
    QComboBox* m_units;
    QLineEdit* m_spacingX;
    QLineEdit* m_spacingY;
    QLabel* m_unitLabelX;
    QLabel* m_unitLabelY;
    QLineEdit* m_subdivisionsX;
    QLineEdit* m_subdivisionsY;
    CColourWellButton* m_snapWell;
    CColourWellButton* m_pixelWell;
    QLineEdit* m_opacity;
};
