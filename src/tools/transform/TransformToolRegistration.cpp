/*
 * Gives the registries a factory for each transform tool and bar. Tools are keyed by command id,
 * which the factory passes to the constructor and by which the straighten bar later finds its
 * tool; bars are keyed by their place among the main frame's command targets.
 */
#include "src/tools/transform/TransformToolRegistration.h"

#include "src/tools/ToolCommandIds.h"
#include "src/tools/transform/CropCt.h"
#include "src/tools/transform/CropMt.h"
#include "src/tools/transform/DeformCt.h"
#include "src/tools/transform/DeformMt.h"
#include "src/tools/transform/StraightenCt.h"
#include "src/tools/transform/StraightenMt.h"

void RegisterTransformTools(MouseToolRegistry& registry)
{
    // One class serves two commands: false here gives the general deform tool, true below the
    // selection-only one.
    registry.Add(int(ID_TOOL_DEFORM), [](int id) { return std::make_unique<CDeformMt>(id, false); });
    registry.Add(int(ID_TOOL_SELECTION_TRANSFORM), [](int id) { return std::make_unique<CDeformMt>(id, true); });
    registry.Add(int(ID_TOOL_CROP), [](int id) { return std::make_unique<CCropMt>(id); });
    registry.Add(int(ID_TOOL_STRAIGHTEN), [](int id) { return std::make_unique<CStraightenMt>(id); });
}

void RegisterTransformToolTargets(CommandTargetRegistry& registry)
{
    registry.Add(kDeformCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CDeformCt>(); });
    registry.Add(kCropCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CCropCt>(); });
    registry.Add(kStraightenCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CStraightenCt>(); });
}
