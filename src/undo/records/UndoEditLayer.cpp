/*
 * Undoes edits by copying whole layers back. AddLayer takes the old state before the change; Undo
 * finds the layers by id and works in two passes. The first saves the present state in the inverse
 * and sets names, flags and frame opacities, the second copies the content back. A layer that no
 * longer exists is skipped, and the entries are used up by the undo.
 */
#include "src/undo/records/UndoEditLayer.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/LayerStateBits.h"
#include "src/undo/records/UndoFactory.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"

IMPLEMENT_SERIAL(CUndoEditLayer, CUndoEvent, VERSIONABLE_SCHEMA | 10)

CUndoEditLayer::CUndoEditLayer() = default;
CUndoEditLayer::CUndoEditLayer(CTavrinDoc* document) : CUndoEvent(document, 0) {}
CUndoEditLayer::~CUndoEditLayer() = default;

void CUndoEditLayer::AddLayer(const CLayer& layer)
{
    Entry entry;
    entry.id = layer.GetId();
    entry.copy.reset(layer.Duplicate());
    entry.name = layer.GetName();
    entry.state = layer.GetState() & kRecordedStateBits;
    if (m_document)
        for (int i = 0; i < m_document->GetFrameCount(); ++i) {
            const CFrame* frame = m_document->GetFrame(i);
            // The item is used without a null test, so the visibility check must come first.
            if (frame->IsLayerVisible(layer)) entry.frames.push_back({i, frame->GetItem(layer)->m_opacity});
        }
    m_entries.push_back(std::move(entry));
}

Kernel::CPtr<CUndoEvent> CUndoEditLayer::Undo()
{
    if (!m_document) return nullptr;
    CTavrinDoc& document = *m_document;
    const CLayer* active = document.GetActiveLayer();
    const GUID activeId = active ? active->GetId() : GUID();
    // No layer is current while layers are overwritten. The active one is remembered by id and
    // looked up again afterwards; if there was none, none is made current.
    document.SetCurrentLayer(nullptr);
    const Kernel::CPtr<CUndoEditLayer> inverse = CreateUndoRecord<CUndoEditLayer>(m_document, UndoType::EditLayer);
    CDocumentLayer hint;
    for (const Entry& entry : m_entries) {
        CLayer* layer = document.FindLayerById(entry.id);
        if (!layer) continue;
        hint.AddLayer(layer);
        if (inverse) inverse->AddLayer(*layer);
        layer->SetName(entry.name);
        SetRecordedStateBits(*layer, entry.state);
        for (const FrameOpacity& recorded : entry.frames)
            if (CFrame* frame = document.GetFrame(recorded.frameIndex); frame && frame->IsLayerVisible(*layer))
                frame->GetItem(*layer)->m_opacity = recorded.opacity;
    }
    // Content is restored only after the inverse has copied the layers. Going backwards means that
    // a layer added twice ends with its earliest copy.
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry)
        if (CLayer* layer = document.FindLayerById(entry->id); layer && entry->copy) layer->CopyFrom(*entry->copy);
    if (!activeId.IsNull()) document.SetCurrentLayer(document.FindLayerById(activeId));
    document.SetModifiedAndUpdateAll(Hint::LayerChanged, &hint);
    m_entries.clear();
    return inverse;
}

std::int64_t CUndoEditLayer::GetMemorySize() const
{
    std::int64_t bytes = 312;
    for (const Entry& entry : m_entries)
        bytes += 16 + 8 + 4 + 12 * std::int64_t(entry.frames.size()) + (entry.copy ? entry.copy->GetMemoryUsage() : 0);
    return bytes;
}

void CUndoEditLayer::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    UndoArchive::SerializeSchema(ar, 10);
    if (ar.IsLoading()) m_entries.clear();
    m_entries.resize(UndoArchive::SerializeCount(ar, m_entries.size(), 30));
    for (Entry& entry : m_entries) {
        // Reading and writing share one sequence: copy, id, flags, name, frames. Changing it makes
        // stored records unreadable.
        UndoArchive::SerializeOwned(ar, entry.copy);
        if (!entry.copy) throw CArchiveException(CArchiveException::genericException);
        entry.copy->SetDocument(m_document);
        OCFF::Serialize(ar, entry.id);
        OCFF::Serialize(ar, entry.state);
        // Flags from the archive are masked as in AddLayer, so that the entry holds only bits this
        // record restores.
        entry.state &= kRecordedStateBits;
        OCFF::Serialize(ar, entry.name);
        entry.frames.resize(UndoArchive::SerializeCount(ar, entry.frames.size(), 8));
        for (FrameOpacity& frame : entry.frames) {
            OCFF::Serialize(ar, frame.frameIndex);
            OCFF::Serialize(ar, frame.opacity);
        }
    }
}
