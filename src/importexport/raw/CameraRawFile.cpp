/*
 * Lets the filter manager identify the file and compares the filter it names with the RAW import
 * filter; without a manager, or when no information is found, the answer is false.
 */
#include "src/importexport/raw/CameraRawFile.h"

#include "platform/gdi/filters/ImageInfo.h"
#include "src/corvane/engine/FilterRAW.h"
#include "src/importexport/filters/LumivexFilterManager.h"

bool IsCameraRawFile(const std::filesystem::path& path)
{
    CLumivexFilterManager* manager = CLumivexFilterManager::GetInstance();
    OndixGDI::ImageInfo info;
    return manager && manager->GetInfo(path, info) && info.filterGuid == OndixCorvane::kRawImportFilter;
}
