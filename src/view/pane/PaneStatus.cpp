/*
 * Stores the pane's texts by position and maps ids to positions, so an id keeps naming its text
 * while others are popped; position 0, the base text, has no id.
 */
#include "src/view/pane/PaneStatus.h"

#include "platform/afx/Exceptions.h"
#include "src/view/pane/ActiveBitmapPane.h"

int CPaneStatusStack::Push(const std::string& text)
{
    ++m_top;
    if (m_top >= int(m_texts.size())) m_texts.resize(size_t(m_top) + 1);
    m_texts[size_t(m_top)] = text;
    int id = 0;
    while (m_ids.count(id)) ++id;
    m_ids[id] = m_top;
    return id;
}

int CPaneStatusStack::IndexOf(int id) const
{
    const auto found = m_ids.find(id);
    if (found == m_ids.end()) throw CInvalidArgException();
    return found->second;
}

void CPaneStatusStack::Update(int id, const std::string& text)
{
    const int index = IndexOf(id);
    m_texts[size_t(index)] = text;
}

void CPaneStatusStack::Pop(int id)
{
    const int index = IndexOf(id);
    m_ids.erase(id);
    m_texts.erase(m_texts.begin() + index);
    // With positions 1, 2 and 3, popping 2 moves 3 to 2, in step with the erase above.
    for (auto& entry : m_ids)
        if (entry.second > index) --entry.second;
    --m_top;
}

CPaneStatusText::CPaneStatusText(CActiveBitmapPane& pane, const std::string& text)
    : m_id(pane.PushStatusText(text)), m_pane(pane), m_text(text)
{
}

// The pane must outlive the entry, since the destructor calls it.
CPaneStatusText::~CPaneStatusText() { m_pane.PopStatusText(m_id); }

void CPaneStatusText::SetText(const std::string& text)
{
    if (text == m_text) return;
    m_pane.UpdateStatusText(m_id, text);
    m_text = text;
}
