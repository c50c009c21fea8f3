/*
 * Makes the layer-editing commands available by two routes. The caller's registry receives one
 * entry per command class, while the shared object from GetSelectionToolCommands receives a
 * function that builds a promote command on request. No command is built or run during
 * registration, and the registry belongs to the caller. A new command class in this group needs
 * its own line here as well as its include.
 */
#include "src/commands/layers/edit/LayerEditCommandRegistration.h"

#include "src/commands/layers/edit/AlignCmds.h"
#include "src/commands/layers/edit/EffectsCmds.h"
#include "src/commands/layers/edit/FilterGroupCmds.h"
#include "src/commands/layers/edit/MergeCmds.h"
#include "src/commands/layers/edit/MoveCmds.h"
#include "src/commands/layers/edit/NewLayerCmds.h"
#include "src/commands/layers/edit/VectorMaskCmds.h"
#include "src/tools/select/SelectionToolCommands.h"

void RegisterLayerEditCommands(CommandRegistry& registry)
{
    // Assigned as a function, so each call builds a fresh CPromoteToLayerCmd, which leaves here
    // wrapped in a SelectionToolCommands::Command. Being a single member, it is simply set again
    // if registration runs twice.
    GetSelectionToolCommands().promoteToLayer = [] { return SelectionToolCommands::Command(new CPromoteToLayerCmd(false)); };
    // The shared merge base is filed too, although its own Do only returns NothingDone.
    AddCommandClass<CMergeLayersCmd>(registry);
    AddCommandClass<CMergeDownCmd>(registry);
    AddCommandClass<CMergeVisibleLayersCmd>(registry);
    AddCommandClass<CMergeSelectedLayersCmd>(registry);
    AddCommandClass<CMergeLinkedLayersCmd>(registry);
    AddCommandClass<CMergeLayerGroupCmd>(registry);
    AddCommandClass<CMergeAllCmd>(registry);
    AddCommandClass<CMergeMaskCmd>(registry);
    AddCommandClass<CNewLayerCmd>(registry);
    AddCommandClass<CNewLayerGroupCmd>(registry);
    AddCommandClass<CPromoteToLayerCmd>(registry);
    AddCommandClass<CRenderLayerCmd>(registry);
    AddCommandClass<AddFilterGroup>(registry);
    AddCommandClass<CAddFilterMaskCmd>(registry);
    AddCommandClass<CDeleteFilterMaskCmd>(registry);
    AddCommandClass<CDeleteFilterCmd>(registry);
    AddCommandClass<DeleteQuenvelFiltersCmd>(registry);
    AddCommandClass<CAlignLayersCmd>(registry);
    AddCommandClass<CDistributeLinkedLayersCmd>(registry);
    AddCommandClass<CClearLayerEffectsCmd>(registry);
    AddCommandClass<CDeselectLayersCmd>(registry);
    AddCommandClass<CreateVectorMaskCmd>(registry);
    AddCommandClass<CreateVectorMaskFromPathCmd>(registry);
    AddCommandClass<DeleteVectorMaskCmd>(registry);
    AddCommandClass<EnableVectorMaskCmd>(registry);
    AddCommandClass<LinkVectorMaskCmd>(registry);
    AddCommandClass<RasterizeVectorMaskCmd>(registry);
    AddCommandClass<CreateSelectionFromVectorMaskCmd>(registry);
    AddCommandClass<CMoveLayerCmd>(registry);
    AddCommandClass<MoveRegionCmd>(registry);
    AddCommandClass<CMoveFilterLayerFilterCmd>(registry);
}
