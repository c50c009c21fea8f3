/*
 * Extends the clone tool so that a stroke is healed into the layer instead of copied. The tool
 * paints with one of two brushes, clone or pattern; SetUsePattern swaps them, and m_usePattern
 * tells the other methods which one is in the slot, and so whether pointer events go the clone
 * tool's way or the plain brush's. MergeStrokeLayer then splits the stroke into opaque paint and a
 * coverage mask and gives both to HealRegion with the colours to follow.
 */
#include "src/tools/brush/ScratchRemoverMt.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/raster/RasterMemoryBitmap.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/layer/Layer.h"
#include "src/drawingengine/viruv/PatternBrush.h"
#include "platform/raster/filters/Heal.h"
#include "src/galleries/patterns/PatternManager.h"
#include "src/settings/RegistryKeys.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/brush/BrushToolStrings.h"

namespace {

constexpr int kSrControls[] = {0, int(ID_SCRATCH_USE_PATTERN), int(ID_SCRATCH_PATTERN_SWATCH), int(ID_BRUSH_BAR_GAP),
                               0, int(ID_CLONE_ALIGNED), int(ID_BRUSH_USE_ALL_LAYERS)};

// A layer of the rectangle's size at its place, in the document's format.
std::unique_ptr<CLayer> SrLayerAt(const CTavrinDoc& document, const CRect& rect, bool transparent)
{
    auto layer = std::make_unique<CLayer>();
    if (!layer->CreateBitmap(rect.Size(), document.GetColourMode(), document.GetBitsPerChannel(), transparent))
        return nullptr;
    layer->MoveTo(rect.TopLeft());
    return layer;
}

// Moves the alpha of a bitmap into one grey sample of the same depth per pixel, leaving the
// bitmap opaque.
bool SrTakeAlpha(Kernel::CBaseBitmap& bitmap, CRasterMemoryBitmap& alpha)
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    const int bytes = layout.BytesPerSample();
    if (layout.alphaIndex < 0 || !alpha.Create(bitmap.Width(), bitmap.Height(), bytes * 8, Kernel::ColourOrder::Grey, 0))
        return false;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            BYTE* pixel = bitmap.GetBits(CPoint(x, y));
            Kernel::WriteSample(alpha.GetBits(CPoint(x, y)), 0, bytes, Kernel::ReadSample(pixel, layout.alphaIndex, bytes));
            // The read above must come first, as this overwrites the alpha: in an 8-bit pixel 128
            // goes to the mask and 255 stays behind.
            Kernel::WriteSample(pixel, layout.alphaIndex, bytes, bytes == 1 ? 255 : 65535);
        }
    return true;
}

} // namespace

CScratchRemoverMt::CScratchRemoverMt(int commandId)
    : CCloneMt(commandId, {kSectionScratchRemover.id, BrushToolStrings::ScratchRemoverUndo,
                           BrushToolStrings::ScratchRemoverFile})
{
}

CScratchRemoverMt::~CScratchRemoverMt() = default;

void CScratchRemoverMt::SetUsePattern(bool on)
{
    // Swapping during a stroke would take away the brush that is painting, so the call is ignored
    // then.
    if (on == m_usePattern || IsTracking()) return;
    VirUVBrushTip* tip = GetBrushTip();
    if (on) {
        if (!m_pattern) m_pattern = GetPatternManager().GetFirstPattern().get();
        auto pattern = std::make_unique<CPatternBrush>(tip);
        pattern->SetPattern(m_pattern.get());
        pattern->SetAligned(GetAligned());
        m_spareBrush = ReplaceBrush(std::move(pattern));
    } else {
        // The tip may have been changed while the clone brush was out, so it gets the current one
        // before it returns. The pattern brush that ReplaceBrush hands back is dropped; m_pattern
        // keeps the pattern for the next switch.
        m_spareBrush->SetBrushTip(tip);
        ReplaceBrush(std::move(m_spareBrush));
    }
    m_usePattern = on;
}

void CScratchRemoverMt::SetPattern(Kernel::CBaseBitmap* pattern)
{
    m_pattern = pattern;
    // The cast holds because m_usePattern is true only while a CPatternBrush is in the slot.
    if (m_usePattern) static_cast<CPatternBrush&>(*GetBrush()).SetPattern(pattern);
}

void CScratchRemoverMt::SetAligned(bool aligned)
{
    // The base takes the value in both modes, and SetUsePattern passes it to a pattern brush made
    // later.
    CCloneMt::SetAligned(aligned);
    if (m_usePattern) static_cast<CPatternBrush&>(*GetBrush()).SetAligned(aligned);
}

void CScratchRemoverMt::FillContextToolbar()
{
    AddBarControls(*this, kTipControls);
    AddBarControls(*this, kSrControls);
}

bool CScratchRemoverMt::CreateContextControl(XTPCreateControlRequest* request)
{
    return CreatePatternSwatch(request, ID_SCRATCH_PATTERN_SWATCH) || CCloneMt::CreateContextControl(request);
}

bool CScratchRemoverMt::CannotPaint(const CTavrinDoc& document) const
{
    return document.GetEditTarget() != EditTarget::LayerPixels || CCloneMt::CannotPaint(document);
}

void CScratchRemoverMt::OnHover(UINT flags, CPoint point)
{
    if (m_usePattern) CBrushMt::OnHover(flags, point);
    else CCloneMt::OnHover(flags, point);
}

void CScratchRemoverMt::BeginTracking(UINT flags, CPoint point)
{
    // A pattern needs no pickup point, so the clone tool's handling is bypassed.
    if (m_usePattern) CBrushMt::BeginTracking(flags, point);
    else CCloneMt::BeginTracking(flags, point);
}

void CScratchRemoverMt::MergeStrokeLayer(CTavrinDoc& document, CLayer& layer, CLayer& strokeLayer, const CRect& dirty)
{
    const CRect bounds = layer.GetBounds();
    const CRect area = dirty & bounds;
    LockedBitmap* pixels = layer.GetBitmap();
    if (area.IsRectEmpty() || !pixels || !strokeLayer.GetBitmap()) return;
    // Document coordinates become bitmap ones: with the layer at (100, 50) and the area at (120,
    // 60), inLayer starts at (20, 10).
    const CRect inLayer = area - bounds.TopLeft();
    const CRect local(CPoint(0, 0), area.Size());
    // The colours the heal follows: the layer's, or the visible layers' over white, drawn for
    // the stroke's area and the ring of pixels around it.
    std::unique_ptr<CLayer> merged;
    const Kernel::CBaseBitmap* base = pixels;
    CRect baseRect = inLayer;
    if (GetUseAllLayers()) {
        CRect reach = area;
        reach.InflateRect(1, 1);
        // An area starting at x = 120 gives a reach from 119 and a baseRect from 1; at the layer's
        // left edge the ring is cut off and baseRect starts at 0.
        reach &= bounds;
        merged = SrLayerAt(document, reach, false);
        if (!merged) return;
        merged->FillColour(0xFFFFFF, 100, nullptr, 7);
        CDocumentFlattener(&document).DrawVisibleLayers(*merged);
        base = merged->GetBitmap();
        baseRect = area - reach.TopLeft();
    }
    // The weight: the stroke's coverage (its opacity and the selection included). The detail:
    // the stroke's own paint at full strength, so that the heal's boundary compares the colours
    // around the stroke with the paint beside them, not with paint already mixed into them.
    std::unique_ptr<CLayer> painted = SrLayerAt(document, area, true);
    // Failures up to the heal return before the layer's pixels are touched, so the stroke is then
    // left out as a whole.
    if (!painted) return;
    strokeLayer.RenderRectInto(area.left, area.top, area.Width(), area.Height(), *painted, area.left, area.top);
    CRasterMemoryBitmap mask;
    if (!SrTakeAlpha(*painted->GetBitmap(), mask)) return;
    OndixRaster::HealRegion(*pixels, inLayer, *base, baseRect, *painted->GetBitmap(), local, &mask, local);
}
