#pragma once
// Print layout files (".qzv"): one archive of the layout's stored form.
#include <filesystem>
#include <string>

class CPrintLayoutDoc;

namespace PrintLayoutFile {

inline constexpr const char* kExtension = ".qzv";
inline constexpr const char* kFilter = "Print Layout (*.qzv)|*.qzv|";

// Reads the file into the layout. A file that does not read whole leaves the layout as it was
// and answers false with the reason in error; sources are opened only once the file has read.
bool Open(CPrintLayoutDoc& layout, const std::filesystem::path& file, std::string& error);
// Open as the print studio does it: the layout keeps its page size (the printer's paper, with
// the contact-sheet grid fitted to it again) and its printable margins.
bool OpenKeepingPage(CPrintLayoutDoc& layout, const std::filesystem::path& file, std::string& error);
// Writes the layout; the old file stays whole when writing fails.
bool Save(CPrintLayoutDoc& layout, const std::filesystem::path& file, std::string& error);

} // namespace PrintLayoutFile
