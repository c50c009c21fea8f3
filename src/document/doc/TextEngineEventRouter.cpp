/*
 * Each override runs the engine's own handling first, then tells the type layer's layout or the
 * caret listener, if there is one.
 */
#include "src/document/doc/TextEngineEventRouter.h"

#include "src/document/text/TypeLayerLayout.h"

void CTextEngineEventRouter::Draw(const Prosel::CDrawEvent& event)
{
    Prosel::CEventRouter::Draw(event);
    if (auto* layout = dynamic_cast<CTypeLayerLayout*>(event.layout)) layout->OnLayoutDrawn();
}

void CTextEngineEventRouter::OnChangeCaret(Prosel::CSelection* selection)
{
    Prosel::CEventRouter::OnChangeCaret(selection);
    if (m_caretListener) m_caretListener(selection);
}
