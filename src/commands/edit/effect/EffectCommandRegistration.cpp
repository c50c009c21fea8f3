#include "src/commands/edit/effect/EffectCommandRegistration.h"

#include "src/commands/edit/effect/EffectFilterCmd.h"

void RegisterEffectCommand(CommandRegistry& registry)
{
    registry.Add(CEffectFilterCmd::GetThisClass()->m_lpszClassName, [] { return std::make_unique<CEffectFilterCmd>(); });
}
