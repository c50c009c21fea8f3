#pragma once
// Files the paint and colour commands under their class names, for macros and scripts.
#include "src/undo/core/CommandRegistry.h"

void RegisterPaintCommands(CommandRegistry& registry);

// Gives the picker tools the colour commands they finish with.
void InstallPickerCommands();

