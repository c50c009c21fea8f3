#include "src/lifecycle/DocumentLayerDefaults.h"

#include "platform/common/OCFormatString.h"
#include "platform/common/ResString.h"
#include "src/document/layer/Layer.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/util/bitmap/LockedLTB.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/lifecycle/DocumentFileStrings.h"

#include <cstring>

namespace DocumentLayerDefaults {

std::unique_ptr<CLayer> NewRasterLayer()
{
    auto layer = std::make_unique<CLayer>();
    layer->EnableIndividualEffectCaching();
    layer->SetBlendMode(0);
    layer->SetOpacity(100);
    return layer;
}

std::string DefaultName(bool transparent)
{
    if (!transparent) return OCResString(CDocumentFile::IDS_BACKGROUND, DocumentFileStrings::Module()).str();
    return OCFormatString(OCResString(CDocumentFile::IDS_LAYER_N, DocumentFileStrings::Module()).c_str(), 1).str();
}

Kernel::CPtr<LockedBitmap> WithAlphaChannel(LockedBitmap* bitmap)
{
    if (!bitmap) return nullptr;
    const Kernel::PixelLayout layout = bitmap->GetLayout();
    if (bitmap->GetColourOrder() != Kernel::ColourOrder::BGR || layout.channels != 3) return Kernel::CPtr<LockedBitmap>(bitmap);
    const int bytes = layout.BytesPerSample();
    Kernel::CPtr<LockedBitmap> widened =
        bytes == 1 ? Kernel::CPtr<LockedBitmap>(new LockedLTB) : Kernel::CPtr<LockedBitmap>(new CMemoryBitmap);
    if (!widened->CreateBitmap(bitmap->Width(), bitmap->Height(), 32 * bytes, Kernel::ColourOrder::BGR, 0, false, 0))
        return nullptr;
    widened->SetResolution(bitmap->GetSafeXResolution(), bitmap->GetSafeYResolution());
    const BYTE opaque[2] = {0xFF, 0xFF};
    for (int y = 0; y < bitmap->Height(); ++y) {
        const BYTE* from = bitmap->GetRow(y);
        BYTE* to = widened->GetRow(y);
        for (int x = 0; x < bitmap->Width(); ++x, from += 3 * bytes, to += 4 * bytes) {
            std::memcpy(to, from, size_t(3 * bytes));
            std::memcpy(to + 3 * bytes, opaque, size_t(bytes));
        }
    }
    return widened;
}

} // namespace DocumentLayerDefaults
