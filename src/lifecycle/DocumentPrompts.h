#pragma once
// What the document's file operations ask of the user: a yes-or-no question, the save dialog
// and the New Image dialog, and the messages the user only reads. The application shell
// answers them with windows and hands every OCShowMessage to ShowMessage; tests answer them
// directly.
#include "platform/common/OCMessage.h"
#include "platform/win/WinTypes.h"

#include <filesystem>
#include <string>

class CDocParams;

// The save dialog as the document asks for it: the native type first, then the original
// format (or all files), one of them preselected.
struct SaveDialogRequest {
    UINT titleId = 0;
    std::filesystem::path proposedName;
    // Where the dialog starts when the name has no folder of its own.
    std::filesystem::path initialFolder;
    std::string nativeDescription;
    std::string nativeWildcards;
    std::string defaultExtension;
    std::string secondDescription;
    std::string secondWildcards;
    bool offersOriginal = false;
    bool preselectSecond = false;
};

struct SaveDialogResult {
    std::filesystem::path path;
    bool nativeChosen = true;
};

// The answers to the warning before a file of the older native format is overwritten.
enum class OlderFormatAnswer { Overwrite, SaveToNewFile, Cancel };

class IDocumentPrompts {
public:
    virtual ~IDocumentPrompts() = default;
    // True for Yes.
    virtual bool AskYesNo(const std::string& question) = 0;
    // False when cancelled.
    virtual bool PromptForFileName(const SaveDialogRequest& request, SaveDialogResult& result) = 0;
    // The New Image dialog, filled with the parameters and confirmed with the new ones; false
    // when cancelled.
    virtual bool AskNewImage(CDocParams& params) = 0;
    // Whether a file of the older native format is overwritten; unasked: it is.
    virtual OlderFormatAnswer AskOverwriteOlderFormat() { return OlderFormatAnswer::Overwrite; }
    // A message box with the text: an error, a warning or a note.
    virtual void ShowMessage(OCMessageKind kind, const std::string& text) = 0;
};
