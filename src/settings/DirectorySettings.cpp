/*
 * Reads two folder settings that need more than a plain default: one falls back on another
 * setting, the other is worked out from the program's folder and then stored.
 */
#include "src/settings/DirectorySettings.h"

#include "platform/common/OCRegistry.h"
#include "src/settings/PreferenceSettings.h"

std::string ReadHdrSourcesDir(const OCRegistry* registry)
{
    std::string folder = ReadSetting(registry, kHdrSourcesDir);
    return folder.empty() ? ReadSetting(registry, kOpenDir) : folder;
}

std::string ReadPluginRootDir(OCRegistry* registry, const std::filesystem::path& programFolder)
{
    std::string stored;
    // The registry is asked directly because a stored empty string counts as an answer here; only
    // a missing value leads to the derived folder.
    if (registry && registry->Get(kPluginRootDir.section.Text(), kPluginRootDir.name.Text(), stored)) return stored;
    const std::string plugins = OCResString(KeyText::kPlugins, SettingsStrings::Module());
    // With "/opt/app/bin" as the program folder this gives "/opt/app/Plugins".
    std::string folder = (programFolder.parent_path() / plugins).string();
    WriteSetting(registry, kPluginRootDir, folder);
    return folder;
}
