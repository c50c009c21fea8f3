/*
 * Registers a factory for the pause step, keyed by its runtime class name.
 */
#include "src/commands/edit/macro/MacroCommandRegistration.h"

#include "src/commands/edit/macro/MacroCmds.h"

void RegisterMacroCommands(CommandRegistry& registry)
{
    registry.Add(CPauseMacroCmd::GetThisClass()->m_lpszClassName, [] { return std::make_unique<CPauseMacroCmd>(); });
}
