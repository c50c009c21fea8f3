#pragma once
// The PNG format for the filters: the header reader here, the pixels through the graphics
// library's PNG codec. Saving composites alpha on the canvas colour unless the options keep
// it, and writes CMYK bitmaps as colour; with indexed options it writes an 8-bit palette of
// the options' number of colours, transparency as a palette entry of alpha 0.
#include "platform/gdi/filters/ImportLib.h"
#include "platform/kernel/BaseBitmap.h"

#include <cstddef>
#include <vector>

namespace OndixIMG::LibPNG {

bool IsPNG(const BYTE* data, std::size_t size);
// Size, depth and colour kind from the header, the resolution from its physical-size chunk.
bool GetInfo(const BYTE* data, std::size_t size, ImportLib::ImageHeader& header);
// Refuses a picture above the codecs' size limit before decoding it.
bool Load(const BYTE* data, std::size_t size, Kernel::CBaseBitmap& target, const ImportLib::ImportOptions& options);
bool Save(std::vector<BYTE>& out, const Kernel::CBaseBitmap& bitmap, const ImportLib::ExportOptions& options);

} // namespace OndixIMG::LibPNG
