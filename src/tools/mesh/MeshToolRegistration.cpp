/*
 * Enters the mesh tool and its toolbar target in their registries as factories, so an object is
 * made only when its lambda is called.
 */
#include "src/tools/mesh/MeshToolRegistration.h"

#include "src/tools/ToolCommandIds.h"
#include "src/tools/mesh/MeshCt.h"
#include "src/tools/mesh/MeshMt.h"

void RegisterMeshTool(MouseToolRegistry& registry)
{
    registry.Add(int(ID_TOOL_MESH), [](int id) { return std::make_unique<CMeshMt>(id); });
}

void RegisterMeshToolTarget(CommandTargetRegistry& registry)
{
    registry.Add(kMeshCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CMeshCt>(); });
}
