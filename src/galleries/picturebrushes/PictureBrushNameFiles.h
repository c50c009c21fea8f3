#pragma once
// The picture brushes' translation file: the names of the picture-brush tips of every
// category, written and read like the galleries' name files.
#include "src/galleries/core/GalleryNameFiles.h"

class ImageListManager;

// Writes the name of each tip of every category once, then loads the category that was current
// again; false when the file cannot be written.
bool ExportPictureBrushNames(GalleryNameMap& map, const std::filesystem::path& file, ImageListManager& manager);
// Renames each tip of every category through the file and writes it back to its own file, then
// loads the category that was current again; false, changing nothing, when the file cannot be read.
bool ImportPictureBrushNames(GalleryNameMap& map, const std::filesystem::path& file, ImageListManager& manager);
