// Document thumbnails: the still picture scaled to 256 pixels, and every animation frame.
#include "src/document/flattener/DocumentFlattener.h"

#include "platform/raster/Resampler.h"
#include "platform/win/MulDiv.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"

#include <algorithm>

namespace {
Kernel::CPtr<OndixGDI::CLtBitmap> LibraryBitmapOf(const LockedBitmap& bitmap)
{
    Kernel::CPtr<OndixGDI::CLtBitmap> copy(new OndixGDI::CLtBitmap);
    return copy->CreateFromBaseBitmap(bitmap) ? copy : nullptr;
}
} // namespace

CSize CDocumentFlattener::ThumbnailSize(CSize canvas)
{
    // An empty canvas gets one pixel, so neither division below can be by zero.
    if (canvas.cx < 1 || canvas.cy < 1) return CSize(1, 1);
    // MulDiv rounds to the nearest whole number: a canvas of 1000 x 10 gives 2.56 and so a height
    // of 3. For 1000 x 1 it gives 0, which max lifts to 1.
    if (canvas.cy < canvas.cx)
        return CSize(kThumbnailSide, std::max<LONG>(1, MulDiv(kThumbnailSide, canvas.cy, canvas.cx)));
    return CSize(std::max<LONG>(1, MulDiv(kThumbnailSide, canvas.cx, canvas.cy)), kThumbnailSide);
}

// The sides are compared by cross products in 64 bits, so no ratio is rounded and large sizes
// don't overflow. For 400 x 200 in 100 x 100 the products are 40000 and 20000: the width meets its
// bound and the height becomes 100 * 200 / 400 = 50.
CSize FitKeepingAspectRatio(CSize size, CSize bounds)
{
    if (size.cx < 1 || size.cy < 1) return CSize(1, 1);
    // The side that meets its bound first decides the scale.
    if (std::int64_t(size.cx) * bounds.cy >= std::int64_t(size.cy) * bounds.cx)
        return CSize(std::max<LONG>(1, bounds.cx), std::max<LONG>(1, MulDiv(bounds.cx, size.cy, size.cx)));
    return CSize(std::max<LONG>(1, MulDiv(bounds.cy, size.cx, size.cy)), std::max<LONG>(1, bounds.cy));
}

Kernel::CPtr<OndixGDI::CLtBitmap> CDocumentFlattener::CreateThumbnail() const
{
    if (!m_document) return nullptr;
    const CSize canvas = m_document->GetSize();
    // Each axis gets its own scale, because rounding the shorter side can make the two differ
    // slightly. A canvas of 300 x 150 gives 256 x 128 and a scale of 1.171875, so thumbnail x 200
    // reads document x 234.375.
    const CSize size = ThumbnailSize(canvas);
    // Thumbnail pixels to document pixels.
    const O2DLtScale toDocument(double(canvas.cx) / size.cx, double(canvas.cy) / size.cy);
    std::unique_ptr<CLayer> picture =
        NewLayer(size, m_document->GetColourMode(), m_document->GetBitsPerChannel(), false);
    std::unique_ptr<CLayer> onWhite = NewLayer(size, ColourMode::RGB, 8, false);
    if (!picture || !onWhite) return nullptr;
    // The layers blend in the document's own colour mode and depth; only the finished small
    // picture is turned into 8-bit RGB.
    DrawVisibleLayersTransformed(*picture, toDocument, true);
    onWhite->FillColour(0xFFFFFF, 0, nullptr, 7);
    picture->RenderIntoLayer(*onWhite);
    return LibraryBitmapOf(*onWhite->GetBitmap());
}

Kernel::CPtr<OndixGDI::CLtBitmap> CDocumentFlattener::ThumbnailOfFlattened(LockedBitmap& flattened)
{
    const CSize canvas = flattened.GetSize();
    const CSize size = ThumbnailSize(canvas);
    const O2DLtScale toCanvas(double(canvas.cx) / size.cx, double(canvas.cy) / size.cy);
    // Wrapping the picture in a layer lets the layer's own rendering do the scaling. It needs no
    // document, which is why this method can be static.
    CLayer source;
    std::unique_ptr<CLayer> onWhite = NewLayer(size, ColourMode::RGB, 8, false);
    if (!onWhite || !source.SetBitmap(&flattened, true)) return nullptr;
    source.RenderInto(*onWhite, toCanvas, false);
    return LibraryBitmapOf(*onWhite->GetBitmap());
}

bool RenderDocumentThumbnail(CTavrinDoc& document, std::vector<Kernel::CPtr<OndixGDI::CLtBitmap>>& thumbnails,
                             const CSize* maximum, bool transparent)
{
    const CDocumentFlattener flattener(&document);
    const CSize canvas = document.GetSize();
    // Exceeding the maximum on one side is enough. A canvas that fits is kept at its size and
    // never enlarged.
    const bool shrink = maximum && (canvas.cx > maximum->cx || canvas.cy > maximum->cy);
    // GetNextFrame takes no argument, so the document keeps the place of the walk; the loop body
    // must not start another one.
    for (CFrame* frame = document.GetFirstFrame(); frame; frame = document.GetNextFrame()) {
        std::unique_ptr<CLayer> rendered = flattener.RenderFrameOnWhite(frame, transparent);
        // A skipped frame leaves no gap, so an index into thumbnails need not be the frame's
        // index.
        if (!rendered) continue;
        Kernel::CPtr<OndixGDI::CLtBitmap> thumbnail = LibraryBitmapOf(*rendered->GetBitmap());
        if (!thumbnail) continue;
        if (shrink) {
            const CSize fitted = FitKeepingAspectRatio(canvas, *maximum);
            thumbnail->Resize(fitted.cx, fitted.cy, ResampleMode::Bilinear);
        }
        thumbnails.push_back(thumbnail);
    }
    return true;
}
