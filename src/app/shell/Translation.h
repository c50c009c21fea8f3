#pragma once
// The optional translation beside the program: a UTF-8 text file of lines "<id>=<text>",
// where "\n", "\t" and "\\" in a text stand for a line break, a tab and a backslash, and
// lines starting with '#' are comments. Its texts replace those of the built-in string table.
#include <filesystem>

constexpr const char* kTranslationFileName = "TavrinLoc.strings";

// Installs the file's texts; false when there is no readable file. Lines that are not of
// the form above are skipped, and a file larger than 16 MB is not read.
bool LoadTranslationFile(const std::filesystem::path& file);
