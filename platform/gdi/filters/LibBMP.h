#pragma once
// BMP codec: Windows and OS/2 bitmaps with 1, 4, 8, 16, 24 and 32 bits per pixel, bit-field
// masks and RLE compression; writes 8-bit grey, 24-bit or 32-bit (with alpha) files. The
// same code reads and writes packed DIBs (the bitmap without its 14-byte file header).
#include "platform/gdi/filters/ImportLib.h"
#include "platform/kernel/BaseBitmap.h"

#include <cstddef>
#include <vector>

namespace OndixIMG::LibBMP {

// Whether the bytes start as a file (or, without the file header, a packed DIB) of this kind.
bool IsBMP(const BYTE* data, std::size_t size);

bool GetInfo(const BYTE* data, std::size_t size, ImportLib::ImageHeader& header, bool packedDIB = false);
// Decodes into target: grey palettes give 8-bit grey, alpha gives 32 bits, others 24 bits.
bool Load(const BYTE* data, std::size_t size, Kernel::CBaseBitmap& target, const ImportLib::ImportOptions& options,
          bool packedDIB = false);
// Appends nothing to out on failure.
bool Save(std::vector<BYTE>& out, const Kernel::CBaseBitmap& bitmap, const ImportLib::ExportOptions& options,
          bool packedDIB = false);

} // namespace OndixIMG::LibBMP
