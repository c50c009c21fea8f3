/*
 * Puts the library's PNG codec to work on program bitmaps: export settings and capabilities come
 * from that codec, while loading and saving first ask the shared helpers for the bitmap to fill or
 * to encode, and fail without one.
 */
#include "src/importexport/filters/LvxPNGFilter.h"

#include "platform/common/ResString.h"
#include "platform/gdi/filters/CodecFilter.h"
#include "platform/gdi/filters/LibPNG.h"
#include "src/importexport/filters/LvxFilterCommon.h"
#include "platform/gdi/filters/CodecStrings.h"

LvxPNGFilter::LvxPNGFilter(Kind kind)
{
    Init(OCResString(OndixGDI::IDS_FILTER_PNG, CodecStrings::Module()).str(), GUID_LvxPNGFilter, "png", kind);
}

OndixGDI::Filter::tagExportInfo LvxPNGFilter::GetExportInfo() const
{
    return OndixGDI::CodecExportInfo(OndixGDI::LibraryCodec(OndixGDI::GUID_FilterPNG), GetGuid());
}

OndixIMG::ImportLib::ExportCaps LvxPNGFilter::GetExportCaps() const
{
    return OndixGDI::LibraryCodec(OndixGDI::GUID_FilterPNG).caps;
}

Kernel::CPtr<OndixGDI::CBitmap> LvxPNGFilter::LoadFromMemory(const BYTE* data, std::size_t size, const tagImportInfo& info,
                                                             bool* cancelled) const
{
    if (cancelled) *cancelled = false;
    const Kernel::CPtr<LockedBitmap> target = GetDestinationBitmap(info);
    OndixIMG::ImportLib::ImportOptions options;
    options.keepAlpha = true;
    // No bitmap is made in place of a missing target, so a plain import record gets null even for
    // a good PNG.
    if (!target || !data || !OndixIMG::LibPNG::Load(data, size, *target, options)) return nullptr;
    return WrapDecoded(target.get());
}

bool LvxPNGFilter::Save(std::vector<BYTE>& out, const Kernel::CBaseBitmap& bitmap, const tagExportInfo&) const
{
    const Kernel::CPtr<LockedBitmap> program = GetBitmapToSave(bitmap);
    // Fresh options rather than the caller's: a compression or interlacing set in the export
    // record has no effect on this route.
    OndixIMG::ImportLib::ExportOptions options;
    options.transparent = true;
    return program && OndixIMG::LibPNG::Save(out, *program, options);
}
