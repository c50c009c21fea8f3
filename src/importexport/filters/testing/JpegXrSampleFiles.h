#pragma once
// JPEG XR files of any 16-bit colour, CMYK, n-channel or 10-bit pixel format, written losslessly
// through libjxr's encoder from rows in the format's own layout, for tests and fuzz seeds. (The
// program writes none of these formats.)
#include <cstdint>
#include <vector>

// The pixel format is named by the last byte of {6FDDC324-4E03-4BFE-B185-3D77768DC9nn}; rows
// are top first, without padding: 16-bit samples in the machine's order, alpha last, or one
// 32-bit word a pixel for 32bppRGB101010 (red in bits 20 to 29, blue in 0 to 9). False when
// libjxr refuses.
bool WriteJpegXrSamples(std::uint8_t formatLastByte, int width, int height, const std::vector<std::uint8_t>& rows,
                        std::vector<std::uint8_t>& out);
