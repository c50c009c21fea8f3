/*
 * Runs editing commands on a selection and undoes them by restoring snapshots. Do records the
 * flow's state and the selection, calls the subclass's Apply, then records both again; Undo and
 * Redo put back one or the other without calling Apply. The after-state is filled only when Apply
 * returns true, so Undo, Redo and merging belong after a successful Do.
 */
#include "platform/prosel/Commands.h"

namespace Prosel {

bool CCmdWithSelection::Do()
{
    CProsel* prosel = m_selection ? m_selection->GetProsel() : nullptr;
    if (!prosel) return false;
    // The snapshot has to precede Apply, which may change both the text and the selection.
    m_before = prosel->GetState();
    m_selectionBefore[0] = m_selection->GetStart();
    m_selectionBefore[1] = m_selection->GetEnd();
    if (!Apply(*prosel)) return false;
    m_after = prosel->GetState();
    m_selectionAfter[0] = m_selection->GetStart();
    m_selectionAfter[1] = m_selection->GetCaret();
    return true;
}

void CCmdWithSelection::Undo()
{
    if (CProsel* prosel = m_selection->GetProsel()) prosel->SetState(m_before);
    m_selection->Set(m_selectionBefore[0], m_selectionBefore[1]);
}

void CCmdWithSelection::Redo()
{
    if (CProsel* prosel = m_selection->GetProsel()) prosel->SetState(m_after);
    m_selection->Set(m_selectionAfter[0], m_selectionAfter[1]);
}

bool CCmdInsertText::Apply(CProsel& prosel)
{
    const Kernel::CPtr<CGlyphAtts> atts = m_selection->GetTypingAtts();
    const int start = m_selection->GetStart();
    if (!m_selection->IsEmpty()) prosel.Erase(start, m_selection->GetEnd());
    prosel.Insert(start, m_text, atts);
    m_end = start + int(m_text.size());
    m_selection->Set(m_end, m_end);
    return true;
}

// Do must already have run on the later command, since its recorded selection is compared. After
// typing one character at 5, m_end is 6, so a command that began with an empty selection at 6
// merges; one that began elsewhere, or replaced selected text, does not.
bool CCmdInsertText::CanMerge(const OCCmd& next) const
{
    const auto* typing = dynamic_cast<const CCmdInsertText*>(&next);
    return typing && typing->m_selection == m_selection && typing->m_selectionBefore[0] == m_end
        && typing->m_selectionBefore[1] == m_end;
}

// The static cast relies on CanMerge having checked the type. m_before and m_selectionBefore stay
// as they are, so one Undo goes back to before the first of the merged commands.
void CCmdInsertText::Merge(const OCCmd& next)
{
    const auto& typing = static_cast<const CCmdInsertText&>(next);
    m_text += typing.m_text;
    m_end = typing.m_end;
    m_after = typing.m_after;
    m_selectionAfter[0] = typing.m_selectionAfter[0];
    m_selectionAfter[1] = typing.m_selectionAfter[1];
}

bool CCmdDeleteText::Apply(CProsel& prosel)
{
    int from = m_selection->GetStart();
    int to = m_selection->GetEnd();
    if (from == to) {
        // An empty selection grows by one character: at 4, backward erases [3, 4) and forward [4,
        // 5). At the end of the text going forward, or at 0 going backward, Do fails with nothing
        // changed.
        if (m_forward ? to >= int(prosel.GetText().size()) : from == 0) return false;
        m_forward ? ++to : --from;
    }
    prosel.Erase(from, to);
    m_selection->Set(from, from);
    return true;
}

bool CCmdApplyGlyphDelta::Apply(CProsel& prosel)
{
    // With nothing selected no text changes; the merged attributes wait on the selection as
    // pending ones.
    if (m_selection->IsEmpty()) {
        m_selection->SetPendingAtts(m_delta.ApplyTo(*m_selection->GetTypingAtts()));
        prosel.Changed();
        return true;
    }
    prosel.ApplyGlyphDelta(m_selection->GetStart(), m_selection->GetEnd(), m_delta);
    return true;
}

bool CCmdApplyParaDelta::Apply(CProsel& prosel)
{
    if (m_whole)
        prosel.ApplyParaDelta(0, prosel.GetParagraphCount() - 1, m_delta);
    else
        prosel.ApplyParaDelta(prosel.ParagraphOf(m_selection->GetStart()), prosel.ParagraphOf(m_selection->GetEnd()), m_delta);
    return true;
}

bool CCmdFormatLayout::Apply(CProsel& prosel)
{
    // Alignment belongs to the layout, so the old value is kept here and Undo and Redo set it
    // themselves besides calling the base.
    m_previous = m_selection->GetLayout()->GetAlignment();
    m_selection->GetLayout()->SetAlignment(m_alignment);
    prosel.Changed();
    return true;
}

void CCmdFormatLayout::Undo()
{
    m_selection->GetLayout()->SetAlignment(m_previous);
    CCmdWithSelection::Undo();
}

void CCmdFormatLayout::Redo()
{
    m_selection->GetLayout()->SetAlignment(m_alignment);
    CCmdWithSelection::Redo();
}

} // namespace Prosel
