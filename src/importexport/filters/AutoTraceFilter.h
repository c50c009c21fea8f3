#pragma once
// AutoTraceFilter: the trace export. It traces the picture into one filled polygon per area
// of roughly one colour (the export options' trace tolerance), each outline simplified by the
// options' trace smoothness, and writes them as a Windows metafile, to memory or (through the
// base) to a file; it recognises such metafiles by their records.
#include "src/importexport/filters/LvxFilterCommon.h"

inline constexpr GUID GUID_AutoTraceFilter{0x5C1E7A24, 0x93B0, 0x4D6F, {0x8E, 0x21, 0x6A, 0x0F, 0x3C, 0x9D, 0x47, 0xB5}};

class AutoTraceFilter : public OndixGDI::Filter {
public:
    AutoTraceFilter();

    bool GetMemoryInfo(const BYTE* data, std::size_t size, OndixGDI::ImageInfo& info) const override;
    using Filter::Save;
    // False for a picture past 32767 pixels or of a depth the tracer does not take.
    bool Save(std::vector<BYTE>& out, const Kernel::CBaseBitmap& bitmap, const tagExportInfo& info) const override;
};
