#include "src/tools/pickup/PickupToolRegistration.h"

#include "src/tools/ToolCommandIds.h"
#include "src/tools/pickup/DropperCt.h"
#include "src/tools/pickup/DropperMt.h"

void RegisterPickupTools(MouseToolRegistry& registry)
{
    registry.Add(int(ID_TOOL_DROPPER), [](int id) { return std::make_unique<CDropperMt>(id); });
}

void RegisterPickupToolTargets(CommandTargetRegistry& registry)
{
    registry.Add(kDropperCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CDropperCt>(); });
}
