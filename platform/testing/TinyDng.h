#pragma once
// Writes a tiny camera raw file for tests: a DNG whose main directory holds an 8-bit RGB
// preview, the DNG version, the camera's orientation and colour matrix, and whose
// sub-directory holds 16-bit RGGB mosaic data (uncompressed, with the CFA tags). LibRaw takes
// no picture below 22 pixels a side, so the default is 32 x 24.
#include <cstdint>
#include <filesystem>
#include <vector>

struct TinyDng {
    int width = 32;
    int height = 24;
    // The EXIF orientation (1 upright, 6 turned clockwise, ...); 0 writes none.
    int orientation = 1;
    // An orientation in the raw data's own directory too (0 writes none): LibRaw turns by it
    // where the main one says upright, while the EXIF record knows only the main one.
    int rawOrientation = 0;
    int previewWidth = 16;
    int previewHeight = 12;
    // The mosaic's red, green and blue sites.
    std::uint16_t red = 50000;
    std::uint16_t green = 12000;
    std::uint16_t blue = 4000;
    // The sites rise from a tenth of their values at the left edge to them at the right,
    // so that a development's brightness does not hang on one level alone.
    bool ramp = false;
    // The EXIF colour space (1 sRGB, 2 Adobe RGB, 0xFFFF uncalibrated); 0 writes no EXIF record.
    int exifColourSpace = 0;

    std::vector<std::uint8_t> Bytes() const;
    // Writes Bytes() to the path; false when it cannot.
    bool Write(const std::filesystem::path& path) const;
};
