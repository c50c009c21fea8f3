/*
 * Runs a caller's drawing on the bitmap the document currently edits and records the difference
 * for undo. The record is begun first; then the target grows to the canvas, the mask and the
 * context are set up, the callback draws, and the target is trimmed before the record is closed
 * and the document notified. FillEditTarget takes the same path with a rectangle as its drawing.
 */
#include "src/commands/edit/paint/EditTargetPainter.h"

#include "platform/geom2d/O2DTransform.h"
#include "src/document/doc/PaintedChannels.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoDiff.h"
#include "src/undo/records/UndoFactory.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/paintcontext/WinPaintContext.h"
#include "src/util/region/Region.h"

bool PaintIntoEditTarget(CCmd& command, CTavrinDoc& document, IPaintFill& fill, const CRegion* region,
                         const PaintSettings& settings, const std::function<void(WinPaintContext&)>& paint)
{
    CLayer* layer = document.GetActiveLayer();
    if (!layer) return false;
    const int target = document.GetEditTarget();
    const Kernel::CPtr<CUndoDiff> record = CreateUndoRecord<CUndoDiff>(&document, UndoType::Diff);
    // The edit begins before the target is enlarged, so that the record starts from the layer's
    // earlier state. Without a record the paint still goes ahead, with nothing added to the
    // command.
    if (record) {
        record->BeginLayerEdit(layer, target, document.GetSelectedFilterGroup(), document.GetCurrentChannelId());
        command.AddUndoEvent(record.get());
    }
    const bool enlarged = document.IsEditTargetSmallerThanCanvas(*layer) &&
                          document.ExpandEditTargetToCanvas(*layer, GetPreferences().GetBackColour(target));
    // The bitmap and its origin are fetched after the enlargement, since growing the target can
    // change both.
    LockedBitmap* bitmap = document.GetEditBitmap();
    if (!bitmap) {
        if (enlarged) document.TrimLayerToContent(*layer);
        return false;
    }
    const CPoint origin = document.GetEditTargetBounds().TopLeft();

    // The region in the bitmap's coordinates and depth, as the paint context reads its selection
    // (its coverage has the bitmap's depth, 16 bits for 16-bit channels).
    std::unique_ptr<CRegion> mask;
    // An empty region counts as no region: the mask stays null and the paint is not limited.
    if (region && !region->IsEmpty()) {
        mask = std::make_unique<CRegion>(*region);
        // With a target origin of (-10, 5), the document point (0, 5) becomes (10, 0) in the
        // bitmap. Moving a copy leaves the caller's region in place.
        mask->Offset(CPoint(-origin.x, -origin.y));
        if (!mask->SetBitDepth(bitmap->GetBitsPerChannel() == 16 ? 16 : 8)) {
            if (enlarged) document.TrimLayerToContent(*layer);
            return false;
        }
    }
    WinPaintContext context;
    context.SetTarget(bitmap);
    context.SetFill(&fill);
    context.SetBlendMode(settings.blendMode);
    // Percent becomes 0 to 255 in whole numbers: 100 gives 255 and 50 gives 127.
    context.m_opacity = settings.opacityPercent * 255 / 100;
    context.m_lockTransparency = settings.lockTransparency;
    context.m_channelMask = int(PaintedChannels(document));
    context.m_selection = mask.get();
    context.SetAntialias(settings.antialias);
    context.SetTransform(O2DLtTranslate(-origin.x, -origin.y));
    paint(context);
    document.RenderEditedFilterMask();

    layer->InvalidateContentBounds();
    // The trim follows the invalidation, so that it does not rely on content bounds from before
    // the paint, and precedes EndLayerEdit, so that the record closes on the layer's final size.
    if (enlarged) document.TrimLayerToContent(*layer);
    if (record) record->EndLayerEdit(layer, nullptr);
    document.SetModifiedAndUpdateAll(Hint::LayerChanged);
    return true;
}

bool FillEditTarget(CCmd& command, CTavrinDoc& document, IPaintFill& fill, const CRegion* region, CRect rect,
                    const PaintSettings& settings)
{
    // The target's bounds are read once it has grown to the canvas.
    return PaintIntoEditTarget(command, document, fill, region, settings, [&](WinPaintContext& context) {
        context.FillRect(rect.IsRectEmpty() ? document.GetEditTargetBounds() : rect);
    });
}
