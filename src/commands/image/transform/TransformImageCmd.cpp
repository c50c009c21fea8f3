/*
 * Finds the rectangle a flip or rotation works about, and applies an affine transform to one
 * target of a command's document. The guide and web map records are taken first, then an undo
 * record carries out the transform itself. The command receives the records only when that
 * succeeds, so a refused transform adds nothing to undo.
 */
#include "src/commands/image/transform/TransformImageCmd.h"

#include "platform/geom2d/O2DTransform.h"
#include "src/commands/image/canvas/WebMapRecords.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/vector/PathObject.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoTransform.h"
#include "src/util/region/Region.h"

#include <vector>

namespace {

// The records of what a whole-image transform scales besides the layers: the guides, the
// hotspots and the slice grid.
std::vector<Kernel::CPtr<CUndoEvent>> TakeWholeImageRecords(CTavrinDoc& document)
{
    std::vector<Kernel::CPtr<CUndoEvent>> records = {CUndoFactory::CreateUndoEvent(&document, UndoType::GuideEdit)};
    for (const Kernel::CPtr<CUndoEvent>& record : TakeWebMapRecords(document)) records.push_back(record);
    return records;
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
        // Without a selection the result is an empty rectangle, so callers must be ready for one;
        // a missing active path is answered the same way.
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
    std::vector<Kernel::CPtr<CUndoEvent>> records;
    // Taken before Apply changes anything, so that these records can hold the guides, hotspots and
    // slices in their old state.
    if (target == TransformTarget::WholeImage) records = TakeWholeImageRecords(*document);
    // The target numbers are the record's kinds.
    const Kernel::CPtr<CUndoTransform> record(new CUndoTransform(document));
    bool applied = record->Begin(target, &transform);
    if (applied) {
        record->SetFitCanvas(fitCanvas);
        applied = record->Apply();
    }
    // A refused transform leaves the document as it was, so the records are dropped unused.
    if (applied) {
        records.push_back(record);
        for (const Kernel::CPtr<CUndoEvent>& taken : records)
            if (taken) command.AddUndoEvent(taken.get());
    }
    // Runs after a refusal too, which keeps BeginEdit paired; the return for a missing document
    // comes before the edit opens.
    document->EndEdit();
    return applied;
}
