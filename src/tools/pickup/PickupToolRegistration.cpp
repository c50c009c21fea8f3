/*
 * Registers factories for the pickup tools and for the option bar's command target, so that the
 * registries create the objects themselves when they need them.
 */
#include "src/tools/pickup/PickupToolRegistration.h"

#include "src/tools/ToolCommandIds.h"
#include "src/tools/pickup/AdjustmentPickers.h"
#include "src/tools/pickup/DropperCt.h"
#include "src/tools/pickup/DropperMt.h"

void RegisterPickupTools(MouseToolRegistry& registry)
{
    // Each tool is filed under its command id, and the factory hands the id it is called with to
    // the tool's constructor.
    registry.Add(int(ID_TOOL_DROPPER), [](int id) { return std::make_unique<CDropperMt>(id); });
    registry.Add(int(ID_TOOL_HSL_DROPPER), [](int id) { return std::make_unique<HSLDropperMt>(id); });
    registry.Add(int(ID_TOOL_CURVES_DROPPER), [](int id) { return std::make_unique<CurvesDropperMt>(id); });
    registry.Add(int(ID_TOOL_WHITE_POINT), [](int id) { return std::make_unique<CWhitePointMt>(id); });
    registry.Add(int(ID_TOOL_BLACK_POINT), [](int id) { return std::make_unique<CBlackPointMt>(id); });
}

void RegisterPickupToolTargets(CommandTargetRegistry& registry)
{
    // The target needs nothing from the frame, so that argument is ignored.
    registry.Add(kDropperCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CDropperCt>(); });
}
