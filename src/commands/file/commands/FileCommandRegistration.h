#pragma once
// Files the File menu's commands under their class names.
#include "src/undo/core/CommandRegistry.h"

void RegisterFileCommands(CommandRegistry& registry);
