/*
 * Binds each hotspot tool's command id to a factory that builds the tool with the id it is asked
 * for, and registers the hotspot command target along with its context menu.
 */
#include "src/tools/imagemaps/ImageMapToolRegistration.h"

#include "src/tools/ToolCommandIds.h"
#include "src/tools/imagemaps/ImageMapCt.h"
#include "src/tools/imagemaps/ImageMapDrawMts.h"
#include "src/tools/imagemaps/ImageMapSelectMt.h"

void RegisterImageMapTools(MouseToolRegistry& registry)
{
    registry.Add(int(ID_TOOL_IMAGEMAP_SELECT), [](int id) { return std::make_unique<CImageMapSelectMt>(id); });
    registry.Add(int(ID_TOOL_IMAGEMAP_RECT), [](int id) { return std::make_unique<CImageMapRectMt>(id); });
    registry.Add(int(ID_TOOL_IMAGEMAP_CIRCLE), [](int id) { return std::make_unique<CImageMapCircleMt>(id); });
    registry.Add(int(ID_TOOL_IMAGEMAP_POLYGON), [](int id) { return std::make_unique<CImageMapPolygonMt>(id); });
}

void RegisterImageMapToolTargets(CommandTargetRegistry& registry)
{
    // The factory leaves its frame argument unused, since the target is built without one.
    registry.Add(kImageMapCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CImageMapCt>(); });
    InstallImageMapMenu();
}
