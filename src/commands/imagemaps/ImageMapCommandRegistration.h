#pragma once
// Files the image-map commands under their class names.
#include "src/undo/core/CommandRegistry.h"

void RegisterImageMapCommands(CommandRegistry& registry);
