/*
 * Sets or clears one lock bit in the active layer's state. Do maps the kind to a bit number
 * through LockStateBit, records the layer's properties for undo, then changes the bit and sends
 * the views a hint naming the layer.
 */
#include "src/commands/layers/stack/LockLayerCmd.h"

#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoEditLayerProperties.h"
#include "src/undo/records/UndoFactory.h"

IMPLEMENT_SERIAL(CLockLayerCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {
// The state bit number each kind sets; an unknown kind sets the transparency lock.
int LockStateBit(int kind)
{
    // Kind 2 with lock set turns on bit 5 and leaves the other lock bits as they are. Kind 3 has
    // bit 6 to itself, so it does not set bits 4 and 5.
    switch (kind) {
    case CLockLayerCmd::Pixels: return 4;
    case CLockLayerCmd::Position: return 5;
    case CLockLayerCmd::All: return 6;
    default: return 1;
    }
}
} // namespace

CLockLayerCmd::CLockLayerCmd() { ResetParams(); }

const CParamSchema<CLockLayerCmd>& CLockLayerCmd::Schema()
{
    static const CParamSchema<CLockLayerCmd> schema(10, {
        ParamField<&CLockLayerCmd::m_kind>("Kind", 0),
        ParamField<&CLockLayerCmd::m_lock>("Lock", true),
    });
    return schema;
}

std::string CLockLayerCmd::GetDescription(int) const
{
    using namespace LayerCommandStrings;
    switch (m_kind) {
    case Transparency: return Text(IDS_LOCK_TRANSPARENCY);
    case Pixels: return Text(IDS_LOCK_PIXELS);
    case Position: return Text(IDS_LOCK_POSITION);
    case All: return Text(IDS_LOCK_ALL);
    default: return {};
    }
}

int CLockLayerCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer) return CmdResult::NothingDone;
    // The record has to take the layer before the flag changes, or undo would hold the new state.
    // When no record is made the lock is still changed, only without an undo step.
    if (const auto record = CreateUndoRecord<CUndoEditLayerProperties>(document, UndoType::EditLayerProperties)) {
        record->AddLayer(*layer, false);
        AddUndoEvent(record.get());
    }
    document->BeginEdit();
    layer->SetStateFlag(LockStateBit(m_kind), m_lock);
    CDocumentLayer hint;
    hint.AddLayer(layer);
    document->SetModifiedAndUpdateAll(Hint::LayerChanged, &hint);
    document->EndEdit();
    return CmdResult::Done;
}
