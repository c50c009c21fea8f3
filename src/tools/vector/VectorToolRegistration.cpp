/*
 * Fills two registries with factories for the vector tools and their option bars. Each entry pairs
 * a key with a lambda that builds a fresh object when called, so registering constructs no tool or
 * bar. Tools are keyed by command id, bars by their frame position.
 */
#include "src/tools/vector/VectorToolRegistration.h"

#include "src/tools/ToolCommandIds.h"
#include "src/tools/vector/CurveMt.h"
#include "src/tools/vector/CurveNodeMt.h"
#include "src/tools/vector/FreehandLineMt.h"
#include "src/tools/vector/LineMt.h"
#include "src/tools/vector/NodeMt.h"
#include "src/tools/vector/PathBarCts.h"
#include "src/tools/vector/PathTransformMt.h"
#include "src/tools/vector/QShapeEditTool.h"
#include "src/tools/vector/ShapeCt.h"
#include "src/tools/vector/ShapeMt.h"

void RegisterVectorTools(MouseToolRegistry& registry)
{
    // The id is passed on to the constructor, so the tool carries the command id it was requested
    // under. A new vector tool needs its own entry here, and one in RegisterVectorToolTargets if
    // it brings a bar.
    registry.Add(int(ID_TOOL_QUICKSHAPE), [](int id) { return std::make_unique<CShapeMt>(id); });
    registry.Add(int(ID_TOOL_LINE), [](int id) { return std::make_unique<CLineMt>(id); });
    registry.Add(int(ID_TOOL_FREEHAND_LINE), [](int id) { return std::make_unique<CFreehandLineMt>(id); });
    registry.Add(int(ID_TOOL_CURVE), [](int id) { return std::make_unique<CCurveMt>(id); });
    registry.Add(int(ID_TOOL_QSHAPEEDIT), [](int id) { return std::make_unique<CQShapeEditTool>(id); });
    registry.Add(int(ID_TOOL_NODE), [](int id) { return std::make_unique<CNodeMt>(id); });
    registry.Add(int(ID_TOOL_CURVENODE), [](int id) { return std::make_unique<CCurveNodeMt>(id); });
    registry.Add(int(ID_TOOL_PATHTRANSFORM), [](int id) { return std::make_unique<CPathTransformMt>(id); });
}

void RegisterVectorToolTargets(CommandTargetRegistry& registry)
{
    // The factory signature supplies the frame window, but these bars are built without it.
    registry.Add(CShapeCt::kFramePosition, [](CXTPMDIFrameWnd&) { return std::make_unique<CShapeCt>(); });
    registry.Add(CLineCt::kFramePosition, [](CXTPMDIFrameWnd&) { return std::make_unique<CLineCt>(); });
    registry.Add(CFreehandToolCt::kFramePosition, [](CXTPMDIFrameWnd&) { return std::make_unique<CFreehandToolCt>(); });
    registry.Add(CNodeToolCt::kFramePosition, [](CXTPMDIFrameWnd&) { return std::make_unique<CNodeToolCt>(); });
    registry.Add(CPathTransformCt::kFramePosition, [](CXTPMDIFrameWnd&) { return std::make_unique<CPathTransformCt>(); });
}
