#include "src/corvane/workspace/ProfileThumbnail.h"

#include "platform/raster/filters/EffectFilter.h"
#include "platform/raster/filters/FilterParams.h"
#include "src/corvane/engine/RgbOriginal.h"
#include "src/corvane/engine/ThumbnailRender.h"
#include "src/util/bitmap/LockedLTB.h"

namespace OndixCorvane {

namespace {

constexpr CSize kProfileThumbnailBox(64, 64);
constexpr int kThumbnailQuality = 2;

} // namespace

Kernel::CPtr<LockedBitmap> MakeProfileThumbnail(const LockedBitmap& picture, const CFilterParams* params)
{
    Kernel::CPtr<LockedBitmap> rgb = IsCmyk(picture) ? RgbCopyOfCmyk(picture, nullptr) : nullptr;
    const LockedBitmap& shown = rgb ? *rgb : picture;
    Kernel::CPtr<LockedBitmap> thumbnail =
        LockedLTB::CreateResizedClone(shown, GetThumbnailSize(shown.GetSize(), kProfileThumbnailBox), kThumbnailQuality);
    if (thumbnail && params)
        if (const std::unique_ptr<CEffectFilter> filter = params->CreateFilter()) {
            params->SetIntoFilter(*filter);
            filter->Do(thumbnail.get());
        }
    return thumbnail;
}

} // namespace OndixCorvane
