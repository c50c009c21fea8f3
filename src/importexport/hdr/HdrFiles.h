#pragma once
// HDR files by their extension: which files are HDR files, and their reading and writing.
#include "src/importexport/hdr/HdrFilePlanes.h"

#include <filesystem>
#include <string>

namespace HdrFiles {

// The extension without its dot, in lower case.
std::string LowerExtension(const std::filesystem::path& path);

// ".exr", ".hdr", ".rgbe", ".xyze", ".hdp" and ".wdp" files, whatever the case.
bool IsHdrFile(const std::filesystem::path& path);

// What an HDR file holds: three float planes.
struct Content {
    Plane red, green, blue;
};

// The file's whole picture; false when it cannot be read (a JPEG XR file without float data
// among them: the HD Photo filter opens it).
bool ReadHdrFile(const std::filesystem::path& path, Content& content);

// Whether the file starts with the signature of the OpenEXR or the Radiance format, whatever
// its extension: a file that does and still cannot be read is damaged.
bool HasHdrSignature(const std::filesystem::path& path);

// Writes the planes in the format of the path's extension: ".exr", ".hdp" or ".hdr"; false
// for another extension or a failed write (which leaves an earlier file as it was).
bool WriteHdrFile(const std::filesystem::path& path, const Kernel::CBaseBitmap& red, const Kernel::CBaseBitmap& green,
                  const Kernel::CBaseBitmap& blue);

} // namespace HdrFiles
