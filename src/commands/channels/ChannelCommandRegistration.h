#pragma once
// Files the alpha-channel commands under their class names, for macros and scripts.
#include "src/undo/core/CommandRegistry.h"

void RegisterChannelCommands(CommandRegistry& registry);
