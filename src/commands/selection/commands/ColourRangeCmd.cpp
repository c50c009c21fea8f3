/*
 * Turns a range of colours in the active layer into a change of the document's selection. Do
 * checks the document, lets EditParams fill the parameters when interactive, and passes them to a
 * filter that yields a region of matching pixels. That region is moved to canvas coordinates and
 * then replaces, narrows or clears the selection. The undo record has to be made before the
 * selection is touched.
 */
#include "src/commands/selection/commands/ColourRangeCmd.h"

#include "platform/raster/filters/OwnParams.h"
#include "platform/raster/filters/ReplaceColourFilter.h"
#include "platform/schema/OCFF.h"
#include "src/commands/selection/commands/SelectionCommandHooks.h"
#include "src/commands/selection/commands/SelectionCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"
#include "src/filters/ColourRangeRegion.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/util/region/Region.h"

IMPLEMENT_SERIAL(CColourRangeCmd, CCmd, VERSIONABLE_SCHEMA | 10)

CColourRangeCmd::CColourRangeCmd() : m_params(std::make_unique<CReplaceColourParams>()) {}

CColourRangeCmd::CColourRangeCmd(const CReplaceColourParams& params)
    : m_params(std::make_unique<CReplaceColourParams>(params))
{
}

CColourRangeCmd::~CColourRangeCmd() = default;

std::string CColourRangeCmd::GetDescription(int) const
{
    return SelectionCommandStrings::Text(SelectionCommandStrings::IDS_COLOUR_RANGE);
}

void CColourRangeCmd::Serialize(CArchive& ar)
{
    int schema = CCmd::kSchema;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    m_params->Serialize(ar);
}

void CColourRangeCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    // Copies the values, not the pointer, so each command keeps its own parameters.
    if (const auto* source = dynamic_cast<const CColourRangeCmd*>(&other)) *m_params = *source->m_params;
}

bool CColourRangeCmd::EditParams()
{
    CTavrinDoc* document = GetDocument();
    const auto& dialog = GetSelectionCommandHooks().colourRangeDialog;
    if (!document || !dialog) return false;
    const bool modified = document->IsModified();
    // The dialog fills a separate set, so cancelling leaves m_params as it was.
    CReplaceColourParams edited;
    if (!dialog(*document, edited)) {
        // The dialog's preview may have marked the document; cancelling leaves it as it was.
        document->BeginEdit();
        document->UpdateAllViews(nullptr, Hint::LayerChanged, nullptr);
        document->SetModifiedFlag(modified);
        document->EndEdit();
        return false;
    }
    *m_params = edited;
    return true;
}

int CColourRangeCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    // The region object must exist but may be empty; an empty one is handled below as "nothing
    // selected".
    if (!document || document->GetBitsPerChannel() != 8 || !document->GetSelectionRegion()) return CmdResult::NothingDone;
    if (IsInteractive() && !EditParams()) return CmdResult::Cancelled;
    CLayer* layer = document->GetActiveLayer();
    if (!layer) return CmdResult::NothingDone;
    CReplaceColourFilter filter;
    m_params->SetIntoFilter(filter);
    const std::unique_ptr<CRegion> region = CreateColourRangeRegion(filter, layer->GetBitmap());
    if (!region) return CmdResult::NothingDone;
    // The match is in bitmap pixels, so a layer at (40, 30) needs pixel (0, 0) moved there. This
    // precedes the crop, which can shift the region's own corner away from the bitmap's.
    region->MoveTo(layer->GetBounds().TopLeft());
    region->CropToContent();

    document->SetModifiedAndUpdateAll(Hint::SelectionAboutToChange);
    if (const auto record = CUndoFactory::CreateUndoEvent(document, UndoType::SelectionEdit)) AddUndoEvent(record.get());
    CRegion& selection = *document->GetSelectionRegion();
    // No match clears the selection and still counts as a done, undoable step.
    if (region->IsEmpty()) {
        selection.Empty();
    } else if (selection.IsEmpty()) {
        // A colour range never reaches outside a selection: alone it selects what matches.
        selection.Empty();
        // An empty selection first gets the canvas rectangle to add into; if Create fails, both
        // the combine and the crop are skipped.
        if (selection.Create(document->GetCanvasRect(), 0, 8) && selection.Combine(*region, CRegion::Add))
            selection.CropToContent();
    } else if (selection.Combine(*region, CRegion::Intersect)) {
        selection.CropToContent();
    }
    document->SetModifiedAndUpdateAll(Hint::SelectionChanged);
    document->SetModifiedAndUpdateAll(Hint::LayerChanged, nullptr);
    return CmdResult::Done;
}
