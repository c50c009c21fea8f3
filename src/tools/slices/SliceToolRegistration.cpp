/*
 * Adds a factory that makes a CSliceMt for ID_TOOL_SLICE, then files the slice commands in the
 * command registry.
 */
#include "src/tools/slices/SliceToolRegistration.h"

#include "src/tools/ToolCommandIds.h"
#include "src/tools/slices/SliceCmds.h"
#include "src/tools/slices/SliceMt.h"
#include "src/view/toolbase/ToolManager.h"

void RegisterSliceTool(MouseToolRegistry& tools, CommandRegistry& commands)
{
    tools.Add(int(ID_TOOL_SLICE), [](int id) { return std::make_unique<CSliceMt>(id); });
    RegisterImageSliceCommands(commands);
}
