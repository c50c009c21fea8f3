#include "src/commands/selection/commands/SelectionCommandRegistration.h"

#include "src/commands/base/SetPaintToSelectCmd.h"
#include "src/commands/selection/commands/ModifySelectionCmds.h"
#include "src/commands/selection/commands/ShapeSelectionCmds.h"
#include "src/commands/selection/commands/StoredSelectionCmds.h"
#include "src/commands/selection/commands/WholeSelectionCmds.h"
#include "src/view/toolbase/MoveSelectionCmd.h"

namespace {
template <class Command>
void AddSelectionCommand(CommandRegistry& registry)
{
    registry.Add(Command::GetThisClass()->m_lpszClassName, [] { return std::make_unique<Command>(); });
}
} // namespace

void RegisterSelectionCommands(CommandRegistry& registry)
{
    AddSelectionCommand<CRectangleSelectionCmd>(registry);
    AddSelectionCommand<CEllipseSelectionCmd>(registry);
    AddSelectionCommand<CPolygonSelectionCmd>(registry);
    AddSelectionCommand<CQuickShapeSelectionCmd>(registry);
    AddSelectionCommand<CCreateMultiRowSelectionCmd>(registry);
    AddSelectionCommand<CMagicWandSelectionCmd>(registry);
    AddSelectionCommand<CCreateSelectionFromBitmapCmd>(registry);
    AddSelectionCommand<CSelectAllCmd>(registry);
    AddSelectionCommand<CDeselectSelectionCmd>(registry);
    AddSelectionCommand<CReselectSelectionCmd>(registry);
    AddSelectionCommand<CMoveSelectionCmd>(registry);
    AddSelectionCommand<CSetPaintToSelectCmd>(registry);
    AddSelectionCommand<CBorderSelectionCmd>(registry);
    AddSelectionCommand<CContractSelectionCmd>(registry);
    AddSelectionCommand<CExpandSelectionCmd>(registry);
    AddSelectionCommand<CFeatherSelectionCmd>(registry);
    AddSelectionCommand<CSmoothSelectionCmd>(registry);
    AddSelectionCommand<CThresholdSelectionCmd>(registry);
    AddSelectionCommand<ModifySelectionCmd>(registry);
    AddSelectionCommand<CInvertSelectionCmd>(registry);
    AddSelectionCommand<CGrowSelectionCmd>(registry);
    AddSelectionCommand<CSelectSimilarCmd>(registry);
    AddSelectionCommand<CCreateSelectionFromChannelCmd>(registry);
    AddSelectionCommand<CCreateSelectionFromLayerAlphaCmd>(registry);
    AddSelectionCommand<CCreateSelectionFromLayerMaskCmd>(registry);
    AddSelectionCommand<CSaveSelectionCmd>(registry);
    AddSelectionCommand<CLoadSelectionCmd>(registry);
    AddSelectionCommand<CDeleteAlphaChannelCmd>(registry);
}
