/*
 * Builds a thumbnail in the order pick, crop, scale, filter, and posts it to a window. Filtering
 * comes last, so the effect is computed on at most 80 by 80 pixels, not on the full picture. A
 * failed step yields null.
 */
#include "src/corvane/engine/ThumbnailRender.h"

#include "platform/raster/Resampler.h"
#include "platform/raster/filters/FilterParams.h"
#include "src/corvane/engine/CropRender.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/util/bitmap/LockedLTB.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace OndixCorvane {

CSize GetThumbnailSize(CSize source, CSize box)
{
    if (source.cx <= 0 || source.cy <= 0) return CSize(0, 0);
    // A source of 4000 by 3000 in a box of 80 by 80 takes the smaller ratio, 0.02, and becomes 80
    // by 60. The 1.0 keeps a smaller picture, say 40 by 30, from being enlarged.
    const double scale = std::min({1.0, double(box.cx) / source.cx, double(box.cy) / source.cy});
    // For 4000 by 10 the height rounds from 0.2 to 0 and is raised to 1.
    return CSize(std::max<LONG>(1, LONG(std::lround(source.cx * scale))), std::max<LONG>(1, LONG(std::lround(source.cy * scale))));
}

Kernel::CPtr<LockedBitmap> RenderThumbnail(const PhotoResource& image, const CFilterParams* params)
{
    Kernel::CPtr<LockedBitmap> source(const_cast<LockedBitmap*>(image.GetModifiedImage()));
    if (!source) source = const_cast<LockedBitmap*>(image.GetOriginalImage());
    if (!source) return nullptr;
    // A render kept uncropped is cropped here, as the image shows it.
    if (image.IsCropped() && source->GetSize() == image.GetOriginalSize()) {
        // A size equal to the original's shows that the crop has not been applied yet; a picture
        // already cropped would otherwise be cropped twice.
        source = CropBitmap(*source, image.GetCrop());
        if (!source) return nullptr;
    }
    const CSize size = GetThumbnailSize(source->GetSize(), kThumbnailBox);
    Kernel::CPtr<LockedBitmap> thumbnail(new LockedLTB);
    if (!thumbnail->CreateBitmap(size.cx, size.cy, source->GetBitsPerPixel(), source->GetColourOrder(), 0, false, 0) ||
        !CResampler(*source, ResampleMode::Bilinear).Resample(*thumbnail))
        return nullptr;
    if (const std::unique_ptr<CEffectFilter> filter = params ? params->CreateFilter() : nullptr) {
        params->SetIntoFilter(*filter);
        if (!filter->Do(thumbnail.get())) return nullptr;
    }
    return thumbnail;
}

void PostThumbnail(OCNotifyWindow& window, Kernel::CPtr<LockedBitmap> thumbnail, PhotoResource* image)
{
    auto notify = std::make_unique<ThumbnailNotify>();
    notify->bitmap = std::move(thumbnail);
    notify->image = image;
    // The message carries the raw pointer, and ownership passes to whoever handles it.
    window.PostMessage(WM_CVN_THUMBNAIL, 0, LPARAM(notify.release()));
}

} // namespace OndixCorvane
