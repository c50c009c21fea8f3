/*
 * Connects the shape bar's buttons and fields with the shape tools. The message map sends commands
 * to handlers that write into the tool's settings, and the update handlers read the same settings
 * back to check buttons and fill fields, so the bar keeps no copy of its own. Two tables translate
 * between button ids and stored values. Shape buttons address the QuickShape tool itself, while
 * the other controls act on whichever shape tool is current and do nothing when there is none.
 */
#include "src/tools/vector/ShapeCt.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/bars/XTPControl.h"
#include "platform/ui/core/CmdUI.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/vector/ShapeMt.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/BlendModeChoice.h"
#include "src/view/toolbase/ToolHostFrame.h"
#include "src/view/toolbase/ToolManager.h"

#include <algorithm>
#include <optional>
#include <array>
#include <utility>

namespace {
// The kinds have gaps (5, 7, 9, then 24, 28, 33), so they are looked up and not calculated from
// the ids. The array size must match the number of rows, since a larger one would leave pairs of
// zeros at the end.
constexpr std::array<std::pair<UINT, int>, 25> kShapeButtons{{
    {ID_QS_RECT, 0},     {ID_QS_ELLIPSE, 1},   {ID_QS_STAR, 2},      {ID_QS_DONUT, 3},    {ID_QS_POLYGON, 4},
    {ID_QS_SARROW, 5},   {ID_QS_DARROW, 7},    {ID_QS_CHEVRON, 9},   {ID_QS_MOON, 10},    {ID_QS_TEAR, 11},
    {ID_QS_BADGE, 12},   {ID_QS_HEART, 13},    {ID_QS_SPIRAL, 14},   {ID_QS_PETAL, 15},   {ID_QS_ZIGZAG, 16},
    {ID_QS_WAVE, 17},    {ID_QS_GRILL, 18},    {ID_QS_SPEECH, 19},   {ID_QS_THOUGHT, 20}, {ID_QS_LX6SPEECH, 21},
    {ID_QS_CORNER, 22},  {ID_QS_TEE, 23},      {ID_QS_TRIANGLE, 24}, {ID_QS_CROSS, 28},   {ID_QS_BUTTON, 33},
}};
// The option bar's mode and combine buttons, in the order of their values.
constexpr std::array<UINT, 3> kModeButtons{ID_SHAPE_MODE_LAYER, ID_SHAPE_MODE_PATH, ID_SHAPE_MODE_FILL};
// The second number is what the settings store, so New stores 4 although it stands first.
constexpr std::array<std::pair<UINT, int>, 5> kCombineButtons{{
    {ID_SHAPE_COMBINE_NEW, 4}, {ID_SHAPE_COMBINE_ADD, 0}, {ID_SHAPE_COMBINE_SUBTRACT, 1},
    {ID_SHAPE_COMBINE_INTERSECT, 2}, {ID_SHAPE_COMBINE_EXCLUDE, 3},
}};

// Null when the current tool is of another class, so callers test the result.
CShapeMt* CurrentShapeTool() { return dynamic_cast<CShapeMt*>(CToolManager::Instance().GetCurrentTool()); }

int CombineOf(UINT id)
{
    for (const auto& [button, value] : kCombineButtons)
        if (button == id) return value;
    // An id without a row counts as New.
    return 4;
}
} // namespace

int ShapeKindOfCommand(UINT id)
{
    for (const auto& [button, kind] : kShapeButtons)
        if (button == id) return kind;
    return 0;
}

UINT ShapeCommandOfKind(int kind)
{
    // Kinds 6 and 8, for example, have no row and end at the rectangle's button.
    for (const auto& [button, k] : kShapeButtons)
        if (k == kind) return button;
    return ID_QS_RECT;
}

// The ranges follow the numeric order of the ids, not the order of the table. A new shape button
// needs a row in the table and an id inside a range of both the command and the update entries, or
// it would not reach its handlers. New has its own entry beside the range of the other combine
// buttons.
BEGIN_MESSAGE_MAP(CShapeCt, CBaseCt)
    ON_COMMAND_RANGE(ID_QS_CHEVRON, ID_QS_ZIGZAG, &CShapeCt::OnShape)
    ON_COMMAND_RANGE(ID_QS_BUTTON, ID_QS_STAR, &CShapeCt::OnShape)
    ON_COMMAND_RANGE(ID_QS_DONUT, ID_QS_DARROW, &CShapeCt::OnShape)
    ON_COMMAND_RANGE(ID_QS_RECT, ID_QS_ELLIPSE, &CShapeCt::OnShape)
    ON_COMMAND_RANGE(ID_QS_WAVE, ID_QS_THOUGHT, &CShapeCt::OnShape)
    ON_COMMAND_RANGE(ID_QS_LX6SPEECH, ID_QS_CROSS, &CShapeCt::OnShape)
    ON_UPDATE_COMMAND_UI_RANGE(ID_QS_CHEVRON, ID_QS_ZIGZAG, &CShapeCt::OnUpdateShape)
    ON_UPDATE_COMMAND_UI_RANGE(ID_QS_BUTTON, ID_QS_STAR, &CShapeCt::OnUpdateShape)
    ON_UPDATE_COMMAND_UI_RANGE(ID_QS_DONUT, ID_QS_DARROW, &CShapeCt::OnUpdateShape)
    ON_UPDATE_COMMAND_UI_RANGE(ID_QS_RECT, ID_QS_ELLIPSE, &CShapeCt::OnUpdateShape)
    ON_UPDATE_COMMAND_UI_RANGE(ID_QS_WAVE, ID_QS_THOUGHT, &CShapeCt::OnUpdateShape)
    ON_UPDATE_COMMAND_UI_RANGE(ID_QS_LX6SPEECH, ID_QS_CROSS, &CShapeCt::OnUpdateShape)
    ON_COMMAND_RANGE(ID_SHAPE_MODE_LAYER, ID_SHAPE_MODE_FILL, &CShapeCt::OnMode)
    ON_UPDATE_COMMAND_UI_RANGE(ID_SHAPE_MODE_LAYER, ID_SHAPE_MODE_FILL, &CShapeCt::OnUpdateMode)
    ON_COMMAND_RANGE(ID_SHAPE_COMBINE_ADD, ID_SHAPE_COMBINE_EXCLUDE, &CShapeCt::OnCombine)
    ON_COMMAND_RANGE(ID_SHAPE_COMBINE_NEW, ID_SHAPE_COMBINE_NEW, &CShapeCt::OnCombine)
    ON_UPDATE_COMMAND_UI_RANGE(ID_SHAPE_COMBINE_ADD, ID_SHAPE_COMBINE_EXCLUDE, &CShapeCt::OnUpdateCombine)
    ON_UPDATE_COMMAND_UI_RANGE(ID_SHAPE_COMBINE_NEW, ID_SHAPE_COMBINE_NEW, &CShapeCt::OnUpdateCombine)
    ON_COMMAND(CShapeCt::kBlendMode, &CShapeCt::OnBlendMode)
    ON_UPDATE_COMMAND_UI(CShapeCt::kBlendMode, &CShapeCt::OnUpdateBlendMode)
    ON_COMMAND(CShapeCt::kOpacity, &CShapeCt::OnOpacity)
    ON_UPDATE_COMMAND_UI(CShapeCt::kOpacity, &CShapeCt::OnUpdateOpacity)
    ON_COMMAND(CShapeCt::kAntialias, &CShapeCt::OnAntialias)
    ON_UPDATE_COMMAND_UI(CShapeCt::kAntialias, &CShapeCt::OnUpdateAntialias)
END_MESSAGE_MAP()

CShapeCt::CShapeCt() { RegisterWithMainFrame("SHAPECT", 119); }

void CShapeCt::OnShape(UINT id)
{
    // The tool is fetched by its id and not as the current one, so a shape button also works while
    // another tool is active.
    auto* tool = dynamic_cast<CShapeMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_QUICKSHAPE)));
    if (!tool) return;
    // The kind is set before the tool is selected, so the tool already has it when it becomes
    // current.
    tool->SetShapeId(ShapeKindOfCommand(id));
    UpdateFlyout(int(ID_TOOL_QUICKSHAPE), int(id));
    // With a main window the selection goes through the ordinary tool command, and SendMessage
    // returns only after that is handled; without one the manager selects the tool directly.
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, WPARAM(ID_TOOL_QUICKSHAPE));
    else
        CToolManager::Instance().SelectTool(int(ID_TOOL_QUICKSHAPE));
}

void CShapeCt::OnUpdateShape(CCmdUI* pCmdUI)
{
    const CShapeMt* tool = CurrentShapeTool();
    // A playing animation keeps its frames: no new shape starts until it stops.
    if (const CTavrinDoc* document = GetActiveDocument()) pCmdUI->Enable(!document->IsAnimationPlaying());
    // Other shape tools also have a shape id, so the check mark requires the QuickShape tool
    // itself. A kind without a button marks the rectangle.
    pCmdUI->SetCheck(tool && tool->GetCommandId() == int(ID_TOOL_QUICKSHAPE) &&
                     ShapeCommandOfKind(tool->GetShapeId()) == pCmdUI->m_nID);
}

void CShapeCt::OnMode(UINT id)
{
    CShapeMt* tool = CurrentShapeTool();
    if (!tool) return;
    // The mode is the id's distance from the Layer button, which itself gives 0, so the ids must
    // stay in the order of the modes. OnUpdateMode counts the same way.
    tool->Settings().mode = int(id - ID_SHAPE_MODE_LAYER);
    // Each mode shows its own controls; the freehand and pen tools keep one bar.
    const int toolId = tool->GetCommandId();
    if (toolId == int(ID_TOOL_FREEHAND_LINE) || toolId == int(ID_TOOL_CURVE)) return;
    if (IToolHostFrame* host = GetToolHostFrame()) host->UpdateContextToolbar(tool, true);
}

void CShapeCt::OnUpdateMode(CCmdUI* pCmdUI)
{
    if (CShapeMt* tool = CurrentShapeTool())
        pCmdUI->SetCheck(tool->Settings().mode == int(pCmdUI->m_nID - ID_SHAPE_MODE_LAYER));
}

void CShapeCt::OnCombine(UINT id)
{
    if (CShapeMt* tool = CurrentShapeTool()) tool->Settings().combineMode = CombineOf(id);
}

void CShapeCt::OnUpdateCombine(CCmdUI* pCmdUI)
{
    CShapeMt* tool = CurrentShapeTool();
    // Comparing through the same table as OnCombine marks the button whose value is stored.
    if (tool) pCmdUI->SetCheck(tool->Settings().combineMode == CombineOf(pCmdUI->m_nID));
}

void CShapeCt::OnBlendMode()
{
    CShapeMt* tool = CurrentShapeTool();
    const auto* list = dynamic_cast<const IBlendModeChoice*>(BarControl(CShapeCt::kBlendMode));
    // A negative selection means that nothing is chosen in the list, and the stored blend mode
    // then stays.
    if (tool && list && list->GetSelectedBlendMode() >= 0) tool->Settings().blendMode = list->GetSelectedBlendMode();
}

void CShapeCt::OnUpdateBlendMode(CCmdUI* pCmdUI)
{
    const CShapeMt* tool = CurrentShapeTool();
    if (!tool) return;
    pCmdUI->Enable(true);
    // The update that precedes a command names no control and leaves the user's choice alone.
    auto* list = dynamic_cast<IBlendModeChoice*>(CXTPControl::FromUI(pCmdUI));
    // The list is set only when it differs from the tool, so repeated updates do not select the
    // same entry again.
    if (list && list->GetSelectedBlendMode() != tool->GetSettings().blendMode)
        list->SelectBlendMode(tool->GetSettings().blendMode);
}

void CShapeCt::OnOpacity()
{
    CShapeMt* tool = CurrentShapeTool();
    // A field without a readable value leaves the opacity as it was; otherwise 150 becomes 100 and
    // -5 becomes 0.
    if (const std::optional<int> value = BarEditValue(CShapeCt::kOpacity); tool && value)
        tool->Settings().opacity = std::clamp(*value, 0, 100);
}

void CShapeCt::OnUpdateOpacity(CCmdUI* pCmdUI)
{
    // The stored value is shown, so an entry beyond the limits is replaced by the limited one at
    // the next update.
    if (const CShapeMt* tool = CurrentShapeTool()) ShowEditValue(pCmdUI, tool->GetSettings().opacity);
}

void CShapeCt::OnAntialias()
{
    // The setting is a number used as a switch: any value other than 0 turns to 0, and 0 turns to
    // 1.
    if (CShapeMt* tool = CurrentShapeTool()) tool->Settings().antialiased = tool->Settings().antialiased ? 0 : 1;
}

void CShapeCt::OnUpdateAntialias(CCmdUI* pCmdUI)
{
    if (const CShapeMt* tool = CurrentShapeTool()) pCmdUI->SetCheck(tool->GetSettings().antialiased ? 1 : 0);
}
