/*
 * Finds per-user base folders from the environment and the program's own through Linux's
 * /proc/self/exe link. Callers must test for an empty path before appending a name, or the result
 * becomes a relative path.
 */
#include "platform/common/OCUserFolders.h"

#include <cstdlib>
#include <system_error>

namespace {

std::filesystem::path FromEnvironment(const char* variable, const char* belowHome)
{
    // An empty variable counts as unset.
    if (const char* value = std::getenv(variable); value && *value) {
        std::filesystem::path path(value);
        if (path.is_absolute()) return path; // relative values are ignored, as the rules say
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        std::filesystem::path path(home);
        // HOME=/home/a with ".config" gives /home/a/.config.
        if (path.is_absolute()) return path / belowHome;
    }
    return {};
}

} // namespace

std::filesystem::path OCUserConfigFolder()
{
    return FromEnvironment("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path OCUserDataFolder()
{
    return FromEnvironment("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path OCProgramFolder()
{
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : program.parent_path();
}
