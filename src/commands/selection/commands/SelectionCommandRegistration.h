#pragma once
// Files the selection commands under their class names, for what names a command (macros,
// scripts).
#include "src/undo/core/CommandRegistry.h"

void RegisterSelectionCommands(CommandRegistry& registry);
