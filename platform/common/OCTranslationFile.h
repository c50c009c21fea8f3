#pragma once
// Translation files beside the program: UTF-8 text files of lines "<id>=<text>", where "\n",
// "\t" and "\\" in a text stand for a line break, a tab and a backslash, and lines starting
// with '#' are comments. The program and each library read their own file into their own
// table, whose built-in texts the file's replace.
#include <filesystem>
#include <istream>

class OCStringTable;

// Installs the file's texts into the table; false when there is no readable file. Lines that
// are not of the form above are skipped, and a file larger than 16 MB is not read.
bool OCLoadTranslationFile(const std::filesystem::path& file, OCStringTable& table);

// Installs the texts of a translation file's contents into the table, skipping lines that are
// not of the form above.
void OCReadTranslationTexts(std::istream& in, OCStringTable& table);
