#include "src/tools/select/PaintSelectionCt.h"

#include "platform/ui/core/CmdUI.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/select/PaintSelectionMt.h"
#include "src/tools/select/SelectControls.h"
#include "src/view/toolbase/ToolManager.h"

#include <algorithm>
#include <cmath>

namespace {

CPaintSelectionMt* PsTool()
{
    return dynamic_cast<CPaintSelectionMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_PAINTSELECTION)));
}

} // namespace

BEGIN_MESSAGE_MAP(CPaintSelectionCt, CBaseCt)
    ON_COMMAND(ID_GROW_TOLERANCE, &CPaintSelectionCt::OnGrowTolerance)
    ON_UPDATE_COMMAND_UI(ID_GROW_TOLERANCE, &CPaintSelectionCt::OnUpdateGrowTolerance)
END_MESSAGE_MAP()

CPaintSelectionCt::CPaintSelectionCt() { RegisterWithMainFrame("PaintSelectionCt", 26); }

void CPaintSelectionCt::OnGrowTolerance()
{
    CPaintSelectionMt* tool = PsTool();
    if (const auto value = BarEditValue(ID_GROW_TOLERANCE); tool && value)
        tool->SetGrowTolerance(float(std::clamp(*value, 0, 100)) * 0.01f);
}

void CPaintSelectionCt::OnUpdateGrowTolerance(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(true);
    if (const CPaintSelectionMt* tool = PsTool()) ShowEditValue(pCmdUI, int(std::lround(tool->GetGrowTolerance() * 100)));
}
