/*
 * Draws over the composited picture: grids and guides, hotspots and mask channels into a tile, and
 * the selection outline into a paint context or the render cache. Grids, guides and hotspots are
 * drawn in document pixels, by putting the document-to-view transform in front of the tile
 * context's own and restoring that afterwards. Mask overlays go the other way and look up the
 * document pixel under each tile pixel. The outline's march works out its runs of pixels once,
 * keeps them in the cache, and repaints them at a new phase until the selection's placement
 * changes or the cache drops them.
 */
#include "src/view/render/ViewOverlays.h"

#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/imagemaps/ImageMap.h"
#include "src/document/imagemaps/ImageMapList.h"
#include "src/document/layer/Layer.h"
#include "src/util/paintcontext/WinPaintContext.h"
#include "src/util/region/MarchingAnts.h"
#include "src/util/region/Region.h"
#include "src/view/render/ViewRenderCache.h"
#include "src/view/grid/SnapGrid.h"

#include <cmath>
#include <vector>

namespace {

constexpr int kPixelGridFromPercent = 800;
constexpr COLORREF kDashA = 0x000000;
constexpr COLORREF kDashB = 0xFFFFFF;
// The cells of the area a step of the march shows (in each, the columns its runs take over the
// cell's rows): smaller cells show less of the picture again, in more pieces.
constexpr int kMarchCell = 32;

// Blends a colour (0x00BBGGRR) at an opacity of 0..255 into a blue-first 32-bit pixel.
void BlendOverPixel(BYTE* pixel, COLORREF colour, unsigned opacity)
{
    // Blue comes first to match the byte order of the pixel; the loop leaves the fourth byte,
    // alpha, as it was.
    const unsigned rgb[3] = {GetBValue(colour), GetGValue(colour), GetRValue(colour)};
    // Adding 127 rounds to the nearest value: black at opacity 128 over 200 gives (200 * 127 +
    // 127) / 255 = 100.
    for (int k = 0; k < 3; ++k) pixel[k] = BYTE((pixel[k] * (255 - opacity) + rgb[k] * opacity + 127) / 255);
}

// The selection's shifted copy in view pixels.
O2DLtGeneral ShiftedOutlineTransform(const ViewDrawState& state)
{
    // The shift is in document pixels and applied before the view transform, so it grows with the
    // zoom: a shift of 3 is 6 view pixels at 200 %.
    O2DLtGeneral shifted = O2DLtTranslate(state.offsetOutline.cx, state.offsetOutline.cy);
    shifted += state.docToView;
    return shifted;
}

// The runs of the selection's dashes and of its shifted copy inside the clip (view pixels).
KeptDashes SelectionDashes(CRegion& region, const ViewDrawState& state, const CRect& clip)
{
    // The transform and shift are stored beside the runs because MarchSelectionOutline compares
    // them with the state to decide whether the runs still fit.
    KeptDashes dashes{&region, state.docToView, state.offsetOutlineShown, state.offsetOutline, {}, {}};
    dashes.runs = MarchingAntsRuns(region, state.docToView, clip);
    if (state.offsetOutlineShown) {
        const std::vector<CRect> shifted = MarchingAntsRuns(region, ShiftedOutlineTransform(state), clip);
        dashes.runs.insert(dashes.runs.end(), shifted.begin(), shifted.end());
    }
    // The cover is made after both sets of runs are joined, so one list of rectangles takes in the
    // outline and its shifted copy.
    dashes.cover = CoverRuns(dashes.runs, kMarchCell);
    return dashes;
}

} // namespace

void ConfigurePixelGrid(CSnapGrid& grid, const ViewDrawPreferences& preferences)
{
    grid.SetSpacing(1, 1);
    grid.SetSubdivisions(1, 1);
    grid.SetColour(preferences.pixelGridColour);
    const int opacity = preferences.pixelGridOpacity;
    // An opacity out of range on either side becomes fully opaque rather than the nearest limit:
    // -1 gives 100, not 0.
    grid.SetOpacity(opacity < 0 || opacity > 100 ? 100 : opacity);
    grid.SetStyle(CSnapGrid::kStyleLines);
}

void DrawGridsAndGuides(CLayer& tile, const ViewDrawState& state, const CRect& invalid)
{
    LockedBitmap* bitmap = tile.GetBitmap();
    const CRect shown = invalid & tile.GetBounds();
    if (!state.document || !bitmap || bitmap->GetBitsPerPixel() != 32 || shown.IsRectEmpty()) return;
    // The canvas part (document pixels) the invalid part of the tile shows.
    CRect docArea = state.viewToDoc.ApplyToMaxRect(shown);
    // The extra document pixel on each side takes in lines on the border of the area; the canvas
    // clip after it keeps grids and guides from running into the margin.
    docArea.InflateRect(1, 1);
    docArea &= state.document->GetCanvasRect();
    WinPaintContext* context = docArea.IsRectEmpty() ? nullptr : tile.GetPaintContext();
    if (!context) return;
    // The context draws from document pixels meanwhile.
    O2DLtGeneral docToTile = state.docToView;
    // A point goes through the view transform first and then through the context's own, which
    // brings it to the tile's pixels.
    docToTile += context->GetTransform();
    const O2DLtGeneral before = context->SetTransform(docToTile);
    if (state.pixelGrid && state.zoomPercent >= kPixelGridFromPercent) state.pixelGrid->Draw(*context, docArea, true);
    if (state.snapGrid) state.snapGrid->Draw(*context, docArea, true);
    if (state.guidesShown)
        for (bool vertical : {true, false}) state.document->GetGuides(vertical).Draw(*context, docArea);
    // The context belongs to the tile, so whatever draws through it next must find its former
    // transform.
    context->SetTransform(before);
}

void DrawSelectionOutline(WinPaintContext& context, const ViewDrawState& state)
{
    CRegion* region = state.document ? state.document->GetSelectionRegion() : nullptr;
    if (!region || region->IsEmpty() || !state.selectionOutlineShown) return;
    const ViewDrawPreferences& p = state.preferences;
    region->Render(context, state.docToView, state.selectionDisplayMode, p.quickMaskColour,
                   p.quickMaskOpacity, p.quickMaskInverted ? 1 : 0, state.dashPhase);
    // The shifted copy is drawn as dashes in whichever display mode the selection itself is shown.
    if (state.offsetOutlineShown)
        region->DrawMarchingAnts(&context, kDashA, kDashB, ShiftedOutlineTransform(state), state.dashPhase);
}

std::vector<CRect> MarchSelectionOutline(CViewRenderCache& cache, const ViewDrawState& state)
{
    CRegion* region = state.document ? state.document->GetSelectionRegion() : nullptr;
    if (!region || region->IsEmpty() || !state.selectionOutlineShown || state.selectionDisplayMode != 0) return {};
    // The kept runs are reused while region, transform and shift are the same. The region is
    // compared by address, so a selection edited in place is noticed only because invalidating or
    // scrolling the cache has dropped the dashes.
    const KeptDashes* dashes = cache.GetKeptDashes();
    if (!dashes || dashes->region != region || !(dashes->docToView == state.docToView) ||
        dashes->shiftShown != state.offsetOutlineShown || dashes->shift != state.offsetOutline)
        dashes = &cache.KeepDashes(SelectionDashes(*region, state, cache.GetBitmap()->GetBounds()));
    // Between two steps only the phase differs, so the same runs are painted again with their
    // colours moved along.
    DrawMarchingAntsRuns(*cache.GetBitmap(), CPoint(0, 0), dashes->runs, kDashA, kDashB, state.dashPhase);
    return dashes->cover;
}

void DrawImageMaps(CLayer& tile, const ViewDrawState& state)
{
    WinPaintContext* context = state.document ? tile.GetPaintContext() : nullptr;
    if (!context) return;
    const CImageMapList& maps = GetImageMaps(*state.document);
    O2DLtGeneral docToTile = state.docToView;
    docToTile += context->GetTransform();
    const O2DLtGeneral before = context->SetTransform(docToTile);
    for (int i = 0; i < maps.GetImageMapCount(); ++i)
        if (const CImageMap* map = maps.GetImageMap(i)) map->Draw(*context);
    context->SetTransform(before);
}

const CRegion* OverlayChannelRegion(const CTavrinDoc& document, int channel)
{
    if (channel == LayerPlane::Mask) {
        const CLayer* active = document.GetActiveLayer();
        return active ? active->GetMask() : nullptr;
    }
    // A colour channel's id gives null here, which DrawMaskOverlay takes as nothing to draw.
    if (!CTavrinDoc::IsAlphaChannelId(channel)) return nullptr;
    const CSelectionChannel* stored = document.FindChannelById(channel);
    return stored ? stored->GetRegion() : nullptr;
}

void DrawMaskOverlay(CLayer& tile, const ViewDrawState& state, int channel, bool tinted)
{
    const CRegion* region = state.document ? OverlayChannelRegion(*state.document, channel) : nullptr;
    LockedBitmap* bitmap = tile.GetBitmap();
    if (!region || !bitmap || bitmap->GetBitsPerPixel() != 32) return;
    const COLORREF colour = tinted ? state.preferences.quickMaskColour : 0x000000;
    // Percent becomes 0 to 255, rounded down: 50 % is 127.
    const unsigned opacity = unsigned(tinted ? state.preferences.quickMaskOpacity : 100) * 255 / 100;
    const CPoint origin = tile.GetTopLeft();
    // The overlay covers what is not selected: the more a pixel is selected, the less it shows.
    for (LONG y = 0; y < bitmap->Height(); ++y)
        for (LONG x = 0; x < bitmap->Width(); ++x) {
            // The centre of the pixel is mapped, not its corner. At 800 %, view pixels 0 to 7 map
            // to 0.0625 to 0.9375 and so all read document pixel 0.
            O2DDblPoint p(origin.x + x + 0.5, origin.y + y + 0.5);
            state.viewToDoc.ApplyTo(p);
            // Floor, unlike a plain cast, puts -0.3 in pixel -1 instead of 0. A selection value of
            // 200 leaves 55 uncovered, which at opacity 127 blends the colour at 127 * 55 / 255 =
            // 27.
            const unsigned uncovered = 255u - region->GetValueAt(CPoint(LONG(std::floor(p.x)), LONG(std::floor(p.y))));
            if (uncovered) BlendOverPixel(bitmap->GetBits(CPoint(x, y)), colour, opacity * uncovered / 255);
        }
}
