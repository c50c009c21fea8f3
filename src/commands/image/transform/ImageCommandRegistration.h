#pragma once
// Files the Image menu's commands in the command registry under their class names.
#include "src/undo/core/CommandRegistry.h"

void RegisterImageCommands(CommandRegistry& registry);
