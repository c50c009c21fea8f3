/*
 * Shows the categories in one list and the commands of the selected row in another, from which
 * they are dragged to the toolbars. A category's row in the list is its index in m_categories, so
 * selecting a row leads straight to FillCommands. Each list item carries the command id and a
 * new-menu flag in its data roles, and CCommandDragList turns these into the MIME data of the
 * drag. Activating and leaving the page switch the dialog's customise mode on and off.
 */
#include "src/dialogs/preferences/CommandsPreferencesPage.h"

#include "platform/ui/bars/XTPCustomizeSession.h"
#include "src/dialogs/preferences/PreferencesDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>

namespace {

constexpr int kCommandIdRole = Qt::UserRole;
constexpr int kNewMenuRole = Qt::UserRole + 1;

// The commands list: a dragged command carries its id, the new-menu entry its own kind.
class CCommandDragList : public QListWidget {
public:
    explicit CCommandDragList(QWidget* parent) : QListWidget(parent)
    {
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::DragOnly);
    }

protected:
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override
    {
        // With null data Qt starts no drag.
        if (items.isEmpty()) return nullptr;
        auto* data = new QMimeData;
        // The flag is tested before the id, since the new-menu entry has id 0. Its MIME type alone
        // tells the drop target what to do, so the payload is empty; a command's payload is its id
        // as decimal text, such as "1434" for 1434.
        if (items.first()->data(kNewMenuRole).toBool())
            data->setData(CXTPCustomizeSession::kNewMenuMimeType, {});
        else
            data->setData(CXTPCustomizeSession::kCommandMimeType, QByteArray::number(items.first()->data(kCommandIdRole).toInt()));
        return data;
    }
    QStringList mimeTypes() const override
    {
        return {CXTPCustomizeSession::kCommandMimeType, CXTPCustomizeSession::kNewMenuMimeType};
    }
};

} // namespace

CCommandsPreferencesPage::CCommandsPreferencesPage(CCommandCategories categories, CXTPCommandBars& bars, QWidget* parent)
    : CPreferencesPage(IDD, parent), m_categories(std::move(categories)), m_bars(bars), m_categoryList(new QListWidget(this)),
      m_commandList(new CCommandDragList(this))
{
    auto* layout = new QGridLayout(this);
    auto* note = new QLabel(ItemText(4443), this);
    note->setWordWrap(true);
    layout->addWidget(note, 0, 0, 1, 2);
    layout->addWidget(Label(4444, m_categoryList), 1, 0);
    layout->addWidget(Label(4445, m_commandList), 1, 1);
    layout->addWidget(m_categoryList, 2, 0);
    layout->addWidget(m_commandList, 2, 1);
    for (const CCommandCategories::Category& category : m_categories.GetCategories())
        m_categoryList->addItem(QString::fromStdString(category.name));
    // Connected before the first row is selected, so that this selection also fills the commands
    // list.
    connect(m_categoryList, &QListWidget::currentRowChanged, this, [this](int row) { FillCommands(row); });
    m_categoryList->setCurrentRow(0);
}

void CCommandsPreferencesPage::FillCommands(int category)
{
    m_commandList->clear();
    // Qt reports row -1 when nothing is selected; the commands list then stays empty.
    if (category < 0 || category >= int(m_categories.GetCategories().size())) return;
    for (const CCommandCategories::Command& command : m_categories.GetCategories()[std::size_t(category)].commands) {
        if (command.id == 0 && !command.newMenu) continue; // whole menus cannot be dragged here
        QString caption = QString::fromStdString(CCommandCategories::CategoryName(command.caption));
        auto* item = new QListWidgetItem(caption, m_commandList);
        item->setData(kCommandIdRole, int(command.id));
        item->setData(kNewMenuRole, command.newMenu);
    }
}

bool CCommandsPreferencesPage::OnSetActive()
{
    // A page placed in some other window finds no CPreferencesDlg and becomes active without
    // customise mode.
    if (auto* dialog = dynamic_cast<CPreferencesDlg*>(window())) dialog->EnterCustomizeMode(m_bars);
    return true;
}

bool CCommandsPreferencesPage::OnKillActive()
{
    if (auto* dialog = dynamic_cast<CPreferencesDlg*>(window())) dialog->LeaveCustomizeMode();
    return true;
}
