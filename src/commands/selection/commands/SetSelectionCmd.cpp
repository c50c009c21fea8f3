/*
 * Carries a shape command from its region to the document's selection. Do asks the subclass for a
 * region, announces the change, files the undo record, combines, and announces the result.
 * CCombineSelectionCmd runs the same combine on a region it is handed, but needs a selection that
 * already exists. Both go through CombineIntoSelection, so the modes mean the same in each.
 */
#include "src/commands/selection/commands/SetSelectionCmd.h"

#include "src/commands/selection/commands/SelectionCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/util/region/Region.h"

#include "platform/schema/OCFF.h"

IMPLEMENT_SERIAL(CSetSelectionCmd, CCmd, VERSIONABLE_SCHEMA | 10)

bool CombineIntoSelection(CRegion& selection, const CRegion& region, DWORD mode)
{
    if (mode == CombineMode::Replace) {
        // A replaced selection takes the new region's depth.
        selection.Empty();
        // The depth is set while the selection is empty, and the mode then becomes Add, since
        // adding to nothing yields the region itself.
        selection.SetBitDepth(region.GetBitDepth());
        mode = CombineMode::Add;
    }
    const bool combined = selection.Combine(region, int(mode));
    selection.CropToContent();
    return combined;
}

void CSetSelectionCmd::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    OCFF::SerializeAsDWord(ar, m_combineMode);
}

// The call is qualified on purpose: a plain Serialize would reach the subclass's override, which
// calls SerializeHead again without end. The archive thus holds the subclass's schema word first,
// then the base's own.
int CSetSelectionCmd::SerializeHead(CArchive& ar, int schema)
{
    OCFF::SerializeSchema(ar, schema);
    CSetSelectionCmd::Serialize(ar);
    return schema;
}

void CSetSelectionCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CSetSelectionCmd*>(&other)) m_combineMode = source->m_combineMode;
}

DWORD CSetSelectionCmd::RecordingUnit()
{
    return DWORD(GetPreferences().GetPrintLayoutPageUnits());
}

void CSetSelectionCmd::Feather(CRegion& region, int radius) const
{
    const CTavrinDoc* document = GetDocument();
    if (radius <= 0 || region.IsEmpty() || !document) return;
    region.SetExtent(document->GetCanvasRect());
    region.Feather(radius);
}

int CSetSelectionCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    // The region is built before anything is announced or recorded, so a shape that fails leaves
    // the document and the undo history alone.
    const std::unique_ptr<CRegion> region = CreateRegion();
    if (!region) return CmdResult::NothingDone;
    document->SetModifiedAndUpdateAll(Hint::SelectionAboutToChange);
    if (const auto record = CUndoFactory::CreateUndoEvent(document, UndoType::SelectionEdit))
        AddUndoEvent(record.get());
    // A document with nothing selected may have no region object, so an empty one of the
    // document's depth is made for the combine to work on.
    if (!document->GetSelectionRegion())
        document->SetSelectionRegion(std::make_unique<CRegion>(document->GetBitsPerChannel()));
    CombineIntoSelection(*document->GetSelectionRegion(), *region, m_combineMode);
    document->SetReselectRegion(nullptr);
    document->SetModifiedAndUpdateAll(Hint::SelectionChanged);
    return CmdResult::Done;
}

std::string CCombineSelectionCmd::GetDescription(int) const
{
    return SelectionCommandStrings::Text(m_combineMode == CombineMode::Replace
                                             ? SelectionCommandStrings::IDS_NEW_SELECTION
                                             : SelectionCommandStrings::IDS_MODIFY_SELECTION);
}

int CCombineSelectionCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    if (!selection) return CmdResult::NothingDone;
    if (const auto record = CUndoFactory::CreateUndoEvent(document, UndoType::SelectionEdit))
        AddUndoEvent(record.get());
    document->SetModifiedAndUpdateAll(Hint::SelectionAboutToChange);
    CombineIntoSelection(*selection, m_region, m_combineMode);
    document->SetModifiedAndUpdateAll(Hint::SelectionChanged);
    return CmdResult::Done;
}
