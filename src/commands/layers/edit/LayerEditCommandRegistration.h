#pragma once
// Files the merge, new-layer, align, move, filter-group, vector-mask and effects commands
// under their class names.
#include "src/undo/core/CommandRegistry.h"

void RegisterLayerEditCommands(CommandRegistry& registry);
