/*
 * Shows the model's switch and step count and greys the count out while the switch is off. The
 * toggle handler puts the new state in the model before it calls UpdateEnabling, which reads the
 * model and not the check box. The typed count reaches the model only through UpdateData(true).
 */
#include "src/dialogs/preferences/UndoPreferencesPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CUndoPreferencesPage::CUndoPreferencesPage(CPreferences& preferences, QWidget* parent)
    : CPreferencesPage(IDD, parent), m_model(preferences), m_enabled(new QCheckBox(ItemText(1177), this)),
      m_steps(new QLineEdit(this)), m_label(Label(1328, m_steps))
{
    m_steps->setObjectName("UndoSteps");
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_enabled, 0, 0, 1, 2);
    layout->addWidget(m_label, 1, 0);
    layout->addWidget(m_steps, 1, 1);
    layout->setRowStretch(2, 1);
    UpdateData(false);
    connect(m_enabled, &QCheckBox::toggled, this, [this](bool on) {
        m_model.m_enabled = on;
        UpdateEnabling();
    });
}

bool CUndoPreferencesPage::UpdateData(bool saveAndValidate)
{
    if (!saveAndValidate) {
        m_enabled->setChecked(m_model.m_enabled);
        m_steps->setText(QString::number(m_model.m_steps));
        // setChecked emits toggled only on a change, so the enabling is set here too for a box
        // that already had the right state.
        UpdateEnabling();
        return true;
    }
    m_model.m_enabled = m_enabled->isChecked();
    double steps = 0;
    if (!ReadNumber(m_steps, CUndoPreferencesModel::kMinSteps, CUndoPreferencesModel::kMaxSteps, 12, steps)) return false;
    m_model.m_steps = int(steps);
    return true;
}

void CUndoPreferencesPage::UpdateEnabling()
{
    m_label->setEnabled(m_model.IsCountEnabled());
    m_steps->setEnabled(m_model.IsCountEnabled());
}
