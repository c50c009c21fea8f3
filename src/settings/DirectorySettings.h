#pragma once
// Folder values of the "Directories" section whose reading has a rule of its own.
#include <filesystem>
#include <string>

class OCRegistry;

// The folder for picking HDR sources: "HdrSourcesDir", or "OpenDir" when that is empty.
std::string ReadHdrSourcesDir(const OCRegistry* registry);
// The plug-in root folder. Without a stored value it is "Plugins" beside the program's own
// folder, and that value is stored.
std::string ReadPluginRootDir(OCRegistry* registry, const std::filesystem::path& programFolder);
