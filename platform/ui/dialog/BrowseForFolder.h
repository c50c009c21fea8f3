#pragma once
// OUIBrowseForFolder: asks the user for a folder of the file system, starting at a folder;
// the chosen folder, or none when the user cancels. Tests replace the question.
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QWidget;

std::optional<std::string> OUIBrowseForFolder(QWidget* parent, const QString& title, const std::string& start);

using FolderBrowser = std::function<std::optional<std::string>(const QString& title, const std::string& start)>;
// Replaces the question (none: the folder dialog again).
void SetFolderBrowserHook(FolderBrowser browser);
