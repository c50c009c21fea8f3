/*
 * Turns command ids into tool selections and keeps the matching buttons checked and enabled.
 * OnToolCommand sorts an id into single tool, group or group member with the tables below, and
 * OnUpdateTool uses the same group table for the button states. The member a group last used is
 * held by CToolManager: SelectMember writes it and ToolForGroup reads it back. GradientTool and
 * NodeTool look at the active document at the moment of the command, so one id can select
 * different tools at different times.
 */
#include "src/tools/toolct/ToolCt.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/core/CmdUI.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/select/QuickLassoMt.h"
#include "src/util/drawobject/DrawObject.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolManager.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// A fly-out group: its members, and whether the group's button is checked for any member
// (else only for the recorded one).
struct ToolGroup {
    UINT id;
    std::initializer_list<UINT> members;
    bool checkAnyMember;
};

// A member belongs to one group, since FindGroupOfMember returns the first match, and must not be
// in kSingleTools, which OnToolCommand tests first. A new command needs a place in these tables
// and a TOOL_ENTRY in the message map: without a table entry OnToolCommand ignores the id, and
// without a map entry this class does not handle it.
const ToolGroup kToolGroups[] = {
    {ID_TOOLS_BRUSH, {ID_TOOL_PAINTBRUSH, ID_TOOL_PENCIL}, true},
    {ID_TOOLS_FILL, {ID_TOOL_FLOODFILL, ID_TOOL_GRADIENTFILL, ID_TOOL_VECTORFILL}, true},
    {ID_TOOLS_CLONE, {ID_TOOL_CLONE, ID_TOOL_PATTERN_BRUSH}, true},
    {ID_TOOLS_RETOUCH,
     {ID_TOOL_REDEYE, ID_TOOL_SMUDGE, ID_TOOL_BLUR, ID_TOOL_SHARPEN, ID_TOOL_DODGE, ID_TOOL_BURN, ID_TOOL_SPONGE,
      ID_TOOL_REPLACE_COLOUR_BRUSH},
     true},
    {ID_TOOLS_BLEMISH, {ID_TOOL_BLEMISH_REMOVAL, ID_TOOL_SCRATCH_REMOVER, ID_TOOL_OBJECT_REMOVAL}, true},
    {ID_TOOLS_SHAPE_SELECTION, {ID_TOOL_STANDARD_SELECTION}, false},
    {ID_TOOLS_LASSO, {ID_TOOL_FREEHAND_LASSO, ID_TOOL_POLYGONAL_LASSO, ID_TOOL_MAGNETIC_LASSO}, false},
    {ID_TOOLS_ERASER, {ID_TOOL_ERASER, ID_TOOL_BGERASER, ID_TOOL_MAGICERASER}, true},
    {ID_TOOLS_LINE, {ID_TOOL_LINE, ID_TOOL_FREEHAND_LINE, ID_TOOL_CURVE}, true},
    {ID_TOOLS_NODE, {ID_TOOL_NODE, ID_TOOL_CURVENODE, ID_TOOL_QSHAPEEDIT, ID_TOOL_PATHTRANSFORM}, true},
    {ID_TOOLS_DEFORM, {ID_TOOL_DEFORM, ID_TOOL_SELECTION_TRANSFORM}, true},
    {ID_TOOLS_CROP, {ID_TOOL_CROP, ID_TOOL_STRAIGHTEN}, true},
    {ID_TOOLS_IMAGEMAP, {ID_TOOL_IMAGEMAP_SELECT, ID_TOOL_IMAGEMAP_RECT, ID_TOOL_IMAGEMAP_CIRCLE, ID_TOOL_IMAGEMAP_POLYGON},
     true},
};

// These tools are selected directly: nothing is recorded and no group button changes.
constexpr UINT kSingleTools[] = {ID_TOOL_ZOOM, ID_TOOL_PAN,     ID_TOOL_MOVE,      ID_TOOL_MAGICWAND,
                                 ID_TOOL_SMARTSELECTION, ID_TOOL_PAINTSELECTION, ID_TOOL_DROPPER, ID_TOOL_PICTUREBRUSH,
                                 ID_TOOL_MEASURE, ID_TOOL_TEXT, ID_TOOL_MESH, ID_TOOL_QUICKSHAPE_SELECTION,
                                 ID_TOOL_QUICKSHAPE, ID_TOOL_WARP, ID_TOOL_SLICE};

// Null means the id is no group, which is how the callers tell groups from tools. The pointer
// refers to the static table and stays valid.
const ToolGroup* FindGroup(UINT id)
{
    auto it = std::find_if(std::begin(kToolGroups), std::end(kToolGroups), [id](const ToolGroup& g) { return g.id == id; });
    return it == std::end(kToolGroups) ? nullptr : &*it;
}

// The group whose member the id is (the standard selection shapes count as its member).
const ToolGroup* FindGroupOfMember(UINT id)
{
    // Both ids are shapes of one tool, not tools themselves, so the member lists do not hold them.
    if (id == ID_LASSORECTANGLE || id == ID_LASSOELLIPSE) return FindGroup(ID_TOOLS_SHAPE_SELECTION);
    for (const ToolGroup& group : kToolGroups)
        if (std::find(group.members.begin(), group.members.end(), id) != group.members.end()) return &group;
    return nullptr;
}

// The gradient tool of the document's state: the vector one on a vector layer's own pixels.
UINT GradientTool()
{
    const CTavrinDoc* document = GetActiveDocument();
    const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    // With no document or no active layer the ordinary gradient tool is chosen. So it is on a
    // vector layer whose edit target is something other than -1.
    return layer && layer->IsVectorLayer() && document->GetEditTarget() == -1 ? ID_TOOL_VECTORFILL
                                                                              : ID_TOOL_GRADIENTFILL;
}

// The node tool of the selected path item: the curve or QuickShape editor, else node edit.
UINT NodeTool()
{
    const CTavrinDoc* document = GetActiveDocument();
    const CDrawObject* item = document ? document->GetActivePathItem() : nullptr;
    if (!item) return ID_TOOL_NODE;
    // Looking the classes up by name avoids a dependency on their headers. A name that is not
    // found gives null, and its test below is skipped.
    const CRuntimeClass* curve = CRuntimeClass::FromName("CCurveItem");
    const CRuntimeClass* quickShape = CRuntimeClass::FromName("CQuickShapeItem");
    if (curve && item->IsKindOf(curve)) return ID_TOOL_CURVENODE;
    if (quickShape && item->IsKindOf(quickShape)) return ID_TOOL_QSHAPEEDIT;
    return ID_TOOL_NODE;
}

void Select(UINT id) { CToolManager::Instance().SelectTool(int(id)); }

// Selects a member, records it and shows it (as shown) on its group's button.
void SelectMember(const ToolGroup& group, UINT tool, UINT recorded, UINT shown)
{
    // The three ids can differ. The ellipse command selects and records ID_TOOL_STANDARD_SELECTION
    // but shows ID_LASSOELLIPSE. The node command on a curve item selects and shows
    // ID_TOOL_CURVENODE but records ID_TOOL_NODE.
    Select(tool);
    CToolManager::Instance().SetFlyoutMember(int(group.id), int(recorded));
    CBaseCt::UpdateFlyout(int(group.id), int(shown));
}

bool Exists(UINT id) { return CToolManager::Instance().GetTool(int(id)) != nullptr; }

} // namespace

// A range of one id is used because range handlers receive the id, which plain ON_COMMAND handlers
// do not. That lets one method serve all these commands.
#define TOOL_ENTRY(id) ON_COMMAND_RANGE(id, id, &CToolCt::OnToolCommand) ON_UPDATE_COMMAND_UI(id, &CToolCt::OnUpdateTool)

// ID_TOOL_VECTORFILL, ID_TOOL_CURVENODE and ID_TOOL_QSHAPEEDIT have no entries, as GradientTool
// and NodeTool choose them on behalf of the gradient and node commands.
BEGIN_MESSAGE_MAP(CToolCt, CBaseCt)
    ON_COMMAND(CToolCt::kPressureStudio, &CToolCt::OnPressureStudio)
    TOOL_ENTRY(ID_TOOL_ZOOM) TOOL_ENTRY(ID_TOOL_PAN) TOOL_ENTRY(ID_TOOL_MOVE) TOOL_ENTRY(ID_TOOL_MAGICWAND)
    TOOL_ENTRY(ID_TOOL_SMARTSELECTION) TOOL_ENTRY(ID_TOOL_PAINTSELECTION) TOOL_ENTRY(ID_TOOL_DROPPER)
    TOOL_ENTRY(ID_TOOL_PICTUREBRUSH) TOOL_ENTRY(ID_TOOL_MEASURE) TOOL_ENTRY(ID_TOOL_TEXT) TOOL_ENTRY(ID_TOOL_MESH)
    TOOL_ENTRY(ID_TOOL_QUICKSHAPE_SELECTION) TOOL_ENTRY(ID_TOOL_QUICKSHAPE) TOOL_ENTRY(ID_TOOL_WARP)
    TOOL_ENTRY(ID_TOOL_SLICE)
    TOOL_ENTRY(ID_TOOL_PAINTBRUSH) TOOL_ENTRY(ID_TOOL_PENCIL) TOOL_ENTRY(ID_TOOL_FLOODFILL)
    TOOL_ENTRY(ID_TOOL_GRADIENTFILL) TOOL_ENTRY(ID_TOOL_CLONE) TOOL_ENTRY(ID_TOOL_PATTERN_BRUSH)
    TOOL_ENTRY(ID_TOOL_REDEYE) TOOL_ENTRY(ID_TOOL_SMUDGE) TOOL_ENTRY(ID_TOOL_BLUR) TOOL_ENTRY(ID_TOOL_SHARPEN)
    TOOL_ENTRY(ID_TOOL_DODGE) TOOL_ENTRY(ID_TOOL_BURN) TOOL_ENTRY(ID_TOOL_SPONGE)
    TOOL_ENTRY(ID_TOOL_REPLACE_COLOUR_BRUSH) TOOL_ENTRY(ID_TOOL_BLEMISH_REMOVAL) TOOL_ENTRY(ID_TOOL_SCRATCH_REMOVER)
    TOOL_ENTRY(ID_TOOL_OBJECT_REMOVAL) TOOL_ENTRY(ID_TOOL_STANDARD_SELECTION) TOOL_ENTRY(ID_LASSORECTANGLE)
    TOOL_ENTRY(ID_LASSOELLIPSE)
    TOOL_ENTRY(ID_TOOL_FREEHAND_LASSO) TOOL_ENTRY(ID_TOOL_POLYGONAL_LASSO) TOOL_ENTRY(ID_TOOL_MAGNETIC_LASSO)
    TOOL_ENTRY(ID_TOOL_ERASER) TOOL_ENTRY(ID_TOOL_BGERASER) TOOL_ENTRY(ID_TOOL_MAGICERASER) TOOL_ENTRY(ID_TOOL_LINE)
    TOOL_ENTRY(ID_TOOL_FREEHAND_LINE) TOOL_ENTRY(ID_TOOL_CURVE) TOOL_ENTRY(ID_TOOL_NODE)
    TOOL_ENTRY(ID_TOOL_PATHTRANSFORM) TOOL_ENTRY(ID_TOOL_DEFORM) TOOL_ENTRY(ID_TOOL_SELECTION_TRANSFORM)
    TOOL_ENTRY(ID_TOOL_CROP) TOOL_ENTRY(ID_TOOL_STRAIGHTEN) TOOL_ENTRY(ID_TOOL_IMAGEMAP_SELECT)
    TOOL_ENTRY(ID_TOOL_IMAGEMAP_RECT) TOOL_ENTRY(ID_TOOL_IMAGEMAP_CIRCLE) TOOL_ENTRY(ID_TOOL_IMAGEMAP_POLYGON)
    TOOL_ENTRY(ID_TOOLS_BRUSH) TOOL_ENTRY(ID_TOOLS_FILL) TOOL_ENTRY(ID_TOOLS_CLONE) TOOL_ENTRY(ID_TOOLS_RETOUCH)
    TOOL_ENTRY(ID_TOOLS_BLEMISH) TOOL_ENTRY(ID_TOOLS_SHAPE_SELECTION) TOOL_ENTRY(ID_TOOLS_LASSO)
    TOOL_ENTRY(ID_TOOLS_ERASER) TOOL_ENTRY(ID_TOOLS_LINE) TOOL_ENTRY(ID_TOOLS_NODE) TOOL_ENTRY(ID_TOOLS_DEFORM)
    TOOL_ENTRY(ID_TOOLS_CROP)
    ON_COMMAND(ID_TOOLS_IMAGEMAP, &CToolCt::OnImageMapTools)
    ON_UPDATE_COMMAND_UI(ID_TOOLS_IMAGEMAP, &CToolCt::OnUpdateTool)
END_MESSAGE_MAP()

CToolCt::CToolCt(CXTPMDIFrameWnd&) { RegisterWithMainFrame("TOOLCT", 205); }

int CToolCt::ToolForGroup(int groupId)
{
    const ToolGroup* group = FindGroup(UINT(groupId));
    if (!group) return 0;
    const int recorded = CToolManager::Instance().GetFlyoutMember(groupId);
    // Any record but flood fill is decided anew, because the active layer may have changed since.
    // With ID_TOOL_VECTORFILL recorded and a non-vector layer now active, the result is
    // ID_TOOL_GRADIENTFILL.
    if (group->id == ID_TOOLS_FILL && recorded != int(ID_TOOL_FLOODFILL)) return int(GradientTool());
    // Only a recorded node edit tool follows the selected item; a recorded ID_TOOL_PATHTRANSFORM
    // is returned as it is.
    if (group->id == ID_TOOLS_NODE && recorded == int(ID_TOOL_NODE)) return int(NodeTool());
    // A recorded id that is not a member of the group gives 0, which callers take as nothing to
    // select.
    return std::find(group->members.begin(), group->members.end(), UINT(recorded)) != group->members.end() ? recorded : 0;
}

void CToolCt::OnToolCommand(UINT id)
{
    // The standard selection tool's own id, which its presets send, chooses the member of its shape.
    if (id == ID_TOOL_STANDARD_SELECTION) {
        // A missing tool, or one of another class, leaves this null, and the rectangle is then
        // used.
        const auto* standard = dynamic_cast<const CQuickLassoMt*>(CToolManager::Instance().GetTool(int(id)));
        id = standard && standard->GetShape() == CQuickLassoMt::kEllipse ? ID_LASSOELLIPSE : ID_LASSORECTANGLE;
    }
    if (std::find(std::begin(kSingleTools), std::end(kSingleTools), id) != std::end(kSingleTools)) return Select(id);
    if (FindGroup(id)) {
        // A group command only selects; the recorded member and the button's face stay as they
        // are. On 0 the current tool stays.
        if (const int tool = ToolForGroup(int(id))) Select(UINT(tool));
        return;
    }
    const ToolGroup* group = FindGroupOfMember(id);
    if (!group) return;
    switch (id) {
    case ID_LASSORECTANGLE:
    case ID_LASSOELLIPSE:
        // The shape is set before the tool is selected, so the tool becomes current with the right
        // one.
        if (auto* standard = dynamic_cast<CQuickLassoMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_STANDARD_SELECTION))))
            standard->SetShape(id == ID_LASSOELLIPSE ? CQuickLassoMt::kEllipse : CQuickLassoMt::kRectangle);
        return SelectMember(*group, ID_TOOL_STANDARD_SELECTION, ID_TOOL_STANDARD_SELECTION, id);
    case ID_TOOL_GRADIENTFILL: {
        const UINT tool = GradientTool();
        return SelectMember(*group, tool, tool, tool);
    }
    case ID_TOOL_NODE: {
        const UINT tool = NodeTool();
        // ID_TOOL_NODE is recorded whichever editor was chosen, because ToolForGroup looks at the
        // item again only for that value. A recorded ID_TOOL_CURVENODE would be returned even
        // after another kind of item is selected.
        return SelectMember(*group, tool, ID_TOOL_NODE, tool);
    }
    default: return SelectMember(*group, id, id, id);
    }
}

// Sends the recorded member back through the main window as a command of its own. It then arrives
// in OnToolCommand as if the member had been clicked, so it is also recorded again and shown on
// the button.
void CToolCt::OnImageMapTools()
{
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, WPARAM(CToolManager::Instance().GetFlyoutMember(int(ID_TOOLS_IMAGEMAP))));
}

void CToolCt::OnUpdateTool(CCmdUI* pCmdUI)
{
    const UINT id = pCmdUI->m_nID;
    const int current = CToolManager::Instance().GetCurrentToolId();
    // Holds the tools that count as this entry's own. An entry is checked if one of them is
    // current and can be enabled if at least one exists, so the node entry stays checked while the
    // curve editor stands in.
    std::vector<UINT> shown = {id};
    if (id == ID_TOOL_GRADIENTFILL) shown = {ID_TOOL_GRADIENTFILL, ID_TOOL_VECTORFILL};
    else if (id == ID_TOOL_NODE) shown = {ID_TOOL_NODE, ID_TOOL_CURVENODE, ID_TOOL_QSHAPEEDIT};
    else if (id == ID_LASSORECTANGLE || id == ID_LASSOELLIPSE) shown = {ID_TOOL_STANDARD_SELECTION};
    bool checked = std::find(shown.begin(), shown.end(), UINT(current)) != shown.end();
    bool exists = std::any_of(shown.begin(), shown.end(), Exists);
    // For a group both answers are replaced. The retouch button is checked while any of its tools
    // is current, but the lasso button only while the current tool is the recorded one.
    if (const ToolGroup* group = FindGroup(id)) {
        const int recorded = CToolManager::Instance().GetFlyoutMember(int(id));
        checked = group->checkAnyMember
                      ? std::find(group->members.begin(), group->members.end(), UINT(current)) != group->members.end()
                      : current == recorded;
        exists = std::any_of(group->members.begin(), group->members.end(), Exists);
    }
    // The rectangle and ellipse entries also need the tool's shape.
    if (id == ID_LASSORECTANGLE || id == ID_LASSOELLIPSE) {
        const auto* standard = dynamic_cast<const CQuickLassoMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_STANDARD_SELECTION)));
        // Both entries stand for the same tool, so without the shape test both would be checked at
        // once.
        checked = checked && standard &&
                  standard->GetShape() == (id == ID_LASSOELLIPSE ? CQuickLassoMt::kEllipse : CQuickLassoMt::kRectangle);
    }
    // A current id of 0 is never shown as checked, even where it equals a recorded member of 0.
    pCmdUI->SetCheck(checked && current != 0 ? 1 : 0);
    const CTavrinDoc* document = GetActiveDocument();
    // Without a document only the tool's existence decides.
    pCmdUI->Enable(exists && !(document && document->IsAnimationPlaying()));
}

// Returns a reference so that the installer can assign to it. The function-local static is built
// on first use, so the hook can be set even during static initialisation.
std::function<void()>& CToolCt::PressureStudioHook()
{
    static std::function<void()> hook;
    return hook;
}

void CToolCt::OnPressureStudio()
{
    // Calling an empty std::function throws, so the command does nothing until a hook is
    // installed.
    if (PressureStudioHook()) PressureStudioHook()();
}
