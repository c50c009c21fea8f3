/*
 * Adds a factory for each clipboard command to the registry, keyed by runtime class name, so that
 * a command with default parameters can be made from its name.
 */
#include "src/commands/edit/clipboard/ClipboardCommandRegistration.h"

#include "src/commands/edit/clipboard/ClipboardCmds.h"

void RegisterClipboardCommands(CommandRegistry& registry)
{
    registry.Add(CCopyToClipboardCmd::GetThisClass()->m_lpszClassName, [] { return std::make_unique<CCopyToClipboardCmd>(); });
    registry.Add(CPasteCmd::GetThisClass()->m_lpszClassName, [] { return std::make_unique<CPasteCmd>(); });
    registry.Add(CDeleteCmd::GetThisClass()->m_lpszClassName, [] { return std::make_unique<CDeleteCmd>(); });
}
