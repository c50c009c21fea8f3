/*
 * Shows the model's tab list and passes row changes and button clicks back to it. After a move the
 * whole list is refilled from the model, which holds the order and the selection. The
 * auto-optimise flag reaches the model only on OK.
 */
#include "src/dialogs/preferences/StudioPreferencesPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

CStudioPreferencesPage::CStudioPreferencesPage(IStudioTabSettings& settings, QWidget* parent)
    : CPreferencesPage(IDD, parent), m_model(settings), m_autoOptimise(new QCheckBox(PageText(4245), this)),
      m_list(new QListWidget(this)), m_moveUp(new QPushButton(PageText(4247), this)),
      m_moveDown(new QPushButton(PageText(4248), this))
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_autoOptimise, 0, 0, 1, 2);
    layout->addWidget(new QLabel(PageText(4246), this), 1, 0, 1, 2);
    layout->addWidget(m_list, 2, 0, 3, 1);
    layout->addWidget(m_moveUp, 2, 1);
    layout->addWidget(m_moveDown, 3, 1);
    m_autoOptimise->setChecked(m_model.m_bAutoOptimise);
    FillList();

    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        m_model.Select(row);
        UpdateButtons();
    });
    connect(m_moveUp, &QPushButton::clicked, this, [this] {
        m_model.MoveUp();
        FillList();
    });
    connect(m_moveDown, &QPushButton::clicked, this, [this] {
        m_model.MoveDown();
        FillList();
    });
}

void CStudioPreferencesPage::FillList()
{
    // Without the blocker, clear() would report row -1 to the handler, and the model would lose
    // its selection before setCurrentRow reads it. The blocked signal is also why the buttons are
    // updated by hand at the end.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (int position = 0; position < int(m_model.GetList().size()); ++position)
        m_list->addItem(QString::fromStdString(m_model.GetTitle(position)));
    m_list->setCurrentRow(m_model.GetSelection());
    UpdateButtons();
}

void CStudioPreferencesPage::UpdateButtons()
{
    m_moveUp->setEnabled(m_model.CanMoveUp());
    m_moveDown->setEnabled(m_model.CanMoveDown());
}

void CStudioPreferencesPage::OnOK()
{
    // The box has no handler of its own, so its state must be copied before the model stores it.
    m_model.m_bAutoOptimise = m_autoOptimise->isChecked();
    m_model.OnOK();
}
