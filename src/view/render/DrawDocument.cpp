/*
 * Repaints the invalid part of a view's cached bitmap. RedrawRenderCache lays down the margin
 * colour, has DrawDocumentInView paint the document over it, adds the frame and only then marks
 * the cache valid. DrawDocumentInView fills the layers' lazy caches on the calling thread, settles
 * the channel display once, and hands a grid of tiles to TBB. The tiles share the document and the
 * cache's bitmap, but each writes its own rectangle of that bitmap.
 */
#include "src/view/render/DrawDocument.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/document/layer/Layer.h"
#include "src/document/layer/Visitor.h"
#include "src/util/region/Region.h"
#include "src/view/render/ChannelDisplay.h"
#include "src/view/render/TbbTavrinViewDraw2D.h"
#include "src/view/render/ViewRenderCache.h"

#include "platform/win/Debug.h"

#include <tbb/parallel_for.h>
#include <tbb/task_group.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace {

// Builds the caches that layers fill on first use (content bounds, region places, vector
// masks), so that tiles drawn at once only read them.
class CPrepareCachesVisitor : public CVisitor {
public:
    // The getters' results are dropped: they are called for the values they store on first use. A
    // mask or height map may be null.
    int VisitLayer(CLayer& layer) override
    {
        layer.GetEffectsBounds();
        layer.RecalcContentBounds();
        for (const CRegion* region : {layer.GetMask(), layer.GetHeightMap()})
            if (region) region->GetBounds();
        if (layer.IsVectorMaskEnabled())
            if (const CRegion* region = layer.GetVectorMaskRegion()) region->GetBounds();
        return 0;
    }
};

// Must finish before the parallel loop starts, or two tiles could fill the same cache at once. The
// quick mask is visited by itself because DrawTile renders it by a call of its own, and the
// selection's edges are built here for the outline.
void PrepareCaches(CTavrinDoc& document)
{
    CPrepareCachesVisitor visitor;
    document.AcceptVisitor(visitor);
    if (CLayer* quickMask = document.GetQuickMaskLayer()) visitor.VisitLayer(*quickMask);
    if (CRegion* selection = document.GetSelectionRegion()) {
        selection->UpdateEdges();
        selection->GetBounds();
    }
}

// Tiles per block in one direction, never below 1. With a split of 4, 10 tiles give 2.5, rounded
// to 3, and 1 tile gives 0.25, raised from 0 to 1. A split of 1 gives the whole count, so the
// range is not divided.
int Grain(int count, int split) { return std::max(1, int(std::lround(double(count) / std::max(1, split)))); }

// Paints a rectangle of the cache's pixels with an opaque colour (0x00BBGGRR).
void FillCache(CViewRenderCache& cache, const CRect& rect, COLORREF colour)
{
    const CRect area = rect & cache.GetBitmap()->GetBounds();
    if (!area.IsRectEmpty()) cache.GetBitmap()->Clear(0xFF000000 | colour, &area);
}

} // namespace

void DrawDocumentInView(const ViewDrawState& state, CViewRenderCache& cache, const CRect* invalid, int tileSplit)
{
    if (!state.document) return;
    const CRect documentArea = DocRectToViewRect(ShownDocumentRect(state), state.docToView);
    const CRect bounds = invalid ? *invalid : cache.GetBitmap()->GetBounds();
    // Limited to the bitmap as well, since the caller's invalid rectangle may reach past it.
    const CRect drawingArea = documentArea & bounds & cache.GetBitmap()->GetBounds();
    if (drawingArea.IsRectEmpty()) return;

    PrepareCaches(*state.document);
    const ChannelDisplay channels =
        ChannelDisplay::For(*state.document, state.shownChannels, state.preferences.channelsInColour);
    // The cache's pixels as a layer at the view's origin: the target of every finished tile.
    CLayer cacheLayer;
    if (!cacheLayer.SetBitmap(cache.GetBitmap(), true)) return;
    const int size = TbbTavrinViewDraw2D::kTileSize;
    // Rounded up so that a partly filled last tile is counted: a height of 250 with a tile side of
    // 100 would give 3 rows.
    const int rows = (drawingArea.Height() + size - 1) / size;
    const int columns = (drawingArea.Width() + size - 1) / size;
    const TbbTavrinViewDraw2D body(state, channels, cache, cacheLayer, documentArea, drawingArea, bounds);
    tbb::task_group_context context(tbb::task_group_context::bound);
    try {
        tbb::parallel_for(tbb::blocked_range2d<int, int>(0, rows, Grain(rows, tileSplit), 0, columns,
                                                         Grain(columns, tileSplit)),
                          body, tbb::auto_partitioner(), context);
    } catch (const std::exception& error) {
        // The first tile that failed cancelled the others: this paint draws no more tiles.
        OutputDebugString(std::string("Drawing the document view stopped: ") + error.what() + "\n");
    }
    // The bitmap belongs to the cache, so it is taken off the local layer before that layer is
    // destroyed. The catch above lets a failed drawing reach this line too.
    cacheLayer.DetachBitmap();
}

void RedrawRenderCache(const ViewDrawState& state, CViewRenderCache& cache, int tileSplit)
{
    if (!cache.HasInvalid()) return;
    const CRect invalid = cache.GetInvalidBounds();
    cache.EraseInvalid();
    for (const CRect& rect : cache.GetClipList()) FillCache(cache, rect, kViewMarginColour);
    DrawDocumentInView(state, cache, &invalid, tileSplit);
    if (state.document) {
        // Grown by one pixel so that the frame lies outside the image: a document from 10 to 110
        // gives a frame from 9 to 111, whose edges fill pixels 9 and 110. Cutting each edge by the
        // clip list leaves valid pixels alone.
        CRect frame = DocRectToViewRect(ShownDocumentRect(state), state.docToView);
        frame.InflateRect(1, 1);
        for (const CRect& edge : {CRect(frame.left, frame.top, frame.right, frame.top + 1),
                                  CRect(frame.left, frame.bottom - 1, frame.right, frame.bottom),
                                  CRect(frame.left, frame.top, frame.left + 1, frame.bottom),
                                  CRect(frame.right - 1, frame.top, frame.right, frame.bottom)})
            for (const CRect& rect : cache.GetClipList()) FillCache(cache, edge & rect, kViewFrameColour);
    }
    // Comes last, as the tiles and the frame still consult the clip list.
    cache.ValidateAll();
}
