#include "src/view/childframe/DocumentDialogs.h"

#include "platform/common/OCVersionString.h"
#include "platform/common/ResString.h"
#include "src/importexport/filters/LumivexFilterManager.h"

#include <QFileDialog>
#include <QMessageBox>

#include <algorithm>
#include <sstream>

namespace {

// "Text (*.a *.b)" from a description and wildcards separated by ';': Qt separates the
// patterns of an entry by spaces and reads them from the brackets, so a list the description
// already names in brackets is replaced by the wildcards (whose order may differ).
std::string QtFilterEntry(const std::string& description, std::string wildcards)
{
    std::string text = description;
    if (const size_t open = text.rfind(" ("); open != std::string::npos && text.back() == ')') text.erase(open);
    std::replace(wildcards.begin(), wildcards.end(), ';', ' ');
    return text + " (" + wildcards + ")";
}

QString ProductName()
{
    return QString::fromStdString(OCVersionString("%=ProductName%").str());
}

} // namespace

std::string QtFileFilter(const std::string& frameworkFilter)
{
    std::vector<std::string> parts;
    std::stringstream stream(frameworkFilter);
    for (std::string part; std::getline(stream, part, '|');) parts.push_back(part);
    std::string result;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i + 1].empty()) continue;
        if (!result.empty()) result += ";;";
        result += QtFilterEntry(parts[i], parts[i + 1]);
    }
    return result;
}

bool CDocumentDialogs::AskYesNo(const std::string& question)
{
    return QMessageBox::question(m_parent, ProductName(), QString::fromStdString(question)) == QMessageBox::Yes;
}

void CDocumentDialogs::ShowMessage(OCMessageKind kind, const std::string& text)
{
    const QMessageBox::Icon icon = kind == OCMessageKind::Error     ? QMessageBox::Critical
                                   : kind == OCMessageKind::Warning ? QMessageBox::Warning
                                                                    : QMessageBox::Information;
    QMessageBox box(icon, ProductName(), QString::fromStdString(text), QMessageBox::Ok, m_parent);
    box.exec();
}

bool CDocumentDialogs::PromptForFileName(const SaveDialogRequest& request, SaveDialogResult& result)
{
    const QString native = QString::fromStdString(QtFilterEntry(request.nativeDescription, request.nativeWildcards));
    QString filters = native;
    if (!request.secondWildcards.empty())
        filters += ";;" + QString::fromStdString(QtFilterEntry(request.secondDescription, request.secondWildcards));
    QString selected = request.preselectSecond && !request.secondWildcards.empty() ? filters.section(";;", 1) : native;
    std::filesystem::path proposed = request.proposedName;
    if (!proposed.has_parent_path()) proposed = request.initialFolder / proposed;
    const QString chosen = QFileDialog::getSaveFileName(m_parent, QString::fromStdString(OCResString(request.titleId).str()),
                                                        QString::fromStdString(proposed.string()), filters, &selected);
    if (chosen.isEmpty()) return false;
    result.path = chosen.toStdString();
    result.nativeChosen = selected == native;
    return true;
}

std::vector<std::filesystem::path> CDocumentDialogs::AskOpenFileNames()
{
    std::string filter;
    CLumivexFilterManager::GetInstance()->GetOpenFilterString(filter, true, 0, false);
    const QStringList chosen = QFileDialog::getOpenFileNames(m_parent, QString(), QString(),
                                                             QString::fromStdString(QtFileFilter(filter)));
    std::vector<std::filesystem::path> paths;
    for (const QString& path : chosen) paths.emplace_back(path.toStdString());
    return paths;
}
