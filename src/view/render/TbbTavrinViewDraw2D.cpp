/*
 * Draws one block of view tiles and copies them into the cache. For each tile that meets the clip
 * list, the document is flattened in its own colour model and depth, hidden channels are dealt
 * with, and the result is laid over an 8-bit display tile holding the chequerboard or white.
 * Overlays, guides and the selection outline go on top, then the screen's colour transform. TBB
 * may run several blocks at once, so the working tiles belong to one call, while the document and
 * cache are shared.
 */
#include "src/view/render/TbbTavrinViewDraw2D.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/view/render/ViewOverlays.h"
#include "src/view/render/ViewRenderCache.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "platform/gdi/colour/CMYKMapper.h"
#include "platform/kernel/ColourOrder.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
// The channel mask that stands for the whole colour; a single channel c is named by 1 << c.
constexpr int kAllColour = 7;

// Returns null when the bitmap can't be created, which the caller must test.
std::unique_ptr<CLayer> NewTile(int colourMode, int bitsPerChannel)
{
    auto tile = std::make_unique<CLayer>();
    if (!tile->CreateBitmap(CSize(TbbTavrinViewDraw2D::kTileSize, TbbTavrinViewDraw2D::kTileSize), colourMode,
                            bitsPerChannel, true))
        return nullptr;
    return tile;
}

// Offset takes a distance, so the present corner is subtracted: from x = 100 to x = 300 it moves
// by 200.
void MoveTile(CLayer& tile, CPoint topLeft) { tile.Offset(CPoint(topLeft - tile.GetTopLeft())); }

} // namespace

namespace {

// The display tile (8-bit BGRA) through the screen's colour transform, in place.
void TransformForScreen(CLayer& tile, OndixGDI::CGDIColourTransform& transform)
{
    LockedBitmap* bitmap = tile.GetBitmap();
    // The transform call below assumes 8-bit BGR order with four samples, so a tile in another
    // format is left unchanged.
    if (!bitmap || !bitmap->HasPixels() || bitmap->GetBitsPerPixel() != 32 || bitmap->GetColourOrder() != Kernel::ColourOrder::BGR)
        return;
    transform.TransformBitmap2BGR(bitmap->GetBits(), bitmap->Width(), bitmap->Height(), bitmap->GetRowIncrement(), 8);
}

// The CMYK tile's pixels as colour, row by row, into the colour tile of the same size and depth.
void MapCmykTile(CLayer& cmykTile, CLayer& colourTile)
{
    const LockedBitmap* from = cmykTile.GetBitmap();
    LockedBitmap* to = colourTile.GetBitmap();
    OndixGDI::CCMYK_Mapper& mapper = OndixGDI::CCMYK_Mapper::Instance();
    // Only the source's size and depth are passed on, so the target must match both; the tile
    // operator creates the two with the same side and depth.
    for (int y = 0; y < from->Height(); ++y)
        mapper.CmykaToBgra(from->GetRow(y), to->GetRow(y), from->Width(), from->GetBitsPerChannel());
}

// One ink of the CMYK tile as grey levels in the colour tile, alpha kept: white where there is
// no ink, black under full ink, as that ink's plate prints.
void InkAsGrey(CLayer& cmykTile, int ink, CLayer& colourTile)
{
    const LockedBitmap* from = cmykTile.GetBitmap();
    LockedBitmap* to = colourTile.GetBitmap();
    const Kernel::PixelLayout in = from->GetLayout(), out = to->GetLayout();
    const int bps = in.BytesPerSample();
    // The largest sample value for the depth, used both to invert the ink and as opaque alpha.
    const unsigned full = bps == 1 ? 255 : 65535;
    for (int y = 0; y < from->Height(); ++y) {
        const BYTE* s = from->GetRow(y);
        BYTE* d = to->GetRow(y);
        for (int x = 0; x < from->Width(); ++x, s += in.BytesPerPixel(), d += out.BytesPerPixel()) {
            // Ink is the opposite of light: at 8 bits, ink 64 becomes level 191 and full ink 255
            // becomes 0. All three colour samples get the same level, so their order doesn't
            // matter.
            const unsigned level = full - Kernel::ReadSample(s, ink, bps);
            for (int c = 0; c < 3; ++c) Kernel::WriteSample(d, c, bps, level);
            // A source without alpha is written as fully opaque.
            Kernel::WriteSample(d, out.alphaIndex, bps, in.HasAlpha() ? Kernel::ReadSample(s, in.alphaIndex, bps) : full);
        }
    }
}

} // namespace

// Creates no tile bitmaps: one body serves many blocks, and the const call operator makes its own
// for each.
TbbTavrinViewDraw2D::TbbTavrinViewDraw2D(const ViewDrawState& state, const ChannelDisplay& channels,
                                         CViewRenderCache& cache, CLayer& cacheLayer, const CRect& documentArea,
                                         const CRect& drawingArea, const CRect& invalid)
    : m_state(state), m_channels(channels), m_cache(cache), m_cacheLayer(cacheLayer), m_documentArea(documentArea),
      m_drawingArea(drawingArea), m_invalid(invalid)
{
}

// Makes one set of tiles and reuses it for every position in the block, which saves creating
// bitmaps per tile.
void TbbTavrinViewDraw2D::operator()(const tbb::blocked_range2d<int, int>& tiles) const
{
    const CTavrinDoc& document = *m_state.document;
    std::unique_ptr<CLayer> documentTile = NewTile(document.GetColourMode(), document.GetBitsPerChannel());
    std::unique_ptr<CLayer> displayTile = NewTile(ColourMode::RGB, 8);
    std::unique_ptr<CLayer> mappedTile;
    // Only CMYK needs this in-between tile, because the display tile is RGB. It keeps the
    // document's depth; the reduction to 8 bits comes when it is rendered into the display tile.
    if (document.GetColourMode() == ColourMode::CMYK && !(mappedTile = NewTile(ColourMode::RGB, document.GetBitsPerChannel())))
        return;
    if (!documentTile || !displayTile) return;
    for (int row = tiles.rows().begin(); row != tiles.rows().end(); ++row) {
        // The grid starts at the drawing area's corner, not the document's, so tile positions
        // change with the invalid rectangle.
        const LONG y = m_drawingArea.top + kTileSize * row;
        if (y >= m_drawingArea.bottom) break;
        for (int column = tiles.cols().begin(); column != tiles.cols().end(); ++column) {
            const LONG x = m_drawingArea.left + kTileSize * column;
            if (x >= m_drawingArea.right) break;
            // All the tiles must sit at the same view position, since the drawing calls take their
            // place in the view from the tile itself.
            MoveTile(*documentTile, {x, y});
            MoveTile(*displayTile, {x, y});
            if (mappedTile) MoveTile(*mappedTile, {x, y});
            // The drawing area is one box around all the invalid rectangles, so tiles in the gaps
            // between them are skipped.
            if (m_cache.IntersectsClip(documentTile->GetBounds())) DrawTile(*documentTile, mappedTile.get(), *displayTile);
        }
    }
}

// Expects the tiles to be moved into place already. The order of the steps matters: channel
// changes work on the document's own samples, the overlays on the display colour.
void TbbTavrinViewDraw2D::DrawTile(CLayer& documentTile, CLayer* mappedTile, CLayer& displayTile) const
{
    CTavrinDoc& document = *m_state.document;
    const ViewDrawPreferences& preferences = m_state.preferences;
    const CPoint at = documentTile.GetTopLeft();
    // The tile still holds the previous position's pixels, so it is reset before anything is
    // drawn.
    documentTile.FillColour(kWhite, 0, nullptr, kAllColour);
    if (m_channels.anyColour) {
        // The squares stay fixed to the image, so scrolling by moving pixels stays right.
        displayTile.FillChequerboard(preferences.checkerColour1, preferences.checkerColour2, preferences.checkerSize,
                                     CPoint(at - m_documentArea.TopLeft()));
        // Layers are drawn through the view-to-document transform, straight at the view's scale,
        // so no full-size flattened image is needed.
        CDocumentFlattener(&document).DrawVisibleLayersTransformed(documentTile, m_state.viewToDoc, true);
        // With only channel 1 of an RGB document shown, its samples are copied into 0 and 2, which
        // makes equal, grey pixels. A CMYK tile is left alone here, as InkAsGrey reads the ink
        // below.
        if (m_channels.greyMode && !mappedTile) {
            for (int hidden : m_channels.hiddenChannels)
                documentTile.CopyChannelFrom(hidden, documentTile, m_channels.shownChannel);
        } else if (m_channels.maskMode) {
            // A hidden channel's samples become 0: no light of a colour, no ink (which white
            // packs into CMYK). One channel at a time, as 7 would name them all.
            const COLORREF absent = document.GetColourMode() == ColourMode::CMYK ? kWhite : 0;
            // Hidden channel 2 gives the mask 1 << 2 = 4, which leaves the other channels as they
            // are.
            for (int hidden : m_channels.hiddenChannels) documentTile.FillColour(absent, 0, nullptr, 1 << hidden);
        }
    } else {
        displayTile.GetBitmap()->Clear(0xFF000000 | kWhite);
    }
    // Drawn after the hidden channels are handled, so neither the copying nor the zeroing alters
    // it, and it appears even when no colour channel is shown. On a CMYK document it still goes
    // through the conversion below.
    if (CLayer* quickMask = document.GetQuickMaskLayer()) quickMask->RenderInto(documentTile, m_state.viewToDoc, true);

    // The document tile over the display tile, which is 8-bit colour whatever the document's
    // colour model and depth. A single shown ink is grey, as a single shown colour is.
    CLayer* shown = &documentTile;
    if (mappedTile) {
        if (m_channels.greyMode)
            InkAsGrey(documentTile, m_channels.shownChannel, *mappedTile);
        else
            MapCmykTile(documentTile, *mappedTile);
        shown = mappedTile;
    }
    const CRect tileRect = documentTile.GetBounds();
    // Laid over rather than copied, so the chequerboard or white shows through where the document
    // is transparent.
    shown->RenderRectInto(tileRect.left, tileRect.top, tileRect.Width(), tileRect.Height(), displayTile, tileRect.left,
                          tileRect.top);
    for (int channel : m_channels.overlayChannels)
        DrawMaskOverlay(displayTile, m_state, channel, m_channels.tintOverlays);
    // Called once for each tile drawn, on whichever thread has the block, so the function must
    // cope with calls at the same time.
    if (m_state.toolOverlay) m_state.toolOverlay(displayTile, m_state.docToView);

    // Tiles in the last row and column can reach past the drawing area; only the part inside is
    // copied to the cache.
    const CRect visible = tileRect & m_drawingArea;
    if (visible.IsRectEmpty()) return;
    DrawGridsAndGuides(displayTile, m_state, m_invalid);
    // Without a paint context the tile simply gets no outline. The edges it needs were built
    // before the tiles started.
    if (WinPaintContext* context = displayTile.GetPaintContext()) DrawSelectionOutline(*context, m_state);
    if (m_state.imageMapsShown) DrawImageMaps(displayTile, m_state);
    // Follows all the drawing, so overlays, guides and outline get the same colour transform as
    // the image.
    if (m_state.displayTransform) TransformForScreen(displayTile, *m_state.displayTransform);
    // The cache layer starts at the view's origin, so the same view coordinates serve as source
    // and target. Tiles don't overlap, so no two of them write the same pixel.
    displayTile.RenderRectInto(visible.left, visible.top, visible.Width(), visible.Height(), m_cacheLayer,
                               visible.left, visible.top);
}
