/*
 * Shrinks the picture first and then runs the profile's effects on the small copy, so the effects
 * work on thumbnail-sized data. A failed resize gives null, while a profile without effects, or
 * effects that fail to render, leaves the plain thumbnail as the result.
 */
#include "src/corvane/workspace/ProfileThumbnail.h"

#include "src/corvane/engine/EffectFilter.h"
#include "src/corvane/engine/ProfileEffects.h"
#include "src/corvane/engine/RgbOriginal.h"
#include "src/corvane/engine/ThumbnailRender.h"
#include "src/util/bitmap/LockedLTB.h"

namespace OndixCorvane {

namespace {

constexpr CSize kProfileThumbnailBox(64, 64);
constexpr int kThumbnailQuality = 2;

} // namespace

Kernel::CPtr<LockedBitmap> MakeProfileThumbnail(const LockedBitmap& picture, const Profile* profile)
{
    Kernel::CPtr<LockedBitmap> rgb = IsCmyk(picture) ? RgbCopyOfCmyk(picture, nullptr) : nullptr;
    const LockedBitmap& shown = rgb ? *rgb : picture;
    Kernel::CPtr<LockedBitmap> thumbnail =
        LockedLTB::CreateResizedClone(shown, GetThumbnailSize(shown.GetSize(), kProfileThumbnailBox), kThumbnailQuality);
    if (!thumbnail || !profile) return thumbnail;
    // Each axis gets its own factor from the real sizes: a 640 x 480 picture reduced to 64 x 48
    // gives 0.1 for both.
    const O2DLtScale scale(double(thumbnail->Width()) / shown.Width(), double(thumbnail->Height()) / shown.Height());
    EffectFilter request(false, false, false, nullptr, nullptr);
    AddProfileEffects(request, *profile, thumbnail->GetSize(), scale, true);
    if (request.IsEmpty() || !request.SetBitmap(thumbnail.get(), true) || request.Render() != CEffectFilter::kDone)
        return thumbnail;
    return request.GetResult();
}

} // namespace OndixCorvane
