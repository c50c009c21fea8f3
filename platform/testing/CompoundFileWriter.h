#pragma once
// Writes a compound file whose root storage holds the given streams, for tests that need
// files of the older native document format.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

bool WriteCompoundFile(const std::filesystem::path& path,
                       const std::map<std::string, std::vector<unsigned char>>& streams);
