#pragma once
// What a document view draws over the composited picture, tile by tile and into its render
// cache: the pixel grid, the snap grid, the guides, the selection outline (marching dashes or an overlay), the hotspots, and the mask
// and alpha channels shown as overlays. Each draws in view pixels through the transforms of
// the draw state; a tile layer's pixels are at its place in view pixels.
#include "src/view/render/ViewDrawState.h"

#include <vector>

class CLayer;
class CRegion;
class CSnapGrid;
class CViewRenderCache;
class WinPaintContext;

// Makes a grid the one-pixel grid: lines one document pixel apart in the preferences' colour
// and opacity (an opacity outside 0 to 100 reads as 100).
void ConfigurePixelGrid(CSnapGrid& grid, const ViewDrawPreferences& preferences);
// The view's grids and guides over the part of the canvas the invalid rectangle (view pixels)
// shows: the one-pixel grid from a zoom of 800 %, the snap grid when shown, then the
// document's guides in red while the view shows them.
void DrawGridsAndGuides(CLayer& tile, const ViewDrawState& state, const CRect& invalid);
// The document's selection outline in the view's display mode (and its shifted copy), into a
// paint context whose target is 32-bit and blue first.
void DrawSelectionOutline(WinPaintContext& context, const ViewDrawState& state);
// One step of the dashes' march: the selection's marching dashes (and its shifted copy) drawn
// again over the cache at the state's phase, and nothing else; answers rectangles (view
// pixels) covering every pixel it drew, which are all the window needs to show again: row by
// row, left to right, those of a row as high as it, none touching the next in its row (a
// region's bands). The runs and rectangles are worked out once and kept in the cache for the
// next steps. Nothing while the view shows the selection another way.
std::vector<CRect> MarchSelectionOutline(CViewRenderCache& cache, const ViewDrawState& state);
// The document's hotspots tinted over the tile, in their order.
void DrawImageMaps(CLayer& tile, const ViewDrawState& state);
// A mask channel shown over the tile (-2 the active layer's mask, else a stored alpha
// channel): opaque black where nothing is selected, or tinted with the quick-mask colour at
// its opacity.
void DrawMaskOverlay(CLayer& tile, const ViewDrawState& state, int channel, bool tinted);
// The region a shown overlay channel stands for, or null.
const CRegion* OverlayChannelRegion(const CTavrinDoc& document, int channel);
