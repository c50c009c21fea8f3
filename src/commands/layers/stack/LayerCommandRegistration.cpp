#include "src/commands/layers/stack/LayerCommandRegistration.h"

#include "src/commands/layers/stack/ClipToLayerBelowCmd.h"
#include "src/commands/layers/stack/ConvertLayerCmds.h"
#include "src/commands/layers/stack/CreateLayerCmds.h"
#include "src/commands/layers/stack/DeleteLayerCmds.h"
#include "src/commands/layers/stack/DuplicateLayerCmd.h"
#include "src/commands/layers/stack/LayerEffectsCmds.h"
#include "src/commands/layers/stack/LayerOrderCmd.h"
#include "src/commands/layers/stack/LayerToggleCmds.h"
#include "src/commands/layers/stack/MaskCmds.h"
#include "src/commands/layers/stack/SelectChannelCmd.h"
#include "src/commands/layers/stack/SelectLayerCmd.h"
#include "src/commands/layers/stack/SelectPathCmd.h"
#include "src/commands/layers/stack/ShowChannelCmd.h"

namespace {
template <class Command>
void AddLayerCommand(CommandRegistry& registry)
{
    registry.Add(Command::GetThisClass()->m_lpszClassName, [] { return std::make_unique<Command>(); });
}
} // namespace

void RegisterLayerCommands(CommandRegistry& registry)
{
    AddLayerCommand<CSelectChannelCmd>(registry);
    AddLayerCommand<CSelectLayerCmd>(registry);
    AddLayerCommand<CSelectPathCmd>(registry);
    AddLayerCommand<CDeselectPathCmd>(registry);
    AddLayerCommand<CShowChannelCmd>(registry);
    AddLayerCommand<ClipToLayerBelowCmd>(registry);
    AddLayerCommand<CLayerOrderCmd>(registry);
    AddLayerCommand<CDuplicateLayerCmd>(registry);
    AddLayerCommand<CEnableMaskCmd>(registry);
    AddLayerCommand<CEnableHeightMapCmd>(registry);
    AddLayerCommand<CEnableLayerEffectsCmd>(registry);
    AddLayerCommand<CSetLayerEffectsCmd>(registry);
    AddLayerCommand<SetLayerEffectsScaleCmd>(registry);
    AddLayerCommand<CCreateLayerFromSelectionCmd>(registry);
    AddLayerCommand<CCreateLayerGroupFromLinkedLayersCmd>(registry);
    AddLayerCommand<CDeleteLayerCmd>(registry);
    AddLayerCommand<CDeleteLayersCmd>(registry);
    AddLayerCommand<CAddMaskCmd>(registry);
    AddLayerCommand<CDeleteMaskCmd>(registry);
    AddLayerCommand<CAddHeightMapCmd>(registry);
    AddLayerCommand<CDeleteHeightMapCmd>(registry);
    AddLayerCommand<CConvertLayerToBackgroundCmd>(registry);
}
