#pragma once
// Whole-file reads for the filters: image files are decoded from memory.
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace OndixGDI {

// Largest file the filters read into memory.
constexpr std::uint64_t kMaxImageFileBytes = std::uint64_t(1) << 32;

// Reads the file; false when it cannot be read or is larger than kMaxImageFileBytes.
bool ReadFileBytes(const std::filesystem::path& path, std::vector<BYTE>& bytes);

} // namespace OndixGDI
