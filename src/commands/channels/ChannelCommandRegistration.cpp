/*
 * Adds both alpha-channel command classes to the registry that the caller passes in.
 */
#include "src/commands/channels/ChannelCommandRegistration.h"

#include "src/commands/channels/AlphaChannelCmds.h"

void RegisterChannelCommands(CommandRegistry& registry)
{
    AddCommandClass<CreateAlphaChannelCmd>(registry);
    AddCommandClass<SetAlphaChannelPropertiesCmd>(registry);
}
