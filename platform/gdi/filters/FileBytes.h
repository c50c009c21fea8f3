#pragma once
// Whole-file reads and writes for the filters: image files are decoded from and encoded to
// memory.
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace OndixGDI {

// Largest file the filters read into memory.
constexpr std::uint64_t kMaxImageFileBytes = std::uint64_t(1) << 32;

// Reads the file; false (with the reason noted, ImportLib::NoteFailure) when it cannot be
// read or is larger than kMaxImageFileBytes.
bool ReadFileBytes(const std::filesystem::path& path, std::vector<BYTE>& bytes);
// Replaces the file atomically with the bytes (a failure keeps the old file); false with the
// reason noted when that fails.
bool WriteFileBytes(const std::filesystem::path& path, const std::vector<BYTE>& bytes);
// The encoder's result and the file written: false with the reason noted when the encoder
// failed (encoded false) or the file could not be written.
bool WriteEncodedFile(const std::filesystem::path& path, bool encoded, const std::vector<BYTE>& bytes);

} // namespace OndixGDI
