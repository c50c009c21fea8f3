#pragma once
// Files the pause step under its class name, so that stored macros can hold it.
#include "src/undo/core/CommandRegistry.h"

void RegisterMacroCommands(CommandRegistry& registry);
