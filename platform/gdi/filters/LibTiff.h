#pragma once
// TIFF codec over libtiff: reads the first page; grey, grey and alpha, RGB and RGBA pages of
// 8 or 16 bits keep their depth, every other kind libtiff understands is read as 8-bit
// colour. Writes the bitmap's own grey or colour layout, with alpha when asked, uncompressed,
// LZW or deflate; 16-bit samples are narrowed when a depth of at most 32 bits is asked for.
#include "platform/gdi/filters/ImportLib.h"
#include "platform/kernel/BaseBitmap.h"

#include <cstddef>
#include <vector>

namespace OndixIMG::LibTiff {

enum Compression { kNone = 0, kLZW = 1, kDeflate = 2 };

bool IsTIFF(const BYTE* data, std::size_t size);
bool GetInfo(const BYTE* data, std::size_t size, ImportLib::ImageHeader& header);
bool Load(const BYTE* data, std::size_t size, Kernel::CBaseBitmap& target, const ImportLib::ImportOptions& options);
// options.compression is one of Compression (-1: LZW); alpha is written when the bitmap has it
// and the options keep alpha (ExportOptions::KeepsAlpha), otherwise it is composited on the
// canvas colour.
bool Save(std::vector<BYTE>& out, const Kernel::CBaseBitmap& bitmap, const ImportLib::ExportOptions& options);

} // namespace OndixIMG::LibTiff
