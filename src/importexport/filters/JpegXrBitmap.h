#pragma once
// Program bitmaps as JPEG XR (HD Photo) data: decoded into 8-bit colour, with alpha when the
// file has it; encoded losslessly from any layout with the bitmap's resolution.
#include "src/util/bitmap/LockedBitmap.h"

#include <cstdint>
#include <vector>

// Whether the bytes begin a JPEG XR container; with its picture's size when they do.
bool GetJpegXrSize(const BYTE* data, std::size_t size, int& width, int& height);
// The last byte of the container's pixel format ({6FDDC324-4E03-4BFE-B185-3D77768DC9nn}).
bool GetJpegXrFormatByte(const BYTE* data, std::size_t size, std::uint8_t& lastByte);
// False for a floating-point picture, which only float planes take.
bool ReadJpegXrFromMemory(const BYTE* data, std::size_t size, LockedBitmap& target);
bool WriteJpegXrToMemory(const LockedBitmap& bitmap, std::vector<BYTE>& out);
