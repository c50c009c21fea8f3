#pragma once
// LvxHDPhotoFilter: the program's HD Photo (JPEG XR) filter. It recognises JPEG XR files,
// decodes into the program bitmap that a tagLvxFilterImportInfo names (a new one for any
// other import record, so that File > Open reads the files the program writes) and encodes
// the program bitmap of an LvxFilterWrapper into memory. It reads only memory; a document
// saved as HD Photo is written to its file with the export settings. Grey with alpha is
// written as colour with alpha.
#include "src/importexport/filters/LvxFilterCommon.h"

inline constexpr GUID GUID_LvxHDPhotoFilter{0xB94C2D30, 0x3C80, 0x4368, {0x9A, 0x4D, 0x56, 0x2A, 0x5B, 0xA3, 0x74, 0xED}};

class LvxHDPhotoFilter : public LvxMemoryFilter {
public:
    explicit LvxHDPhotoFilter(Kind kind);

    bool CanRecognise() const override { return true; }
    // Quality 1 to 100, 100 (lossless) by default; grey and colour of 8 and 16 bits, and 8-bit
    // grey with alpha.
    tagExportInfo GetExportInfo() const override;
    OndixIMG::ImportLib::ExportCaps GetExportCaps() const override;
    bool GetMemoryInfo(const BYTE* data, std::size_t size, OndixGDI::ImageInfo& info) const override;

    Kernel::CPtr<OndixGDI::CBitmap> LoadFromMemory(const BYTE* data, std::size_t size, const tagImportInfo& info,
                                                   bool* cancelled) const override;
    using LvxMemoryFilter::Save;
    bool Save(std::vector<BYTE>& out, const Kernel::CBaseBitmap& bitmap, const tagExportInfo& info) const override;
    // Writes any bitmap at the settings' depth, resolution and quality, and flattened as they
    // ask; the file is replaced only by a whole one.
    bool Save(const std::filesystem::path& path, const Kernel::CBaseBitmap& bitmap, const tagExportInfo& info) const override;
};
