/*
 * Builds the hints and walks their lists. The walking cursor lives in the hint itself, so two
 * walks over one hint disturb each other, and asking for the next entry before the first one skips
 * entry 0.
 */
#include "src/document/hints/DocumentHints.h"

IMPLEMENT_DYNAMIC(CDocumentRect, CObject)
IMPLEMENT_DYNAMIC(CDocumentLayer, CObject)
IMPLEMENT_DYNAMIC(CDocumentFrame, CObject)

CDocumentRect::CDocumentRect(const CRect* rect)
{
    if (rect)
        m_rect = *rect;
    else
        m_wholeDocument = true;
}

namespace {

// The entry at cursor, or null past the end.
template <class T>
T* At(const std::vector<T*>& list, size_t cursor)
{
    return cursor < list.size() ? list[cursor] : nullptr;
}

} // namespace

CLayer* CDocumentLayer::GetFirstLayer()
{
    m_cursor = 0;
    return At(m_layers, m_cursor);
}

CLayer* CDocumentLayer::GetNextLayer()
{
    if (m_cursor < m_layers.size()) ++m_cursor;
    return At(m_layers, m_cursor);
}

CFrame* CDocumentFrame::GetFirstFrame()
{
    m_cursor = 0;
    return At(m_frames, m_cursor);
}

CFrame* CDocumentFrame::GetNextFrame()
{
    if (m_cursor < m_frames.size()) ++m_cursor;
    return At(m_frames, m_cursor);
}

bool CDocumentFrame::ContainsFrame(const CFrame* frame)
{
    // Moves the same cursor as a caller's own walk. A null argument is never found, as the loop
    // ends before comparing it.
    for (CFrame* f = GetFirstFrame(); f; f = GetNextFrame())
        if (f == frame) return true;
    return false;
}
