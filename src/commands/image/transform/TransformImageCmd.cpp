#include "src/commands/image/transform/TransformImageCmd.h"

#include "platform/geom2d/O2DTransform.h"
#include "src/document/doc/HintFormatChange.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"
#include "src/document/vector/PathObject.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoEditLayer.h"
#include "src/undo/records/UndoFactory.h"
#include "src/util/region/Region.h"

#include <vector>

namespace {

// The selected layers a transform moves: those that no selected group already holds.
std::vector<CLayer*> MovedLayers(const CTavrinDoc& document)
{
    const CSelection& selected = document.GetSelectedLayers();
    std::vector<CLayer*> layers;
    for (int i = 0; i < selected.GetCount(); ++i) {
        CLayer* layer = selected.GetLayer(i);
        if (layer && !selected.AnySelectedGroupContains(layer)) layers.push_back(layer);
    }
    return layers;
}

// Transforms the layers after recording them; when one refuses, the record puts back those
// already done.
bool TransformLayers(CTavrinDoc& document, const O2DLtBase& transform, std::vector<Kernel::CPtr<CUndoEvent>>& records)
{
    const std::vector<CLayer*> layers = MovedLayers(document);
    if (layers.empty()) return false;
    const Kernel::CPtr<CUndoEditLayer> record = CreateUndoRecord<CUndoEditLayer>(&document, UndoType::EditLayer);
    if (record)
        for (const CLayer* layer : layers) record->AddLayer(*layer);
    for (CLayer* layer : layers) {
        if (layer->Transform(transform, true)) continue;
        if (record) record->Undo();
        return false;
    }
    records.push_back(record);
    document.ExtendBackgroundToCanvas(GetPreferences().GetBackColour(EditTarget::LayerPixels));
    return true;
}

// Records the canvas, guides, selection and every layer, then transforms the whole document.
bool TransformWholeImage(CTavrinDoc& document, const O2DLtBase& transform, bool fitCanvas,
                         std::vector<Kernel::CPtr<CUndoEvent>>& records)
{
    std::vector<Kernel::CPtr<CUndoEvent>> taken = {
        CUndoFactory::CreateUndoEvent(&document, UndoType::GuideEdit),
        CUndoFactory::CreateUndoEvent(&document, UndoType::FormatChange),
        CUndoFactory::CreateUndoEvent(&document, UndoType::SelectionEdit),
    };
    const Kernel::CPtr<CUndoEditLayer> layers = CreateUndoRecord<CUndoEditLayer>(&document, UndoType::EditLayer);
    if (layers)
        for (int i = 0; i < document.GetLayerCount(); ++i) layers->AddLayer(*document.GetLayer(i));
    taken.push_back(layers);
    // A refused transform leaves the document as it was, so the records are dropped unused.
    if (!document.TransformDocument(transform, fitCanvas)) return false;
    records.insert(records.end(), taken.begin(), taken.end());
    return true;
}

} // namespace

CRect TransformTargetBounds(const CTavrinDoc& document, int target)
{
    switch (target) {
    case TransformTarget::WholeImage:
        return document.GetCanvasRect();
    case TransformTarget::SelectedLayers:
        return document.GetSelectedLayers().GetBounds();
    case TransformTarget::Selection: {
        const CRegion* selection = document.GetSelectionRegion();
        return selection ? selection->GetBounds() : CRect();
    }
    case TransformTarget::ActivePath: {
        const CPathObject* path = document.GetActivePathObject();
        return path ? path->GetBounds() : CRect();
    }
    default:
        return CRect();
    }
}

bool ApplyImageTransform(CCmd& command, const O2DLtBase& transform, int target, bool fitCanvas)
{
    CTavrinDoc* document = command.GetDocument();
    if (!document) return false;
    document->BeginEdit();
    const CSize before = document->GetSize();
    std::vector<Kernel::CPtr<CUndoEvent>> records;
    bool applied = false;
    if (target == TransformTarget::WholeImage) applied = TransformWholeImage(*document, transform, fitCanvas, records);
    else if (target == TransformTarget::SelectedLayers) applied = TransformLayers(*document, transform, records);
    if (applied) {
        for (const Kernel::CPtr<CUndoEvent>& record : records)
            if (record) command.AddUndoEvent(record.get());
        if (document->GetSize() != before) {
            CHintFormatChange hint;
            hint.m_formatChanged = true;
            document->SetModifiedAndUpdateAll(Hint::FormatChanged, &hint);
        }
        document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    }
    document->EndEdit();
    return applied;
}
