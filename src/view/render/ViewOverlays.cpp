#include "src/view/render/ViewOverlays.h"

#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/util/paintcontext/WinPaintContext.h"
#include "src/util/region/Region.h"

#include <cmath>
#include <vector>

namespace {

constexpr int kPixelGridFromPercent = 800;
constexpr COLORREF kDashA = 0x000000;
constexpr COLORREF kDashB = 0xFFFFFF;

// Paint contexts write red first; the view's pixels are blue first.
COLORREF ForBlueFirst(COLORREF colour) { return RGB(GetBValue(colour), GetGValue(colour), GetRValue(colour)); }

// Blends a colour (0x00BBGGRR) at an opacity of 0..255 into a blue-first 32-bit pixel.
void BlendOverPixel(BYTE* pixel, COLORREF colour, unsigned opacity)
{
    const unsigned rgb[3] = {GetBValue(colour), GetGValue(colour), GetRValue(colour)};
    for (int k = 0; k < 3; ++k) pixel[k] = BYTE((pixel[k] * (255 - opacity) + rgb[k] * opacity + 127) / 255);
}

} // namespace

void DrawPixelGrid(CLayer& tile, const ViewDrawState& state, const CRect& invalid)
{
    LockedBitmap* bitmap = tile.GetBitmap();
    if (!state.document || !state.pixelGridShown || state.zoomPercent < kPixelGridFromPercent || !bitmap ||
        bitmap->GetBitsPerPixel() != 32)
        return;
    CRect docArea = state.viewToDoc.ApplyToMaxRect(invalid);
    docArea.InflateRect(1, 1);
    docArea &= state.document->GetCanvasRect();
    const CRect tileRect = tile.GetBounds() & DocRectToViewRect(docArea, state.docToView);
    if (tileRect.IsRectEmpty()) return;
    // The view columns and rows on document pixel boundaries.
    std::vector<bool> onColumn(size_t(tileRect.Width())), onRow(size_t(tileRect.Height()));
    for (LONG d = docArea.left; d <= docArea.right; ++d) {
        O2DDblPoint p(d, 0);
        state.docToView.ApplyTo(p);
        if (const LONG x = O2DRound(p.x); x >= tileRect.left && x < tileRect.right) onColumn[size_t(x - tileRect.left)] = true;
    }
    for (LONG d = docArea.top; d <= docArea.bottom; ++d) {
        O2DDblPoint p(0, d);
        state.docToView.ApplyTo(p);
        if (const LONG y = O2DRound(p.y); y >= tileRect.top && y < tileRect.bottom) onRow[size_t(y - tileRect.top)] = true;
    }
    const unsigned opacity = unsigned(state.preferences.pixelGridOpacity) * 255 / 100;
    const CPoint origin = tile.GetTopLeft();
    for (LONG y = tileRect.top; y < tileRect.bottom; ++y)
        for (LONG x = tileRect.left; x < tileRect.right; ++x)
            if (onColumn[size_t(x - tileRect.left)] || onRow[size_t(y - tileRect.top)])
                BlendOverPixel(bitmap->GetBits(CPoint(x - origin.x, y - origin.y)), state.preferences.pixelGridColour, opacity);
}

void DrawSelectionOutline(WinPaintContext& context, const ViewDrawState& state)
{
    CRegion* region = state.document ? state.document->GetSelectionRegion() : nullptr;
    if (!region || region->IsEmpty() || !state.selectionOutlineShown) return;
    const ViewDrawPreferences& p = state.preferences;
    region->Render(context, state.docToView, state.selectionDisplayMode, ForBlueFirst(p.quickMaskColour),
                   p.quickMaskOpacity, p.quickMaskInverted ? 1 : 0, state.dashPhase);
    if (state.offsetOutlineShown) {
        O2DLtGeneral shifted = O2DLtTranslate(state.offsetOutline.cx, state.offsetOutline.cy);
        shifted += state.docToView;
        region->DrawMarchingAnts(&context, kDashA, kDashB, shifted, state.dashPhase);
    }
}

const CRegion* OverlayChannelRegion(const CTavrinDoc& document, int channel)
{
    if (channel == LayerPlane::Mask) {
        const CLayer* active = document.GetActiveLayer();
        return active ? active->GetMask() : nullptr;
    }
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
    const unsigned opacity = unsigned(tinted ? state.preferences.quickMaskOpacity : 100) * 255 / 100;
    const CPoint origin = tile.GetTopLeft();
    // The overlay covers what is not selected: the more a pixel is selected, the less it shows.
    for (LONG y = 0; y < bitmap->Height(); ++y)
        for (LONG x = 0; x < bitmap->Width(); ++x) {
            O2DDblPoint p(origin.x + x + 0.5, origin.y + y + 0.5);
            state.viewToDoc.ApplyTo(p);
            const unsigned uncovered = 255u - region->GetValueAt(CPoint(LONG(std::floor(p.x)), LONG(std::floor(p.y))));
            if (uncovered) BlendOverPixel(bitmap->GetBits(CPoint(x, y)), colour, opacity * uncovered / 255);
        }
}
