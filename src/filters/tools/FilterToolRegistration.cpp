/*
 * Gives the registry one factory per filter-tool command id; each factory builds its tool with the
 * command id passed to it. The four origin commands share a single tool class and differ in the
 * filter type their factory holds, which later decides what parameter object the tool accepts when
 * a panel binds it.
 */
#include "src/filters/tools/FilterToolRegistration.h"

#include "platform/raster/filters/FilterTypes.h"
#include "src/filters/tools/CanvasColourPickerMt.h"
#include "src/filters/tools/DepthOfFieldMt.h"
#include "src/filters/tools/FilterToolIds.h"
#include "src/filters/tools/LightingMt.h"
#include "src/filters/tools/OriginMt.h"

void RegisterFilterTools(MouseToolRegistry& registry)
{
    const std::pair<UINT, int> origins[] = {{ID_TOOL_LENS_FLARE_ORIGIN, FilterType::LensFlare},
                                            {ID_TOOL_RIPPLE_ORIGIN, FilterType::Ripple},
                                            {ID_TOOL_RADIAL_BLUR_ORIGIN, FilterType::RadialBlur},
                                            {ID_TOOL_ZOOM_BLUR_ORIGIN, FilterType::ZoomBlur}};
    // Each factory holds its own copy of type, since the array is gone once this function returns.
    for (const auto& [id, type] : origins)
        registry.Add(int(id), [type](int commandId) { return std::make_unique<COriginMt>(commandId, type); });
    registry.Add(int(ID_TOOL_DEPTH_OF_FIELD), [](int commandId) { return std::make_unique<CDepthOfFieldMt>(commandId); });
    registry.Add(int(ID_TOOL_LIGHTING), [](int commandId) { return std::make_unique<CLightingMt>(commandId); });
    registry.Add(int(ID_TOOL_COLOUR_RANGE_PICKER),
                 [](int commandId) { return std::make_unique<CCanvasColourPickerMt>(commandId); });
}
