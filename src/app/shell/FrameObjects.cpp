#include "src/app/shell/FrameObjects.h"

#include "src/view/toolbase/ToolManager.h"

#include <vector>

namespace {

constexpr int kColourPickupAlternates[] = {11824, 12503, 11827, 12618, 11908, 12615, 12616, 269, 12406};

constexpr int kAutoScrollTools[] = {11888, 11972, 12618, 11926, 11927, 11964, 11908,
                                    11838, 205,   11837, 1676,  11897, 269,   11823};

} // namespace

std::span<const MouseToolEntry> MouseToolTable()
{
    // The tools in creation order, one row per tool with its command id.
    static const std::vector<MouseToolEntry> table = {};
    return table;
}

std::span<const CommandTargetEntry> CommandTargetTable()
{
    // The command targets in creation order, each with its place in the frame's list.
    static const std::vector<CommandTargetEntry> table = {};
    return table;
}

std::span<const int> ToolsWithColourPickupAlternate() { return kColourPickupAlternates; }

std::span<const int> ToolsWithAutoScroll() { return kAutoScrollTools; }

void RegisterToolsWithManager(std::span<const MouseToolEntry> tools)
{
    CToolManager& manager = CToolManager::Instance();
    for (const MouseToolEntry& entry : tools) manager.AddTool(entry.create(entry.id));

    if (CBaseMt* eraser = manager.GetTool(kEraserToolId)) manager.SetEraserTool(eraser);
    if (CBaseMt* pickup = manager.GetTool(kColourPickupToolId))
        for (int id : kColourPickupAlternates)
            if (CBaseMt* tool = manager.GetTool(id)) tool->SetAlternateTool(pickup);
    for (int id : kAutoScrollTools)
        if (CBaseMt* tool = manager.GetTool(id)) tool->SetAutoScroll(true);
}
