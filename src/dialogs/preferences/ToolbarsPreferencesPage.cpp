/*
 * Connects the toolbar page's widgets to a model that works on the live command bars. List, name
 * and button events go to the model, and FillList or UpdateControls then shows its state again.
 * The tooltip options bypass the model and are written directly to the command bars' options. The
 * questions for deleting, resetting all and naming a new bar go through replaceable functions
 * shared by all instances of the page.
 */
#include "src/dialogs/preferences/ToolbarsPreferencesPage.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/core/MessageBoxTypes.h"
#include "platform/ui/bars/XTPCommandBars.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace {

bool AskOkCancel(QWidget*, const QString& text)
{
    return AfxMessageBox(text.toStdString(), MB_OKCANCEL | MB_ICONWARNING) == IDOK;
}

// Cancel gives no value, while OK on an empty field gives an empty string; OnNew adds no toolbar
// in either case.
std::optional<std::string> AskToolbarName(QWidget* parent)
{
    bool ok = false;
    const QString name = QInputDialog::getText(parent, CPreferencesPage::PageText(17962), CPreferencesPage::PageText(17963),
                                               QLineEdit::Normal, QString(), &ok);
    if (!ok) return std::nullopt;
    return name.toStdString();
}

// The function-local static is created on first use with the standard message box. It is returned
// by reference so that SetConfirmation can assign to it.
CToolbarsPreferencesPage::Confirmation& ToolbarConfirmation()
{
    static CToolbarsPreferencesPage::Confirmation confirmation = AskOkCancel;
    return confirmation;
}

CToolbarsPreferencesPage::NamePrompt& ToolbarNamePrompt()
{
    static CToolbarsPreferencesPage::NamePrompt prompt = AskToolbarName;
    return prompt;
}

// Commits the name when the edit loses the focus.
class CNameFocusWatcher : public QObject {
public:
    CNameFocusWatcher(CToolbarsPreferencesPage& page, QObject* parent) : QObject(parent), m_page(page) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) m_page.CommitName();
        // Returning false lets the edit handle the event itself as well; the watcher only listens.
        return false;
    }

private:
    CToolbarsPreferencesPage& m_page;
};

} // namespace

// The model's constructor already reads the bars through m_set, so m_set must stay declared before
// m_model.
CToolbarsPreferencesPage::CToolbarsPreferencesPage(CXTPCommandBars& bars, QWidget* parent)
    : CPreferencesPage(IDD, parent), m_commandBars(bars), m_set(bars), m_model(m_set),
      m_tooltips(new QCheckBox(ItemText(4433), this)), m_shortcuts(new QCheckBox(ItemText(4434), this)),
      m_list(new QListWidget(this)), m_name(new QLineEdit(this)), m_new(new QPushButton(ItemText(4437), this)),
      m_delete(new QPushButton(ItemText(1175), this)), m_reset(new QPushButton(ItemText(1826), this)),
      m_resetAll(new QPushButton(ItemText(4440), this))
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_tooltips, 0, 0, 1, 2);
    layout->addWidget(m_shortcuts, 1, 0, 1, 2);
    layout->addWidget(Label(4435, m_list), 2, 0);
    layout->addWidget(m_list, 3, 0, 5, 1);
    layout->addWidget(m_new, 3, 1);
    layout->addWidget(m_delete, 4, 1);
    layout->addWidget(m_reset, 5, 1);
    layout->addWidget(m_resetAll, 6, 1);
    layout->addWidget(Label(4436, m_name), 8, 0);
    layout->addWidget(m_name, 9, 0);
    // Both boxes and the list get their first state before the signals are connected, so opening
    // the page does not write the options back or redraw the bars.
    m_tooltips->setChecked(bars.GetCommandBarsOptions()->bShowTooltips);
    m_shortcuts->setChecked(bars.GetCommandBarsOptions()->bShowShortcutsInTooltips);
    FillList();
    m_name->installEventFilter(new CNameFocusWatcher(*this, this));

    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        m_model.Select(row);
        UpdateControls();
    });
    // A changed check goes to the model, and the refill then shows what the bar really did: one
    // that may not be hidden gets its check back.
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        m_model.SetChecked(m_list->row(item), item->checkState() == Qt::Checked);
        FillList();
    });
    connect(m_tooltips, &QCheckBox::toggled, this, [this] { ApplyOptions(); });
    connect(m_shortcuts, &QCheckBox::toggled, this, [this] { ApplyOptions(); });
    connect(m_new, &QPushButton::clicked, this, [this] { OnNew(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_reset, &QPushButton::clicked, this, [this] {
        m_model.ResetSelected();
        FillList();
    });
    connect(m_resetAll, &QPushButton::clicked, this, [this] { OnResetAll(); });
}

void CToolbarsPreferencesPage::SetConfirmation(Confirmation confirmation)
{
    // An empty function restores the standard question, so the callers can invoke the stored one
    // without testing it.
    ToolbarConfirmation() = confirmation ? std::move(confirmation) : Confirmation(AskOkCancel);
}

void CToolbarsPreferencesPage::SetNamePrompt(NamePrompt prompt)
{
    ToolbarNamePrompt() = prompt ? std::move(prompt) : NamePrompt(AskToolbarName);
}

void CToolbarsPreferencesPage::FillList()
{
    // Signals must stay blocked while filling. Clearing would reset the model's selection, and
    // setting a check state would call SetChecked, which rebuilds the very items this loop is
    // walking through.
    const QSignalBlocker blocker(m_list);
    // Clearing loses the scroll position and setCurrentRow may scroll, so the old value is put
    // back after both.
    const int top = m_list->verticalScrollBar() ? m_list->verticalScrollBar()->value() : 0;
    m_list->clear();
    for (const CToolbarsPageModel::Item& entry : m_model.GetItems()) {
        auto* item = new QListWidgetItem(QString::fromStdString(entry.title), m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
    }
    m_list->setCurrentRow(m_model.GetSelection());
    if (m_list->verticalScrollBar()) m_list->verticalScrollBar()->setValue(top);
    UpdateControls();
}

void CToolbarsPreferencesPage::UpdateControls()
{
    // With no selection the name is empty and the edit and all four selection-dependent controls
    // are disabled.
    m_name->setText(QString::fromStdString(m_model.GetName()));
    m_name->setEnabled(m_model.CanRename());
    m_delete->setEnabled(m_model.CanDelete());
    m_reset->setEnabled(m_model.CanReset());
    m_resetAll->setEnabled(m_model.CanResetAll());
}

void CToolbarsPreferencesPage::CommitName()
{
    // Rename refuses a built-in bar, an empty text and an unchanged title, so merely passing
    // through the edit changes nothing.
    if (!m_model.Rename(m_name->text().toStdString())) return;
    // Changing the item's text also emits itemChanged, which would be taken for a changed check
    // and refill the list. Only the one row needs the new text.
    const QSignalBlocker blocker(m_list);
    m_list->item(m_model.GetSelection())->setText(m_name->text());
}

void CToolbarsPreferencesPage::OnNew()
{
    const std::optional<std::string> name = ToolbarNamePrompt()(this);
    if (!name || name->empty()) return;
    m_model.AddToolbar(*name);
    FillList();
}

void CToolbarsPreferencesPage::OnDelete()
{
    if (!m_model.CanDelete()) return;
    // The name is fetched for the question while the bar is still selected; DeleteSelected clears
    // the selection.
    const QString text = PageText(9168).arg(QString::fromStdString(m_model.GetName()));
    if (!ToolbarConfirmation()(this, text)) return;
    m_model.DeleteSelected();
    FillList();
}

void CToolbarsPreferencesPage::OnResetAll()
{
    if (!ToolbarConfirmation()(this, PageText(1788))) return;
    // Works on every built-in bar, whichever one is selected, and the selection stays on its bar.
    m_model.ResetAll();
    FillList();
}

void CToolbarsPreferencesPage::ApplyOptions()
{
    // Either box writes both flags, so one handler serves the two; the redraw follows once both
    // are set.
    m_commandBars.GetCommandBarsOptions()->bShowTooltips = m_tooltips->isChecked();
    m_commandBars.GetCommandBarsOptions()->bShowShortcutsInTooltips = m_shortcuts->isChecked();
    m_commandBars.RedrawCommandBars();
}
