/*
 * Holds the save dialog's decisions apart from its window: the type list, the proposed path, and
 * the final name and format. A file type is an index into the request's types, and the list
 * entries keep that same order, so an index from the dialog can be used directly.
 */
#include "src/view/childframe/SaveDialogModel.h"

#include <algorithm>

std::string FileTypeEntry(const std::string& description, std::string wildcards)
{
    std::string text = description;
    // Only a last bracketed part that ends the text is cut: "Text (*.a;*.b)" becomes "Text" before
    // the wildcards are added again with spaces.
    if (const size_t open = text.rfind(" ("); open != std::string::npos && text.back() == ')') text.erase(open);
    std::replace(wildcards.begin(), wildcards.end(), ';', ' ');
    return text + " (" + wildcards + ")";
}

CSaveDialogModel::CSaveDialogModel(const SaveDialogRequest& request) : m_request(request)
{
    for (const SaveFileType& type : request.types) m_fileTypes.push_back(FileTypeEntry(type.description, type.wildcards));
    if (request.initialType >= 0 && request.initialType < int(request.types.size())) m_initialFileType = request.initialType;
}

std::string CSaveDialogModel::GetTitle() const { return m_request.title; }

std::string CSaveDialogModel::DefaultExtension(int fileType) const
{
    const std::vector<SaveFileType>& types = m_request.types;
    return fileType >= 0 && fileType < int(types.size()) ? types[size_t(fileType)].DefaultExtension() : std::string();
}

std::filesystem::path CSaveDialogModel::GetProposedPath() const
{
    const std::filesystem::path& name = m_request.proposedName;
    // A name that brings its own folder wins over the initial folder.
    return name.has_parent_path() ? name : m_request.initialFolder / name;
}

SaveDialogResult CSaveDialogModel::Choose(const std::filesystem::path& path, int fileType) const
{
    const std::vector<SaveFileType>& types = m_request.types;
    // An extension typed by the user decides the format, whatever type is selected in the list.
    if (const int typed = m_request.TypeOfPath(path); typed >= 0) return {path, types[size_t(typed)].filter};
    const std::string extension = DefaultExtension(fileType);
    // Also catches an index out of range, which makes the lookup below valid.
    if (extension.empty()) return {path, GUID{}};
    std::filesystem::path named = path;
    // Appends rather than replaces, so "a.b" with ".c" becomes "a.b.c".
    named += extension;
    return {named, types[size_t(fileType)].filter};
}
