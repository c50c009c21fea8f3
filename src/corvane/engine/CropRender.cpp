#include "src/corvane/engine/CropRender.h"

#include "platform/raster/BlendPixel.h"
#include "platform/raster/Resampler.h"
#include "src/corvane/engine/Crop.h"
#include "src/util/bitmap/LockedLTB.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cmath>
#include <vector>

namespace OndixCorvane {

namespace {

// Copies the rectangle of the picture, shifted by the translation, into a cleared bitmap.
bool CopyShifted(const LockedBitmap& picture, const CRect& clip, CPoint translation, LockedBitmap& cropped)
{
    const CRect taken = clip - translation;
    const CRect shared = taken & picture.GetBounds();
    if (shared.IsRectEmpty()) return true;
    return cropped.BitBlt(shared.left - taken.left, shared.top - taken.top, shared.Width(), shared.Height(), &picture,
                          shared.left, shared.top);
}

// Samples the turned picture: a pixel of the clip at (x, y) shows the picture point that the
// turn about the centre carries to (x, y) minus the translation.
bool SampleTurned(const LockedBitmap& picture, const Crop& crop, LockedBitmap& cropped)
{
    const CBlendPixelFormat format(cropped);
    if (!format.IsValid()) return false;
    const CResampler resampler(picture, ResampleMode::Bilinear);
    const double c = std::cos(crop.GetRotation()), s = std::sin(crop.GetRotation());
    const double cx = crop.GetRotationCentre().x, cy = crop.GetRotationCentre().y;
    const CRect& clip = crop.GetClip();
    const CPoint& move = crop.GetTranslation();
    const int width = clip.Width();
    tbb::parallel_for(tbb::blocked_range<int>(0, clip.Height()), [&](const tbb::blocked_range<int>& rows) {
        std::vector<double> xs(static_cast<size_t>(width)), ys(static_cast<size_t>(width));
        for (int y = rows.begin(); y < rows.end(); ++y) {
            const double dy = clip.top + y + 0.5 - move.y - cy;
            for (int x = 0; x < width; ++x) {
                const double dx = clip.left + x + 0.5 - move.x - cx;
                // The inverse of the host's turn, x' = c x + s y, y' = -s x + c y about the centre.
                xs[size_t(x)] = cx + c * dx - s * dy;
                ys[size_t(x)] = cy + s * dx + c * dy;
            }
            resampler.SampleSpan(xs.data(), ys.data(), width, cropped.GetRow(y), format);
        }
    });
    return true;
}

} // namespace

Kernel::CPtr<LockedBitmap> CropBitmap(const LockedBitmap& picture, const Crop& crop)
{
    const CRect& clip = crop.GetClip();
    if (clip.IsRectEmpty()) return nullptr;
    Kernel::CPtr<LockedBitmap> cropped(new LockedLTB);
    // A new block starts transparent, so a picture that covers only part of the clip needs no clearing.
    if (!cropped->CreateBitmap(clip.Width(), clip.Height(), picture.GetBitsPerPixel(), picture.GetColourOrder(), 0, false, 0))
        return nullptr;
    const bool made = crop.GetRotation() == 0.0 ? CopyShifted(picture, clip, crop.GetTranslation(), *cropped)
                                                : SampleTurned(picture, crop, *cropped);
    return made ? cropped : nullptr;
}

bool CropInto(const LockedBitmap& picture, const Crop& crop, LockedBitmap& cropped)
{
    const CRect& clip = crop.GetClip();
    if (cropped.GetSize() != clip.Size() || cropped.GetBitsPerPixel() != picture.GetBitsPerPixel() ||
        cropped.GetColourOrder() != picture.GetColourOrder())
        return false;
    if (crop.GetRotation() != 0.0) return SampleTurned(picture, crop, cropped);
    // Pixels of the clip the picture does not cover are cleared first.
    const CRect taken = clip - crop.GetTranslation();
    if ((taken & picture.GetBounds()) != taken && !cropped.Clear(0)) return false;
    return CopyShifted(picture, clip, crop.GetTranslation(), cropped);
}

} // namespace OndixCorvane
