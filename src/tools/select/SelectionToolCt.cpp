/*
 * Connects the option bars of the selection tools to the tools themselves. A command handler reads
 * the control that was used and calls a setter; the matching update handler later reads the tool
 * and shows its value, so the tool holds the state and the bar only mirrors it. Combine buttons
 * are handled in the base class for the bars here, each bar giving its own list of button ids.
 * Some handlers act on the current tool, others on a tool looked up by its command id.
 */
#include "src/tools/select/SelectionToolCt.h"

#include "platform/ui/core/CmdUI.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/select/LassoMt.h"
#include "src/tools/select/MagicWandMt.h"
#include "src/tools/select/MagneticLassoMt.h"
#include "src/tools/select/QuickLassoMt.h"
#include "src/tools/select/QuickShapeMt.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/view/toolbase/ActiveView.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "src/tools/select/SelectControls.h"
#include "src/view/toolbase/ToolManager.h"

#include <algorithm>
#include <cmath>

namespace {

// Gives null when the current tool is of another class, so callers must test the result. A class
// derived from Tool also matches, which lets one handler serve several tools.
template <class Tool>
Tool* SelCtCurrent()
{
    return dynamic_cast<Tool*>(CToolManager::Instance().GetCurrentTool());
}

// Finds the tool by its command id whether or not it is the current one, so a bar can change a
// tool that is not in use.
template <class Tool>
Tool* SelCtTool(UINT id)
{
    return dynamic_cast<Tool*>(CToolManager::Instance().GetTool(int(id)));
}

} // namespace

// Ranges of a single id are used because a range handler receives the id, which OnCombine needs.
// The bars' maps name this class as their base, so these three commands reach them too.
BEGIN_MESSAGE_MAP(CSelectionToolCt, CBaseCt)
    ON_COMMAND_RANGE(ID_SELECTION_NEW, ID_SELECTION_NEW, &CSelectionToolCt::OnCombine)
    ON_COMMAND_RANGE(ID_SELECTION_SUBTRACT, ID_SELECTION_SUBTRACT, &CSelectionToolCt::OnCombine)
    ON_COMMAND_RANGE(ID_SELECTION_INTERSECT, ID_SELECTION_INTERSECT, &CSelectionToolCt::OnCombine)
    ON_UPDATE_COMMAND_UI(ID_SELECTION_NEW, &CSelectionToolCt::OnUpdateCombine)
    ON_UPDATE_COMMAND_UI(ID_SELECTION_SUBTRACT, &CSelectionToolCt::OnUpdateCombine)
    ON_UPDATE_COMMAND_UI(ID_SELECTION_INTERSECT, &CSelectionToolCt::OnUpdateCombine)
END_MESSAGE_MAP()

int CSelectionToolCt::CombineValueOf(UINT id) const
{
    switch (id) {
    case ID_SELECTION_NEW: return CBaseSelectionMt::kNew;
    case ID_SELECTION_SUBTRACT: return CBaseSelectionMt::kSubtract;
    case ID_SELECTION_INTERSECT: return CBaseSelectionMt::kIntersect;
    default: break;
    }
    // A button's position in the list is its combine mode, so the order New, Add, Subtract,
    // Intersect must be kept. For the magnetic lasso 1932 is at position 1 and means Add, although
    // it is the lowest id. An id that is not in the list gives -1.
    const auto found = std::find(m_combineButtons.begin(), m_combineButtons.end(), id);
    return found == m_combineButtons.end() ? -1 : int(found - m_combineButtons.begin());
}

void CSelectionToolCt::OnCombine(UINT id)
{
    const int value = CombineValueOf(id);
    // The test for -1 keeps an unknown id from being stored as a mode.
    if (CBaseSelectionMt* tool = SelCtCurrent<CBaseSelectionMt>(); tool && value >= 0) tool->SetCombineMode(value);
}

void CSelectionToolCt::OnUpdateCombine(CCmdUI* pCmdUI)
{
    const CBaseSelectionMt* tool = SelCtCurrent<CBaseSelectionMt>();
    // With no selection tool current, the button is shown unchecked.
    pCmdUI->SetCheck(tool && tool->GetCombineMode() == CombineValueOf(pCmdUI->m_nID) ? 1 : 0);
}

// --- The lasso bar ---

BEGIN_MESSAGE_MAP(CLassoCt, CSelectionToolCt)
    ON_COMMAND_RANGE(1928, 1931, &CLassoCt::OnCombine)
    ON_UPDATE_COMMAND_UI_RANGE(1928, 1931, &CLassoCt::OnUpdateCombine)
    ON_COMMAND(ID_LASSO_FEATHER, &CLassoCt::OnFeather)
    ON_UPDATE_COMMAND_UI(ID_LASSO_FEATHER, &CLassoCt::OnUpdateFeather)
    ON_COMMAND(ID_LASSO_ANTIALIAS, &CLassoCt::OnAntialias)
    ON_UPDATE_COMMAND_UI(ID_LASSO_ANTIALIAS, &CLassoCt::OnUpdateAntialias)
    ON_COMMAND(ID_LASSO_STYLE, &CLassoCt::OnStyle)
    ON_UPDATE_COMMAND_UI(ID_LASSO_STYLE, &CLassoCt::OnUpdateStyle)
    ON_COMMAND_RANGE(ID_LASSO_WIDTH, ID_LASSO_WIDTH, &CLassoCt::OnSize)
    ON_COMMAND_RANGE(ID_LASSO_HEIGHT, ID_LASSO_HEIGHT, &CLassoCt::OnSize)
    ON_UPDATE_COMMAND_UI(ID_LASSO_WIDTH, &CLassoCt::OnUpdateSize)
    ON_UPDATE_COMMAND_UI(ID_LASSO_HEIGHT, &CLassoCt::OnUpdateSize)
END_MESSAGE_MAP()

CLassoCt::CLassoCt() : CSelectionToolCt(kLassoCombineButtons) { RegisterWithMainFrame("LassoCt", 57); }

void CLassoCt::OnFeather()
{
    CLassoMt* tool = SelCtCurrent<CLassoMt>();
    // Nothing is set when the box yields no value or the current tool is not a CLassoMt.
    if (const auto value = BarEditValue(ID_LASSO_FEATHER); tool && value) tool->SetFeather(*value);
}

void CLassoCt::OnUpdateFeather(CCmdUI* pCmdUI)
{
    // Enabled before the tool is looked up, so the box does not depend on which tool is current.
    pCmdUI->Enable(true);
    if (const CLassoMt* tool = SelCtCurrent<CLassoMt>()) ShowEditValue(pCmdUI, tool->GetFeather());
}

void CLassoCt::OnAntialias()
{
    // The new value comes from the tool's flag and not from the check box; OnUpdateAntialias then
    // brings the box into line.
    if (CLassoMt* tool = SelCtCurrent<CLassoMt>()) tool->SetAntialias(!tool->GetAntialias());
}

void CLassoCt::OnUpdateAntialias(CCmdUI* pCmdUI)
{
    if (const CLassoMt* tool = SelCtCurrent<CLassoMt>()) pCmdUI->SetCheck(tool->GetAntialias() ? 1 : 0);
}

void CLassoCt::OnStyle()
{
    CQuickLassoMt* tool = SelCtCurrent<CQuickLassoMt>();
    // The list index is used directly as the style, so the list's rows must stay in the order of
    // the style values. Under a tool that is not a CQuickLassoMt the choice changes nothing.
    if (const auto index = BarComboIndex(ID_LASSO_STYLE); tool && index) tool->SetStyle(*index);
}

void CLassoCt::OnUpdateStyle(CCmdUI* pCmdUI)
{
    if (const CQuickLassoMt* tool = SelCtCurrent<CQuickLassoMt>()) ShowComboIndex(pCmdUI, tool->GetStyle());
}

void CLassoCt::OnSize(UINT id)
{
    // Unlike the style, the size goes to the standard selection tool even when another tool is
    // current.
    CQuickLassoMt* tool = SelCtTool<CQuickLassoMt>(ID_TOOL_STANDARD_SELECTION);
    const auto value = BarEditValue(id);
    if (!tool || !value) return;
    // The message map sends only the width and height ids here, so the other branch is the height.
    if (id == ID_LASSO_WIDTH) tool->SetWidth(*value);
    else tool->SetHeight(*value);
}

void CLassoCt::OnUpdateSize(CCmdUI* pCmdUI)
{
    const CQuickLassoMt* tool = SelCtTool<CQuickLassoMt>(ID_TOOL_STANDARD_SELECTION);
    if (!tool) return;
    const bool width = pCmdUI->m_nID == ID_LASSO_WIDTH;
    const int style = tool->GetStyle();
    // Fixed size and fixed aspect use both boxes. Columns need only a width and rows only a
    // height: with kRows the width box is disabled and the height box enabled.
    const bool enabled = style == CQuickLassoMt::kFixedSize || style == CQuickLassoMt::kFixedAspect ||
                         style == (width ? CQuickLassoMt::kColumns : CQuickLassoMt::kRows);
    // The number is shown even in a disabled box, so the stored size stays visible under each
    // style.
    ShowEditValue(pCmdUI, width ? tool->GetSize().cx : tool->GetSize().cy);
    pCmdUI->Enable(enabled);
}

// --- The magnetic lasso's bar ---

BEGIN_MESSAGE_MAP(CMagneticLassoCt, CSelectionToolCt)
    ON_COMMAND_RANGE(1932, 1935, &CMagneticLassoCt::OnCombine)
    ON_UPDATE_COMMAND_UI_RANGE(1932, 1935, &CMagneticLassoCt::OnUpdateCombine)
    ON_COMMAND_RANGE(ID_MAGNETIC_FREQUENCY, ID_MAGNETIC_FREQUENCY, &CMagneticLassoCt::OnEdit)
    ON_COMMAND_RANGE(ID_MAGNETIC_CONTRAST, ID_MAGNETIC_CONTRAST, &CMagneticLassoCt::OnEdit)
    ON_UPDATE_COMMAND_UI(ID_MAGNETIC_FREQUENCY, &CMagneticLassoCt::OnUpdateEdit)
    ON_UPDATE_COMMAND_UI(ID_MAGNETIC_CONTRAST, &CMagneticLassoCt::OnUpdateEdit)
END_MESSAGE_MAP()

CMagneticLassoCt::CMagneticLassoCt() : CSelectionToolCt(kMagneticLassoCombineButtons)
{
    RegisterWithMainFrame("MagneticLassoCt", 45);
}

void CMagneticLassoCt::OnEdit(UINT id)
{
    CMagneticLassoMt* tool = SelCtTool<CMagneticLassoMt>(ID_TOOL_MAGNETIC_LASSO);
    const auto value = BarEditValue(id);
    if (!tool || !value) return;
    // Only the frequency and contrast ids are mapped to this handler; another edit box would need
    // its own branch here and in OnUpdateEdit.
    if (id == ID_MAGNETIC_FREQUENCY) tool->SetFrequency(*value);
    else tool->SetContrast(*value);
}

void CMagneticLassoCt::OnUpdateEdit(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(true);
    // Looked up by command id as in OnEdit, so the box shows the value of the same tool that an
    // edit changes.
    if (const CMagneticLassoMt* tool = SelCtTool<CMagneticLassoMt>(ID_TOOL_MAGNETIC_LASSO))
        ShowEditValue(pCmdUI, pCmdUI->m_nID == ID_MAGNETIC_FREQUENCY ? tool->GetFrequency() : tool->GetContrast());
}

// --- The QuickShape selection tool's bar ---

BEGIN_MESSAGE_MAP(CSelShapeCt, CSelectionToolCt)
    ON_COMMAND_RANGE(1940, 1943, &CSelShapeCt::OnCombine)
    ON_UPDATE_COMMAND_UI_RANGE(1940, 1943, &CSelShapeCt::OnUpdateCombine)
    ON_COMMAND(ID_SELSHAPE_FEATHER, &CSelShapeCt::OnFeather)
    ON_UPDATE_COMMAND_UI(ID_SELSHAPE_FEATHER, &CSelShapeCt::OnUpdateFeather)
    ON_COMMAND(ID_SELSHAPE_ANTIALIAS, &CSelShapeCt::OnAntialias)
    ON_UPDATE_COMMAND_UI(ID_SELSHAPE_ANTIALIAS, &CSelShapeCt::OnUpdateAntialias)
    ON_COMMAND(ID_SELSHAPE_LIST, &CSelShapeCt::OnShapeList)
    ON_COMMAND_RANGE(ID_QSS_RECT, ID_QSS_THOUGHT, &CSelShapeCt::OnShape)
    ON_COMMAND_RANGE(ID_QSS_LX6SPEECH, ID_QSS_CROSS, &CSelShapeCt::OnShape)
    ON_UPDATE_COMMAND_UI_RANGE(ID_QSS_RECT, ID_QSS_THOUGHT, &CSelShapeCt::OnUpdateShape)
    ON_UPDATE_COMMAND_UI_RANGE(ID_QSS_LX6SPEECH, ID_QSS_CROSS, &CSelShapeCt::OnUpdateShape)
END_MESSAGE_MAP()

CSelShapeCt::CSelShapeCt() : CSelectionToolCt(kSelShapeCombineButtons) { RegisterWithMainFrame("SelShapeCt", 109); }

void CSelShapeCt::OnFeather()
{
    CQuickShapeMt* tool = SelCtTool<CQuickShapeMt>(ID_TOOL_QUICKSHAPE_SELECTION);
    // SetFeather limits the value to 0 to 250: after typing 300 the tool holds 250, and
    // OnUpdateFeather gives that number back to the box.
    if (const auto value = BarEditValue(ID_SELSHAPE_FEATHER); tool && value) tool->SetFeather(*value);
}

void CSelShapeCt::OnUpdateFeather(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(true);
    if (const CQuickShapeMt* tool = SelCtTool<CQuickShapeMt>(ID_TOOL_QUICKSHAPE_SELECTION))
        ShowEditValue(pCmdUI, tool->GetFeather());
}

void CSelShapeCt::OnAntialias()
{
    // The tool is found by its id, so the flag can be switched while another tool is current.
    if (CQuickShapeMt* tool = SelCtTool<CQuickShapeMt>(ID_TOOL_QUICKSHAPE_SELECTION)) tool->SetAntialias(!tool->GetAntialias());
}

void CSelShapeCt::OnUpdateAntialias(CCmdUI* pCmdUI)
{
    if (const CQuickShapeMt* tool = SelCtTool<CQuickShapeMt>(ID_TOOL_QUICKSHAPE_SELECTION))
        pCmdUI->SetCheck(tool->GetAntialias() ? 1 : 0);
}

void CSelShapeCt::OnShapeList()
{
    const auto* list = dynamic_cast<const CXTPControlComboBox*>(BarControl(ID_SELSHAPE_LIST));
    // Each row's item data is the command id of its shape, so a choice in the list takes the same
    // path as the shape's own command. A selection of -1 means no row is chosen and is passed
    // over.
    if (list && list->GetCurSel() >= 0) OnShape(UINT(list->GetItemData(list->GetCurSel())));
}

void CSelShapeCt::OnShape(UINT id)
{
    CQuickShapeMt* tool = SelCtTool<CQuickShapeMt>(ID_TOOL_QUICKSHAPE_SELECTION);
    // An id outside the shape table gives the rectangle. Only the kind is stored here, so a
    // pending shape keeps its form.
    if (tool) tool->SetShapeType(CQuickShapeMt::ShapeTypeOfCommand(id));
    UpdateSubFlyout(int(ID_TOOLS_SHAPE_SELECTION), int(ID_TOOL_QUICKSHAPE_SELECTION), int(id));
    // SendMessage returns after the main window has handled the command, so the list below is
    // looked up once the request to switch tools has been dealt with.
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, WPARAM(ID_TOOL_QUICKSHAPE_SELECTION));
    if (auto* list = dynamic_cast<CXTPControlComboBox*>(BarControl(ID_SELSHAPE_LIST)); tool && list)
        for (int row = 0; row < list->GetCount(); ++row)
            if (list->GetItemData(row) == id) list->SetCurSel(row);
}

void CSelShapeCt::OnUpdateShape(CCmdUI* pCmdUI)
{
    const CTavrinDoc* document = GetActiveDocument();
    // Shapes cannot be chosen while the active document plays its animation; without a document
    // they stay enabled.
    pCmdUI->Enable(!(document && document->IsAnimationPlaying()));
    const auto* tool = dynamic_cast<const CQuickShapeMt*>(CToolManager::Instance().GetCurrentTool());
    // The check needs the QuickShape selection tool to be current, although OnShape works without
    // that. Kinds are compared through their command ids, so a kind missing from the shape table
    // counts as 16291 and checks the rectangle.
    pCmdUI->SetCheck(tool && tool->GetCommandId() == int(ID_TOOL_QUICKSHAPE_SELECTION) &&
                             CQuickShapeMt::CommandOfShapeType(tool->GetShapeType()) == pCmdUI->m_nID
                         ? 1
                         : 0);
}

// --- The magic wand's bar ---

BEGIN_MESSAGE_MAP(CMagicWandCt, CSelectionToolCt)
    ON_COMMAND_RANGE(1936, 1939, &CMagicWandCt::OnCombine)
    ON_UPDATE_COMMAND_UI_RANGE(1936, 1939, &CMagicWandCt::OnUpdateCombine)
    ON_COMMAND(ID_WAND_TOLERANCE, &CMagicWandCt::OnTolerance)
    ON_UPDATE_COMMAND_UI(ID_WAND_TOLERANCE, &CMagicWandCt::OnUpdateTolerance)
    ON_COMMAND_RANGE(ID_WAND_ANTIALIAS, ID_WAND_ANTIALIAS, &CMagicWandCt::OnFlag)
    ON_COMMAND_RANGE(ID_WAND_CONTIGUOUS, ID_WAND_ALL_LAYERS, &CMagicWandCt::OnFlag)
    ON_UPDATE_COMMAND_UI(ID_WAND_ANTIALIAS, &CMagicWandCt::OnUpdateFlag)
    ON_UPDATE_COMMAND_UI_RANGE(ID_WAND_CONTIGUOUS, ID_WAND_ALL_LAYERS, &CMagicWandCt::OnUpdateFlag)
END_MESSAGE_MAP()

CMagicWandCt::CMagicWandCt() : CSelectionToolCt(kMagicWandCombineButtons) { RegisterWithMainFrame("magicwandct", 49); }

void CMagicWandCt::OnTolerance()
{
    CMagicWandMt* wand = SelCtTool<CMagicWandMt>(ID_TOOL_MAGICWAND);
    // The wand is looked up by id, so its tolerance can be set while another tool is current; a
    // box without a value leaves it unchanged.
    if (const auto value = BarEditValue(ID_WAND_TOLERANCE); wand && value) wand->SetTolerance(*value);
}

void CMagicWandCt::OnUpdateTolerance(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(true);
    if (const CMagicWandMt* wand = SelCtTool<CMagicWandMt>(ID_TOOL_MAGICWAND)) ShowEditValue(pCmdUI, wand->GetTolerance());
}

void CMagicWandCt::OnFlag(UINT id)
{
    CMagicWandMt* wand = SelCtTool<CMagicWandMt>(ID_TOOL_MAGICWAND);
    if (!wand) return;
    // Three ids arrive here: 2024 by itself, and 4210 and 4211 as a range. The last branch
    // therefore stands for 4211, and an id added to the map needs a branch of its own before it.
    if (id == ID_WAND_ANTIALIAS) wand->SetAntialias(!wand->GetAntialias());
    else if (id == ID_WAND_CONTIGUOUS) wand->SetContiguous(!wand->GetContiguous());
    else wand->SetSampleMerged(!wand->GetSampleMerged());
}

void CMagicWandCt::OnUpdateFlag(CCmdUI* pCmdUI)
{
    const CMagicWandMt* wand = SelCtTool<CMagicWandMt>(ID_TOOL_MAGICWAND);
    if (!wand) return;
    const UINT id = pCmdUI->m_nID;
    // The ids are matched to flags exactly as in OnFlag, so a button shows the flag that a click
    // on it flips. Both must be changed together.
    const bool on = id == ID_WAND_ANTIALIAS    ? wand->GetAntialias()
                    : id == ID_WAND_CONTIGUOUS ? wand->GetContiguous()
                                               : wand->GetSampleMerged();
    pCmdUI->SetCheck(on ? 1 : 0);
}
