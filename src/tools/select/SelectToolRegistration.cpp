/*
 * Fills three registries with the selection tools' factories: mouse tools keyed by command id,
 * option-bar targets keyed by their place in the main frame's list, and undo records keyed by undo
 * type. The tool and target entries are lambdas that build a new object when called and hand over
 * its ownership. The three functions share no state, so none of them depends on another having run
 * first.
 */
#include "src/tools/select/SelectToolRegistration.h"

#include "src/tools/ToolCommandIds.h"
#include "src/tools/select/LassoTools.h"
#include "src/tools/select/MagicWandMt.h"
#include "src/tools/select/MagneticLassoMt.h"
#include "src/tools/select/MoveCt.h"
#include "src/tools/select/MoveMt.h"
#include "src/tools/select/PaintSelectionCt.h"
#include "src/tools/select/PaintSelectionMt.h"
#include "src/tools/select/QuickLassoMt.h"
#include "src/tools/select/QuickShapeMt.h"
#include "src/tools/select/SelectionToolCt.h"
#include "src/tools/select/SmartSelectionCt.h"
#include "src/tools/select/SmartSelectionMt.h"
#include "src/tools/select/UndoPaintSelection.h"
#include "src/tools/select/UndoMatteEdit.h"
#include "src/undo/core/UndoTypes.h"

void RegisterSelectionTools(MouseToolRegistry& registry)
{
    // The id given to the lambda goes on to the constructor, so the tool is built with the command
    // id it is asked for under.
    registry.Add(int(ID_TOOL_MOVE), [](int id) { return std::make_unique<CMoveMt>(id); });
    registry.Add(int(ID_TOOL_STANDARD_SELECTION), [](int id) { return std::make_unique<CQuickLassoMt>(id); });
    registry.Add(int(ID_TOOL_FREEHAND_LASSO), [](int id) { return std::make_unique<CFreehandLassoMt>(id); });
    registry.Add(int(ID_TOOL_POLYGONAL_LASSO), [](int id) { return std::make_unique<CPolygonalLassoMt>(id); });
    registry.Add(int(ID_TOOL_MAGNETIC_LASSO), [](int id) { return std::make_unique<CMagneticLassoMt>(id); });
    // CQuickShapeMt can also be constructed without arguments; passing the id picks the
    // constructor that takes a command id.
    registry.Add(int(ID_TOOL_QUICKSHAPE_SELECTION), [](int id) { return std::make_unique<CQuickShapeMt>(id); });
    registry.Add(int(ID_TOOL_MAGICWAND), [](int id) { return std::make_unique<CMagicWandMt>(id); });
    registry.Add(int(ID_TOOL_SMARTSELECTION), [](int id) { return std::make_unique<CSmartSelectionMt>(id); });
    registry.Add(int(ID_TOOL_PAINTSELECTION), [](int id) { return std::make_unique<CPaintSelectionMt>(id); });
}

void RegisterSelectionToolTargets(CommandTargetRegistry& registry)
{
    // The frame argument is ignored, since these targets take no constructor arguments. The place
    // is not the number a target's constructor gives RegisterWithMainFrame: CLassoCt has place 36
    // here and passes 57 there.
    registry.Add(kMagicWandCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CMagicWandCt>(); });
    registry.Add(kMoveCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CMoveCt>(); });
    registry.Add(kLassoCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CLassoCt>(); });
    registry.Add(kMagneticLassoCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CMagneticLassoCt>(); });
    registry.Add(kSmartSelectionCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CSmartSelectionCt>(); });
    registry.Add(kPaintSelectionCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CPaintSelectionCt>(); });
    registry.Add(kSelShapeCtPlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CSelShapeCt>(); });
}

void RegisterSelectionToolRecords(UndoRecordRegistry& registry)
{
    // The class is a template argument and the type its key, so the two must be changed together.
    AddUndoRecord<CUndoPaintSelectionEdit>(registry, UndoType::PaintSelectionEdit);
    AddUndoRecord<CUndoMatteEdit>(registry, UndoType::MatteEdit);
}
