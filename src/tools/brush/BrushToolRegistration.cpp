/*
 * Hands the registries a factory for each brush tool and each option-bar target. No tool or target
 * is built here; that happens when a factory is called. Tools are keyed by their command id and
 * targets by their place in the main frame's list.
 */
#include "src/tools/brush/BrushToolRegistration.h"

#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/BgEraserCt.h"
#include "src/tools/brush/BgEraserMt.h"
#include "src/tools/brush/BrushCt.h"
#include "src/tools/brush/CloneTools.h"
#include "src/tools/brush/PaintTools.h"
#include "src/tools/brush/PictureBrushTool.h"
#include "src/tools/brush/ReplaceColourBrushCt.h"
#include "src/tools/brush/ReplaceColourTool.h"
#include "src/tools/brush/RetouchTools.h"
#include "src/tools/brush/ScratchRemoverMt.h"
#include "src/tools/brush/ToneTools.h"

namespace {

// Wraps the construction of one tool type. The lambda captures nothing, so the tool gets its
// command id from the argument the factory is called with, and one template serves tools that
// share nothing but a constructor taking that id.
template <class Tool>
void BrAdd(MouseToolRegistry& registry, UINT id)
{
    registry.Add(int(id), [](int commandId) { return std::make_unique<Tool>(commandId); });
}

} // namespace

void RegisterBrushTools(MouseToolRegistry& registry)
{
    BrAdd<CPaintbrushMt>(registry, ID_TOOL_PAINTBRUSH);
    BrAdd<CPencilMt>(registry, ID_TOOL_PENCIL);
    BrAdd<CEraserMt>(registry, ID_TOOL_ERASER);
    BrAdd<CBlurMt>(registry, ID_TOOL_BLUR);
    BrAdd<CSharpenMt>(registry, ID_TOOL_SHARPEN);
    BrAdd<CSmudgeMt>(registry, ID_TOOL_SMUDGE);
    BrAdd<CDodgeMt>(registry, ID_TOOL_DODGE);
    BrAdd<CBurnMt>(registry, ID_TOOL_BURN);
    BrAdd<CSpongeMt>(registry, ID_TOOL_SPONGE);
    BrAdd<CBgEraserMt>(registry, ID_TOOL_BGERASER);
    BrAdd<CCloneMt>(registry, ID_TOOL_CLONE);
    BrAdd<CPatternBrushMt>(registry, ID_TOOL_PATTERN_BRUSH);
    BrAdd<CScratchRemoverMt>(registry, ID_TOOL_SCRATCH_REMOVER);
    BrAdd<CPictureBrushMt>(registry, ID_TOOL_PICTUREBRUSH);
    BrAdd<CReplaceColourBrushMt>(registry, ID_TOOL_REPLACE_COLOUR_BRUSH);
}

void RegisterBrushToolTargets(CommandTargetRegistry& registry)
{
    // The factories must accept the frame window to fit the registry, but these targets are built
    // without it.
    registry.Add(kBrushCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CBrushCt>(); });
    registry.Add(kBgEraserCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CBgEraserCt>(); });
    registry.Add(kReplaceColourBrushCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CReplaceColourBrushCt>(); });
}
