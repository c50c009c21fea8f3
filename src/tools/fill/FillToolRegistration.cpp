#include "src/tools/fill/FillToolRegistration.h"

#include "src/tools/ToolCommandIds.h"
#include "src/tools/fill/FillCts.h"
#include "src/tools/fill/FillMt.h"
#include "src/tools/fill/GradientFillMt.h"
#include "src/tools/fill/MagicEraserMt.h"

void RegisterFillTools(MouseToolRegistry& registry)
{
    registry.Add(int(ID_TOOL_GRADIENTFILL), [](int id) { return std::make_unique<CGradientFillMt>(id); });
    registry.Add(int(ID_TOOL_FLOODFILL), [](int id) { return std::make_unique<CFillMt>(id); });
    registry.Add(int(ID_TOOL_MAGICERASER), [](int id) { return std::make_unique<CMagicEraserMt>(id); });
}

void RegisterFillToolTargets(CommandTargetRegistry& registry)
{
    registry.Add(kGradientFillCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CGradientFillCt>(); });
    registry.Add(kFloodFillCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CFloodFillCt>(); });
}
