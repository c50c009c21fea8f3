#pragma once
// JPEG codec over libjpeg-turbo: reads greyscale, colour and CMYK files (CMYK is turned into
// colour); writes greyscale or colour at a quality from 1 to 100. Alpha is composited on the
// canvas colour, since the format cannot keep it.
#include "platform/gdi/filters/ImportLib.h"
#include "platform/kernel/BaseBitmap.h"

#include <cstddef>
#include <vector>

namespace OndixIMG::LibJPEG {

constexpr int kDefaultQuality = 75;

bool IsJPEG(const BYTE* data, std::size_t size);
bool GetInfo(const BYTE* data, std::size_t size, ImportLib::ImageHeader& header);
// Fails on damaged data, on data that ends before the picture does and on files of far more
// scans than encoders write (each scan is a pass over the whole picture).
bool Load(const BYTE* data, std::size_t size, Kernel::CBaseBitmap& target, const ImportLib::ImportOptions& options);
bool Save(std::vector<BYTE>& out, const Kernel::CBaseBitmap& bitmap, const ImportLib::ExportOptions& options);

} // namespace OndixIMG::LibJPEG
