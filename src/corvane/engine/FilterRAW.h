#pragma once
// FilterRAW: camera raw files as the program imports them. A file is recognised by its
// content; it is developed by LibRaw and then, unless the import may show no window, handed
// to a photo-workspace session titled "Import Raw" whose stack starts with ten corrections
// switched off. OK imports the developed picture with the session's corrections; Cancel
// imports nothing and says it was cancelled.
#include "platform/gdi/filters/Filter.h"
#include "platform/gdi/filters/FilterManager.h"
#include "src/corvane/engine/CorvaneExport.h"

#include <memory>
#include <optional>
#include <string>

namespace OndixCorvane {

// The identifier the document life cycle knows raw imports by.
inline constexpr GUID kRawImportFilter{0x832D1767, 0xA992, 0x4713, {0x87, 0x47, 0x79, 0xB0, 0x92, 0xA8, 0x35, 0xD2}};

// Colour spaces of an import: 0 sRGB, 1 Adobe RGB, 2 another.
enum RawColourSpace { ColourSpaceSRGB = 0, ColourSpaceAdobeRGB = 1, ColourSpaceOther = 2 };

// What the file's EXIF record says: its turn as a rotation (EXIF orientation - 1) and its
// colour space; none for values the record does not hold.
struct RawExif {
    std::optional<int> rotation;
    std::optional<int> colourSpace;
};
// The EXIF colour space (1 sRGB, 2 Adobe RGB, 0xFFFF uncalibrated, which with the
// interoperability index "R03" in any case is Adobe RGB) as an import's colour space.
int ColourSpaceOfExif(long colourSpace, const std::optional<std::string>& interoperability);
RawExif ReadRawExif(const BYTE* data, std::size_t size);

class ONDIX_CORVANE_API FilterRAW : public OndixGDI::Filter {
public:
    bool CanRecognise() const override { return true; }
    bool GetMemoryInfo(const BYTE* data, std::size_t size, OndixGDI::ImageInfo& info) const override;
    Kernel::CPtr<OndixGDI::CBitmap> LoadFromMemory(const BYTE* data, std::size_t size, const tagImportInfo& info,
                                                   bool* cancelled) const override;
    // The embedded preview turned upright: itself when it is exactly size, else fitted into
    // size with its aspect kept. None when the file has none.
    Kernel::CPtr<OndixGDI::CBitmap> GetPreview(const BYTE* data, std::size_t size, CSize wanted) const;
};

// Adds the raw filter to the manager's import filters unless it has it already.
ONDIX_CORVANE_API void RAWRegisterFilters(OndixGDI::FilterManager* manager);

} // namespace OndixCorvane
