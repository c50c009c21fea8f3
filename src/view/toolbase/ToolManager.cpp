/*
 * Owns the mouse tools by command id and passes the view's input to one of them. SelectTool sets
 * the current tool, which receives keys and idle time. For the mouse, GetEffectiveTool may replace
 * it with the eraser, pan or alternate tool, and GetInputTool may then choose the move tool. A
 * shared hide count tells when feedback has to be redrawn, and drags are cancelled before the view
 * they belong to is dropped.
 */
#include "src/view/toolbase/ToolManager.h"

#include "platform/common/Assert.h"
#include "platform/win/Debug.h"
#include "src/view/toolbase/BaseMt.h"
#include "src/view/toolbase/ToolHostFrame.h"
#include "src/view/toolbase/ToolView.h"
#include "src/view/scroll/BaseScrollView.h"

#include <cmath>
#include <numeric>

namespace {

// The tool fly-out groups and the member each starts with.
constexpr std::pair<int, int> kFlyoutDefaults[] = {
    {12629, 11824}, {12617, 11827}, {12630, 11829}, {12623, 12624}, {12652, 12514}, {12696, 11838}, {12619, 12620},
    {12612, 11836}, {12614, 12616}, {12633, 1676},  {12632, 11972}, {12613, 11888}, {11925, 11926}};

// Ends every drag as Esc ends it, while the tools' view is still set. A drag's capture, timers
// and feedback belong to that view: when the view goes away or stops being the tools' view, a
// tool left tracking would take the next view's first press as the middle of the old drag.
void EndDrags(const std::map<int, std::unique_ptr<CBaseMt>>& tools)
{
    // All tools are checked, not just the current one, because the pan tool under the space bar or
    // the move tool under Ctrl can be tracking without being current.
    for (const auto& [id, tool] : tools)
        if (tool->IsTracking()) tool->CancelTracking();
}

} // namespace

CToolManager::CToolManager() { ResetState(); }

CToolManager& CToolManager::Instance()
{
    static CToolManager manager;
    return manager;
}

void CToolManager::ResetState()
{
    m_currentId = 0;
    m_previousId = -1;
    m_feedbackMode = 0;
    // With no current tool the feedback counts as hidden once; the first SelectTool that finds its
    // tool takes this count back to 0.
    m_hideCount = 1;
    m_pressure.fill(0);
    m_pointerKind = kPenTip;
    m_eraserTool = nullptr;
    m_mouseView = nullptr;
    m_currentView = nullptr;
    m_flyoutMembers = std::map<int, int>(std::begin(kFlyoutDefaults), std::end(kFlyoutDefaults));
    m_spacePans = true;
    m_keyState = 0;
    m_spaceDown = false;
}

// Takes ownership even when it fails: a tool whose id is already present is deleted here, so the
// caller must not use the pointer after false.
bool CToolManager::AddTool(CBaseMt* tool)
{
    std::unique_ptr<CBaseMt> owned(tool);
    if (!tool || m_tools.contains(tool->GetCommandId())) return false;
    m_tools[tool->GetCommandId()] = std::move(owned);
    return true;
}

CBaseMt* CToolManager::GetTool(int id) const
{
    auto it = m_tools.find(id);
    return it == m_tools.end() ? nullptr : it->second.get();
}

void CToolManager::SelectTool(int id)
{
    if (id != m_currentId && id != 0) {
        // An id without a tool took no count when it became current and gives none back.
        if (CBaseMt* old = GetCurrentTool()) {
            // Hiding comes before OnDeactivate, so hide and show pairs inside it or inside the new
            // tool's OnActivate stay above 0 and cause no redraw. The count then goes 0, 1, 0 over
            // a normal switch.
            if (m_hideCount++ == 0) RedrawFeedback(0);
            old->OnDeactivate();
        }
        m_pointerKind = kPenTip;
        m_previousId = m_currentId;
        m_currentId = id;
        if (CBaseMt* tool = GetCurrentTool()) {
            tool->OnActivate();
            if (--m_hideCount == 0) RedrawFeedback(0);
        }
    }
    // The ruler tool leaves the toolbar alone, so the options of the tool before it stay up during
    // a ruler drag. Selecting the current tool again still gets here.
    if (id != 0 && id != kRulerTool)
        if (IToolHostFrame* host = GetToolHostFrame()) host->UpdateContextToolbar(GetCurrentTool(), false);
}

void CToolManager::RestorePreviousTool()
{
    // SelectTool records the tool being left, so a second call switches back again. A previous id
    // of -1 or 0 changes nothing.
    if (m_previousId >= 0) SelectTool(m_previousId);
}

void CToolManager::RemoveAllTools()
{
    // The state must be reset along with the tools, because m_eraserTool is a plain pointer and
    // would otherwise outlast its tool.
    m_tools.clear();
    ResetState();
}

// A drag by the current tool wins over everything, so that keys pressed midway cannot hand it to
// another tool. After that the space bar beats Alt, and Alt asks for the alternate of the eraser
// tool when the eraser end is in use.
CBaseMt* CToolManager::GetEffectiveTool() const
{
    if (m_currentId == 0) return nullptr;
    CBaseMt* tool = GetCurrentTool();
    if (tool && tool->IsTracking()) return tool;
    // The pointer kind is the tablet cursor: three per pen, the eraser end last.
    if (m_pointerKind % 3 == kEraserEnd && m_eraserTool) tool = m_eraserTool;
    if (m_spacePans && m_spaceDown && m_currentId != kTextTool) return GetTool(kPanTool);
    if ((m_keyState & kAlt) && tool && tool->GetAlternateTool()) return tool->GetAlternateTool();
    return tool;
}

CBaseMt* CToolManager::GetInputTool() const
{
    CBaseMt* tool = GetEffectiveTool();
    if (tool && tool->IsSelectionTool() && (m_keyState & kCtrl) && tool->GetMode() == kOverSelectionMode)
        return GetTool(kMoveTool);
    return tool;
}

void CToolManager::SetSpaceDown(bool down)
{
    m_spaceDown = down;
    CBaseMt* pan = GetTool(kPanTool);
    // Once the space bar is up, the pan tool no longer gets the mouse and would miss the button
    // release, so its drag is ended here unless it is the current tool itself.
    if (!down && m_currentId != kPanTool && pan && pan->IsTracking()) pan->CancelTracking();
}

void CToolManager::SetActiveView(bool activate, IToolView* view, IToolView* oldView)
{
    // The view is kept even while no tool is current, so that the first tool finds it.
    CBaseMt* tool = GetCurrentTool();
    if (activate) {
        if (view == m_currentView) return;
        EndDrags(m_tools);
        if (tool) tool->OnViewActivate(false, m_currentView);
        m_currentView = view;
        if (tool) tool->OnViewActivate(true, view);
    } else if (oldView == m_currentView) {
        EndDrags(m_tools);
        if (tool) tool->OnViewActivate(false, m_currentView);
        m_currentView = nullptr;
    }
}

void CToolManager::ForgetView(IToolView* view)
{
    if (m_currentView == view) {
        EndDrags(m_tools);
        m_currentView = nullptr;
    }
    if (m_mouseView == view) m_mouseView = nullptr;
}

void CToolManager::RedrawFeedback(int mode)
{
    m_feedbackMode = mode;
    if (m_currentView) m_currentView->GetScrollView().Invalidate();
    m_feedbackMode = 0;
}

void CToolManager::HideFeedback(int mode)
{
    // In mode 0, two nested pairs take the count 0, 1, 2, 1, 0 and redraw only at the first and
    // last step. Mode 1 acts only on a step between 0 and 1.
    if (!GetCurrentTool() || (mode == 1 && m_hideCount != 0)) return;
    if (m_hideCount++ == 0) RedrawFeedback(mode);
}

void CToolManager::ShowFeedback(int mode)
{
    if (!GetCurrentTool() || (mode == 1 && m_hideCount != 1)) return;
    if (m_hideCount-- == 1) RedrawFeedback(mode);
}

void CToolManager::AddPressureSample(int pressure)
{
    if (pressure > m_maxPressure && OCAssertFailed("Verify failed", "Tavrin", "ToolManager", 474))
        DebugBreakIfAttached();
    // The newest sample goes in front and the oldest drops out. When the pen lands or lifts, the
    // whole buffer takes the new value, so a stroke does not fade in from old zeros and a lift
    // reads 0 at once.
    if (pressure != 0 && GetSmoothedPressure() != 0)
        std::copy_backward(m_pressure.begin(), m_pressure.end() - 1, m_pressure.end());
    else
        m_pressure.fill(pressure);
    m_pressure[0] = pressure;
}

int CToolManager::GetSmoothedPressure() const
{
    double sum = 0.0;
    for (int sample : m_pressure) sum += double(sample) / kPressureSamples;
    // Adding 0.5 before the floor rounds the mean to the nearest whole number: 2.5 gives 3.
    return int(std::floor(sum + 0.5));
}

int CToolManager::GetFlyoutMember(int groupId) const
{
    // An unknown group gives 0; group 12617 gives 11827 until SetFlyoutMember changes it.
    auto it = m_flyoutMembers.find(groupId);
    return it == m_flyoutMembers.end() ? 0 : it->second;
}

void CToolManager::SetFlyoutMember(int groupId, int memberId) { m_flyoutMembers[groupId] = memberId; }

void CToolManager::OnLButtonDown(UINT flags, CPoint point)
{
    if (CBaseMt* tool = GetInputTool()) tool->OnLButtonDown(flags, point);
}

void CToolManager::OnLButtonUp(UINT flags, CPoint point)
{
    CBaseMt* tool = GetInputTool();
    if (!tool) return;
    tool->OnLButtonUp(flags, point);
    // A tool that only stood in for this click, such as the move tool under Ctrl, is never left
    // through SelectTool, so it is deactivated here.
    if (tool != GetEffectiveTool()) tool->OnDeactivate();
}

void CToolManager::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (CBaseMt* tool = GetEffectiveTool()) tool->OnLButtonDblClk(flags, point);
}

void CToolManager::OnRButtonDown(UINT flags, CPoint point)
{
    if (CBaseMt* tool = GetEffectiveTool()) tool->OnRButtonDown(flags, point);
}

void CToolManager::OnRButtonUp(UINT flags, CPoint point)
{
    if (CBaseMt* tool = GetEffectiveTool()) tool->OnRButtonUp(flags, point);
}

void CToolManager::OnMouseMove(UINT flags, CPoint point)
{
    if (CBaseMt* tool = GetInputTool()) tool->OnMouseMove(flags, point);
}

void CToolManager::OnMouseLeave()
{
    if (CBaseMt* tool = GetInputTool()) tool->OnMouseLeave();
}

bool CToolManager::OnMouseWheel(UINT flags, int delta, CPoint point)
{
    CBaseMt* tool = GetInputTool();
    return tool && tool->OnMouseWheel(flags, delta, point);
}

bool CToolManager::OnSetCursor(Qt::CursorShape& cursor)
{
    // Asks the same tool that a press would reach, so the cursor matches what a click will do.
    CBaseMt* tool = GetInputTool();
    return tool && tool->GetCursor(cursor);
}

void CToolManager::OnTimer(UINT_PTR id)
{
    CBaseMt* tool = GetEffectiveTool();
    if (!tool) return;
    switch (id) {
    case CBaseMt::kTrackTimer:
        // A timer message can still be queued after its drag has ended, so it is dropped unless
        // the tool is tracking.
        if (tool->IsTracking()) tool->OnTrackTimer();
        break;
    case CBaseMt::kAutoScrollTimer: tool->OnAutoScrollTimer(); break;
    case CBaseMt::kCaretTimer: tool->OnTimer1028(); break;
    case CBaseMt::kPressWaitTimer: tool->OnPressWaitTimer(); break;
    default: break;
    }
}

bool CToolManager::KeyToCurrentTool(KeyHandler handler, UINT key, UINT repeat, UINT keyFlags) const
{
    // Keys skip the eraser, pan and Alt replacements; without a current tool the result is false,
    // meaning not handled.
    CBaseMt* tool = GetCurrentTool();
    return tool && (tool->*handler)(key, repeat, keyFlags);
}

bool CToolManager::OnKeyDown(UINT key, UINT repeat, UINT keyFlags)
{
    return KeyToCurrentTool(&CBaseMt::OnKeyDown, key, repeat, keyFlags);
}

bool CToolManager::OnKeyUp(UINT key, UINT repeat, UINT keyFlags)
{
    return KeyToCurrentTool(&CBaseMt::OnKeyUp, key, repeat, keyFlags);
}

bool CToolManager::OnChar(UINT ch, UINT repeat, UINT keyFlags)
{
    return KeyToCurrentTool(&CBaseMt::OnChar, ch, repeat, keyFlags);
}

bool CToolManager::OnSysKeyDown(UINT key, UINT repeat, UINT keyFlags)
{
    return KeyToCurrentTool(&CBaseMt::OnSysKeyDown, key, repeat, keyFlags);
}

bool CToolManager::OnSysKeyUp(UINT key, UINT repeat, UINT keyFlags)
{
    return KeyToCurrentTool(&CBaseMt::OnSysKeyUp, key, repeat, keyFlags);
}

bool CToolManager::OnIdle()
{
    CBaseMt* tool = GetCurrentTool();
    return tool && tool->OnIdle();
}
