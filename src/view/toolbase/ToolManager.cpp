#include "src/view/toolbase/ToolManager.h"

#include "src/view/toolbase/BaseMt.h"
#include "src/view/toolbase/ToolHostFrame.h"

CToolManager& CToolManager::Instance()
{
    static CToolManager manager;
    return manager;
}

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
        if (CBaseMt* old = GetCurrentTool()) old->OnDeactivate();
        m_previousId = m_currentId;
        m_currentId = id;
        if (CBaseMt* tool = GetCurrentTool()) tool->OnActivate();
    }
    if (id != 0 && id != kRulerTool)
        if (IToolHostFrame* host = GetToolHostFrame()) host->UpdateContextToolbar(GetCurrentTool(), false);
}

void CToolManager::RemoveAllTools()
{
    m_tools.clear();
    m_currentId = 0;
    m_previousId = -1;
    m_eraserTool = nullptr;
}

void CToolManager::SetActiveView(bool activate, CTavrinView* view, CTavrinView* oldView)
{
    CBaseMt* tool = GetCurrentTool();
    if (!activate) {
        if (tool && view) tool->OnLeaveView(view);
        if (m_activeView == view) m_activeView = nullptr;
        return;
    }
    if (tool && oldView && oldView != view) tool->OnLeaveView(oldView);
    m_activeView = view;
    if (tool && view) tool->OnEnterView(view);
}

void CToolManager::ForgetView(CTavrinView* view)
{
    if (m_activeView == view) m_activeView = nullptr;
    if (m_viewUnderPointer == view) m_viewUnderPointer = nullptr;
}

void CToolManager::OnLButtonDown(CTavrinView* view, UINT flags, CPoint point)
{
    if (CBaseMt* tool = GetInputTool()) tool->OnLButtonDown(view, flags, point);
}

void CToolManager::OnLButtonUp(CTavrinView* view, UINT flags, CPoint point)
{
    if (CBaseMt* tool = GetInputTool()) tool->OnLButtonUp(view, flags, point);
}

void CToolManager::OnLButtonDblClk(CTavrinView* view, UINT flags, CPoint point)
{
    if (CBaseMt* tool = GetInputTool()) tool->OnLButtonDblClk(view, flags, point);
}

void CToolManager::OnRButtonDown(CTavrinView* view, UINT flags, CPoint point)
{
    if (CBaseMt* tool = GetInputTool()) tool->OnRButtonDown(view, flags, point);
}

void CToolManager::OnRButtonUp(CTavrinView* view, UINT flags, CPoint point)
{
    if (CBaseMt* tool = GetInputTool()) tool->OnRButtonUp(view, flags, point);
}

void CToolManager::OnMouseMove(CTavrinView* view, UINT flags, CPoint point)
{
    if (CBaseMt* tool = GetInputTool()) tool->OnMouseMove(view, flags, point);
}

void CToolManager::OnMouseLeave(CTavrinView* view)
{
    if (CBaseMt* tool = GetInputTool()) tool->OnMouseLeave(view);
}

void CToolManager::OnKeyDown(CTavrinView* view, UINT key, UINT flags)
{
    if (CBaseMt* tool = GetInputTool()) tool->OnKeyDown(view, key, flags);
}

void CToolManager::OnKeyUp(CTavrinView* view, UINT key, UINT flags)
{
    if (CBaseMt* tool = GetInputTool()) tool->OnKeyUp(view, key, flags);
}

bool CToolManager::OnMouseWheel(CTavrinView* view, UINT flags, int delta, CPoint point)
{
    CBaseMt* tool = GetInputTool();
    return tool && tool->OnMouseWheel(view, flags, delta, point);
}

void CToolManager::OnTimer(CTavrinView* view, UINT_PTR id)
{
    if (CBaseMt* tool = GetInputTool()) tool->OnTimer(view, id);
}
