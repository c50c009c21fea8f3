/*
 * Keeps the library's pictures as encoded bytes in a module's string table and decodes one by its
 * id on request. An id is found only once it is in the table of the module GetResourceModule
 * returns. Decoded pictures are not kept, so each load decodes again.
 */
#include "src/corvane/engine/LibraryPictures.h"

#include "platform/common/ResString.h"
#include "platform/gdi/filters/LibPNG.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/util/bitmap/LockedLTB.h"

#include <string_view>

namespace OndixCorvane {

void InstallLibraryPictures(OCResourceModule& module)
{
    for (const LibraryPicture& picture : LibraryPictures())
        module.GetStringTable().InstallRaw(picture.id, std::string_view(reinterpret_cast<const char*>(picture.data), picture.size));
}

// Null means either an unknown id or bytes that do not decode as PNG.
Kernel::CPtr<LockedBitmap> LoadResourcePicture(UINT id)
{
    const std::string* png = GetResourceModule()->GetStringTable().GetRaw(id);
    if (!png) return nullptr;
    Kernel::CPtr<LockedBitmap> picture(new LockedLTB);
    OndixIMG::ImportLib::ImportOptions options;
    options.keepAlpha = true;
    if (!OndixIMG::LibPNG::Load(reinterpret_cast<const BYTE*>(png->data()), png->size(), *picture, options)) return nullptr;
    return picture;
}

} // namespace OndixCorvane
