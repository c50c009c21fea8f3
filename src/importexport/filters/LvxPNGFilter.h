#pragma once
// LvxPNGFilter: the program's PNG filter. It decodes into the program bitmap that a
// tagLvxFilterImportInfo names and encodes the program bitmap of an LvxFilterWrapper,
// always keeping alpha; it recognises no files itself and reads only from memory.
#include "src/importexport/filters/LvxFilterCommon.h"

inline constexpr GUID GUID_LvxPNGFilter{0xA2B93EB1, 0x5A05, 0x4B71, {0x9A, 0x18, 0xA4, 0xAC, 0xF1, 0x75, 0x64, 0x2A}};

class LvxPNGFilter : public LvxMemoryFilter {
public:
    explicit LvxPNGFilter(Kind kind);

    tagExportInfo GetExportInfo() const override;
    OndixIMG::ImportLib::ExportCaps GetExportCaps() const override;
    Kernel::CPtr<OndixGDI::CBitmap> LoadFromMemory(const BYTE* data, std::size_t size, const tagImportInfo& info,
                                                   bool* cancelled) const override;
    using LvxMemoryFilter::Save;
    bool Save(std::vector<BYTE>& out, const Kernel::CBaseBitmap& bitmap, const tagExportInfo& info) const override;
};
