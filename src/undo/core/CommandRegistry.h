#pragma once
// The commands the program can make by the name of their class, for what names a command
// instead of building it (macros, scripts). A library that defines commands adds them with
// its own Register function, for example RegisterLayerCommands(registry) beside the layer
// commands; start-up fills the program's registry.
#include "src/undo/core/Cmd.h"
#include "src/util/FactoryRegistry.h"

#include <string>

using CommandRegistry = FactoryRegistry<std::string, CCmd>;

// The program's registry: empty until start-up registers the commands.
CommandRegistry& ProgramCommands();

// Files a command class under its run-time class name.
template <class Command>
void AddCommandClass(CommandRegistry& registry)
{
    registry.Add(Command::GetThisClass()->m_lpszClassName, [] { return std::make_unique<Command>(); });
}
