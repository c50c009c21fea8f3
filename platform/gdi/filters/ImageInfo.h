#pragma once
// OndixGDI::ImageInfo: what the filter manager learns of an image file: its size and pixel
// kind, the frames of an animation with their delays and loop count, the resolution, the
// file's name and the identifier of the filter that recognised it.
#include "platform/gdi/filters/ImportLib.h"
#include "platform/win/Guid.h"

#include <filesystem>

namespace OndixGDI {

struct ImageInfo : OndixIMG::ImportLib::ImageHeader {
    GUID filterGuid;
    std::filesystem::path fileName;
};

} // namespace OndixGDI
