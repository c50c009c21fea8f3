#include "src/commands/layers/edit/LayerEditCommandRegistration.h"

#include "src/commands/layers/edit/AlignCmds.h"
#include "src/commands/layers/edit/EffectsCmds.h"
#include "src/commands/layers/edit/FilterGroupCmds.h"
#include "src/commands/layers/edit/MergeCmds.h"
#include "src/commands/layers/edit/MoveCmds.h"
#include "src/commands/layers/edit/NewLayerCmds.h"
#include "src/commands/layers/edit/VectorMaskCmds.h"

namespace {
template <class Command>
void AddLayerEditCommand(CommandRegistry& registry)
{
    registry.Add(Command::GetThisClass()->m_lpszClassName, [] { return std::make_unique<Command>(); });
}
} // namespace

void RegisterLayerEditCommands(CommandRegistry& registry)
{
    AddLayerEditCommand<CMergeLayersCmd>(registry);
    AddLayerEditCommand<CMergeDownCmd>(registry);
    AddLayerEditCommand<CMergeVisibleLayersCmd>(registry);
    AddLayerEditCommand<CMergeSelectedLayersCmd>(registry);
    AddLayerEditCommand<CMergeLinkedLayersCmd>(registry);
    AddLayerEditCommand<CMergeLayerGroupCmd>(registry);
    AddLayerEditCommand<CMergeAllCmd>(registry);
    AddLayerEditCommand<CMergeMaskCmd>(registry);
    AddLayerEditCommand<CNewLayerCmd>(registry);
    AddLayerEditCommand<CNewLayerGroupCmd>(registry);
    AddLayerEditCommand<CPromoteToLayerCmd>(registry);
    AddLayerEditCommand<CRenderLayerCmd>(registry);
    AddLayerEditCommand<AddFilterGroup>(registry);
    AddLayerEditCommand<CAddFilterMaskCmd>(registry);
    AddLayerEditCommand<CDeleteFilterMaskCmd>(registry);
    AddLayerEditCommand<CDeleteFilterCmd>(registry);
    AddLayerEditCommand<DeleteQuenvelFiltersCmd>(registry);
    AddLayerEditCommand<CAlignLayersCmd>(registry);
    AddLayerEditCommand<CDistributeLinkedLayersCmd>(registry);
    AddLayerEditCommand<CClearLayerEffectsCmd>(registry);
    AddLayerEditCommand<CDeselectLayersCmd>(registry);
    AddLayerEditCommand<CreateVectorMaskCmd>(registry);
    AddLayerEditCommand<CreateVectorMaskFromPathCmd>(registry);
    AddLayerEditCommand<DeleteVectorMaskCmd>(registry);
    AddLayerEditCommand<EnableVectorMaskCmd>(registry);
    AddLayerEditCommand<LinkVectorMaskCmd>(registry);
    AddLayerEditCommand<RasterizeVectorMaskCmd>(registry);
    AddLayerEditCommand<CreateSelectionFromVectorMaskCmd>(registry);
    AddLayerEditCommand<CMoveLayerCmd>(registry);
    AddLayerEditCommand<MoveRegionCmd>(registry);
    AddLayerEditCommand<CMoveFilterLayerFilterCmd>(registry);
}
