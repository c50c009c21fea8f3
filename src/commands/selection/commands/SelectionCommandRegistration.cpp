/*
 * Fills a command registry with the selection command classes, one AddCommandClass call for each,
 * so that a command can be found by its class. The work is all in one function that keeps no state
 * of its own and writes only to the registry it is handed. The classes come from several headers,
 * among them the base commands and the view's tool code, which is why those are included here.
 */
#include "src/commands/selection/commands/SelectionCommandRegistration.h"

#include "src/undo/core/CommandRegistry.h"
#include "src/commands/base/SetPaintToSelectCmd.h"
#include "src/commands/selection/commands/ColourRangeCmd.h"
#include "src/commands/selection/commands/MatteCmd.h"
#include "src/commands/selection/commands/ModifySelectionCmds.h"
#include "src/commands/selection/commands/ShapeSelectionCmds.h"
#include "src/commands/selection/commands/StoredSelectionCmds.h"
#include "src/commands/selection/commands/TextSelectionCmd.h"
#include "src/commands/selection/commands/WholeSelectionCmds.h"
#include "src/view/toolbase/MoveSelectionCmd.h"

// A new selection command that macros or scripts are to name needs its line here. CSetSelectionCmd
// and CCombineSelectionCmd are left out: the base answers no region, so running it does nothing,
// and the combine command refers to a region its caller owns and reports itself as not recordable.
void RegisterSelectionCommands(CommandRegistry& registry)
{
    AddCommandClass<CRectangleSelectionCmd>(registry);
    AddCommandClass<CMatteCmd>(registry);
    AddCommandClass<CEllipseSelectionCmd>(registry);
    AddCommandClass<CPolygonSelectionCmd>(registry);
    AddCommandClass<CQuickShapeSelectionCmd>(registry);
    AddCommandClass<CCreateMultiRowSelectionCmd>(registry);
    AddCommandClass<CMagicWandSelectionCmd>(registry);
    AddCommandClass<CCreateSelectionFromBitmapCmd>(registry);
    AddCommandClass<CSelectAllCmd>(registry);
    AddCommandClass<CDeselectSelectionCmd>(registry);
    AddCommandClass<CReselectSelectionCmd>(registry);
    AddCommandClass<CMoveSelectionCmd>(registry);
    AddCommandClass<CSetPaintToSelectCmd>(registry);
    AddCommandClass<CBorderSelectionCmd>(registry);
    AddCommandClass<CContractSelectionCmd>(registry);
    AddCommandClass<CExpandSelectionCmd>(registry);
    AddCommandClass<CFeatherSelectionCmd>(registry);
    AddCommandClass<CSmoothSelectionCmd>(registry);
    AddCommandClass<CThresholdSelectionCmd>(registry);
    AddCommandClass<ModifySelectionCmd>(registry);
    AddCommandClass<CInvertSelectionCmd>(registry);
    AddCommandClass<CGrowSelectionCmd>(registry);
    AddCommandClass<CSelectSimilarCmd>(registry);
    AddCommandClass<CCreateSelectionFromChannelCmd>(registry);
    AddCommandClass<CCreateSelectionFromLayerAlphaCmd>(registry);
    AddCommandClass<CCreateSelectionFromLayerMaskCmd>(registry);
    AddCommandClass<CSaveSelectionCmd>(registry);
    AddCommandClass<CLoadSelectionCmd>(registry);
    AddCommandClass<CDeleteAlphaChannelCmd>(registry);
    AddCommandClass<CColourRangeCmd>(registry);
    AddCommandClass<CCreateTextSelectionCmd>(registry);
}
