/*
 * Links the buttons and edit fields of the path bars to the tools and the active path item. The
 * handlers look up their target anew on each call, so the bars hold no tool pointer and a missing
 * target means no change. The width and smoothness fields reach their tools by id, the node
 * buttons go to the current tool, and the combine buttons change the document directly.
 */
#include "src/tools/vector/PathBarCts.h"

#include "platform/ui/core/CmdUI.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/vector/PathItem.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/vector/CurveNodeMt.h"
#include "src/tools/vector/FreehandLineMt.h"
#include "src/tools/vector/LineMt.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolManager.h"

#include <optional>

namespace {

// Null when the manager has no such tool or it is of another class, so callers test the result.
template <class Tool>
Tool* PathBarTool(UINT id)
{
    return dynamic_cast<Tool*>(CToolManager::Instance().GetTool(int(id)));
}

CPathItem* ActivePathItem()
{
    const CTavrinDoc* document = GetActiveDocument();
    return document ? dynamic_cast<CPathItem*>(document->GetActivePathItem()) : nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(CLineCt, CShapeCt)
    ON_COMMAND(CLineCt::kLineWidth, &CLineCt::OnWidth)
    ON_UPDATE_COMMAND_UI(CLineCt::kLineWidth, &CLineCt::OnUpdateWidth)
END_MESSAGE_MAP()

void CLineCt::OnWidth()
{
    // The line tool keeps its width within 1 to 1000.
    CLineMt* tool = PathBarTool<CLineMt>(ID_TOOL_LINE);
    // When BarEditValue yields nothing, the width stays as it was.
    if (const std::optional<int> value = BarEditValue(kLineWidth); tool && value) tool->SetWeight(*value);
}

void CLineCt::OnUpdateWidth(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(true);
    // Shows the tool's own number, so an entry of 5000 comes back as the clamped 1000.
    if (const CLineMt* tool = PathBarTool<CLineMt>(ID_TOOL_LINE)) ShowEditValue(pCmdUI, tool->GetWeight());
}

BEGIN_MESSAGE_MAP(CFreehandToolCt, CShapeCt)
    ON_COMMAND(CFreehandToolCt::kSmoothness, &CFreehandToolCt::OnSmoothness)
    ON_UPDATE_COMMAND_UI(CFreehandToolCt::kSmoothness, &CFreehandToolCt::OnUpdateSmoothness)
END_MESSAGE_MAP()

void CFreehandToolCt::OnSmoothness()
{
    CFreehandLineMt* tool = PathBarTool<CFreehandLineMt>(ID_TOOL_FREEHAND_LINE);
    // SetSmoothness clamps the number, so an entry of 150 becomes 100.
    if (const std::optional<int> value = BarEditValue(kSmoothness); tool && value) tool->SetSmoothness(*value);
}

void CFreehandToolCt::OnUpdateSmoothness(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(true);
    if (const auto* tool = PathBarTool<CFreehandLineMt>(ID_TOOL_FREEHAND_LINE))
        ShowEditValue(pCmdUI, tool->GetSmoothness());
}

// One handler serves the ids 1662 to 1666; a new node command has to lie in this range to reach
// it.
BEGIN_MESSAGE_MAP(CNodeToolCt, CBaseCt)
    ON_COMMAND_RANGE(CCurveNodeMt::kDeleteNode, CCurveNodeMt::kSymmetricCorner, &CNodeToolCt::OnNodeCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CCurveNodeMt::kDeleteNode, CCurveNodeMt::kSymmetricCorner,
                               &CNodeToolCt::OnUpdateNodeCommand)
END_MESSAGE_MAP()

CNodeToolCt::CNodeToolCt() { RegisterWithMainFrame("NodeToolCt", 43); }

void CNodeToolCt::OnNodeCommand(UINT id)
{
    // The selected node belongs to the tool in use, so the current tool is asked, not one found by
    // id. With another kind of tool current the button does nothing.
    auto* tool = dynamic_cast<CCurveNodeMt*>(CToolManager::Instance().GetCurrentTool());
    if (!tool) return;
    switch (int(id)) {
    case CCurveNodeMt::kDeleteNode: tool->DeleteNode(); break;
    case CCurveNodeMt::kStraightenLine: tool->StraightenSegment(); break;
    case CCurveNodeMt::kSharpCorner: tool->SetCornerKind(O2DCornerKind::Sharp); break;
    case CCurveNodeMt::kSmoothCorner: tool->SetCornerKind(O2DCornerKind::Smooth); break;
    case CCurveNodeMt::kSymmetricCorner: tool->SetCornerKind(O2DCornerKind::Symmetric); break;
    default: break;
    }
}

void CNodeToolCt::OnUpdateNodeCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(true); }

// The ids must stay consecutive and in mode order, since the handlers take the mode from the
// distance to the first.
BEGIN_MESSAGE_MAP(CPathTransformCt, CBaseCt)
    ON_COMMAND_RANGE(CPathTransformCt::kFirstCombine, CPathTransformCt::kLastCombine, &CPathTransformCt::OnCombine)
    ON_UPDATE_COMMAND_UI_RANGE(CPathTransformCt::kFirstCombine, CPathTransformCt::kLastCombine,
                               &CPathTransformCt::OnUpdateCombine)
END_MESSAGE_MAP()

CPathTransformCt::CPathTransformCt() { RegisterWithMainFrame("PathTransformct", 33); }

void CPathTransformCt::OnCombine(UINT id)
{
    CTavrinDoc* document = GetActiveDocument();
    CPathItem* item = ActivePathItem();
    if (!document || !item) return;
    document->BeginEdit();
    // Listeners are told before and after the change, so the two notices must stay on either side
    // of SetCombineMode.
    document->SetModifiedAndUpdateAll(Hint::ActivePathAboutToChange);
    // Id 1926 gives 1926 - 1924 = 2, intersect.
    item->SetCombineMode(std::uint32_t(id - kFirstCombine));
    document->NotifyActivePathChanged();
    document->SetModifiedAndUpdateAll(Hint::ActivePathChanged);
    document->EndEdit();
}

void CPathTransformCt::OnUpdateCombine(CCmdUI* pCmdUI)
{
    const CPathItem* item = ActivePathItem();
    pCmdUI->Enable(true);
    // Checks the button of the item's mode; without an active item none is checked.
    pCmdUI->SetCheck(item && item->GetCombineMode() == std::uint32_t(pCmdUI->m_nID - kFirstCombine) ? 1 : 0);
}
