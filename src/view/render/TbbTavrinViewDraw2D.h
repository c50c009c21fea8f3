#pragma once
// TbbTavrinViewDraw2D: the body of the tile loop that redraws a document view. Each call
// draws a block of 100 x 100 tiles: the document composited over the chequerboard, channel
// filtering, the quick-mask layer, mask overlays, the current tool's overlay and the screen
// decorations, then the finished tile into the render cache. A CMYK document's tile shows
// through the CMYK mapper. A call makes its own tile layers and only reads what it shares (the draw state, the document, the cache's clip
// list), and tiles never overlap, so blocks may run on several threads at once.
#include "src/view/render/ChannelDisplay.h"
#include "src/view/render/ViewDrawState.h"

#include <tbb/blocked_range2d.h>

class CLayer;
class CViewRenderCache;

class TbbTavrinViewDraw2D {
public:
    static constexpr int kTileSize = 100;

    // documentArea: the shown document in view pixels; drawingArea: its part being redrawn.
    TbbTavrinViewDraw2D(const ViewDrawState& state, const ChannelDisplay& channels, CViewRenderCache& cache,
                        CLayer& cacheLayer, const CRect& documentArea, const CRect& drawingArea, const CRect& invalid);

    // Rows and columns of tiles.
    void operator()(const tbb::blocked_range2d<int, int>& tiles) const;

private:
    // mappedTile: for a CMYK document, a colour tile of its depth that the composite is mapped into.
    void DrawTile(CLayer& documentTile, CLayer* mappedTile, CLayer& displayTile) const;

    const ViewDrawState& m_state;
    const ChannelDisplay& m_channels;
    CViewRenderCache& m_cache;
    CLayer& m_cacheLayer;
    CRect m_documentArea;
    CRect m_drawingArea;
    CRect m_invalid;
};
