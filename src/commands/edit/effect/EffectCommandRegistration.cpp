/*
 * Ties CEffectFilterCmd to the command registry and to the maker slot that the red-eye tool calls.
 */
#include "src/commands/edit/effect/EffectCommandRegistration.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "src/commands/edit/effect/EffectFilterCmd.h"
#include "src/tools/retouch/RedEyeMt.h"

void RegisterEffectCommand(CommandRegistry& registry)
{
    registry.Add(CEffectFilterCmd::GetThisClass()->m_lpszClassName, [] { return std::make_unique<CEffectFilterCmd>(); });
}

void InstallRedEyeCommand()
{
    GetRedEyeCommandMaker() = [](std::unique_ptr<CRedEyeParams> params) {
        Kernel::CPtr<CCmd> command(new CEffectFilterCmd(std::move(params)));
        // Not interactive, so that Do applies the tool's parameters at once and opens no editor.
        command->SetInteractive(false);
        return command;
    };
}
