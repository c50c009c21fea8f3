/*
 * Gives the active adjustment layer a new parameter set as an undoable step. The set arrives
 * through the constructor, an archive or CopyFrom, and Do passes the layer a clone, so the command
 * can be stored or run again with its own set unchanged. Whether a later step joins this one is
 * decided by the undo records that Do attaches.
 */
#include "src/commands/layers/stack/AdjustmentLayerParamsCmd.h"

#include "platform/raster/filters/FilterParams.h"
#include "platform/schema/OCFF.h"
#include "src/commands/layers/stack/FilterParamsArchive.h"
#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoFilterLayer.h"

IMPLEMENT_SERIAL(CSetAdjustmentLayerParamsCmd, CCmd, VERSIONABLE_SCHEMA | 10)

CSetAdjustmentLayerParamsCmd::CSetAdjustmentLayerParamsCmd() = default;

CSetAdjustmentLayerParamsCmd::CSetAdjustmentLayerParamsCmd(std::unique_ptr<CFilterParams> params)
    : m_params(std::move(params))
{
}

CSetAdjustmentLayerParamsCmd::~CSetAdjustmentLayerParamsCmd() = default;

// Reading and writing run through the same calls, so their order is the stored format.
void CSetAdjustmentLayerParamsCmd::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    SerializeFilterParams(ar, m_params);
}

void CSetAdjustmentLayerParamsCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    // The clone keeps two commands from sharing one set; a source of another type leaves the
    // parameters as they were.
    if (const auto* source = dynamic_cast<const CSetAdjustmentLayerParamsCmd*>(&other))
        m_params = source->m_params ? source->m_params->Clone() : nullptr;
}

std::string CSetAdjustmentLayerParamsCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_SET_ADJUSTMENT_LAYER_OPTIONS);
}

bool CSetAdjustmentLayerParamsCmd::CanMerge(const OCCmd& later) const
{
    const auto* next = dynamic_cast<const CSetAdjustmentLayerParamsCmd*>(&later);
    // A step that ran without undo has no event, and then nothing merges.
    const CUndoEvent* mine = GetUndoEventCount() == 1 ? GetUndoEvent(0) : nullptr;
    const CUndoEvent* theirs = next && next->GetUndoEventCount() == 1 ? next->GetUndoEvent(0) : nullptr;
    return mine && theirs && mine->CanMerge(*theirs);
}

int CSetAdjustmentLayerParamsCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    auto* layer = document ? dynamic_cast<CAdjustmentLayer*>(document->GetActiveLayer()) : nullptr;
    if (!layer || !m_params) return CmdResult::NothingDone;
    document->BeginEdit();
    if (const auto record =
            CreateUndoRecord<CUndoSetAdjustmentLayerParams>(document, UndoType::SetAdjustmentLayerParams)) {
        // The record must get the layer while it still has the old parameters, as SetParams
        // replaces them.
        record->SetLayer(layer);
        AddUndoEvent(record.get());
    }
    layer->SetParams(m_params->Clone());
    CDocumentLayer hint;
    hint.AddLayer(layer);
    document->SetModifiedAndUpdateAll(Hint::LayerChanged, &hint);
    document->EndEdit();
    return CmdResult::Done;
}
