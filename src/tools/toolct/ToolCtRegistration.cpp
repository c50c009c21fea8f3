/*
 * Registers a factory that makes a CToolCt for the frame it is given.
 */
#include "src/tools/toolct/ToolCtRegistration.h"

#include "src/tools/toolct/ToolCt.h"

void RegisterToolSelectionTarget(CommandTargetRegistry& registry)
{
    registry.Add(kToolCtPlace, [](CXTPMDIFrameWnd& frame) { return std::make_unique<CToolCt>(frame); });
}
