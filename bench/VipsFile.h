#pragma once
// The uncompressed image files of vips (".v": a 64-byte header, then the pixels, then
// optional XML), read and written for four-band 8-bit pictures, so that a benchmark and vips
// can work on the very same bytes. Rows are copied as they are: band 0 is red in vips' files.
#include "platform/kernel/BaseBitmap.h"

#include <filesystem>

// Recreates the bitmap (32 bits per pixel, red first) from the file; false, with a message on
// standard error, for a file that is not a four-band 8-bit vips picture or cannot be read.
bool ReadVipsFile(const std::filesystem::path& path, Kernel::CBaseBitmap& bitmap);

// Writes a 32-bit bitmap as a four-band 8-bit sRGB vips picture; swapRedBlue writes a
// blue-first bitmap red first. False when the file cannot be written.
bool WriteVipsFile(const std::filesystem::path& path, const Kernel::CBaseBitmap& bitmap, bool swapRedBlue = false);
