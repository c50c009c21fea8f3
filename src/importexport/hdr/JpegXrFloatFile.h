#pragma once
// Floating-point JPEG XR files (".hdp", ".wdp") as three float planes.
#include "src/importexport/hdr/HdrFilePlanes.h"

#include <filesystem>

// Whether the file holds a floating-point JPEG XR picture (float, half, fixed-point or
// shared-exponent samples).
bool IsFloatJpegXrFile(const std::filesystem::path& path);

// Writes the planes, which must be float planes of one size, as 128-bit float red, green,
// blue and 1.0 at 96 dpi. The target is replaced only by a whole file.
bool WriteFloatJpegXr(const Kernel::CBaseBitmap& red, const Kernel::CBaseBitmap& green, const Kernel::CBaseBitmap& blue,
                      const std::filesystem::path& path);

// Reads a floating-point JPEG XR file into three new planes (decoded in a child process);
// false for any other file.
bool ReadFloatJpegXrFile(const std::filesystem::path& path, HdrFiles::Plane& red, HdrFiles::Plane& green,
                         HdrFiles::Plane& blue);
