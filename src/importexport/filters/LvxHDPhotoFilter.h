#pragma once
// LvxHDPhotoFilter: the program's HD Photo (JPEG XR) filter. It decodes into the program
// bitmap that a tagLvxFilterImportInfo names and encodes the program bitmap of an
// LvxFilterWrapper (grey with alpha excepted); it recognises no files and reads only from memory.
#include "src/importexport/filters/LvxFilterCommon.h"

inline constexpr GUID GUID_LvxHDPhotoFilter{0xB94C2D30, 0x3C80, 0x4368, {0x9A, 0x4D, 0x56, 0x2A, 0x5B, 0xA3, 0x74, 0xED}};

class LvxHDPhotoFilter : public LvxMemoryFilter {
public:
    explicit LvxHDPhotoFilter(Kind kind);

    Kernel::CPtr<OndixGDI::CBitmap> LoadFromMemory(const BYTE* data, std::size_t size, const tagImportInfo& info,
                                                   bool* cancelled) const override;
    using LvxMemoryFilter::Save;
    bool Save(std::vector<BYTE>& out, const Kernel::CBaseBitmap& bitmap, const tagExportInfo& info) const override;
};
