/*
 * Ties the fill tools' command ids and the bars' places to lambdas that construct the matching
 * object, so the registries hold makers and not the tools or bars themselves.
 */
#include "src/tools/fill/FillToolRegistration.h"

#include "src/tools/ToolCommandIds.h"
#include "src/tools/fill/FillCts.h"
#include "src/tools/fill/FillMt.h"
#include "src/tools/fill/GradientFillMt.h"
#include "src/tools/fill/MagicEraserMt.h"
#include "src/tools/fill/VectorFillCt.h"
#include "src/tools/fill/VectorFillMt.h"

void RegisterFillTools(MouseToolRegistry& registry)
{
    // The lambda passes the id on to the constructor. CGradientFillMt joins the preferences only
    // for a nonzero id.
    registry.Add(int(ID_TOOL_GRADIENTFILL), [](int id) { return std::make_unique<CGradientFillMt>(id); });
    registry.Add(int(ID_TOOL_FLOODFILL), [](int id) { return std::make_unique<CFillMt>(id); });
    registry.Add(int(ID_TOOL_MAGICERASER), [](int id) { return std::make_unique<CMagicEraserMt>(id); });
    registry.Add(int(ID_TOOL_VECTORFILL), [](int id) { return std::make_unique<CVectorFillMt>(id); });
}

void RegisterFillToolTargets(CommandTargetRegistry& registry)
{
    // The bar constructors take nothing, so the frame passed to each lambda goes unused.
    registry.Add(kGradientFillCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CGradientFillCt>(); });
    registry.Add(kVectorFillCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CVectorFillCt>(); });
    registry.Add(kFloodFillCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CFloodFillCt>(); });
    registry.Add(kMagicEraserCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CMagicEraserCt>(); });
}
