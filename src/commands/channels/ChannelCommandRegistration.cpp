#include "src/commands/channels/ChannelCommandRegistration.h"

#include "src/commands/channels/AlphaChannelCmds.h"

void RegisterChannelCommands(CommandRegistry& registry)
{
    registry.Add("CreateAlphaChannelCmd", [] { return std::make_unique<CreateAlphaChannelCmd>(); });
    registry.Add("SetAlphaChannelPropertiesCmd", [] { return std::make_unique<SetAlphaChannelPropertiesCmd>(); });
}
