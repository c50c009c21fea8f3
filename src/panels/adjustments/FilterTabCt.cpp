/*
 * Passes document changes to the tab pane found at construction, taking the document and view from
 * what is active now, not from the sender.
 */
#include "src/panels/adjustments/FilterTabCt.h"

#include "platform/ui/bars/XTPMDIFrameWnd.h"
#include "src/view/toolbase/ActiveView.h"

CFilterTabCt::CFilterTabCt(CXTPMDIFrameWnd& frame)
{
    RegisterWithMainFrame("FilterTabCt", 20);
    // The cast gives null when the pane is no IFiltersTab; OnUpdate then drops each notice.
    m_pane = dynamic_cast<IFiltersTab*>(RegisterWithStudioTab(frame, kPaneId, "FilterTabCt", 21));
}

void CFilterTabCt::OnUpdate(IDocumentView*, LPARAM lHint, CObject* pHint)
{
    if (m_pane) m_pane->OnDocumentUpdate(lHint, pHint, GetActiveDocument(), GetActiveView());
}

void RegisterFilterTabTarget(CommandTargetRegistry& targets)
{
    targets.Add(CFilterTabCt::kFramePlace, [](CXTPMDIFrameWnd& frame) { return std::make_unique<CFilterTabCt>(frame); });
}
