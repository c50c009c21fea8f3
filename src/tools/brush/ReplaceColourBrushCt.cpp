/*
 * Links the tolerance field in the toolbar to the replace colour brush through two command
 * handlers: one passes a typed value to the tool, the other shows the tool's value in the field.
 * Both look the tool up at each call, so no pointer is kept.
 */
#include "src/tools/brush/ReplaceColourBrushCt.h"

#include "platform/ui/core/CmdUI.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/brush/ColourMatchSettings.h"
#include "src/tools/brush/ReplaceColourTool.h"
#include "src/view/toolbase/ToolManager.h"

#include <algorithm>

namespace {

CReplaceColourBrushMt* ReplaceColourBrush()
{
    return dynamic_cast<CReplaceColourBrushMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_REPLACE_COLOUR_BRUSH)));
}

} // namespace

BEGIN_MESSAGE_MAP(CReplaceColourBrushCt, CBaseCt)
    ON_COMMAND(ID_REPLACE_COLOUR_TOLERANCE, &CReplaceColourBrushCt::OnTolerance)
    ON_UPDATE_COMMAND_UI(ID_REPLACE_COLOUR_TOLERANCE, &CReplaceColourBrushCt::OnUpdateTolerance)
END_MESSAGE_MAP()

CReplaceColourBrushCt::CReplaceColourBrushCt() { RegisterWithMainFrame("ReplaceColourBrushCt", 24); }

void CReplaceColourBrushCt::OnTolerance()
{
    CReplaceColourBrushMt* tool = ReplaceColourBrush();
    // Without a tool or a value from the field nothing changes; 300 is cut to 255, as SetTolerance
    // itself doesn't check the range.
    if (const auto value = BarEditValue(ID_REPLACE_COLOUR_TOLERANCE); tool && value)
        tool->SetTolerance(std::clamp(*value, 0, ColourMatchSettings::kMaxTolerance));
}

void CReplaceColourBrushCt::OnUpdateTolerance(CCmdUI* pCmdUI)
{
    if (const CReplaceColourBrushMt* tool = ReplaceColourBrush()) ShowEditValue(pCmdUI, tool->GetTolerance());
}
