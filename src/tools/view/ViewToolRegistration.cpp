/*
 * Fills the two registries with factories, so a tool is built from its command id when the
 * registry asks for one, and an option target when a frame does.
 */
#include "src/tools/view/ViewToolRegistration.h"

#include "src/tools/ToolCommandIds.h"
#include "src/tools/view/MeasureMt.h"
#include "src/tools/view/PanMt.h"
#include "src/tools/view/RulerMt.h"
#include "src/tools/view/ZoomMt.h"
#include "src/view/toolbase/ToolManager.h"

void RegisterViewTools(MouseToolRegistry& registry)
{
    registry.Add(int(ID_TOOL_ZOOM), [](int id) { return std::make_unique<CZoomMt>(id); });
    registry.Add(int(ID_TOOL_PAN), [](int id) { return std::make_unique<CPanMt>(id); });
    registry.Add(int(ID_TOOL_MEASURE), [](int id) { return std::make_unique<CMeasureMt>(id); });
    registry.Add(CToolManager::kRulerTool, [](int id) { return std::make_unique<CRulerMt>(id); });
}

void RegisterViewToolTargets(CommandTargetRegistry& registry)
{
    // The frame handed to the factory is ignored; the target is built without it.
    registry.Add(kMeasureCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CMeasureCt>(); });
}
