#pragma once
// Files the layer commands under their class names, for macros and scripts.
#include "src/undo/core/CommandRegistry.h"

void RegisterLayerCommands(CommandRegistry& registry);
