#pragma once
// Layer blending: composites a source bitmap over a target bitmap in a blend mode, through up
// to two masks, with blend ranges, lock transparency and a channel set. Source and target may
// differ in colour model (grey, RGB in either byte order, or CMYK: source pixels are moved into
// the target's model, see ConvertBlendPixels), in depth and in having alpha. Rows are blended
// in parallel.
#include "platform/geom2d/O2DTransform.h"
#include "platform/kernel/BaseBitmap.h"
#include "platform/raster/BlendMode.h"

#include <span>

class CBlendRanges;

// A one-channel mask (8 or 16 bits) laid over the blended rectangle.
struct BlendMask {
    const Kernel::CBaseBitmap* bitmap = nullptr; // none: the mask takes no part
    CPoint offset;                               // where the blended rectangle starts in the mask
    int defaultValue = 0;                        // value outside the mask bitmap, in its own scale
    bool invert = false;
};

struct BlendSettings {
    int opacity = 255; // 0..255
    int mode = BlendMode::Normal;
    bool lockTransparency = false; // the target keeps its alpha
    BlendMask mask;
    BlendMask secondMask;
    const CBlendRanges* ranges = nullptr; // none or inactive: no ranges
    unsigned channels = 7;                // see CBlendCompositor
};

// Blends sourceRect of source into targetRect of target (equal sizes; both are clipped to
// their bitmaps and to each other). False when the formats or the mode cannot be blended.
bool BlendLayer(Kernel::CBaseBitmap& target, const CRect& targetRect, const Kernel::CBaseBitmap& source,
                const CRect& sourceRect, const BlendSettings& settings);
// The same over the whole bitmaps, both starting at (0, 0).
bool BlendLayer(Kernel::CBaseBitmap& target, const Kernel::CBaseBitmap& source, const BlendSettings& settings);

// One layer of a stack for BlendLayers, blended over the whole target, both at (0, 0).
struct BlendStackLayer {
    const Kernel::CBaseBitmap* source = nullptr;
    BlendSettings settings;
};

// Blends the layers over the target in order, giving the pixels that BlendLayer gives for
// each in turn. When every blend is one of 8-bit pixels with alpha that the row kernels do,
// each row goes through all the layers while it is in the cache, instead of one pass over
// the target per layer. False, with nothing blended, when a layer cannot be blended.
bool BlendLayers(Kernel::CBaseBitmap& target, std::span<const BlendStackLayer> layers);

// Blends source into the target through a transform that maps source pixel coordinates to
// target pixel coordinates, limited to clip (target pixels). Each target pixel takes the
// source sampled at its centre with the resampling mode (ResampleMode::Type); samples outside
// the source are transparent. Masks are laid over the target with their offsets from clip's
// top-left. False when the formats or the mode cannot be blended or the transform is not
// invertible.
bool BlendLayerLT(Kernel::CBaseBitmap& target, const CRect& clip, const Kernel::CBaseBitmap& source,
                  const O2DLtBase& transform, const BlendSettings& settings, int resampleMode = 2);
