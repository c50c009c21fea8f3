#pragma once
// Whether a file is a camera RAW file: the program's filters take it for one.
#include <filesystem>

bool IsCameraRawFile(const std::filesystem::path& path);
