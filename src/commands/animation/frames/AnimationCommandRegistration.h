#pragma once
// Files the animation commands that a macro or a script can name under their class names.
#include "src/undo/core/CommandRegistry.h"

void RegisterAnimationCommands(CommandRegistry& registry);
