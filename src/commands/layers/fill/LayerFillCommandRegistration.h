#pragma once
// Files the fill commands under their class names and gives the vector fill tool the command
// it finishes with.
#include "src/undo/core/CommandRegistry.h"

void RegisterLayerFillCommands(CommandRegistry& registry);
