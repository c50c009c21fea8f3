// The session's bitmaps of its current image: the original, the pre-processed source, the
// full and low-resolution renders, their crops and the live-preview thumbnail.
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/SessionWindow.h"

#include "platform/gdi/colour/ColourTransform.h"
#include "platform/raster/Resampler.h"
#include "platform/raster/filters/FilterParams.h"
#include "src/corvane/engine/CropRender.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/RgbOriginal.h"
#include "src/corvane/engine/SessionView.h"
#include "src/corvane/engine/ThumbnailRender.h"
#include "src/corvane/engine/TransparencyFlatten.h"
#include "src/util/bitmap/LockedLTB.h"

#include <cmath>

namespace OndixCorvane {

namespace {

// The box live previews are rendered in.
constexpr CSize kLivePreviewBox(64, 64);

// A new bitmap of the picture's format at size holding the picture resized to it (bilinear,
// widened when shrinking); null when memory runs out.
Kernel::CPtr<LockedBitmap> Resized(const LockedBitmap& picture, CSize size)
{
    Kernel::CPtr<LockedBitmap> resized(new LockedLTB);
    // Each side is kept at one pixel or more, because a small side can round to nothing: 3 pixels
    // at a scale of 0.1 give 0.
    if (!resized->CreateBitmap(std::max<LONG>(1, size.cx), std::max<LONG>(1, size.cy), picture.GetBitsPerPixel(),
                               picture.GetColourOrder(), 0, false, 0) ||
        !CResampler(picture, ResampleMode::Bilinear).Resample(*resized))
        return nullptr;
    return resized;
}

CSize Scaled(CSize size, const O2DLtScale& scale)
{
    return CSize(LONG(std::lround(size.cx * scale.GetM11())), LONG(std::lround(size.cy * scale.GetM22())));
}

// The crop in the pixels of a copy scaled by the scale.
Crop ScaledCrop(const Crop& crop, const O2DLtScale& scale)
{
    // Every edge is rounded by itself, so the scaled width can differ by a pixel from the rounded
    // width: a clip from 10 to 21 at 0.5 becomes 5 to 11, since lround takes 10.5 away from zero.
    // The rotation is an angle and is copied as it stands.
    const double sx = scale.GetM11(), sy = scale.GetM22();
    const auto x = [sx](LONG v) { return LONG(std::lround(v * sx)); };
    const auto y = [sy](LONG v) { return LONG(std::lround(v * sy)); };
    Crop scaled = crop;
    const CRect& clip = crop.GetClip();
    scaled.SetClip(CRect(x(clip.left), y(clip.top), x(clip.right), y(clip.bottom)));
    scaled.SetRotationCentre(CPoint(x(crop.GetRotationCentre().x), y(crop.GetRotationCentre().y)));
    scaled.SetTranslation(CPoint(x(crop.GetTranslation().x), y(crop.GetTranslation().y)));
    return scaled;
}

// The held bitmap when nothing else holds it (a render in progress may) and it has the size
// and format wanted, so that rebuilding a member of the chain writes over its pixels instead
// of taking new memory; else a new bitmap of that size and format. Null when memory runs out.
Kernel::CPtr<LockedBitmap> Reusable(Kernel::CPtr<LockedBitmap> held, CSize size, const LockedBitmap& format)
{
    // A count of one means that only this parameter holds the bitmap. Callers must therefore move
    // their member in; passing a copy would raise the count to two and cost a new bitmap each
    // time.
    if (held && held->GetRefCount() == 1 && held->GetSize() == size && held->GetBitsPerPixel() == format.GetBitsPerPixel() &&
        held->GetColourOrder() == format.GetColourOrder())
        return held;
    // Let go before the new block is made, so that a bitmap nobody else holds does not occupy
    // memory beside its replacement.
    held = nullptr;
    Kernel::CPtr<LockedBitmap> made(new LockedLTB);
    if (!made->CreateBitmap(size.cx, size.cy, format.GetBitsPerPixel(), format.GetColourOrder(), 0, false, 0)) return nullptr;
    return made;
}

// The picture cropped, over the held bitmap's pixels when it can be reused.
Kernel::CPtr<LockedBitmap> CroppedInto(Kernel::CPtr<LockedBitmap> held, const LockedBitmap& picture, const Crop& crop)
{
    Kernel::CPtr<LockedBitmap> cropped = Reusable(std::move(held), crop.GetClip().Size(), picture);
    // On failure the caller gets null and the old crop is gone as well, as its pixels may already
    // be partly overwritten.
    return cropped && CropInto(picture, crop, *cropped) ? cropped : nullptr;
}

// Adds a reference without copying pixels. The const is cast away only to fit the pointer type, so
// holders must not write to the bitmap.
Kernel::CPtr<LockedBitmap> Shared(const LockedBitmap* bitmap) { return Kernel::CPtr<LockedBitmap>(const_cast<LockedBitmap*>(bitmap)); }

} // namespace

// Switches the image and its original only. The pre-processed source, the crops and the targets
// still belong to the previous image until GeneratePreProcessedImage, GenerateCrop and ClearTarget
// or a finished render replace them.
void Corvane::SetCurrentResource(PhotoResource* image)
{
    m_pCurrent = image;
    AssignSourceBitmap(image ? image->GetOriginalImage() : nullptr);
}

void Corvane::AssignSourceBitmap(const LockedBitmap* bitmap)
{
    // The old RGB copy is released here, so m_pOriginal, which may point into it, has to be set
    // again right away.
    m_pRGBOriginal = nullptr;
    m_pOriginal = bitmap;
    if (m_bForceRGB && bitmap && IsCmyk(*bitmap)) {
        m_pRGBOriginal = RgbCopyOfCmyk(*bitmap, GetDocColourTransform().get());
        // When the conversion yields nothing, the CMYK original stays in use.
        if (m_pRGBOriginal) m_pOriginal = m_pRGBOriginal.get();
    }
}

Kernel::CPtr<OndixGDI::CGDIColourTransform> Corvane::GetDocColourTransform() const
{
    return GetColourManager() ? GetColourManager()->GetBitmapTransform(0) : nullptr;
}

Kernel::CPtr<OndixGDI::CGDIColourTransform> Corvane::GetScreenColourTransform() const
{
    return GetColourManager() ? GetColourManager()->GetDisplayTransform() : nullptr;
}

const LockedBitmap* Corvane::GetOriginalBitmap() const
{
    return m_pOriginal ? m_pOriginal : (m_pCurrent ? m_pCurrent->GetOriginalImage() : nullptr);
}

// Full size falls back from the pre-processed copy to the original. Low resolution has no
// fallback: the result is null when no preview copy was made, and callers must expect that.
const LockedBitmap* Corvane::GetSourceBitmap(bool lowRes) const
{
    if (lowRes) return m_pLoResSource.get();
    return m_pPreProcessed ? m_pPreProcessed.get() : GetOriginalBitmap();
}

const LockedBitmap* Corvane::GetMaskBitmap(bool lowRes) const
{
    if (lowRes) return m_pLoResMask.get();
    return m_pCurrent ? m_pCurrent->GetMask() : nullptr;
}

// Without a crop there is no cropped copy, and the whole source stands in for it.
const LockedBitmap* Corvane::GetCroppedSourceBitmap() const
{
    return m_pCroppedSource ? m_pCroppedSource.get() : GetSourceBitmap(false);
}

const LockedBitmap* Corvane::GetCurrentBitmap(bool cropped) const
{
    // While a realtime effect is set, the targets are passed over and the source is given, because
    // the view applies the effect as it draws. Otherwise a rendered result wins over the source,
    // even an uncropped one when a cropped one was asked for but does not exist.
    if (!m_pRealtime) {
        if (cropped && m_pCroppedTarget) return m_pCroppedTarget.get();
        if (m_pTarget) return m_pTarget.get();
    }
    return cropped ? GetCroppedSourceBitmap() : GetSourceBitmap(false);
}

// The result may be a bitmap the session itself holds; only a cropped original, asked for without
// preferSource, is a new one. Callers should treat it as read-only.
Kernel::CPtr<LockedBitmap> Corvane::GetCroppedOriginalBitmap(bool preferSource) const
{
    if (preferSource) return Shared(GetCroppedSourceBitmap());
    const LockedBitmap* original = GetOriginalBitmap();
    if (!original || !m_pCurrent->IsCropped()) return Shared(original);
    return CropBitmap(*original, m_pCurrent->GetCrop());
}

CSize Corvane::GetOriginalSize() const { return m_pCurrent ? m_pCurrent->GetOriginalSize() : CSize(0, 0); }

void Corvane::SetLoResScale(const O2DLtScale& scale)
{
    m_LoResScale = scale;
    CreateLoResSource();
}

void Corvane::ClearCrop()
{
    m_pCroppedTarget = nullptr;
    m_pCroppedSource = nullptr;
}

// The cropped target is cut from the target and goes with it; the cropped source does not depend
// on a render and stays.
void Corvane::ClearTarget()
{
    m_pTarget = nullptr;
    m_pCroppedTarget = nullptr;
}

void Corvane::GeneratePreProcessedImage()
{
    // Work starts from the original and not from the last pre-processed copy, so repeated calls do
    // not pile corrections on corrections.
    const LockedBitmap* original = GetOriginalBitmap();
    if (original && (m_pCurrent->GetSpot().HasEffect() || m_pCurrent->GetRedEyeReduction().HasEffect())) {
        // The member is moved out first, so if the copy cannot be made it stays empty and
        // GetSourceBitmap falls back to the original.
        Kernel::CPtr<LockedBitmap> copy = Reusable(std::move(m_pPreProcessed), original->GetSize(), *original);
        // Spots and corrections a picture's format cannot take leave it as it is.
        if (copy && copy->BitBlt(0, 0, copy->Width(), copy->Height(), original, 0, 0)) {
            // Spots go first, so the red-eye correction works on pixels that are already repaired.
            m_pCurrent->GetSpot().Apply(*copy, *original);
            m_pCurrent->GetRedEyeReduction().Apply(*copy);
            m_pPreProcessed = std::move(copy);
        }
    } else {
        m_pPreProcessed = nullptr;
    }
    // Has to come last, since the low-resolution copy is made from whatever GetSourceBitmap now
    // returns.
    CreateLoResSource();
}

void Corvane::CreateLoResSource()
{
    const LockedBitmap* source = GetSourceBitmap(false);
    m_pLoResSource = source && ShouldPreview() ? Resized(*source, Scaled(source->GetSize(), m_LoResScale)) : nullptr;
    const LockedBitmap* mask = GetMaskBitmap(false);
    m_pLoResMask = mask && ShouldPreview() ? Resized(*mask, Scaled(mask->GetSize(), m_LoResScale)) : nullptr;
}

void Corvane::GenerateCrop(bool withTarget)
{
    const LockedBitmap* source = GetSourceBitmap(false);
    if (!m_pCurrent || !source || !m_pCurrent->IsCropped()) {
        ClearCrop();
        return;
    }
    const Crop& crop = m_pCurrent->GetCrop();
    // After a crop without a target, both members hold one bitmap, and its count of two would stop
    // Reusable from writing over it. Dropping the target's reference lets the source's pixels be
    // used again.
    if (m_pCroppedTarget == m_pCroppedSource) m_pCroppedTarget = nullptr;
    m_pCroppedSource = CroppedInto(std::move(m_pCroppedSource), *source, crop);
    const LockedBitmap* shown = !withTarget || m_pRealtime || !m_pTarget ? source : m_pTarget.get();
    // Without a separate target both crops are one bitmap.
    m_pCroppedTarget = shown == source ? m_pCroppedSource : CroppedInto(std::move(m_pCroppedTarget), *shown, crop);
}

// Takes the result of a finished render. It is dropped while a tool mode is active or when no
// image is given; otherwise it goes to the low-resolution target, to another image's store, or to
// the current image's target and crops.
void Corvane::EndOperation(bool lowRes, Kernel::CPtr<LockedBitmap> result, PhotoResource* image)
{
    if (m_Mode != ModeNone || !image) return;
    if (lowRes) {
        // The crop is kept in pixels of the original and must be scaled before it can cut a
        // low-resolution result.
        if (result && m_pCurrent && m_pCurrent->IsCropped())
            result = CropBitmap(*result, ScaledCrop(m_pCurrent->GetCrop(), m_LoResScale));
        m_pLoResTarget = std::move(result);
        if (!m_pDialog || !m_pDialog->DeferHistogram()) UpdateHistogram(true, nullptr, nullptr);
        return;
    }
    if (image != m_pCurrent) {
        // Stored as rendered: whoever shows the image again applies its crop.
        image->SetModifiedImage(std::move(result));
        RefreshThumbnail(image);
        return;
    }
    // Copied and not moved, because the same bitmap is handed to the image further down.
    m_pTarget = result;
    m_pLoResTarget = nullptr;
    GenerateCrop(true);
    // A result that is the source itself is no modification, so the image is given null and not a
    // second reference to its own source.
    const bool showsSource = m_pRealtime || !m_pTarget || m_pTarget.get() == GetSourceBitmap(false);
    image->SetModifiedImage(showsSource ? nullptr : std::move(result));
    RefreshHistogram();
    RefreshThumbnail(image);
}

void Corvane::UpdateRealtimeEffect(std::unique_ptr<CFilterParams> params)
{
    // The caller wrapped the effect the session already owns. Letting go of it here prevents a
    // second deletion.
    if (params && params.get() == m_pRealtime.get()) {
        (void)params.release(); // already ours
        return;
    }
    if (!params && !m_pRealtime) return;
    // The last render was made without this effect or with an earlier one, so it is discarded both
    // here and in the image.
    ClearTarget();
    if (m_pCurrent) m_pCurrent->SetModifiedImage(nullptr);
    m_pRealtime = std::move(params);
    RequestRealtimeThumbnail();
    // The view receives a plain pointer while the session keeps ownership, so it has to be told of
    // every replacement, including the change to none.
    if (m_pView) m_pView->UpdateRealtimeEffect(m_pRealtime.get());
    // The histogram sees the source through the effect the view applies while drawing.
    if (const LockedBitmap* source = m_pLoResSource ? m_pLoResSource.get() : GetSourceBitmap(false))
        UpdateHistogram(false, source, m_pRealtime.get());
    else
        UpdateHistogram(true, nullptr, nullptr);
}

void Corvane::UpdateLivePreviews()
{
    const LockedBitmap* base = GetSourceBitmap(false);
    if (!m_pCurrent || !base) return;
    Kernel::CPtr<LockedBitmap> thumbnail = Resized(*base, GetThumbnailSize(base->GetSize(), kLivePreviewBox));
    if (!thumbnail) return;
    if (thumbnail->IsTransparent()) {
        TransparencyFlattener flattener;
        FlattenTransparency(*thumbnail, flattener, true);
    }
    // The scales come from the thumbnail's actual size, which is rounded: a 64 by 48 thumbnail of
    // a 4000 by 3000 source gives 0.016 each way.
    m_gallery.Request(thumbnail.get(), O2DLtScale(double(thumbnail->Width()) / base->Width(),
                                                  double(thumbnail->Height()) / base->Height()));
}

// Finds the profile by comparing addresses with those in the current lists and does not look
// inside the notified pointer. A picture for a profile that has since been removed is thus
// dropped, and null is returned.
Profile* Corvane::HandleGalleryNotify(std::unique_ptr<GalleryNotify> notify)
{
    if (!notify || !notify->picture) return nullptr;
    for (const std::unique_ptr<ProfileClan>& clan : m_clans)
        for (const auto& family : clan->GetFamilies())
            for (const auto& profile : family->GetProfiles())
                if (profile.get() == notify->profile) {
                    profile->SetBitmap(std::move(notify->picture));
                    return profile.get();
                }
    return nullptr;
}

} // namespace OndixCorvane
