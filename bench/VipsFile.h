#pragma once
// The uncompressed image files of vips (".v": a 64-byte header, then the pixels, then
// optional XML), read and written for four-band 8-bit pictures, so that a benchmark and vips
// can work on the very same bytes. Rows are copied as they are: band 0 is red in vips' files.
#include "platform/kernel/BaseBitmap.h"

#include <cstddef>
#include <filesystem>

// A four-band 8-bit vips picture mapped into memory, read in place as vips reads its own files.
class MappedVipsFile {
public:
    // Maps the file; false, with a message on standard error, for a file that is not a
    // four-band 8-bit vips picture or cannot be read.
    bool Open(const std::filesystem::path& path);
    MappedVipsFile() = default;
    ~MappedVipsFile();
    MappedVipsFile(const MappedVipsFile&) = delete;
    MappedVipsFile& operator=(const MappedVipsFile&) = delete;
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Row y's pixels, red first.
    const BYTE* Row(int y) const { return m_pixels + std::size_t(y) * std::size_t(m_width) * 4; }

private:
    void* m_mapping = nullptr;
    std::size_t m_bytes = 0;
    const BYTE* m_pixels = nullptr;
    int m_width = 0, m_height = 0;
};

// Recreates the bitmap (32 bits per pixel, red first) from the file; false, with a message on
// standard error, for a file that is not a four-band 8-bit vips picture or cannot be read.
bool ReadVipsFile(const std::filesystem::path& path, Kernel::CBaseBitmap& bitmap);

// Writes a 32-bit bitmap as a four-band 8-bit sRGB vips picture; swapRedBlue writes a
// blue-first bitmap red first. False when the file cannot be written.
bool WriteVipsFile(const std::filesystem::path& path, const Kernel::CBaseBitmap& bitmap, bool swapRedBlue = false);
