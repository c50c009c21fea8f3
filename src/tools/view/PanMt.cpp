/*
 * Scrolls the active view by the pointer's movement and, if the switch is on, scrolls the other
 * views by the matching distance. Each tracking step measures from the point stored by the step
 * before, starting at the press. The switch is loaded from and saved to the registry through the
 * settings base.
 */
#include "src/tools/view/PanMt.h"

#include "platform/geom2d/O2DTypes.h"
#include "platform/ui/bars/XTPControl.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/view/ViewToolControls.h"
#include "src/tools/view/ViewToolStrings.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

#include <cmath>

namespace {

CSize Rounded(const O2DDblSize& size) { return CSize(LONG(std::lround(size.cx)), LONG(std::lround(size.cy))); }

} // namespace

CPanMt::CPanMt(int commandId) : CBaseMt(commandId), CToolSettings(ViewToolStrings::PanSection) {}

void CPanMt::SaveConfiguration(std::string_view section)
{
    WriteBool(section, ViewToolStrings::ScrollAllWindowsValue, m_scrollAllWindows);
}

void CPanMt::LoadConfiguration(std::string_view section)
{
    m_scrollAllWindows = ReadBool(section, ViewToolStrings::ScrollAllWindowsValue, false);
}

bool CPanMt::GetCursor(Qt::CursorShape& cursor)
{
    cursor = IsTracking() ? Qt::ClosedHandCursor : Qt::OpenHandCursor;
    return true;
}

bool CPanMt::GetStatusText(std::string& text)
{
    text = ViewToolStrings::Prompt(ViewToolStrings::PanTool);
    return true;
}

void SetControlTips(XTPCreateControlRequest* request, int controlId, UINT tipId, UINT descriptionId)
{
    // Requests for other controls are ignored, so a tool can call this once for each of its
    // controls.
    if (!request || !request->pControl || request->nID != controlId) return;
    request->pControl->SetTooltip(OCResString(tipId, ViewToolStrings::Module()).str());
    request->pControl->SetDescription(OCResString(descriptionId, ViewToolStrings::Module()).str());
}

void CPanMt::InitContextControl(XTPCreateControlRequest* request)
{
    CBaseMt::InitContextControl(request);
    SetControlTips(request, ID_PAN_SCROLL_ALL_WINDOWS, ViewToolStrings::PanAllTip, ViewToolStrings::PanAllDescription);
}

void CPanMt::FillContextToolbar() { AddContextControl(ID_PAN_SCROLL_ALL_WINDOWS); }

void CPanMt::Track(UINT)
{
    CTavrinView* view = GetActiveView();
    if (!view) return;
    const CPoint current = GetCurrentPoint();
    const CSize moved(current.x - m_lastPoint.x, current.y - m_lastPoint.y);
    // Stored before the early returns, so the next step never counts this movement again.
    m_lastPoint = current;
    if (moved == CSize(0, 0)) return;
    view->ScrollBy(moved, true);
    view->UpdateWindow();
    if (!m_scrollAllWindows) return;
    O2DDblSize inDocument{double(moved.cx), double(moved.cy)};
    // The movement goes through document pixels because views may differ in zoom: 20 view pixels
    // at 200% are 10 in the document and 5 in a view at 50%.
    view->GetViewToDocTransform().ApplyTo(inDocument);
    for (CTavrinView* other : CTavrinView::AllViews()) {
        // The active view has already scrolled and would otherwise move twice.
        if (other == view) continue;
        O2DDblSize there = inDocument;
        other->GetDocToViewTransform().ApplyTo(there);
        other->ScrollBy(Rounded(there), true);
        other->UpdateWindow();
    }
}
