/*
 * Swaps layer settings without copying pixels. AddLayer notes the values before the change; Undo
 * writes them back and saves the present ones in the inverse. In an animation the frame items are
 * swapped too, found by frame index. The order in Undo matters: layer values, frame items, the
 * current frame applied to the layers, then the flags.
 */
#include "src/undo/records/UndoEditLayerProperties.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/LayerStateBits.h"
#include "src/undo/records/UndoFactory.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"

IMPLEMENT_SERIAL(CUndoEditLayerProperties, CUndoEvent, VERSIONABLE_SCHEMA | 10)

void CUndoEditLayerProperties::AddLayer(const CLayer& layer, bool withFrames)
{
    Entry entry;
    entry.id = layer.GetId();
    entry.state = layer.GetState() & kRecordedStateBits;
    entry.name = layer.GetName();
    entry.opacity = layer.GetOpacity();
    entry.blendMode = layer.GetBlendMode();
    entry.blendRanges = layer.GetBlendRanges();
    m_entries.push_back(std::move(entry));
    // The entry has to be pushed before this point, because AddFrameEntry appends to the last
    // entry.
    if (!m_document || !m_document->IsAnimated() || !withFrames) return;
    const CFrameSelection& selected = m_document->GetFrameSelection();
    for (int i = 0; i < selected.GetCount(); ++i)
        if (const CFrame* frame = selected.GetFrame(i); frame && frame->IsLayerVisible(layer))
            AddFrameEntry(m_document->GetFrameIndex(frame), frame->GetItem(layer));
}

void CUndoEditLayerProperties::AddFrameEntry(int frameIndex, const FrameItem* item)
{
    // A call must follow the AddLayer of the same layer, or the values land in another layer's
    // entry. With no entry yet, nothing is recorded.
    if (item && !m_entries.empty()) m_entries.back().frames.push_back({frameIndex, item->m_opacity, item->m_blendMode});
}

Kernel::CPtr<CUndoEvent> CUndoEditLayerProperties::Undo()
{
    if (!m_document) return nullptr;
    CTavrinDoc& document = *m_document;
    const Kernel::CPtr<CUndoEditLayerProperties> inverse =
        CreateUndoRecord<CUndoEditLayerProperties>(m_document, UndoType::EditLayerProperties);
    CDocumentLayer hint;
    for (const Entry& entry : m_entries) {
        CLayer* layer = document.FindLayerById(entry.id);
        if (!layer) continue;
        hint.AddLayer(layer);
        // Frames are left out because the selection may have changed since the edit; the inverse
        // instead takes exactly the frames restored below, one by one.
        if (inverse) inverse->AddLayer(*layer, false);
        layer->SetName(entry.name);
        layer->SetOpacity(unsigned(entry.opacity));
        layer->SetBlendMode(entry.blendMode);
        layer->SetBlendRanges(entry.blendRanges);
        if (document.IsAnimated()) {
            for (const FrameEntry& recorded : entry.frames) {
                CFrame* frame = document.GetFrame(recorded.frameIndex);
                FrameItem* item = frame && frame->IsLayerVisible(*layer) ? frame->GetItem(*layer) : nullptr;
                if (!item) continue;
                // Saved before the two assignments, or the redo record would hold the values being
                // restored.
                if (inverse) inverse->AddFrameEntry(recorded.frameIndex, item);
                item->m_opacity = recorded.opacity;
                item->m_blendMode = recorded.blendMode;
            }
            // Comes after the loop so that the current frame is applied with its items already
            // restored.
            if (const CFrame* current = document.GetCurrentFrame()) document.ApplyFrameToLayers(*current);
        }
        // Set after the frame has been applied, so that the recorded flags have the last word.
        SetRecordedStateBits(*layer, entry.state);
        // The test uses the recorded flags, and the broad hint goes out for each such entry; the
        // layer hint after the loop follows in any case.
        if (entry.state & LayerState::Visible) document.SetModifiedAndUpdateAll(Hint::EverythingChanged);
    }
    document.SetModifiedAndUpdateAll(Hint::LayerChanged, &hint);
    m_entries.clear();
    return inverse;
}

void CUndoEditLayerProperties::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    UndoArchive::SerializeSchema(ar, 10);
    // Each count precedes its items, and the frame list is nested in its layer's entry. One
    // sequence serves both directions, so its order must stay fixed for stored records to read
    // back.
    m_entries.resize(UndoArchive::SerializeCount(ar, m_entries.size(), 160));
    for (Entry& entry : m_entries) {
        OCFF::Serialize(ar, entry.id);
        OCFF::Serialize(ar, entry.state);
        entry.state &= kRecordedStateBits;
        OCFF::Serialize(ar, entry.name);
        OCFF::Serialize(ar, entry.opacity);
        OCFF::Serialize(ar, entry.blendMode);
        entry.blendRanges.Serialize(ar);
        entry.frames.resize(UndoArchive::SerializeCount(ar, entry.frames.size(), 12));
        for (FrameEntry& frame : entry.frames) {
            OCFF::Serialize(ar, frame.frameIndex);
            OCFF::Serialize(ar, frame.opacity);
            OCFF::Serialize(ar, frame.blendMode);
        }
    }
}
