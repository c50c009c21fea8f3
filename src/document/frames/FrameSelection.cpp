/*
 * Keeps plain pointers to frames in the order they were added until a sort rearranges them.
 * Nothing here dereferences or deletes them; they are only compared or handed to the document,
 * which supplies their positions. AddFrame keeps the list free of duplicates through IndexOf.
 */
#include "src/document/frames/FrameSelection.h"

#include "src/document/frames/FrameDocument.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFrameSelection, CObject)

void CFrameSelection::Assign(const CFrameSelection& other)
{
    if (&other == this) return;
    Clear();
    m_document = other.m_document;
    m_current = other.m_current;
    // Passing false keeps the current frame taken over just above.
    for (CFrame* frame : other.m_frames) AddFrame(frame, false);
}

void CFrameSelection::AddFrame(CFrame* frame, bool makeCurrent)
{
    if (!frame) return;
    if (IndexOf(frame) < 0) m_frames.push_back(frame);
    if (makeCurrent) m_current = frame;
}

void CFrameSelection::RemoveFrame(const CFrame* frame)
{
    const int index = IndexOf(frame);
    if (index < 0) return;
    m_frames.erase(m_frames.begin() + index);
    if (m_current == frame) m_current = nullptr;
}

void CFrameSelection::Clear()
{
    m_frames.clear();
    m_current = nullptr;
}

CFrame* CFrameSelection::GetFrame(int index) const
{
    return index >= 0 && index < GetCount() ? m_frames[size_t(index)] : nullptr;
}

int CFrameSelection::IndexOf(const CFrame* frame) const
{
    const auto found = std::find(m_frames.begin(), m_frames.end(), frame);
    return found == m_frames.end() ? -1 : int(found - m_frames.begin());
}

void CFrameSelection::SortInDocumentOrder()
{
    if (!m_document) return;
    // Unknown frames have index -1 and would sort ahead of frame 0, so they go first.
    std::erase_if(m_frames, [&](const CFrame* frame) { return m_document->GetFrameIndex(frame) < 0; });
    std::sort(m_frames.begin(), m_frames.end(), [&](const CFrame* a, const CFrame* b) {
        return m_document->GetFrameIndex(a) < m_document->GetFrameIndex(b);
    });
}

bool CFrameSelection::IsContiguous()
{
    SortInDocumentOrder();
    // Without a document the sort did nothing and no positions are known, so only an empty or
    // single selection counts as contiguous.
    if (!m_document) return m_frames.size() <= 1;
    for (size_t i = 1; i < m_frames.size(); ++i)
        if (m_document->GetFrameIndex(m_frames[i]) != m_document->GetFrameIndex(m_frames[i - 1]) + 1) return false;
    return true;
}
