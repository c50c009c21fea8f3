#pragma once
// The program's optional translation beside it (the format of OCTranslationFile.h): its texts
// replace those of the program's string table.
#include <filesystem>

constexpr const char* kTranslationFileName = "TavrinLoc.strings";

// Installs the file's texts into the program's table; false when there is no readable file.
bool LoadTranslationFile(const std::filesystem::path& file);
