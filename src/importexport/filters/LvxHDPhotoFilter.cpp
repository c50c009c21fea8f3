/*
 * Turns JPEG XR bytes into a program bitmap and back. Loading takes the bitmap named by the import
 * record, or a new one, lets the reader fill it and answers it in a wrapper. Saving has two
 * routes: for memory, the wrapped bitmap is taken out, cut to its clip rectangle and written at
 * its own resolution; for a file, the bitmap is encoded as it comes, with the caller's settings.
 * Both routes pass through WriterOptions, which settles the depth of grey with alpha.
 */
#include "src/importexport/filters/LvxHDPhotoFilter.h"

#include "platform/common/ResString.h"
#include "platform/gdi/filters/FileBytes.h"
#include "platform/gdi/filters/SupportedFormat.h"
#include "src/importexport/filters/ImportExportIds.h"
#include "src/importexport/filters/JpegXrBitmap.h"
#include "src/importexport/filters/LvxFilterCommon.h"
#include "src/importexport/filters/ImportExportStrings.h"
#include "src/util/bitmap/MemoryBitmap.h"

LvxHDPhotoFilter::LvxHDPhotoFilter(Kind kind)
{
    Init(OCResString(IDS_FILTER_HD_PHOTO, ImportExportStrings::Module()).str(), GUID_LvxHDPhotoFilter, "wdp,hdp,jxr", kind);
}

OndixGDI::Filter::tagExportInfo LvxHDPhotoFilter::GetExportInfo() const
{
    tagExportInfo info = Filter::GetExportInfo();
    info.compressionLowest = info.compressionRestoreLowest = 1;
    info.compression = info.compressionHighest = info.compressionDefault = 100;
    return info;
}

OndixIMG::ImportLib::ExportCaps LvxHDPhotoFilter::GetExportCaps() const
{
    using namespace Kernel::SupportedFormat;
    OndixIMG::ImportLib::ExportCaps caps;
    caps.TransparentFormats = GreyAlpha16 | RGBA32 | RGBA64;
    caps.OpaqueFormats = Grey8 | Grey16 | GreyAlpha16 | RGB24 | RGBA32 | RGB48 | RGBA64;
    caps.AllSupportedFormats = caps.OpaqueFormats;
    return caps;
}

bool LvxHDPhotoFilter::GetMemoryInfo(const BYTE* data, std::size_t size, OndixGDI::ImageInfo& info) const
{
    int width = 0, height = 0;
    if (!GetJpegXrSize(data, size, width, height)) return false;
    info.width = info.canvasWidth = width;
    info.height = info.canvasHeight = height;
    // The header reader answers just the size, so the depth is a fixed figure: a file of 8-bit
    // grey is reported as 32 bits too.
    info.bitsPerPixel = 32;
    info.colourOrder = Kernel::ColourOrder::BGR;
    info.frameCount = 1;
    info.filterGuid = GetGuid();
    return true;
}

Kernel::CPtr<OndixGDI::CBitmap> LvxHDPhotoFilter::LoadFromMemory(const BYTE* data, std::size_t size, const tagImportInfo& info,
                                                                 bool* cancelled) const
{
    if (cancelled) *cancelled = false;
    Kernel::CPtr<LockedBitmap> target = GetDestinationBitmap(info);
    // A record of another type, or one whose target is null, takes this branch.
    if (!target) target = Kernel::CPtr<LockedBitmap>(new CMemoryBitmap);
    if (!target || !data || !ReadJpegXrFromMemory(data, size, *target)) return nullptr;
    return WrapDecoded(target.get());
}

namespace {
// The writer's options of an export: grey with alpha is written as colour with alpha (the
// JPEG XR formats hold alpha only with colour).
OndixIMG::ImportLib::ExportOptions WriterOptions(const OndixGDI::Filter::tagExportInfo& info)
{
    OndixIMG::ImportLib::ExportOptions options = info;
    // The pixel format is tested because the depth alone is ambiguous: 16 bits a pixel may be
    // Grey16, which must stay grey, or GreyAlpha16, which has to become 32.
    if (DWORD(info.pixelFormat) == Kernel::SupportedFormat::GreyAlpha16) options.bitsPerPixel = 32;
    return options;
}
} // namespace

bool LvxHDPhotoFilter::Save(std::vector<BYTE>& out, const Kernel::CBaseBitmap& bitmap, const tagExportInfo& info) const
{
    const Kernel::CPtr<LockedBitmap> program = GetBitmapToSave(bitmap);
    if (!program) return false;
    // The file keeps the bitmap's own resolution. The filter offers no quality range, so what
    // it writes is lossless.
    OndixIMG::ImportLib::ExportOptions options = WriterOptions(info);
    options.xResolution = program->GetSafeXResolution();
    options.yResolution = program->GetSafeYResolution();
    options.compression = -1;
    return WriteJpegXrToMemory(*program, out, options);
}

bool LvxHDPhotoFilter::Save(const std::filesystem::path& path, const Kernel::CBaseBitmap& bitmap,
                            const tagExportInfo& info) const
{
    std::vector<BYTE> bytes;
    // The bitmap is not unwrapped here, so a plain one is accepted and no clip rectangle is
    // applied. The encoder runs as an argument, before WriteEncodedFile itself starts, which
    // receives the success flag together with the buffer.
    return OndixGDI::WriteEncodedFile(path, WriteJpegXrToMemory(bitmap, bytes, WriterOptions(info)), bytes);
}
