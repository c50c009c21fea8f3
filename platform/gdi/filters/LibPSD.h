#pragma once
// The merged image of PSD files: what a PSD shows, read as one picture. RGB, greyscale, CMYK
// and Lab at 8 or 16 bits and indexed colour at 8, raw, PackBits or ZIP data (with or without
// prediction); CMYK, Lab and indexed pictures come as RGB. The layers are not read here.
#include "platform/gdi/filters/ImportLib.h"
#include "platform/kernel/BaseBitmap.h"

#include <cstddef>

namespace OndixIMG::LibPSD {

// Version-1 files hold at most this many pixels a side.
constexpr int kMaxSide = 30000;

// False (with the reason noted) for another format, a depth, colour mode or compression not
// read, or a file too short to hold the merged image it declares.
bool GetInfo(const BYTE* data, std::size_t size, ImportLib::ImageHeader& header);
bool Load(const BYTE* data, std::size_t size, Kernel::CBaseBitmap& target, const ImportLib::ImportOptions& options);

} // namespace OndixIMG::LibPSD
