/*
 * Works out where the user's own files lie, below a root made of the user data folder, company,
 * product and version. InitInstance fixes that root once, and an empty root makes the lookups
 * fail. Folder names come from the caller or from the registries, so GetUserRegFolder needs
 * OCAppRegistry set up first to see configured names. Names are reduced or checked to a single
 * level before they are joined to the root.
 */
#include "platform/common/OCAppUserFile.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCUserFolders.h"

namespace {

std::unique_ptr<OCAppUserFile>& UserFileSlot()
{
    static std::unique_ptr<OCAppUserFile> instance;
    return instance;
}

// A single folder or file name: no separators, not "." or "..".
bool IsPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos;
}

std::filesystem::path MadeFolder(const std::filesystem::path& folder)
{
    // With an error code nothing is thrown here; a folder that already exists counts as success,
    // and an empty path tells the caller of a failure.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return ec ? std::filesystem::path() : folder;
}

// A new user folder starts with the installation's files (the plain files at its top level),
// so that the user sees what the program ships with and changes only his own copies.
void CopyInstallationFiles(const std::filesystem::path& installation, const std::filesystem::path& folder)
{
    std::error_code ec;
    // If the installation folder cannot be opened, the iterator starts at its end and nothing is
    // copied.
    for (const auto& entry : std::filesystem::directory_iterator(installation, ec)) {
        // Each entry has its own error code, so a file that cannot be copied is passed over and
        // the rest still follow. is_regular_file looks through links, hence the separate symlink
        // test.
        std::error_code fileError;
        if (entry.is_regular_file(fileError) && !entry.is_symlink(fileError))
            std::filesystem::copy_file(entry.path(), folder / entry.path().filename(), fileError);
    }
}

// The last level of a folder name written with either separator.
std::string LastLevel(std::string name)
{
    while (!name.empty() && (name.back() == '/' || name.back() == '\\')) name.pop_back();
    // Trailing separators are gone by now, so "D:\Shared\Brushes\" gives "Brushes".
    size_t sep = name.find_last_of("/\\");
    return sep == std::string::npos ? name : name.substr(sep + 1);
}

} // namespace

OCAppUserFile::OCAppUserFile(std::filesystem::path installFolder, std::filesystem::path userRoot)
    : m_installFolder(std::move(installFolder)), m_userRoot(std::move(userRoot))
{
}

void OCAppUserFile::InitInstance(std::filesystem::path installFolder, std::string company, std::string product,
                                 std::string version, bool)
{
    std::filesystem::path root = OCUserDataFolder();
    // One unfit part leaves the root empty: the instance still exists, but its lookups fail.
    bool usable = !root.empty() && IsPlainName(company) && IsPlainName(product) && IsPlainName(version);
    UserFileSlot().reset(new OCAppUserFile(std::move(installFolder),
                                   usable ? root / company / product / version : std::filesystem::path()));
}

OCAppUserFile* OCAppUserFile::Instance()
{
    return UserFileSlot().get();
}

void OCAppUserFile::ExitInstance()
{
    UserFileSlot().reset();
}

std::filesystem::path OCAppUserFile::GetUserFolderName(std::string_view name) const
{
    if (m_userRoot.empty() || !IsPlainName(name)) return {};
    return MadeFolder(m_userRoot / std::string(name));
}

std::filesystem::path OCAppUserFile::GetUserRegFile(std::string_view section, std::string_view name) const
{
    // This creates the section's folder even when name is then refused; the file itself is not
    // created.
    std::filesystem::path folder = GetUserFolderName(section);
    if (folder.empty() || !IsPlainName(name)) return {};
    return folder / std::string(name);
}

bool OCAppUserFile::GetUserRegFolder(std::string_view section, std::string_view value, std::filesystem::path& folder,
                                     bool userOnly, bool create) const
{
    folder.clear();
    if (m_userRoot.empty()) return false;
    std::string name;
    std::string installation;
    if (OCAppRegistry* app = OCAppRegistry::Instance()) {
        // The machine's value is kept apart as the source for copying, since the loop below may
        // settle on the user's value instead.
        if (OCRegistry* machine = app->GetRegistry(OCAppRegistry::kMachine)) machine->Get(section, value, installation);
        for (int kind : {OCAppRegistry::kUser, OCAppRegistry::kMachine}) {
            OCRegistry* registry = app->GetRegistry(kind);
            // An empty value counts as not set, so the search goes on from the user's key to the
            // machine's.
            if (registry && registry->Get(section, value, name) && !name.empty()) break;
            name.clear();
        }
    }
    // Only the last level of a configured path is used: "D:\Shared\Brushes" becomes Brushes below
    // the user root. With no configured name, userOnly falls back to the value's own name;
    // otherwise the leaf stays empty and the next check fails.
    std::string leaf = name.empty() ? (userOnly ? std::string(value) : std::string()) : LastLevel(name);
    if (!IsPlainName(leaf)) return false;
    folder = m_userRoot / leaf;
    // Without create the path is only composed, and the folder may not exist.
    if (!create) return true;
    std::error_code ec;
    // This must be asked before MadeFolder, after which the folder exists in any case. An existing
    // folder is not filled again, so files the user deleted do not come back.
    const bool isNew = !std::filesystem::exists(folder, ec);
    if (MadeFolder(folder).empty()) {
        folder.clear();
        return false;
    }
    // A relative installation path would depend on the current directory, so only an absolute one
    // is copied from; an empty value fails the same test.
    if (isNew && std::filesystem::path(installation).is_absolute() && std::filesystem::is_directory(installation, ec))
        CopyInstallationFiles(installation, folder);
    return true;
}
