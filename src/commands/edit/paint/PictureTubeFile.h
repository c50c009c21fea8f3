#pragma once
// Picture tube files through the Paint Shop Pro reader: the file's major version, and the
// tube it holds as its bottom layer's picture with the tube block's cutting and painting.
#include "src/commands/edit/paint/PictureBrushCmds.h"

namespace PictureTubeFile {
// 0 when the file is not a Paint Shop Pro file.
int MajorVersion(const std::filesystem::path& file);
// None when the file cannot be read, its bottom layer holds no picture or the cells do not
// fit the picture.
std::optional<PictureTube> Read(const std::filesystem::path& file);
} // namespace PictureTubeFile
