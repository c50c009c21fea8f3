/*
 * Connects the layer commands to the rest of the program in one call. It first installs three
 * factories, through which other parts create layer commands without including their classes, and
 * then adds the command classes to the given registry one by one. The factories live outside the
 * registry, so they serve callers that never look a command up by name.
 */
#include "src/commands/layers/stack/LayerCommandRegistration.h"

#include "src/commands/layers/stack/AdjustmentLayerParamsCmd.h"
#include "src/commands/layers/stack/CreateAdjustmentLayerCmd.h"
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
#include "src/commands/layers/stack/FilterToggleCmds.h"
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
#include "src/tools/pickup/PickerCommands.h"
#include "src/tools/select/SelectionToolCommands.h"
#include "src/view/docview/ViewCommands.h"

void RegisterLayerCommands(CommandRegistry& registry)
{
    // Makes a new command for each opacity; the returned pointer holds it, so the caller has
    // nothing to delete.
    SetLayerOpacityCommandMaker([](int opacity) { return Kernel::CPtr<CCmd>(new CSetLayerOpacityCmd(opacity)); });
    // The parameters move from the picker into the command, so the picker must not use them after
    // the call.
    GetPickerCommands().adjustmentParams = [](std::unique_ptr<CFilterParams> params) {
        return PickerCommands::Command(new CSetAdjustmentLayerParamsCmd(std::move(params)));
    };
    GetSelectionToolCommands().duplicateLayers = [] {
        SelectionToolCommands::Command command(new CDuplicateLayerCmd);
        // Set before the command is handed over, so the tool gets a copy command that runs without
        // user interaction.
        command->SetInteractive(false);
        return command;
    };
    // The class name is the key under which macros and scripts find a command, so renaming a class
    // changes that key. A new layer command needs its header included above and a line in this
    // list.
    AddCommandClass<CSelectChannelCmd>(registry);
    AddCommandClass<CSelectLayerCmd>(registry);
    AddCommandClass<CSelectPathCmd>(registry);
    AddCommandClass<CSelectLayerPathCmd>(registry);
    AddCommandClass<CDeselectPathCmd>(registry);
    AddCommandClass<CShowChannelCmd>(registry);
    AddCommandClass<ClipToLayerBelowCmd>(registry);
    AddCommandClass<CLayerOrderCmd>(registry);
    AddCommandClass<CDuplicateLayerCmd>(registry);
    AddCommandClass<CEnableMaskCmd>(registry);
    AddCommandClass<CEnableHeightMapCmd>(registry);
    AddCommandClass<CEnableLayerEffectsCmd>(registry);
    // The three filter layer switches are separate classes, so each is filed separately although
    // they share a header and a base.
    AddCommandClass<CEnableEffectCmd>(registry);
    AddCommandClass<CEnableFilterMaskCmd>(registry);
    AddCommandClass<EnableQuenvelFiltersCmd>(registry);
    // CPasteLayerEffectsCmd runs this command nested to apply the pasted effects; here it is filed
    // for use by itself as well.
    AddCommandClass<CSetLayerEffectsCmd>(registry);
    AddCommandClass<SetLayerEffectsScaleCmd>(registry);
    AddCommandClass<CCreateLayerFromSelectionCmd>(registry);
    AddCommandClass<CCreateLayerGroupFromLinkedLayersCmd>(registry);
    AddCommandClass<CDeleteLayerCmd>(registry);
    AddCommandClass<CDeleteLayersCmd>(registry);
    AddCommandClass<CAddMaskCmd>(registry);
    AddCommandClass<CDeleteMaskCmd>(registry);
    AddCommandClass<CAddHeightMapCmd>(registry);
    AddCommandClass<CDeleteHeightMapCmd>(registry);
    AddCommandClass<CConvertLayerToBackgroundCmd>(registry);
    AddCommandClass<CConvertToFilterLayerCmd>(registry);
    AddCommandClass<CLinkSelectedLayersCmd>(registry);
    AddCommandClass<CLinkLayerCmd>(registry);
    AddCommandClass<CLinkMaskCmd>(registry);
    AddCommandClass<CLockLayerCmd>(registry);
    AddCommandClass<CCopyLayerEffectsToClipboardCmd>(registry);
    AddCommandClass<CPasteLayerEffectsCmd>(registry);
    AddCommandClass<CSelectAllLayersCmd>(registry);
    AddCommandClass<CSelectLinkedLayersCmd>(registry);
    // The same class the opacity factory above creates, so a typed opacity and a command found by
    // name run the same code.
    AddCommandClass<CSetLayerOpacityCmd>(registry);
    AddCommandClass<CSetLayerBlendModeCmd>(registry);
    AddCommandClass<CSetLayerPropertiesCmd>(registry);
    AddCommandClass<CShowLayerCmd>(registry);
    AddCommandClass<CUngroupLayersCmd>(registry);
    AddCommandClass<CShowEffectCmd>(registry);
    // Also created by the picker factory above, which passes the parameters in directly.
    AddCommandClass<CSetAdjustmentLayerParamsCmd>(registry);
    AddCommandClass<CCreateAdjustmentLayerCmd>(registry);
    AddCommandClass<SetFilterGroupNameCmd>(registry);
    AddCommandClass<CSetFilterLayerBlendOptionsCmd>(registry);
    // This command and the next both describe themselves as "Set Filter Layer Options", so their
    // class names, not their descriptions, tell them apart: this one replaces one filter's
    // parameters, the next puts a Quenvel set on the layer.
    AddCommandClass<CSetFilterLayerParamsCmd>(registry);
    AddCommandClass<SetFilterLayerQuenvelFiltersCmd>(registry);
}
