#pragma once
// What discovery needs of a plug-in file, read as data and never loaded: the resource blocks
// it carries, in sections named ".rsrc.<type>.<id>", and the functions it exports.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct ElfPluginFile {
    // Blocks by type ("PIPL", "PIMI", "_8BFM") and then by id, in ascending id order.
    std::map<std::string, std::map<int, std::vector<std::uint8_t>>> resources;
    std::set<std::string> exports;

    const std::vector<std::uint8_t>* Resource(const std::string& type, int id) const;
};

// Empty when the file is not a readable ELF shared object.
std::optional<ElfPluginFile> ReadElfPluginFile(const std::filesystem::path& path);
