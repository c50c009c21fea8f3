/*
 * Turns a fill, given or chosen in a dialog, into an undoable change of the active vector layer.
 * Do picks one of two routes. A solid fill on a text layer that is already solid goes to
 * RecolourText, where a nested text command records the step. In other cases Do adds its own undo
 * record first and then sets the fill, colouring the text too when a text layer turns solid. Both
 * routes select all the text before building the colour command and collapse the selection
 * afterwards.
 */
#include "src/commands/layers/fill/SetLayerFillCmd.h"

#include "platform/afx/Archive.h"
#include "platform/prosel/Commands.h"
#include "platform/prosel/GlyphAtts.h"
#include "platform/schema/OCFF.h"
#include "src/commands/layers/fill/LayerFillStrings.h"
#include "src/commands/layers/stack/LayerCommandHooks.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/text/TypeLayer.h"
#include "src/document/text/TypeLayerLayout.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/tools/text/SetTextLayerPropertiesCmd.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoVectorFill.h"

IMPLEMENT_SERIAL(CSetLayerFillCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {

std::unique_ptr<CFill> CloneLayerFill(const CFill* fill) { return std::unique_ptr<CFill>(fill ? fill->Clone() : nullptr); }

bool IsSolid(const CFill* fill) { return fill && fill->GetFillType() == FillType::Solid; }

Prosel::CSelection* TextSelection(const CTypeLayer& layer)
{
    const CTypeLayerLayout* layout = layer.GetLayout();
    return layout ? layout->GetSelection() : nullptr;
}

// The command that gives all of the selected text the solid fill's colour.
Kernel::CPtr<Prosel::CCmdWithSelection> ColourCommand(Prosel::CSelection* selection, const CFill& fill)
{
    // The cast holds only for a solid fill, so callers check IsSolid first. The mask drops the top
    // byte and leaves the 24 colour bits.
    const COLORREF colour = static_cast<const CSolidFill&>(fill).GetColour() & 0xFFFFFF;
    return Kernel::CPtr<Prosel::CCmdWithSelection>(
        new Prosel::CCmdApplyGlyphDelta(selection, Prosel::Delta(Prosel::CColorRGBAtt{colour})));
}

// Collapses the selection to a caret at its end, as a finished text edit leaves it.
void ResetSelection(Prosel::CSelection& selection) { selection.Set(selection.GetEnd(), selection.GetEnd()); }

} // namespace

CSetLayerFillCmd::CSetLayerFillCmd() = default;

// Turning the interactive flag off makes Do skip the dialog and use this fill as it is.
CSetLayerFillCmd::CSetLayerFillCmd(std::unique_ptr<CFill> fill) : m_fill(std::move(fill)) { SetInteractive(false); }

CSetLayerFillCmd::~CSetLayerFillCmd() = default;

void CSetLayerFillCmd::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_fill.get());
    } else {
        // Lets go of the old fill before reading, so a failed load can't leave it looking like the
        // loaded one.
        m_fill.reset();
        m_fill.reset(static_cast<CFill*>(ar.ReadOwnedObject(RUNTIME_CLASS(CFill))));
    }
}

std::string CSetLayerFillCmd::GetDescription(int) const { return LayerFillStrings::Text(LayerFillStrings::IDS_EDIT_FILL); }

void CSetLayerFillCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    // Copying from itself or from another kind of command leaves the fill alone; a source without
    // a fill clears it.
    if (const auto* source = dynamic_cast<const CSetLayerFillCmd*>(&other); source && source != this)
        m_fill = CloneLayerFill(source->m_fill.get());
}

int CSetLayerFillCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    auto* layer = dynamic_cast<CVectorLayer*>(document->GetActiveLayer());
    if (!layer || !layer->IsVectorLayer()) return CmdResult::NothingDone;
    if (IsInteractive()) {
        if (const auto& dialog = GetLayerCommandHooks().vectorFillDialog) {
            // The dialog works on a clone, so a cancel leaves the command's fill untouched. An
            // accepted fill is kept in the command, where storing and cloning will find it.
            std::unique_ptr<CFill> chosen = CloneLayerFill(m_fill.get());
            if (!dialog(*document, *layer, chosen)) return CmdResult::Cancelled;
            m_fill = std::move(chosen);
        }
    }
    // Without a fill there is nothing to give the layer (its own fill is kept).
    if (!m_fill) return CmdResult::NothingDone;

    // Has to be read before SetFill: the route depends on the fill the layer has now, not the new
    // one.
    const auto* current = dynamic_cast<const CFill*>(layer->GetFill());
    auto* text = layer->IsTextLayer() ? dynamic_cast<CTypeLayer*>(layer) : nullptr;
    if (text && IsSolid(current) && IsSolid(m_fill.get())) return RecolourText(*document, *text);

    document->BeginEdit();
    // The record takes in the layer before the fill changes; made later, it would hold the new
    // fill and undo would restore nothing.
    if (const auto record = CreateUndoRecord<CUndoVectorFill>(document, UndoType::VectorFill)) {
        record->SetLayer(*layer);
        AddUndoEvent(record.get());
    }
    // Reached only when the present fill isn't solid, for example a gradient turning red. Setting
    // the fill alone would leave the letters in their old colour.
    if (text && IsSolid(m_fill.get())) {
        // A text layer turning solid: the text itself takes the colour too.
        if (Prosel::CSelection* selection = TextSelection(*text)) {
            layer->SetFill(m_fill.get());
            selection->SelectAll();
            ColourCommand(selection, *m_fill)->Do();
            ResetSelection(*selection);
        }
    } else {
        layer->SetFill(m_fill.get());
    }
    document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    document->EndEdit();
    return CmdResult::Done;
}

int CSetLayerFillCmd::RecolourText(CTavrinDoc& document, CTypeLayer& layer)
{
    Prosel::CSelection* selection = TextSelection(layer);
    if (!selection) return CmdResult::Done;
    document.BeginEdit();
    // Must come before ColourCommand, which works on this selection; a bare caret would cover none
    // of the text.
    selection->SelectAll();
    Kernel::CPtr<CSetTextLayerPropertiesCmd> step(new CSetTextLayerPropertiesCmd(ColourCommand(selection, *m_fill).get(), true));
    step->SetDocument(&document);
    // Runs inside this command, so the nested step supplies the undo and no vector fill record is
    // added here.
    CmdSession(&document).Execute(step);
    ResetSelection(*selection);
    // The layer's bitmap still shows the old colour, so it is dropped before the update goes out.
    layer.DiscardBitmap();
    document.SetModifiedAndUpdateAll(Hint::LayerChanged);
    document.EndEdit();
    return CmdResult::Done;
}
