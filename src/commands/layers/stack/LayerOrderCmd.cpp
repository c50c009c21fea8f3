/*
 * Moves the selected layers by taking each one out of the document and inserting it again above a
 * reference layer. Do first turns the mode into a target group and reference, then records and
 * moves the layers from the lowest up, and finally lets RepairClipping mend the clipping around
 * them. Undo and Redo replay the records gathered in m_records, so those must stay in the order of
 * the moves.
 */
#include "src/commands/layers/stack/LayerOrderCmd.h"

#include "src/commands/layers/stack/ClipToLayerBelowCmd.h"
#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/document/doc/FindLayersVisitor.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoOrderLayer.h"

IMPLEMENT_SERIAL(CLayerOrderCmd, CCmd, VERSIONABLE_SCHEMA | 10)

CLayerOrderCmd::CLayerOrderCmd() { ResetParams(); }

// The three pointers are borrowed and are not part of the schema, so the layers must still exist
// when Do runs.
CLayerOrderCmd::CLayerOrderCmd(CLayer* layer, CCompositeLayer* group, CLayer* reference)
    : m_layer(layer), m_group(group), m_reference(reference), m_mode(Explicit)
{
}

CLayerOrderCmd::CLayerOrderCmd(CLayer* layer, DWORD mode) : m_layer(layer), m_mode(mode) {}

CLayerOrderCmd::~CLayerOrderCmd() = default;

const CParamSchema<CLayerOrderCmd>& CLayerOrderCmd::Schema()
{
    static const CParamSchema<CLayerOrderCmd> schema(10, {
        ParamField<&CLayerOrderCmd::m_mode>("Mode", DWORD(Up)),
    });
    return schema;
}

std::string CLayerOrderCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_LAYER_ORDER);
}

int CLayerOrderCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    CSelection& selection = document->GetSelectedLayers();
    selection.SortToDocumentOrder();
    // The moves and the clipping repair work from this copy, so they do not depend on what
    // removing and inserting layers does to the live selection.
    const CSelection before(selection);
    CLayer* layer = m_layer ? m_layer : document->GetActiveLayer();
    CCompositeLayer* group = layer ? layer->GetParentGroup() : nullptr;
    CLayer* reference = nullptr;
    CLayer* first = selection.GetFirstLayer();
    CLayer* last = selection.GetLastLayer();
    const bool firstIsBackground = document->IsBackgroundLayer(first);

    switch (m_mode) {
    case Explicit:
        group = m_group;
        reference = m_reference;
        break;
    case Up:
        // Layers count from the bottom up. With A, B, C, D and B, C selected, the reference is D,
        // and the result is A, D, B, C.
        reference = last ? document->GetNextLayer(last) : nullptr;
        if (!reference || firstIsBackground) return CmdResult::NothingNeeded;
        break;
    case Down: {
        CLayer* below = first ? document->GetPrevLayer(first) : nullptr;
        if (!below || document->IsBackgroundLayer(below)) return CmdResult::NothingNeeded;
        // To pass the layer below, the selection goes above the one under that. With A, B, C, D
        // and C, D selected, the reference is A and the result is A, C, D, B. A null reference
        // means the bottom of the list.
        reference = document->GetPrevLayer(below);
        break;
    }
    case ToTop:
        reference = last ? document->GetTopSibling(last) : nullptr;
        if (!reference || firstIsBackground) return CmdResult::NothingNeeded;
        break;
    case ToBottom: {
        CLayer* bottom = first ? document->GetBottomSibling(first) : nullptr;
        if (!bottom) return CmdResult::NothingNeeded;
        // Nothing may go under the background, so it becomes the reference. A selection that
        // already sits right above it has nowhere to go. Without a background the reference stays
        // null, which means the bottom.
        if (document->IsBackgroundLayer(bottom)) {
            if (document->GetPrevLayer(first) == bottom) return CmdResult::NothingNeeded;
            reference = bottom;
        }
        break;
    }
    default:
        break;
    }

    std::vector<CLayer*> moving;
    // A layer inside a selected group is left out, because it travels with its group. Moving it
    // separately would pull it out of that group.
    for (int i = 0; i < before.GetCount(); ++i)
        if (CLayer* selected = before.GetLayer(i); selected && !before.AnySelectedGroupContains(selected))
            moving.push_back(selected);
    for (CLayer* moved : moving) {
        if (const Kernel::CPtr<CUndoOrderLayer> record = CreateUndoRecord<CUndoOrderLayer>(document, UndoType::OrderLayer)) {
            // The record is made before the removal, while the layer is still in its old place.
            record->SetLayer(*moved);
            m_records.emplace_back(record.get());
        }
        std::unique_ptr<CLayer> taken = document->RemoveLayer(moved, false);
        if (!taken) continue;
        document->InsertLayer(std::move(taken), group, reference, true);
        // The next layer goes right above this one, which keeps the selection's own order. With a
        // fixed reference the layers would end up reversed.
        reference = moved;
    }
    if (before.GetCount() >= 2) document->SetCurrentLayer(nullptr);
    RepairClipping(*document, before);

    CDocumentLayer hint;
    hint.AddLayer(layer);
    document->SetModifiedAndUpdateAll(Hint::LayerChanged, &hint);
    return CmdResult::Done;
}

void CLayerOrderCmd::RepairClipping(CTavrinDoc& document, const CSelection& moved)
{
    std::vector<CLayer*> layers;
    CFindLayersVisitor visitor(layers, CFindLayersVisitor::AllLayers);
    document.AcceptVisitor(visitor);
    CmdSession session(&document);
    const auto clip = [&](CLayer* layer, bool on) {
        Kernel::CPtr<CCmd> command(new ClipToLayerBelowCmd(layer, on));
        command->SetDocument(&document);
        session.Execute(std::move(command));
    };
    for (CLayer* layer : layers) {
        const CLayer* below = document.GetPrevLayer(layer);
        const bool sitsOnLayer = below && !below->IsGroup();
        // A clipped layer needs a plain layer beneath it, so one that now lies at the bottom or
        // above a group is released.
        if (layer->GetClipToLayerBelow()) {
            if (!sitsOnLayer) clip(layer, false);
        } else if (!layer->IsGroup() && moved.Find(layer) >= 0 && sitsOnLayer) {
            // A moved layer that lands inside a clipping run joins it. If C is dropped between A
            // and B, where B is clipped to A, C is clipped too; otherwise B would be clipped to C
            // instead of sharing the base A.
            const CLayer* above = document.GetNextLayer(layer);
            if (above && above->GetClipToLayerBelow()) clip(layer, true);
        }
    }
}

void CLayerOrderCmd::Undo() { RunRecords(true); }

void CLayerOrderCmd::Redo() { RunRecords(false); }

void CLayerOrderCmd::RunRecords(bool lastFirst)
{
    const size_t count = m_records.size();
    for (size_t n = 0; n < count; ++n) {
        // Each record was made after the moves before it, so undo runs them backwards (2, 1, 0)
        // and redo forwards (0, 1, 2). Undo on a record returns the event for the opposite
        // direction, which takes its slot for the next run.
        Kernel::CPtr<CUndoEvent>& entry = m_records[lastFirst ? count - 1 - n : n];
        if (entry) entry = entry->Undo();
    }
}
