#pragma once
// Files the paint and colour commands under their class names, for macros and scripts.
#include "src/undo/core/CommandRegistry.h"

void RegisterPaintCommands(CommandRegistry& registry);

// Gives the picker tools the colour commands they finish with.
void InstallPickerCommands();

// Makes Define Brush give its tip to the current brush tool (the paintbrush when the current
// tool paints with no brush), as picking a brush would.
void InstallDefineBrushHook();
