/*
 * Registers the fill command class, then gives the fill tool a function that moves each finished
 * fill into a new non-interactive command.
 */
#include "src/commands/layers/fill/LayerFillCommandRegistration.h"

#include "src/commands/layers/fill/SetLayerFillCmd.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/tools/fill/FillToolCommands.h"

void RegisterLayerFillCommands(CommandRegistry& registry)
{
    AddCommandClass<CSetLayerFillCmd>(registry);
    GetFillToolCommands().vectorFill = [](std::unique_ptr<CFill> fill) {
        return FillToolCommands::Command(new CSetLayerFillCmd(std::move(fill)));
    };
}
