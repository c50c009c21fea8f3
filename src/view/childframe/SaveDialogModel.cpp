#include "src/view/childframe/SaveDialogModel.h"

#include "platform/common/ResString.h"
#include "src/lifecycle/DocumentFileStrings.h"

#include <algorithm>

std::string FileTypeEntry(const std::string& description, std::string wildcards)
{
    std::string text = description;
    if (const size_t open = text.rfind(" ("); open != std::string::npos && text.back() == ')') text.erase(open);
    std::replace(wildcards.begin(), wildcards.end(), ';', ' ');
    return text + " (" + wildcards + ")";
}

CSaveDialogModel::CSaveDialogModel(const SaveDialogRequest& request) : m_request(request)
{
    m_fileTypes.push_back(FileTypeEntry(request.nativeDescription, request.nativeWildcards));
    if (!request.secondWildcards.empty()) {
        m_fileTypes.push_back(FileTypeEntry(request.secondDescription, request.secondWildcards));
        if (request.preselectSecond) m_initialFileType = 1;
    }
}

std::string CSaveDialogModel::GetTitle() const
{
    return OCResString(m_request.titleId, DocumentFileStrings::Module()).str();
}

std::filesystem::path CSaveDialogModel::GetProposedPath() const
{
    const std::filesystem::path& name = m_request.proposedName;
    return name.has_parent_path() ? name : m_request.initialFolder / name;
}

SaveDialogResult CSaveDialogModel::Choose(const std::filesystem::path& path, int fileType) const
{
    return {path, fileType == 0};
}
