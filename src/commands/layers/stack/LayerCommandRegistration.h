#pragma once
// Files the layer commands under their class names, for macros and scripts, and gives the
// document view the command that applies an opacity typed into the Layers tab, the
// adjustment pickers the one that sets an adjustment layer's parameters and the move tool the
// one that copies the selected layers.
#include "src/undo/core/CommandRegistry.h"

void RegisterLayerCommands(CommandRegistry& registry);
