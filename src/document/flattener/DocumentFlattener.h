#pragma once
// CDocumentFlattener: the picture as the user sees it, without a view. It composites the
// document's visible top-level layers, bottom first, through the layers' own rendering onto
// temporary layers: flattened bitmaps, merged copies, animation frames, thumbnails, the
// bitmaps that sampling and flood operations read, and averaged colour samples. It keeps no
// state beyond the document and is made on the stack for each use; every operation does
// nothing (or answers null, zero or false) without a document.
#include "platform/gdi/Bitmap.h"
#include "platform/geom2d/O2DTransform.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <memory>
#include <vector>

class CFrame;
class CLayer;
class CTavrinDoc;

class CDocumentFlattener {
public:
    // The longer side of a document thumbnail.
    static constexpr int kThumbnailSide = 256;

    explicit CDocumentFlattener(CTavrinDoc* document) : m_document(document) {}

    // Top-level layers that are visible by their own flag and not clipped to the layer below
    // (a clipped layer is drawn by its clipping base).
    void DrawVisibleLayers(CLayer& target) const;
    // The same through a transform from the target's document coordinates to the document's.
    void DrawVisibleLayersTransformed(CLayer& target, const O2DLtBase& transform, bool withAttachment) const;
    // The visible layers as they are in the frame; the current frame is applied again after.
    void DrawFrame(CFrame* frame, CLayer* target, const O2DLtBase& transform) const;

    // A canvas-sized transparent bitmap in the document's format with the layers on it.
    Kernel::CPtr<LockedBitmap> FlattenToBitmap() const;
    // The layers over white (alpha 0 where nothing covers when transparent), in the
    // document's format or converted to 8-bit RGB.
    Kernel::CPtr<LockedBitmap> FlattenOnWhite(bool transparent, bool convertToRGB8) const;
    // An area of the canvas on opaque white in 8-bit RGB, scaled to the size (a smaller size
    // samples the layers down, so that only the pixels asked for are ever made).
    Kernel::CPtr<LockedBitmap> FlattenAreaOnWhite(const CRect& area, CSize size) const;
    // The layers, composited over the destination's area, blended into it through the
    // document's selection.
    void DrawMergedInto(CLayer& destination) const;
    // A new canvas-sized 8-bit RGB layer showing the frame over white.
    std::unique_ptr<CLayer> RenderFrameOnWhite(CFrame* frame, bool transparent) const;

    // The whole document on opaque white, its longer side kThumbnailSide pixels.
    Kernel::CPtr<OndixGDI::CLtBitmap> CreateThumbnail() const;
    // The same thumbnail reduced from the picture FlattenOnWhite(true, true) made, for a caller
    // that has it already: the layers and their effects are not drawn a second time.
    static Kernel::CPtr<OndixGDI::CLtBitmap> ThumbnailOfFlattened(LockedBitmap& flattened);
    // The thumbnail size of a canvas: the longer side 256, the other scaled (at least 1).
    static CSize ThumbnailSize(CSize canvas);

    // What sampling and flood operations read: the edited mask, the flattened picture when
    // merged, the active layer's own bitmap when it covers the canvas exactly, else a
    // canvas-sized copy of the active layer.
    Kernel::CPtr<LockedBitmap> GetSourceBitmap(bool merged) const;
    // A canvas-sized one-channel copy of the edited mask, its default value around it.
    Kernel::CPtr<LockedBitmap> CopyEditTargetToCanvas() const;
    // A canvas-sized copy of the layer's pixels in the document's format, white (alpha 0) around.
    Kernel::CPtr<LockedBitmap> CopyLayerToCanvas(const CLayer* layer) const;

    // The average of the n x n square of the composite centred on the point, as
    // CLayer::GetPixelAt packs a pixel; 0 for n below 1 or no visible layer.
    DWORD SampleMergedColour(CPoint point, int n) const;
    // The same over the visible layers below the active one in its own list.
    DWORD SampleColourBelowActive(CPoint point, int n) const;

private:
    // A new layer of the size in a colour mode and depth, at the origin; null on failure.
    static std::unique_ptr<CLayer> NewLayer(CSize size, int colourMode, int bitsPerChannel, bool transparent);
    std::unique_ptr<CLayer> NewCanvasLayer(bool transparent) const;
    // The canvas of a colour document holding the pixels of its only drawn layer, when that
    // layer draws as those pixels themselves (opaque, covering the canvas, nothing changing
    // them); null otherwise. The copy is what drawing the layer over any canvas gives, made
    // without filling or blending.
    Kernel::CPtr<LockedBitmap> CopyOfSoleOpaqueLayer() const;
    DWORD AverageOf(const CLayer& square, int n) const;
    std::unique_ptr<CLayer> NewSampleSquare(CPoint point, int n) const;

    CTavrinDoc* m_document;
};

// Every animation frame rendered over white as a library bitmap, first to last, each fitted
// into the maximum size (when given and the canvas exceeds it) with its aspect ratio kept.
// Frames that cannot be rendered are skipped. Always true.
bool RenderDocumentThumbnail(CTavrinDoc& document, std::vector<Kernel::CPtr<OndixGDI::CLtBitmap>>& thumbnails,
                             const CSize* maximum, bool transparent);

// The largest size with the aspect ratio of size that fits into bounds (each side at least 1).
CSize FitKeepingAspectRatio(CSize size, CSize bounds);
