/*
 * Binds the lists, check boxes and number field to one CUIPreferencesModel. The constructor fills
 * the lists, loads the controls from the model and only then connects the scheme list, whose
 * changes go straight to the model. The other controls are read when UpdateData(true) runs, so
 * that call has to succeed before OnOK passes the model's values on.
 */
#include "src/dialogs/preferences/UIPreferencesPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CUIPreferencesPage::CUIPreferencesPage(CPreferences& preferences, IUIThemeSettings& theme, QWidget* parent)
    : CPreferencesPage(IDD, parent), m_model(preferences, theme), m_schemes(new QComboBox(this)),
      m_animation(new QComboBox(this)), m_expand(new QCheckBox(ItemText(4241), this)),
      m_glass(new QCheckBox(ItemText(4242), this)), m_files(new QLineEdit(this))
{
    // A row number is used directly as the theme number, so these six texts must stay in theme
    // order and agree with kThemeCount.
    for (UINT id = 17950; id <= 17955; ++id) m_schemes->addItem(PageText(id));
    for (UINT id = 17956; id <= 17959; ++id) m_animation->addItem(PageText(id));
    auto* layout = new QGridLayout(this);
    layout->addWidget(Label(4245, m_schemes), 0, 0);
    layout->addWidget(m_schemes, 0, 1);
    layout->addWidget(Label(4246, m_animation), 1, 0);
    layout->addWidget(m_animation, 1, 1);
    layout->addWidget(m_expand, 2, 0, 1, 2);
    layout->addWidget(m_glass, 3, 0, 1, 2);
    layout->addWidget(Label(4247, m_files), 4, 0);
    layout->addWidget(m_files, 4, 1);
    layout->setRowStretch(5, 1);
    UpdateData(false);
    connect(m_schemes, &QComboBox::currentIndexChanged, this, [this](int theme) { m_model.ChooseTheme(theme); });
}

bool CUIPreferencesPage::UpdateData(bool saveAndValidate)
{
    if (!saveAndValidate) {
        // Loading must not count as a choice: once the list is connected, a reload without the
        // blocker could call ChooseTheme.
        const QSignalBlocker blocker(m_schemes);
        m_schemes->setCurrentIndex(m_model.GetTheme());
        m_animation->setCurrentIndex(m_model.m_flyoutRow);
        m_expand->setChecked(m_model.m_expandFullBar);
        m_glass->setChecked(m_model.m_glass);
        m_files->setText(QString::number(m_model.m_recentFiles));
        return true;
    }
    m_model.m_flyoutRow = m_animation->currentIndex();
    m_model.m_expandFullBar = m_expand->isChecked();
    m_model.m_glass = m_glass->isChecked();
    double files = 0;
    // On a refused number the three values above are already in the model, while m_recentFiles
    // keeps its old value.
    if (!ReadNumber(m_files, CUIPreferencesModel::kMinFiles, CUIPreferencesModel::kMaxFiles, 12, files)) return false;
    m_model.m_recentFiles = int(files);
    return true;
}
