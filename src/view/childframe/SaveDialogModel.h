#pragma once
// The rules of the save dialog, apart from its window: its title, the file types it offers,
// the type it starts with, the path it proposes and what the user's choice means: a name
// whose extension is an offered type's is saved in that type, any other name gets the
// selected type's extension. The window
// (CSaveFileDialog) shows what the model gives and hands the choice back to it. No Qt here.
#include "src/lifecycle/DocumentPrompts.h"

#include <filesystem>
#include <string>
#include <vector>

// A file type as a dialog lists it, "Text (*.a *.b)", from a description and wildcards
// separated by ';'. A list the description already names in brackets is replaced by the
// wildcards, which Qt reads from the brackets separated by spaces.
std::string FileTypeEntry(const std::string& description, std::string wildcards);

class CSaveDialogModel {
public:
    explicit CSaveDialogModel(const SaveDialogRequest& request);

    std::string GetTitle() const;
    const std::vector<std::string>& GetFileTypes() const { return m_fileTypes; }
    // The index of the type the dialog starts with.
    int GetInitialFileType() const { return m_initialFileType; }
    // The extension (".png") a name without one gets with the type selected; empty for an
    // index out of range.
    std::string DefaultExtension(int fileType) const;
    // The proposed name, in the initial folder unless the name has a folder of its own.
    std::filesystem::path GetProposedPath() const;
    // What a choice of path and selected file type (an index into GetFileTypes) means.
    SaveDialogResult Choose(const std::filesystem::path& path, int fileType) const;

private:
    SaveDialogRequest m_request;
    std::vector<std::string> m_fileTypes;
    int m_initialFileType = 0;
};
