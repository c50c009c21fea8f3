/*
 * Undoes adding, removing and changing animation frames. Add and remove records pass the frames
 * between the document and the record: undoing an addition moves them into a CUndoFrameRemove, and
 * undoing a removal moves them back. Because frames are named by index, the order of the entries
 * matters, and both of these walk their lists backwards. A change record instead keeps copies and
 * writes them over the frames in place. Undoing a removal or a change empties the record, so it
 * can be undone only once.
 */
#include "src/undo/records/UndoFrames.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"

IMPLEMENT_SERIAL(CUndoFrameAdd, CUndoEvent, 0)
IMPLEMENT_SERIAL(CUndoFrameRemove, CUndoEvent, 0)
IMPLEMENT_SERIAL(CUndoFrameChange, CUndoEvent, 0)

namespace {

// The frame becomes current and the only selected frame.
void MakeFrameCurrent(CTavrinDoc& document, CFrame* frame)
{
    document.SetCurrentFrame(frame);
    CFrameSelection& selection = document.GetFrameSelection();
    selection.Clear();
    selection.AddFrame(frame, true);
}

// The count, then each frame (an object read as a CFrame) and its index.
void SerializeFramesWithIndices(CArchive& ar, std::vector<std::unique_ptr<CFrame>>& frames, std::vector<int>& indices)
{
    const size_t count = UndoArchive::SerializeCount(ar, frames.size(), 6);
    if (ar.IsLoading()) {
        frames.resize(count);
        indices.resize(count);
    }
    // One loop serves both directions; the vectors are sized beforehand when loading, so each
    // index and frame has a slot to be read into.
    for (size_t i = 0; i < count; ++i) {
        UndoArchive::SerializeOwned(ar, frames[i]);
        OCFF::Serialize(ar, indices[i]);
        // A null frame in the archive fails the loading, so a loaded record has a frame for each
        // index.
        if (ar.IsLoading() && !frames[i]) throw CArchiveException(CArchiveException::genericException);
    }
}

// An estimate made of a fixed part, four bytes per index and the frames' own sizes: two frames of
// 1000 bytes give 104 + 8 + 2000 = 2112.
std::int64_t FramesMemory(const std::vector<std::unique_ptr<CFrame>>& frames, const std::vector<int>& indices)
{
    std::int64_t bytes = 104 + 4 * std::int64_t(indices.size());
    for (const auto& frame : frames)
        if (frame) bytes += frame->GetMemorySize();
    return bytes;
}

} // namespace

void CUndoFrameAdd::AddFrame(const CFrame& frame)
{
    // The frame must already be in the document, since its index is looked up there.
    if (m_document) m_indices.push_back(m_document->GetFrameIndex(&frame));
}

Kernel::CPtr<CUndoEvent> CUndoFrameAdd::Undo()
{
    if (!m_document) return nullptr;
    const auto inverse = CreateUndoRecord<CUndoFrameRemove>(m_document, UndoType::FrameRemove);
    m_document->BeginEdit();
    // Kept as an index because the current frame may itself be among those removed.
    const int formerCurrent = m_document->GetCurrentFrameIndex();
    CDocumentFrame hint;
    // Backwards, so that later removals do not shift the indices still to come. With 2 and 4
    // recorded, frame 4 goes first and 2 still names the right frame; the inverse then holds 4, 2.
    for (auto index = m_indices.rbegin(); index != m_indices.rend(); ++index) {
        std::unique_ptr<CFrame> frame = m_document->RemoveFrameAt(*index);
        if (!frame) continue;
        hint.AddFrame(frame.get());
        if (inverse) inverse->AddFrame(std::move(frame), *index);
    }
    CFrame* current = m_document->GetFrame(formerCurrent);
    // If the old index is now past the end, the last frame is taken: with five frames and index 4
    // current, removing that one leaves index 3.
    if (!current) current = m_document->GetFrame(m_document->GetFrameCount() - 1);
    MakeFrameCurrent(*m_document, current);
    m_document->SetModifiedAndUpdateAll(Hint::FramesDeleted, &hint);
    m_document->EndEdit();
    return inverse;
}

void CUndoFrameAdd::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    UndoArchive::SerializeInts(ar, m_indices);
}

CUndoFrameRemove::~CUndoFrameRemove() = default;

void CUndoFrameRemove::AddFrame(std::unique_ptr<CFrame> frame, int index)
{
    if (!frame) return;
    m_frames.push_back(std::move(frame));
    m_indices.push_back(index);
}

Kernel::CPtr<CUndoEvent> CUndoFrameRemove::Undo()
{
    if (!m_document) return nullptr;
    const auto inverse = CreateUndoRecord<CUndoFrameAdd>(m_document, UndoType::FrameAdd);
    m_document->BeginEdit();
    CDocumentFrame hint;
    // Backwards again, so the lowest index goes in first. Entries 4, 2 are inserted at 2 and then
    // at 4, and the inverse records 2, 4.
    for (size_t i = m_frames.size(); i-- > 0;) {
        CFrame* frame = m_frames[i].get();
        m_document->InsertFrame(m_indices[i], std::move(m_frames[i]));
        // Only after InsertFrame, because the inverse looks up the frame's index in the document.
        if (inverse) inverse->AddFrame(*frame);
        hint.AddFrame(frame);
    }
    // The last entry is the frame inserted first, the lowest index when the highest was recorded
    // first.
    if (!m_indices.empty()) MakeFrameCurrent(*m_document, m_document->GetFrame(m_indices.back()));
    m_document->SetModifiedAndUpdateAll(Hint::FramesAdded, &hint);
    m_document->EndEdit();
    m_frames.clear();
    m_indices.clear();
    return inverse;
}

std::int64_t CUndoFrameRemove::GetMemorySize() const { return FramesMemory(m_frames, m_indices); }

void CUndoFrameRemove::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    SerializeFramesWithIndices(ar, m_frames, m_indices);
}

CUndoFrameChange::~CUndoFrameChange() = default;

void CUndoFrameChange::AddFrame(const CFrame& frame)
{
    if (!m_document) return;
    m_indices.push_back(m_document->GetFrameIndex(&frame));
    m_copies.push_back(frame.Duplicate());
}

Kernel::CPtr<CUndoEvent> CUndoFrameChange::Undo()
{
    if (!m_document) return nullptr;
    const auto inverse = CreateUndoRecord<CUndoFrameChange>(m_document, UndoType::FrameChange);
    m_document->BeginEdit();
    const CFrame* current = m_document->GetCurrentFrame();
    CDocumentFrame hint;
    for (size_t i = 0; i < m_indices.size(); ++i) {
        CFrame* frame = m_document->GetFrame(m_indices[i]);
        if (!frame || !m_copies[i]) continue;
        // Duplicates the present state, so it has to precede CopyFrom.
        if (inverse) inverse->AddFrame(*frame);
        frame->CopyFrom(*m_copies[i]);
        // The layers show the current frame, so its restored state must be applied to them too;
        // other frames need no such step.
        if (frame == current) m_document->ApplyFrameToLayers(*frame);
        hint.AddFrame(frame);
    }
    m_document->SetModifiedAndUpdateAll(Hint::FramesChanged, &hint);
    m_document->EndEdit();
    m_indices.clear();
    m_copies.clear();
    return inverse;
}

std::int64_t CUndoFrameChange::GetMemorySize() const { return FramesMemory(m_copies, m_indices); }

void CUndoFrameChange::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    SerializeFramesWithIndices(ar, m_copies, m_indices);
}
