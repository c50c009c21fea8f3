#pragma once
// Damaged files for the codec tests: cuts and header overwrites of a valid file, read back
// through a codec from an exactly sized copy so that a read past the end is caught by the
// sanitizer build.
#include "platform/gdi/filters/CodecFilter.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace CodecTests {

// One way of damaging a file: a name for the failure message and the change it makes.
struct Damage {
    std::string name;
    std::function<void(std::vector<BYTE>&)> apply;
};

// The CRC-32 of PNG chunks and zip entries.
DWORD Crc32(const BYTE* data, std::size_t size);

// Writes value as count little- or big-endian bytes at offset.
void PutLE(std::vector<BYTE>& file, std::size_t offset, std::uint64_t value, int count);
void PutBE(std::vector<BYTE>& file, std::size_t offset, std::uint64_t value, int count);

// A field of a file header: where it lies, what to write there and how many bytes it has.
struct Field {
    std::size_t offset;
    std::uint64_t value;
    int bytes;
};
// Overwrites little-endian fields, then cuts the file to keep bytes when it is longer.
Damage SetFields(std::string name, std::vector<Field> fields, std::size_t keep = SIZE_MAX);
// The same with big-endian fields.
Damage SetFieldsBE(std::string name, std::vector<Field> fields, std::size_t keep = SIZE_MAX);

// The lengths to cut a file of that size to: every length up to headerBytes, then a few
// points through the rest.
std::vector<std::size_t> CutLengths(std::size_t size, std::size_t headerBytes);

// Reads the bytes with every function of the codec (header, picture and, for animations,
// frames). Each read may fail; a picture that loads must be within the size limit. Returns
// whether every read succeeded.
bool ReadDamaged(const OndixGDI::Codec& codec, const std::vector<BYTE>& bytes, const std::string& what);

// Reads every damage of the file and every cut of it through the codec; no cut may read as a
// whole file.
void ReadAllDamaged(const OndixGDI::Codec& codec, const std::vector<BYTE>& file, std::size_t headerBytes,
                    const std::vector<Damage>& damages);

} // namespace CodecTests
