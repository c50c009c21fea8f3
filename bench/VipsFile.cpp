/*
 * Reads and writes four-band 8-bit pictures in vips' own file layout: a 64-byte header, then the
 * rows without padding. Opening maps the file and checks the header before it publishes the size
 * and the pixel pointer, so rows are read straight from the mapping and are valid only while the
 * object lives. Reading into a bitmap copies those rows out; writing builds a header that the same
 * checks accept.
 */
#include "bench/VipsFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace {
constexpr std::size_t kHeaderBytes = 64;
constexpr std::uint8_t kMagic[4] = {0xb6, 0xa6, 0xf2, 0x08}; // little-endian pixels
constexpr std::int32_t kUcharFormat = 0;
constexpr std::int32_t kSrgbInterpretation = 22;

// Fields are 32-bit values after the four magic bytes: index 4 is read from bytes 20 to 23. The
// copy keeps the machine's byte order.
std::int32_t Field(const std::uint8_t* header, int index)
{
    std::int32_t v;
    std::memcpy(&v, header + 4 + 4 * index, 4);
    return v;
}

void SetField(std::uint8_t* header, int index, std::int32_t v) { std::memcpy(header + 4 + 4 * index, &v, 4); }

// Returns false so that callers can report and leave in one statement.
bool Fail(const std::filesystem::path& path, const char* why)
{
    std::fprintf(stderr, "%s: %s\n", path.c_str(), why);
    return false;
}
} // namespace

bool MappedVipsFile::Open(const std::filesystem::path& path)
{
    const int file = open(path.c_str(), O_RDONLY);
    if (file < 0) return Fail(path, "cannot be opened");
    struct stat status {};
    // A file shorter than the header is turned away here, so the field reads below stay inside the
    // mapping.
    const bool sized = fstat(file, &status) == 0 && std::size_t(status.st_size) >= kHeaderBytes;
    void* mapping = sized ? mmap(nullptr, std::size_t(status.st_size), PROT_READ, MAP_PRIVATE, file, 0) : MAP_FAILED;
    // The mapping outlives the descriptor.
    close(file);
    if (mapping == MAP_FAILED) return Fail(path, "no vips header");
    // Stored before the header checks, so the destructor unmaps the file when one of them fails
    // too.
    m_mapping = mapping;
    m_bytes = std::size_t(status.st_size);
    const auto* header = static_cast<const std::uint8_t*>(mapping);
    const std::int32_t width = Field(header, 0), height = Field(header, 1), bands = Field(header, 2);
    const std::int32_t format = Field(header, 4), coding = Field(header, 5);
    if (std::memcmp(header, kMagic, 4) != 0 || bands != 4 || format != kUcharFormat || coding != 0)
        return Fail(path, "not a four-band 8-bit little-endian vips picture");
    if (width < 1 || height < 1 || width > 65535 || height > 65535) return Fail(path, "unusable size");
    // Multiplied as size_t because 65535 x 65535 x 4 overflows an int. Extra bytes after the
    // pixels are accepted.
    if (m_bytes < kHeaderBytes + std::size_t(width) * std::size_t(height) * 4) return Fail(path, "truncated");
    m_width = width;
    m_height = height;
    m_pixels = header + kHeaderBytes;
    return true;
}

MappedVipsFile::~MappedVipsFile()
{
    if (m_mapping) munmap(m_mapping, m_bytes);
}

bool ReadVipsFile(const std::filesystem::path& path, Kernel::CBaseBitmap& bitmap)
{
    MappedVipsFile file;
    if (!file.Open(path)) return false;
    if (!bitmap.Create(file.Width(), file.Height(), 32, Kernel::ColourOrder::RGB, 0)) return Fail(path, "out of memory");
    for (int y = 0; y < file.Height(); ++y) std::memcpy(bitmap.GetRow(y), file.Row(y), std::size_t(file.Width()) * 4);
    return true;
}

bool WriteVipsFile(const std::filesystem::path& path, const Kernel::CBaseBitmap& bitmap, bool swapRedBlue)
{
    if (bitmap.GetBitsPerPixel() != 32 || !bitmap.HasPixels()) return Fail(path, "not a 32-bit bitmap");
    // Zeroed, so field 5, the coding that Open requires to be 0, needs no line of its own.
    std::uint8_t header[kHeaderBytes] = {};
    std::memcpy(header, kMagic, 4);
    SetField(header, 0, bitmap.Width());
    SetField(header, 1, bitmap.Height());
    SetField(header, 2, 4);
    SetField(header, 3, 8);
    SetField(header, 4, kUcharFormat);
    SetField(header, 6, kSrgbInterpretation);
    const float resolution = 1.0f; // pixels per millimetre
    // Byte 32 follows field 6, which ends at byte 31.
    std::memcpy(header + 32, &resolution, 4);
    std::memcpy(header + 36, &resolution, 4);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(header), kHeaderBytes);
    const std::size_t rowBytes = std::size_t(bitmap.Width()) * 4;
    std::vector<BYTE> swapped(swapRedBlue ? rowBytes : 0);
    // A stream that failed to open or to take a row ends the loop, and the return below reports
    // it.
    for (int y = 0; y < bitmap.Height() && out; ++y) {
        const BYTE* row = bitmap.GetRow(y);
        if (swapRedBlue) {
            for (std::size_t i = 0; i < rowBytes; i += 4) {
                // Bytes 10, 20, 30, 255 become 30, 20, 10, 255; the bitmap itself is left
                // unchanged.
                swapped[i] = row[i + 2];
                swapped[i + 1] = row[i + 1];
                swapped[i + 2] = row[i];
                swapped[i + 3] = row[i + 3];
            }
            row = swapped.data();
        }
        out.write(reinterpret_cast<const char*>(row), std::streamsize(rowBytes));
    }
    return out.good() || Fail(path, "cannot be written");
}
