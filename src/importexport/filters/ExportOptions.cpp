/*
 * Copies export settings between the library's type and the program's, and keeps them in a
 * registry section. Loading layers three sources: the filter's defaults, then the stored values
 * over them, then limits from the filter's capabilities, which have the last word. The filter is
 * looked up by filterGuid, so that must be set before loading. The trace tolerance and smoothness
 * are neither stored nor loaded.
 */
#include "src/importexport/filters/ExportOptions.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/gdi/filters/SupportedFormat.h"
#include "src/importexport/filters/LumivexFilterManager.h"

#include <algorithm>

namespace {

// The registry's integers are 32-bit words; negative values go through as their bits.
void SetInt(OCRegistry& registry, std::string_view section, std::string_view name, int value)
{
    registry.Set(section, name, DWORD(value));
}

} // namespace

ExportOptions& ExportOptions::operator=(const OndixGDI::Filter::tagExportInfo& info)
{
    // The reference may refer to a full ExportOptions. The cast finds that out, and the defaulted
    // assignment then copies the program's own fields too.
    if (const auto* program = dynamic_cast<const ExportOptions*>(&info)) return *this = *program;
    tagExportInfo::operator=(info);
    return *this;
}

void ExportOptions::SaveToRegistry(std::string_view section) const
{
    OCRegistry* registry = OCAppRegistry::UserRegistry();
    if (!registry) return;
    SetInt(*registry, section, "PixelFormat", pixelFormat);
    SetInt(*registry, section, "Palette", palette);
    SetInt(*registry, section, "Dither", dither);
    SetInt(*registry, section, "Compression", compression);
    registry->SetBool(section, "Transparent", transparent);
    SetInt(*registry, section, "Transparency Dither", transparencyDither);
    registry->SetBool(section, "Interlaced", interlaced);
    SetInt(*registry, section, "Num Colours", numColours);
    registry->SetBool(section, "MapPixels", mapPixels);
    SetInt(*registry, section, "CanvasColour", int(canvasColour));
    registry->SetBool(section, "IncludeLayers", includeLayers);
}

void ExportOptions::LoadFromRegistry(std::string_view section)
{
    CLumivexFilterManager* manager = CLumivexFilterManager::GetInstance();
    if (const OndixGDI::Filter* filter = manager->ExportFilterFromGuid(filterGuid))
        tagExportInfo::operator=(filter->GetExportInfo());
    const OndixIMG::ImportLib::ExportCaps caps = manager->GetExportCaps(filterGuid);

    // Each current value doubles as the fallback, so an entry absent from the section keeps the
    // filter's default. includeLayers is no library setting and falls back to what this object
    // already held.
    if (const OCRegistry* registry = OCAppRegistry::UserRegistry()) {
        pixelFormat = registry->GetInt(section, "PixelFormat", pixelFormat);
        palette = registry->GetInt(section, "Palette", palette);
        dither = registry->GetInt(section, "Dither", dither);
        compression = registry->GetInt(section, "Compression", compression);
        transparent = registry->GetBool(section, "Transparent", transparent);
        transparencyDither = registry->GetInt(section, "Transparency Dither", transparencyDither);
        interlaced = registry->GetBool(section, "Interlaced", interlaced);
        numColours = registry->GetInt(section, "Num Colours", numColours);
        mapPixels = registry->GetBool(section, "MapPixels", mapPixels);
        canvasColour = COLORREF(registry->GetInt(section, "CanvasColour", int(canvasColour)));
        includeLayers = registry->GetBool(section, "IncludeLayers", includeLayers);
    }

    // A zero mask gives nothing to choose from, so format and transparency then stay as loaded.
    if (caps.AllSupportedFormats) {
        // The format is settled first because the transparency checks and the colour limit below
        // depend on it.
        pixelFormat = int(Kernel::NearestSupportedFormat(DWORD(pixelFormat), caps.AllSupportedFormats));
        if (!caps.SupportsTransparent(DWORD(pixelFormat))) transparent = false;
        if (!caps.SupportsOpaque(DWORD(pixelFormat))) transparent = true;
    }
    compression = std::max(std::min(compression, compressionHighest), compressionRestoreLowest);
    const int bits = Kernel::BitsPerPixel(DWORD(pixelFormat));
    // A format of 8 bits caps 300 colours at 1 << 8 = 256. The bound of 31 keeps the shift within
    // a signed int.
    if (bits > 0 && bits < 31 && numColours > (1 << bits)) numColours = 1 << bits;
}
