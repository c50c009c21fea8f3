#pragma once
// The plug-in files under a folder: files named "*.so" (without regard to case) in it and its
// sub-folders, in name order, depth first. Symbolic links to folders and to such files are
// followed; each folder is entered once (by device and inode), and no deeper than 32 levels,
// so a link cycle ends.
#include <filesystem>
#include <vector>

std::vector<std::filesystem::path> FindPluginFiles(const std::filesystem::path& folder);
