#pragma once
// Restart data: when the desktop session ends, the open documents are listed in the user
// registry (the restart list, src/app/restartlist), and each changed or never-saved one is
// saved natively to a private copy; the next start reopens them, the copies as modified
// documents under their old titles. A copy whose document could not be reopened is kept, and
// the user is told where it lies.
#include <filesystem>
#include <string>
#include <vector>

class CDocumentWindows;
class CTavrinDocTemplate;
class OCRegistry;

namespace RestartData {

// The private folder of the copies (created with mode 0700 when missing).
std::filesystem::path CopyFolder(const std::filesystem::path& userDataFolder);

// Lists every document of the template in the registry, saving the changed and never-saved
// ones to new copies in the folder; the copies of an earlier list go (only those in the folder). The documents stay open:
// the session's end may still be cancelled. A copy that could not be written is listed all the
// same; the next start names its document as not restored.
void Save(CTavrinDocTemplate* docTemplate, OCRegistry& registry, const std::filesystem::path& copyFolder);

// Ends the File New dialog, when one is open, as cancelled: the session may end with it open.
void CloseOpenNewDialog();
// True when the File New dialog is open and is the widget given.
bool IsOpenNewDialog(const void* widget);

// What a reload could not bring back, for the user.
struct ReloadProblems {
    std::vector<std::string> notRestored;                  // titles whose copy is missing
    std::vector<std::filesystem::path> keptCopies;          // copies that did not open, kept
    bool empty() const { return notRestored.empty() && keptCopies.empty(); }
};

// Reopens the listed documents in windows and removes the section (also without windows).
// True when at least one document was reopened or tried, so the start-up opens nothing else.
// Only the program's own copies in copyFolder are removed once reopened; a listed file anywhere
// else opens as a modified copy and stays in place.
bool Reload(CDocumentWindows* windows, CTavrinDocTemplate* docTemplate, OCRegistry& registry,
            const std::filesystem::path& copyFolder, ReloadProblems& problems);

// The message that tells the user of the problems; empty when there are none.
std::string DescribeProblems(const ReloadProblems& problems);

} // namespace RestartData
