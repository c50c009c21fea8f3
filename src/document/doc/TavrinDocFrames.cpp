/*
 * Owns the animation frames in playing order and tracks the current one. Making a frame current
 * pushes its stored layer properties onto the layers through a visitor. Removing a frame hands it
 * to the caller after the selection has let go of it.
 */
#include "src/document/doc/TavrinDoc.h"

#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/frames/SetLayerPropertiesForFrameVisitor.h"

#include <algorithm>

CFrame* CTavrinDoc::GetFrame(int index) const
{
    return index >= 0 && index < GetFrameCount() ? m_frames[size_t(index)].get() : nullptr;
}

int CTavrinDoc::GetFrameIndex(const CFrame* frame) const
{
    if (!frame) return -1;
    for (size_t i = 0; i < m_frames.size(); ++i)
        if (m_frames[i].get() == frame) return int(i);
    return -1;
}

void CTavrinDoc::AddFrame(std::unique_ptr<CFrame> frame)
{
    if (frame) m_frames.push_back(std::move(frame));
}

void CTavrinDoc::InsertFrame(int index, std::unique_ptr<CFrame> frame)
{
    if (!frame) return;
    // A negative index inserts at the front, and one past the end appends.
    index = std::clamp(index, 0, GetFrameCount());
    m_frames.insert(m_frames.begin() + index, std::move(frame));
}

void CTavrinDoc::SetCurrentFrame(CFrame* frame)
{
    m_currentFrame = frame;
    // Null clears the current frame and leaves the layers as they are.
    if (frame) ApplyFrameToLayers(*frame);
}

void CTavrinDoc::SetCurrentFrameIndex(int index)
{
    if (m_frames.empty()) return;
    SetCurrentFrame(GetFrame(std::clamp(index, 0, GetFrameCount() - 1)));
}

std::unique_ptr<CFrame> CTavrinDoc::RemoveFrameAt(int index)
{
    if (index < 0 || index >= GetFrameCount()) return nullptr;
    std::unique_ptr<CFrame> removed = std::move(m_frames[size_t(index)]);
    m_frames.erase(m_frames.begin() + index);
    // The selection keeps no pointer to a frame the document no longer holds.
    m_frameSelection->RemoveFrame(removed.get());
    // The frame that moved into the gap becomes current, or else the last one: removing index 2 of
    // 3 gives min(2, 1) = 1. With no frames left the index is -1 and the result null. The layers
    // are not updated here.
    m_currentFrame = GetFrame(std::min(index, GetFrameCount() - 1));
    return removed;
}

std::unique_ptr<CFrame> CTavrinDoc::RemoveFrame(const CFrame* frame)
{
    // An unknown or null frame gives index -1, which RemoveFrameAt rejects.
    return RemoveFrameAt(GetFrameIndex(frame));
}

CFrame* CTavrinDoc::GetFirstFrame()
{
    m_frameCursor = 0;
    return GetFrame(0);
}

CFrame* CTavrinDoc::GetNextFrame()
{
    // The cursor is shared by the whole document, so a nested walk would disturb the outer one. It
    // stops at the end, and further calls keep returning null.
    if (m_frameCursor < m_frames.size()) ++m_frameCursor;
    return m_frameCursor < m_frames.size() ? m_frames[m_frameCursor].get() : nullptr;
}

void CTavrinDoc::ApplyFrameToLayers(const CFrame& frame)
{
    CSetLayerPropertiesForFrameVisitor visitor(frame);
    AcceptVisitor(visitor);
}

void CTavrinDoc::OffsetLayerInFrames(const CLayer& layer, CPoint offset)
{
    for (const auto& frame : m_frames)
        if (FrameItem* item = frame->GetItem(layer)) item->m_position += offset;
}
