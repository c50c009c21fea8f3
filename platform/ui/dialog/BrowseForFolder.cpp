/*
 * Asks for a folder through Qt's dialog unless a hook has been set, which then answers instead; an
 * empty path from Qt means cancelled and becomes no value.
 */
#include "platform/ui/dialog/BrowseForFolder.h"

#include <QFileDialog>

namespace {
FolderBrowser& Hook()
{
    static FolderBrowser hook;
    return hook;
}
} // namespace

std::optional<std::string> OUIBrowseForFolder(QWidget* parent, const QString& title, const std::string& start)
{
    if (Hook()) return Hook()(title, start);
    const QString folder = QFileDialog::getExistingDirectory(parent, title, QString::fromStdString(start));
    if (folder.isEmpty()) return std::nullopt;
    return folder.toStdString();
}

void SetFolderBrowserHook(FolderBrowser browser) { Hook() = std::move(browser); }
