/*
 * Renders a Calculations layer into the pixels of the active layer. When interactive, Do first
 * calls ChooseParams, which lets the installed dialog edit a temporary preview layer and copies
 * its parameters into m_params if accepted. Do then builds a second such layer from m_params and
 * renders it between the start and the end of an undo record. Both paths hold a
 * CanvasWideEditTarget, because a layer smaller than the canvas has to be enlarged for the result
 * and trimmed again afterwards.
 */
#include "src/commands/image/colour/CalculationsCmd.h"

#include "platform/geom2d/O2DTransform.h"
#include "platform/raster/filters/OwnParams.h"
#include "platform/schema/OCFF.h"
#include "src/commands/image/strings/ImageCommandStrings.h"
#include "src/document/calculations/CalculationsAdjustmentLayer.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoDiff.h"
#include "src/undo/records/UndoFactory.h"
#include "src/util/region/Region.h"

IMPLEMENT_SERIAL(CalculationsCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {

// A Calculations layer over the document with the parameters: normal blend at full opacity,
// limited to the selection when something is selected.
std::unique_ptr<CCalculationsAdjustmentLayer> MakeCalculationsLayer(CTavrinDoc& document,
                                                                    std::unique_ptr<CFilterParams> params)
{
    auto layer = std::make_unique<CCalculationsAdjustmentLayer>();
    layer->SetDocument(&document);
    layer->SetParams(std::move(params));
    layer->SetBlendMode(0);
    layer->SetOpacity(100);
    // The mask is a copy, so the layer owns it and the document's selection is left untouched.
    if (const CRegion* selection = document.GetSelectionRegion(); selection && !selection->IsEmpty())
        layer->SetMask(std::make_unique<CRegion>(*selection));
    return layer;
}

// Grows the layer's edit target to the canvas while it lives, and trims it back after.
class CanvasWideEditTarget {
public:
    CanvasWideEditTarget(CTavrinDoc& document, CLayer& layer) : m_document(document), m_layer(layer)
    {
        // The flag is set only when the layer was too small and the expansion worked, so the
        // destructor trims only a layer that was grown here.
        m_grown = document.IsEditTargetSmallerThanCanvas(layer) &&
                  document.ExpandEditTargetToCanvas(layer, GetPreferences().GetBackColour(EditTarget::LayerPixels));
    }
    ~CanvasWideEditTarget()
    {
        if (m_grown) m_document.TrimLayerToContent(m_layer);
    }
    // A copy would trim the layer a second time.
    CanvasWideEditTarget(const CanvasWideEditTarget&) = delete;
    CanvasWideEditTarget& operator=(const CanvasWideEditTarget&) = delete;

private:
    CTavrinDoc& m_document;
    CLayer& m_layer;
    bool m_grown = false;
};

} // namespace

CalculationsCmd::CalculationsCmd() = default;

CalculationsCmd::~CalculationsCmd() = default;

// The function object is created on the first call and returned by reference, so it can be
// assigned through this call. Until then it is empty, which ChooseParams treats as cancelled.
std::function<bool(CTavrinDoc&, CFilterParams&)>& CalculationsCmd::Dialog()
{
    static std::function<bool(CTavrinDoc&, CFilterParams&)> dialog;
    return dialog;
}

// The schema number comes before the base class data, and reading must keep that order. Since
// m_params is not stored, a command read back finds nothing to do unless it runs interactively and
// the dialog supplies them.
void CalculationsCmd::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
}

void CalculationsCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    // Cloned, so that editing one command cannot change the other; a source without parameters
    // clears them here too.
    if (const auto* source = dynamic_cast<const CalculationsCmd*>(&other))
        m_params = source->m_params ? source->m_params->Clone() : nullptr;
}

std::string CalculationsCmd::GetDescription(int) const
{
    return ImageCommandStrings::Text(ImageCommandStrings::IDS_CALCULATIONS);
}

// The dialog edits the parameters of a temporary layer that the active layer shows.
int CalculationsCmd::ChooseParams(CTavrinDoc& document)
{
    const auto& dialog = Dialog();
    CLayer* active = document.GetActiveLayer();
    if (!dialog || !active) return CmdResult::Cancelled;
    // The dialog works on a clone, or on default parameters the first time, so cancelling leaves
    // m_params as it was.
    const std::unique_ptr<CCalculationsAdjustmentLayer> preview = MakeCalculationsLayer(
        document, m_params ? m_params->Clone() : std::make_unique<CCalculationsFilterParams>());
    // The document gets a plain pointer while this function keeps ownership, so it must be cleared
    // before the preview is destroyed on return.
    document.SetTempLayer(preview.get());
    bool accepted = false;
    {
        // The block ends the enlargement before the temporary layer is taken away.
        const CanvasWideEditTarget wide(document, *active);
        accepted = dialog(document, *preview->GetParams());
    }
    document.SetTempLayer(nullptr);
    if (!accepted) {
        // The views may still show the preview and need a redraw. After an accepted dialog Do
        // updates them itself.
        document.BeginEdit();
        document.UpdateAllViews(nullptr, Hint::LayerChanged);
        document.EndEdit();
        return CmdResult::Cancelled;
    }
    m_params = preview->GetParams()->Clone();
    return CmdResult::Done;
}

int CalculationsCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    if (IsInteractive()) {
        if (const int chosen = ChooseParams(*document); chosen != CmdResult::Done) return chosen;
    }
    CLayer* layer = document->GetActiveLayer();
    if (!layer || !m_params) return CmdResult::NothingDone;

    document->BeginEdit();
    const Kernel::CPtr<CUndoDiff> record = CreateUndoRecord<CUndoDiff>(document, UndoType::Diff);
    if (record) {
        // The record opens before the layer is enlarged, so it starts from the untouched pixels
        // and bounds.
        record->BeginLayerEdit(layer, EditTarget::LayerPixels, -1, -1);
        AddUndoEvent(record.get());
    }
    {
        const CanvasWideEditTarget wide(*document, *layer);
        const std::unique_ptr<CCalculationsAdjustmentLayer> calculation =
            MakeCalculationsLayer(*document, m_params->Clone());
        calculation->RenderInto(*layer, O2DLtGeneral(), false);
        // This comes before the block closes, because trimming to the content must not use bounds
        // from before the rendering.
        layer->InvalidateContentBounds();
    }
    // The enlargement has ended by now, so the record closes on the layer in its final, trimmed
    // size.
    if (record) record->EndLayerEdit(layer, nullptr);
    document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    document->EndEdit();
    return CmdResult::Done;
}
