#pragma once
// Redrawing a document view's render cache from the document: the grey margin, the document
// in tiles and the black frame around it.
#include "src/view/render/ViewDrawState.h"

class CViewRenderCache;

// Tiles are drawn as one piece on the calling thread with a split of 1; a larger split cuts
// each direction into about that many blocks that run on TBB's threads (the view redraw
// benchmark measures both).
constexpr int kDefaultTileSplit = 4;

// The margin around the document and the frame just outside it.
constexpr COLORREF kViewMarginColour = 0x9F9F9F;
constexpr COLORREF kViewFrameColour = 0x000000;

// Draws the part of the shown document inside the invalid rectangle (everything when null)
// into the cache, tile by tile, where the cache's clip list asks for it. A tile that throws
// ends the drawing: the other tiles stop, and the error is written once to the diagnostic
// output.
void DrawDocumentInView(const ViewDrawState& state, CViewRenderCache& cache, const CRect* invalid,
                        int tileSplit = kDefaultTileSplit);
// Redraws the cache's invalid rectangles: the margin colour, the document and its frame; the
// cache is valid afterwards. Nothing without invalid rectangles.
void RedrawRenderCache(const ViewDrawState& state, CViewRenderCache& cache, int tileSplit = kDefaultTileSplit);
