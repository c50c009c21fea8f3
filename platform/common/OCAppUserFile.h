#pragma once
// OCAppUserFile: the user's own folders and files of the application, below
// $XDG_DATA_HOME/<company>/<product>/<version> (~/.local/share when the variable is unset).
// Folders are created when a file or folder in them is asked for.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class OCAppUserFile {
public:
    // The installation folder is kept for GetInstallFolder. The last argument chose the
    // roaming profile on the original platform; there is one user data folder here, so it
    // changes nothing.
    static void InitInstance(std::filesystem::path installFolder, std::string company, std::string product,
                             std::string version, bool roaming);
    static OCAppUserFile* Instance();
    static void ExitInstance();

    // The user's data folder of the application; empty when the user's folders are unknown.
    const std::filesystem::path& GetUserRoot() const { return m_userRoot; }
    // The user folder of that name, created; empty on failure.
    std::filesystem::path GetUserFolderName(std::string_view name) const;
    // The user file of that name in the user folder named by section; the folder is created.
    std::filesystem::path GetUserRegFile(std::string_view section, std::string_view name) const;
    // The user's own copy of the folder that the registry value (section, value) names: the
    // folder of the same name in the user's data folder. The name is read from the user
    // registry, then the machine registry. A user-only folder (userOnly) needs no registry
    // value: without one it is the user folder named after the value. False, with an empty
    // folder, when there is none; create makes the folder, and a folder it makes starts with
    // the files of the installation's folder, which the machine registry's value names.
    bool GetUserRegFolder(std::string_view section, std::string_view value, std::filesystem::path& folder,
                          bool userOnly, bool create) const;

    const std::filesystem::path& GetInstallFolder() const { return m_installFolder; }

private:
    OCAppUserFile(std::filesystem::path installFolder, std::filesystem::path userRoot);

    std::filesystem::path m_installFolder;
    std::filesystem::path m_userRoot;
};
