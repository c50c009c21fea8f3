/*
 * Connects the straighten bar to the tool registered under ID_TOOL_STRAIGHTEN. The handlers look
 * the tool up on each call and keep no copy of its options: a command writes the choice into the
 * tool, and the update handlers read it back to refresh the controls.
 */
#include "src/tools/transform/StraightenCt.h"

#include "platform/ui/core/CmdUI.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/transform/StraightenMt.h"
#include "src/tools/transform/TransformBar.h"
#include "src/tools/transform/TransformToolStrings.h"
#include "src/view/scroll/BaseScrollView.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolManager.h"
#include "src/view/toolbase/ToolView.h"

namespace {
// The cast gives null both for a missing tool and for one of another class, so callers test the
// result before use.
CStraightenMt* StraightenTool()
{
    return dynamic_cast<CStraightenMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_STRAIGHTEN)));
}
} // namespace

BEGIN_MESSAGE_MAP(CStraightenCt, CBaseCt)
    ON_COMMAND(TransformToolStrings::StraightenCanvasCombo, &CStraightenCt::OnCanvas)
    ON_UPDATE_COMMAND_UI(TransformToolStrings::StraightenCanvasCombo, &CStraightenCt::OnUpdateCanvas)
    ON_COMMAND(TransformToolStrings::StraightenAllLayers, &CStraightenCt::OnAllLayers)
    ON_UPDATE_COMMAND_UI(TransformToolStrings::StraightenAllLayers, &CStraightenCt::OnUpdateAllLayers)
END_MESSAGE_MAP()

CStraightenCt::CStraightenCt() { RegisterWithMainFrame("StraightenCt", 27); }

void CStraightenCt::OnCanvas()
{
    CStraightenMt* tool = StraightenTool();
    const std::optional<int> option = SelectedBarChoice(TransformToolStrings::StraightenCanvasCombo);
    // The test is on the optional, not on its value, because 0 (crop) is a valid choice.
    if (!tool || !option) return;
    tool->SetCanvasOption(*option);
    if (IToolView* view = GetActiveToolView()) view->GetScrollView().SetFocus();
}

void CStraightenCt::OnUpdateCanvas(CCmdUI* pCmdUI)
{
    const CStraightenMt* tool = StraightenTool();
    if (!tool) return;
    ShowBarChoice(pCmdUI, tool->GetCanvasOption());
    // SetCanvasOption stores whatever it is given, so disabling the box is what keeps a user from
    // choosing crop or expand while one layer turns.
    pCmdUI->Enable(tool->GetRotateAllLayers());
}

void CStraightenCt::OnAllLayers()
{
    // Switching off overwrites the canvas option with kOriginalSize; switching on again leaves it
    // there and does not bring back the earlier choice.
    if (CStraightenMt* tool = StraightenTool()) tool->SetRotateAllLayers(!tool->GetRotateAllLayers());
}

void CStraightenCt::OnUpdateAllLayers(CCmdUI* pCmdUI)
{
    if (const CStraightenMt* tool = StraightenTool()) pCmdUI->SetCheck(tool->GetRotateAllLayers() ? 1 : 0);
}
