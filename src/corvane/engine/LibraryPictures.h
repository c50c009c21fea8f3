#pragma once
// The library's pictures: the PNG files of the palette's thumbnails, compiled into the library
// by its build and taken into its resource module, where they are found by resource id.
#include "platform/kernel/RefCount.h"
#include "platform/win/Geometry.h"
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <vector>

class LockedBitmap;
class OCResourceModule;

namespace OndixCorvane {

// The size of every palette thumbnail: clans' and the fixed ones of catalogue entries.
constexpr CSize kPaletteThumbnailSize(64, 64);

struct LibraryPicture {
    UINT id;
    const unsigned char* data; // a PNG file
    std::size_t size;
};

// Every picture the library was built with.
const std::vector<LibraryPicture>& LibraryPictures();

// Puts the pictures into the module as raw resources.
void InstallLibraryPictures(OCResourceModule& module);

// The picture of a resource id of the library's module, decoded into a new bitmap; null for an
// id without a picture or one that does not decode.
Kernel::CPtr<LockedBitmap> LoadResourcePicture(UINT id);

} // namespace OndixCorvane
