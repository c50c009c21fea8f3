#pragma once
// OndixGDI::ImageInfo: what the filter manager learns of an image file: its size and pixel
// kind, the frames of an animation with their delays and loop count, the resolution, the
// file's name, the identifier of the filter that recognised it, and a camera's turn and
// colour space.
#include "platform/gdi/filters/ImportLib.h"
#include "platform/win/Guid.h"

#include <filesystem>

namespace OndixGDI {

struct ImageInfo : OndixIMG::ImportLib::ImageHeader {
    GUID filterGuid;
    std::filesystem::path fileName;
    // What a camera's file says of the picture, where its filter reads it: the turn that shows
    // it upright (EXIF orientation - 1, 0 upright) and its colour space (0 sRGB, 1 Adobe RGB,
    // 2 another).
    int rotation = 0;
    int colourSpace = 0;
};

} // namespace OndixGDI
