/*
 * Writes the small picture files that the automation tests open, through the program's own filter
 * manager.
 */
#include "src/scripting/automation/testing/TestAutomationHost.h"

#include "platform/gdi/filters/CodecFilter.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/util/bitmap/MemoryBitmap.h"

bool WriteTestPicture(const std::filesystem::path& path, unsigned colour)
{
    CMemoryBitmap bitmap;
    // The default colour 0xFF336699 is opaque, with blue 0x33, green 0x66 and red 0x99.
    bitmap.CreateBitmap(4, 3, 32, Kernel::ColourOrder::BGR, 0, true, colour);
    CLumivexFilterManager& manager = *CLumivexFilterManager::GetInstance();
    return manager.Save(bitmap, path, OndixGDI::GUID_FilterPNG, manager.GetDefaultExportInfo(OndixGDI::GUID_FilterPNG));
}
