/*
 * Composes a column and cuts each of its lines into runs, which go to the VisitLineRun of the
 * derived renderer. VisitColumn has to come first when runs are split at the selection, because
 * the selection is found through the column it remembers; without one, no character counts as
 * selected.
 */
#include "platform/prosel/VRenderer.h"

namespace Prosel {

void CVRenderer::VisitColumn(CColumn* column)
{
    if (!column) return;
    m_column = column;
    column->Compose(true);
    for (const CLinePart& line : column->GetLines()) VisitLine(const_cast<CLinePart*>(&line));
}

void CVRenderer::VisitLine(CLinePart* line)
{
    const auto& states = line->GetStates();
    VisitLine(line, states.data(), states.data() + states.size());
}

void CVRenderer::VisitLine(CLinePart* line, const CLayGlyphState* first, const CLayGlyphState* end)
{
    while (first < end) {
        const CLayGlyphState* next = first + 1;
        // If "ab" is bold in "abcd" and nothing is selected, the runs are [0, 2) and [2, 4).
        while (next < end && next->atts == first->atts && next->level == first->level
               && (!m_splitAtSelection || IsSelected(line, *next) == IsSelected(line, *first)))
            ++next;
        VisitLineRun(line, first, next);
        first = next;
    }
}

bool CVRenderer::IsSelected(const CLinePart*, const CLayGlyphState& state) const
{
    const CLayout* layout = m_column ? m_column->GetLayout() : nullptr;
    const CSelection* selection = layout ? layout->GetSelection() : nullptr;
    return selection && state.charIndex >= selection->GetStart() && state.charIndex < selection->GetEnd();
}

} // namespace Prosel
