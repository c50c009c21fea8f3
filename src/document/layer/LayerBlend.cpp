/*
 * Blends one layer's pixels into another layer's bitmap, either at its own place (BlendRect) or
 * through a transform (BlendTransformed). Both gather mode, opacity, ranges and up to two masks
 * into a BlendSettings and leave the pixel work to the raster library. Callers give rectangles in
 * the space the layers are placed in, and each bitmap's own coordinates come from subtracting its
 * owner's top-left. With a transform, the masks are first redrawn over the target's pixels by
 * MaskInTargetSpace. The remaining helpers convert opacities, make filled regions and wrap a
 * bitmap in a temporary layer.
 */
#include "src/document/layer/LayerBlend.h"

#include "platform/raster/Resampler.h"
#include "src/document/group/GroupObject.h"
#include "src/document/layer/Layer.h"
#include "src/util/region/Region.h"

#include <cmath>
#include <cstring>
#include <mutex>

namespace LayerBlend {
namespace {

// A region's default value in the scale of its mask bitmap.
int DefaultInMaskScale(const CRegion& region)
{
    const LockedBitmap* bitmap = region.GetBitmap();
    const int value = region.GetDefaultValue();
    // 257 stretches a byte over 16 bits exactly: 255 becomes 65535 and 128 becomes 32896.
    return bitmap && bitmap->GetBitsPerPixel() == 16 ? value * 257 : value;
}

// An enabled mask whose region holds no bitmap acts everywhere with its default value.
int ScaleByUniformMask(const CLayer& layer, int opacity)
{
    // A mask with a bitmap leaves the opacity alone, since PixelMask hands that one on to be
    // applied pixel by pixel.
    const CRegion* mask = layer.GetMask();
    if (!layer.IsMaskEnabled() || !mask || mask->GetBitmap()) return opacity;
    const int value = layer.GetInvertMaskWhenBlending() ? 255 - mask->GetDefaultValue() : mask->GetDefaultValue();
    // Divides by 255 without a division. Opacity 255 with value 255 gives 16711425 + 256 =
    // 16711681, which shifts down to 255; without the added 256 it would be 254.
    return (opacity * value * 257 + 256) >> 16;
}

// The enabled pixel mask with a bitmap, or null.
const CRegion* PixelMask(const CLayer& layer)
{
    const CRegion* mask = layer.GetMask();
    return layer.IsMaskEnabled() && mask && mask->GetBitmap() ? mask : nullptr;
}

// The enabled vector mask, or null. Its region is a cache built on first use; the layer's
// lock keeps two renders from building it at once.
const CRegion* VectorMask(CLayer& layer)
{
    if (!layer.IsVectorMaskEnabled()) return nullptr;
    std::lock_guard lock(layer.GetMutex());
    // The region stays with the layer and callers read it after the lock is released, so the
    // cached region must stay in place until the blend ends.
    const CRegion* region = layer.GetVectorMaskRegion();
    return region && region->GetBitmap() ? region : nullptr;
}

unsigned ReadMaskSample(const LockedBitmap& bitmap, LONG x, LONG y)
{
    const BYTE* p = bitmap.GetBits(CPoint(x, y));
    if (bitmap.GetBitsPerPixel() == 8) return *p;
    WORD v;
    // Copying the bytes avoids reading a WORD through a BYTE pointer, whatever the alignment.
    std::memcpy(&v, p, 2);
    return v;
}

// The value must already be in the bitmap's own scale; nothing is converted between 8 and 16 bits
// here.
void WriteMaskSample(LockedBitmap& bitmap, LONG x, LONG y, unsigned value)
{
    BYTE* p = bitmap.GetBits(CPoint(x, y));
    if (bitmap.GetBitsPerPixel() == 8) {
        *p = BYTE(value);
        return;
    }
    const WORD v = WORD(value);
    std::memcpy(p, &v, 2);
}

// Axis-aligned magnification (or a plain move) samples the nearest pixel, so that magnified
// pixels stay square as the masks' samples do; any other transform samples bilinearly.
int ResampleModeFor(const O2DLtBase& sourceToTarget)
{
    const bool axisAligned = sourceToTarget.GetM12() == 0 && sourceToTarget.GetM21() == 0;
    // The absolute values let mirrored scales count as well: -1 by 2 samples nearest, while 2 by
    // 0.5 shrinks one axis and samples bilinearly.
    const bool magnifying = std::abs(sourceToTarget.GetM11()) >= 1 && std::abs(sourceToTarget.GetM22()) >= 1;
    return axisAligned && magnifying ? ResampleMode::Nearest : ResampleMode::Bilinear;
}

} // namespace

// The offset is where the blend's top-left corner falls inside the mask bitmap. The default value
// is brought to the bitmap's depth so that both are on one scale.
BlendMask MaskOf(const CRegion& region, CSize offset, bool invert)
{
    BlendMask mask;
    mask.bitmap = region.GetBitmap();
    mask.offset = CPoint(offset);
    mask.defaultValue = DefaultInMaskScale(region);
    mask.invert = invert;
    return mask;
}

// Truncates, so 50 percent gives 127, where EffectsOpacityByte gives 128.
int OpacityByte(int percent)
{
    return percent * 255 / 100;
}

int EffectsOpacityByte(int percent)
{
    // Integer arithmetic: 2.55 has no exact double, and 50 x 2.55 must round to 128.
    const int scaled = percent * 255;
    // Integer division drops the fraction towards zero, so negatives are rounded on their
    // magnitude: -50 gives -(12800 / 100) = -128, the mirror of 50.
    return scaled >= 0 ? (scaled + 50) / 100 : -((-scaled + 50) / 100);
}

// The result leads from target bitmap coordinates to source bitmap coordinates. BlendTransformed
// inverts it for the layer's pixels but passes it as it is for masks, which are looked up from the
// target side.
O2DLtGeneral OffsetTransform(const CDrawObject& target, const O2DLtBase& transform, const CDrawObject& source)
{
    return MakeOffsetTransform(target.GetTopLeft(), transform, source.GetTopLeft());
}

BlendSettings BaseSettings(const CLayer& layer, const CLayer& target, int opacity)
{
    BlendSettings settings;
    settings.opacity = opacity;
    settings.mode = layer.GetBlendMode();
    settings.lockTransparency = target.IsTransparencyLocked();
    // Points into the layer itself, so the layer must outlive the settings; null means no ranges
    // apply.
    settings.ranges = layer.GetBlendRanges().IsActive() ? &layer.GetBlendRanges() : nullptr;
    settings.channels = unsigned(layer.GetColourChannelMask());
    return settings;
}

void BlendRect(CLayer& layer, CLayer& target, const CRect& rect, int opacity)
{
    LockedBitmap* targetBitmap = target.GetBitmap();
    const LockedBitmap* bitmap = layer.GetBitmap();
    if (!targetBitmap || !bitmap || rect.IsRectEmpty()) return;
    // A mask without a bitmap is folded into the opacity here and takes up neither mask slot.
    BlendSettings settings = BaseSettings(layer, target, ScaleByUniformMask(layer, opacity));
    // With rect at (50, 40) and the mask at (30, 30), the offset is (20, 10).
    if (const CRegion* mask = PixelMask(layer))
        settings.mask = MaskOf(*mask, rect.TopLeft() - mask->GetTopLeft(), layer.GetInvertMaskWhenBlending());
    if (const CRegion* vectorMask = VectorMask(layer)) {
        // The vector mask moves to the second slot only when a pixel mask already holds the first.
        BlendMask& slot = settings.mask.bitmap ? settings.secondMask : settings.mask;
        slot = MaskOf(*vectorMask, rect.TopLeft() - vectorMask->GetTopLeft(), false);
    }
    targetBitmap->BlendLayer(rect - target.GetTopLeft(), bitmap, rect - layer.GetTopLeft(), settings);
}

void BlendTransformed(CLayer& layer, CLayer& target, const O2DLtBase& transform, const CRect& reach, int opacity,
                      bool withVectorMask)
{
    LockedBitmap* targetBitmap = target.GetBitmap();
    const LockedBitmap* bitmap = layer.GetBitmap();
    O2DLtBase sourceToTarget;
    // A transform that cannot be inverted draws nothing, and the target is left as it was.
    if (!targetBitmap || !bitmap || reach.IsRectEmpty() ||
        !OffsetTransform(target, transform, layer).GetInverse(sourceToTarget))
        return;
    const CRect clip = reach - target.GetTopLeft();
    const CRegion* mask = PixelMask(layer);
    const CRegion* vectorMask = withVectorMask ? VectorMask(layer) : nullptr;
    if (!mask && !vectorMask) {
        BlendLayerLT(*targetBitmap, clip, *bitmap, sourceToTarget,
                     BaseSettings(layer, target, ScaleByUniformMask(layer, opacity)), ResampleModeFor(sourceToTarget));
        return;
    }
    // The raster library lays masks over target pixels, so each is resampled there first.
    BlendSettings settings = BaseSettings(layer, target, opacity);
    settings.channels = 7;
    // Declared outside the branches because the settings hold only raw pointers; the pixels must
    // last until BlendLayerLT returns.
    Kernel::CPtr<LockedBitmap> maskPixels, vectorMaskPixels;
    if (mask) {
        maskPixels = MaskInTargetSpace(*mask, OffsetTransform(target, transform, *mask), clip);
        // Without the resampled mask the blend is given up, rather than drawn unmasked.
        if (!maskPixels) return;
        // The resampled mask is exactly as large as clip and already contains the region's
        // default, hence the zero offset and zero default.
        settings.mask = BlendMask{maskPixels.get(), CPoint(0, 0), 0, layer.GetInvertMaskWhenBlending()};
    }
    if (vectorMask) {
        vectorMaskPixels = MaskInTargetSpace(*vectorMask, OffsetTransform(target, transform, *vectorMask), clip);
        if (!vectorMaskPixels) return;
        (mask ? settings.secondMask : settings.mask) = BlendMask{vectorMaskPixels.get(), CPoint(0, 0), 0, false};
    }
    BlendLayerLT(*targetBitmap, clip, *bitmap, sourceToTarget, settings, ResampleModeFor(sourceToTarget));
}

// Starts from a bitmap filled with the region's default and overwrites the pixels that land inside
// the source. A region without a bitmap gives back the plain filling; a failed allocation gives
// null.
Kernel::CPtr<LockedBitmap> MaskInTargetSpace(const CRegion& region, const O2DLtBase& targetToRegion,
                                             const CRect& clip)
{
    const LockedBitmap* source = region.GetBitmap();
    // The result takes the source's depth, so samples can be copied without rescaling.
    const int depth = source ? source->GetBitsPerPixel() : region.GetBitDepth();
    Kernel::CPtr<LockedBitmap> result = CRegion::NewMaskBitmap(clip.Width(), clip.Height(), region.GetDefaultValue(), depth);
    if (!result || !source) return result;
    for (LONG y = 0; y < clip.Height(); ++y) {
        for (LONG x = 0; x < clip.Width(); ++x) {
            // Maps pixel centres. When the mask is doubled in size, target pixels 0 and 1 land on
            // 0.25 and 0.75, and both read source pixel 0.
            O2DDblPoint p(clip.left + x + 0.5, clip.top + y + 0.5);
            targetToRegion.ApplyTo(p);
            // Floor rather than a cast: -0.3 must become -1 and be skipped, while a cast would
            // make it 0 and smear the edge pixel outwards.
            const double sx = std::floor(p.x), sy = std::floor(p.y);
            if (sx < 0 || sy < 0 || sx >= source->Width() || sy >= source->Height()) continue;
            WriteMaskSample(*result, x, y, ReadMaskSample(*source, LONG(sx), LONG(sy)));
        }
    }
    return result;
}

std::unique_ptr<CRegion> FilledRegion(const CRect& rect, int bitDepth, BYTE value)
{
    auto region = std::make_unique<CRegion>(bitDepth);
    if (!region->Create(rect, value, bitDepth)) return nullptr;
    // The default matches the filling, so the region has the same value inside and outside rect.
    region->SetDefaultValue(value);
    return region;
}

CBorrowedBitmapLayer::CBorrowedBitmapLayer(LockedBitmap* bitmap, CPoint topLeft, bool transparent)
    : m_layer(std::make_unique<CLayer>())
{
    m_layer->SetBitmap(bitmap, true);
    m_layer->SetStateFlag(3, transparent);
    m_layer->Offset(topLeft);
}

// The body runs before m_layer is destroyed, so the temporary layer has let go of the borrowed
// bitmap by the time it is deleted.
CBorrowedBitmapLayer::~CBorrowedBitmapLayer()
{
    m_layer->DetachBitmap();
}

} // namespace LayerBlend
