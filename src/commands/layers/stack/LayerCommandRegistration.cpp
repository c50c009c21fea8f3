#include "src/commands/layers/stack/LayerCommandRegistration.h"

#include "src/commands/layers/stack/AdjustmentLayerParamsCmd.h"
#include "src/commands/layers/stack/ClipToLayerBelowCmd.h"
#include "src/commands/layers/stack/ConvertLayerCmds.h"
#include "src/commands/layers/stack/CreateLayerCmds.h"
#include "src/commands/layers/stack/DeleteLayerCmds.h"
#include "src/commands/layers/stack/DuplicateLayerCmd.h"
#include "src/commands/layers/stack/FilterLayerOptionsCmds.h"
#include "src/commands/layers/stack/FilterLayerParamsCmds.h"
#include "src/commands/layers/stack/LayerEffectsClipboardCmds.h"
#include "src/commands/layers/stack/LayerEffectsCmds.h"
#include "src/commands/layers/stack/LayerOrderCmd.h"
#include "src/commands/layers/stack/LayerPropertiesCmds.h"
#include "src/commands/layers/stack/LayerToggleCmds.h"
#include "src/commands/layers/stack/LinkCmds.h"
#include "src/commands/layers/stack/LockLayerCmd.h"
#include "src/commands/layers/stack/MaskCmds.h"
#include "src/commands/layers/stack/SelectChannelCmd.h"
#include "src/commands/layers/stack/SelectLayerCmd.h"
#include "src/commands/layers/stack/SelectLayersCmds.h"
#include "src/commands/layers/stack/SelectPathCmd.h"
#include "src/commands/layers/stack/ShowChannelCmd.h"
#include "src/commands/layers/stack/ShowEffectCmd.h"
#include "src/commands/layers/stack/ShowLayerCmds.h"
#include "src/view/docview/ViewCommands.h"

namespace {
template <class Command>
void AddLayerCommand(CommandRegistry& registry)
{
    registry.Add(Command::GetThisClass()->m_lpszClassName, [] { return std::make_unique<Command>(); });
}
} // namespace

void RegisterLayerCommands(CommandRegistry& registry)
{
    SetLayerOpacityCommandMaker([](int opacity) { return Kernel::CPtr<CCmd>(new CSetLayerOpacityCmd(opacity)); });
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
    AddLayerCommand<CLinkSelectedLayersCmd>(registry);
    AddLayerCommand<CLinkLayerCmd>(registry);
    AddLayerCommand<CLinkMaskCmd>(registry);
    AddLayerCommand<CLockLayerCmd>(registry);
    AddLayerCommand<CCopyLayerEffectsToClipboardCmd>(registry);
    AddLayerCommand<CPasteLayerEffectsCmd>(registry);
    AddLayerCommand<CSelectAllLayersCmd>(registry);
    AddLayerCommand<CSelectLinkedLayersCmd>(registry);
    AddLayerCommand<CSetLayerOpacityCmd>(registry);
    AddLayerCommand<CSetLayerBlendModeCmd>(registry);
    AddLayerCommand<CSetLayerPropertiesCmd>(registry);
    AddLayerCommand<CShowLayerCmd>(registry);
    AddLayerCommand<CUngroupLayersCmd>(registry);
    AddLayerCommand<CShowEffectCmd>(registry);
    AddLayerCommand<CSetAdjustmentLayerParamsCmd>(registry);
    AddLayerCommand<SetFilterGroupNameCmd>(registry);
    AddLayerCommand<CSetFilterLayerBlendOptionsCmd>(registry);
    AddLayerCommand<CSetFilterLayerParamsCmd>(registry);
    AddLayerCommand<SetFilterLayerQuenvelFiltersCmd>(registry);
}
