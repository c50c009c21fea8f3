#pragma once
// BMP files: the header reader that every BMP consumer validates with, and the encoder the
// clipboard uses. Only uncompressed files with the 40-byte info header are read.
#include "platform/kernel/BaseBitmap.h"

#include <vector>

namespace OndixGDI::Bmp {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;

struct Info {
    int width = 0;
    int height = 0;        // positive: rows bottom-up; negative: top-down
    int bitCount = 0;      // 8, 24 or 32
    size_t paletteBytes = 0; // 1024 at 8 bits per pixel (256 entries)
    size_t pixelOffset = 0; // from the start of the file
    size_t rowBytes = 0;    // padded to 4 bytes
    int xPixelsPerMetre = 0;
    int yPixelsPerMetre = 0;
};

// Reads and checks the file header and info header of a whole BMP file: "BM", an
// uncompressed 40-byte info header, 8, 24 or 32 bits per pixel, a size within limits and the
// pixel rows (from the file's pixel offset) inside the file. False otherwise.
bool ReadHeader(const BYTE* data, size_t size, Info& info);

// Encodes a bitmap of colour order 0 or 1 at 24 or 32 bits, or a one-channel 8-bit bitmap
// (with a grey palette), as a BMP file; false for other layouts.
bool Encode(const Kernel::CBaseBitmap& bitmap, std::vector<BYTE>& out);

} // namespace OndixGDI::Bmp
