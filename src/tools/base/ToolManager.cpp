/*
 * Owns the registered tools by command id and switches between them. The old tool is deactivated
 * while it is still current. The new one is activated once the ids have changed.
 */
#include "src/tools/base/ToolManager.h"

#include "src/tools/base/BaseMt.h"
#include "src/tools/base/ToolHostFrame.h"

CToolManager& CToolManager::Instance()
{
    static CToolManager manager;
    return manager;
}

bool CToolManager::AddTool(CBaseMt* tool)
{
    // Ownership passes here at once, so a rejected duplicate is deleted.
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
    // Choosing the current tool again skips the switch but still refreshes the toolbar.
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
