/*
 * Carries values between the context bar's controls and the Smart Selection Brush. A command
 * handler looks the tool up, reads what was typed or chosen and passes it on; the matching update
 * handler reads the state back and shows the value or enables the button. Nothing is kept here, so
 * when the tool changes its mode or loses its matte by itself, the bar follows at the next update.
 * The preview list goes to the active view instead of the tool.
 */
#include "src/tools/select/PaintSelectionCt.h"

#include "platform/ui/core/CmdUI.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/select/PaintSelectionMt.h"
#include "src/tools/select/SelectControls.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolManager.h"

#include <algorithm>
#include <cmath>

namespace {

// A typed percentage as the fraction the tool keeps, at least least hundredths.
float PsFraction(int typed, int least) { return float(std::clamp(typed, least, 100)) * 0.01f; }

// The set-as buttons' modes.
int PsSetAsMode(UINT id)
{
    // Whatever is neither foreground nor background counts as border. The message map sends just
    // the three set-as ids here, so the last case stands for ID_SET_BORDER.
    return id == ID_SET_FOREGROUND ? CPaintSelectionMt::kSetForeground
           : id == ID_SET_BACKGROUND ? CPaintSelectionMt::kSetBackground
                                     : CPaintSelectionMt::kSetBorder;
}

// Looked up anew at each call and not cached. The result is null when the registered tool is
// missing or of another class, and the handlers test for that before using it.
CPaintSelectionMt* PsTool()
{
    return dynamic_cast<CPaintSelectionMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_PAINTSELECTION)));
}

} // namespace

// The set-as commands use ranges of a single id because a range handler receives the id, which a
// plain ON_COMMAND handler does not; OnSetAs needs it to tell the three buttons apart.
BEGIN_MESSAGE_MAP(CPaintSelectionCt, CBaseCt)
    ON_COMMAND(ID_GROW_TOLERANCE, &CPaintSelectionCt::OnGrowTolerance)
    ON_UPDATE_COMMAND_UI(ID_GROW_TOLERANCE, &CPaintSelectionCt::OnUpdateGrowTolerance)
    ON_COMMAND(ID_SMOOTHNESS, &CPaintSelectionCt::OnSmoothness)
    ON_UPDATE_COMMAND_UI(ID_SMOOTHNESS, &CPaintSelectionCt::OnUpdateSmoothness)
    ON_COMMAND(ID_BORDER_EXTENT, &CPaintSelectionCt::OnBorderExtent)
    ON_UPDATE_COMMAND_UI(ID_BORDER_EXTENT, &CPaintSelectionCt::OnUpdateBorderExtent)
    ON_COMMAND(ID_SELECTION_PREVIEW, &CPaintSelectionCt::OnPreview)
    ON_UPDATE_COMMAND_UI(ID_SELECTION_PREVIEW, &CPaintSelectionCt::OnUpdatePreview)
    ON_COMMAND(ID_REFINE_BORDER, &CPaintSelectionCt::OnRefineBorder)
    ON_UPDATE_COMMAND_UI(ID_REFINE_BORDER, &CPaintSelectionCt::OnUpdateRefineBorder)
    ON_COMMAND_RANGE(ID_SET_FOREGROUND, ID_SET_FOREGROUND, &CPaintSelectionCt::OnSetAs)
    ON_COMMAND_RANGE(ID_SET_BORDER, ID_SET_BORDER, &CPaintSelectionCt::OnSetAs)
    ON_COMMAND_RANGE(ID_SET_BACKGROUND, ID_SET_BACKGROUND, &CPaintSelectionCt::OnSetAs)
    ON_UPDATE_COMMAND_UI(ID_SET_FOREGROUND, &CPaintSelectionCt::OnUpdateSetAs)
    ON_UPDATE_COMMAND_UI(ID_SET_BORDER, &CPaintSelectionCt::OnUpdateSetAs)
    ON_UPDATE_COMMAND_UI(ID_SET_BACKGROUND, &CPaintSelectionCt::OnUpdateSetAs)
    ON_COMMAND(ID_EXTRACT, &CPaintSelectionCt::OnExtract)
    ON_UPDATE_COMMAND_UI(ID_EXTRACT, &CPaintSelectionCt::OnUpdateExtract)
END_MESSAGE_MAP()

CPaintSelectionCt::CPaintSelectionCt() { RegisterWithMainFrame("PaintSelectionCt", 26); }

// An entry that yields no value changes nothing. A typed 35 is stored as 0.35, while 250 is first
// clamped to 100 and stored as 1.
void CPaintSelectionCt::OnGrowTolerance()
{
    CPaintSelectionMt* tool = PsTool();
    if (const auto value = BarEditValue(ID_GROW_TOLERANCE); tool && value)
        tool->SetGrowTolerance(PsFraction(*value, 0));
}

void CPaintSelectionCt::OnUpdateGrowTolerance(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(true);
    // Hundredths have no exact binary form, so the product can fall just short of a whole number:
    // lround shows 28.999998 as 29, where a plain cast would show 28.
    if (const CPaintSelectionMt* tool = PsTool()) ShowEditValue(pCmdUI, int(std::lround(tool->GetGrowTolerance() * 100)));
}

// A smoothness of 0 would leave the cut no edge term: it keeps at least one hundredth.
void CPaintSelectionCt::OnSmoothness()
{
    CPaintSelectionMt* tool = PsTool();
    if (const auto value = BarEditValue(ID_SMOOTHNESS); tool && value) tool->SetSmoothness(PsFraction(*value, 1));
}

void CPaintSelectionCt::OnUpdateSmoothness(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(true);
    if (const CPaintSelectionMt* tool = PsTool()) ShowEditValue(pCmdUI, int(std::lround(tool->GetSmoothness() * 100)));
}

void CPaintSelectionCt::OnBorderExtent()
{
    CPaintSelectionMt* tool = PsTool();
    if (const auto value = BarEditValue(ID_BORDER_EXTENT); tool && value) tool->SetBorderExtent(PsFraction(*value, 0));
}

void CPaintSelectionCt::OnUpdateBorderExtent(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(true);
    if (const CPaintSelectionMt* tool = PsTool()) ShowEditValue(pCmdUI, int(std::lround(tool->GetBorderExtent() * 100)));
}

// The list's items are the view's selection display modes in order.
void CPaintSelectionCt::OnPreview()
{
    CTavrinView* view = GetActiveView();
    if (const auto index = BarComboIndex(ID_SELECTION_PREVIEW); view && index) view->SetSelectionDisplayMode(*index);
}

void CPaintSelectionCt::OnUpdatePreview(CCmdUI* pCmdUI)
{
    const CTavrinView* view = GetActiveView();
    pCmdUI->Enable(view != nullptr);
    if (view) ShowComboIndex(pCmdUI, view->GetSelectionDisplayMode());
}

void CPaintSelectionCt::OnRefineBorder()
{
    if (CPaintSelectionMt* tool = PsTool()) tool->RefineBorder();
}

void CPaintSelectionCt::OnUpdateRefineBorder(CCmdUI* pCmdUI)
{
    const CPaintSelectionMt* tool = PsTool();
    pCmdUI->Enable(tool && tool->CanRefineBorder());
}

void CPaintSelectionCt::OnExtract()
{
    if (CPaintSelectionMt* tool = PsTool()) tool->Extract();
}

void CPaintSelectionCt::OnUpdateExtract(CCmdUI* pCmdUI)
{
    const CPaintSelectionMt* tool = PsTool();
    pCmdUI->Enable(tool && tool->CanExtract());
}

void CPaintSelectionCt::OnSetAs(UINT id)
{
    // The matte is tested here as well as in the update handler: without one the tool would turn a
    // set-as mode into adding, and a current subtract mode would be lost.
    if (CPaintSelectionMt* tool = PsTool(); tool && tool->HasMatte()) tool->SetSelectionMode(PsSetAsMode(id));
}

void CPaintSelectionCt::OnUpdateSetAs(CCmdUI* pCmdUI)
{
    const CPaintSelectionMt* tool = PsTool();
    pCmdUI->Enable(tool && tool->HasMatte());
    if (tool) pCmdUI->SetCheck(tool->GetEffectiveMode() == PsSetAsMode(pCmdUI->m_nID) ? 1 : 0);
}
