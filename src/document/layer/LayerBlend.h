#pragma once
// What a layer hands to the raster library's blending when it composites itself: opacity
// bytes, masks laid over the blended area, and the one-call blends that the rendering
// operations share. Used by the rendering files of the layer and the group layer only.
#include "platform/geom2d/O2DTransform.h"
#include "platform/raster/BlendLayer.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <memory>

class CDrawObject;
class CLayer;
class CRegion;

namespace LayerBlend {

// Plain blending: percent x 255 / 100, truncated.
int OpacityByte(int percent);
// Effects drawing: percent x 2.55, rounded half away from zero.
int EffectsOpacityByte(int percent);

// The transform that takes target pixels to source pixels: translation by the target's
// top-left, then the document transform, then translation by minus the source's top-left.
O2DLtGeneral OffsetTransform(const CDrawObject& target, const O2DLtBase& transform, const CDrawObject& source);

// A region's mask laid over a blended rectangle that starts at offset in the mask bitmap.
BlendMask MaskOf(const CRegion& region, CSize offset, bool invert);

// The opacity, blend mode, blend ranges (when active), channel mask of the layer and the
// target's lock transparency; no masks.
BlendSettings BaseSettings(const CLayer& layer, const CLayer& target, int opacity);

// Blends the layer's pixels over a document rectangle of the target, through its enabled
// mask and vector mask. An enabled mask without a bitmap scales the opacity uniformly.
void BlendRect(CLayer& layer, CLayer& target, const CRect& rect, int opacity);

// Blends the layer through a transform (target document to layer document coordinates)
// into the part of the target that lies in reach (document coordinates).
void BlendTransformed(CLayer& layer, CLayer& target, const O2DLtBase& transform, const CRect& reach, int opacity,
                      bool withVectorMask);

// A one-channel bitmap of clip's size (target pixels) holding the region's values sampled
// at each pixel's centre through targetToRegion (target pixels to region pixels), the
// region's default value elsewhere. Null when it cannot be made.
Kernel::CPtr<LockedBitmap> MaskInTargetSpace(const CRegion& region, const O2DLtBase& targetToRegion,
                                             const CRect& clip);

// A region of the rectangle at the depth, filled with the value, which is also its default.
std::unique_ptr<CRegion> FilledRegion(const CRect& rect, int bitDepth, BYTE value);

// A plain layer that borrows a bitmap at a place for one render; GiveBack returns it.
class CBorrowedBitmapLayer {
public:
    CBorrowedBitmapLayer(LockedBitmap* bitmap, CPoint topLeft, bool transparent);
    ~CBorrowedBitmapLayer();
    CBorrowedBitmapLayer(const CBorrowedBitmapLayer&) = delete;
    CBorrowedBitmapLayer& operator=(const CBorrowedBitmapLayer&) = delete;
    CLayer& Get() { return *m_layer; }

private:
    std::unique_ptr<CLayer> m_layer;
};

} // namespace LayerBlend
