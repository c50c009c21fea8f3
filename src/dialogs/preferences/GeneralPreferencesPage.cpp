/*
 * Moves the General page's values between its controls and m_model. The constructor makes the
 * controls and fills them with UpdateData(false); UpdateData(true) reads them back into the model.
 * OnOK passes on only what the model holds, so UpdateData(true) has to run first for edits to
 * count.
 */
#include "src/dialogs/preferences/GeneralPreferencesPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

CGeneralPreferencesPage::CGeneralPreferencesPage(CPreferences& preferences, QWidget* parent)
    : CPreferencesPage(IDD, parent), m_model(preferences)
{
    auto* layout = new QGridLayout(this);
    auto* cursorGroup = new QGroupBox(ItemText(2021), this);
    auto* cursorLayout = new QVBoxLayout(cursorGroup);
    // Tab order standard, precise last: the buttons' indexes are the styles.
    constexpr std::array<UINT, 4> kButtonIds{1715, 1717, 1718, 1716};
    for (int style = 0; style < 4; ++style) {
        m_cursor[style] = new QRadioButton(ItemText(kButtonIds[style]), cursorGroup);
        cursorLayout->addWidget(m_cursor[style]);
    }
    layout->addWidget(cursorGroup, 0, 0, 1, 3);
    m_wizard = new QCheckBox(ItemText(1177), this);
    layout->addWidget(m_wizard, 1, 0, 1, 3);
    m_autoUpdate = new QCheckBox(ItemText(1452), this);
    m_days = new QLineEdit(this);
    layout->addWidget(m_autoUpdate, 2, 0);
    layout->addWidget(m_days, 2, 1);
    layout->addWidget(Label(2020, m_days), 2, 2);
    layout->setRowStretch(3, 1);
    UpdateData(false);
}

bool CGeneralPreferencesPage::UpdateData(bool saveAndValidate)
{
    if (!saveAndValidate) {
        // A style outside 0 to 3 checks no button. Reading back then finds none checked and leaves
        // the model's style as it was, so the stored value survives OK.
        if (m_model.m_brushCursorStyle >= 0 && m_model.m_brushCursorStyle < 4) m_cursor[m_model.m_brushCursorStyle]->setChecked(true);
        m_wizard->setChecked(m_model.m_startupWizard);
        m_autoUpdate->setChecked(m_model.m_autoUpdate);
        m_days->setText(QString::number(m_model.m_updateDays));
        return true;
    }
    for (int style = 0; style < 4; ++style)
        if (m_cursor[style]->isChecked()) m_model.m_brushCursorStyle = style;
    m_model.m_startupWizard = m_wizard->isChecked();
    m_model.m_autoUpdate = m_autoUpdate->isChecked();
    double days = 0;
    // The days are read last: when they are out of range, as 40000 is, the style and both check
    // boxes are already in the model and only m_updateDays keeps its old value.
    if (!ReadNumber(m_days, CGeneralPreferencesModel::kMinDays, CGeneralPreferencesModel::kMaxDays, 12, days)) return false;
    m_model.m_updateDays = int(days);
    return true;
}
