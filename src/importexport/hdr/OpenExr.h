#pragma once
// OpenEXR images (".exr") through the OpenEXR library: written through its RGBA interface,
// read as its RGBA reader gives the pixels.
#include "src/importexport/hdr/HdrFilePlanes.h"

#include <filesystem>

// Writes the planes, which must be float planes of one size, as half-float R, G, B and A
// (1.0) with PIZ compression, lines in increasing Y. The target is replaced only by a whole
// file; any failure of the library or of the file answers false and leaves an earlier file
// as it was.
bool WriteOpenExr(const Kernel::CBaseBitmap& red, const Kernel::CBaseBitmap& green, const Kernel::CBaseBitmap& blue,
                  const std::filesystem::path& path);

// Reads the data window of any file the library's RGBA reader takes into three new planes,
// its first line and column as row 0 and column 0; alpha is dropped. largestWidth as for
// Radiance files. A size the codecs refuse is refused before the library or this reader
// allocates for it, and a file that does not hold every line of its window before the planes
// are made. False, never an exception, for anything the library or the size refuses.
bool ReadOpenExr(const std::filesystem::path& path, HdrFiles::Plane& red, HdrFiles::Plane& green, HdrFiles::Plane& blue,
                 int largestWidth = -1);
