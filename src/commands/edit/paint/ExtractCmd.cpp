/*
 * Hands the active layer's pixels and the selection mask to a cutout tool, then copies the tool's
 * output back over those pixels. Do first checks the layer and the tool, then begins an undo
 * record and enlarges the layer to the canvas, so that the tool works on the enlarged bitmap.
 * Leaving the tool without output trims the layer again and drops the record, while a result
 * passes it to FinishLayerPixelEdit. The tool comes from a hook shared by the whole program.
 */
#include "src/commands/edit/paint/ExtractCmd.h"

#include "src/commands/base/LayerPixelEdit.h"
#include "src/commands/layers/edit/NewLayerCmds.h"
#include "src/commands/edit/strings/EditCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoDiff.h"
#include "src/undo/records/UndoFactory.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"

IMPLEMENT_SERIAL(CExtractCmd, CCmd, VERSIONABLE_SCHEMA | 10)

ExtractCommandHooks& GetExtractCommandHooks()
{
    static ExtractCommandHooks hooks;
    return hooks;
}

std::string CExtractCmd::GetDescription(int) const { return EditCommandStrings::Text(EditCommandStrings::IDS_EXTRACTION); }

int CExtractCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer || layer->ArePixelsLocked() ||
        (document->GetEditTarget() == EditTarget::LayerPixels && !layer->IsRasterLayer()))
        return CmdResult::NothingDone;
    // An unset hook gives a null tool, which ends the command before the document is touched.
    const auto& create = GetExtractCommandHooks().createCutoutTool;
    std::unique_ptr<ICutoutTool> tool = create ? create() : nullptr;
    if (!tool) return CmdResult::NothingDone;

    // Recorded now, kept only when the cutout is applied.
    const Kernel::CPtr<CUndoDiff> record = CreateUndoRecord<CUndoDiff>(document, UndoType::Diff);
    // The record names the layer's pixels whatever the current edit target is, because the cutout
    // reads and writes the layer's own bitmap.
    if (record) record->BeginLayerEdit(layer, EditTarget::LayerPixels, -1, -1);
    const bool enlarged = document->IsEditTargetSmallerThanCanvas(*layer) &&
                          document->ExpandEditTargetToCanvas(*layer, GetPreferences().GetBackColour(EditTarget::LayerPixels));
    LockedBitmap* pixels = layer->GetBitmap();
    const CRegion* selection = document->GetSelectionRegion();
    if (selection && !selection->IsEmpty()) {
        const CRect bounds = selection->GetBounds(), place = layer->GetBounds();
        // The offset is the selection's place inside the layer: a selection starting at x = 30 in
        // a layer starting at x = 10 gives 20. The layer's bounds are read after the enlargement,
        // so they fit the bitmap passed here.
        tool->SetSourceImage(*pixels, selection->GetBitmap(), CPoint(bounds.left - place.left, bounds.top - place.top));
    } else {
        tool->SetSourceImage(*pixels, nullptr, CPoint());
    }
    // Output needs three things: the user applied the cutout, the output type is not 0, and the
    // image pointer is not null. DoImage runs first, as the other two describe its result.
    const LockedBitmap* output = tool->DoImage() && tool->GetOutputType() != 0 ? tool->GetOutputImage() : nullptr;
    if (!output) {
        if (enlarged) document->TrimLayerToContent(*layer);
        return CmdResult::Cancelled;
    }
    // The result is copied into the layer's existing bitmap; the output image still belongs to the
    // tool, which lives until Do returns.
    pixels->BitBlt(0, 0, pixels->Width(), pixels->Height(), output, 0, 0);
    // A background layer holds no transparency: it becomes an ordinary layer, so that the
    // cut-away parts show as transparent.
    if (document->IsBackgroundLayer(layer)) {
        Kernel::CPtr<CCmd> promote(new CPromoteToLayerCmd(false));
        promote->SetDocument(document);
        CmdSession(document).Execute(promote);
    }
    FinishLayerPixelEdit(*this, *document, *layer, record.get());
    return CmdResult::Done;
}
