#pragma once
// What the document's file operations ask of the user: a yes-or-no question, the save dialog
// and the New Image dialog, and the messages the user only reads. The application shell
// answers them with windows and hands every OCShowMessage to ShowMessage; tests answer them
// directly.
#include "platform/common/OCMessage.h"
#include "platform/win/Guid.h"
#include "platform/win/WinTypes.h"

#include <filesystem>
#include <string>
#include <vector>

class CDocParams;

// One type a save dialog offers: a description, wildcards separated by ';' (the first gives
// the extension a name without a known one gets), and the export filter that writes it; no
// filter (GUID{}) for the native type.
struct SaveFileType {
    std::string description;
    std::string wildcards;
    GUID filter{};
    bool IsNative() const { return filter == GUID{}; }
    bool HasExtension(const std::filesystem::path& path) const;
    // The first wildcard's extension with its dot (".png").
    std::string DefaultExtension() const;
};

// The save dialog as a document or an export asks for it: the types it offers (a document's
// native type first), the one it starts with, and the name it proposes.
struct SaveDialogRequest {
    std::string title;
    std::filesystem::path proposedName;
    // Where the dialog starts when the name has no folder of its own.
    std::filesystem::path initialFolder;
    std::vector<SaveFileType> types;
    int initialType = 0;
    // The offered type whose wildcards hold the path's extension (letter case aside); -1 when
    // none does.
    int TypeOfPath(const std::filesystem::path& path) const;
};

struct SaveDialogResult {
    std::filesystem::path path;
    // The type chosen: the export filter, or GUID{} for the native type.
    GUID filter{};
    bool IsNative() const { return filter == GUID{}; }
};

// The type a save writes: the one the name's extension names when it is offered, else the one
// selected; a typed name decides over the list.
GUID ChosenFilter(const SaveDialogRequest& request, const SaveDialogResult& result);

// The answers to the warning before a file of the older native format is overwritten.
enum class OlderFormatAnswer { Overwrite, SaveToNewFile, Cancel };

// The answers to the question before a changed document closes: save it, close it unsaved,
// or keep it open (and stop whatever was closing it).
enum class SaveChangesAnswer { Save, Discard, Cancel };

class IDocumentPrompts {
public:
    virtual ~IDocumentPrompts() = default;
    // True for Yes.
    virtual bool AskYesNo(const std::string& question) = 0;
    // Yes, No or Cancel before a changed document closes; unasked: Yes saves, No discards.
    virtual SaveChangesAnswer AskSaveChanges(const std::string& question)
    {
        return AskYesNo(question) ? SaveChangesAnswer::Save : SaveChangesAnswer::Discard;
    }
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
