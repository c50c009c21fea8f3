/*
 * Hands the registered mouse tools to the tool manager and then links them to one another by
 * command id. The two id tables drive that wiring and are also given out as spans, so callers read
 * the same lists that the wiring uses.
 */
#include "src/app/shell/FrameObjects.h"

#include "src/tools/ToolCommandIds.h"
#include "src/view/toolbase/ToolManager.h"

namespace {

constexpr int kColourPickupAlternates[] = {
    ID_TOOL_PAINTBRUSH, ID_TOOL_PENCIL, ID_TOOL_FLOODFILL,  ID_TOOL_GRADIENTFILL,         ID_TOOL_LINE,
    ID_TOOL_FREEHAND_LINE, ID_TOOL_CURVE, ID_TOOL_QUICKSHAPE, ID_TOOL_REPLACE_COLOUR_BRUSH};

constexpr int kAutoScrollTools[] = {
    ID_TOOL_CROP,          ID_TOOL_DEFORM,         ID_TOOL_GRADIENTFILL, ID_TOOL_IMAGEMAP_SELECT,
    ID_TOOL_IMAGEMAP_RECT, ID_TOOL_IMAGEMAP_CIRCLE, ID_TOOL_LINE,        ID_TOOL_STANDARD_SELECTION,
    ID_TOOL_MEASURE,       ID_TOOL_MOVE,           ID_TOOL_PATHTRANSFORM, ID_TOOL_QUICKSHAPE_SELECTION,
    ID_TOOL_QUICKSHAPE,    ID_TOOL_ZOOM};

} // namespace

std::span<const int> ToolsWithColourPickupAlternate() { return kColourPickupAlternates; }

std::span<const int> ToolsWithAutoScroll() { return kAutoScrollTools; }

void RegisterToolsWithManager(const MouseToolRegistry& tools)
{
    CToolManager& manager = CToolManager::Instance();
    // release() gives up the creator's ownership and passes a bare pointer. This loop has to
    // finish first, because the wiring below finds tools by id in the manager.
    for (const MouseToolRegistry::Entry& entry : tools.Entries()) manager.AddTool(entry.create(entry.key).release());

    if (CBaseMt* eraser = manager.GetTool(ID_TOOL_ERASER)) manager.SetEraserTool(eraser);
    // The listed tools all share this one pickup object; without it none of them is given an
    // alternate here.
    if (CBaseMt* pickup = manager.GetTool(ID_TOOL_DROPPER))
        for (int id : kColourPickupAlternates)
            if (CBaseMt* tool = manager.GetTool(id)) tool->SetAlternateTool(pickup);
    for (int id : kAutoScrollTools)
        if (CBaseMt* tool = manager.GetTool(id)) tool->SetAutoScroll(true);
}
