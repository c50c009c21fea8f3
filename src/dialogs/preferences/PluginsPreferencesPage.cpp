/*
 * Shows the plug-in folder and lets the user pick another. A choice made in OnBrowse goes into the
 * read-only edit first; UpdateData(true) takes it from there to the model, and OnOK writes the
 * model to the registry, in that order. The folder is asked for through a replaceable function
 * that all pages of this class share.
 */
#include "src/dialogs/preferences/PluginsPreferencesPage.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

std::optional<std::string> BrowseForFolder(QWidget* parent, const std::string& start, const QString& title)
{
    const QString folder = QFileDialog::getExistingDirectory(parent, title, QString::fromStdString(start));
    // Qt returns an empty string when the user cancels; as nullopt it cannot be mistaken for a
    // chosen folder.
    if (folder.isEmpty()) return std::nullopt;
    return folder.toStdString();
}

CPluginsPreferencesPage::FolderChooser& PluginFolderChooser()
{
    // A local static is set up on first use, so SetFolderChooser may be called before any page
    // exists.
    static CPluginsPreferencesPage::FolderChooser chooser = BrowseForFolder;
    return chooser;
}

} // namespace

CPluginsPreferencesPage::CPluginsPreferencesPage(OCRegistry* registry, QWidget* parent)
    : CPreferencesPage(IDD, parent), m_model(registry), m_folder(new QLineEdit(this)),
      m_browse(new QPushButton(ItemText(1220), this))
{
    m_folder->setReadOnly(true);
    auto* group = new QGroupBox(ItemText(1281), this);
    auto* groupLayout = new QGridLayout(group);
    groupLayout->addWidget(m_folder, 0, 0);
    groupLayout->addWidget(m_browse, 0, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    auto* note = new QLabel(ItemText(1282), this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);
    UpdateData(false);
    connect(m_browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
}

void CPluginsPreferencesPage::SetFolderChooser(FolderChooser chooser)
{
    // An empty chooser brings the folder browser back, so the stored function can always be
    // called.
    PluginFolderChooser() = chooser ? std::move(chooser) : FolderChooser(BrowseForFolder);
}

bool CPluginsPreferencesPage::UpdateData(bool saveAndValidate)
{
    if (saveAndValidate)
        m_model.m_folder = m_folder->text().toStdString();
    else
        m_folder->setText(QString::fromStdString(m_model.m_folder));
    return true;
}

void CPluginsPreferencesPage::OnBrowse()
{
    // On cancel the edit keeps its text. The current folder is passed as the starting point, so
    // browsing again begins at the last choice even before it is saved.
    if (auto folder = PluginFolderChooser()(this, m_folder->text().toStdString(), PageText(374))) {
        m_folder->setText(QString::fromStdString(*folder));
    }
}
