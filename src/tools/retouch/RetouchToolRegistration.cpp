/*
 * Tells the registries how to build the retouching tools and their option bars; the functions
 * passed in build an object only when they are called.
 */
#include "src/tools/retouch/RetouchToolRegistration.h"

#include "src/tools/ToolCommandIds.h"
#include "src/tools/retouch/BlemishRemovalCt.h"
#include "src/tools/retouch/BlemishRemovalMt.h"
#include "src/tools/retouch/ObjectRemovalCt.h"
#include "src/tools/retouch/ObjectRemovalMt.h"
#include "src/tools/retouch/RedEyeMt.h"

void RegisterRetouchTools(MouseToolRegistry& registry)
{
    registry.Add(int(ID_TOOL_BLEMISH_REMOVAL), [](int id) { return std::make_unique<CBlemishRemovalMt>(id); });
    registry.Add(int(ID_TOOL_OBJECT_REMOVAL), [](int id) { return std::make_unique<CObjectRemovalMt>(id); });
    registry.Add(int(ID_TOOL_REDEYE), [](int id) { return std::make_unique<CRedEyeMt>(id); });
}

// The red-eye tool has no entry here. The patch bar's place, 20, is the number its constructor
// gives to RegisterWithMainFrame.
void RegisterRetouchToolTargets(CommandTargetRegistry& registry)
{
    registry.Add(kBlemishRemovalCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CBlemishRemovalCt>(); });
    registry.Add(kObjectRemovalCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CObjectRemovalCt>(); });
}
