/*
 * Registers factories for the warp tool and its command target, so neither is built until its
 * registry calls the lambda.
 */
#include "src/tools/warp/WarpToolRegistration.h"

#include "src/tools/ToolCommandIds.h"
#include "src/tools/warp/WarpCt.h"
#include "src/tools/warp/WarpMt.h"

void RegisterWarpTools(MouseToolRegistry& registry)
{
    registry.Add(int(ID_TOOL_WARP), [](int id) { return std::make_unique<CWarpMt>(id); });
}

void RegisterWarpToolTargets(CommandTargetRegistry& registry)
{
    registry.Add(kWarpCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CWarpCt>(); });
}
